/*
 * Runs a web service call whose transport is the integrator's folders instead of HTTP, once with a
 * relayed reply and once with a refusal. RoutedService supplies the hooks a call needs, and
 * assigning the component's Integrador is what selects the route. Executar then either leaves the
 * reply in RetornoWS or throws, with the reason in the component's log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/integrator/standin.h"
#include "framework/services/web_service.h"
#include "support/tools.h"

namespace tarvo {
namespace {

using ::testing::HasSubstr;

// A call that the component routes through its integrator.
class RoutedService : public TDFeWebService {
 public:
  using TDFeWebService::TDFeWebService;
  std::string ClassName() const override { return "TRoutedService"; }

 protected:
  void DefinirURL() override {
    URL = "https://127.0.0.1/nunca";
    VersaoServico = "4.00";
  }
  void DefinirServicoEAction() override {
    Servico = "urn:svc";
    SoapAction = "urn:acao";
  }
  void DefinirDadosMsg() override { DadosMsg = "<consStatServ>Situação</consStatServ>"; }
  void DefinirDadosIntegrador() override {
    // The base runs first, so the two names set below are the ones that remain.
    TDFeWebService::DefinirDadosIntegrador();
    DFeOwner().Integrador->NomeComponente = "CTe";
    DFeOwner().Integrador->NomeMetodo = "CTeStatusServico";
  }
  std::string GerarVersaoDadosSoap() override { return "<versaoDados>4.00</versaoDados>"; }
  bool TratarResposta() override {
    // The reply is kept as it came, and an empty one is reported as a failure.
    RetWS = RetornoWS;
    return !RetWS.empty();
  }
};

TEST(WebServiceRoute, CallGoesThroughTheIntegratorInsteadOfHttp) {
  struct Case {
    const char* mode;
    const char* reason;
  };
  for (const Case& c : {Case{"relay", "the seventh field is the reply"}, Case{"refuse", "three fields: a reason"}}) {
    SCOPED_TRACE(c.reason);
    Folders folders;
    StandIn standin(folders, c.mode);
    TZarqIntegrador integrador;
    folders.Configure(integrador);
    TZarqDFe component;
    // Anything the component saves lands inside the temporary folder and goes away with it.
    component.Configuracoes.Arquivos.SetPathSalvar(folders.Taken() + "/salvar");
    // The component is given a plain pointer, so the integrator is declared first and outlives it.
    component.Integrador = &integrador;
    RoutedService service(component);

    if (std::string_view(c.mode) == "refuse") {
      std::vector<std::string> log;
      // The exception is checked by type alone; the reason for the refusal is looked for in the
      // log lines.
      component.OnGerarLog = [&](std::string_view line, bool&) { log.emplace_back(line); };
      EXPECT_THROW(service.Executar(), EZarqDFeException);
      EXPECT_THAT(log, ::testing::Contains(HasSubstr("Rejeicao: teste")));
      continue;
    }
    ASSERT_TRUE(service.Executar());
    EXPECT_EQ(service.RetornoWS, "<ret><versao>4.00</versao><cUF>35</cUF></ret>");
    // Read after the call, since the session number is part of the name of the file that holds
    // what the integrator received.
    const std::string session = std::to_string(integrador.NumeroSessao);
    EXPECT_EQ(test::ReadBytes(folders.Taken() + "/dados-" + session + ".xml"), service.EnvelopeSoap)
        << "the envelope reaches the integrator byte for byte";
    EXPECT_THAT(service.EnvelopeSoap, HasSubstr("<consStatServ>Situação</consStatServ>"));
  }
}

}  // namespace
}  // namespace tarvo
