// The operation exports up to the point where they would reach an authoriser.
#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include "cte/services/calls/calls.h"
#include "cte/services/events/events.h"
#include "cte/services/web_services.h"
#include "export/export_fixture.h"
#include "printing/dacte/dacte_printer.h"
#include "support/pdf_words.h"
#include "support/tools.h"

namespace tarvo::exports {
namespace {

using CTeOperationTest = CTeExportsTest;

// A CT-e filled through the exports, as a host fills one.
void FillMinimal() {
  // FillMinimal covers no more than CTe_GetXML needs to write a document. Several tests share it,
  // and one compares the result byte for byte with a stored file, so an argument changed here can
  // break tests far from the one being worked on.
  CTe_Ide(35, 12345678, 5353, 1, 42, 3550308, 3550308, 3304557, 2, 57, "PRESTACAO DE SERVICO", "fpPago",
          "03/01/2025 09:05:00", "tiRetrato", "teNormal", "tcNormal", "SAO PAULO", "SP", "mdRodoviario", "SAO PAULO",
          "SP", "RIO DE JANEIRO", "RJ", "", "inContribuinte", "tsNormal");
  CTe_Toma03("tmRemetente");
  // The byte \x96 is the en dash of Windows-1252, not UTF-8, so this text goes in as a host using
  // that code page would pass it. The space after it also ends the hex escape.
  CTe_Emit("3 \x96 Regime Normal", "11222333000181", "111111111111", "TRANSPORTES EXEMPLO LTDA", "", "RUA A", "1", "",
           "CENTRO", "SAO PAULO", "", "1133334444", "SP", 3550308, 1058, 1000000);
  CTe_Remet("11222333000181", "111111111111", "REMETENTE", "", "RUA B", "2", "", "CENTRO", "SAO PAULO", "SP", "BRASIL",
            "", 3550308, 1000000, 1058);
  CTe_vPrest(1000000, 1000000);
  CTe_Imp("", "cst00", 1000000, 120000, 120000, 0, 0, 0);
  // Amounts are integers with four implied decimals: 5000000 is written as
  // <vCarga>500.00</vCarga>. The DACTE test below searches for exactly that element, so another
  // value here has to be carried over there.
  CTe_infCarga("CAIXAS", "", 5000000);
  CTe_infCargaInfQ("uKG", "PESO BRUTO", 1000000);
  CTe_Rodo("12345678", "", "ltNao", "");
}

// A good result is "OK|" five times and then the XML. That prefix is 5 x 3 = 15 characters, which
// is why substr(15) yields the bare document here and in the printing tests.
TEST_F(CTeOperationTest, GetXMLGivesFiveOkFieldsThenTheDocument) {
  // A fixed offset, so that the machine's time zone does not show in the document.
  TTimeZoneConf& zone = Component().Configuracoes.WebServices.TimeZoneConf;
  // A copy, not a reference: zone is the component's live configuration, which the two setters
  // change, and Assign puts these values back at the end.
  const TTimeZoneConf saved = zone;
  zone.SetModoDeteccao(tzManual);
  zone.SetTimeZoneStr("-03:00");
  FillMinimal();
  const std::string result = Text(CTe_GetXML());
  // This has to stop the test on a mismatch, because substr(15) throws when the result is shorter
  // than 15 characters, as an error text may be.
  ASSERT_TRUE(result.starts_with("OK|OK|OK|OK|OK|<")) << result.substr(0, 40);
  EXPECT_NE(result.find("<xNome>TRANSPORTES EXEMPLO LTDA</xNome>"), std::string::npos);
  EXPECT_EQ(CTeGlobals().current->XMLOriginal(), result.substr(15));
  // Both targets write these bytes for the same calls.
  const std::string expected_file = test::SourcePath("tests/export/data/minimal_cte.xml");
  // The comparison is of whole bytes, so a change in FillMinimal that reaches the document needs
  // the same change in minimal_cte.xml.
  EXPECT_EQ(result.substr(15), test::ReadBytes(expected_file));
  zone.Assign(saved);
}

TEST_F(CTeOperationTest, SendFailuresComeBackWithoutBars) {
  // With every document dropped, the batch has nothing to send and the call must fail. A
  // successful send answers fields joined by "|", so an error text must contain none.
  CTe_Limpar();
  const std::string empty = Text(CTe_Enviar(1));
  EXPECT_NE(empty.find("Nenhum CT-e adicionado ao Lote"), std::string::npos) << empty;
  EXPECT_EQ(empty.find('|'), std::string::npos);
  // The next call works.
  EXPECT_EQ(Text(CTe_NovoCTe()), "OK");
}

TEST_F(CTeOperationTest, QueryNeedsAKey) {
  // An empty key asks for the loaded CT-e's own key, so the answer depends on what is loaded:
  // first a CT-e that has no key yet, then, after CTe_Limpar, no CT-e at all.
  EXPECT_EQ(Text(CTe_Consultar("")), "O CT-e ainda não tem chave de acesso: gere o XML antes de consultá-lo.")
      << "the current CT-e was never written";
  CTe_Limpar();
  EXPECT_EQ(Text(CTe_Consultar("")), "Nenhum CT-e carregado: informe a chave de acesso a consultar.");
  EXPECT_EQ(Text(CTe_Consultar("123")), "Chave \"123\" inválida.");
  // A national body's code passes the key's check digit, but no state's authority answers for it.
  EXPECT_EQ(Text(CTe_Consultar("90250111222333000181570010000000421123456781")),
            "Chave \"90250111222333000181570010000000421123456781\" não é de CT-e de um estado: o código 90 não tem "
            "SEFAZ autorizadora.");
}

TEST_F(CTeOperationTest, CorrectionLettersCollectUntilSent) {
  // The events belong to the shared component, so they are emptied first; otherwise a letter left
  // there could accept the item that has to be refused.
  Component().EventoCTe().Evento.Clear();
  EXPECT_EQ(Text(CTe_CrtCorrecaoItem("g", "c", "v", 1)),
            "Nenhuma carta de correção preparada: chame CTe_CrtCorrecao primeiro.");
  ASSERT_EQ(Text(CTe_CrtCorrecao("35250111222333000181570010000000421123456780", "11222333000181",
                                 "03/01/2025 09:05:00", 1, 2)),
            "OK");
  EXPECT_EQ(CTeGlobals().current, nullptr) << "the documents are emptied";
  // The last argument selects the environment: the 2 of the first letter gives taHomologacao, and
  // the 7 here gives taProducao. The date without a time is accepted too.
  ASSERT_EQ(Text(CTe_CrtCorrecao("41250111222333000181570010000000421123456787", "CNPJ2", "04/01/2025", 2, 7)), "OK");
  ASSERT_EQ(Text(CTe_CrtCorrecaoItem("ide", "natOp", "NOVA", 3)), "OK");
  // A reference to the live collection, so the counts read further down follow each later call.
  const cte::TInfEventoCollection& events = Component().EventoCTe().Evento;
  ASSERT_EQ(events.Count(), 2);
  const cte::TInfEvento& first = events.Items(0).InfEvento;
  EXPECT_EQ(first.cOrgao, 35);
  EXPECT_EQ(first.tpAmb, taHomologacao);
  EXPECT_EQ(first.CNPJ, "11222333000181");
  EXPECT_EQ(first.dhEvento, DateTime::Encode(2025, 1, 3, 9, 5));
  EXPECT_EQ(first.tpEvento, teCCe);
  EXPECT_EQ(first.nSeqEvento, 1);
  // The item was added after the second letter, and items go to the latest letter only, so the
  // first stays without any.
  EXPECT_EQ(first.detEvento.infCorrecao.Count(), 0);
  const cte::TInfEvento& second = events.Items(1).InfEvento;
  EXPECT_EQ(second.cOrgao, 41) << "from the key";
  EXPECT_EQ(second.chCTe, "41250111222333000181570010000000421123456787");
  EXPECT_EQ(second.tpAmb, taProducao);
  EXPECT_EQ(second.nSeqEvento, 2);
  ASSERT_EQ(second.detEvento.infCorrecao.Count(), 1);
  const cte::TInfCorrecaoCollectionItem& item = second.detEvento.infCorrecao.Items(0);
  EXPECT_EQ(item.grupoAlterado, "ide");
  EXPECT_EQ(item.campoAlterado, "natOp");
  EXPECT_EQ(item.valorAlterado, "NOVA");
  EXPECT_EQ(item.nroItemAlterado, 3);

  // A letter that does not convert is not prepared; starting afresh forgets the prepared ones.
  EXPECT_EQ(Text(CTe_CrtCorrecao("35250111222333000181570010000000421123456780", "", "", 1, 1)),
            "xDataHoraEvento: '' is not a valid date and time");
  EXPECT_EQ(events.Count(), 2);
  // Its items do not slip into the letter before it.
  EXPECT_EQ(Text(CTe_CrtCorrecaoItem("ide", "natOp", "DA CARTA QUE FALHOU", 4)),
            "A carta de correção deste item não foi preparada: o último CTe_CrtCorrecao falhou.");
  EXPECT_EQ(events.Items(1).InfEvento.detEvento.infCorrecao.Count(), 1);
  ASSERT_EQ(Text(CTe_CrtCorrecao("35250111222333000181570010000000421123456780", "", "05/01/2025", 3, 2)), "OK");
  EXPECT_EQ(Text(CTe_CrtCorrecaoItem("ide", "natOp", "OUTRA", 5)), "OK") << "a letter prepared again takes them";
  EXPECT_EQ(events.Items(2).InfEvento.detEvento.infCorrecao.Count(), 1);
  EXPECT_EQ(Text(CTe_Limpar()), "OK");
  EXPECT_EQ(events.Count(), 0);
  // CTe_Limpar has just emptied the collection, so a new letter is needed for the zero after
  // CTe_Init to prove anything.
  CTe_CrtCorrecao("35250111222333000181570010000000421123456780", "11222333000181", "03/01/2025", 1, 2);
  EXPECT_EQ(Text(CTe_Init("", "SP", "", "", 2)), "OK");
  EXPECT_EQ(events.Count(), 0);
}

// The message box of the last failed cancellation, shown in place of the modal one.
std::string shown_box;

TEST_F(CTeOperationTest, CancellationForgetsItsEventEvenWhenItFailsAndKeepsThePreparedLetters) {
  const MessageBoxShower saved = ShowMessageBox();
  // The replacement records the text and returns at once; a modal box would hold the test until
  // somebody closed it.
  ShowMessageBox() = [](std::string_view text) { shown_box = text; };
  // Cancelling works through the same event collection. With a letter already there, the count of
  // 1 below shows that the cancellation's own event went and nothing else did.
  CTe_CrtCorrecao("35250111222333000181570010000000421123456780", "11222333000181", "03/01/2025", 1, 2);
  // No certificate is configured, so the send fails before reaching any authoriser.
  const std::string result =
      Text(CTe_Cancelar("  JUSTIFICATIVA DO CANCELAMENTO  ", "35250111222333000181570010000000421123456780",
                        "135250000000001", "11222333000181", "SP", "<xml/>"));
  EXPECT_FALSE(result.empty());
  EXPECT_EQ(result.find("OK"), std::string::npos) << result;
  EXPECT_EQ(shown_box, "Ocorre esse erro no componente " + result);
  ASSERT_EQ(Component().EventoCTe().Evento.Count(), 1) << "the letter prepared before stays, alone";
  EXPECT_EQ(Component().EventoCTe().Evento.Items(0).InfEvento.tpEvento, teCCe);
  EXPECT_EQ(CTeGlobals().current, nullptr);
  ShowMessageBox() = saved;
}

TEST_F(CTeOperationTest, VoidingAlwaysAnswersItsFieldList) {
  cte::TCTeInutilizacao& voiding = Component().WebServices().Inutilizacao();
  // Leftovers of a successful call are planted in the shared service object, so that any field not
  // reset would show up in the answer.
  voiding.cStat = 102;
  voiding.xMotivo = "de uma chamada anterior";
  voiding.Protocolo = "135";
  voiding.RetornoWS = "<resposta anterior/>";
  // The year holds a letter O, so its conversion fails. The answer still begins with "OK" and
  // keeps its seven fields: status 0 instead of the planted 102, the error as the reason, three
  // empty fields and the zero date, 30/12/1899.
  const std::string result =
      Text(CTe_InutilizarNumeracao("11222333000181", "2O25", "1", "57", "1", "2", "JUSTIFICATIVA DA INUTILIZACAO"));
  EXPECT_EQ(result, "OK|0|Ano: '2O25' is not a valid integer value||||30/12/1899") << "never an earlier call's result";
  EXPECT_EQ(Component().Configuracoes.Geral.VersaoDF, cte::ve400);

  // The year "x" does not convert either, yet the layout changes: the effect of model 65 outlasts
  // the failed call.
  CTe_InutilizarNumeracao("11222333000181", "x", "1", "65", "1", "2", "JUSTIFICATIVA DA INUTILIZACAO");
  EXPECT_EQ(Component().Configuracoes.Geral.VersaoDF, cte::ve300) << "model 65 keeps layout 3.00 until CTe_Init";
  EXPECT_EQ(Component().Configuracoes.Geral.ModeloDF(), cte::moCTe);
  CTe_Init("", "SP", "", "", 2);
  EXPECT_EQ(Component().Configuracoes.Geral.VersaoDF, cte::ve400);
  // The document that CTe_Init added is written in that call's layout.
  FillMinimal();
  EXPECT_NE(Text(CTe_GetXML()).find("<infCte versao=\"4.00\""), std::string::npos);
}

TEST_F(CTeOperationTest, PrintingNeedsACTe) {
  EXPECT_EQ(Text(CTe_Imprimir("<nada/>", 0)), "Nenhum CT-e encontrado no XML informado.");
  EXPECT_EQ(Component().Conhecimentos().Count(), 0);
  EXPECT_EQ(CTeGlobals().current, nullptr);
}

// A CT-e 4.00 may leave out the value of its goods: its DACTE then prints none, where one that states it prints it.
TEST_F(CTeOperationTest, TheDacteOfACTeWithoutAValueOfTheGoodsPrintsNone) {
  FillMinimal();
  const std::string xml = Text(CTe_GetXML()).substr(15);
  const std::string value = "<vCarga>500.00</vCarga>";
  // Guards the erase below, which would throw if find returned npos.
  ASSERT_NE(xml.find(value), std::string::npos);
  std::string without = xml;
  without.erase(without.find(value), value.size());
  test::TempDir folder;
  // The list needs one type for both rows, and each deduces a tuple of const char*, std::string
  // and const char*. The printed value uses a decimal comma: 500.00 in the XML is 500,00 on the
  // page.
  for (const auto& [name, document, printed] :
       {std::tuple{"com-valor.pdf", xml, "500,00"}, std::tuple{"sem-valor.pdf", without, ""}}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(Text(CTe_ImprimirPdf(document.c_str(), folder.File(name).c_str(), 0)), "OK");
    EXPECT_EQ(test::ValueUnder(folder.File(name), "VALOR TOTAL DA MERCADORIA"), printed);
  }
}

TEST_F(CTeOperationTest, PdfFlagsAndNameHoldForTheirOwnCallOnly) {
  FillMinimal();
  const std::string xml = Text(CTe_GetXML()).substr(15);
  test::TempDir folder;
  // The cast is not checked at run time: it relies on the global DACTE being a TZarqCTeDACTeRL.
  auto& printer = static_cast<printing::dacte::TZarqCTeDACTeRL&>(*CTeGlobals().dacte);
  ASSERT_EQ(Text(CTe_ImprimirPdf(xml.c_str(), folder.File("primeiro.pdf").c_str(), 1)), "OK");
  EXPECT_TRUE(test::Exists(folder.File("primeiro.pdf")));
  // The call above passed 1 as its last argument; the flag and the document name must be back at
  // their defaults, or the next print would inherit them.
  EXPECT_FALSE(printer.Cancelada);
  EXPECT_EQ(printer.NomeDocumento(), "");
  EXPECT_FALSE(printer.MostraPreview) << "the preview stays off for later prints";
  EXPECT_EQ(Component().Conhecimentos().Count(), 0);

  // The next PDF takes its own name from the key, in the folder given before.
  ASSERT_EQ(Text(CTe_ImprimirPdf(xml.c_str(), (folder.Path() + "/").c_str(), 0)), "OK");
  const std::vector<std::string> files = folder.Files();
  // Checked before indexing. Index 0 is the file named from the key, whose digits come before the
  // "p" of primeiro.pdf.
  ASSERT_EQ(files.size(), 2u);
  EXPECT_TRUE(files[0].ends_with("-cte.pdf")) << files[0];

  // A file name in a folder of its own serves its call only: an empty path writes into the folder set before.
  test::TempDir other;
  // The same XML gives the same key and so the same file name. Only with the old file gone does
  // finding it again prove that the empty path wrote there.
  std::filesystem::remove(folder.File(files[0]));
  ASSERT_EQ(Text(CTe_ImprimirPdf(xml.c_str(), other.File("m.pdf").c_str(), 0)), "OK");
  EXPECT_TRUE(test::Exists(other.File("m.pdf")));
  ASSERT_EQ(Text(CTe_ImprimirPdf(xml.c_str(), "", 0)), "OK");
  EXPECT_TRUE(test::Exists(folder.File(files[0]))) << "the folder set before";
  EXPECT_EQ(other.Files().size(), 1u);
}

}  // namespace
}  // namespace tarvo::exports
