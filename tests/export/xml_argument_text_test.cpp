// The XML that a host passes to the printing exports, in each form a host may pass it: a stored file's bytes, or a
// text in its own code page. The name in the document must print the same from every form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/export_fixture.h"
#include "export/mdfe_fixture.h"
#include "foundation/text/strings.h"
#include "platform/code_page.h"
#include "printing/damdfe/printer.h"
#include "support/tools.h"

namespace tarvo::exports {
namespace {

constexpr char kName[] = "TRANSPORTADORA DE TESTE";
constexpr char kAccented[] = "TRANSPORTADORA S\xC3\x83O JOS\xC3\x89";  // UTF-8

struct Form {
  const char* why;
  std::string bytes;
};

// A document of the host program's data, with the issuer's name accented, in each form.
std::vector<Form> FormsOf(const char* data_file) {
  const std::string stored = FastStringReplace(test::ReadBytes(test::SourcePath(data_file)), kName, kAccented);
  const std::string declaration = stored.substr(0, stored.find("?>") + 2);
  EXPECT_NE(declaration.find("UTF-8"), std::string::npos) << data_file;
  const std::string in_code_page = platform::Utf8ToCp1252(stored.substr(declaration.size()));
  return {
      {"a stored file's bytes", stored},
      {"a stored file with a byte-order mark", "\xEF\xBB\xBF" + stored},
      {"declared UTF-8 but converted to the host's code page", declaration + in_code_page},
      {"no declaration, in the host's code page", in_code_page},
      {"another encoding declared", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>" + in_code_page},
  };
}

// What pdftotext reads in the PDF, in UTF-8.
std::string PdfText(const std::string& file) {
  const test::ToolResult text = test::RunTool({"pdftotext", file, "-"});
  EXPECT_EQ(text.status, 0) << text.err;
  return text.out;
}

TEST_F(CTeExportsTest, TheDacteOfEveryFormOfTheXmlPrintsTheAccents) {
  test::TempDir folder;
  for (const Form& form : FormsOf("tests/export/data/host_cte.xml")) {
    SCOPED_TRACE(form.why);
    const std::string pdf = folder.File("dacte.pdf");
    ASSERT_EQ(Text(CTe_ImprimirPdf(form.bytes.c_str(), pdf.c_str(), 0)), "OK");
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find(kAccented), std::string::npos) << text;
  }
}

TEST_F(MDFeExportsTest, TheDamdfeOfEveryFormOfTheXmlPrintsTheAccents) {
  test::TempDir folder;
  MDFeGlobals().damdfe->MostraPreview = false;
  static_cast<printing::damdfe::TZarqMDFeDAMDFEFR*>(MDFeGlobals().damdfe)->FastFile =
      test::SourcePath("resources/Report/DAMDFe_Retrato.fr3");
  for (const Form& form : FormsOf("tests/export/data/host_mdfe.xml")) {
    SCOPED_TRACE(form.why);
    const std::string pdf = folder.File("damdfe.pdf");
    ASSERT_EQ(Text(MDFe_ImprimirPdf(pdf.c_str(), form.bytes.c_str())), "OK");
    EXPECT_EQ(Model().emit.xNome, kAccented) << "the loaded manifest, as MDFe_ImprimirXML loads it too";
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find(kAccented), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace tarvo::exports
