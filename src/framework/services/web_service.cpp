/*
 * Carries one SOAP request from set-up to interpreted reply, with Executar driving steps that
 * derived services override. The data moves through shared members: DadosMsg is wrapped into
 * EnvelopeSoap, transmission fills RetornoWS, and TratarResposta judges the reply. A failing step
 * reports through GerarException; when that returns instead of throwing, HandledFailure unwinds to
 * Executar, which then gives false. Transmission goes through the owner's OnTransmit handler, the
 * integrator or the SSL component, in that order of preference.
 */
#include "framework/services/web_service.h"

#include <typeinfo>

#include "foundation/core/errors.h"
#include "foundation/fiscal/document_helpers.h"
#include "foundation/fiscal/time_zone.h"
#include "foundation/text/strings.h"
#include "foundation/values/date_text.h"
#include "foundation/xml/xml_text.h"
#include "framework/integrator/integrator.h"
#include "platform/base64.h"
#include "platform/message_box.h"

namespace tarvo {

namespace {

// Thrown by a step whose failure the log handler took, to make Executar return false.
struct HandledFailure {};

// A prefix may come from a reply (a receipt, a key): nothing in it may lead out of the save folder.
std::string SafePrefix(std::string prefix) {
  // Separators are dropped before dots are examined, since "./." turns into ".." only once its
  // slash is gone.
  std::string safe;
  for (char c : prefix) {
    if (c != '/' && c != '\\' && c != ':') safe += c;
  }
  // The search restarts after each removal because a longer run leaves a new pair: "...." takes
  // two passes, while "a...b" becomes "a.b".
  for (std::size_t dots; (dots = safe.find("..")) != std::string::npos;) safe.erase(dots, 2);
  return safe;
}

}  // namespace

bool TDFeWebService::Executar() {
  FazerLog("Inicio " + ClassName());
  // The object is reused, so a report made during the previous call must not silence
  // ExecuteOrReport for this one.
  failure_reported_ = false;
  try {
    InicializarServico();
  } catch (const HandledFailure&) {
    // FinalizarServico is not run here: it is paired only with an initialisation that completed.
    return false;
  }

  bool result = false;
  try {
    // The message comes first because the envelope embeds it. The request copy is written before
    // the exchange, so it exists even if sending fails.
    DefinirDadosMsg();
    if (TemIntegrador()) DefinirDadosIntegrador();
    DefinirEnvelopeSoap();
    SalvarEnvio();
    result = Exchange();
  } catch (const HandledFailure&) {
    result = false;
  } catch (...) {
    // An exception on its way to the caller still needs the closing step, which the normal path
    // below would miss.
    FinalizarServico();
    throw;
  }
  FinalizarServico();
  return result;
}

// Send, read and keep the reply; a failure of any of these is reported with the service's own words.
bool TDFeWebService::Exchange() {
  try {
    EnviarDados();
    bool accepted = false;
    try {
      accepted = TratarResposta();
    } catch (...) {
      // A reply that cannot be interpreted is still logged and saved before the error travels on.
      // A failure in EnviarDados skips both.
      FazerLog(GerarMsgLog(), true);
      SalvarResposta();
      throw;
    }
    FazerLog(GerarMsgLog(), true);
    SalvarResposta();
    return accepted;
  } catch (const HandledFailure&) {
    // The step has already reported this failure, so it is passed up without a second report.
    throw;
  } catch (const std::exception& e) {
    GerarException(GerarMsgErro(e), &e);
    return false;
  }
}

bool TDFeWebService::ExecuteOrReport() {
  const bool accepted = Executar();
  // With no failure reported, false means the authoriser refused and Msg holds the reason. An
  // empty Msg leaves nothing to report.
  if (!accepted && !failure_reported_ && !Msg.empty()) {
    failure_reported_ = true;
    DFeOwner().GerarException(Msg);
  }
  return accepted;
}

void TDFeWebService::Clear() {
  DadosMsg.clear();
  RetornoWS.clear();
  RetWS.clear();
  Msg.clear();
}

void TDFeWebService::GerarException(std::string_view msg, const std::exception* cause) {
  failure_reported_ = true;
  DFeOwner().GerarException(msg, cause);
}

std::string ServiceOfSoapAction(std::string_view action) {
  const std::size_t wsdl = action.find("/wsdl/");
  if (wsdl != std::string_view::npos) {
    // The offset 6 skips "/wsdl/" itself, so the slash found is the one after the service name.
    // "…/wsdl/CTeStatusServicoV4/cteStatusServicoCT" is cut to "…/wsdl/CTeStatusServicoV4";
    // without an operation the action stays whole.
    const std::size_t operation = action.find('/', wsdl + 6);
    if (operation != std::string_view::npos) action = action.substr(0, operation);
  }
  return std::string(action);
}

void TDFeWebService::AbortCall(std::string_view msg) {
  GerarException(msg);
  // Reached when GerarException returns; the throw is what keeps the promise of [[noreturn]].
  throw HandledFailure{};
}

void TDFeWebService::NotImplemented(std::string_view step) {
  AbortCall(std::string(step) + " não implementado para: " + ClassName());
}

void TDFeWebService::InicializarServico() {
  Clear();
  DefinirURL();
  if (URL.empty()) AbortCall("URL não definida para: " + ClassName());
  DefinirServicoEAction();
  if (Servico.empty()) AbortCall("Servico não definido para: " + ClassName());
  if (SoapAction.empty()) AbortCall("SoapAction não definido para: " + ClassName());
  // The star is cleared only after the emptiness check, so an intentionally empty action is told
  // apart from one that was never defined.
  if (SoapAction == "*") SoapAction.clear();
}

void TDFeWebService::DefinirURL() { NotImplemented("DefinirURL"); }

void TDFeWebService::DefinirServicoEAction() {
  Servico.clear();
  SoapAction.clear();
  NotImplemented("DefinirServicoEAction");
}

void TDFeWebService::DefinirDadosMsg() {
  DadosMsg.clear();
  NotImplemented("DefinirDadosMsg");
}

void TDFeWebService::DefinirDadosIntegrador() {
  TZarqIntegrador* integrador = DFeOwner().Integrador;
  if (!integrador) return;
  // Must run before transmission, which adds the envelope to these parameters as "dados".
  integrador->Clear();
  integrador->SetParametro("versaoDados", VersaoServico);
  integrador->SetParametro("cUF", std::to_string(DFeOwner().Configuracoes.WebServices.UFCodigo()));
}

void TDFeWebService::DefinirEnvelopeSoap() {
  // SoapVersion serves as the namespace prefix, so SoapEnvelopeAtributtes has to declare the same
  // one; change them together. DadosMsg is inserted unescaped and must therefore be an XML
  // fragment without a declaration.
  const std::string& p = SoapVersion;
  std::string text = "<" + p + ":Envelope " + SoapEnvelopeAtributtes + ">";
  if (!HeaderElement.empty()) {
    text += "<" + p + ":Header><" + HeaderElement + " xmlns=\"" + Servico + "\">" + GerarCabecalhoSoap() + "</" +
            HeaderElement + "></" + p + ":Header>";
  }
  text += "<" + p + ":Body><" + BodyElement + " xmlns=\"" + Servico + "\">" + DadosMsg + "</" + BodyElement + "></" +
          p + ":Body></" + p + ":Envelope>";
  EnvelopeSoap = text;
}

void TDFeWebService::SaveCopy(const std::string& name, std::string_view text, bool utf8) {
  try {
    if (!DFeOwner().Gravar(name, text, {}, utf8)) FazerLog("Cópia não gravada, a chamada continua: " + name);
  } catch (const std::exception& e) {
    FazerLog("Cópia não gravada, a chamada continua: " + ErrorMessage(e));
  }
}

void TDFeWebService::SaveTexts(const std::string& name, std::string_view message, std::string_view envelope) {
  // Computed once so that both copies share it: prefix "123" and name "env" give "123-env.xml" and
  // "123-env-soap.xml".
  const std::string prefix = SafePrefix(GerarPrefixoArquivo());
  TConfiguracoes& configuration = DFeOwner().Configuracoes;
  if (configuration.Geral.Salvar) SaveCopy(prefix + "-" + name + ".xml", message, XmlEstaAssinado(message));
  if (configuration.WebServices.Salvar) {
    SaveCopy(prefix + "-" + name + "-soap.xml", envelope, XmlEstaAssinado(envelope));
  }
}

void TDFeWebService::SalvarEnvio() {
  if (!ArqEnv.empty()) SaveTexts(ArqEnv, CopiaDadosMsg(), EnvelopeSoap);
}

void TDFeWebService::SalvarResposta() {
  if (ArqResp.empty()) return;
  // The prefix is generated afresh, so with the default clock-based one the reply's copies may
  // bear a later time than the request's.
  const std::string prefix = SafePrefix(GerarPrefixoArquivo());
  TConfiguracoes& configuration = DFeOwner().Configuracoes;
  if (configuration.Geral.Salvar) SaveCopy(prefix + "-" + ArqResp + ".xml", RetWS, true);
  if (configuration.WebServices.Salvar) SaveCopy(prefix + "-" + ArqResp + "-soap.xml", RetornoWS, true);
}

void TDFeWebService::CheckCertificateExpiry() {
  const TCertificadosConf& certificados = DFeOwner().Configuracoes.Certificados;
  const bool configured =
      !certificados.NumeroSerie().empty() || !certificados.DadosPFX().empty() || !certificados.ArquivoPFX().empty();
  // Without a configured certificate there is no expiry to check, and the call proceeds.
  if (!configured || !certificados.VerificarValidade) return;
  const DateTime expiry = DFeOwner().SSL.CertDataVenc();
  if (expiry < DateTime::Now()) {
    throw EZarqDFeException("Data de Validade do Certificado já expirou: " + FormatDateBr(expiry));
  }
}

void TDFeWebService::EnviarDados() {
  RetWS.clear();
  RetornoWS.clear();
  CheckCertificateExpiry();

  // Only unsigned XML is converted, because altering signed content could invalidate its digest.
  // An empty MimeType counts as XML, and "application/soap+xml" matches after uppercasing.
  if ((MimeType.empty() || UpperLatin1(MimeType).find("XML") != std::string::npos) && !EnvelopeSoap.empty() &&
      !XmlEstaAssinado(EnvelopeSoap)) {
    EnvelopeSoap = ConverteXMLtoUTF8(EnvelopeSoap);
  }

  bool retentar = false;
  do {
    // Reset on each pass, so the error handler has to request every retry anew; the loop itself
    // sets no limit.
    retentar = false;
    bool tratado = false;
    RetWS.clear();
    RetornoWS.clear();
    int http_code = 0;
    int internal_code = 0;
    try {
      Transmit(http_code, internal_code);
    } catch (const std::exception&) {
      if (DFeOwner().OnTransmitError) {
        DFeOwner().OnTransmitError(http_code, internal_code, URL, EnvelopeSoap, SoapAction, retentar, tratado);
      }
      // A failure marked as handled but not retried ends the loop normally, and TratarResposta
      // then works with whatever RetornoWS holds.
      if (!retentar && !tratado) throw;
    }
  } while (retentar);
}

void TDFeWebService::Transmit(int& http_code, int& internal_code) {
  TZarqDFe& owner = DFeOwner();
  if (owner.OnTransmit) {
    owner.OnTransmit(EnvelopeSoap, URL, SoapAction, MimeType, RetornoWS, http_code, internal_code);
    // For a custom transmitter only the internal code decides failure; the HTTP code is merely
    // passed on.
    if (internal_code != 0) throw EZarqDFeException("Erro ao Transmitir");
  } else if (TemIntegrador()) {
    TransmitThroughIntegrator();
  } else {
    // The codes are wanted also when the send fails.
    struct TakeCodes {
      TDFeSSL& ssl;
      int& http;
      int& internal;
      // Runs during unwinding too, so OnTransmitError receives the codes of a failed send. The
      // integrator path leaves both at 0.
      ~TakeCodes() {
        http = ssl.HTTPResultCode();
        internal = ssl.InternalErrorCode();
      }
    } take_codes{owner.SSL, http_code, internal_code};
    RetornoWS = owner.SSL.Enviar(EnvelopeSoap, URL, SoapAction, MimeType, AuthorizationHeader, ValidateReturnCode);
  }
}

void TDFeWebService::TransmitThroughIntegrator() {
  TZarqIntegrador& integrador = *DFeOwner().Integrador;
  integrador.SetParametro("dados", platform::Base64Encode(EnvelopeSoap));
  integrador.Enviar(true);
  // The authoriser's reply is the seventh field of the answer; the third is the integrator's reason otherwise.
  const std::vector<std::string>& respostas = integrador.Respostas;
  if (respostas.size() > 6) {
    const std::string& retorno = respostas[6];
    // The field may be plain text or Base64. Text that looks like Base64 but does not decode is
    // kept as received.
    const std::optional<std::string> decoded = StrIsBase64(retorno) ? platform::Base64Decode(retorno) : std::nullopt;
    RetornoWS = decoded ? *decoded : retorno;
  } else if (respostas.size() > 2) {
    throw EZarqDFeException(respostas[2]);
  } else {
    throw EZarqDFeException("Resposta do Integrador inválida");
  }
}

bool TDFeWebService::TratarResposta() {
  NotImplemented("TratarResposta");
  return false;
}

void TDFeWebService::FazerLog(std::string_view msg, bool exibir) {
  if (msg.empty()) return;
  bool tratado = false;
  DFeOwner().FazerLog(msg, tratado);
  // The message box needs all three: no handler took the message, the caller asked for display,
  // and Visualizar is on.
  if (!tratado && exibir && DFeOwner().Configuracoes.WebServices.Visualizar) platform::ShowMessage(msg);
}

void TDFeWebService::VerificarSemResposta() const {
  // The test is on the extracted payload, so a raw reply from which nothing was taken also fails,
  // and is quoted in the error.
  if (!RetWS.empty()) return;
  std::string message = "Erro ao obter resposta do webservice.";
  if (!RetornoWS.empty()) message += "\r\n" + RetornoWS;
  throw EZarqDFeException(message);
}

EZarqDFeException TDFeWebService::UnreadableReply() const {
  return EZarqDFeException("Resposta inesperada do webservice:\r\n" + RetornoWS);
}

std::string TDFeWebService::GetUrlWsd() const { return DFeOwner().GetNameSpaceURI() + "/wsdl/"; }

void TDFeWebService::AssinarXML(std::string_view xml, std::string_view doc_element, std::string_view inf_element,
                                std::string_view msg_erro, std::string_view signature_node,
                                std::string_view selection_namespaces, std::string_view id_signature) {
  try {
    // Assigned only when signing succeeds; on failure DadosMsg keeps its former text.
    DadosMsg =
        DFeOwner().SSL.Assinar(xml, doc_element, inf_element, signature_node, selection_namespaces, id_signature, {});
  } catch (const std::exception& e) {
    std::string message(msg_erro);
    if (!message.empty()) message += "\r\n";
    AbortCall(message + ErrorMessage(e));
  }
}

std::string TDFeWebService::GerarCabecalhoSoap() {
  // Called first so that a service lacking this override aborts before GerarUFSoap runs, although
  // the cUF element precedes the version in the text.
  std::string version = GerarVersaoDadosSoap();
  return GerarUFSoap() + version;
}

std::string TDFeWebService::GerarVersaoDadosSoap() {
  NotImplemented("GerarVersaoDadosSoap");
  return {};
}

std::string TDFeWebService::GerarUFSoap() {
  return "<cUF>" + std::to_string(DFeOwner().Configuracoes.WebServices.UFCodigo()) + "</cUF>";
}

std::string TDFeWebService::GerarPrefixoArquivo() {
  // The prefix has a resolution of one second, so calls within the same second get the same one.
  return FormatDateTimeMask(DateTime::Now(), "yyyymmddhhnnss", '/', ':');
}

bool TDFeWebService::TemIntegrador() const { return DFeOwner().Integrador.get() != nullptr; }

void TDFeWebService::AjustarOpcoes(TGeradorOpcoes& opcoes) const { DFeOwner().Configuracoes.ApplyTo(opcoes); }

}  // namespace tarvo
