// What the calls put on the wire, by layout and state, caught before it leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "cte/services/calls/calls.h"
#include "cte/services/cte_component.h"
#include "cte/services/events/events.h"
#include "cte/services/web_services.h"
#include "framework/integrator/integrator.h"

namespace tarvo::cte::test {
namespace {

// Answers every request with `reply` and keeps what was sent.
struct Capture {
  // Replaces the component's whole service table and its transport hook, so requests end here and
  // do not reach the network. The hook keeps a pointer to this object: a Capture must stay where
  // it was built and outlive the last request. A test that needs other addresses must set Params
  // after building it.
  explicit Capture(TZarqCTe& c, std::string reply) {
    c.Configuracoes.WebServices.Params = {"[CTe_SP_H]",
                                          "CTeStatusServico_4.00=https://localhost/sta4",
                                          "CTeStatusServico_3.00=https://localhost/sta3",
                                          "RecepcaoEvento_4.00=https://localhost/eve4",
                                          "[CTe_MT_H]",
                                          "CTeStatusServico_4.00=https://localhost/sta4mt",
                                          "RecepcaoEvento_4.00=https://localhost/eve4mt"};
    // The answer is moved into the handler, which runs once per request and writes over what it
    // kept, so the members show the last request.
    c.OnTransmit = [this, reply = std::move(reply)](std::string_view data, std::string_view url,
                                                    std::string_view action, std::string_view, std::string& answer,
                                                    int& http, int&) {
      envelope = data;
      // The parameters hide the members of the same name, hence the explicit this.
      this->url = url;
      this->action = action;
      answer = reply;
      // With status 200 the component goes on to read the answer, so a failure in these tests
      // comes from the content.
      http = 200;
    };
  }
  std::string envelope, url, action;
};

TEST(CTeRequestShapes, StatusByLayout) {
  const struct {
    TVersaoCTe versao;
    const char* root;
    bool cuf;
    bool header;
    const char* service;
  } cases[] = {
      {ve400, "<consStatServCTe", true, false, "/wsdl/CTeStatusServicoV4/cteStatusServicoCT"},
      {ve300, "<consStatServCte", false, true, "/wsdl/CteStatusServico/cteStatusServicoCT"},
  };
  for (const auto& row : cases) {
    TestComponent t;
    t.component.Configuracoes.Geral.VersaoDF = row.versao;
    // Lets the service's mean time set the waiting time: tMed 3 in the answer gives the 3000 ms
    // checked at the end of the row.
    t.component.Configuracoes.WebServices.AjustaAguardaConsultaRet = true;
    Capture wire(t.component,
                 "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
                 "<cteStatusServicoCTResult><retConsStatServCte versao=\"4.00\"><tpAmb>2</tpAmb><cStat>107</cStat>"
                 "<xMotivo>Em operacao</xMotivo><tMed>3</tMed><xObs>nada</xObs></retConsStatServCte>"
                 "</cteStatusServicoCTResult></soap:Body></soap:Envelope>");
    TCTeStatusServico& status = t.component.WebServices().StatusServico();
    ASSERT_TRUE(status.Executar()) << "a root written retConsStatServCte is read all the same";
    EXPECT_NE(wire.envelope.find(row.root), std::string::npos) << wire.envelope;
    // Presence is compared with the row's flag, so the test also fails when the state code or the
    // SOAP header turns up in the layout that must not have it.
    EXPECT_EQ(wire.envelope.find("<cUF>35</cUF><xServ>") != std::string::npos, row.cuf) << wire.envelope;
    EXPECT_EQ(wire.envelope.find("<cteCabecMsg") != std::string::npos, row.header);
    EXPECT_TRUE(wire.action.ends_with(row.service)) << wire.action;
    // The observation follows the reason on a line of its own.
    EXPECT_EQ(status.Msg, "Em operacao\r\nnada");
    EXPECT_EQ(t.component.Configuracoes.WebServices.AguardarConsultaRet, 3000u);
  }
}

TEST(CTeRequestShapes, EventEnvelopePrefixByState) {
  for (const char* uf : {"SP", "MT"}) {
    TestComponent t;
    t.component.Configuracoes.WebServices.SetUF(uf);
    Capture wire(t.component, "<soap:Envelope><soap:Body><cteRecepcaoEventoResult/></soap:Body></soap:Envelope>");
    // The event is filled far enough for an envelope to be built. The test is about that envelope,
    // and the call is expected to throw on the empty result.
    TInfEvento& e = t.component.EventoCTe().Evento.New().InfEvento;
    e.tpEvento = teCancelamento;
    // The key for MT starts with that state's code, 51, so that key and configured state agree.
    e.chCTe = std::string(uf) == "MT" ? "51261211222333000181570010000043211102938471" : kChaveCTe;
    e.CNPJ = "11222333000181";
    e.nSeqEvento = 1;
    e.tpAmb = taHomologacao;
    e.dhEvento = DateTime::Now();
    e.detEvento.nProt = "135000000000001";
    e.detEvento.xJust = "Cancelado por erro na emissao";
    TCTeEnvEvento& envio = t.component.WebServices().EnvEvento();
    // The empty answer is no event reply: a clear error, not a quiet refusal.
    EXPECT_THROW(envio.Executar(), EZarqDFeException) << uf;
    // MT takes the prefix soap and SP soap12. Position 0 below also requires the XML declaration
    // to come first, with the envelope directly after it.
    const std::string prefix = std::string(uf) == "MT" ? "soap" : "soap12";
    EXPECT_EQ(wire.envelope.find("<?xml version=\"1.0\" encoding=\"UTF-8\"?><" + prefix + ":Envelope "), 0u)
        << wire.envelope.substr(0, 80);
    EXPECT_NE(wire.envelope.find("<" + prefix + ":Header><cteCabecMsg"), std::string::npos);
  }
}

// Some SOAP stacks answer with the message escaped inside the result element, as text.
TEST(CTeRequestShapes, AReplyEscapedInsideItsResultIsRead) {
  TestComponent t;
  TZarqCTe& c = t.component;
  std::string reply;
  // The handler holds reply by reference and reads it at the time of each request, so the test
  // changes the answer by assigning to reply between the two calls.
  c.OnTransmit = [&](std::string_view, std::string_view, std::string_view, std::string_view, std::string& answer,
                     int& http, int&) {
    answer = reply;
    http = 200;
  };
  c.Configuracoes.WebServices.Params = {"[CTe_SP_H]", "CTeStatusServico_4.00=https://localhost/sta4",
                                        "CTeConsultaProtocolo_4.00=https://localhost/sit4"};

  reply =
      "<soap:Envelope><soap:Body><cteStatusServicoCTResult>&lt;retConsStatServCTe versao=\"4.00\"&gt;"
      "&lt;tpAmb&gt;2&lt;/tpAmb&gt;&lt;cStat&gt;107&lt;/cStat&gt;&lt;xMotivo&gt;Em operacao&lt;/xMotivo&gt;"
      "&lt;/retConsStatServCTe&gt;</cteStatusServicoCTResult></soap:Body></soap:Envelope>";
  TCTeStatusServico& status = c.WebServices().StatusServico();
  EXPECT_TRUE(status.Executar());
  EXPECT_EQ(status.cStat, 107);

  reply = std::string(
              "<soap:Envelope><soap:Body><cteConsultaCTResult>&lt;retConsSitCTe versao=\"4.00\"&gt;"
              "&lt;tpAmb&gt;2&lt;/tpAmb&gt;&lt;cStat&gt;100&lt;/cStat&gt;&lt;xMotivo&gt;Autorizado&lt;/xMotivo&gt;"
              "&lt;cUF&gt;35&lt;/cUF&gt;&lt;protCTe versao=\"4.00\"&gt;&lt;infProt&gt;&lt;tpAmb&gt;2&lt;/tpAmb&gt;"
              "&lt;chCTe&gt;") +
          kChaveCTe +
          "&lt;/chCTe&gt;&lt;nProt&gt;135260000000001&lt;/nProt&gt;&lt;cStat&gt;100&lt;/cStat&gt;"
          "&lt;xMotivo&gt;Autorizado o uso do CT-e&lt;/xMotivo&gt;&lt;/infProt&gt;&lt;/protCTe&gt;"
          "&lt;/retConsSitCTe&gt;</cteConsultaCTResult></soap:Body></soap:Envelope>";
  TCTeConsulta& consulta = c.WebServices().Consulta();
  // The query is made by key alone: no document was added to the component, and the protocol is
  // read from the escaped text.
  consulta.SetCTeChave(kChaveCTe);
  EXPECT_TRUE(consulta.Executar()) << "the query is how a lost authorisation is recovered";
  EXPECT_EQ(consulta.Protocolo, "135260000000001");
  EXPECT_EQ(consulta.protCTe.chCTe, kChaveCTe);
}

TEST(CTeRequestShapes, RegistryTellsALinkedIntegratorItsLayoutAndMethod) {
  const struct {
    TVersaoCTe versao;
    TkfnTipoAmbiente ambiente;
    const char* versao_dados;
    const char* metodo;
  } cases[] = {
      {ve400, taHomologacao, "versaoDados=4.00", "HCadConsultaCadastro2Soap12"},
      {ve300, taProducao, "versaoDados=3.00", "CadConsultaCadastro2Soap12"},
  };
  // The rows change layout and environment together: 4.00 goes with homologation and an H before
  // the method name, 3.00 with production and no H.
  for (const auto& row : cases) {
    TestComponent t;
    TZarqCTe& c = t.component;
    c.Configuracoes.Geral.VersaoDF = row.versao;
    c.Configuracoes.WebServices.Ambiente = row.ambiente;
    Capture wire(c, "<soap:Envelope><soap:Body><consultaCadastro4Result/></soap:Body></soap:Envelope>");
    // Set after the Capture, whose constructor would otherwise overwrite it with a table that has
    // no registry address. Both environment sections are there because the rows use one each.
    c.Configuracoes.WebServices.Params = {"[CTe_SP_H]",
                                          "CTeConsultaCadastro_4.00=https://localhost/cad",
                                          "CTeConsultaCadastro_3.00=https://localhost/cad",
                                          "[CTe_SP_P]",
                                          "CTeConsultaCadastro_4.00=https://localhost/cad",
                                          "CTeConsultaCadastro_3.00=https://localhost/cad"};
    TZarqIntegrador integrador;
    c.Integrador = &integrador;
    TCTeConsultaCadastro& cadastro = c.WebServices().ConsultaCadastro();
    cadastro.SetCNPJ("11222333000181");
    // The empty answer is refused after the request was prepared; the integrator's data is what is looked at.
    EXPECT_THROW(cadastro.Executar(), EZarqDFeException);
    // The integrator keeps what it was told although the call threw, so its parameters can be
    // looked at here.
    EXPECT_NE(std::find(integrador.Parametros.begin(), integrador.Parametros.end(), row.versao_dados),
              integrador.Parametros.end());
    EXPECT_EQ(integrador.NomeMetodo, row.metodo);
    EXPECT_NE(wire.envelope.find("<nfeDadosMsg"), std::string::npos) << "the transport hook still carried it";
  }
}

}  // namespace
}  // namespace tarvo::cte::test
