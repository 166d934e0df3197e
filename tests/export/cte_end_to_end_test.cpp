// A host's whole road through the exports, against the loopback authoriser: on Windows with the certificate in the
// system's store and WinHTTP, as CTe_Init chooses them.
#include <gtest/gtest.h>

#include "cte/services/events/events.h"
#include "export/export_fixture.h"
#include "support/authoriser.h"
#include "support/schemas.h"
#include "support/test_pki.h"

namespace tarvo::exports {
namespace {

// The services of São Paulo in homologation, as a host's ZarqCTeServicos.ini beside it would name them.
std::string ServiceTable(const test::Authoriser& authoriser) {
  std::string table;
  for (const char* model : {"CTe", "CTeOS"}) {
    table += std::string("[") + model + "_SP_H]\n";
    table += "CTeRecepcaoSinc_4.00=" + authoriser.Url("/CTeRecepcaoSincV4") + "\n";
    table += "CTeRecepcaoOS_4.00=" + authoriser.Url("/CTeRecepcaoOSV4") + "\n";
    table += "CTeConsultaProtocolo_4.00=" + authoriser.Url("/CTeConsultaV4") + "\n";
    table += "RecepcaoEvento_4.00=" + authoriser.Url("/CTeRecepcaoEventoV4") + "\n";
    table += "CTeInutilizacao_3.00=" + authoriser.Url("/CteInutilizacao") + "\n";
    table += "URL-QRCode=" + authoriser.Url("/qrCode") + "\n";
  }
  return table;
}

std::string Field(const std::string& text, int index) {
  std::size_t start = 0;
  for (int i = 0; i < index; ++i) start = text.find('|', start) + 1;
  return text.substr(start, text.find('|', start) - start);
}

TEST(CTeExportsEndToEnd, IssueQueryPrintCorrectCancelAndVoid) {
  if (test::SchemaFolder().empty()) GTEST_SKIP() << "TARVO_DFE_SCHEMAS names no schema folder";
  test::Authoriser authoriser;
  const std::string serial = test::TestPki::Get().InstallIssuer();
  test::TempDir folder;
  ASSERT_EQ(Text(CTe_Init(serial.c_str(), "SP", "", "", 2)), "OK");
  TConfiguracoesCTe& config = CTeGlobals().component->Configuracoes;
  config.Arquivos.SetIniServicos(folder.Write("ZarqCTeServicos.ini", ServiceTable(authoriser)));
  config.WebServices.Params.clear();
  config.Arquivos.SetPathSalvar(folder.File("docs"));
  config.Arquivos.PathCTe = folder.File("cte");
  config.Arquivos.PathEvento = folder.File("eventos");
  config.Arquivos.PathInu = folder.File("inu");
  config.Arquivos.SetPathSchemas(test::SchemaFolder() + "/CTe");
  // The send prints the DACTE: no preview window may wait for a person here.
  CTeGlobals().dacte->MostraPreview = false;
  CTeGlobals().dacte->MostraStatus = false;

  const std::string now = ResultDateTime(DateTime::Now());
  ASSERT_EQ(Text(CTe_NovoCTe()), "OK");
  ASSERT_EQ(Text(CTe_Ide(35, 12345678, 5353, 1, 7, 3550308, 3550308, 3304557, 2, 57, "PRESTACAO DE SERVICO", "fpPago",
                         now.c_str(), "tiRetrato", "teNormal", "tcNormal", "SAO PAULO", "SP", "mdRodoviario",
                         "SAO PAULO", "SP", "RIO DE JANEIRO", "RJ", "", "inContribuinte", "tsNormal")),
            "OK");
  CTe_Toma03("tmRemetente");
  CTe_Emit("3 \x96 Regime Normal", test::kTestCnpj, "111111111111", "TRANSPORTES EXEMPLO LTDA", "", "RUA A", "1", "",
           "CENTRO", "SAO PAULO", "", "1133334444", "SP", 3550308, 1058, 1001000);
  CTe_Remet(test::kTestCnpj, "111111111111", "REMETENTE", "", "RUA B", "2", "", "CENTRO", "SAO PAULO", "SP", "BRASIL",
            "", 3550308, 5422000, 1058);
  CTe_Dest("DESTINATARIO", "RUA C", "3", "", "CENTRO", "RIO DE JANEIRO", "RJ", "BRASIL", test::kTestCnpj, "", "", "",
           3304557, 1058, 22021001);
  CTe_vPrest(1500000, 1500000);
  CTe_Imp("", "cst00", 1500000, 120000, 180000, 0, 0, 0);
  CTe_infCarga("CAIXAS", "", 10000000);
  CTe_infCargaInfQ("uKG", "PESO BRUTO", 1200000);
  CTe_InfNFe("35250111222333000181550010000000011000000010", "");
  ASSERT_EQ(Text(CTe_Rodo("12345678", "", "ltNao", "")), "OK");

  const std::string sent = Text(CTe_Enviar(1));
  ASSERT_TRUE(sent.starts_with("100|")) << sent;
  const std::string key = Field(sent, 4);
  ASSERT_EQ(key.size(), 44u) << sent;
  const std::string xml = sent.substr(sent.find('|', sent.find(key)) + 1);
  EXPECT_NE(xml.find("<Signature"), std::string::npos);

  const std::string query = Text(CTe_Consultar(key.c_str()));
  EXPECT_TRUE(query.starts_with("100|")) << query;
  EXPECT_EQ(Field(query, 4), key);

  ASSERT_EQ(Text(CTe_ImprimirPdf(xml.c_str(), (folder.Path() + "/pdf/").c_str(), 0)), "OK");
  EXPECT_TRUE(test::Exists(folder.File("pdf/" + key + "-cte.pdf")));

  ASSERT_EQ(Text(CTe_CrtCorrecao(key.c_str(), test::kTestCnpj, now.c_str(), 1, 2)), "OK");
  ASSERT_EQ(Text(CTe_CrtCorrecaoItem("compl", "xObs", "OBSERVACAO CORRIGIDA", 0)), "OK");
  const std::string corrected = Text(CTe_CrtCorrecaoEnviar());
  EXPECT_TRUE(corrected.starts_with("135|")) << corrected;
  EXPECT_EQ(CTeGlobals().component->EventoCTe().Evento.Count(), 0);

  const std::string cancelled = Text(CTe_Cancelar("SERVICO NAO PRESTADO PELO TRANSPORTADOR", key.c_str(),
                                                  Field(sent, 2).c_str(), test::kTestCnpj, "SP", ""));
  EXPECT_TRUE(cancelled.starts_with("135|")) << cancelled;
  EXPECT_EQ(Field(cancelled, 4), key);

  const std::string voided = Text(
      CTe_InutilizarNumeracao(test::kTestCnpj, "25", "1", "57", "10", "20", "NUMERACAO PULADA POR FALHA NO SISTEMA"));
  EXPECT_TRUE(voided.starts_with("OK|102|")) << voided;
}

}  // namespace
}  // namespace tarvo::exports
