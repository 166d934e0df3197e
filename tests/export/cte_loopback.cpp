/*
 * Prepares the component and a document for tests that send to a test authoriser. UseAuthoriser
 * writes a service table with the authoriser's addresses, makes the component read it and moves
 * its output folders into a temporary one. FillAuthorisable then builds a complete document
 * through the exports themselves, and Field takes single values out of text separated by bars. The
 * settings are made on the shared component, so they stay in force after the function returns.
 */
#include "export/cte_loopback.h"

#include "export/export_fixture.h"
#include "support/schemas.h"
#include "support/test_pki.h"

namespace tarvo::exports {

// Both arguments must outlive the sends: the component keeps the addresses and the folder paths,
// not the objects.
void UseAuthoriser(const test::Authoriser& authoriser, const test::TempDir& folder) {
  std::string table;
  // The loop yields the sections [CTe_SP_H] and [CTeOS_SP_H] with the same addresses, so either
  // model reaches this authoriser.
  for (const char* model : {"CTe", "CTeOS"}) {
    table += std::string("[") + model + "_SP_H]\n";
    table += "CTeRecepcaoSinc_4.00=" + authoriser.Url("/CTeRecepcaoSincV4") + "\n";
    table += "CTeRecepcaoOS_4.00=" + authoriser.Url("/CTeRecepcaoOSV4") + "\n";
    table += "CTeConsultaProtocolo_4.00=" + authoriser.Url("/CTeConsultaV4") + "\n";
    table += "RecepcaoEvento_4.00=" + authoriser.Url("/CTeRecepcaoEventoV4") + "\n";
    table += "CTeInutilizacao_3.00=" + authoriser.Url("/CteInutilizacao") + "\n";
    table += "URL-QRCode=" + authoriser.Url("/qrCode") + "\n";
  }
  TConfiguracoesCTe& config = CTeGlobals().component->Configuracoes;
  config.Arquivos.SetIniServicos(folder.Write("ZarqCTeServicos.ini", table));
  config.WebServices.Params.clear();
  // The component keeps the table it read first; an authoriser of an earlier test listened elsewhere.
  CTeGlobals().component->LerParamsIni(false);
  config.Arquivos.SetPathSalvar(folder.File("docs"));
  config.Arquivos.PathCTe = folder.File("cte");
  config.Arquivos.PathEvento = folder.File("eventos");
  config.Arquivos.PathInu = folder.File("inu");
  config.Arquivos.SetPathSchemas(test::SchemaFolder() + "/CTe");
  // The send prints the DACTE and a registered letter its report: no preview window may wait for a person here.
  CTeGlobals().dacte->MostraPreview = false;
  CTeGlobals().dacte->MostraStatus = false;
}

// An empty issued means the current time. A failed ASSERT leaves only this function, so the
// calling test runs on unless it checks for a fatal failure.
void FillAuthorisable(int nCT, const std::string& issued) {
  const std::string now = issued.empty() ? ResultDateTime(DateTime::Now()) : issued;
  ASSERT_EQ(Text(CTe_Ide(35, 12345678, 5353, 1, nCT, 3550308, 3550308, 3304557, 2, 57, "PRESTACAO DE SERVICO", "fpPago",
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
  // Read with four decimals, the amounts agree: a base of 150.0000 at 12.0000 percent gives
  // 18.0000.
  CTe_Imp("", "cst00", 1500000, 120000, 180000, 0, 0, 0);
  CTe_infCarga("CAIXAS", "", 10000000);
  CTe_infCargaInfQ("uKG", "PESO BRUTO", 1200000);
  CTe_InfNFe("35250111222333000181550010000000011000000010", "");
  ASSERT_EQ(Text(CTe_infUnidTransp("ABC1D23", "utRodoTracao", 10000)), "OK");
  ASSERT_EQ(Text(CTe_infUnidTranspLacre("LACRE-1")), "OK");
  ASSERT_EQ(Text(CTe_Rodo("12345678", "", "ltNao", "")), "OK");
}

// The index counts from zero and must name an existing field. In "a|b|c", index 1 moves start to 2
// and returns "b".
std::string Field(const std::string& text, int index) {
  std::size_t start = 0;
  for (int i = 0; i < index; ++i) start = text.find('|', start) + 1;
  // For the last field no bar is found, the length becomes huge and substr cuts it at the end of
  // the text.
  return text.substr(start, text.find('|', start) - start);
}

}  // namespace tarvo::exports
