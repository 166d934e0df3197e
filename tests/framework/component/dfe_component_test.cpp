/*
 * Exercises the base component TZarqDFe on its own: saving XML through Gravar, finding schema
 * files by name and version, and refusing to send mail when no mail component is linked. The tests
 * use real files in temporary folders. Failures surface as EZarqDFeException, unless a log handler
 * takes them over.
 */
#include "framework/component/dfe_component.h"

#include <gtest/gtest.h>

#include "support/tools.h"

namespace tarvo {
namespace {

constexpr char kDeclaration[] = R"(<?xml version="1.0" encoding="UTF-8"?>)";

// Every test gets a fresh component and folder, so settings don't carry over. Members are
// destroyed in reverse order, so c is gone before dir is.
class Component : public ::testing::Test {
 protected:
  void SetUp() override { c.Configuracoes.Arquivos.SetPathSalvar(dir.File("docs")); }

  test::TempDir dir;
  TZarqDFe c;
};

TEST_F(Component, GravarPutsOneDeclarationInFront) {
  const struct {
    const char* content;
    bool utf8;
    std::string written;
  } cases[] = {
      {"<a>Á</a>", true, std::string(kDeclaration) + "<a>Á</a>"},
      {R"(<?xml version="1.0" encoding="UTF-8"?><a/>)", true, std::string(kDeclaration) + "<a/>"},
      {R"(<?xml version="1.0" encoding="ISO-8859-1"?><a/>)", true, std::string(kDeclaration) + "<a/>"},
      {"<a><-><->b</a>", true, std::string(kDeclaration) + "<a>b</a>"},
  };
  // All rows write the same x.xml. The second result is shorter than the first, so bytes left over
  // from the earlier file would show up in the comparison.
  for (const auto& row : cases) {
    ASSERT_TRUE(c.Gravar("x.xml", row.content, {}, row.utf8));
    EXPECT_EQ(test::ReadBytes(dir.File("docs/x.xml")), row.written) << row.content;
  }
}

// A path inside the file name wins over the folder argument, which is then not even created. A
// bare name goes to the given folder.
TEST_F(Component, GravarFolders) {
  ASSERT_TRUE(c.Gravar(dir.File("own/a.xml"), "<a/>", dir.File("ignored")));
  EXPECT_TRUE(test::Exists(dir.File("own/a.xml")));
  ASSERT_TRUE(c.Gravar("b.xml", "<b/>", dir.File("given")));
  EXPECT_TRUE(test::Exists(dir.File("given/b.xml")));
  EXPECT_FALSE(test::Exists(dir.File("ignored")));
}

TEST_F(Component, GravarFailureGoesThroughTheLog) {
  try {
    c.Gravar("", "<a/>");
    FAIL();
  } catch (const EZarqDFeException& e) {
    EXPECT_STREQ(e.what(), "Erro ao salvar.\r\nNome de arquivo não informado");
  }
  std::string logged;
  // Setting handled to true turns the exception into a false return. The handler gets the same
  // message with "ERRO: " in front.
  c.OnGerarLog = [&](std::string_view line, bool& handled) {
    logged = line;
    handled = true;
  };
  EXPECT_FALSE(c.Gravar("", "<a/>"));
  EXPECT_EQ(logged, "ERRO: Erro ao salvar.\r\nNome de arquivo não informado");
}

TEST_F(Component, SchemaSearch) {
  test::TempDir schemas;
  for (const char* name : {"cte_v3.00.xsd", "cte_v4.10.xsd", "evento.xsd", "outro_v4.00.xsd", "notas.txt"}) {
    schemas.Write(name, "<xs:schema/>");
  }
  c.Configuracoes.Arquivos.SetPathSchemas(schemas.Path());
  const struct {
    const char* name;
    double wanted;
    double found;
    const char* file;
  } cases[] = {
      {"cte", 4, 3, "cte_v3.00.xsd"},  // 4.10 is above what is wanted
      {"CTE", 3, 3, "cte_v3.00.xsd"},  // the exact name, whatever its case
      {"cte", 2, 0, ""},               // nothing at or below
      {"evento", 0, 0, "evento.xsd"},  // without a version
      {"outro", 5, 4, "outro_v4.00.xsd"},
  };
  for (const auto& row : cases) {
    // The version goes in as the wanted value and comes out as the one found, or 0 if none fits,
    // so each row needs its own copy.
    double version = row.wanted;
    std::string file = "stale";
    c.AchaArquivoSchema(row.name, version, file);
    EXPECT_EQ(version, row.found) << row.name << " " << row.wanted;
    // Only the end of the name is compared, so the temporary folder in front of it doesn't matter.
    EXPECT_EQ(file.empty() ? "" : file.substr(file.size() - std::string(row.file).size()), row.file);
  }
  EXPECT_EQ(c.ExtrairVersaoNomeArquivoSchema("cte_v4.00.xsd"), "4.00");
  EXPECT_EQ(c.ExtrairVersaoNomeArquivoSchema("cte.xsd"), "");
}

// A folder with no schema at all raises an exception, unlike a search that merely finds no
// suitable version. Just the fixed start of the message is checked.
TEST_F(Component, EmptySchemaFolder) {
  test::TempDir schemas;
  c.Configuracoes.Arquivos.SetPathSchemas(schemas.Path());
  double version = 4;
  std::string file;
  try {
    c.AchaArquivoSchema("cte", version, file);
    FAIL();
  } catch (const EZarqDFeException& e) {
    EXPECT_TRUE(std::string(e.what()).starts_with("Nenhum arquivo de Schema encontrado na pasta: \r\n"));
  }
}

TEST_F(Component, MailNeedsALinkedComponent) { EXPECT_THROW(c.EnviarEmail("a@b.c", "x"), EZarqDFeException); }

}  // namespace
}  // namespace tarvo
