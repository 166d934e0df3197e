#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/integrator/integrator.h"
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
    TDFeWebService::DefinirDadosIntegrador();
    DFeOwner().Integrador->NomeComponente = "CTe";
    DFeOwner().Integrador->NomeMetodo = "CTeStatusServico";
  }
  std::string GerarVersaoDadosSoap() override { return "<versaoDados>4.00</versaoDados>"; }
  bool TratarResposta() override {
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
    test::TempDir root;
    for (const char* name : {"in", "out", "taken"}) std::filesystem::create_directories(root.File(name));
    test::BackgroundTool standin({test::kPython, "-B",
                                  test::SourcePath("tests/framework/integrator/integrator_standin.py"), root.File("in"),
                                  root.File("out"), root.File("taken"), std::string("--mode=") + c.mode});
    standin.FirstLine();
    TZarqIntegrador integrador;
    integrador.SetPastaInput(root.File("in"));
    integrador.SetPastaOutput(root.File("out"));
    TZarqDFe component;
    component.Configuracoes.Arquivos.SetPathSalvar(root.File("salvar"));
    component.Integrador = &integrador;
    RoutedService service(component);

    if (std::string_view(c.mode) == "refuse") {
      std::vector<std::string> log;
      component.OnGerarLog = [&](std::string_view line, bool&) { log.emplace_back(line); };
      EXPECT_THROW(service.Executar(), EZarqDFeException);
      EXPECT_THAT(log, ::testing::Contains(HasSubstr("Rejeicao: teste")));
      continue;
    }
    ASSERT_TRUE(service.Executar());
    EXPECT_EQ(service.RetornoWS, "<ret><versao>4.00</versao><cUF>35</cUF></ret>");
    const std::string session = std::to_string(integrador.NumeroSessao);
    EXPECT_EQ(test::ReadBytes(root.File("taken/dados-" + session + ".xml")), service.EnvelopeSoap)
        << "the envelope reaches the integrator byte for byte";
    EXPECT_THAT(service.EnvelopeSoap, HasSubstr("<consStatServ>Situação</consStatServ>"));
  }
}

}  // namespace
}  // namespace tarvo
