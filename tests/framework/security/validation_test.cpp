/*
 * Runs the same validation call through two XML backends and checks both the verdict and the
 * message the caller gets. Each parameterised case starts with its own temporary folder holding a
 * main schema and the file it includes, so a verdict depends on resolving that include from disk.
 * A separate test reads a compilation counter around repeated calls to show that a compiled schema
 * is reused until its file changes.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "foundation/core/errors.h"
#include "framework/security/schema_cache.h"
#include "framework/security/ssl.h"
#include "platform/file_system.h"
#include "support/tools.h"

namespace tarvo {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// A schema that includes a second file, as the national ones do.
constexpr char kSchema[] =
    R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns="urn:t" targetNamespace="urn:t"
  elementFormDefault="qualified"><xs:include schemaLocation="tipos.xsd"/>
  <xs:element name="doc"><xs:complexType><xs:sequence><xs:element name="n" type="TNum"/></xs:sequence>
  </xs:complexType></xs:element></xs:schema>)";
// XSD patterns match the whole value, so TNum takes exactly two digits: "42" passes and "4a"
// fails.
constexpr char kTypes[] =
    R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns="urn:t" targetNamespace="urn:t">
  <xs:simpleType name="TNum"><xs:restriction base="xs:string"><xs:pattern value="[0-9]{2}"/></xs:restriction>
  </xs:simpleType></xs:schema>)";

class Validation : public ::testing::TestWithParam<TSSLXmlSignLib> {
 protected:
  // The include names its file by a relative path, so both files have to lie in the same folder
  // before anything validates.
  void SetUp() override {
    folder_.Write("tipos.xsd", kTypes);
    schema_ = folder_.Write("doc_v1.00.xsd", kSchema);
    ssl_.SetSSLXmlSignLib(GetParam());
  }

  test::TempDir folder_;
  std::string schema_;
  TDFeSSL ssl_;
};

TEST_P(Validation, JudgesDocumentsAgainstTheSchemaFile) {
  std::string message;
  EXPECT_TRUE(ssl_.Validar("<doc xmlns=\"urn:t\"><n>42</n></doc>", schema_, message)) << message;
  EXPECT_EQ(message, "");
  EXPECT_FALSE(ssl_.Validar("<doc xmlns=\"urn:t\"><n>4a</n></doc>", schema_, message));
  EXPECT_THAT(message, HasSubstr("4a"));
  if (GetParam() == xsLibXml2) {
    EXPECT_THAT(message, StartsWith(" --> "));
  }
  // The document breaks off inside an element, so it fails in parsing, before the schema matters.
  // Each backend words that failure in its own way.
  EXPECT_FALSE(ssl_.Validar("<doc xmlns=\"urn:t\"><n>", schema_, message));
  EXPECT_THAT(message, StartsWith(GetParam() == xsLibXml2 ? "Erro: Falha ao interpretar o XML \"xmlParseDoc\""
                                                          : "Não foi possível carregar o arquivo.\r\nErr: "));
}

TEST_P(Validation, NamesAMissingSchema) {
  std::string message;
  EXPECT_TRUE(ssl_.Validar("<doc xmlns=\"urn:t\"><n>42</n></doc>", folder_.File("DOC_V1.00.XSD"), message))
      << "found whatever the letter case of its name: " << message;
  // A plain try block is used because the exact text is compared. ADD_FAILURE records a missing
  // exception but lets the empty path check below still run.
  try {
    ssl_.Validar("<doc/>", folder_.File("falta.xsd"), message);
    ADD_FAILURE();
  } catch (const EZarqDFeException& error) {
    // The path as the system writes it: with "\\" on Windows, whatever the caller wrote.
    EXPECT_EQ(std::string(error.what()),
              "Arquivo \r\n" + platform::DisplayPath(folder_.File("falta.xsd")) + "\r\nNão encontrado");
  }
  EXPECT_THROW(ssl_.Validar("<doc/>", "", message), EZarqDFeException);
}

INSTANTIATE_TEST_SUITE_P(Signers, Validation, testing::Values(xsLibXml2, xsMsXml));

// Compiling costs far more than validating: a schema is compiled again only once its file has changed.
TEST(SchemaCache, CompilesAgainOnlyWhenTheFileChanges) {
  const test::TempDir folder;
  folder.Write("tipos.xsd", kTypes);
  const std::string schema = folder.Write("doc.xsd", kSchema);
  TDFeSSL ssl;
  ssl.SetSSLXmlSignLib(xsLibXml2);
  std::string message;
  // Only the difference from this count is tested, so compilations made by earlier tests do not
  // matter.
  const int before = xmldsig::SchemaCompilations();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(ssl.Validar("<doc xmlns=\"urn:t\"><n>42</n></doc>", schema, message));
  EXPECT_EQ(xmldsig::SchemaCompilations(), before + 1);

  std::string looser = kSchema;
  // The replaced text type="TNum" is 11 characters long. Afterwards n takes any string, so
  // accepting "4a" proves that the new schema was compiled and used.
  looser.replace(looser.find("type=\"TNum\""), 11, "type=\"xs:string\"");
  test::WriteBytes(schema, looser);
  // Moving the time five seconds ahead makes the change visible even when both writes fall within
  // one tick of the file system's clock.
  std::filesystem::last_write_time(schema, std::filesystem::file_time_type::clock::now() + std::chrono::seconds(5));
  EXPECT_TRUE(ssl.Validar("<doc xmlns=\"urn:t\"><n>4a</n></doc>", schema, message)) << message;
  EXPECT_EQ(xmldsig::SchemaCompilations(), before + 2);
}

}  // namespace
}  // namespace tarvo
