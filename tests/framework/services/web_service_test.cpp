/*
 * Drives the web service template with small subclasses and a replaced transport, so the requests
 * are recorded instead of going over a network. The fixture's OnTransmit handler keeps what would
 * be sent and gives back a fixed reply or an error code, while the subclasses supply the steps
 * that Executar runs. The tests use this to check the envelope, the saved files, the retry and
 * handled flags, the log handler and the conditions that stop a call before it is sent.
 */
#include "framework/services/web_service.h"

#include <gtest/gtest.h>

#include "support/test_pki.h"
#include "support/tools.h"

namespace tarvo {
namespace {

// A service that does nothing of its own but give what the template asks of it.
class EchoService : public TDFeWebService {
 public:
  using TDFeWebService::TDFeWebService;
  std::string ClassName() const override { return "TEchoService"; }

  // Tests change this field and the next between construction and Executar to steer the steps
  // below.
  std::string action = "urn:echo";
  bool fail_reading = false;

 protected:
  void DefinirURL() override { URL = "https://127.0.0.1/echo"; }
  void DefinirServicoEAction() override {
    Servico = "urn:svc";
    SoapAction = action;
  }
  // The accented letter shows that text beyond ASCII reaches the envelope unchanged.
  void DefinirDadosMsg() override { DadosMsg = "<consulta>Á</consulta>"; }
  std::string GerarVersaoDadosSoap() override { return "<versaoDados>4.00</versaoDados>"; }
  // The result becomes that of Executar: true for the fixture's fixed reply, false for an empty
  // one. An exception thrown here comes back with the GerarMsgErro text in front of it.
  bool TratarResposta() override {
    if (fail_reading) throw EZarqDFeException("resposta ruim");
    RetWS = RetornoWS;
    return !RetWS.empty();
  }
  std::string GerarMsgErro(const std::exception&) override { return "Falha no eco"; }
  // The parent folder steps are deliberate: the saved names are expected to begin with "123-" and
  // to stay inside the save folder.
  std::string GerarPrefixoArquivo() override { return "../../123"; }
};

// Overrides no working step, so Executar meets the template's own DefinirURL first. The flag shows
// whether the finishing step was reached.
class BareService : public TDFeWebService {
 public:
  using TDFeWebService::TDFeWebService;
  std::string ClassName() const override { return "TBareService"; }
  bool finished = false;

 protected:
  void FinalizarServico() override { finished = true; }
};

class WebService : public ::testing::Test {
 protected:
  void SetUp() override {
    component.Configuracoes.Arquivos.SetPathSalvar(dir.Path());
    component.OnTransmit = [this](std::string_view data, std::string_view url, std::string_view action,
                                  std::string_view, std::string& reply, int& http, int& internal) {
      sent.emplace_back(data);
      sent_url = url;
      sent_action = action;
      // Each pending failure uses up one send and returns with only the internal code set, leaving
      // the reply empty. With failures = 1, the first send fails and the second gets the normal
      // reply.
      if (failures > 0) {
        --failures;
        internal = 12002;
        return;
      }
      http = 200;
      reply = "<ret>ok</ret>";
    };
  }

  // Declared before the component that saves into it, so the folder is destroyed after the
  // component.
  test::TempDir dir;
  TZarqDFe component;
  std::vector<std::string> sent;
  std::string sent_url, sent_action;
  int failures = 0;
};

TEST_F(WebService, EnvelopeIsSentAndBothSidesAreSaved) {
  EchoService service(component);
  ASSERT_TRUE(service.Executar());
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(
      sent[0],
      std::string(R"(<?xml version="1.0" encoding="UTF-8"?>)") +
          R"(<soap12:Envelope xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" )"
          R"(xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:soap12="http://www.w3.org/2003/05/soap-envelope">)"
          R"(<soap12:Header><nfeCabecMsg xmlns="urn:svc"><cUF>35</cUF><versaoDados>4.00</versaoDados>)"
          R"(</nfeCabecMsg></soap12:Header><soap12:Body><nfeDadosMsg xmlns="urn:svc"><consulta>Á</consulta>)"
          R"(</nfeDadosMsg></soap12:Body></soap12:Envelope>)");
  EXPECT_EQ(sent_url, "https://127.0.0.1/echo");
  EXPECT_EQ(service.RetWS, "<ret>ok</ret>");

  service.ArqEnv = "ped";
  service.ArqResp = "resp";
  // Saving is switched on after the service was built and still takes effect. Each direction gives
  // two files, the full envelope with "-soap" in its name and the bare content without it, hence
  // four names.
  component.Configuracoes.WebServices.Salvar = true;
  ASSERT_TRUE(service.Executar());
  // The prefix of a reply cannot lead out of the save folder.
  EXPECT_EQ(dir.Files(),
            (std::vector<std::string>{"123-ped-soap.xml", "123-ped.xml", "123-resp-soap.xml", "123-resp.xml"}));
  // The reply came without an XML declaration; the saved file has one in front.
  EXPECT_EQ(test::ReadBytes(dir.File("123-resp.xml")),
            std::string(R"(<?xml version="1.0" encoding="UTF-8"?><ret>ok</ret>)"));
}

TEST_F(WebService, StarActionIsSentEmptyAndNoHeaderWithoutItsElement) {
  EchoService service(component);
  service.action = "*";
  service.HeaderElement.clear();
  ASSERT_TRUE(service.Executar());
  EXPECT_EQ(sent_action, "");
  EXPECT_EQ(sent[0].find("Header"), std::string::npos);
}

TEST_F(WebService, RetryAndHandledFailures) {
  EchoService service(component);
  int offered = 0;
  component.OnTransmitError = [&](int, int internal, std::string_view, std::string_view, std::string_view, bool& retry,
                                  bool&) {
    EXPECT_EQ(internal, 12002);
    // Only the first failure offered asks for a retry; a later one leaves retry false and ends the
    // call.
    retry = ++offered == 1;
  };
  failures = 1;
  EXPECT_TRUE(service.Executar());
  EXPECT_EQ(sent.size(), 2u);

  // Two failures: the second is reported with the service's words.
  sent.clear();
  // Without this reset the count would still be 1, so the next failure would be the second offered
  // and get no retry, leaving one send instead of two.
  offered = 0;
  failures = 2;
  try {
    service.Executar();
    FAIL();
  } catch (const EZarqDFeException& e) {
    EXPECT_STREQ(e.what(), "Falha no eco\r\nErro ao Transmitir");
  }
  EXPECT_EQ(sent.size(), 2u);

  // A failure marked handled goes on to read the empty reply.
  component.OnTransmitError = [](int, int, std::string_view, std::string_view, std::string_view, bool&, bool& handled) {
    handled = true;
  };
  failures = 1;
  // No exception is raised here: the empty reply goes on to TratarResposta, which returns false.
  EXPECT_FALSE(service.Executar());
}

TEST_F(WebService, LogHandlerTurnsErrorsIntoFalse) {
  EchoService service(component);
  service.fail_reading = true;
  std::vector<std::string> log;
  component.OnGerarLog = [&](std::string_view line, bool& handled) {
    log.emplace_back(line);
    // Only error lines are marked handled. That turns the exception into a false result, while
    // ordinary progress lines pass through unclaimed.
    handled = line.starts_with("ERRO: ");
  };
  EXPECT_FALSE(service.Executar());
  EXPECT_EQ(log.front(), "Inicio TEchoService");
  EXPECT_EQ(log.back(), "ERRO: Falha no eco\r\nresposta ruim");
}

TEST_F(WebService, AnExpiredCertificateStopsTheCallBeforeAnySend) {
  const test::TestCertificate expired = test::TestPki::Get().Expired();
  TCertificadosConf& certificados = component.Configuracoes.Certificados;
  component.Configuracoes.Geral.SetSSLCryptLib(cryOpenSSL);
  certificados.SetSenha(expired.password);
  certificados.SetArquivoPFX(expired.pfx_file);
  // Tells a failure of the check from one of the transport: the error handler belongs to sending
  // and must not run when the certificate is refused.
  bool offered = false;
  component.OnTransmitError = [&](int, int, std::string_view, std::string_view, std::string_view, bool&, bool&) {
    offered = true;
  };
  EchoService service(component);
  try {
    service.Executar();
    FAIL();
  } catch (const EZarqDFeException& e) {
    const std::string text = e.what();
    const std::string prefix = "Falha no eco\r\nData de Validade do Certificado já expirou: ";
    ASSERT_TRUE(text.starts_with(prefix)) << text;
    const std::string date = text.substr(prefix.size());  // DD/MM/YYYY
    EXPECT_TRUE(date.size() == 10 && date[2] == '/' && date[5] == '/') << date;
  }
  EXPECT_TRUE(sent.empty());
  EXPECT_FALSE(offered) << "not a failure of the send";

  // Without the check, or with a certificate known only by its address, the same call goes out.
  certificados.VerificarValidade = false;
  EXPECT_TRUE(service.Executar());
  certificados.VerificarValidade = true;
  // The expired file has to be cleared before the address is set, so that the address is all that
  // is known of the certificate while the check is on again.
  certificados.SetArquivoPFX({});
  certificados.SetURLPFX("https://127.0.0.1/certificado.pfx");
  EXPECT_TRUE(service.Executar());
  // The refused call added nothing, so the two sends are those of the two calls above.
  EXPECT_EQ(sent.size(), 2u);
}

TEST_F(WebService, UnimplementedStepsFailBeforeFinishing) {
  BareService service(component);
  try {
    service.Executar();
    FAIL();
  } catch (const EZarqDFeException& e) {
    EXPECT_STREQ(e.what(), "DefinirURL não implementado para: TBareService");
  }
  // The exception from the first missing step leaves Executar before FinalizarServico is called.
  EXPECT_FALSE(service.finished);
}

}  // namespace
}  // namespace tarvo
