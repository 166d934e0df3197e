#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "foundation/xml/generator.h"
#include "framework/component/dfe_component.h"

namespace tarvo {

// The namespace of a service's messages from one of its SOAP actions. An action names the service and then its
// operation ("…/wsdl/CTeStatusServicoV4/cteStatusServicoCT"), and the messages belong to the service alone; an action
// of another form is taken whole.
std::string ServiceOfSoapAction(std::string_view action);

// One SOAP 1.2 call to an authoriser. Executar fixes the order of the steps and their error handling; a service
// overrides the steps that depend on its message. An object is reused for every call of its kind, and its texts stay
// readable until the next one. The constructor does not call Clear: members carry their own initial values.
class TDFeWebService {
 public:
  explicit TDFeWebService(TZarqDFe& owner) : dfe_owner_(owner) {}
  TDFeWebService(const TDFeWebService&) = delete;
  TDFeWebService& operator=(const TDFeWebService&) = delete;
  virtual ~TDFeWebService() = default;

  // True when the authoriser accepted the request; false when it refused (the reason is in Msg) or when the log
  // handler took a failure. Any other failure throws.
  virtual bool Executar();
  // Executar, with a refusal reported through GerarException as well.
  bool ExecuteOrReport();
  // Forgets the last call's results; inputs stay.
  virtual void Clear();
  virtual void GerarException(std::string_view msg, const std::exception* cause = nullptr);
  // Names the service in error messages.
  virtual std::string ClassName() const { return "TDFeWebService"; }

  std::string SoapVersion = "soap12";
  std::string SoapEnvelopeAtributtes =
      R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema" )"
      R"(xmlns:soap12="http://www.w3.org/2003/05/soap-envelope")";
  std::string HeaderElement = "nfeCabecMsg";  // empty: no SOAP header
  std::string BodyElement = "nfeDadosMsg";
  std::string CabMsg;
  std::string DadosMsg;      // the message
  std::string EnvelopeSoap;  // the request as sent
  std::string RetornoWS;     // the reply as received
  std::string RetWS;         // the reply's payload
  std::string Msg;           // the result in words
  std::string URL;
  std::string VersaoServico;
  std::string ArqEnv;   // names the saved request; empty: not saved
  std::string ArqResp;  // the same for the reply
  std::string Servico;  // the namespace of the header and body elements
  std::string SoapAction;
  std::string MimeType;
  std::string AuthorizationHeader;
  bool ValidateReturnCode = true;

 protected:
  // The steps, in the order in which they run.
  virtual void InicializarServico();
  virtual void DefinirURL();
  // "*" stands for an empty action.
  virtual void DefinirServicoEAction();
  virtual void DefinirDadosMsg();
  virtual void DefinirDadosIntegrador();
  virtual void DefinirEnvelopeSoap();
  // The copies under the save folder are kept for diagnosis: one that cannot be written is logged and never fails
  // the call.
  virtual void SalvarEnvio();
  virtual void EnviarDados();
  virtual bool TratarResposta();
  virtual void SalvarResposta();
  // What the copy of the request holds: the message itself, or the XML inside a message that carries it packed.
  virtual std::string_view CopiaDadosMsg() const { return DadosMsg; }
  virtual void FinalizarServico() {}

  virtual void FazerLog(std::string_view msg, bool exibir = false);
  virtual void VerificarSemResposta() const;
  virtual std::string GetUrlWsd() const;
  // Leaves the signed text in DadosMsg. A failure is reported after `msg_erro` and ends the call.
  virtual void AssinarXML(std::string_view xml, std::string_view doc_element, std::string_view inf_element,
                          std::string_view msg_erro, std::string_view signature_node = {},
                          std::string_view selection_namespaces = {}, std::string_view id_signature = {});
  virtual std::string GerarMsgLog() { return {}; }
  virtual std::string GerarMsgErro(const std::exception& /*cause*/) { return {}; }
  virtual std::string GerarCabecalhoSoap();
  virtual std::string GerarVersaoDadosSoap();
  virtual std::string GerarUFSoap();
  // Whatever could lead out of the save folder is removed from the result.
  virtual std::string GerarPrefixoArquivo();

  // For a step of Executar: reports the message and, if the log handler takes it, makes Executar return false.
  [[noreturn]] void AbortCall(std::string_view msg);
  // The error for a reply that is not the expected message. It quotes the reply.
  EZarqDFeException UnreadableReply() const;
  bool TemIntegrador() const;
  // Gives a message writer the component's options, and makes its time zone the one that all writers use.
  void AjustarOpcoes(TGeradorOpcoes& opcoes) const;
  TZarqDFe& DFeOwner() const { return dfe_owner_; }

 private:
  bool Exchange();
  void CheckCertificateExpiry();
  void Transmit(int& http_code, int& internal_code);
  void TransmitThroughIntegrator();
  void SaveTexts(const std::string& name, std::string_view message, std::string_view envelope);
  void SaveCopy(const std::string& name, std::string_view text, bool utf8);
  void NotImplemented(std::string_view step);

  TZarqDFe& dfe_owner_;
  bool failure_reported_ = false;
};

}  // namespace tarvo
