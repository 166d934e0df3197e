// Linux: a print job reaches `lp` as one PDF with its pages numbered; no printer and no display each say so,
// through the DACTE printer.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "printing/dacte/dacte_printer.h"
#include "printing/dacte/render.h"
#include "printing/dacte/sample_documents.h"
#include "support/tools.h"

namespace tarvo::printing::dacte {
namespace {

using namespace tarvo::cte;

// Puts a recording `lp` first on PATH and takes the display away, for the test's length.
class FakePrinter {
 public:
  FakePrinter() {
    for (const char* name : {"PATH", "DISPLAY", "WAYLAND_DISPLAY", "TMPDIR"})
      saved_.emplace_back(name, std::getenv(name) ? std::getenv(name) : "");
    const std::string lp = folder.Write("lp", "#!/bin/sh\nfor last; do :; done\ncp \"$last\" \"$0.pdf\"\n");
    chmod(lp.c_str(), 0755);
    tarvo::test::SetEnv("PATH", folder.Path() + ":" + saved_[0].second);
    tarvo::test::SetEnv("TMPDIR", folder.Path());
    tarvo::test::SetEnv("DISPLAY", "");
    tarvo::test::SetEnv("WAYLAND_DISPLAY", "");
  }
  ~FakePrinter() {
    for (const auto& [name, value] : saved_) tarvo::test::SetEnv(name, value);
  }
  tarvo::test::TempDir folder;

 private:
  std::vector<std::pair<std::string, std::string>> saved_;
};

TEST(DactePrintJob, ThePrinterGetsThePagesAndMissingPrinterOrDisplaySaySo) {
  FakePrinter lp;
  TCTe many = test::RoadCTe();
  for (int i = 0; i < 60; ++i) many.infCTeNorm.infDoc.infNFe.Add().chave = test::SampleKey(2000 + i, 55);
  const TCTe single = test::WaterCTe();
  TZarqCTeDACTeRL printer;
  printer.MostraPreview = false;
  printer.ImprimirDACTe(&many);
  const std::string first = test::PdfText(lp.folder.File("lp.pdf"));
  EXPECT_NE(first.find("2/2"), std::string::npos);

  // Without a printer: a clear error.
  tarvo::test::SetEnv("PATH", lp.folder.Path());
  std::filesystem::remove(lp.folder.File("lp"));
  EXPECT_THROW(printer.ImprimirDACTe(&single), platform::PrintError);

  // Through the preview route without a display: a clear error, and nothing printed.
  printer.MostraPreview = true;
  try {
    printer.ImprimirDACTe(&single);
    ADD_FAILURE() << "no error without a display";
  } catch (const platform::PrintError& error) {
    EXPECT_NE(std::string(error.what()).find("DISPLAY"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace tarvo::printing::dacte
