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
  auto& cells = header.Add<CellTable>(Box{0, 24, report.BandWidth(), 0});
  cells.AddCell("MODAL", "RODOVIÁRIO", 100);
  cells.AddCell("SÉRIE", "1", 60);
  cells.AddCell("NÚMERO", "000.001.234", 100);
  cells.AddCell("CHAVE DE ACESSO", "3524 0112 3456 7800 0195 5700 1000 0012 3410 0001 2345");
  cells.AddRow();
  cells.AddCell("REMETENTE", "Indústria de Calçados Conceição Ltda", 360);
  cells.AddCell("OBSERVAÇÃO", "Entrega no açougue; manhã");
  header.Add<Barcode128>(Box{0, 90, 420, 40}, kKey);
  header.Add<QrCode>(Box{450, 80, 120, 120}, kQrText);
  header.Add<Label>(Box{0, 140, 420, 12}, "Times: coração", Font{Typeface::kSerif, 9, false, true});
  header.Add<Label>(Box{0, 154, 420, 12}, "Courier: ÁÉÍÓÚ çÇ ãõ", Font{Typeface::kMono, 9});
}

class PdfOutput : public testing::Test {
 protected:
  void SetUp() override {
    Report report;
    BuildSample(report);
    SavePdfFile(Prepare(report), pdf);
    // TARVO_DFE_SAMPLES names a folder that keeps the sample, for a person to look at.
    if (const char* samples = std::getenv("TARVO_DFE_SAMPLES")) {
      test::WriteBytes(std::string(samples) + "/engine_sample.pdf", test::ReadBytes(pdf));
    }
  }

  TempDir folder;
  const std::string pdf = folder.File("pdf");
};

TEST_F(PdfOutput, TextWithAccentsIsExtractedAsWritten) {
  const auto text = RunTool({"pdftotext", "-layout", pdf, "-"});
  ASSERT_EQ(text.status, 0) << text.err;
  for (const char* expected :
       {"Transportes Ação & Cia — São João", "RODOVIÁRIO", "Indústria de Calçados Conceição Ltda", "Times: coração",
        "ÁÉÍÓÚ çÇ ãõ", "CHAVE DE ACESSO"}) {
    EXPECT_NE(text.out.find(expected), std::string::npos) << expected << "\n" << text.out;
  }
  const auto info = RunTool({"pdfinfo", pdf});
  EXPECT_NE(info.out.find("DACTE - Conhecimento nº 000.001.234"), std::string::npos) << info.out;
}

TEST_F(PdfOutput, BarcodesScanFromA200DpiRender) {
  const std::string png = folder.File("page");
  ASSERT_EQ(RunTool({"pdftoppm", "-r", "200", "-png", "-singlefile", pdf, png}).status, 0);
  const auto scan = RunTool({"zbarimg", "--quiet", png + ".png"});
  EXPECT_NE(scan.out.find(std::string("CODE-128:") + kKey), std::string::npos) << scan.out << scan.err;
  EXPECT_NE(scan.out.find(std::string("QR-Code:") + kQrText), std::string::npos) << scan.out << scan.err;
}

TEST_F(PdfOutput, IsStructurallySoundAndSmall) {
  const auto check = RunTool({"qpdf", "--check", pdf});
  EXPECT_EQ(check.status, 0) << check.out << check.err;
  EXPECT_LT(test::ReadBytes(pdf).size(), 40u * 1024);
}

}  // namespace
}  // namespace tarvo::printing
