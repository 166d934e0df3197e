// The example host (examples/host.c) against the built library and the loopback authoriser, as a carrier runs it:
// on Linux through libTarvo.DFe.so, in the Windows build as a 32-bit program loading Tarvo.DFe.dll under Wine, with
// the issuer's certificate in the "My" store and WinHTTP, as CTe_Init chooses them. The service tables beside the
// host replace the built-in ones, keeping every built-in path.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "export/built_programs.h"
#include "export/preview_closer.h"
#include "support/authoriser.h"
#include "support/test_pki.h"
#include "support/tools.h"

namespace tarvo::test {
namespace {

// The inputs the host fixes besides its numeric codes: the emission time, read in the time zone of São Paulo.
constexpr char kEmission[] = "06/01/2025 09:30:00";
constexpr char kTimeZone[] = "TZ=America/Sao_Paulo";

// The access keys of the documents in an XML, in order: Id="CTe<key>" or Id="MDFe<key>".
std::vector<std::string> Keys(const std::string& xml, const std::string& prefix) {
  static const std::regex id(R"re(Id="([A-Za-z]+)(\d{44})")re");
  std::vector<std::string> keys;
  for (std::sregex_iterator it(xml.begin(), xml.end(), id), end; it != end; ++it) {
    if ((*it)[1] == prefix) keys.push_back((*it)[2]);
  }
  return keys;
}

// The text of a PDF without its blanks, so that a key printed in groups reads as one.
std::string PdfText(const std::string& file) {
  const ToolResult text = RunTool({"pdftotext", file, "-"});
  EXPECT_EQ(text.status, 0) << file << ": " << text.err;
  std::string compact;
  for (const char c : text.out) {
    if (c != ' ' && c != '\n' && c != '\r' && c != '\f') compact += c;
  }
  return compact;
}

TEST(HostProgram, IssuesPrintsCorrectsCancelsVoidsAndManifestsThroughTheBuiltLibrary) {
  if (const std::string reason = BuiltProgramsUnavailable(); !reason.empty()) GTEST_SKIP() << reason;
  Authoriser authoriser;
  const std::string serial = TestPki::Get().InstallIssuer();
  HostFolder host("tarvo_example_host");
  host.Write("ZarqCTeServicos.ini", ServiceTableFor("ZarqCTeServicos.ini", authoriser.Url("")));
  host.Write("ZarqMDFeServicos.ini", ServiceTableFor("ZarqMDFeServicos.ini", authoriser.Url("")));
  host.CopySchemas();
  const std::string out = host.File("out");
  host.Write("out/.keep", "");

  ToolResult run;
  int previews = 0;
  {
    PreviewCloser closer("tarvo_example_host");
    run = host.Run({host.LibraryArgument(), serial, kTestCnpj, out, kEmission}, {kTimeZone});
    previews = closer.Closed();
  }
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("every call answered as expected"), std::string::npos) << run.out;
  // The send prints the DACTE with the preview on, until the first PDF export turns the preview off. A printing
  // failure (no display on Linux) goes to the log and leaves the send's result alone.
  if (UnderWine()) {
    EXPECT_EQ(previews, 1) << run.out;
  } else {
    EXPECT_NE((run.out + run.err).find("Falha ao imprimir"), std::string::npos) << run.out << run.err;
  }

  // The same input gives the same unsigned documents on both targets.
  for (const char* document : {"cte.xml", "mdfe.xml"}) {
    EXPECT_EQ(ReadBytes(out + "/" + document), ReadBytes(SourcePath(std::string("tests/export/data/host_") + document)))
        << document << " differs from tests/export/data/host_" << document;
  }

  // Each authorised document carries its protocol, and its PDF names its key.
  const struct {
    const char* file;
    const char* prefix;
    const char* processed;
    const char* pdf;
  } authorised[] = {{"cte-autorizado.xml", "CTe", "<protCTe", "-cte.pdf"},
                    {"cte-os-autorizado.xml", "CTe", "<protCTe", "-cte.pdf"},
                    {"mdfe-autorizado.xml", "MDFe", "<protMDFe", "-mdfe.pdf"},
                    {"mdfe-2-autorizado.xml", "MDFe", "<protMDFe", nullptr}};
  for (const auto& document : authorised) {
    SCOPED_TRACE(document.file);
    ASSERT_TRUE(Exists(out + "/" + document.file));
    const std::string xml = ReadBytes(out + "/" + document.file);
    EXPECT_NE(xml.find(document.processed), std::string::npos);
    EXPECT_NE(xml.find("<cStat>100</cStat>"), std::string::npos);
    const std::vector<std::string> keys = Keys(xml, document.prefix);
    ASSERT_EQ(keys.size(), 1u) << xml.substr(0, 300);
    if (!document.pdf) continue;
    const std::string pdf = out + "/" + keys[0] + document.pdf;
    ASSERT_TRUE(Exists(pdf)) << pdf;
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find(keys[0]), std::string::npos) << pdf;
    // The host passes the UTF-8 XML it was given back: its accents print as they are, not read a second time.
    if (std::string(document.file) == "cte-autorizado.xml") {
      EXPECT_NE(text.find("Observa\xC3\xA7\xC3\xA3o:CARGAFRAGIL"), std::string::npos) << pdf;
    }
  }
  // The manifest carries the CT-e.
  const std::vector<std::string> cte = Keys(ReadBytes(out + "/cte-autorizado.xml"), "CTe");
  ASSERT_EQ(cte.size(), 1u);
  EXPECT_NE(ReadBytes(out + "/mdfe-autorizado.xml").find("<chCTe>" + cte[0] + "</chCTe>"), std::string::npos);
}

}  // namespace
}  // namespace tarvo::test
