// The distribution of documents with replies written here as the national environment may write them.
#include <gmock/gmock.h>

#include <filesystem>

#include "foundation/compression/compression.h"
#include "mdfe/document/manifests.h"
#include "mdfe/services/test_component.h"
#include "mdfe/services/web_services.h"
#include "platform/base64.h"
#include "support/authorised_documents.h"

namespace tarvo::mdfe {
namespace {

using ::testing::Contains;
using ::testing::StartsWith;

// Two keys of 44 digits that differ in the nine digits of the number (000000001 and 000000002) and
// in the last digit, so files named after them cannot collide.
constexpr char kFirst[] = "35261211222333000181580010000000011123456780";
constexpr char kSecond[] = "35261211222333000181580010000000021123456786";

// An authorised manifest of `key` whose Id is written as `id_form`.
std::string Processed(const std::string& key, const std::string& id_form) {
  // The versao stands in apostrophes and the Id in quotes, so a single start tag already holds
  // both ways of quoting.
  return test::AuthorisedDocument("MDFe",
                                  "<infMDFe versao='3.00' Id=\"MDFe" + key +
                                      "\"><emit><CNPJ>11222333000181</CNPJ><xNome>EMITENTE</xNome></emit></infMDFe>",
                                  key, id_form);
}

// NSUs of one digit, as the 15 digits of the layout.
std::string DocZip(int nsu, const std::string& schema, const std::string& document) {
  // Fourteen zeros and one digit make the 15; an nsu of 10 or more would come out with 16. The
  // document is packed with gzip first and written in Base64 after, so a reader has to undo Base64
  // first.
  return "<m:docZip NSU='00000000000000" + std::to_string(nsu) + "' schema='" + schema + "'>" +
         platform::Base64Encode(GZipCompress(document)) + "</m:docZip>";
}

class Distribution : public ::testing::Test {
 protected:
  Distribution() {
    // Set in the constructor's body, when log already exists. The bool taken by reference is left
    // as it came.
    component.OnGerarLog = [this](std::string_view line, bool&) { log.emplace_back(line); };
  }

  // Declared before component, because that reference binds to a member of loop.
  test::TestComponent loop;
  TZarqMDFe& component = loop.component;
  std::vector<std::string> log;
};

// Prefixes, Ids in apostrophes or spaced out, a manifest without a key, a kind this system does not know and an event
// that is no registration: each authorised manifest keeps its own file, the item that cannot be stored is named,
// and the batch is read whole.
TEST_F(Distribution, EveryDocumentOfABatchIsKeptUnderItsOwnKey) {
  // NSU 1 holds an eventoMDFe with no retEventoMDFe beside it, which is what makes it an event
  // without a registration.
  const std::string items =
      DocZip(1, "procEventoMDFe_v3.00.xsd",
             std::string("<procEventoMDFe versao='3.00'><eventoMDFe><infEvento Id = 'ID110112") + kFirst +
                 "01'><tpEvento>110112</tpEvento></infEvento></eventoMDFe></procEventoMDFe>") +
      DocZip(2, "procMDFe_v3.00.xsd", Processed(kFirst, std::string("Id='MDFe") + kFirst + "'")) +
      DocZip(3, "procMDFe_v3.00.xsd", Processed(kSecond, std::string("Id =\t\"MDFe") + kSecond + "\"")) +
      DocZip(4, "procMDFe_v3.00.xsd", Processed(kFirst, "Id=''")) +
      DocZip(5, "procNovo_v1.00.xsd", Processed(kFirst, ""));
  // The lambda holds items by reference, so the string has to live until the query below has been
  // answered. Equal ultNSU and maxNSU mean that nothing is left to fetch after this batch.
  loop.Answer([&](std::string_view, std::string_view) {
    return "<m:retDistDFeInt xmlns:m='http://www.portalfiscal.inf.br/mdfe' versao='1.00'><m:tpAmb>2</m:tpAmb>"
           "<m:verAplic>AN</m:verAplic><m:cStat>138</m:cStat><m:xMotivo>Documento localizado</m:xMotivo>"
           "<m:dhResp>2026-12-28T10:00:00-03:00</m:dhResp><m:ultNSU>000000000000005</m:ultNSU>"
           "<m:maxNSU>000000000000005</m:maxNSU><m:loteDistDFeInt>" +
           items + "</m:loteDistDFeInt></m:retDistDFeInt>";
  });
  ASSERT_TRUE(component.DistribuicaoDFePorUltNSU(test::kIssuerCnpj, "0"));
  const TDistribuicaoDFe& distribution = component.WebServices().DistribuicaoDFe;
  EXPECT_EQ(distribution.retDistDFeInt->ultNSU, "000000000000005") << "the next query goes on past this batch";
  EXPECT_EQ(distribution.ListaArqs,
            (std::vector<std::string>{std::string(kFirst) + "-mdfe.xml", std::string(kSecond) + "-mdfe.xml"}));
  const TdocZipCollection& docs = distribution.retDistDFeInt->docZip;
  // Five items went in and four come back: NSU 5 names a schema of no known kind and gets no
  // entry, while NSUs 1 and 4 keep theirs without a file name. So docs[i] holds NSU i + 1.
  ASSERT_EQ(docs.Count(), 4);
  for (int i : {1, 2}) {
    EXPECT_EQ(test::ReadBytes(docs[i].NomeArq), docs[i].XML) << docs[i].NSU;
    EXPECT_EQ(test::TestComponent::SignatureErrors(docs[i].NomeArq, "infMDFe"), "") << docs[i].NSU;
  }
  EXPECT_EQ(docs[0].NomeArq, "");
  EXPECT_NE(docs[0].FalhaAoGravar, "");
  EXPECT_EQ(docs[3].NomeArq, "");
  int saved = 0;
  // The walk covers the whole save folder, so a manifest stored in an unexpected place would be
  // counted too. A name that starts with "-" would be a suffix with an empty key before it.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(loop.folder.Path())) {
    if (entry.path().string().ends_with("-mdfe.xml")) ++saved;
    EXPECT_FALSE(entry.path().filename().string().starts_with("-")) << entry.path();
  }
  EXPECT_EQ(saved, 2);
  // The event's file name is its Id without the letters ID: 110112, the key, then 01.
  EXPECT_THAT(log, Contains(StartsWith(std::string("docZip NSU 000000000000001 (110112") + kFirst +
                                       "01-procEventoMDFe.xml) não foi salvo: ")));
  EXPECT_THAT(log, Contains("docZip NSU 000000000000004 sem chave: não foi salvo"));
  EXPECT_THAT(log, Contains("docZip NSU 000000000000005 ignorado: \"schprocNovo\" não é um valor TSchemaDFe válido."));
}

TEST_F(Distribution, AnNsuOfMoreThanFifteenDigitsIsRefusedBeforeSending) {
  // Counting requests shows that both numbers are refused before anything goes out; the text of
  // the error alone would not. The first number has 16 digits, one more than the layout takes, and
  // the two calls name their own parameter in the message.
  int sent = 0;
  loop.Answer([&](std::string_view, std::string_view) {
    ++sent;
    return std::string();
  });
  EXPECT_EQ(test::Failure([&] { component.DistribuicaoDFePorNSU(test::kIssuerCnpj, "1234567890123456"); }),
            "NSU específico com mais de 15 dígitos: 1234567890123456");
  EXPECT_EQ(test::Failure([&] { component.DistribuicaoDFePorUltNSU(test::kIssuerCnpj, "99999999999999999999"); }),
            "Último NSU recebido pela Empresa com mais de 15 dígitos: 99999999999999999999");
  EXPECT_EQ(sent, 0);
}

}  // namespace
}  // namespace tarvo::mdfe
