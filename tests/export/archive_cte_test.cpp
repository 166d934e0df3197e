// The archive of the CT-e family as one table: each route that stores (the reception, the situation query and the
// events it lists, its combined file, the event service, the voiding, the distribution and the copies kept of a
// signed document), crossed with the forms a reply may take and with what is stored before. Each row says what is
// stored after, byte for byte, and what the host is told. The judges are xmllint with the national schemas and
// xmlsec1 for every signature of what is stored.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cte/services/calls/distribution.h"
#include "cte/services/web_services.h"
#include "export/archive_replies.h"
#include "export/archive_table.h"
#include "export/boundary.h"
#include "export/cte_loopback.h"
#include "export/export_fixture.h"
#include "foundation/compression/compression.h"
#include "foundation/xml/element.h"
#include "foundation/xml/namespaces.h"
#include "foundation/xml/signature.h"
#include "foundation/xml/xml_text.h"
#include "platform/base64.h"
#include "platform/clock.h"
#include "support/authorised_documents.h"
#include "support/schemas.h"
#include "support/test_pki.h"

namespace tarvo::exports {
namespace {

using archive::Envelope;
using archive::FilesEndingWith;
using archive::Replaced;
using archive::Reply;

constexpr char kCte[] = "http://www.portalfiscal.inf.br/cte";
// Well formed as a key but numbered 999, while the rows number their documents from 200 upwards,
// so it does not meet a key made by a row.
constexpr char kOtherKey[] = "35261211222333000181570010000009991000009990";
constexpr char kAuthorised[] = "Autorizado o uso do CT-e";
constexpr char kRegistered[] = "Evento registrado e vinculado a CT-e";
constexpr char kReceived[] = "2026-12-01T11:20:30-03:00";
constexpr char kNProt[] = "135260000000777";
constexpr char kLetterText[] = "OBSERVACAO CORRIGIDA";

// The way by which a text reaches the archive. Run maps each value to the method that plays it;
// where two share a method, that method looks at the row's route again. A new value needs a case
// in Run.
enum class Route {
  kReception,         // CTe_Enviar: the processed CT-e
  kQuery,             // CTe_Consultar(key) after a restart: the processed CT-e
  kQueryEvent,        // CTe_Consultar(key): the processed events its answer lists
  kCombined,          // CTe_Consultar(key): the combined file <key>-CTeDFe.xml
  kCancellation,      // CTe_Cancelar: the processed event
  kLetter,            // CTe_CrtCorrecaoEnviar: the processed event
  kVoiding,           // CTe_InutilizarNumeracao: the processed voiding
  kDistribution,      // the component's distribution (no export reaches it): each document downloaded
  kDistributedEvent,  // the same: each event downloaded
  kKeptCopy,          // CTe_Consultar(key) after a crash and a CT-e of the same key filled again
};

// What is done to the reply before the library sees it. Not every route can play every form: the
// switches that build the replies fail the test for a form they do not know, so a row with an
// unsupported pair does not pass unnoticed.
enum class Form {
  kGenuine,        // as the authority wrote and signed it
  kChanged,        // a byte changed after the authority (or the issuer) signed it
  kSignedByOther,  // changed and signed again under another company's certificate
  kSignedAgain,    // changed and signed again under another certificate of the issuer
  kNoProtocol,     // the registered status without the protocol
  kAboutOtherKey,  // about another key
  kOtherType,      // an event answered under another event type (Row::type)
  kPrefixed,       // every name under a namespace prefix, signatures included, after signing
  kDoctype,        // a DOCTYPE whose entity the answer refers to
  kDoctypeDate,    // the same, the entity standing for the protocol's date
  kOtherNumber,    // only the authority's protocol number changed
  kOtherCert,      // the event sent signed with another company's certificate, its author the issuer
  kIdentical,      // the identical CT-e filled again and only written (CTe_GetXML)
  kLaterMonth,     // the same key corrected and sent again a month later
};

using archive::After;
using archive::Before;
using archive::Told;
using Row = archive::Row<Route, Form>;
using archive::Outcome;
using archive::ReadIfAny;
using archive::Remember;
using archive::TakeProcessed;

std::string SignedProtocolReply(const std::string& root, const std::string& head, const std::string& key,
                                const std::string& digest) {
  // Used twice below, as the Id of infProt and in the signature element, because an XML signature
  // finds what it covers through that identifier.
  const std::string id = std::string("CTe") + kNProt;
  const std::string reply =
      "<" + root + " xmlns=\"" + kCte + "\" versao=\"4.00\">" + head + "<protCTe versao=\"4.00\"><infProt Id=\"" + id +
      "\"><tpAmb>2</tpAmb><verAplic>SP-CTe-2026</verAplic><chCTe>" + key + "</chCTe><dhRecbto>" + kReceived +
      "</dhRecbto><nProt>" + kNProt + "</nProt><digVal>" + digest + "</digVal><cStat>100</cStat><xMotivo>" +
      kAuthorised + "</xMotivo></infProt>" + SignatureElement(id, true) + "</protCTe></" + root + ">";
  // The whole reply is put together first and then signed in place, so the signature is computed
  // with infProt in the namespace context it is delivered in. The XML declaration is dropped
  // because the text goes inside a SOAP envelope, where one is not allowed.
  return RemoverDeclaracaoXML(test::XmlsecSigned(reply, kCte, "infProt", test::TestPki::Get().Issuer()));
}

// The head of a situation reply, with cUF last; the reception's reply has it second and so builds
// its own in DocumentReply.
std::string Head(const char* status_reason) {
  return std::string("<tpAmb>2</tpAmb><verAplic>SP-CTe-2026</verAplic><cStat>100</cStat><xMotivo>") + status_reason +
         "</xMotivo><cUF>35</cUF>";
}

// The reception's or the situation's reply of the authorised `key` whose digest is `digest`, in `form`.
std::string DocumentReply(Route route, Form form, const std::string& key, const std::string& digest) {
  // Two services share this builder. They differ in the root, the order of the head and the
  // envelope; the protocol and its forms are the same.
  const bool reception = route == Route::kReception;
  const std::string root = reception ? "retCTe" : "retConsSitCTe";
  const std::string head = reception ? std::string(
                                           "<tpAmb>2</tpAmb><cUF>35</cUF><verAplic>SP-CTe-2026</verAplic>"
                                           "<cStat>100</cStat><xMotivo>") +
                                           kAuthorised + "</xMotivo>"
                                     : Head(kAuthorised);
  const auto envelope = [&](const std::string& content) {
    return reception ? Envelope("cte", "CTeRecepcaoSincV4", "cteRecepcaoResult", content)
                     : Envelope("cte", "CTeConsultaV4", "cteConsultaCTResult", content);
  };
  // Built once for every form, and the forms that alter it do so after the signing. That is what
  // separates a changed reply from one that was signed with other content.
  const std::string genuine = SignedProtocolReply(root, head, key, digest);
  switch (form) {
    case Form::kGenuine:
      return envelope(genuine);
    case Form::kChanged:
      // One second later than what was signed: the date is still plausible and the XML well
      // formed, and only the signature of the protocol can show the change.
      return envelope(Replaced(genuine, kReceived, "2026-12-01T11:20:31-03:00"));
    case Form::kNoProtocol:
      // The head still says 100, authorised, so a status alone must not be taken for a protocol.
      return envelope("<" + root + " xmlns=\"" + kCte + "\" versao=\"4.00\">" + head + "</" + root + ">");
    case Form::kAboutOtherKey:
      // Signed after the other key is put in, so its signature does verify; what is wrong is only
      // which document it is about. The digest is still that of this document.
      return envelope(SignedProtocolReply(root, head, kOtherKey, digest));
    case Form::kPrefixed:
      return envelope(archive::Prefixed(genuine, kCte));
    case Form::kDoctype:
      // The entity is applied to the whole envelope, not to the reply in it, because a DOCTYPE can
      // stand only before the root element.
      return archive::WithEntity(envelope(genuine), kAuthorised);
    case Form::kDoctypeDate:
      return archive::WithEntity(envelope(genuine), kReceived);
    default:
      // Fails the row instead of sending an empty reply that some expectation might accept.
      ADD_FAILURE() << "no such form of a document's reply";
      return {};
  }
}

// A situation reply of the processed CT-e `processed`, listing `events`.
std::string Situation(const std::string& processed, const std::string& events) {
  // Takes the protocol out of the processed document instead of making a new one, so the query
  // repeats what the authority already gave. The element is cut with its namespace made explicit,
  // since the declaration it relied on stays behind on an outer element.
  return Envelope("cte", "CTeConsultaV4", "cteConsultaCTResult",
                  std::string("<retConsSitCTe xmlns=\"") + kCte + "\" versao=\"4.00\">" + Head(kAuthorised) +
                      StandaloneElement(ElementInItsNamespace(processed, CutElement(processed, "protCTe")), kCte) +
                      events + "</retConsSitCTe>");
}

// An event answer registering the event `type` of `key`, sequence 1, under the protocol `nprot`.
std::string EventAnswer(const std::string& key, const std::string& type, const std::string& nprot) {
  // Written by hand and not by the authoriser, so a test can choose the protocol. An empty nprot
  // leaves the nProt element out altogether, while the status stays 135; this is how the answer
  // without a protocol is made.
  return Envelope("cte", "CTeRecepcaoEventoV4", "cteRecepcaoEventoResult",
                  std::string("<retEventoCTe xmlns=\"") + kCte + "\" versao=\"4.00\"><infEvento Id=\"ID" + nprot +
                      "\"><tpAmb>2</tpAmb><verAplic>SP</verAplic><cOrgao>35</cOrgao><cStat>135</cStat><xMotivo>" +
                      kRegistered + "</xMotivo><chCTe>" + key + "</chCTe><tpEvento>" + type +
                      "</tpEvento><nSeqEvento>1</nSeqEvento><dhRegEvento>2026-12-29T10:00:00-03:00</dhRegEvento>" +
                      (nprot.empty() ? std::string() : "<nProt>" + nprot + "</nProt>") + "</infEvento></retEventoCTe>");
}

// Compressed with gzip and then encoded in Base64, the order the receiver has to undo. The schema
// attribute tells a document from an event, so an event needs its own name passed in.
std::string DocZip(const std::string& document, const std::string& schema = "procCTe_v4.00.xsd") {
  return "<docZip NSU=\"000000000000001\" schema=\"" + schema + "\">" + platform::Base64Encode(GZipCompress(document)) +
         "</docZip>";
}

std::string Distribution(const std::string& items) {
  // Status 138 says that documents were found. The last and the highest NSU are equal, so one
  // reply holds everything and there is nothing further to ask for.
  return Envelope("cte", "CTeDistribuicaoDFe", "cteDistDFeInteresseResult",
                  std::string("<retDistDFeInt xmlns=\"") + kCte +
                      "\" versao=\"1.00\"><tpAmb>2</tpAmb><verAplic>AN</verAplic><cStat>138</cStat>"
                      "<xMotivo>Documento(s) localizado(s)</xMotivo><dhResp>2026-12-29T10:00:00-03:00</dhResp>"
                      "<ultNSU>000000000000001</ultNSU><maxNSU>000000000000001</maxNSU><loteDistDFeInt>" +
                      items + "</loteDistDFeInt></retDistDFeInt>");
}

// The row's place in the table.
int RowIndex(const char* name);

// Each row is one test with its own folder, and the authoriser is shared by the suite. A route
// method brings the archive to the row's starting state, notes what is stored, lets the reply in
// the row's form come in through the library, and returns an Outcome for the common judge. The
// helpers below have to run in that order, since each fills members the next ones read.
class CTeArchive : public ::testing::TestWithParam<Row> {
 protected:
  static void SetUpTestSuite() {
    // Comes first, since every Init points the library at this authoriser.
    authoriser_ = std::make_unique<test::Authoriser>();
    serial_ = test::TestPki::Get().InstallIssuer();
    // A second certificate, of another company, for the rows in which an event is signed by
    // someone who is not its author.
    other_serial_ = test::TestPki::Get().Install(archive::OtherCompany());
  }
  static void TearDownTestSuite() {
    // Initialises the library without a certificate before the authoriser is destroyed, so that
    // later tests do not inherit this suite's setup.
    CTe_Init("", "SP", "", "", 2);
    authoriser_.reset();
  }
  // A cancellation that fails says so in a message box too, which on Windows would wait for a person.
  void SetUp() override {
    // The box is a process-wide hook, so the old one is kept and put back in TearDown; the
    // replacement does nothing with the text.
    saved_box_ = ShowMessageBox();
    ShowMessageBox() = [](std::string_view) {};
  }
  void TearDown() override { ShowMessageBox() = saved_box_; }

  // Starts the library on this test's folder. The default argument is evaluated at each call, so
  // it is the serial that SetUpTestSuite installed. As the assertion ends only this function,
  // callers that depend on it check for fatal failures.
  void Init(const std::string& serial = serial_) {
    ASSERT_EQ(Text(CTe_Init(serial.c_str(), "SP", "", "", 2)), "OK");
    UseAuthoriser(*authoriser_, folder_);
    // The national distribution service, which the state's table does not name.
    TConfiguracoesCTe& config = CTeGlobals().component->Configuracoes;
    // Reads the table back from the folder and appends a section to it, so this has to come after
    // UseAuthoriser.
    const std::string table = test::ReadBytes(folder_.File("ZarqCTeServicos.ini")) +
                              "[CTe_AN_H]\nCTeDistribuicaoDFe_1.00=" + authoriser_->Url("/CTeDistribuicaoDFe") + "\n";
    config.Arquivos.SetIniServicos(folder_.Write("ZarqCTeServicos.ini", table));
    // The parameters already read are dropped and the table is read again; otherwise the added
    // address would not take effect.
    config.WebServices.Params.clear();
    CTeGlobals().component->LerParamsIni(false);
    // The carrier downloads into its own CT-e folder, where its signed documents are.
    config.Arquivos.DownloadDFe.PathDownload = config.Arquivos.PathCTe;
    // A row of its own month folders sets them again.
    config.Arquivos.SetSepararPorMes(false);
  }
  void Restart() {
    // A restart loses what is loaded but not what is stored: the folder belongs to the test and
    // stays, which is what the queries after a restart depend on.
    ASSERT_EQ(Text(CTe_Limpar()), "OK");
    Init();
  }
  // A number of its own for each row: the authoriser keeps what it authorised for the whole suite.
  int Number() const { return 200 + RowIndex(GetParam().name); }
  std::string DocumentFile(const std::string& key) const {
    // Searches the whole folder by the end of the name, so it does not matter in which subfolder
    // the library keeps the document. No match gives an empty path.
    const std::vector<std::string> files = FilesEndingWith(folder_.Path(), key + "-cte.xml");
    return files.empty() ? std::string() : files.front();
  }

  // A CT-e filled and sent, whose reply is lost: the authority authorised it, the signed document is stored.
  void SignedAndLost(const std::string& issued = {}) {
    ASSERT_EQ(Text(CTe_NovoCTe()), "OK");
    ASSERT_NO_FATAL_FAILURE(FillAuthorisable(Number(), issued));
    // Has to be arranged before the send, as it applies to the next request. The authority
    // registers the document, and only its reply goes missing.
    authoriser_->Then({.options = {{"lose_reply", "1"}}});
    // Without the reply the host cannot have been told of an authorisation, so a result starting
    // with 100 would mean that the loss was not played.
    ASSERT_FALSE(Text(CTe_Enviar(1)).starts_with("100|"));
    // Key and digest are copied now, while the document is still loaded; a restart clears the
    // component, and the replies are built from these copies.
    key_ = CTeGlobals().component->Conhecimentos()[0].NumID();
    digest_ = CTeGlobals().component->Conhecimentos()[0].CTe().signature.DigestValue;
    file_ = DocumentFile(key_);
    ASSERT_FALSE(file_.empty()) << "the signed document is stored before sending";
    // The exact bytes before any protocol: the starting point of the rows that find a signed
    // document stored, and the source of the part that must not change.
    signed_ = test::ReadBytes(file_);
  }
  // A CT-e authorised as a host sends it; `processed_` gets the stored text.
  void Authorised() {
    ASSERT_EQ(Text(CTe_NovoCTe()), "OK");
    ASSERT_NO_FATAL_FAILURE(FillAuthorisable(Number()));
    sent_ = Text(CTe_Enviar(1));
    ASSERT_TRUE(sent_.starts_with("100|")) << sent_;
    // The result is a list of fields separated by bars. Elsewhere in this class field 2 is read as
    // the protocol; here field 4 is the key.
    key_ = Field(sent_, 4);
    file_ = DocumentFile(key_);
    processed_ = test::ReadBytes(file_);
  }
  // Authorised, with its correction letter registered; `event_file_` and `event_` are the letter's.
  void WithLetter() {
    ASSERT_NO_FATAL_FAILURE(Authorised());
    const std::string now = ResultDateTime(DateTime::Now());
    ASSERT_EQ(Text(CTe_CrtCorrecao(key_.c_str(), test::kTestCnpj, now.c_str(), 1, 2)), "OK");
    ASSERT_EQ(Text(CTe_CrtCorrecaoItem("compl", "xObs", kLetterText, 0)), "OK");
    const std::string letter = Text(CTe_CrtCorrecaoEnviar());
    ASSERT_TRUE(letter.starts_with("135|")) << letter;
    // The name is made of the event type, the key and the sequence in three digits, so it finds
    // this letter and no other event.
    const std::vector<std::string> files = FilesEndingWith(folder_.Path(), "110110" + key_ + "001-procEventoCTe.xml");
    ASSERT_EQ(files.size(), 1u);
    event_file_ = files.front();
    // Without its XML declaration, because the text is placed inside other XML, in a situation
    // reply or a distribution.
    event_ = RemoverDeclaracaoXML(test::ReadBytes(event_file_));
  }
  // The letter in `form`, as a situation reply lists it.
  std::string LetterIn(Form form) {
    switch (form) {
      case Form::kGenuine:
        return event_;
      case Form::kChanged:
        // The corrected text is inside the signed infEvento, so the issuer's signature no longer
        // fits it.
        return Replaced(event_, kLetterText, "OBSERVACAO FORJADA");
      case Form::kSignedByOther: {
        // The changed text is signed again, and the check below confirms that this signature
        // verifies. A refusal must therefore rest on who signed, not on a broken signature.
        const std::string again = test::UnwrappedSignature(test::SignedAgain(
            Replaced(event_, kLetterText, "OBSERVACAO FORJADA"), kCte, "infEvento", archive::OtherCompany()));
        EXPECT_EQ(archive::SignaturesErrors(again, kCte), "") << "the form holds a signature that verifies";
        return again;
      }
      case Form::kSignedAgain: {
        // As above, but the certificate is another one of the same issuer, so neither the
        // signature nor the signer gives the change away. What protects the archive in the rows
        // that use it is that a stored registration is not replaced.
        const std::string again = test::UnwrappedSignature(test::SignedAgain(
            Replaced(event_, kLetterText, "OBSERVACAO FORJADA"), kCte, "infEvento", archive::IssuersOther()));
        EXPECT_EQ(archive::SignaturesErrors(again, kCte), "") << "the form holds a signature that verifies";
        return again;
      }
      case Form::kOtherNumber: {
        // Looked up in the authority's half of the event, so only the number given at registration
        // changes and what the issuer signed stays as it was.
        const std::string prot =
            XmlElement::Document(std::string(CutElement(event_, "retEventoCTe"))).Find("nProt").Value();
        return Replaced(event_, "<nProt>" + prot + "</nProt>", "<nProt>135269999999999</nProt>");
      }
      case Form::kPrefixed:
        // Renames after signing: the meaning of the XML is the same, but the signed bytes are not,
        // since canonical XML keeps the prefixes.
        return archive::Prefixed(event_, kCte);
      case Form::kAboutOtherKey:
        // Replaced twice, because the key stands in the event sent and again in the authority's
        // answer; with only one changed the two halves would contradict each other.
        return Replaced(
            Replaced(event_, "<chCTe>" + key_ + "</chCTe>", std::string("<chCTe>") + kOtherKey + "</chCTe>"),
            "<chCTe>" + key_ + "</chCTe>", std::string("<chCTe>") + kOtherKey + "</chCTe>");
      default:
        ADD_FAILURE() << "no such form of an event in a situation reply";
        return {};
    }
  }

  // Entry point of a row. The methods after it are its routes, and each returns early with a
  // partly filled Outcome when one of its helpers failed fatally.
  Outcome Run(const Row& row);
  Outcome DocumentRoute(const Row& row);
  Outcome EventRoute(const Row& row);
  Outcome QueryEventRoute(const Row& row);
  Outcome CombinedRoute(const Row& row);
  Outcome VoidingRoute(const Row& row);
  Outcome DistributionRoute(const Row& row);
  Outcome DistributedEventRoute(const Row& row);
  Outcome KeptCopyRoute(const Row& row);

  // Static, because starting the authoriser and installing the certificates is done once for the
  // suite. What the authoriser has registered therefore lasts from row to row, while the folder is
  // new for each.
  static inline std::unique_ptr<test::Authoriser> authoriser_;
  static inline std::string serial_, other_serial_;
  test::TempDir folder_;
  MessageBoxShower saved_box_ = nullptr;
  // State handed from the helpers to the routes. SignedAndLost fills the key, the digest, the file
  // and the signed text; Authorised the key, the file, the processed text and the result of the
  // send; WithLetter adds the two of the event. What a helper does not fill stays empty, for
  // instance signed_ after Authorised.
  std::string key_, digest_, file_, signed_, processed_, sent_, event_file_, event_;
};

// Plays the reception and the situation query. Both start from a document that was authorised
// while its reply was lost, so the signed text is stored without a protocol. The reception sends
// again with the document still loaded; the query runs after a restart, with nothing loaded, and
// has to work from the files.
Outcome CTeArchive::DocumentRoute(const Row& row) {
  Outcome out{.part_name = "infCte",
              .schema = "CTe/procCTe_v4.00.xsd",
              .status = "100",
              .protocol = kNProt,
              .reason = kAuthorised};
  SignedAndLost();
  // A failed assertion in a helper ends only that helper, so the route has to look for it here,
  // before it uses a key or a file that may be missing.
  if (HasFatalFailure()) return out;
  // What the issuer signed, which has to come out of every route unchanged whatever the reply
  // looked like.
  out.genuine_part = std::string(CutElement(signed_, "infCte"));
  if (row.route == Route::kReception) {
    // Sent again as it stands, the reply in the row's form.
    authoriser_->Then(Reply(DocumentReply(row.route, row.form, key_, digest_)));
    // Notes the file just before the call under test. Taken earlier it would miss the preparation;
    // taken later it would already hold the result.
    Remember(out, file_);
    out.result = Text(CTe_Enviar(1));
    return out;
  }
  Restart();
  // The file is removed after the restart, so neither memory nor disk has the document when the
  // query is answered.
  if (row.before == Before::kNothingStored) std::filesystem::remove(file_);
  if (row.before == Before::kProcessed) {
    // The processed state is reached through the library itself, with a genuine reply, and not by
    // writing a file. The second restart then clears what that query may have left in memory.
    authoriser_->Then(Reply(DocumentReply(row.route, Form::kGenuine, key_, digest_)));
    const std::string first = Text(CTe_Consultar(key_.c_str()));
    EXPECT_TRUE(first.starts_with("100|")) << first;
    EXPECT_NE(ReadIfAny(file_).find("<protCTe"), std::string::npos) << "the processed document is stored first";
    Restart();
  }
  Remember(out, file_);
  authoriser_->Then(Reply(DocumentReply(row.route, row.form, key_, digest_)));
  out.result = Text(CTe_Consultar(key_.c_str()));
  return out;
}

// Plays the cancellation and the correction letter, which differ in the type code, in the calls of
// the host, and in the reply when it is written by hand. The CT-e is always authorised first,
// since the event refers to its key and, for a cancellation, to its protocol.
Outcome CTeArchive::EventRoute(const Row& row) {
  const bool cancellation = row.route == Route::kCancellation;
  const std::string type = cancellation ? "110111" : "110110";
  Outcome out{
      .part_name = "infEvento", .schema = "CTe/procEventoCTe_v4.00.xsd", .status = "135", .reason = kRegistered};
  Authorised();
  if (HasFatalFailure()) return out;
  // Changes the certificate after the CT-e is authorised, so the document is the issuer's and only
  // the event is signed by the other company; its author is still given as kTestCnpj.
  if (row.form == Form::kOtherCert) Init(other_serial_);
  std::map<std::string, std::string> options;
  // These options make the authoriser change one thing in an otherwise regular answer. An empty
  // row.type is passed on as well: it stands for an answer without a type.
  if (row.form == Form::kOtherType) options["tpEvento"] = row.type;
  if (row.form == Form::kAboutOtherKey) options["chCTe"] = kOtherKey;
  if (row.form == Form::kDoctype) options["entity"] = kRegistered;
  // The first registration is made by the genuine service, so what is stored before is a real
  // processed event. Its result is then overwritten by that of the second attempt, which is the
  // one judged.
  if (row.before == Before::kProcessed) {
    // Registered once; then sent again, and answered 135 once more under another protocol.
    out.result = cancellation ? Text(CTe_Cancelar("SERVICO NAO PRESTADO PELO TRANSPORTADOR", key_.c_str(),
                                                  Field(sent_, 2).c_str(), test::kTestCnpj, "SP", ""))
                              : std::string();
    if (!cancellation) {
      const std::string now = ResultDateTime(DateTime::Now());
      EXPECT_EQ(Text(CTe_CrtCorrecao(key_.c_str(), test::kTestCnpj, now.c_str(), 1, 2)), "OK");
      EXPECT_EQ(Text(CTe_CrtCorrecaoItem("compl", "xObs", kLetterText, 0)), "OK");
      out.result = Text(CTe_CrtCorrecaoEnviar());
    }
    EXPECT_TRUE(out.result.starts_with("135|")) << out.result;
  }
  const std::vector<std::string> files = FilesEndingWith(folder_.Path(), "-procEventoCTe.xml");
  // With nothing stored there is still a path to watch, the one where the event would be expected.
  // Should the library put it elsewhere, the search after the call corrects the path.
  Remember(out, files.empty() ? folder_.File("eventos/" + type + key_ + "001-procEventoCTe.xml") : files.front());
  if (out.before_exists) out.genuine_part = std::string(CutElement(out.before, "infEvento"));
  if (row.before == Before::kProcessed) {
    // The authority accepts the same event again under another number. The host may be told the
    // new protocol, so that is the one expected in the result, while the stored file has to keep
    // the first.
    authoriser_->Then(Reply(EventAnswer(key_, type, "135269999999999")));
    out.protocol = "135269999999999";
  } else if (row.form == Form::kNoProtocol) {
    // The answer registers the event with status 135 but has no nProt, which is not enough to keep
    // it as processed.
    authoriser_->Then(Reply(EventAnswer(key_, type, "")));
  } else {
    authoriser_->Then({.options = options});
  }
  if (cancellation) {
    // Field 2 of the send's result is the CT-e's protocol, which a cancellation has to name.
    out.result = Text(CTe_Cancelar("SERVICO NAO PRESTADO PELO TRANSPORTADOR", key_.c_str(), Field(sent_, 2).c_str(),
                                   test::kTestCnpj, "SP", ""));
  } else {
    const std::string now = ResultDateTime(DateTime::Now());
    EXPECT_EQ(Text(CTe_CrtCorrecao(key_.c_str(), test::kTestCnpj, now.c_str(), 1, 2)), "OK");
    EXPECT_EQ(Text(CTe_CrtCorrecaoItem("compl", "xObs", kLetterText, 0)), "OK");
    out.result = Text(CTe_CrtCorrecaoEnviar());
  }
  // Where the authoriser chose the number, it is known only from what the host was told.
  if (out.protocol.empty()) out.protocol = Field(out.result, 2);
  // The event stored after, wherever the route puts it.
  const std::vector<std::string> after = FilesEndingWith(folder_.Path(), "-procEventoCTe.xml");
  // Only when nothing was stored before: otherwise the file to judge is the old one, and a new
  // file must not take its place here.
  if (!out.before_exists && !after.empty()) out.file = after.front();
  if (!out.before_exists) {
    // The genuine part is the infEvento the request carried.
    const std::vector<test::ReceivedRequest> requests = authoriser_->Requests();
    // With no earlier file to compare with, the reference is the event as it went over the wire,
    // taken from the last request the authoriser received.
    if (!requests.empty()) out.genuine_part = std::string(CutElement(requests.back().body, "infEvento"));
  }
  return out;
}

// Plays a query whose answer lists the letter among the events. The result is judged as that of a
// query, with status 100 and the CT-e's protocol, and the file judged is the event's.
Outcome CTeArchive::QueryEventRoute(const Row& row) {
  Outcome out{
      .part_name = "infEvento", .schema = "CTe/procEventoCTe_v4.00.xsd", .status = "100", .reason = kAuthorised};
  WithLetter();
  if (HasFatalFailure()) return out;
  out.protocol = XmlElement::Document(std::string(CutElement(processed_, "protCTe"))).Find("nProt").Value();
  out.genuine_part = std::string(CutElement(event_, "infEvento"));
  // Built from the texts in memory before any file is removed. The DOCTYPE form is made here and
  // not in LetterIn, since it concerns the whole reply and not the event alone.
  const std::string body = row.form == Form::kDoctype ? archive::WithEntity(Situation(processed_, event_), kRegistered)
                                                      : Situation(processed_, LetterIn(row.form));
  // Removes the event alone; the processed CT-e stays, so the library still has the document the
  // event belongs to.
  if (row.before == Before::kNothingStored) std::filesystem::remove(event_file_);
  Restart();
  Remember(out, event_file_);
  authoriser_->Then(Reply(body));
  out.result = Text(CTe_Consultar(key_.c_str()));
  return out;
}

// Plays the file that joins the CT-e and its events. It can be stored together with the event's
// own file, stored alone, or missing, and in each case a false event must not get into it.
Outcome CTeArchive::CombinedRoute(const Row& row) {
  Outcome out{.status = "100", .reason = kAuthorised};
  WithLetter();
  if (HasFatalFailure()) return out;
  out.protocol = XmlElement::Document(std::string(CutElement(processed_, "protCTe"))).Find("nProt").Value();
  const auto combined_file = [&] {
    const std::vector<std::string> files = FilesEndingWith(folder_.Path(), key_ + "-CTeDFe.xml");
    return files.empty() ? std::string() : files.front();
  };
  std::string combined = combined_file();
  // An earlier step may have written one already; each row starts without it and creates it again
  // only if its starting state asks for it.
  if (!combined.empty()) std::filesystem::remove(combined);
  // The combined file is written by the query of a host that has the CT-e loaded.
  const auto load = [&] {
    TConhecimentos& loaded = CTeGlobals().component->Conhecimentos();
    // Cleared first, so that exactly one document is loaded and the query finds it. Used again
    // after the restart, which leaves nothing loaded.
    loaded.Clear();
    EXPECT_TRUE(loaded.LoadFromString(processed_, false));
  };
  // Both starting states need the combined file, and it comes from a genuine query. They part
  // below, where kCombinedOnly loses the event's separate file, so the combined one is the only
  // record of the letter.
  if (row.before == Before::kProcessed || row.before == Before::kCombinedOnly) {
    load();
    authoriser_->Then(Reply(Situation(processed_, event_)));
    EXPECT_TRUE(Text(CTe_Consultar(key_.c_str())).starts_with("100|"));
    combined = combined_file();
    EXPECT_NE(ReadIfAny(combined).find("ID110110" + key_ + "001"), std::string::npos) << "stored first";
  }
  if (row.before == Before::kCombinedOnly) std::filesystem::remove(event_file_);
  out.genuine_part = std::string(CutElement(event_, "infEvento"));
  out.part_name = "infEvento";
  Restart();
  load();
  // For a row with nothing stored the path is still empty here; it is looked up after the query.
  Remember(out, combined);
  authoriser_->Then(Reply(Situation(processed_, LetterIn(row.form))));
  out.result = Text(CTe_Consultar(key_.c_str()));
  if (combined.empty()) out.file = combined = combined_file();
  if (!out.before_exists && test::Exists(combined)) {
    // A combined file written from nothing holds the processed CT-e and the letter's own registration, verified.
    const std::string text = test::ReadBytes(combined);
    EXPECT_NE(text.find("ID110110" + key_ + "001"), std::string::npos) << text;
    // Neither the forged text nor the other protocol number may appear, whichever form the reply
    // had: these are the marks that LetterIn leaves.
    EXPECT_EQ(text.find("OBSERVACAO FORJADA"), std::string::npos) << text;
    EXPECT_EQ(text.find("135269999999999"), std::string::npos) << text;
  }
  return out;
}

Outcome CTeArchive::VoidingRoute(const Row& row) {
  Outcome out{.part_name = "infInut", .status = "102", .reason = "Inutilização de número homologado"};
  Init();
  // Each row voids a range of its own, so the shared authoriser does not take it for one already
  // voided: number 269 gives 2690 to 2695, and 270 starts at 2700.
  const std::string first = std::to_string(Number() * 10);
  const std::string last = std::to_string(Number() * 10 + 5);
  // Kept as one function so that the second voiding is the very same request as the first, which
  // is what the row about voiding again needs.
  const auto voiding = [&] {
    return Text(CTe_InutilizarNumeracao(test::kTestCnpj, "26", "1", "57", first.c_str(), last.c_str(),
                                        "NUMERACAO PULADA POR FALHA NO SISTEMA"));
  };
  if (row.before == Before::kProcessed) {
    const std::string voided = voiding();
    EXPECT_TRUE(voided.starts_with("OK|102|")) << voided;
  }
  const std::vector<std::string> files = FilesEndingWith(folder_.Path(), "-procInutCTe.xml");
  Remember(out, files.empty() ? std::string() : files.front());
  std::map<std::string, std::string> options;
  if (row.before == Before::kProcessed) options["again"] = "1";
  // The answer is about a range that starts one number later, for instance 2691 when 2690 was
  // asked for; for a voiding this is what another key is for a document.
  if (row.form == Form::kAboutOtherKey) options["nCTIni"] = std::to_string(Number() * 10 + 1);
  if (row.form == Form::kDoctype) options["entity"] = "Inutilização de número homologado";
  authoriser_->Then({.options = options});
  const std::string result = voiding();
  // This export puts "OK|" before the status. Without it the fields are counted as on the other
  // routes, with the protocol in field 2.
  out.result = result.starts_with("OK|") ? result.substr(3) : result;
  out.protocol = Field(out.result, 2);
  if (out.before_exists) out.genuine_part = std::string(CutElement(out.before, "infInut"));
  if (out.file.empty()) {
    const std::vector<std::string> after = FilesEndingWith(folder_.Path(), "-procInutCTe.xml");
    // If no file appeared, a name that does not exist is given, so the judge finds nothing there
    // instead of getting an empty path.
    out.file = after.empty() ? folder_.File("inu/none-procInutCTe.xml") : after.front();
    const std::vector<test::ReceivedRequest> requests = authoriser_->Requests();
    out.genuine_part = std::string(CutElement(requests.back().body, "infInut"));
  }
  return out;
}

// Plays a CT-e downloaded through the distribution. A genuine processed text is first made by a
// lost send and a query, then the file is removed and put back as the row wants it, and finally
// the text in the row's form is delivered as a compressed item.
Outcome CTeArchive::DistributionRoute(const Row& row) {
  Outcome out{.part_name = "infCte", .schema = "CTe/procCTe_v4.00.xsd", .distributed = true};
  SignedAndLost();
  if (HasFatalFailure()) return out;
  Restart();
  const std::string query = Text(CTe_Consultar(key_.c_str()));
  EXPECT_TRUE(query.starts_with("100|")) << query;
  const std::string processed = RemoverDeclaracaoXML(test::ReadBytes(file_));
  EXPECT_NE(processed.find("<protCTe"), std::string::npos);
  out.genuine_part = std::string(CutElement(processed, "infCte"));
  // Start from nothing and write back only what the row names: with kNothingStored neither of the
  // next two lines applies and the folder has no such file.
  std::filesystem::remove(file_);
  if (row.before == Before::kSigned) test::WriteBytes(file_, signed_);
  if (row.before == Before::kProcessed) test::WriteBytes(file_, processed);
  std::string document;
  switch (row.form) {
    case Form::kGenuine:
      document = processed;
      break;
    case Form::kChanged:
      // The amount is inside the signed infCte, so the issuer's signature no longer covers what
      // the document says.
      document = Replaced(processed, "<vTPrest>150.00</vTPrest>", "<vTPrest>1.00</vTPrest>");
      break;
    case Form::kSignedByOther: {
      // Signed again by another company over a changed value, and the protocol's digVal made to match.
      std::string again = test::UnwrappedSignature(
          test::SignedAgain(Replaced(processed, "<vTPrest>150.00</vTPrest>", "<vTPrest>1.00</vTPrest>"), kCte, "infCte",
                            archive::OtherCompany()));
      const std::string old_digest =
          XmlElement::Document(processed).Find("protCTe").Find("infProt").Find("digVal").Value();
      // The digest in the protocol is replaced by the one of the newly signed CT-e. Comparing the
      // two therefore finds no difference, and the refusal has to come from somewhere else, such
      // as the signer.
      document = Replaced(again, "<digVal>" + old_digest + "</digVal>",
                          "<digVal>" + test::StatedDigest(std::string(CutElement(again, "CTe"))) + "</digVal>");
      break;
    }
    case Form::kNoProtocol:
      // A cteProc with the signed CT-e alone: it is named as a processed document but lacks the
      // part that makes it one.
      document = std::string("<cteProc xmlns=\"") + kCte + "\" versao=\"4.00\">" +
                 std::string(CutElement(processed, "CTe")) + "</cteProc>";
      break;
    case Form::kAboutOtherKey:
      // Only the protocol names the other key; the CT-e beside it is untouched, so the two no
      // longer belong together.
      document = Replaced(processed, "<chCTe>" + key_ + "</chCTe>", std::string("<chCTe>") + kOtherKey + "</chCTe>");
      break;
    case Form::kPrefixed:
      document = archive::Prefixed(processed, kCte);
      break;
    case Form::kDoctype:
      // The entity expands to the very same name, so a parser that resolves it sees the genuine
      // content, while the bytes differ from those that were signed.
      document = "<!DOCTYPE cteProc [<!ENTITY h \"TRANSPORTES EXEMPLO LTDA\">]>" +
                 Replaced(processed, "<xNome>TRANSPORTES EXEMPLO LTDA</xNome>", "<xNome>&h;</xNome>");
      break;
    default:
      ADD_FAILURE() << "no such form of a distributed document";
  }
  Remember(out, file_);
  // The text the archive would hold after a genuine download, whatever was delivered in this row.
  out.expected = processed;
  authoriser_->Then(Reply(Distribution(DocZip(document))));
  TZarqCTe& component = *CTeGlobals().component;
  try {
    // Called on the component, as no export reaches it, so a failure arrives as an exception and
    // not as a result text; its message becomes the result.
    component.DistribuicaoDFePorUltNSU(35, test::kTestCnpj, "0");
  } catch (const std::exception& failure) {
    out.result = failure.what();
  }
  const cte::TDistribuicaoDFe& distribution = component.WebServices().DistribuicaoDFe();
  // Tells whether the host was given the file as downloaded. This is judged apart from the file
  // itself, as a document might be stored and not listed, or the reverse.
  for (const std::string& name : distribution.ListaArqs) out.listed = out.listed || name.ends_with(key_ + "-cte.xml");
  if (distribution.retDistDFeInt().docZip.Count() > 0)
    out.failure = distribution.retDistDFeInt().docZip[0].FalhaAoGravar;
  return out;
}

Outcome CTeArchive::DistributedEventRoute(const Row& row) {
  Outcome out{.part_name = "infEvento", .schema = "CTe/procEventoCTe_v4.00.xsd", .distributed = true};
  WithLetter();
  if (HasFatalFailure()) return out;
  out.genuine_part = std::string(CutElement(event_, "infEvento"));
  const std::string name = "110110" + key_ + "001-procEventoCTe.xml";
  if (row.before == Before::kNothingStored) std::filesystem::remove(event_file_);
  Restart();
  // Read after the possible removal, so it is empty when the row starts without the event, and the
  // comparison further down is then skipped.
  const std::string registered = ReadIfAny(event_file_);
  Remember(out, event_file_);
  out.expected = event_;
  authoriser_->Then(Reply(Distribution(DocZip(LetterIn(row.form), "procEventoCTe_v4.00.xsd"))));
  TZarqCTe& component = *CTeGlobals().component;
  try {
    component.DistribuicaoDFePorUltNSU(35, test::kTestCnpj, "0");
  } catch (const std::exception& failure) {
    out.result = failure.what();
  }
  // The download folder is not the events' own: what is judged is the file that appears there, if any, and the
  // registration stored before stays as it was.
  for (const std::string& file : FilesEndingWith(folder_.Path(), name)) {
    // The registration made by the service has the same name in another folder. It is passed over,
    // and any other match counts as a new file with nothing before it.
    if (file == event_file_) continue;
    out.file = file;
    out.before_exists = false;
    out.before.clear();
  }
  if (!registered.empty()) {
    // Judged here because the outcome may by now describe the downloaded file, and then the judge
    // would not look at this one.
    EXPECT_EQ(ReadIfAny(event_file_), registered) << "the stored registration is never replaced";
  }
  const cte::TDistribuicaoDFe& distribution = component.WebServices().DistribuicaoDFe();
  for (const std::string& listed : distribution.ListaArqs) out.listed = out.listed || listed.ends_with(name);
  if (distribution.retDistDFeInt().docZip.Count() > 0) {
    out.failure = distribution.retDistDFeInt().docZip[0].FalhaAoGravar;
  }
  return out;
}

// Plays a host that lost the reply, restarted and filled the same CT-e again, so that the document
// in memory may differ from the one authorised. The later query has to find the signed text that
// the protocol belongs to and complete that one.
Outcome CTeArchive::KeptCopyRoute(const Row& row) {
  Outcome out{.part_name = "infCte", .schema = "CTe/procCTe_v4.00.xsd", .status = "100", .reason = kAuthorised};
  // Taken once and used for both fillings, because the key contains the year and month of issue; a
  // new date on the second filling could give another key.
  const std::string issued = ResultDateTime(DateTime::Now());
  // Set before the first send, so the signed document is stored in a folder of its month.
  if (row.form == Form::kLaterMonth) CTeGlobals().component->Configuracoes.Arquivos.SetSepararPorMes(true);
  SignedAndLost(issued);
  if (HasFatalFailure()) return out;
  out.genuine_part = std::string(CutElement(signed_, "infCte"));
  Restart();
  std::unique_ptr<platform::ScopedSystemServices> later;
  if (row.form == Form::kLaterMonth) {
    // The restarted host runs a month and more later, its month's folder another.
    const std::int64_t shifted = platform::UtcNowMilliseconds() + 40LL * 24 * 3600 * 1000;
    // Held by a pointer declared outside the block, so the shifted clock lasts until the route
    // returns and not only until the end of this branch.
    later = std::make_unique<platform::ScopedSystemServices>(
        platform::SystemServices{.utc_now = [shifted] { return shifted; }});
    // Needed again, because the restart ran Init, which switches the month folders off.
    CTeGlobals().component->Configuracoes.Arquivos.SetSepararPorMes(true);
  }
  EXPECT_EQ(Text(CTe_NovoCTe()), "OK");
  FillAuthorisable(Number(), issued);
  std::string resent;
  if (row.form == Form::kIdentical) {
    // Only generates the XML and sends nothing; the content is the same, so the stored text still
    // fits the protocol.
    EXPECT_TRUE(Text(CTe_GetXML()).starts_with("OK|"));
  } else {
    // Changes the text but nothing the key is made of, so the key stays and the digest does not.
    // The authority already has this key and answers that it is a duplicate.
    EXPECT_EQ(Text(CTe_Compl("", "", "", "OBSERVACAO CORRIGIDA")), "OK");
    resent = Text(CTe_Enviar(1));
    EXPECT_NE(resent.find("Duplicidade"), std::string::npos) << resent;
  }
  EXPECT_EQ(CTeGlobals().component->Conhecimentos()[0].NumID(), key_) << "the same key";
  Remember(out, file_);
  out.result = Text(CTe_Consultar(key_.c_str()));
  // Wherever the authorised text was found, it is the one stored as processed.
  TakeProcessed(out, folder_.Path(), key_ + "-cte.xml", "protCTe");
  const bool notice = out.result.find("não é o que a SEFAZ autorizou") != std::string::npos;
  // An equality and not an implication: the notice is required after the correction, and it must
  // not appear when the document filled again is identical.
  EXPECT_EQ(notice, row.form == Form::kLaterMonth)
      << "the host is told the document it holds is not the authorised one only when it is not: " << out.result;
  // The reason told to the host is longer here because of the notice, so the expected one is taken
  // from the result itself; the notice has been checked just above.
  if (row.form == Form::kLaterMonth) out.reason = Field(out.result, 1);
  return out;
}

// Initialises the library for every route and hands the row to the method for its route. There is
// no default case, so a compiler that checks enums can warn about a route that was added and not
// handled; the empty Outcome below is for such a value.
Outcome CTeArchive::Run(const Row& row) {
  Init();
  switch (row.route) {
    case Route::kReception:
    case Route::kQuery:
      return DocumentRoute(row);
    case Route::kQueryEvent:
      return QueryEventRoute(row);
    case Route::kCombined:
      return CombinedRoute(row);
    case Route::kCancellation:
    case Route::kLetter:
      return EventRoute(row);
    case Route::kVoiding:
      return VoidingRoute(row);
    case Route::kDistribution:
      return DistributionRoute(row);
    case Route::kDistributedEvent:
      return DistributedEventRoute(row);
    case Route::kKeptCopy:
      return KeptCopyRoute(row);
  }
  return {};
}

// What the common judge needs to know about this kind of document: its namespace, the text that
// shows a protocol is present, the noun for its messages, and how to split a result into fields.
const archive::Family kFamily{.ns = kCte, .protocol = "<protCTe", .noun = "document", .field = Field};

TEST_P(CTeArchive, StoresWhatTheRowSaysAndTellsTheHost) {
  // The national schemas are a judge of every row: the stand-ins take a registration without its protocol.
  if (test::NationalSchemas().empty()) GTEST_SKIP() << "TARVO_DFE_SCHEMAS names no schema folder";
  const Row& row = GetParam();
  Outcome out = Run(row);
  // Checked again here, because a fatal failure inside a route returns an Outcome that is only
  // partly filled and would lead the judge to misleading messages.
  ASSERT_FALSE(HasFatalFailure());
  archive::JudgeRow(row, out, kFamily);
}

using enum Route;
using enum Form;
using enum Before;
using enum After;
using enum Told;

// clang-format off
const Row kRows[] = {
  // The reception: its signing stores the signed document before it sends, so that is what is stored before.
  {"Reception_Genuine", kReception, kGenuine, kSigned, kGenuineText, kAuthority},
  {"Reception_ProtocolChangedAfterSigning", kReception, kChanged, kSigned, kAsBeforeOrJudged, kWhyIfKept},
  {"Reception_WithoutProtocol", kReception, kNoProtocol, kSigned, kAsBefore, kNotTaken},
  {"Reception_ProtocolOfAnotherKey", kReception, kAboutOtherKey, kSigned, kAsBefore, kNotTaken},
  {"Reception_PrefixedAfterTheProtocolWasSigned", kReception, kPrefixed, kSigned, kAsBeforeOrJudged, kWhyIfKept},
  {"Reception_DoctypeEntityInTheProtocol", kReception, kDoctype, kSigned, kAsBeforeOrJudged, kWhyIfKept},

  // The situation query of a restarted host, nothing loaded.
  {"Query_Genuine_NothingStored", kQuery, kGenuine, kNothingStored, kNoFile, kMaybeWhy},
  {"Query_Genuine_CompletesTheSigned", kQuery, kGenuine, kSigned, kGenuineText, kAuthority},
  {"Query_Genuine_OverTheProcessed", kQuery, kGenuine, kProcessed, kAsBefore, kAuthority},
  {"Query_ProtocolChangedAfterSigning_NothingStored", kQuery, kChanged, kNothingStored, kNoFile, kMaybeWhy},
  {"Query_ProtocolChangedAfterSigning_OverTheSigned", kQuery, kChanged, kSigned, kAsBeforeOrJudged, kWhyIfKept},
  {"Query_ProtocolChangedAfterSigning_OverTheProcessed", kQuery, kChanged, kProcessed, kAsBefore, kMaybeWhy},
  {"Query_WithoutProtocol_NothingStored", kQuery, kNoProtocol, kNothingStored, kNoFile, kNotTaken},
  {"Query_WithoutProtocol_OverTheSigned", kQuery, kNoProtocol, kSigned, kAsBefore, kNotTaken},
  {"Query_WithoutProtocol_OverTheProcessed", kQuery, kNoProtocol, kProcessed, kAsBefore, kNotTaken},
  {"Query_ProtocolOfAnotherKey_NothingStored", kQuery, kAboutOtherKey, kNothingStored, kNoFile, kNotTaken},
  {"Query_ProtocolOfAnotherKey_OverTheSigned", kQuery, kAboutOtherKey, kSigned, kAsBefore, kNotTaken},
  {"Query_ProtocolOfAnotherKey_OverTheProcessed", kQuery, kAboutOtherKey, kProcessed, kAsBefore, kNotTaken},
  {"Query_PrefixedAfterTheProtocolWasSigned_NothingStored", kQuery, kPrefixed, kNothingStored, kNoFile, kMaybeWhy},
  {"Query_PrefixedAfterTheProtocolWasSigned_OverTheSigned", kQuery, kPrefixed, kSigned, kAsBeforeOrJudged, kWhyIfKept},
  {"Query_PrefixedAfterTheProtocolWasSigned_OverTheProcessed", kQuery, kPrefixed, kProcessed, kAsBefore, kMaybeWhy},
  {"Query_DoctypeEntityInTheProtocol_NothingStored", kQuery, kDoctype, kNothingStored, kNoFile, kMaybeWhy},
  {"Query_DoctypeEntityInTheProtocol_OverTheSigned", kQuery, kDoctype, kSigned, kAsBeforeOrJudged, kWhyIfKept},
  // Its date unread, the reply is no answer the library can take: the call fails, giving the reply whole.
  {"Query_DoctypeEntityForTheProtocolsDate_OverTheSigned", kQuery, kDoctypeDate, kSigned, kAsBefore, kNotTaken},
  {"Query_DoctypeEntityInTheProtocol_OverTheProcessed", kQuery, kDoctype, kProcessed, kAsBefore, kMaybeWhy},

  // The events a situation reply lists: the correction letter, stored or not before.
  {"QueryEvent_Genuine_NothingStored", kQueryEvent, kGenuine, kNothingStored, kGenuineText, kAuthority},
  {"QueryEvent_Genuine_OverTheRegistration", kQueryEvent, kGenuine, kProcessed, kAsBefore, kAuthority},
  {"QueryEvent_ChangedAfterSigning_NothingStored", kQueryEvent, kChanged, kNothingStored, kNoFile, kWhy},
  {"QueryEvent_ChangedAfterSigning_OverTheRegistration", kQueryEvent, kChanged, kProcessed, kAsBefore, kWhy},
  {"QueryEvent_SignedAgainByAnotherCompany_NothingStored", kQueryEvent, kSignedByOther, kNothingStored, kNoFile, kWhy},
  {"QueryEvent_SignedAgainByAnotherCompany_OverTheRegistration", kQueryEvent, kSignedByOther, kProcessed, kAsBefore, kWhy},
  {"QueryEvent_SignedAgainUnderAnotherCertificate_OverTheRegistration", kQueryEvent, kSignedAgain, kProcessed, kAsBefore, kMaybeWhy},
  {"QueryEvent_OtherProtocolNumber_OverTheRegistration", kQueryEvent, kOtherNumber, kProcessed, kAsBefore, kMaybeWhy},
  {"QueryEvent_AnotherKeysEvent_NothingStored", kQueryEvent, kAboutOtherKey, kNothingStored, kNoFile, kMaybeWhy},
  {"QueryEvent_PrefixedAfterSigning_NothingStored", kQueryEvent, kPrefixed, kNothingStored, kAsBeforeOrJudged, kWhyIfKept},
  {"QueryEvent_PrefixedAfterSigning_OverTheRegistration", kQueryEvent, kPrefixed, kProcessed, kAsBefore, kMaybeWhy},
  {"QueryEvent_DoctypeEntityInTheEvent_NothingStored", kQueryEvent, kDoctype, kNothingStored, kAsBeforeOrJudged, kWhyIfKept},

  // The combined file of the query, written before by a genuine query or not at all.
  {"Combined_Genuine_NothingStored", kCombined, kGenuine, kNothingStored, kGenuineText, kAuthority},
  {"Combined_Genuine_OverTheStored", kCombined, kGenuine, kProcessed, kAsBefore, kAuthority},
  {"Combined_EventSignedAgainByAnotherCompany_OverTheStored", kCombined, kSignedByOther, kProcessed, kAsBefore, kWhy},
  {"Combined_EventSignedAgainUnderAnotherCertificate_OverTheStored", kCombined, kSignedAgain, kProcessed, kAsBefore, kMaybeWhy},
  {"Combined_OnlyTheEventsProtocolNumberChanged_OverTheStored", kCombined, kOtherNumber, kProcessed, kAsBefore, kMaybeWhy},
  {"Combined_EventChangedAfterSigning_OverTheStored", kCombined, kChanged, kProcessed, kAsBefore, kWhy},
  {"Combined_AnotherKeysEvent_OverTheStored", kCombined, kAboutOtherKey, kProcessed, kAsBefore, kMaybeWhy},
  {"Combined_Genuine_OverTheStoredWithoutTheEventsFile", kCombined, kGenuine, kCombinedOnly, kAsBefore, kAuthority},
  {"Combined_EventSignedAgainByAnotherCompany_OverTheStoredWithoutTheEventsFile", kCombined, kSignedByOther, kCombinedOnly, kAsBefore, kWhy},
  {"Combined_EventSignedAgainUnderAnotherCertificate_OverTheStoredWithoutTheEventsFile", kCombined, kSignedAgain, kCombinedOnly, kAsBefore, kMaybeWhy},
  {"Combined_OnlyTheEventsProtocolNumberChanged_OverTheStoredWithoutTheEventsFile", kCombined, kOtherNumber, kCombinedOnly, kAsBefore, kMaybeWhy},
  {"Combined_EventChangedAfterSigning_OverTheStoredWithoutTheEventsFile", kCombined, kChanged, kCombinedOnly, kAsBefore, kWhy},
  {"Combined_AnotherKeysEvent_OverTheStoredWithoutTheEventsFile", kCombined, kAboutOtherKey, kCombinedOnly, kAsBefore, kMaybeWhy},

  // The event service.
  {"Cancellation_Genuine", kCancellation, kGenuine, kNothingStored, kGenuineText, kAuthority},
  {"Cancellation_AnsweredAsTypeNineNines", kCancellation, kOtherType, kNothingStored, kNoFile, kNotTaken, "999999"},
  {"Cancellation_AnsweredWithoutType", kCancellation, kOtherType, kNothingStored, kNoFile, kNotTaken, ""},
  {"Cancellation_AnsweredAsAManifestsClosing", kCancellation, kOtherType, kNothingStored, kNoFile, kNotTaken, "110112"},
  {"Cancellation_AnsweredAsALetter", kCancellation, kOtherType, kNothingStored, kNoFile, kNotTaken, "110110"},
  {"Cancellation_AnsweredForAnotherKey", kCancellation, kAboutOtherKey, kNothingStored, kNoFile, kNotTaken},
  {"Cancellation_AnsweredWithoutProtocol", kCancellation, kNoProtocol, kNothingStored, kNoFile, kNotTaken},
  {"Cancellation_DoctypeEntityInTheAnswer", kCancellation, kDoctype, kNothingStored, kAsBeforeOrJudged, kWhyIfKept},
  {"Cancellation_SignedByAnotherCompanyForTheIssuer", kCancellation, kOtherCert, kNothingStored, kNoFile, kWhy},
  {"Cancellation_AnsweredAgainOverTheRegistration", kCancellation, kGenuine, kProcessed, kAsBefore, kMaybeWhy},
  {"Letter_Genuine", kLetter, kGenuine, kNothingStored, kGenuineText, kAuthority},
  {"Letter_AnsweredAsTypeNineNines", kLetter, kOtherType, kNothingStored, kNoFile, kNotTaken, "999999"},
  {"Letter_AnsweredWithoutType", kLetter, kOtherType, kNothingStored, kNoFile, kNotTaken, ""},
  {"Letter_AnsweredAsAManifestsClosing", kLetter, kOtherType, kNothingStored, kNoFile, kNotTaken, "110112"},
  {"Letter_AnsweredForAnotherKey", kLetter, kAboutOtherKey, kNothingStored, kNoFile, kNotTaken},
  {"Letter_AnsweredWithoutProtocol", kLetter, kNoProtocol, kNothingStored, kNoFile, kNotTaken},
  {"Letter_DoctypeEntityInTheAnswer", kLetter, kDoctype, kNothingStored, kAsBeforeOrJudged, kWhyIfKept},
  {"Letter_SignedByAnotherCompanyForTheIssuer", kLetter, kOtherCert, kNothingStored, kNoFile, kWhy},
  {"Letter_AnsweredAgainOverTheRegistration", kLetter, kGenuine, kProcessed, kAsBefore, kMaybeWhy},

  // The voiding of a range.
  {"Voiding_Genuine", kVoiding, kGenuine, kNothingStored, kGenuineText, kAuthority},
  {"Voiding_AnsweredForAnotherRange", kVoiding, kAboutOtherKey, kNothingStored, kNoFile, kNotTaken},
  {"Voiding_DoctypeEntityInTheAnswer", kVoiding, kDoctype, kNothingStored, kAsBeforeOrJudged, kWhyIfKept},
  {"Voiding_VoidedAgainOverTheStored", kVoiding, kGenuine, kProcessed, kAsBefore, kMaybeWhy},

  // The distribution, through the component.
  {"Distribution_Genuine_NothingStored", kDistribution, kGenuine, kNothingStored, kGenuineText, kAuthority},
  {"Distribution_Genuine_CompletesTheSigned", kDistribution, kGenuine, kSigned, kGenuineText, kAuthority},
  {"Distribution_Genuine_OverTheProcessed", kDistribution, kGenuine, kProcessed, kAsBefore, kAuthority},
  {"Distribution_ChangedAfterSigning_NothingStored", kDistribution, kChanged, kNothingStored, kNoFile, kNotTaken},
  {"Distribution_ChangedAfterSigning_OverTheSigned", kDistribution, kChanged, kSigned, kAsBefore, kNotTaken},
  {"Distribution_ChangedAfterSigning_OverTheProcessed", kDistribution, kChanged, kProcessed, kAsBefore, kNotTaken},
  {"Distribution_SignedAgainByAnotherCompany_NothingStored", kDistribution, kSignedByOther, kNothingStored, kNoFile, kNotTaken},
  {"Distribution_SignedAgainByAnotherCompany_OverTheSigned", kDistribution, kSignedByOther, kSigned, kAsBefore, kNotTaken},
  {"Distribution_WithoutProtocol_NothingStored", kDistribution, kNoProtocol, kNothingStored, kNoFile, kNotTaken},
  {"Distribution_WithoutProtocol_OverTheSigned", kDistribution, kNoProtocol, kSigned, kAsBefore, kNotTaken},
  {"Distribution_WithoutProtocol_OverTheProcessed", kDistribution, kNoProtocol, kProcessed, kAsBefore, kNotTaken},
  {"Distribution_ProtocolOfAnotherKey_OverTheSigned", kDistribution, kAboutOtherKey, kSigned, kAsBefore, kNotTaken},
  {"Distribution_PrefixedAfterSigning_OverTheSigned", kDistribution, kPrefixed, kSigned, kAsBeforeOrJudged, kNotTaken},
  {"Distribution_DoctypeEntity_OverTheSigned", kDistribution, kDoctype, kSigned, kAsBeforeOrJudged, kNotTaken},
  {"DistributedEvent_Genuine_NothingStored", kDistributedEvent, kGenuine, kNothingStored, kGenuineText, kAuthority},
  {"DistributedEvent_Genuine_OverTheRegistration", kDistributedEvent, kGenuine, kProcessed, kAsBeforeOrJudged, kAuthority},
  {"DistributedEvent_ChangedAfterSigning_NothingStored", kDistributedEvent, kChanged, kNothingStored, kNoFile, kNotTaken},
  {"DistributedEvent_SignedAgainByAnotherCompany_NothingStored", kDistributedEvent, kSignedByOther, kNothingStored, kNoFile, kNotTaken},
  {"DistributedEvent_SignedAgainByAnotherCompany_OverTheRegistration", kDistributedEvent, kSignedByOther, kProcessed, kAsBeforeOrJudged, kNotTaken},

  // The copies of a signed document kept for a protocol that comes later.
  {"KeptCopy_IdenticalRefillOnlyWritten", kKeptCopy, kIdentical, kSigned, kGenuineText, kAuthority},
  {"KeptCopy_ResentCorrectedAMonthLater", kKeptCopy, kLaterMonth, kSigned, kGenuineText, kAuthority},
};
// clang-format on

int RowIndex(const char* name) { return archive::IndexOf(kRows, name); }

// Makes one test of each row, named after its first field, so the names have to be unique and
// valid as test names.
INSTANTIATE_TEST_SUITE_P(Rows, CTeArchive, ::testing::ValuesIn(kRows), archive::RowName<Row>);

}  // namespace
}  // namespace tarvo::exports
