// Where PDF files go, and that a failed write leaves no half-written file behind.
#include <gtest/gtest.h>

#include <filesystem>

#include "printing/engine/pdf_writer.h"
#include "printing/engine/report.h"
#include "support/tools.h"

namespace tarvo::printing {
namespace {

PageDocument OnePage(const std::string& text) {
  Report report;
  report.AddBand(BandType::kHeader, 20).Add<Label>(Box{0, 0, 200, 12}, text);
  return Prepare(report);
}

std::string MessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Exception& error) {
    return error.what();
  }
  return "no failure";
}

TEST(PdfFiles, NamesAreCheckedAndTheirFoldersMade) {
  const test::TempDir folder;
  EXPECT_EQ(MessageOf([] { PreparePdfPath("  ", "/x"); }), "Erro ao gerar PDF. Arquivo não informado");
  EXPECT_EQ(std::filesystem::path(PreparePdfPath(" nota.pdf ", folder.Path())), folder.File("nota.pdf"));
  const std::string nested = folder.File("a/b/c/nota.pdf");
  EXPECT_EQ(PreparePdfPath(nested, "/x"), nested);
  EXPECT_TRUE(std::filesystem::is_directory(folder.File("a/b/c")));
  // A folder below an ordinary file can never be made, whoever runs the test.
  folder.Write("plain", "x");
  EXPECT_EQ(MessageOf([&] { PreparePdfPath(folder.File("plain/sub/nota.pdf"), "/x"); }),
            "Erro ao gerar PDF. Diretório: " + folder.File("plain/sub") + " não pode ser criado");
}

TEST(PdfFiles, AFailedWriteLeavesNothingBehindAndKeepsTheOldFile) {
  const test::TempDir folder;
  const std::string path = folder.File("nota.pdf");
  SavePdfFile(OnePage("primeira"), path);
  const std::string first = test::ReadBytes(path);
  EXPECT_EQ(first.substr(0, 5), "%PDF-");

  // The target is a folder: the rename fails.
  const std::string blocked = folder.File("pasta.pdf");
  std::filesystem::create_directory(blocked);
  folder.Write("pasta.pdf/conteudo", "x");
  EXPECT_NE(MessageOf([&] { SavePdfFile(OnePage("segunda"), blocked); }).find("Erro ao gerar PDF"), std::string::npos);
  // The folder does not exist: the temporary file cannot even be made.
  EXPECT_NE(MessageOf([&] {
              SavePdfFile(OnePage("terceira"), folder.File("falta/nota.pdf"));
            }).find("Erro ao gerar PDF. Não foi possível gravar o arquivo"),
            std::string::npos);
  EXPECT_EQ(folder.Files(), (std::vector<std::string>{"nota.pdf", "pasta.pdf/conteudo"}));

  SavePdfFile(OnePage("segunda"), path);  // replaces the old file
  EXPECT_NE(test::ReadBytes(path), first);
  EXPECT_EQ(folder.Files().size(), 2u);
}

}  // namespace
}  // namespace tarvo::printing
