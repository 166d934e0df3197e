// What the authority registered about a CT-e, stored through the exports against the loopback authoriser: a
// processed event is stored once, only when it is that event's own registration, whatever form the reply takes; a
// situation query takes only the events of the key asked about; and its combined file never stops it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cte/services/events/events.h"
#include "export/archive_replies.h"
#include "export/cte_loopback.h"
#include "export/export_fixture.h"
#include "foundation/text/strings.h"
#include "foundation/xml/element.h"
#include "foundation/xml/escape.h"
#include "foundation/xml/namespaces.h"
#include "foundation/xml/signature.h"
#include "foundation/xml/xml_text.h"
#include "support/authorised_documents.h"
#include "support/schemas.h"
#include "support/test_pki.h"

namespace tarvo::exports {
namespace {

using archive::Replaced;
using archive::Reply;

constexpr char kCte[] = "http://www.portalfiscal.inf.br/cte";

// Every file below `folder` whose name ends with `suffix`.
std::vector<std::string> FilesEndingWith(const std::string& folder, const std::string& suffix) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.path().filename().string().ends_with(suffix)) found.push_back(entry.path().string());
  }
  return found;
}

// A situation reply of the CT-e whose protocol is `prot`, listing `events`.
std::string Situation(const std::string& prot, const std::string& events) {
  return std::string("<retConsSitCTe xmlns=\"") + kCte +
         "\" versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SP-CTe</verAplic><cStat>100</cStat>"
         "<xMotivo>Autorizado o uso do CT-e</xMotivo><cUF>35</cUF>" +
         prot + events + "</retConsSitCTe>";
}

std::string SituationEnvelope(const std::string& reply) {
  return archive::Envelope("cte", "CTeConsultaV4", "cteConsultaCTResult", reply);
}

// What xmlsec1 holds against the event's signature in `xml`; empty when it holds.
std::string EventSignatureErrors(const std::string& xml) {
  const test::ToolResult verified =
      test::RunTool({"xmlsec1", "--verify", "--trusted-pem", test::TestPki::Get().CaFile(), "--id-attr:Id",
                     std::string(kCte) + ":infEvento", "--node-xpath",
                     "//*[local-name()='eventoCTe']/*[local-name()='Signature']", "-"},
                    xml);
  return verified.status == 0 ? std::string() : verified.err + verified.out;
}

// `event` (a processed event) with its eventoCTe signed again by xmlsec1 under `certificate`, as whoever holds that
// certificate would sign it; the rest of the event as it stands.
std::string EventSignedAgain(const std::string& event, const test::TestCertificate& certificate) {
  const std::string signed_part(CutElement(event, "eventoCTe"));
  std::string part = signed_part;
  // Cut out of its parent, the element declares the namespace it was in.
  if (part.substr(0, part.find('>')).find("xmlns=") == std::string::npos) {
    part = Replaced(part, "<eventoCTe ", std::string("<eventoCTe xmlns=\"") + kCte + "\" ");
  }
  const std::string signed_again = test::SignedAgain(part, kCte, "infEvento", certificate);
  return Replaced(event, signed_part, std::string(CutElement(signed_again, "eventoCTe")));
}

class RegisteredEvents : public ::testing::Test {
 protected:
  // Two CT-e authorised for the suite: the first with a correction letter, the second cancelled.
  static void SetUpTestSuite() {
    authoriser_ = std::make_unique<test::Authoriser>();
    folder_ = std::make_unique<test::TempDir>();
    serial_ = test::TestPki::Get().InstallIssuer();
    Init();
    const std::string sent = Send(30, processed_);
    const std::string other_sent = Send(31, other_processed_);
    key_ = Field(sent, 4);
    other_key_ = Field(other_sent, 4);
    const std::string now = ResultDateTime(DateTime::Now());
    ASSERT_EQ(Text(CTe_CrtCorrecao(key_.c_str(), test::kTestCnpj, now.c_str(), 1, 2)), "OK");
    ASSERT_EQ(Text(CTe_CrtCorrecaoItem("compl", "xObs", "OBSERVACAO CORRIGIDA", 0)), "OK");
    ASSERT_TRUE(Text(CTe_CrtCorrecaoEnviar()).starts_with("135|"));
    const std::string cancelled = Text(CTe_Cancelar("SERVICO NAO PRESTADO PELO TRANSPORTADOR", other_key_.c_str(),
                                                    Field(other_sent, 2).c_str(), test::kTestCnpj, "SP", ""));
    ASSERT_TRUE(cancelled.starts_with("135|")) << cancelled;
    other_cancellation_protocol_ = Field(cancelled, 2);
  }
  static void TearDownTestSuite() {
    CTe_Init("", "SP", "", "", 2);
    authoriser_.reset();
    folder_.reset();
  }
  void SetUp() override {
    ASSERT_FALSE(other_cancellation_protocol_.empty()) << "the suite's CT-e were not authorised and registered";
    Init();
  }

  static void Init() {
    ASSERT_EQ(Text(CTe_Init(serial_.c_str(), "SP", "", "", 2)), "OK");
    UseAuthoriser(*authoriser_, *folder_);
  }
  // CTe_Enviar's result; `processed` gets the stored processed CT-e.
  static std::string Send(int nCT, std::string& processed) {
    // Each CT-e starts afresh, as a host's does: one filled over an authorised CT-e would carry its protocol.
    Init();
    CTe_NovoCTe();
    FillAuthorisable(nCT);
    const std::string sent = Text(CTe_Enviar(1));
    EXPECT_TRUE(sent.starts_with("100|")) << sent;
    const std::vector<std::string> files = FilesEndingWith(folder_->Path(), Field(sent, 4) + "-cte.xml");
    EXPECT_EQ(files.size(), 1u);
    processed = files.empty() ? std::string() : RemoverDeclaracaoXML(test::ReadBytes(files.front()));
    return sent;
  }
  // The protCTe of a processed CT-e, as a reply writes it.
  static std::string Protocol(const std::string& processed) {
    return StandaloneElement(ElementInItsNamespace(processed, CutElement(processed, "protCTe")), kCte);
  }
  // The stored file of the event `id_digits` (type, key and sequence).
  static std::string EventFile(const std::string& id_digits) {
    const std::vector<std::string> files = FilesEndingWith(folder_->Path(), id_digits + "-procEventoCTe.xml");
    return files.size() == 1 ? files.front() : std::string();
  }
  static std::string LetterFile() { return EventFile("110110" + key_ + "001"); }
  static void Load(const std::string& processed) {
    TConhecimentos& loaded = CTeGlobals().component->Conhecimentos();
    loaded.Clear();
    ASSERT_TRUE(loaded.LoadFromString(processed, false));
  }

  static inline std::unique_ptr<test::Authoriser> authoriser_;
  static inline std::unique_ptr<test::TempDir> folder_;
  static inline std::string serial_, key_, other_key_, processed_, other_processed_, other_cancellation_protocol_;
};

// The letter's registration answered again by situation replies in several forms: the stored file is never
// replaced, an event that is not its own registration is never stored, and what is stored passes xmllint and
// xmlsec1. The host hears of every event that was not stored.
TEST_F(RegisteredEvents, ASituationReplyStoresOnlyAnEventsOwnRegistrationAndNeverOverIt) {
  const std::string file = LetterFile();
  ASSERT_FALSE(file.empty());
  const std::string genuine = test::ReadBytes(file);
  const std::string event = RemoverDeclaracaoXML(genuine);
  const std::string signed_part(CutElement(event, "eventoCTe"));
  const std::string forged = Replaced(event, "OBSERVACAO CORRIGIDA", "OBSERVACAO FORJADA");
  std::string nested;
  for (int i = 0; i < 100000; ++i) nested += "<a>";
  for (int i = 0; i < 100000; ++i) nested += "</a>";
  const std::string prot = Protocol(processed_);
  const std::string own_namespace =
      Replaced(signed_part, "<eventoCTe ", std::string("<eventoCTe xmlns=\"") + kCte + "\" ");
  // Changed and signed again by another company: xmlsec1 and the schema take it, the authority never registered it.
  const std::string resigned = EventSignedAgain(
      forged,
      test::TestPki::Get().Issue({.common_name = "OUTRA TRANSPORTADORA:11444777000161", .cnpj = "11444777000161"}));
  EXPECT_EQ(EventSignatureErrors(resigned), "");
  EXPECT_EQ(test::SchemaErrors(resigned, "CTe/procEventoCTe_v4.00.xsd"), "");
  const struct {
    const char* why;
    bool stored_before;
    std::string body;
    bool stored_after;
    const char* reason_part;  // in the answer's reason; empty: the reason is the authority's alone
  } cases[] = {
      {"answered again as it stands", true, SituationEnvelope(Situation(prot, event)), true, ""},
      {"changed after signing, over the stored event", true, SituationEnvelope(Situation(prot, forged)), true,
       "DigestValue não confere"},
      {"changed after signing, with no file", false, SituationEnvelope(Situation(prot, forged)), false,
       "DigestValue não confere"},
      {"changed and signed again under another company's certificate, with no file", false,
       SituationEnvelope(Situation(prot, resigned)), false, "assinado com o certificado de 11444777000161"},
      {"under a prefix of the reply's own, with no file", false,
       SituationEnvelope(
           Situation(prot, archive::Prefixed(Replaced(event, signed_part, own_namespace), kCte, own_namespace))),
       true, ""},
      {"with an entity of a DOCTYPE inside, with no file", false,
       SituationEnvelope(EscapeXml("<!DOCTYPE retConsSitCTe [<!ENTITY h \"x\">]>" +
                                   Situation(prot, Replaced(event, "Evento registrado", "Evento &h; registrado")))),
       false, "não foi gravado"},
      {"nested absurdly deep, with no file", false,
       SituationEnvelope(
           Situation(prot, Replaced(event, "</infEvento></retEventoCTe>", nested + "</infEvento></retEventoCTe>"))),
       false, "não foi gravado"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.why);
    std::filesystem::remove(file);
    if (row.stored_before) test::WriteBytes(file, genuine);
    authoriser_->Then(Reply(row.body));
    const std::string result = Text(CTe_Consultar(key_.c_str()));
    ASSERT_TRUE(result.starts_with("100|")) << result;
    EXPECT_EQ(Field(result, 2), XmlElement::Document(prot).Find("nProt").Value());
    if (*row.reason_part == '\0') {
      EXPECT_EQ(Field(result, 1), "Autorizado o uso do CT-e");
    } else {
      EXPECT_NE(Field(result, 1).find(row.reason_part), std::string::npos) << result;
    }
    ASSERT_EQ(test::Exists(file), row.stored_after);
    if (!row.stored_after) continue;
    const std::string stored = test::ReadBytes(file);
    if (row.stored_before) {
      EXPECT_EQ(stored, genuine) << "the stored registration is never replaced";
    }
    EXPECT_EQ(test::SchemaErrors(stored, "CTe/procEventoCTe_v4.00.xsd"), "") << stored;
    EXPECT_EQ(EventSignatureErrors(stored), "") << stored;
  }
  std::filesystem::remove(file);
  test::WriteBytes(file, genuine);
}

// A query of one key with another CT-e loaded stores the key's events; a reply that lists another CT-e's
// cancellation gives neither its protocol nor its justification, and the combined file keeps the key's own events.
TEST_F(RegisteredEvents, AQueryTakesOnlyTheEventsOfTheKeyAskedWhateverIsLoaded) {
  const std::string file = LetterFile();
  ASSERT_FALSE(file.empty());
  const std::string genuine = test::ReadBytes(file);
  std::filesystem::remove(file);
  Load(other_processed_);
  const std::string queried = Text(CTe_Consultar(key_.c_str()));
  ASSERT_TRUE(queried.starts_with("100|")) << queried;
  ASSERT_TRUE(test::Exists(file)) << "the key's letter is stored with another CT-e loaded";
  EXPECT_EQ(EventSignatureErrors(test::ReadBytes(file)), "");

  const std::string other_file = EventFile("110111" + other_key_ + "001");
  ASSERT_FALSE(other_file.empty());
  const std::string cancellation = RemoverDeclaracaoXML(test::ReadBytes(other_file));
  const std::string prot = Protocol(processed_);
  Load(processed_);
  authoriser_->Then(Reply(SituationEnvelope(Situation(prot, cancellation + RemoverDeclaracaoXML(genuine)))));
  const std::string result = Text(CTe_Consultar(key_.c_str()));
  ASSERT_TRUE(result.starts_with("100|Autorizado o uso do CT-e|")) << result;
  EXPECT_EQ(Field(result, 2), XmlElement::Document(prot).Find("nProt").Value()) << "not the other's cancellation";
  EXPECT_NE(Field(result, 2), other_cancellation_protocol_);
  EXPECT_EQ(Field(result, 6), "") << "the other's justification is not this CT-e's";
  const std::vector<std::string> combined = FilesEndingWith(folder_->Path(), key_ + "-CTeDFe.xml");
  ASSERT_EQ(combined.size(), 1u);
  const std::string text = test::ReadBytes(combined.front());
  EXPECT_NE(text.find("ID110110" + key_ + "001"), std::string::npos) << text;
  EXPECT_EQ(text.find(other_key_), std::string::npos) << text;
  EXPECT_EQ(EventSignatureErrors(text), "");
}

// The letter changed and signed again by another company, answered by a situation reply while its CT-e is loaded:
// neither its file nor the combined file takes it, and the host hears why.
TEST_F(RegisteredEvents, AnEventSignedAgainByAnotherCompanyStaysOutOfEveryFile) {
  const std::string file = LetterFile();
  ASSERT_FALSE(file.empty());
  const std::string genuine = test::ReadBytes(file);
  // The authority's own answer first, so that a combined file holds the letter as registered.
  Load(processed_);
  ASSERT_TRUE(Text(CTe_Consultar(key_.c_str())).starts_with("100|Autorizado o uso do CT-e|"));
  std::filesystem::remove(file);
  const std::string resigned = EventSignedAgain(
      Replaced(RemoverDeclaracaoXML(genuine), "OBSERVACAO CORRIGIDA", "OBSERVACAO FORJADA"),
      test::TestPki::Get().Issue({.common_name = "OUTRA TRANSPORTADORA:11444777000161", .cnpj = "11444777000161"}));
  Load(processed_);
  authoriser_->Then(Reply(SituationEnvelope(Situation(Protocol(processed_), resigned))));
  const std::string result = Text(CTe_Consultar(key_.c_str()));
  const bool stored = test::Exists(file);
  test::WriteBytes(file, genuine);
  EXPECT_TRUE(result.starts_with("100|Autorizado o uso do CT-e - ")) << result;
  EXPECT_NE(Field(result, 1).find("assinado com o certificado de 11444777000161"), std::string::npos) << result;
  EXPECT_FALSE(stored);
  const std::vector<std::string> combined = FilesEndingWith(folder_->Path(), key_ + "-CTeDFe.xml");
  ASSERT_EQ(combined.size(), 1u);
  EXPECT_EQ(test::ReadBytes(combined.front()).find("OBSERVACAO FORJADA"), std::string::npos);
}

// What the combined file holds was registered: a later reply's copy of the letter, changed and signed again under
// another certificate or with another answer, and a reply's protocol with another number, leave it as it is.
TEST_F(RegisteredEvents, TheCombinedFileKeepsTheRegistrationsItHolds) {
  const std::string letter_file = LetterFile();
  ASSERT_FALSE(letter_file.empty());
  const std::string letter = RemoverDeclaracaoXML(test::ReadBytes(letter_file));
  const std::string prot = Protocol(processed_);
  const std::string number = XmlElement::Document(prot).Find("nProt").Value();
  const std::string answer = std::string(CutElement(letter, "retEventoCTe"));
  const std::string answer_number = XmlElement::Document(answer).Find("nProt").Value();
  const test::TestCertificate signer = test::TestPki::Get().Issue({.own_key = true});
  const std::string signed_again =
      test::SignedAgain(Replaced(letter, "OBSERVACAO CORRIGIDA", "OBSERVACAO ALTERADA"), kCte, "infEvento", signer);
  const std::string answered_again = Replaced(
      letter, answer, Replaced(answer, "<nProt>" + answer_number + "</nProt>", "<nProt>135269999999999</nProt>"));
  const struct {
    const char* why;
    std::string prot, events;
  } cases[] = {
      {"the letter changed and signed again under another certificate", prot, signed_again},
      {"the letter with another answer", prot, answered_again},
      {"the protocol with another number", Replaced(prot, "<nProt>" + number, "<nProt>135269999999999"), letter},
  };
  Load(processed_);
  for (const std::string& path : FilesEndingWith(folder_->Path(), key_ + "-CTeDFe.xml")) std::filesystem::remove(path);
  ASSERT_TRUE(Text(CTe_Consultar(key_.c_str())).starts_with("100|"));
  const std::vector<std::string> combined = FilesEndingWith(folder_->Path(), key_ + "-CTeDFe.xml");
  ASSERT_EQ(combined.size(), 1u);
  const std::string genuine = test::ReadBytes(combined.front());
  ASSERT_NE(genuine.find("OBSERVACAO CORRIGIDA"), std::string::npos) << genuine;
  for (const auto& row : cases) {
    SCOPED_TRACE(row.why);
    ASSERT_EQ(EventSignatureErrors(row.events), "") << "the copy is signed as a registration is";
    Load(processed_);
    authoriser_->Then(Reply(SituationEnvelope(Situation(row.prot, row.events))));
    const std::string result = Text(CTe_Consultar(key_.c_str()));
    ASSERT_TRUE(result.starts_with("100|")) << result;
    EXPECT_EQ(test::ReadBytes(combined.front()), genuine) << "the stored registrations stay";
  }
}

// The combined file cannot be written (a folder stands in its place): the query answers the authorisation, with
// the failure after the reason, and the processed CT-e is stored all the same.
TEST_F(RegisteredEvents, ACombinedFileThatCannotBeWrittenNeverStopsTheQuery) {
  Load(processed_);
  ASSERT_TRUE(Text(CTe_Consultar(key_.c_str())).starts_with("100|"));
  const std::vector<std::string> combined = FilesEndingWith(folder_->Path(), key_ + "-CTeDFe.xml");
  ASSERT_EQ(combined.size(), 1u);
  std::filesystem::remove(combined.front());
  std::filesystem::create_directories(combined.front());
  const std::vector<std::string> processed = FilesEndingWith(folder_->Path(), key_ + "-cte.xml");
  ASSERT_EQ(processed.size(), 1u);
  std::filesystem::remove(processed.front());

  Load(processed_);
  const std::string result = Text(CTe_Consultar(key_.c_str()));
  std::filesystem::remove(combined.front());
  ASSERT_TRUE(result.starts_with("100|Autorizado o uso do CT-e - O arquivo " + key_ + "-CTeDFe.xml não foi gravado"))
      << result;
  EXPECT_EQ(Field(result, 2), XmlElement::Document(Protocol(processed_)).Find("nProt").Value());
  ASSERT_TRUE(test::Exists(processed.front())) << "the processed CT-e is stored";
  EXPECT_EQ(RemoverDeclaracaoXML(test::ReadBytes(processed.front())), processed_);
}

// The event service: the letter answered again (another protocol) leaves its stored registration as it is, and an
// answer that names another sequence stores nothing for the letter sent.
TEST_F(RegisteredEvents, AnEventAnswerStoresOnlyThatEventsRegistrationAndNeverOverIt) {
  const std::string file = LetterFile();
  ASSERT_FALSE(file.empty());
  const std::string genuine = test::ReadBytes(file);
  const auto answer = [&](int sequence) {
    return archive::Envelope(
        "cte", "CTeRecepcaoEventoV4", "cteRecepcaoEventoResult",
        std::string("<retEventoCTe xmlns=\"") + kCte +
            "\" versao=\"4.00\"><infEvento Id=\"ID135260000009999\"><tpAmb>2</tpAmb><verAplic>SP</verAplic>"
            "<cOrgao>35</cOrgao><cStat>135</cStat><xMotivo>Evento registrado e vinculado a CT-e</xMotivo>"
            "<chCTe>" +
            key_ + "</chCTe><tpEvento>110110</tpEvento><nSeqEvento>" + std::to_string(sequence) +
            "</nSeqEvento><dhRegEvento>2026-12-29T10:00:00-03:00</dhRegEvento>"
            "<nProt>135260000009999</nProt></infEvento></retEventoCTe>");
  };
  const struct {
    const char* why;
    int sent;
    int answered;
  } cases[] = {{"the stored letter sent again", 1, 1}, {"an answer for another sequence", 2, 3}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.why);
    const std::string now = ResultDateTime(DateTime::Now());
    ASSERT_EQ(Text(CTe_CrtCorrecao(key_.c_str(), test::kTestCnpj, now.c_str(), row.sent, 2)), "OK");
    ASSERT_EQ(Text(CTe_CrtCorrecaoItem("compl", "xObs", "OUTRA OBSERVACAO", 0)), "OK");
    authoriser_->Then(Reply(answer(row.answered)));
    const std::string result = Text(CTe_CrtCorrecaoEnviar());
    EXPECT_EQ(Field(result, 1).find("não foi gravado"), std::string::npos) << result;
    CTeGlobals().component->EventoCTe().Evento.Clear();
  }
  EXPECT_EQ(test::ReadBytes(file), genuine) << "the stored registration is never replaced";
  EXPECT_EQ(EventFile("110110" + key_ + "002"), "") << "nothing is stored for a letter that was not answered";
}

}  // namespace
}  // namespace tarvo::exports
