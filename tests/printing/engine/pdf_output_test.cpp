// The PDF as independent readers see it: text extraction, a rendered and scanned page, and a structural check.
#include <gtest/gtest.h>

#include <cstdlib>

#include "printing/engine/cell_table.h"
#include "printing/engine/pdf_writer.h"
#include "printing/engine/report.h"
#include "support/tools.h"

namespace tarvo::printing {
namespace {

using test::RunTool;
using test::TempDir;

// These 44 digits stand in three places: here for the barcode, inside kQrText, and in groups of
// four in the CHAVE DE ACESSO cell. The scan test compares both codes in full, so change them
// together.
constexpr char kKey[] = "35240112345678000195570010000012341000012345";
constexpr char kQrText[] =
    "https://dfe-portal.example/CTe/qrCode?chCTe=35240112345678000195570010000012341000012345&tpAmb=2";

// A header band laid out as the forms lay theirs: captioned cells, a key barcode, a QR code.
void BuildSample(Report& report) {
  report.info.title = "DACTE - Conhecimento nº 000.001.234";
  Band& header = report.AddBand(BandType::kHeader, 200, "header");
  header.grows = true;
  header.Add<Label>(Box{0, 0, 300, 20}, "Transportes Ação & Cia — São João", Font{Typeface::kSans, 11, true},
                    Align::kCenter);
  // The box starts with height 0, because the rows added below decide how tall the table is.
  auto& cells = header.Add<CellTable>(Box{0, 24, report.BandWidth(), 0});
  cells.AddHeading("DADOS DO CONHECIMENTO").fill = Rgb{220, 220, 220};
  cells.AddRow();
  cells.AddCell("MODAL", "RODOVIÁRIO", 100);
  cells.AddCell("SÉRIE", "1", 60);
  cells.AddCell("NÚMERO", "000.001.234", 100);
  cells.AddCell("CHAVE DE ACESSO", "3524 0112 3456 7800 0195 5700 1000 0012 3410 0001 2345");
  cells.AddRow();
  cells.AddCell("REMETENTE", "Indústria de Calçados Conceição Ltda", 360);
  cells.AddCell("OBSERVAÇÃO", "Entrega no açougue; manhã");
  header.Add<Barcode128>(Box{0, 110, 420, 40}, kKey);
  // This box ends at 100 + 120 = 220, past the 200 units the band starts with, which is one reason
  // the band is set to grow.
  header.Add<QrCode>(Box{450, 100, 120, 120}, kQrText);
  header.Add<Label>(Box{0, 160, 420, 12}, "Times: coração", Font{Typeface::kSerif, 9, false, true});
  header.Add<Label>(Box{0, 174, 420, 12}, "Courier: ÁÉÍÓÚ çÇ ãõ", Font{Typeface::kMono, 9});
}

class PdfOutput : public testing::Test {
 protected:
  // Runs before each test of the fixture, so every one of them reads a freshly written sample in
  // its own folder.
  void SetUp() override {
    Report report;
    BuildSample(report);
    SavePdfFile(Prepare(report), pdf);
    // TARVO_DFE_SAMPLES names a folder that keeps the sample, for a person to look at.
    if (const char* samples = std::getenv("TARVO_DFE_SAMPLES")) {
      test::WriteBytes(std::string(samples) + "/engine_sample.pdf", test::ReadBytes(pdf));
    }
  }

  // Must stay declared before pdf: members are initialised in order of declaration, and the path
  // is built from this folder.
  TempDir folder;
  const std::string pdf = folder.File("pdf");
};

TEST_F(PdfOutput, TextWithAccentsIsExtractedAsWritten) {
  // The final "-" sends the extracted text to standard output, where RunTool collects it.
  const auto text = RunTool({"pdftotext", "-layout", pdf, "-"});
  ASSERT_EQ(text.status, 0) << text.err;
  for (const char* expected :
       {"Transportes Ação & Cia — São João", "RODOVIÁRIO", "Indústria de Calçados Conceição Ltda", "Times: coração",
        "ÁÉÍÓÚ çÇ ãõ", "CHAVE DE ACESSO"}) {
    EXPECT_NE(text.out.find(expected), std::string::npos) << expected << "\n" << text.out;
  }
  // The title is document metadata and is not drawn on the page, so the text extraction above
  // would not show it.
  const auto info = RunTool({"pdfinfo", pdf});
  EXPECT_NE(info.out.find("DACTE - Conhecimento nº 000.001.234"), std::string::npos) << info.out;
}

TEST_F(PdfOutput, BarcodesScanFromA200DpiRender) {
  const std::string png = folder.File("page");
  // With -singlefile the tool appends ".png" to the name it is given, hence a name without
  // extension here and page.png in the scan.
  ASSERT_EQ(RunTool({"pdftoppm", "-r", "200", "-png", "-singlefile", pdf, png}).status, 0);
  const auto scan = RunTool({"zbarimg", "--quiet", png + ".png"});
  // The scanner prefixes each result with its symbology, so this checks the kind of code as well
  // as its content.
  EXPECT_NE(scan.out.find(std::string("CODE-128:") + kKey), std::string::npos) << scan.out << scan.err;
  EXPECT_NE(scan.out.find(std::string("QR-Code:") + kQrText), std::string::npos) << scan.out << scan.err;
}

// A table of 300 documents in a band that grows past several pages: every row reaches the reader, once, and every page
// carries its header with its number of the total.
TEST(PdfPages, ALongTableContinuesReadablyOverPages) {
  Report report;
  Band& header = report.AddBand(BandType::kHeader, 30);
  header.Add<Label>(Box{0, 0, 300, 14}, "DOCUMENTOS ORIGINÁRIOS", Font{Typeface::kSans, 10, true});
  // A function and not a fixed text, since the total is known only when all rows have been laid
  // out. The box runs from 500 to the right edge of the band.
  header.Add<PageNumber>(
      Box{500, 0, report.BandWidth() - 500, 14},
      [](int page, int total) { return "FOLHA " + std::to_string(page) + "/" + std::to_string(total); }, Font{},
      Align::kRight);
  Band& documents = report.AddBand(BandType::kTitle, 0);
  documents.grows = true;
  auto& table = documents.Add<CellTable>(Box{0, 0, report.BandWidth(), 0});
  for (int i = 1; i <= 300; ++i) {
    table.AddRow();
    table.AddCell(i == 1 ? "TP DOC." : "", "NF-E " + std::to_string(100000 + i), 120);
    table.AddCell(i == 1 ? "CHAVE DO DF-e" : "", "3524 0112 3456 7800 0195 5500 1000 " + std::to_string(100000 + i));
  }
  const TempDir folder;
  const std::string pdf = folder.File("long.pdf");
  SavePdfFile(Prepare(report), pdf);
  if (const char* samples = std::getenv("TARVO_DFE_SAMPLES")) {
    test::WriteBytes(std::string(samples) + "/engine_long.pdf", test::ReadBytes(pdf));
  }
  const auto text = RunTool({"pdftotext", "-layout", pdf, "-"});
  ASSERT_EQ(text.status, 0) << text.err;
  for (int i = 1; i <= 300; ++i) {
    // The numbers run from 100001 to 100300, all six digits long, so none is the beginning of
    // another. The "NF-E " prefix keeps the key column, which ends in the same digits, out of the
    // search.
    const std::string number = "NF-E " + std::to_string(100000 + i);
    const std::size_t first = text.out.find(number);
    EXPECT_NE(first, std::string::npos) << number;
    // If the number was not found at all, npos + 1 wraps to 0 and this search finds nothing
    // either, so a missing row fails only the check above.
    EXPECT_EQ(text.out.find(number, first + 1), std::string::npos) << number << " twice";
  }
  const auto info = RunTool({"pdfinfo", pdf});
  const std::size_t pages_at = info.out.find("Pages:");
  ASSERT_NE(pages_at, std::string::npos);
  // Skips the six characters of "Pages:"; stoi then passes over the padding and stops at the end
  // of the number.
  const int pages = std::stoi(info.out.substr(pages_at + 6));
  EXPECT_GT(pages, 3);
  for (int page = 1; page <= pages; ++page) {
    // The slash after the page number keeps page 1 from matching page 11.
    const std::string folha = "FOLHA " + std::to_string(page) + "/" + std::to_string(pages);
    EXPECT_NE(text.out.find(folha), std::string::npos) << folha;
  }
  EXPECT_EQ(RunTool({"qpdf", "--check", pdf}).status, 0);
}

TEST_F(PdfOutput, IsStructurallySoundAndSmall) {
  const auto check = RunTool({"qpdf", "--check", pdf});
  EXPECT_EQ(check.status, 0) << check.out << check.err;
  // The limit is 40 * 1024 = 40960 bytes for the whole sample, whatever the file carries for its
  // three typefaces.
  EXPECT_LT(test::ReadBytes(pdf).size(), 40u * 1024);
}

}  // namespace
}  // namespace tarvo::printing
