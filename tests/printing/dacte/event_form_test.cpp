// The CT-e event report: titles by kind, the blocks of the CT-e when there is one, and corrections that never vanish.
#include "printing/dacte/event_form.h"

#include <gtest/gtest.h>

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

Printed Print(const PrintedEvent& event, const TCTe* cte, const std::string& name) {
  const tarvo::test::TempDir folder;
  TZarqCTeDACTeRL printer;
  printer.Usuario = "OPERADOR";
  EventReport report(event, cte, printer);
  const PageDocument document = Prepare(report);
  const std::string pdf = test::WritePdf(document, folder.Path(), name);
  return {test::PdfText(pdf), static_cast<int>(document.pages.size()), test::Barcodes(pdf)};
}

bool Has(const Printed& p, const std::string& text) { return p.text.find(text) != std::string::npos; }

TEST(EventReport, ACorrectionLetterWithItsCTeAndEveryCorrection) {
  PrintedEvent letter = Event(teCCe, "110110", "Carta de Correcao");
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
  EXPECT_EQ(p.symbols, "CODE-128:" + Chave(cte) + "\n");
}

TEST(EventReport, WithoutTheCTeTheEventsOwnKeyPrints) {
  PrintedEvent cancel = Event(teCancelamento, "110111", "Cancelamento");
  cancel.nProt = "135260000012345";
  cancel.xJust = "ERRO NA EMISSÃO DO DOCUMENTO";
  const Printed p = Print(cancel, nullptr, "event-cancellation");
  EXPECT_TRUE(Has(p, "CANCELAMENTO"));
  EXPECT_TRUE(Has(p, "Protocolo do CTe Cancelado: 135260000012345"));
  EXPECT_TRUE(Has(p, "Motivo do Cancelamento    : ERRO NA EMISSÃO DO DOCUMENTO"));
  EXPECT_TRUE(Has(p, FormatarChaveAcesso(cancel.chCTe)));
  EXPECT_EQ(p.symbols, "CODE-128:" + cancel.chCTe + "\n");
  EXPECT_FALSE(Has(p, "EMITENTE"));
  EXPECT_FALSE(Has(p, "CORREÇÃO"));
}

// Mend: a kind outside the described ones is titled by its own description, never as a correction letter.
TEST(EventReport, OtherKindsAreTitledByTheirDescription) {
  const PrintedEvent other = Event(teNaoMapeado, "610110", "Prestacao do Servico em Desacordo Fisco");
  const Printed production = Print(other, nullptr, "event-other");
  EXPECT_TRUE(Has(production, "PRESTACAO DO SERVICO EM DESACORDO FISCO"));
  EXPECT_FALSE(Has(production, "CARTA DE CORREÇÃO"));
  EXPECT_FALSE(Has(production, "DESCRIÇÃO\n"));

  PrintedEvent homologation = other;
  homologation.tpAmb = taHomologacao;
  EXPECT_TRUE(Has(Print(homologation, nullptr, "event-homologation"), "AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"));
}

TEST(EventReport, ConditionsOfEachKind) {
  PrintedEvent epec = Event(teEPEC, "110113", "EPEC");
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
  EXPECT_EQ(TitlesOf(epec).report, "EVENTO PRÉVIO DE EMISSÃO EM CONTINGÊNCIA - EPEC");
  EXPECT_EQ(TitlesOf(epec).block, "EVENTO PRÉVIO DE EMISSÃO EM CONTINGÊNCIA");
}

TEST(EventReport, PdfFileIsNamedByTheEventId) {
  const tarvo::test::TempDir folder;
  TZarqCTeDACTeRL printer;
  printer.SetPathPDF(folder.Path());
  const PrintedEvent event = Event(teCCe, "110110", "Carta de Correcao");
  const std::string path = printer.ImprimirEventoPDF(event, nullptr);
  EXPECT_EQ(std::filesystem::path(path),
            std::filesystem::path(folder.File("110110" + event.chCTe + "001-procEventoCTe.pdf")));
  EXPECT_EQ(tarvo::test::RunTool({"qpdf", "--check", test::ToolPath(path)}).status, 0);
}

}  // namespace
}  // namespace tarvo::printing::dacte
