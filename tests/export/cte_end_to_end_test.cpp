// A host's whole road through the exports, against the loopback authoriser: on Windows with the certificate in the
// system's store and WinHTTP, as CTe_Init chooses them.
#include <gtest/gtest.h>

#include "cte/services/events/events.h"
#include "export/cte_loopback.h"
#include "export/export_fixture.h"
#include "support/schemas.h"
#include "support/test_pki.h"

namespace tarvo::exports {
namespace {

TEST(CTeExportsEndToEnd, IssueQueryPrintCorrectCancelAndVoid) {
  if (test::SchemaFolder().empty()) GTEST_SKIP() << "TARVO_DFE_SCHEMAS names no schema folder";
  test::Authoriser authoriser;
  const std::string serial = test::TestPki::Get().InstallIssuer();
  test::TempDir folder;
  ASSERT_EQ(Text(CTe_Init(serial.c_str(), "SP", "", "", 2)), "OK");
  UseAuthoriser(authoriser, folder);

  const std::string now = ResultDateTime(DateTime::Now());
  ASSERT_EQ(Text(CTe_NovoCTe()), "OK");
  FillAuthorisable(7);

  // The authoriser validates the CT-e: the unit and seal of the NF-e must not make a blank paper invoice.
  const std::string sent = Text(CTe_Enviar(1));
  ASSERT_TRUE(sent.starts_with("100|")) << sent;
  const std::string key = Field(sent, 4);
  ASSERT_EQ(key.size(), 44u) << sent;
  const std::string xml = sent.substr(sent.find('|', sent.find(key)) + 1);
  EXPECT_NE(xml.find("<Signature"), std::string::npos);
  EXPECT_NE(xml.find("<infNFe><chave>35250111222333000181550010000000011000000010</chave><infUnidTransp>"),
            std::string::npos);
  EXPECT_EQ(xml.find("<infNF>"), std::string::npos);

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
