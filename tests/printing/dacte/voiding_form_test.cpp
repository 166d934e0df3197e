// The number-voiding report: the range as the reply gives it, the request's environment and justification, a stored
// voiding, an unanswered request, the footer's credit line, and the printer's PDF of the component's request.
#include "printing/dacte/voiding_form.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "cte/services/component.h"
#include "printing/dacte/dacte_printer.h"
#include "printing/dacte/render.h"
#include "printing/dacte/sample_documents.h"
#include "support/tools.h"

namespace tarvo::printing::dacte {
namespace {

using namespace tarvo::cte;

// The two halves disagree about the environment: the request says homologation, the reply
// production. A printed environment therefore shows which half the form read. The range lives only
// in the reply, and ID stays the same whatever `from` and `to` are, so the printed file's name
// does not depend on them.
TinutCTe Voided(int from, int to) {
  TinutCTe inut;
  inut.ID = "ID35261234567800019957001000000010000000025";
  inut.tpAmb = taHomologacao;
  TRetInutCTe& r = inut.RetInutCTe;
  r.tpAmb = taProducao;
  r.cUF = 35, r.ano = 24, r.Modelo = 57, r.Serie = 1, r.nCTIni = from, r.nCTFin = to;
  r.cStat = 102;
  r.xMotivo = "Inutilizacao de numero homologado";
  r.nProt = "135240000012345";
  r.dhRecbto = DateTime::Encode(2024, 5, 6, 7, 8, 9);
  inut.xJust = "NUMERACAO PULADA POR FALHA NO SISTEMA EMISSOR";  // an authority's reply holds none
  return inut;
}

// Takes the form all the way through Prepare, a PDF file and text extraction, so a check sees what
// reaches the page and not what the report object holds.
std::string Text(const TinutCTe& inut, const TZarqCTeDACTeRL& printer, const std::string& name) {
  const tarvo::test::TempDir folder;
  VoidingReport report(inut, printer);
  return test::PdfText(test::WritePdf(Prepare(report), folder.Path(), name));
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
// The range as digits and "a": pdftotext may close up the blanks between narrow glyphs.
bool HasRange(std::string text, const std::string& range) {
  // `range` must be written without blanks, since all of them are taken out of the text: "10 a 25"
  // is searched for as "10a25". The text comes in by value, so the caller's copy keeps its blanks.
  std::erase(text, ' ');
  return Has(text, range);
}

TEST(VoidingReport, TheReplysRangeAndTheRequestsEnvironment) {
  TZarqCTeDACTeRL printer;
  printer.Sistema = "SISTEMA X";
  printer.Usuario = "OPERADOR";
  const std::string text = Text(Voided(10, 25), printer, "voiding");
  for (const char* part : {"INUTILIZAÇÃO DE NUMERAÇÃO DO CT-E", "10 a 25", "HOMOLOGAÇÃO - SEM VALOR FISCAL",
                           "102 - Inutilizacao de numero homologado", "135240000012345 06/05/2024 07:08:09",
                           "NUMERACAO PULADA POR FALHA", "SISTEMA X - OPERADOR", "57", "24"}) {
    EXPECT_TRUE(Has(text, part)) << part;
  }
  // Voided puts production in the reply, so this word would turn up if the form took the
  // environment from there.
  EXPECT_FALSE(Has(text, "PRODUÇÃO")) << "the environment is the request's";
}

TEST(VoidingReport, AStoredVoidingPrintsTheJustificationItWasSentWith) {
  // A processed voiding as stored: the request, signed, and the authority's reply, which has no justification.
  const std::string stored =
      R"(<?xml version="1.0" encoding="UTF-8"?><procInutCTe xmlns="http://www.portalfiscal.inf.br/cte" versao="3.00">)"
      R"(<inutCTe versao="3.00"><infInut Id="ID35265260181500012057001000000300000000031"><tpAmb>1</tpAmb>)"
      R"(<xServ>INUTILIZAR</xServ><cUF>35</cUF><ano>26</ano><CNPJ>52601815000120</CNPJ><mod>57</mod><serie>1</serie>)"
      R"(<nCTIni>30</nCTIni><nCTFin>31</nCTFin><xJust>Quebra de sequ&#234;ncia na emiss&#227;o &amp; rein&#237;cio)"
      R"(</xJust></infInut><Signature xmlns="http://www.w3.org/2000/09/xmldsig#"/></inutCTe>)"
      R"(<retInutCTe versao="3.00"><infInut><tpAmb>1</tpAmb><verAplic>SP-CTe-2026</verAplic><cStat>102</cStat>)"
      R"(<xMotivo>Inutilizacao de numero homologado</xMotivo><cUF>35</cUF><ano>26</ano><CNPJ>52601815000120</CNPJ>)"
      R"(<mod>57</mod><serie>1</serie><nCTIni>30</nCTIni><nCTFin>31</nCTFin>)"
      R"(<dhRecbto>2026-12-10T09:00:00-03:00</dhRecbto><nProt>135260000077777</nProt></infInut></retInutCTe>)"
      R"(</procInutCTe>)";
  TinutCTe inut;
  ASSERT_TRUE(inut.LerXMLFromString(stored));
  // With no justification in the reply, the text found on the page below can only have come from
  // the request part of the stored file.
  ASSERT_EQ(inut.RetInutCTe.xJust, "");
  TZarqCTeDACTeRL printer;
  const std::string text = Text(inut, printer, "voiding-stored");
  // The stored text holds character references, which must be decoded once on reading:
  // "sequ&#234;ncia" prints as "sequência" and "&amp;" as a bare "&".
  EXPECT_TRUE(Has(text, "Quebra de sequência na emissão & reinício")) << text;
  EXPECT_TRUE(HasRange(text, "30a31"));
}

TEST(VoidingReport, AnUnansweredRequestPrintsZerosAndNoDate) {
  TinutCTe inut;
  TZarqCTeDACTeRL printer;
  // Both names are emptied before printing, and the page is still expected to carry kCreditoRodape
  // at the end of this test.
  printer.Sistema.clear();
  printer.Usuario.clear();
  const std::string text = Text(inut, printer, "voiding-unanswered");
  EXPECT_TRUE(HasRange(text, "0a0"));
  EXPECT_TRUE(Has(text, "PRODUÇÃO"));
  // Day zero of a Delphi-style date falls on 30 December 1899, so that year on the page would mean
  // an unset date had been formatted.
  EXPECT_FALSE(Has(text, "1899")) << "an unset date prints blank";
  EXPECT_TRUE(Has(text, kCreditoRodape));
}

TEST(VoidingReport, ThePrinterWritesTheComponentsRequest) {
  const tarvo::test::TempDir folder;
  TZarqCTeDACTeRL unlinked;
  // Without a linked component the printer has no voiding to take, and the call must throw instead
  // of writing an empty form.
  EXPECT_THROW(unlinked.ImprimirINUTILIZACAOPDF(), Exception);

  TZarqCTe component;
  TZarqCTeDACTeRL printer;
  printer.SetPathPDF(folder.Path());
  component.SetDACTE(&printer);
  component.InutCTe() = Voided(7, 7);
  const TCTe cte = test::RoadCTe();
  // A CT-e is passed in, yet the file name and the text expected below are those of the voiding
  // held by the component. The name is the request's ID without its "ID" prefix, followed by
  // "-procInutCTe.pdf".
  printer.ImprimirINUTILIZACAOPDF(&cte);
  const std::string file = folder.File("35261234567800019957001000000010000000025-procInutCTe.pdf");
  EXPECT_EQ(std::filesystem::path(test::ToolPath(printer.ArquivoPDF())), std::filesystem::path(file));
  const std::string text = test::PdfText(file);
  EXPECT_TRUE(HasRange(text, "7a7"));
  EXPECT_TRUE(Has(text, "NUMERACAO PULADA POR FALHA")) << "the component's request's justification";
  test::Keep(file, "voiding-printer");
}

}  // namespace
}  // namespace tarvo::printing::dacte
