// Linux: the printer is `lp` and the preview the desktop's viewer, started without a shell; without them, or
// without a display, a clear error.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "printing/engine/output.h"
#include "printing/engine/report.h"
#include "support/tools.h"

namespace tarvo::printing {
namespace {

// Replaces programs on PATH with scripts of a folder, and the display, for the test's length.
class Programs {
 public:
  // Saves the variables before changing any. PATH has to come first in the list, since saved_[0]
  // is read as the old PATH.
  Programs() {
    for (const char* name : {"PATH", "DISPLAY", "WAYLAND_DISPLAY", "TMPDIR"}) {
      // getenv returns null for a variable that is not set, and a std::string cannot be made from
      // null.
      saved_.emplace_back(name, std::getenv(name) ? std::getenv(name) : "");
    }
    // The folder goes in front so that its scripts win over installed programs. The old PATH stays
    // behind it, because the scripts themselves call cp, stat and dirname.
    test::SetEnv("PATH", folder.Path() + ":" + saved_[0].second);
    test::SetEnv("TMPDIR", folder.Path());  // what the preview leaves for its viewer goes with the folder
  }
  // Runs also when a fatal assertion leaves the test early. The folder, a member, is removed only
  // after this body has put the variables back.
  ~Programs() {
    for (const auto& [name, value] : saved_) test::SetEnv(name, value);
  }

  // A program that keeps its arguments, one a line, and a copy of its last argument, a file.
  void Recorder(const std::string& name, int status = 0, const std::string& complaint = {}) {
    // Started through PATH, the script sees its full path in $0, so its records land beside it:
    // .args, .pdf and .mode. The empty loop leaves the last argument in $last, and .mode holds the
    // permissions of the folder around that file.
    const std::string script = folder.Write(name,
                                            "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n"
                                            "for last; do :; done\ncp \"$last\" \"$0.pdf\"\n"
                                            "stat -c %a \"$(dirname \"$last\")\" > \"$0.mode\"\n" +
                                                (complaint.empty() ? "" : "echo '" + complaint + "' >&2\n") + "exit " +
                                                std::to_string(status) + "\n");
    chmod(script.c_str(), 0755);
  }

  test::TempDir folder;

 private:
  std::vector<std::pair<std::string, std::string>> saved_;
};

PageDocument Sample() {
  Report report;
  // If a shell ever parsed this title, it would create the file whose absence the printer test
  // checks.
  report.info.title = "DACTE $(touch /tmp/tarvo-pwned); `id`";
  report.AddBand(BandType::kHeader, 20).Add<Label>(Box{0, 0, 200, 12}, "Conteúdo");
  return Prepare(report);
}

// Catches print errors alone; anything else escapes and fails the test.
std::string PrintMessage(const std::function<void()>& action) {
  try {
    action();
  } catch (const platform::PrintError& error) {
    return error.what();
  }
  return "no failure";
}

TEST(PrintRoutes, ThePrinterGetsThePdfAndItsSettingsAsPlainArguments) {
  Programs programs;
  programs.Recorder("lp");
  platform::PrinterSettings settings;
  // The space and the semicolon must arrive inside one argument, which the recorder shows as a
  // single line.
  settings.printer = "Fila; rm -rf /";
  settings.copies = 2;
  PrintDocument(Sample(), settings);
  const std::string args = test::ReadBytes(programs.folder.File("lp.args"));
  // The comparison stops after the "--" line, three characters with its newline, because the file
  // path that follows changes from run to run.
  EXPECT_EQ(args.substr(0, args.rfind("--\n") + 3),
            "-s\n-d\nFila; rm -rf /\n-n\n2\n-t\nDACTE $(touch /tmp/tarvo-pwned); `id`\n-o\nsides=one-sided\n--\n");
  EXPECT_FALSE(test::Exists("/tmp/tarvo-pwned"));
  EXPECT_EQ(test::ReadBytes(programs.folder.File("lp.pdf")).substr(0, 5), "%PDF-");
  EXPECT_EQ(test::ReadBytes(programs.folder.File("lp.mode")), "700\n") << "the PDF waits in a private folder";
}

TEST(PrintRoutes, NoPrinterNoViewerAndNoDisplayEachSaySo) {
  Programs programs;
  // A failing lp: status 1 and a complaint on standard error, which the message must repeat.
  programs.Recorder("lp", 1, "lp: Error - No default destination.");
  EXPECT_EQ(PrintMessage([] { PrintDocument(Sample(), {}); }),
            "A impressão falhou: lp: Error - No default destination.");

  // Narrowing PATH comes first; with the old one in place, removing the script would let an
  // installed lp be found.
  test::SetEnv("PATH", programs.folder.Path());  // neither lp nor xdg-open beyond the folder
  std::filesystem::remove(programs.folder.File("lp"));
  EXPECT_EQ(PrintMessage([] { PrintDocument(Sample(), {}); }),
            "Nenhuma impressora disponível: o comando lp (CUPS) não foi encontrado");
  // With a display set, the preview gets as far as looking for its viewer. Below, display and
  // viewer are both missing, and the message must be the one about the display.
  test::SetEnv("DISPLAY", ":77");
  EXPECT_EQ(PrintMessage([] { PreviewDocument(Sample(), {}); }),
            "Não há visualizador de PDF: o comando xdg-open não foi encontrado");
  test::SetEnv("DISPLAY", "");
  test::SetEnv("WAYLAND_DISPLAY", "");
  EXPECT_EQ(PrintMessage([] { PreviewDocument(Sample(), {}); }),
            "Não há tela para a visualização da impressão (sem DISPLAY): gere o PDF ou imprima");
}

TEST(PrintRoutes, ThePreviewOpensThePdfInTheDesktopsViewer) {
  Programs programs;
  programs.Recorder("xdg-open");
  test::SetEnv("DISPLAY", ":77");
  PreviewDocument(Sample(), {});
  const std::string opened = test::ReadBytes(programs.folder.File("xdg-open.args"));
  // "/documento.pdf" and its newline are 15 characters; the folder before them varies.
  EXPECT_EQ(opened.substr(opened.size() - 15), "/documento.pdf\n");
  // Reads the copy made by the script, so PreviewDocument must not return before the viewer
  // command has run.
  const auto text = test::RunTool({"pdftotext", programs.folder.File("xdg-open.pdf"), "-"});
  EXPECT_NE(text.out.find("Conteúdo"), std::string::npos);
  EXPECT_EQ(test::ReadBytes(programs.folder.File("xdg-open.mode")), "700\n");
}

}  // namespace
}  // namespace tarvo::printing
