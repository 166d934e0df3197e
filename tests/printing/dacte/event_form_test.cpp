// The CT-e event report: titles by kind, the blocks of the CT-e when there is one, and corrections that never vanish.
#include "printing/dacte/event_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "foundation/fiscal/access_key.h"
#include "printing/dacte/dacte_printer.h"
#include "printing/dacte/dacte_values.h"
#include "printing/dacte/render.h"
#include "printing/dacte/sample_documents.h"
#include "support/tools.h"

namespace tarvo::printing::dacte {
namespace {

using namespace tarvo::cte;

// A registered event of the given kind. Its Id is "ID", the code, the key of the CT-e and a
// three-digit sequence, the form from which the PDF takes its name. Fields that belong to one
// kind, such as corrections, a justification or amounts, are left for the test to fill.
PrintedEvent Event(TkfnTpEvento tipo, const std::string& codigo, const std::string& descricao) {
  PrintedEvent e;
  e.chCTe = test::SampleKey(4321);
  e.Id = "ID" + codigo + e.chCTe + "001";
  e.tpEvento = tipo;
  e.TipoEvento = codigo;
  e.DescEvento = descricao;
  e.nSeqEvento = 1;
  e.cOrgao = 35;
  e.dhEvento = DateTime::Encode(2026, 12, 28, 16, 0, 0);
  e.cStat = 135;
  e.xMotivo = "Evento registrado e vinculado a CT-e";
  e.nProtReply = "135260000099999";
  e.dhRegEvento = DateTime::Encode(2026, 12, 28, 16, 0, 5);
  return e;
}

struct Printed {
  std::string text;
  int pages = 0;
  std::string symbols;  // what zbarimg reads of the first page
};

// Runs the whole way from event to PDF and reads the result back: text and barcodes from the file,
// the page count from the page model. A null cte prints the report without the blocks of the CT-e.
Printed Print(const PrintedEvent& event, const TCTe* cte, const std::string& name) {
  const tarvo::test::TempDir folder;
  TZarqCTeDACTeRL printer;
  printer.Usuario = "OPERADOR";
  EventReport report(event, cte, printer);
  const PageDocument document = Prepare(report);
  const std::string pdf = test::WritePdf(document, folder.Path(), name);
  // Kept under its name because the temporary folder disappears when this function returns.
  test::Keep(pdf, name);
  return {test::PdfText(pdf), static_cast<int>(document.pages.size()), test::Barcodes(pdf)};
}

// Finds the text anywhere in the PDF, even inside a longer string; Holds, further down, asks for a
// whole text.
bool Has(const Printed& p, const std::string& text) { return p.text.find(text) != std::string::npos; }

TEST(EventReport, ACorrectionLetterWithItsCTeAndEveryCorrection) {
  PrintedEvent letter = Event(teCCe, "110110", "Carta de Correcao");
  // The closing words end the number: without them a search for "NÚMERO 1" would also be satisfied
  // by "NÚMERO 10", and a lost correction could go unnoticed.
  for (int i = 1; i <= 90; ++i)
    letter.infCorrecao.push_back({"compl", "xObs", "CORREÇÃO NÚMERO " + std::to_string(i) + " DA CARTA", i});
  const TCTe cte = test::RoadCTe();
  const Printed p = Print(letter, &cte, "event-correction-letter");
  EXPECT_GT(p.pages, 1) << "ninety corrections do not fit one page";
  for (const char* text :
       {"CARTA DE CORREÇÃO ELETRÔNICA", "CONDIÇÕES DE USO", "III - a data de emissão ou de saída.",
        "TRANSPORTADORA EXEMPLO DE CARGAS LTDA", "TOMADOR DO SERVIÇO", "INDÚSTRIA DE MÓVEIS PAULISTA S.A.",
        "000.004.321", "135 - Evento registrado", "Tarvo.DFe - OPERADOR"}) {
    EXPECT_TRUE(Has(p, text)) << text;
  }
  for (int i = 1; i <= 90; ++i) EXPECT_TRUE(Has(p, "CORREÇÃO NÚMERO " + std::to_string(i) + " DA CARTA")) << i;
  // Exactly one symbol on the first page, holding the key of the CT-e itself.
  EXPECT_EQ(p.symbols, "CODE-128:" + Chave(cte) + "\n");
}

// A processed correction letter as the authority registered it, written from the national layout: `desc` and `xml`
// (the corrections) are the sent event's, with the conditions of use in the same spelling.
std::string ProcessedLetter(const std::string& key, const std::string& desc, const std::string& corrections,
                            const std::string& conditions) {
  // The arguments are pasted in as they are, so a caller can pass character references or whole
  // infCorrecao elements, but must pass well-formed XML. The key appears four times, in the
  // event's Id, its chCTe, the signature's reference and the reply. The reply's xEvento is fixed
  // and does not follow desc.
  return R"(<?xml version="1.0" encoding="UTF-8"?><procEventoCTe xmlns="http://www.portalfiscal.inf.br/cte" )"
         R"(versao="4.00"><eventoCTe versao="4.00"><infEvento Id="ID110110)" +
         key + R"(001"><cOrgao>35</cOrgao><tpAmb>1</tpAmb><CNPJ>11222333000181</CNPJ><chCTe>)" + key +
         R"(</chCTe><dhEvento>2026-12-28T16:00:00-03:00</dhEvento><tpEvento>110110</tpEvento>)"
         R"(<nSeqEvento>1</nSeqEvento><detEvento versaoEvento="4.00"><evCCeCTe><descEvento>)" +
         desc + "</descEvento>" + corrections + "<xCondUso>" + conditions +
         R"(</xCondUso></evCCeCTe></detEvento></infEvento><Signature xmlns="http://www.w3.org/2000/09/xmldsig#">)"
         R"(<SignedInfo><CanonicalizationMethod Algorithm="http://www.w3.org/TR/2001/REC-xml-c14n-20010315"/>)"
         R"(<SignatureMethod Algorithm="http://www.w3.org/2000/09/xmldsig#rsa-sha1"/><Reference URI="#ID110110)" +
         key +
         R"(001"><Transforms><Transform Algorithm="http://www.w3.org/2000/09/xmldsig#enveloped-signature"/>)"
         R"(<Transform Algorithm="http://www.w3.org/TR/2001/REC-xml-c14n-20010315"/></Transforms>)"
         R"(<DigestMethod Algorithm="http://www.w3.org/2000/09/xmldsig#sha1"/><DigestValue>AAAA</DigestValue>)"
         R"(</Reference></SignedInfo><SignatureValue>AAAA</SignatureValue><KeyInfo><X509Data>)"
         R"(<X509Certificate>AAAA</X509Certificate></X509Data></KeyInfo></Signature></eventoCTe>)"
         R"(<retEventoCTe versao="4.00"><infEvento><tpAmb>1</tpAmb><verAplic>SP-CTe-2026</verAplic>)"
         R"(<cOrgao>35</cOrgao><cStat>135</cStat><xMotivo>Evento registrado e vinculado a CT-e</xMotivo>)"
         R"(<chCTe>)" +
         key +
         R"(</chCTe><tpEvento>110110</tpEvento><xEvento>Carta de Correcao</xEvento><nSeqEvento>1</nSeqEvento>)"
         R"(<dhRegEvento>2026-12-28T16:00:05-03:00</dhRegEvento><nProt>135260000099999</nProt></infEvento>)"
         R"(</retEventoCTe></procEventoCTe>)";
}

// The texts of the report's page model, one a shape.
std::vector<std::string> ShapeTexts(const PrintedEvent& event) {
  // Stops at the page model, with no PDF written, so a text can be compared exactly as one shape
  // holds it.
  TZarqCTeDACTeRL printer;
  EventReport report(event, nullptr, printer);
  std::vector<std::string> texts;
  for (const Page& page : Prepare(report).pages) {
    for (const Shape& shape : page.shapes) {
      if (const auto* text = std::get_if<TextShape>(&shape)) texts.push_back(text->text);
    }
  }
  return texts;
}

bool Holds(const std::vector<std::string>& texts, const std::string& text) {
  // Equality and not a search: a lone "0" or "1" can be told from the same digit inside a key or a
  // date.
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Mend: the report prints the event the authority registered, not the host's text before the writer filtered it.
TEST(EventReport, ACorrectionLetterPrintsWhatTheRegisteredEventHolds) {
  const std::string key = test::SampleKey(4321);
  // Sent by this component: the model holds the host's text; the registered event, its filtered form, and a
  // correction of a group that does not repeat, without an item number.
  TInfEventoCollectionItem sent;
  // The same Id that ProcessedLetter writes for this key, so the model and the registered XML
  // speak of one event.
  sent.InfEvento.Id = "ID110110" + key + "001";
  sent.InfEvento.chCTe = key;
  sent.InfEvento.tpEvento = teCCe;
  sent.InfEvento.nSeqEvento = 1;
  TInfCorrecaoCollectionItem& host = sent.InfEvento.detEvento.infCorrecao.New();
  host.grupoAlterado = "compl";
  host.campoAlterado = "xObs";
  // Differs from the registered text in its accent and its dash, which makes it visible which of
  // the two sources was printed.
  host.valorAlterado = "Entrega no galpão – portão B";
  sent.RetInfEvento.cStat = 135;
  // From here the event has two versions of its correction, and ToPrintedEvent has to take this
  // one.
  sent.RetInfEvento.XML = ProcessedLetter(key, "Carta de Correcao",
                                          "<infCorrecao><grupoAlterado>compl</grupoAlterado><campoAlterado>xObs"
                                          "</campoAlterado><valorAlterado>Entrega no galpao - portao B"
                                          "</valorAlterado></infCorrecao>",
                                          std::string(kCondicaoUsoCCe));
  const PrintedEvent printed = ToPrintedEvent(sent);
  // One correction and not two: the registered one replaces the host's instead of being added to
  // it.
  ASSERT_EQ(printed.infCorrecao.size(), 1u);
  EXPECT_EQ(printed.infCorrecao[0].valorAlterado, "Entrega no galpao - portao B");
  const std::vector<std::string> texts = ShapeTexts(printed);
  EXPECT_TRUE(Holds(texts, "Entrega no galpao - portao B"));
  EXPECT_FALSE(Holds(texts, "Entrega no galpão – portão B")) << "the host's text was not what was registered";
  // The XML has no nroItemAlterado, so the number must stay off the page rather than print as a
  // zero.
  EXPECT_FALSE(Holds(texts, "0")) << "no item number for a correction without one";
  EXPECT_TRUE(Holds(texts, "Carta de Correcao"));

  // Another issuer's letter, stored with accents and read back: its own description and text, character
  // references resolved, and its item numbers.
  TEventoCTe stored;
  // Reads the letter from its text alone, with no host values beside it. The references stand for
  // accented letters and a dash: &#231; is ç, &#227; is ã and &#8211; is –.
  ASSERT_TRUE(stored.LerXMLFromString(ProcessedLetter(
      key, "Carta de Corre&#231;&#227;o",
      "<infCorrecao><grupoAlterado>ide</grupoAlterado><campoAlterado>xMunFim</campoAlterado>"
      "<valorAlterado>S&#227;o Jos&#233; dos Campos &#8211; SP</valorAlterado><nroItemAlterado>01"
      "</nroItemAlterado></infCorrecao>",
      "A Carta de Correção é disciplinada pelo Art. 58-B do CONVÊNIO/SINIEF 06/89: Fica permitida a utilização de "
      "carta de correção, para regularização de erro ocorrido na emissão de documentos fiscais relativos à prestação "
      "de serviço de transporte, desde que o erro não esteja relacionado com: I - as variáveis que determinam o "
      "valor do imposto tais como: base de cálculo, alíquota, diferença de preço, quantidade, valor da prestação;II - "
      "a correção de dados cadastrais que implique mudança do emitente, tomador, remetente ou do destinatário;III - a "
      "data de emissão ou de saída.")));
  const PrintedEvent other = ToPrintedEvent(stored.Evento[0]);
  // The reply in the same XML says "Carta de Correcao" without accents, so this value can only
  // come from the event's own descEvento.
  EXPECT_EQ(other.DescEvento, "Carta de Correção");
  const std::vector<std::string> their = ShapeTexts(other);
  EXPECT_TRUE(Holds(their, "Carta de Correção"));
  EXPECT_TRUE(Holds(their, "São José dos Campos – SP"));
  // The item number "01" is read as a number and loses its zero in print.
  EXPECT_TRUE(Holds(their, "1"));
  // Both letters also go through the full PDF path, without a CT-e, to show that the corrections
  // block survives there.
  for (const auto& [event, name] : {std::pair{&printed, "event-letter-sent"}, std::pair{&other, "event-letter-read"}}) {
    const Printed p = Print(*event, nullptr, name);
    EXPECT_TRUE(Has(p, "CORREÇÃO")) << name;
  }
}

TEST(EventReport, EveryPageHoldsCorrections) {
  // However many corrections fill the last page, the print-time line never opens a page of its own.
  const TCTe cte = test::RoadCTe();
  TZarqCTeDACTeRL printer;
  // Where a page breaks depends on the layout, so every count from 1 to 120 is tried. Ninety
  // corrections already overflow one page, so the range passes at least one break, where a stray
  // last page would show up.
  for (int count = 1; count <= 120; ++count) {
    PrintedEvent letter = Event(teCCe, "110110", "Carta de Correcao");
    for (int i = 1; i <= count; ++i) letter.infCorrecao.push_back({"compl", "xObs", "ITEM " + std::to_string(i), i});
    EventReport report(letter, &cte, printer);
    const PageDocument document = Prepare(report);
    bool corrections = false;
    // The last page is the one at risk, since the print-time line follows the corrections; a page
    // with that line alone has no text starting with "ITEM ".
    for (const Shape& shape : document.pages.back().shapes) {
      const auto* text = std::get_if<TextShape>(&shape);
      // rfind from position 0 tests the start of the text only. Shapes that are not text give a
      // null pointer and are passed over.
      corrections = corrections || (text && text->text.rfind("ITEM ", 0) == 0);
    }
    EXPECT_TRUE(corrections) << count << " corrections: page " << document.pages.size() << " holds none";
  }
}

// With no CT-e at hand, the key and the barcode come from the event's chCTe, and neither the
// issuer's block nor a corrections block is drawn.
TEST(EventReport, WithoutTheCTeTheEventsOwnKeyPrints) {
  PrintedEvent cancel = Event(teCancelamento, "110111", "Cancelamento");
  cancel.nProt = "135260000012345";
  cancel.xJust = "ERRO NA EMISSÃO DO DOCUMENTO";
  const Printed p = Print(cancel, nullptr, "event-cancellation");
  EXPECT_TRUE(Has(p, "CANCELAMENTO"));
  EXPECT_TRUE(Has(p, "Protocolo do CTe Cancelado: 135260000012345"));
  // The spaces before the colon are part of the expected text, as the labels are padded to line
  // up.
  EXPECT_TRUE(Has(p, "Motivo do Cancelamento    : ERRO NA EMISSÃO DO DOCUMENTO"));
  EXPECT_TRUE(Has(p, FormatarChaveAcesso(cancel.chCTe)));
  EXPECT_EQ(p.symbols, "CODE-128:" + cancel.chCTe + "\n");
  EXPECT_FALSE(Has(p, "EMITENTE"));
  EXPECT_FALSE(Has(p, "CORREÇÃO"));
}

// Mend: a kind outside the described ones is titled by its own description, never as a correction letter.
TEST(EventReport, OtherKindsAreTitledByTheirDescription) {
  // The description arrives in mixed case and without accents; the title is that same text in
  // capitals.
  const PrintedEvent other = Event(teNaoMapeado, "610110", "Prestacao do Servico em Desacordo Fisco");
  const Printed production = Print(other, nullptr, "event-other");
  EXPECT_TRUE(Has(production, "PRESTACAO DO SERVICO EM DESACORDO FISCO"));
  EXPECT_FALSE(Has(production, "CARTA DE CORREÇÃO"));
  // The line break after the word narrows the search to the caption standing at the end of a line.
  EXPECT_FALSE(Has(production, "DESCRIÇÃO\n"));

  // A copy that differs in the environment alone, so the warning is due to tpAmb.
  PrintedEvent homologation = other;
  homologation.tpAmb = taHomologacao;
  EXPECT_TRUE(Has(Print(homologation, nullptr, "event-homologation"), "AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"));
}

// Checks captions, lines and titles as values, without drawing. An EPEC lists its reason, amounts
// and route, while a GTV has a caption but no lines.
TEST(EventReport, ConditionsOfEachKind) {
  PrintedEvent epec = Event(teEPEC, "110113", "EPEC");
  // The one amount that is set, printed as "12,50"; the service and cargo values stay unset and
  // print as "0,00".
  epec.vICMS = Currency::FromDouble(12.5);
  epec.UFIni = "SP";
  epec.UFFim = "RJ";
  PrintedEvent gtv = Event(teGTV, "110170", "Informacoes da GTV");
  struct Case {
    PrintedEvent event;
    std::string caption;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {epec,
       "DESCRIÇÃO",
       {"Motivo do EPEC     : ", "Valor do ICMS      : 12,50", "Valor da Prestação : 0,00", "Valor da Carga     : 0,00",
        "UF de inicio/fim da prestação: SP / RJ"}},
      {gtv, "INFORMAÇÕES DO GTV", {}},
  };
  for (const Case& c : cases) {
    const EventConditions conditions = ConditionsOf(c.event);
    EXPECT_EQ(conditions.caption, c.caption);
    EXPECT_EQ(conditions.lines, c.lines);
  }
  // The report's title carries the suffix " - EPEC", which the block's title leaves out.
  EXPECT_EQ(TitlesOf(epec).report, "EVENTO PRÉVIO DE EMISSÃO EM CONTINGÊNCIA - EPEC");
  EXPECT_EQ(TitlesOf(epec).block, "EVENTO PRÉVIO DE EMISSÃO EM CONTINGÊNCIA");
}

TEST(EventReport, PdfFileIsNamedByTheEventId) {
  const tarvo::test::TempDir folder;
  TZarqCTeDACTeRL printer;
  printer.SetPathPDF(folder.Path());
  const PrintedEvent event = Event(teCCe, "110110", "Carta de Correcao");
  const std::string path = printer.ImprimirEventoPDF(event, nullptr);
  // Compared as paths and not as strings, so a different separator does not fail the test.
  EXPECT_EQ(std::filesystem::path(path),
            std::filesystem::path(folder.File("110110" + event.chCTe + "001-procEventoCTe.pdf")));
  // qpdf exits with 0 only when it finds neither errors nor warnings in the file's structure.
  EXPECT_EQ(tarvo::test::RunTool({"qpdf", "--check", test::ToolPath(path)}).status, 0);
}

}  // namespace
}  // namespace tarvo::printing::dacte
