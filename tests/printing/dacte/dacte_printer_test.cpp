// The printer's PDF files and stream: names, size, validity, and the failures that must leave no file behind.
#include "printing/dacte/dacte_printer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "cte/services/component.h"
#include "foundation/core/errors.h"
#include "printing/dacte/dacte_values.h"
#include "printing/dacte/render.h"
#include "printing/dacte/sample_documents.h"
#include "printing/engine/picture.h"
#include "support/tools.h"

namespace tarvo::printing::dacte {
namespace {

using namespace tarvo::cte;

// Returns the message of a standard exception, or a fixed text when the action succeeds, so a
// comparison with the expected message fails readably if nothing was thrown.
std::string MessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    return error.what();
  }
  return "no failure";
}

// One printer goes through three names: none given, a bare file name, and a full path without
// extension.
TEST(DactePdf, FilesAreNamedByTheKeyOrTheGivenName) {
  const tarvo::test::TempDir folder;
  const TCTe cte = test::RoadCTe();
  const std::string key = Chave(cte);
  TZarqCTeDACTeRL printer;
  printer.SetPathPDF(folder.Path());
  printer.ImprimirDACTePDF(&cte);
  // Compared as paths and not as strings, so a difference of separators that the platform ignores
  // does not count.
  EXPECT_EQ(std::filesystem::path(printer.ArquivoPDF()), std::filesystem::path(folder.File(key + "-cte.pdf")));

  const auto check = tarvo::test::RunTool({"qpdf", "--check", test::ToolPath(printer.ArquivoPDF())});
  // qpdf returns 0 only when it has neither errors nor warnings; its output goes into the failure
  // message.
  EXPECT_EQ(check.status, 0) << check.out << check.err;
  EXPECT_LT(std::filesystem::file_size(printer.ArquivoPDF()), 40u * 1024) << "a one-page DACTE without a logo";
  const auto info = tarvo::test::RunTool({"pdfinfo", test::ToolPath(printer.ArquivoPDF())});
  EXPECT_NE(info.out.find("DACTE - Conhecimento nº 000.004.321"), std::string::npos) << info.out;

  // A bare name lands in the folder set by SetPathPDF, and its extension is not doubled.
  printer.SetNomeDocumento("meu-dacte.pdf");
  printer.ImprimirDACTePDF(&cte);
  EXPECT_EQ(std::filesystem::path(printer.ArquivoPDF()), std::filesystem::path(folder.File("meu-dacte.pdf")));
  // A full path is used as it stands: the missing folders are made and the extension is added.
  printer.SetNomeDocumento(folder.File("outra/pasta/nota"));
  printer.ImprimirDACTePDF(&cte);
  EXPECT_EQ(std::filesystem::path(printer.ArquivoPDF()), std::filesystem::path(folder.File("outra/pasta/nota.pdf")));
  EXPECT_TRUE(tarvo::test::Exists(printer.ArquivoPDF()));
}

TEST(DactePdf, TheStreamHoldsTheLastDocument) {
  TZarqCTeDACTeRL printer;
  // The stream starts with foreign bytes and then takes two documents, so a printer that appended
  // would leave the first number in the result.
  std::string stream = "old bytes";
  const TCTe first = test::RoadCTe();
  TCTe second = test::RoadCTe();
  second.ide.nCT = 9876;
  // The key holds the document number, so it is made again once the number changes.
  test::SetKey(second);
  printer.ImprimirDACTePDF(stream, &first);
  printer.ImprimirDACTePDF(stream, &second);
  const tarvo::test::TempDir folder;
  // The text tool reads files, so the stream is saved first.
  tarvo::test::WriteBytes(folder.File("stream.pdf"), stream);
  const std::string text = test::PdfText(folder.File("stream.pdf"));
  EXPECT_NE(text.find("000.009.876"), std::string::npos);
  EXPECT_EQ(text.find("000.004.321"), std::string::npos);
}

TEST(DactePdf, FailuresLeaveNoFileBehind) {
  const tarvo::test::TempDir folder;
  const TCTe cte = test::RoadCTe();
  const std::string key = Chave(cte);
  {
    // A folder below an ordinary file can never be made, whoever runs the test.
    folder.Write("plain", "x");
    TZarqCTeDACTeRL printer;
    printer.SetPathPDF(folder.File("plain/sub"));
    EXPECT_EQ(MessageOf([&] { printer.ImprimirDACTePDF(&cte); }),
              "Erro ao gerar PDF. Diretório: " + folder.File("plain/sub") + " não pode ser criado");
    // After a failure no file name is reported either.
    EXPECT_EQ(printer.ArquivoPDF(), "");
  }
  {
    TZarqCTeDACTeRL printer;
    printer.SetPathPDF(folder.File("out"));
    // The blank after the last escape matters: a hexadecimal escape runs on through any further
    // hex digits.
    printer.Logo = folder.Write("broken.jpg", "\xFF\xD8\xFF\xE0 not really a picture");
    EXPECT_THROW(printer.ImprimirDACTePDF(&cte), EPictureError);
    // The output folder may exist by now, but the PDF must not.
    EXPECT_FALSE(tarvo::test::Exists(folder.File("out/" + key + "-cte.pdf")));
    // A logo setting that is neither a file nor a picture only leaves the logo out.
    printer.Logo = "no-such-logo.bmp";
    // The same printer is used again, so the earlier failure must not keep it from printing.
    printer.ImprimirDACTePDF(&cte);
    EXPECT_TRUE(tarvo::test::Exists(folder.File("out/" + key + "-cte.pdf")));
  }
}

TEST(DactePdf, WithoutADocumentEveryCTeOfTheContainer) {
  const tarvo::test::TempDir folder;
  TZarqCTe component;
  TZarqCTeDACTeRL printer;
  printer.SetPathPDF(folder.Path());
  // This link gives the printer its container; the calls below that name no document take their
  // CT-es from it.
  component.SetDACTE(&printer);
  printer.ImprimirDACTe();  // an empty container prints nothing and fails in nothing
  printer.ImprimirDACTePDF();
  EXPECT_EQ(printer.ArquivoPDF(), "");

  component.Conhecimentos().Add().CTe() = test::RoadCTe();
  TCTe second = test::WaterCTe();
  // Another number and key, so that the two files, which are named by key, cannot overwrite each
  // other.
  second.ide.nCT = 4322;
  test::SetKey(second);
  component.Conhecimentos().Add().CTe() = second;
  printer.ImprimirDACTePDF();
  const std::string first_file = folder.File(Chave(component.Conhecimentos()[0].CTe()) + "-cte.pdf");
  const std::string second_file = folder.File(Chave(second) + "-cte.pdf");
  // Each entry of the container remembers its own file, while the printer ends up with the last
  // one.
  EXPECT_EQ(std::filesystem::path(component.Conhecimentos()[0].NomeArqPDF), std::filesystem::path(first_file));
  EXPECT_EQ(std::filesystem::path(component.Conhecimentos()[1].NomeArqPDF), std::filesystem::path(second_file));
  EXPECT_EQ(std::filesystem::path(printer.ArquivoPDF()), std::filesystem::path(second_file));
  EXPECT_NE(test::PdfText(second_file).find("NAVIO ESTRELA DO NORTE"), std::string::npos);
}

TEST(DactePdf, EachEventWithTheCTeOfItsKey) {
  const tarvo::test::TempDir folder;
  TZarqCTe component;
  TZarqCTeDACTeRL printer;
  printer.SetPathPDF(folder.Path());
  component.SetDACTE(&printer);
  const TCTe cte = test::RoadCTe();
  component.Conhecimentos().Add().CTe() = cte;
  // Two events, one for the CT-e in the container and one for a key that no entry has.
  for (const std::string& key : {Chave(cte), test::SampleKey(999)}) {
    TInfEventoCollectionItem& item = component.EventoCTe().Evento.Add();
    item.InfEvento.tpEvento = teCCe;
    item.InfEvento.chCTe = key;
    item.InfEvento.nSeqEvento = 1;
    // The file name is this Id without its ID prefix: event type, key and two-digit sequence.
    item.InfEvento.Id = "ID110110" + key + "01";
    // Takes the nine digits of the document number out of the key, so each correction has a text
    // of its own: 000000999 for the second.
    item.InfEvento.detEvento.infCorrecao.Add().valorAlterado = "VALOR CORRIGIDO " + key.substr(25, 9);
  }
  printer.ImprimirEVENTOPDF();
  const std::string first = folder.File("110110" + Chave(cte) + "01-procEventoCTe.pdf");
  const std::string second = folder.File("110110" + test::SampleKey(999) + "01-procEventoCTe.pdf");
  // For events the printer reports every file, separated by a carriage return and line feed, not
  // just the last.
  EXPECT_EQ(test::ToolPath(printer.ArquivoPDF()), first + "\r\n" + second);
  const std::string with_cte = test::PdfText(first), without = test::PdfText(second);
  EXPECT_NE(with_cte.find("TRANSPORTADORA EXEMPLO DE CARGAS LTDA"), std::string::npos);
  EXPECT_NE(with_cte.find("VALOR CORRIGIDO 000004321"), std::string::npos);
  EXPECT_EQ(without.find("TRANSPORTADORA EXEMPLO DE CARGAS LTDA"), std::string::npos) << "no CT-e of that key";
  EXPECT_NE(without.find("VALOR CORRIGIDO 000000999"), std::string::npos);

  // A CT-e given to the PDF call prints with every event, whatever the container holds.
  printer.ImprimirEVENTOPDF(&cte);
  EXPECT_NE(test::PdfText(second).find("TRANSPORTADORA EXEMPLO DE CARGAS LTDA"), std::string::npos);
}

// Mend: documents continue on as many pages as they need, a BL previous document included.
TEST(DactePdf, ThreeHundredDocumentsAllPrint) {
  const tarvo::test::TempDir folder;
  TCTe cte = test::RoadCTe();
  cte.infCTeNorm.infDoc.infNFe.Clear();
  // These 299 keys fill 150 rows, the last one by half; the bill of lading added next takes a row
  // of its own.
  for (int i = 0; i < 299; ++i) cte.infCTeNorm.infDoc.infNFe.Add().chave = test::SampleKey(100000 + i, 55);
  TEmiDocAntCollectionItem& previous = cte.infCTeNorm.docAnt.emiDocAnt.Add();
  previous.CNPJCPF = "66777888000136";
  TIdDocAntPapCollectionItem& bl = previous.idDocAnt.Add().idDocAntPap.Add();
  bl.tpDoc = daBL;
  bl.serie = "7";
  bl.nDoc = "BL-424242";

  TZarqCTeDACTeRL printer;
  printer.SetPathPDF(folder.Path());
  printer.ImprimirDACTePDF(&cte);
  test::Keep(printer.ArquivoPDF(), "dacte-300-documents");
  const std::string text = test::PdfText(printer.ArquivoPDF());
  for (int i = 0; i < 299; ++i) {
    // Adding 1000000000 and dropping the leading 1 pads the number to nine digits: the first
    // becomes 000100000.
    const std::string number = "NF-E " + std::to_string(1000000000 + 100000 + i).substr(1);
    EXPECT_NE(text.find(number), std::string::npos) << number;
  }
  EXPECT_NE(text.find("7-BL-424242"), std::string::npos);
  EXPECT_NE(text.find("66.777.888/0001-36"), std::string::npos);
  // 150 NF-e rows and the BL row: 10 on page 1, 59 on each page after it.
  EXPECT_NE(text.find("04/04"), std::string::npos);
  // Three pages hold 10 + 59 + 59 = 128 of the 151 rows, so 23 go on to the fourth, with the bill
  // of lading at the end.
  const std::string last = test::PdfText(printer.ArquivoPDF(), 4);
  EXPECT_NE(last.find("DACTE"), std::string::npos) << "every page has the header";
  EXPECT_NE(last.find("7-BL-424242"), std::string::npos);
}

}  // namespace
}  // namespace tarvo::printing::dacte
