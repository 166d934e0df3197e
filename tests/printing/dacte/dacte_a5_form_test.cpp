// The A5 DACTE as a reader sees it: what pdftotext finds on each page, the key that zbarimg reads, and the values
// that the form works out from the CT-e (document pairing, protocol, stamp, observations).
#include "printing/dacte/dacte_a5_form.h"

#include <gtest/gtest.h>

#include "foundation/fiscal/access_key.h"
#include "printing/dacte/dacte_printer.h"
#include "printing/dacte/render.h"
#include "printing/dacte/sample_documents.h"
#include "support/tools.h"

namespace tarvo::printing::dacte {
namespace {

using namespace tarvo::cte;

using test::Rendered;

// Wraps the CT-e and the printer settings in a new DacteA5 for every call, so a test may change
// either between two calls and compare the sheets. The result gives the tests the PDF, its text
// and its page count.
Rendered Render(const TCTe& cte, const TZarqCTeDACTEClass& printer, const tarvo::test::TempDir& folder,
                const std::string& name) {
  DacteA5 form(cte, printer);
  return test::Render(form, folder.Path(), name);
}

// A plain substring search: case and accents must match, and an empty part is found in any text.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(DacteA5, EachModalPrintsItsDataAndTheKeyReads) {
  const tarvo::test::TempDir folder;
  TZarqCTeDACTeRL printer;
  printer.Sistema = "SISTEMA X";
  printer.Usuario = "OPERADOR";
  struct Case {
    const char* name;
    TCTe cte;
    std::vector<std::string> texts;
  };
  // Texts stand as the reader sees them, with a comma for decimals, and may appear anywhere in the
  // document. The road case needs two sheets, hence both 01/02 and 02/02.
  const std::vector<Case> cases = {
      {"a5-road",
       test::RoadCTe(),
       {"RODOVIÁRIO",
        "TRANSPORTADORA EXEMPLO DE CARGAS LTDA",
        "INDÚSTRIA DE MÓVEIS PAULISTA S.A.",
        "ARMAZÉNS GERAIS DO VALE LTDA",
        "CENTRO DE DISTRIBUIÇÃO NITERÓI",
        "PROTOCOLO DE AUTORIZAÇÃO DE USO",
        "135260000012345",
        "000.004.321",
        "001",
        "48.750,90",
        "1.830,5000",
        "64,0000 UND",
        "CAIXAS",
        "12,00",
        "1.532,75",
        "ENTREGA AGENDADA",
        "RECEBIMENTO DAS 8H ÀS 17H",
        "PEDIDO: PC-2026-0815",
        "12345678",
        "SISTEMA X - OPERADOR",
        "DECLARO QUE RECEBI",
        "01/02",
        "02/02",
        "SÃO PAULO - SP - 3550308",
        "RIO DE JANEIRO - RJ - 3304557"}},
      {"a5-air",
       test::AirCTe(),
       {"AÉREO", "INFORMAÇÕES ESPECÍFICAS DO MODAL AÉREO", "98765432101", "0000123456", "AGÊNCIA GUARULHOS",
        "CARGA FRÁGIL", "ENTREGA EXPRESSA", "3,80", "Lei 7.565"}},
      {"a5-water", test::WaterCTe(), {"AQUAVIÁRIO", "DADOS ESPECÍFICOS DO MODAL AQUAVIÁRIO", "NAVIO ESTRELA DO NORTE"}},
  };
  for (const Case& c : cases) {
    const Rendered r = Render(c.cte, printer, folder, c.name);
    test::Keep(r.pdf, c.name);
    // EXPECT rather than ASSERT, so one run lists every missing text of every case.
    for (const std::string& text : c.texts) EXPECT_TRUE(Has(r.text, text)) << c.name << ": " << text;
    const std::string symbols = test::Barcodes(r.pdf);
    // The CODE-128 prefix ties the match to the symbol type, so the key must come from a bar code
    // and not from the printed digits.
    EXPECT_TRUE(Has(symbols, "CODE-128:" + Chave(c.cte))) << c.name << ": " << symbols;
  }
}

// The list is checked first as rows from DocumentosA5, then on the rendered pages. Three NF, five
// keys and two other documents make ten, so five rows of two.
TEST(DacteA5, DocumentsPairAcrossListsFourLinesAPage) {
  TCTe cte = test::RoadCTe();
  // The sample's own keys would shift the pairing; only the ones added below may count.
  cte.infCTeNorm.infDoc.infNFe.Clear();
  for (int i = 0; i < 3; ++i) {
    TInfNFCollectionItem& nf = cte.infCTeNorm.infDoc.infNF.Add();
    nf.serie = "1";
    nf.nDoc = std::to_string(500 + i);
  }
  // The number given to SampleKey comes back as nine digits in the row: 2000 prints as NF-E
  // 000002000.
  for (int i = 0; i < 5; ++i) cte.infCTeNorm.infDoc.infNFe.Add().chave = test::SampleKey(2000 + i, 55);
  TInfOutrosCollectionItem& cfe = cte.infCTeNorm.infDoc.infOutros.Add();
  cfe.tpDoc = tdCFeSAT;
  cfe.nDoc = "778899";
  TInfOutrosCollectionItem& other = cte.infCTeNorm.infDoc.infOutros.Add();
  other.tpDoc = tdOutros;
  // The outer blanks go first and then 20 characters stay, which gives RECIBO DE ENTREGA DE.
  // Cutting before trimming would spend two of the 20 on the leading blanks.
  other.descOutros = "  RECIBO DE ENTREGA DE MERCADORIAS  ";
  other.nDoc = "12345678901234567";

  const std::vector<DocumentRow> rows = DocumentosA5(cte);
  // An ASSERT, because the rows are indexed up to 4 below. Counting from zero, row i holds
  // documents 2i and 2i + 1, so row 1 pairs NF 502 with the first key and row 4 pairs the two
  // other documents.
  ASSERT_EQ(rows.size(), 5u) << "ten documents, two to a line, with no list starting a line of its own";
  EXPECT_EQ(rows[1].tipo2, "NF-E 000002000");  // the fourth document: the first key beside the last NF
  EXPECT_EQ(rows[1].cnpjcpf2, FormatarChaveAcesso(test::SampleKey(2000, 55)));
  EXPECT_EQ(rows[4].documento1, "CF-e SAT.: 778899");
  EXPECT_EQ(rows[4].documento2, "RECIBO DE ENTREGA DE Doc.: 12345678901234567");

  const tarvo::test::TempDir folder;
  TZarqCTeDACTeRL printer;
  const Rendered r = Render(cte, printer, folder, "a5-many-documents");
  test::Keep(r.pdf, "a5-many-documents");
  // Page 2 is read next, so it must exist.
  ASSERT_GE(r.pages, 2);
  const std::string second = test::PdfText(r.pdf, 2);
  EXPECT_TRUE(Has(second, "02/")) << "the header repeats with its sheet number";
  EXPECT_TRUE(Has(r.text, "CF-e SAT.: 778899"));
  EXPECT_TRUE(Has(r.text, "500"));
  EXPECT_TRUE(Has(r.text, "12345678901234567"));
  EXPECT_TRUE(Has(r.text, "/0" + std::to_string(r.pages))) << "the sheet field carries the real page total";
  // This is the number of the tenth document, on the fifth row, which has to wait for the second
  // page.
  EXPECT_EQ(test::PdfText(r.pdf, 1).find("12345678901234567"), std::string::npos) << "four lines on a page";
}

// Asks the functions behind the form directly, without rendering. One CT-e is changed step by
// step, so each check relies on the fields set before it.
TEST(DacteA5, TheStatusDecidesProtocolAndStamp) {
  TCTe cte = test::RoadCTe();
  struct Case {
    TkfnTipoAmbiente amb;
    int cStat;
    bool cancelada;
    std::string stamp;
  };
  // The first row shows that the test environment outranks an authorised status, and the sixth
  // that the cancelled flag outranks status 100. Status 204 prints the authority's own reason; 100
  // and 150 print no stamp.
  for (const Case& c : std::vector<Case>{{taHomologacao, 100, false, "AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"},
                                         {taProducao, 0, false, "CT-E NÃO ENVIADO PARA SEFAZ"},
                                         {taProducao, 204, false, "Duplicidade de CT-e"},
                                         {taProducao, 100, false, ""},
                                         {taProducao, 150, false, ""},
                                         {taProducao, 100, true, "CT-e CANCELADO"},
                                         {taProducao, 151, false, "CT-e CANCELADO"},
                                         {taProducao, 155, false, "CT-e CANCELADO"},
                                         {taProducao, 110, false, "CT-e DENEGADO"}}) {
    cte.ide.tpAmb = c.amb;
    cte.procCTe.cStat = c.cStat;
    // Emptied for the other statuses, since the CT-e is shared by all the cases and would carry
    // the reason of 204 into the next one.
    cte.procCTe.xMotivo = c.cStat == 204 ? "Duplicidade de CT-e" : "";
    EXPECT_EQ(CarimboA5(cte, c.cancelada), c.stamp) << c.cStat;
  }
  cte.procCTe.cStat = 155;
  EXPECT_EQ(ProtocoloA5(cte).caption, "PROTOCOLO DE HOMOLOGAÇÃO DE CANCELAMENTO");

  // A contingency emission shows its contingency key until the authority settles it.
  cte.ide.tpEmis = teFSDA;
  cte.procCTe.cStat = 0;
  EXPECT_EQ(ProtocoloA5(cte).caption, "DADOS DO CT-E");
  EXPECT_EQ(ProtocoloA5(cte).linha, FormatarChaveAcesso(ChaveContingencia(cte)));
  EXPECT_TRUE(Has(JoinLines(ObservacoesA5(cte)), "DACTE em Contingência - Impresso em decorrência"));
  // Authorisation settles the contingency: with the emission type unchanged, the caption returns
  // to the protocol and the contingency note goes.
  cte.procCTe.cStat = 100;
  EXPECT_EQ(ProtocoloA5(cte).caption, "PROTOCOLO DE AUTORIZAÇÃO DE USO");
  EXPECT_FALSE(Has(JoinLines(ObservacoesA5(cte)), "Contingência"));

  // A contingency authoriser's emission carries the authority's protocol.
  cte.ide.tpEmis = teSVCRS;
  EXPECT_EQ(ProtocoloA5(cte).linha, "135260000012345   28/12/2026 14:08:30");
  // The comparison is exact, so the three blanks that separate number and date must go along with
  // the date.
  cte.procCTe.dhRecbto = DateTime();
  EXPECT_EQ(ProtocoloA5(cte).linha, "135260000012345") << "an unset date prints blank";
}

TEST(DacteA5, ObservationsBreakAtEscapedMarksAndSemicolons) {
  TCTe cte = test::RoadCTe();
  // The escaped mark holds semicolons itself, so it must be recognised before the text is split at
  // them. Splitting first would yield pieces such as UM&lt and br&gt.
  cte.compl_.xObs = "UM&lt;br&gt;DOIS;TRES";
  // The whole list is compared below, so the sample's other observations must not add lines to it.
  cte.compl_.ObsCont.Clear();
  EXPECT_EQ(ObservacoesA5(cte), (std::vector<std::string>{"UM", "DOIS", "TRES"}));
}

TEST(DacteA5, CancelledLongNamesAndContingencyOnTheSheet) {
  TCTe cte = test::RoadCTe();
  // The two long names are looked for by their endings, which a name cut short would lose.
  cte.emit.xNome = "TRANSPORTADORA DE CARGAS PESADAS E LOGÍSTICA INTEGRADA DO INTERIOR PAULISTA E SUL MINEIRO LTDA";
  cte.rem.xNome = "INDÚSTRIA E COMÉRCIO DE ARTEFATOS DE MADEIRA, MÓVEIS PLANEJADOS E DECORAÇÃO DO BRASIL S.A.";
  cte.procCTe.cStat = 101;
  // Status 101 and a contingency emission together: the first render must show the cancellation,
  // and only the second, with the status back at 0, the contingency.
  cte.ide.tpEmis = teContingencia;
  cte.infCTeNorm.rodo.dPrev = DateTime();
  const tarvo::test::TempDir folder;
  TZarqCTeDACTeRL printer;
  printer.PosCanhoto = prRodape;
  const Rendered r = Render(cte, printer, folder, "a5-cancelled-long-names");
  test::Keep(r.pdf, "a5-cancelled-long-names");
  for (const char* text : {"CT-e CANCELADO", "PROTOCOLO DE HOMOLOGAÇÃO DE CANCELAMENTO", "SUL MINEIRO LTDA",
                           "BRASIL S.A.", "N° 000.004.321"}) {
    EXPECT_TRUE(Has(r.text, text)) << text;
  }
  EXPECT_FALSE(Has(r.text, "1899")) << "an unset delivery date prints blank";

  cte.procCTe.cStat = 0;
  const Rendered contingency = Render(cte, printer, folder, "a5-contingency");
  test::Keep(contingency.pdf, "a5-contingency");
  EXPECT_TRUE(Has(contingency.text, "DADOS DO CT-E"));
  EXPECT_TRUE(Has(contingency.text, "DACTE em Contingência"));
}

// The two stubs are told apart by how they write the number: No at the top, N° at the end.
TEST(DacteA5, StubsByPositionAndModalAndTheComplementedKey) {
  const tarvo::test::TempDir folder;
  struct Case {
    const char* name;
    TPosRecibo pos;
    bool air;
    const char* mark;  // what only the stub it should print says; empty: no stub
  };
  // The left position prints no stub on this sheet, and an air CT-e prints its own even when the
  // end position is set.
  for (const Case& c : std::vector<Case>{{"a5-stub-top", prCabecalho, false, "No 000.004.321"},
                                         {"a5-stub-end", prRodape, false, "N° 000.004.321"},
                                         {"a5-stub-left", prEsquerda, false, ""},
                                         {"a5-stub-air", prRodape, true, "Lei 7.565"}}) {
    TZarqCTeDACTeRL printer;
    printer.PosCanhoto = c.pos;
    const Rendered r = Render(c.air ? test::AirCTe() : test::RoadCTe(), printer, folder, c.name);
    // An empty mark has a terminating zero as its first character, so that case expects the
    // declaration to be absent.
    EXPECT_EQ(Has(r.text, "DECLARO QUE RECEBI"), *c.mark != 0) << c.name;
    // Has finds an empty mark in any text, so searching for it would prove nothing.
    if (*c.mark) {
      EXPECT_TRUE(Has(r.text, c.mark)) << c.name;
    }
    EXPECT_FALSE(c.air && Has(r.text, "N° 000.004.321")) << "an air CT-e has no end stub";
  }

  TCTe complement = test::RoadCTe();
  // Only the type changes: the cargo and documents of the road sample are still there, so their
  // absence on the sheet comes from the type and not from missing data.
  complement.ide.tpCTe = tcComplemento;
  const std::string key = test::SampleKey(4000);
  complement.infCteComp10.Add().chCTe = key;
  TZarqCTeDACTeRL printer;
  const Rendered r = Render(complement, printer, folder, "a5-complement");
  test::Keep(r.pdf, "a5-complement");
  EXPECT_TRUE(Has(r.text, "CHAVE DO CT-E COMPLEMENTADO"));
  EXPECT_TRUE(Has(r.text, FormatarChaveAcesso(key)));
  EXPECT_FALSE(Has(r.text, "PRODUTO PREDOMINANTE")) << "the cargo band is a normal CT-e's";
  EXPECT_FALSE(Has(r.text, "DECLARO QUE RECEBI")) << "the stub is a normal CT-e's";
  EXPECT_FALSE(Has(r.text, "DOCUMENTOS ORIGINÁRIOS")) << "and so are the documents";
}

// Goes through the printer instead of the Render helper, because the choice of form by
// TamanhoPapel is what is tested. The file name is read from ArquivoPDF after printing.
TEST(DacteA5, ThePrinterChoosesTheSheetBySize) {
  const tarvo::test::TempDir folder;
  TZarqCTeDACTeRL printer;
  printer.SetPathPDF(folder.Path());
  printer.TamanhoPapel = tpA5;
  const TCTe cte = test::RoadCTe();
  printer.ImprimirDACTePDF(&cte);
  const std::string text = test::PdfText(test::ToolPath(printer.ArquivoPDF()));
  EXPECT_TRUE(Has(text, "ESSE CT-e DE TRANSP. ATENDE LEGISLAÇÃO")) << "the A5 form's own road line";
}

}  // namespace
}  // namespace tarvo::printing::dacte
