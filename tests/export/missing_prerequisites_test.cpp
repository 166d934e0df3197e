// A call that needs something the host has not given yet says what is missing and what to call, rather than
// answering with a list's position.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "cte/services/events/events.h"
#include "export/export_fixture.h"
#include "export/mdfe_fixture.h"

namespace tarvo::exports {
namespace {

// One case: the call, the exact answer expected and a `reason` that is printed when a check fails.
// The call is kept as a function so that it runs inside Check, with the state of that moment, and
// not while the table is being built.
struct Row {
  const char* reason;
  std::function<std::string()> call;
  const char* message;
};

// Runs the call once and checks the answer twice. The second check tells a list's range error that
// reached the caller from a message that is merely worded differently.
void Check(const Row& row) {
  const std::string answer = row.call();
  EXPECT_EQ(answer, row.message) << row.reason;
  EXPECT_EQ(answer.find("List index"), std::string::npos) << row.reason;
}

constexpr char kNoCTe[] = "Nenhum CT-e encontrado no XML informado.";
// A manifest is no CT-e.
constexpr char kManifest[] =
    "<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><infMDFe versao=\"3.00\" "
    "Id=\"MDFe35240511222333000181580010000000411000000410\"><ide><cUF>35</cUF></ide></infMDFe></MDFe>";

using CTeMissingPrerequisites = CTeExportsTest;

TEST_F(CTeMissingPrerequisites, SayWhatIsMissing) {
  // A usable folder, so that the refusal comes from the XML. The lambdas hold it by reference,
  // which works because it outlives the rows.
  const std::string folder = ::testing::TempDir();
  const Row rows[] = {
      {"a PDF of an empty text", [&] { return Text(CTe_ImprimirPdf("", folder.c_str(), 0)); }, kNoCTe},
      {"a PDF of an element that is no CT-e", [&] { return Text(CTe_ImprimirPdf("<a/>", folder.c_str(), 0)); }, kNoCTe},
      {"a PDF of a manifest", [&] { return Text(CTe_ImprimirPdf(kManifest, folder.c_str(), 0)); }, kNoCTe},
      {"a print of a text without a CT-e", [] { return Text(CTe_Imprimir("<nada/>", 0)); }, kNoCTe},
      {"a correction without a letter", [] { return Text(CTe_CrtCorrecaoItem("ide", "natOp", "FRETE", 0)); },
       "Nenhuma carta de correção preparada: chame CTe_CrtCorrecao primeiro."},
      {"a query without a key nor a loaded CT-e", [] { return Text(CTe_Consultar("")); },
       "Nenhum CT-e carregado: informe a chave de acesso a consultar."},
  };
  // Leaves no correction letter for CTe_CrtCorrecaoItem to add its item to. Doing this after the
  // table is built is early enough, since the calls run only in the loop below.
  Component().EventoCTe().Evento.Clear();
  for (const Row& row : rows) Check(row);
  // A previous document needs its issuer first.
  ASSERT_EQ(Text(CTe_NovoCTe()), "OK");
  // These two need a document that exists but has no issuer yet, hence CTe_NovoCTe just before.
  // The braced list lives until the loop ends, so `row` can refer to its elements.
  for (const Row& row : {
           Row{"an electronic previous document", [] { return Text(CTe_DocAntIdDocAntElet("CHAVE")); },
               "Nenhum emitente de documentos anteriores: chame CTe_DocAntEmi primeiro."},
           Row{"a paper previous document", [] { return Text(CTe_DocAntIdDocAntPap("07", "", "", "", "01/01/2025")); },
               "Nenhum emitente de documentos anteriores: chame CTe_DocAntEmi primeiro."},
       }) {
    Check(row);
  }
}

using MDFeMissingPrerequisites = MDFeExportsTest;

// The first table runs with a manifest current, so each call gets as far as looking for its parent
// entry: an unloading municipality for the four kinds of document, a payment for components,
// instalments and banks, a trailer for its owner.
TEST_F(MDFeMissingPrerequisites, SayWhatIsMissing) {
  constexpr char kNoUnloading[] = "Nenhum município de descarregamento informado: chame MDFe_infMunDescarga primeiro.";
  constexpr char kNoPayment[] = "Nenhum pagamento informado: chame MDFe_InfPag primeiro.";
  const Row rows[] = {
      {"an NF-e", [] { return Text(MDFe_infNFe("35240544555666000181550010000045671234567814", "", "")); },
       kNoUnloading},
      {"a CT-e", [] { return Text(MDFe_infCTe("35240511222333000181570010000001231123456707", "", "")); },
       kNoUnloading},
      {"a paper CT", [] { return Text(MDFe_infCT("1", "05/05/2024", 1, 0, 1)); }, kNoUnloading},
      {"a paper invoice", [] { return Text(MDFe_infNF("", "05/05/2024", "1", "1", "1", "", 0)); }, kNoUnloading},
      {"a payment component", [] { return Text(MDFe_Comp("01", "1", "")); }, kNoPayment},
      {"an instalment", [] { return Text(MDFe_InfPrazo("1", "05/05/2024", "1")); }, kNoPayment},
      {"a bank", [] { return Text(MDFe_InfBanc("", "", "001", "1")); }, kNoPayment},
      {"a trailer's owner", [] { return Text(MDFe_reboqueProp("", "", "", "", "", "")); },
       "Nenhum reboque informado: chame MDFe_veicReboque primeiro."},
  };
  for (const Row& row : rows) Check(row);
  // Has to follow the first table, whose rows need the manifest. The component stays and only its
  // list is emptied, so the calls below miss the manifest and not the component.
  ASSERT_EQ(Text(MDFe_LimparMDFe()), "OK");
  for (const Row& row : {
           Row{"the XML without a manifest", [] { return Text(MDFe_RetornarXML()); },
               "Nenhum MDF-e carregado: chame MDFe_Init primeiro."},
           Row{"a query with nothing loaded", [] { return Text(MDFe_Consulta("")); },
               "Nenhum MDF-e carregado: chame MDFe_Init primeiro."},
       }) {
    Check(row);
  }
}

}  // namespace
}  // namespace tarvo::exports
