// The archive of the MDF-e family as one table: each route that stores (the reception and its receipt, the situation
// query and the events it lists, its combined file, the event service, the distribution and the copies kept of a
// signed manifest), crossed with the forms a reply may take and with what is stored before. Each row says what is
// stored after, byte for byte, and what the host is told. The judges are xmllint with the national schemas and
// xmlsec1 for every signature of what is stored.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "export/archive_replies.h"
#include "export/archive_table.h"
#include "export/mdfe_fixture.h"
#include "export/mdfe_loopback.h"
#include "foundation/compression/compression.h"
#include "foundation/text/strings.h"
#include "foundation/xml/element.h"
#include "foundation/xml/namespaces.h"
#include "foundation/xml/signature.h"
#include "foundation/xml/xml_text.h"
#include "mdfe/services/web_services.h"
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

// The default namespace of each reply built here. The signing helpers, Prefixed and kFamily get
// the same string, so the elements they look for are the ones the replies declare.
constexpr char kMdfe[] = "http://www.portalfiscal.inf.br/mdfe";
constexpr char kIssuer[] = "11222333000181";
// It carries the digits of kIssuer, so a reply about this key differs from a right one by the
// document it names and not by the company.
constexpr char kOtherKey[] = "35261211222333000181580010000009991000009996";
// It serves twice: as the reason the replies state and as the text the doctype form hands to
// WithEntity, so the replies and that call must share this constant.
constexpr char kAuthorised[] = "Autorizado o uso do MDF-e";
constexpr char kRegistered[] = "Evento registrado e vinculado a MDF-e";
// It stands inside the signed infProt. The changed form turns 11:20:30 into 11:20:31 there, which
// leaves the reply well formed while its signature no longer covers the text.
constexpr char kReceived[] = "2026-12-01T11:20:30-03:00";
// The number also makes the Id that the protocol's signature refers to, here MDFe935260000000777.
// Rows whose protocol comes from the authoriser itself read the number from its answer instead.
constexpr char kNProt[] = "935260000000777";
constexpr char kReceipt[] = "351000000000777";

// Run has one case for each value and no default. A new route needs its case there, or the row
// gets an empty Outcome.
enum class Route {
  kReception,         // MDFe_Enviar, its receipt answered: the processed manifest
  kQuery,             // MDFe_Consulta(key) after a restart: the processed manifest
  kQueryEvent,        // MDFe_Consulta: the processed closing its answer lists
  kCombined,          // MDFe_Consulta with the manifest loaded: the combined file <key>-MDFeDFe.xml
  kClosing,           // MDFe_Encerramento: the processed event
  kCancellation,      // MDFe_Cancelar: the processed event
  kDistribution,      // the component's distribution (no export reaches it): each manifest downloaded
  kDistributedEvent,  // the same: each event downloaded
  kKeptCopy,          // MDFe_Consulta after a crash and a manifest of the same key filled again
};

// A form has a meaning only on the routes that build it. DocumentReply, ClosingIn and
// DistributionRoute report a form they do not know with ADD_FAILURE, while EventRoute looks for
// four forms and leaves the authoriser's answer unaltered for the rest.
enum class Form {
  kGenuine,
  kChanged,        // a byte changed after the authority (or the issuer) signed it
  kSignedByOther,  // changed and signed again under another company's certificate
  kSignedAgain,    // changed and signed again under another certificate of the issuer
  kNoProtocol,     // the registered status without the protocol
  kAboutOtherKey,  // about another key
  kOtherType,      // an event answered under another event type (Row::type)
  kPrefixed,       // every name under a namespace prefix, signatures included, after signing
  kDoctype,        // a DOCTYPE whose entity the answer refers to
  kOtherNumber,    // only the authority's protocol number changed
  kOtherCert,      // the event sent signed with another company's certificate, its author the issuer
  kIdentical,      // the identical manifest filled again and only written (MDFe_Gerar)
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

// Declared ahead because the fixture's Number needs it, while its definition has to follow kRows
// at the end of the file.
int RowIndex(const char* name);

// Now, as MDFe_Ide takes a date.
std::string IssuedNow() {
  // It reads the system clock directly, so the shifted clock that KeptCopyRoute installs does not
  // move it. A caller that fills the same manifest twice must keep the returned text, because a
  // second call may give another second.
  const std::time_t now = std::time(nullptr);
  char text[32];
  std::strftime(text, sizeof text, "%d/%m/%Y %H:%M:%S", std::localtime(&now));
  return text;
}

// The test's manifest, under a numeric code of its own: filled again, it is the same document.
void Fill(int nMDF, const std::string& issued) { FillThroughExports(nMDF, false, 7654321, issued); }

// Builds the whole reply first and signs it last: the signature covers infProt as it then stands,
// so key, digest and time must already be in place. The digest has to be the DigestValue of the
// signed manifest for the protocol to belong to it; a caller may pass another key to get a well
// signed protocol about another document.
std::string SignedProtocolReply(const std::string& root, const std::string& head, const std::string& key,
                                const std::string& digest) {
  // The same string is the Id of infProt and the target of its signature. If the two differed, the
  // signature would refer to nothing in the reply.
  const std::string id = std::string("MDFe") + kNProt;
  const std::string reply =
      "<" + root + " xmlns=\"" + kMdfe + "\" versao=\"3.00\">" + head + "<protMDFe versao=\"3.00\"><infProt Id=\"" +
      id + "\"><tpAmb>2</tpAmb><verAplic>RS20261201</verAplic><chMDFe>" + key + "</chMDFe><dhRecbto>" + kReceived +
      "</dhRecbto><nProt>" + kNProt + "</nProt><digVal>" + digest + "</digVal><cStat>100</cStat><xMotivo>" +
      kAuthorised + "</xMotivo></infProt>" + SignatureElement(id, true) + "</protMDFe></" + root + ">";
  // The declaration is dropped because the reply goes inside an envelope, and XML allows a
  // declaration only at the very start of a document.
  return RemoverDeclaracaoXML(test::XmlsecSigned(reply, kMdfe, "infProt", test::TestPki::Get().Issuer()));
}

// The lot's reception answered with the receipt kReceipt.
std::string LotReceived() {
  // Status 103 only acknowledges the lot. The protocol comes with the answer to the receipt, so
  // this reply has to be queued before the one from DocumentReply.
  return Envelope(
      "mdfe", "MDFeRecepcao", "mdfeRecepcaoLoteResult",
      std::string("<retEnviMDFe xmlns=\"") + kMdfe +
          "\" versao=\"3.00\"><tpAmb>2</tpAmb><cUF>35</cUF><verAplic>RS20261201</verAplic><cStat>103</cStat>"
          "<xMotivo>Arquivo recebido com sucesso</xMotivo><infRec><nRec>" +
          kReceipt + "</nRec><dhRecbto>" + kReceived + "</dhRecbto><tMed>1</tMed></infRec></retEnviMDFe>");
}

// The receipt's or the situation's reply of `key` whose digest is `digest`, in `form`.
std::string DocumentReply(Route route, Form form, const std::string& key, const std::string& digest) {
  const bool receipt = route == Route::kReception;
  const std::string root = receipt ? "retConsReciMDFe" : "retConsSitMDFe";
  // The two heads differ in more than the receipt. The receipt's reply says 104 of the lot and
  // leaves 100 to the protocol, while the situation says 100 itself. Without the protocol, a query
  // therefore still reads as authorised by its status alone, which is what that form puts to the
  // test.
  const std::string head =
      receipt ? std::string("<tpAmb>2</tpAmb><verAplic>RS20261201</verAplic><nRec>") + kReceipt +
                    "</nRec><cStat>104</cStat><xMotivo>Lote processado</xMotivo><cUF>35</cUF>"
              : std::string("<tpAmb>2</tpAmb><verAplic>RS20261201</verAplic><cStat>100</cStat><xMotivo>") +
                    kAuthorised + "</xMotivo><cUF>35</cUF>";
  // The envelope goes on last, so changes and prefixes apply to the signed payload only. The
  // doctype form is the exception: a DOCTYPE must stand before the root element, so it works on
  // the finished envelope.
  const auto envelope = [&](const std::string& content) {
    return receipt ? Envelope("mdfe", "MDFeRetRecepcao", "mdfeRetRecepcaoResult", content)
                   : Envelope("mdfe", "MDFeConsulta", "mdfeConsultaMDFResult", content);
  };
  const std::string genuine = SignedProtocolReply(root, head, key, digest);
  switch (form) {
    case Form::kGenuine:
      return envelope(genuine);
    case Form::kChanged:
      // Neither head holds this time, so the change falls in the protocol and nowhere else.
      return envelope(Replaced(genuine, kReceived, "2026-12-01T11:20:31-03:00"));
    case Form::kNoProtocol:
      return envelope("<" + root + " xmlns=\"" + kMdfe + "\" versao=\"3.00\">" + head + "</" + root + ">");
    case Form::kAboutOtherKey:
      // This protocol is signed anew and keeps the manifest's own digest. Only chMDFe is foreign,
      // so a row cannot pass merely because a signature fails.
      return envelope(SignedProtocolReply(root, head, kOtherKey, digest));
    case Form::kPrefixed:
      // Canonical XML keeps prefixes. Renaming after signing leaves each element in its namespace,
      // yet changes the bytes the digest was taken over.
      return envelope(archive::Prefixed(genuine, kMdfe));
    case Form::kDoctype:
      return archive::WithEntity(envelope(genuine), kAuthorised);
    default:
      ADD_FAILURE() << "no such form of a manifest's reply";
      return {};
  }
}

// The situation of a closed manifest, with the protocol of `processed` and the processed events `events`.
std::string ClosedSituation(const std::string& processed, const std::string& events) {
  // The protocol is cut from the manifest's processed XML and not built again, so its number and
  // digest are those the authoriser gave. The events go in just as passed, which lets the caller
  // hand over one that ClosingIn has altered.
  return Envelope("mdfe", "MDFeConsulta", "mdfeConsultaMDFResult",
                  std::string("<retConsSitMDFe versao=\"3.00\" xmlns=\"") + kMdfe +
                      "\"><tpAmb>2</tpAmb><verAplic>RS-1</verAplic><cStat>132</cStat><xMotivo>Encerramento de MDF-e "
                      "homologado</xMotivo><cUF>35</cUF>" +
                      StandaloneElement(ElementInItsNamespace(processed, CutElement(processed, "protMDFe")), kMdfe) +
                      events + "</retConsSitMDFe>");
}

// Carries one document, compressed with gzip and then encoded in Base64, as docZip content. ultNSU
// equals maxNSU, so the reply announces nothing further to fetch. The schema name tells what the
// document is, so an event must not go out under the default, which names a manifest.
std::string Distribution(const std::string& document, const std::string& schema = "procMDFe_v3.00.xsd") {
  return Envelope("mdfe", "MDFeDistribuicaoDFe", "mdfeDistDFeInteresseResult",
                  std::string("<retDistDFeInt xmlns=\"") + kMdfe +
                      "\" versao=\"1.00\"><tpAmb>2</tpAmb><verAplic>AN</verAplic><cStat>137</cStat>"
                      "<xMotivo>Documento(s) localizado(s)</xMotivo><dhResp>2026-12-29T10:00:00-03:00</dhResp>"
                      "<ultNSU>000000000000001</ultNSU><maxNSU>000000000000001</maxNSU><loteDistDFeInt>"
                      "<docZip NSU=\"000000000000001\" schema=\"" +
                      schema + "\">" + platform::Base64Encode(GZipCompress(document)) +
                      "</docZip></loteDistDFeInt></retDistDFeInt>");
}

// The fields of MDFe_DadosRetorno, MDFe_Encerramento and MDFe_Cancelar: "cStat|xMotivo|nProt|..."; those of
// MDFe_Consulta ("|XML|protocol|key|reason|cStat|...") in that order.
std::string Field(const std::string& text, int index) {
  // An index past the last field gives an empty string, so a short answer fails a comparison
  // instead of reading out of bounds. MDFe_Consulta starts with the separator, which makes field 0
  // empty: in "|XML|777|key|Autorizado|100" field 2 is 777 and field 5 is 100.
  const std::vector<std::string> fields = Split('|', text);
  return index < static_cast<int>(fields.size()) ? fields[index] : std::string();
}
// Puts the query's fields in the order the other exports use, so one judge can read both. From
// "|XML|777|key|Autorizado|100" it makes "100|Autorizado|777".
std::string FromQuery(const std::string& queried) {
  return Field(queried, 5) + "|" + Field(queried, 4) + "|" + Field(queried, 2);
}

// Each row gets a fixture of its own, with an empty state and its own folder, but the authoriser
// is shared by the whole suite. The route methods first bring about the stored state through the
// helpers, then record it, queue the reply under test and call the export.
class MDFeArchive : public MDFeExportsTest, public ::testing::WithParamInterface<Row> {
 protected:
  static void SetUpTestSuite() { authoriser_ = std::make_unique<test::Authoriser>(); }
  static void TearDownTestSuite() { authoriser_.reset(); }

  // What MDFe_Init cannot set: the certificate, the authoriser's addresses and the test's own folders.
  void Configure(const test::TestCertificate& certificate = test::TestPki::Get().Issuer()) {
    // EventRoute calls this a second time with another company's certificate, after the manifest
    // was authorised under the issuer's. The download path below is copied from PathMDFe as it
    // stands after this call, so the order matters.
    UseMDFeAuthoriser(*authoriser_, folder_, certificate);
    mdfe::TConfiguracoesMDFe& config = Component().Configuracoes;
    // The carrier downloads into its own manifest folder, where its signed manifests are.
    config.Arquivos.DownloadDFe.PathDownload = config.Arquivos.PathMDFe;
    // A row of its own month folders sets them again.
    config.Arquivos.SetSepararPorMes(false);
  }
  // Stands for a new run of the host: the component is initialised again, while folder_ and the
  // fixture's fields stay. Configure has to follow each MDFe_Init, and a route that wants month
  // folders must switch them on again afterwards.
  void Restart() {
    ASSERT_EQ(Text(MDFe_Init("", "SP", "", 2)), "OK");
    Configure();
  }
  // Gives each row a manifest number of its own, and so a key of its own at the shared authoriser.
  // The first row uses 300 and the first query row, seventh in the table, 306. Moving rows in the
  // table changes their numbers.
  int Number() const { return 300 + RowIndex(GetParam().name); }
  // Searches by the ending of the name, so the caller need not know the subfolder. With no match
  // it gives an empty string, and with several the first one found.
  std::string ManifestFile(const std::string& key) const {
    const std::vector<std::string> files = FilesEndingWith(folder_.Path(), key + "-mdfe.xml");
    return files.empty() ? std::string() : files.front();
  }
  // A manifest filled and sent, whose reply is lost: the authority authorised it, the signed manifest is stored.
  void SignedAndLost(const std::string& issued = IssuedNow()) {
    // An ASSERT inside a helper leaves only that helper. This macro passes the stop on one level,
    // and the routes check HasFatalFailure for the next.
    ASSERT_NO_FATAL_FAILURE(Fill(Number(), issued));
    // The authoriser handles the request and drops its answer, so the host sees a failure although
    // the manifest is authorised. DistributionRoute relies on this when it later queries without
    // queueing a reply.
    authoriser_->Then({.options = {{"lose_reply", "1"}}});
    EXPECT_NE(Text(MDFe_Enviar()), "OK");
    // The key and the digest are taken while the manifest is still loaded, since a restart follows
    // in the routes. DocumentReply needs this digest to build a protocol that fits the stored
    // file.
    key_ = Component().Manifestos.Items(0).NumID();
    digest_ = Model().signature.DigestValue;
    file_ = ManifestFile(key_);
    ASSERT_FALSE(file_.empty()) << "the signed manifest is stored before sending";
    // The bytes are kept apart from the file because a route may delete or overwrite it and later
    // write the signed state back.
    signed_ = test::ReadBytes(file_);
  }
  // No reply is queued here: the authoriser answers by itself. The protocol number is therefore
  // read from the model and is not kNProt.
  void Authorised() {
    ASSERT_NO_FATAL_FAILURE(Fill(Number(), IssuedNow()));
    ASSERT_EQ(Text(MDFe_Enviar()), "OK");
    key_ = Component().Manifestos.Items(0).NumID();
    protocol_ = Model().procMDFe.nProt;
    processed_ = Text(MDFe_RetornarXML());
    file_ = ManifestFile(key_);
  }
  // Needs the key and protocol that Authorised sets. The file name is made of the event type
  // 110112, the key and the sequence 01, and exactly one such file must exist, so the later routes
  // know which registration they remove or compare.
  void Closed() {
    ASSERT_NO_FATAL_FAILURE(Authorised());
    const std::string closed = Text(MDFe_Encerramento(key_.c_str(), kIssuer, protocol_.c_str(), 41, 4106902));
    ASSERT_TRUE(closed.starts_with("135|")) << closed;
    const std::vector<std::string> files = FilesEndingWith(folder_.Path(), "110112" + key_ + "01-procEventoMDFe.xml");
    ASSERT_EQ(files.size(), 1u);
    event_file_ = files.front();
    // Kept without its declaration because the text is later placed inside other XML.
    event_ = RemoverDeclaracaoXML(test::ReadBytes(event_file_));
  }
  // Derives each form from event_, so Closed must have run first. There is no doctype case: that
  // entity belongs to the whole reply, and QueryEventRoute adds it there.
  std::string ClosingIn(Form form) {
    // The municipality the closing was sent with is exchanged inside infEvento. The event stays
    // well formed but no longer fits its signature, unless one of the forms below signs it again.
    const std::string changed = FastStringReplace(event_, "<cMun>4106902</cMun>", "<cMun>5300108</cMun>");
    switch (form) {
      case Form::kGenuine:
        return event_;
      case Form::kChanged:
        return changed;
      case Form::kSignedByOther:
      case Form::kSignedAgain: {
        // Signing again makes the digest fit the changed municipality, so only the certificate is
        // left to tell the event from a right one. The check that follows keeps these rows from
        // passing because of a signature that is merely broken.
        const std::string again = test::UnwrappedSignature(
            test::SignedAgain(changed, kMdfe, "infEvento",
                              form == Form::kSignedByOther ? archive::OtherCompany() : archive::IssuersOther()));
        EXPECT_EQ(archive::SignaturesErrors(again, kMdfe), "") << "the form holds a signature that verifies";
        return again;
      }
      case Form::kOtherNumber: {
        // The number is read from the cut retEventoMDFe so that it is the registration's own and
        // not the manifest's protocol, with which the closing was requested. The infEvento that
        // the issuer signed keeps its text.
        const std::string prot =
            XmlElement::Document(std::string(CutElement(event_, "retEventoMDFe"))).Find("nProt").Value();
        return Replaced(event_, "<nProt>" + prot + "</nProt>", "<nProt>935269999999999</nProt>");
      }
      case Form::kPrefixed:
        return archive::Prefixed(event_, kMdfe);
      default:
        ADD_FAILURE() << "no such form of an event in a situation reply";
        return {};
    }
  }

  Outcome Run(const Row& row);
  Outcome DocumentRoute(const Row& row);
  Outcome EventRoute(const Row& row);
  Outcome QueryEventRoute(const Row& row);
  Outcome CombinedRoute(const Row& row);
  Outcome DistributionRoute(const Row& row);
  Outcome DistributedEventRoute(const Row& row);
  Outcome KeptCopyRoute(const Row& row);

  static inline std::unique_ptr<test::Authoriser> authoriser_;
  test::TempDir folder_;
  // Replaces sleep with a call that returns at once, so the component's waits through these
  // services cost the rows no time. It lasts as long as the fixture.
  platform::ScopedSystemServices no_waits_{{.sleep = [](int) {}}};
  // SignedAndLost fills key_, digest_, file_ and signed_; Authorised fills key_, processed_,
  // protocol_ and file_; Closed adds the two event fields. What a route's helper did not fill
  // stays empty, which is why DistributionRoute builds a processed text of its own.
  std::string key_, digest_, file_, signed_, processed_, protocol_, event_file_, event_;
};

Outcome MDFeArchive::DocumentRoute(const Row& row) {
  // The protocol can be a constant here because the test writes the reply itself. The event routes
  // have to read theirs from what the authoriser answered.
  Outcome out{.part_name = "infMDFe",
              .schema = "MDFe/procMDFe_v3.00.xsd",
              .status = "100",
              .protocol = kNProt,
              .reason = kAuthorised};
  SignedAndLost();
  // The half-filled Outcome is never judged: the test body checks for fatal failures before it
  // calls JudgeRow.
  if (HasFatalFailure()) return out;
  out.genuine_part = std::string(CutElement(signed_, "infMDFe"));
  // The reception does not look at row.before. Its set-up always leaves the signed manifest
  // stored, so its rows must say kSigned.
  if (row.route == Route::kReception) {
    // Sent again as it stands: the lot received, its receipt answered in the row's form.
    authoriser_->Then(Reply(LotReceived()));
    // The replies are used in the order they are queued: the lot's acknowledgement for the
    // sending, then this one for the receipt.
    authoriser_->Then(Reply(DocumentReply(row.route, row.form, key_, digest_)));
    // The state is recorded after all set-up and just before the call under test. Recorded
    // earlier, it would count the set-up's own writes as the route's doing.
    Remember(out, file_);
    out.result = Text(MDFe_Enviar());
    out.status_reason_protocol = Text(MDFe_DadosRetorno());
    return out;
  }
  Restart();
  // With the file gone, the reply brings a protocol but no manifest to join it to. That is why
  // these rows expect no file even for a genuine answer.
  if (row.before == Before::kNothingStored) std::filesystem::remove(file_);
  // The processed state is reached through the component itself, with a genuine reply, and not by
  // writing a file. The second restart makes sure the query under test starts from what is on disk
  // and not from a loaded manifest.
  if (row.before == Before::kProcessed) {
    authoriser_->Then(Reply(DocumentReply(row.route, Form::kGenuine, key_, digest_)));
    const std::string first = Text(MDFe_Consulta(key_.c_str()));
    EXPECT_EQ(Field(first, 5), "100") << first;
    EXPECT_NE(ReadIfAny(file_).find("<protMDFe"), std::string::npos) << "the processed manifest is stored first";
    Restart();
  }
  Remember(out, file_);
  authoriser_->Then(Reply(DocumentReply(row.route, row.form, key_, digest_)));
  out.result = Text(MDFe_Consulta(key_.c_str()));
  out.status_reason_protocol = FromQuery(out.result);
  return out;
}

Outcome MDFeArchive::EventRoute(const Row& row) {
  const bool closing = row.route == Route::kClosing;
  Outcome out{
      .part_name = "infEvento", .schema = "MDFe/procEventoMDFe_v3.00.xsd", .status = "135", .reason = kRegistered};
  Authorised();
  if (HasFatalFailure()) return out;
  // Done only now, so the manifest itself was authorised under the issuer's certificate. The call
  // below still names kIssuer as author, which leaves the event's signer as the one thing that
  // differs.
  if (row.form == Form::kOtherCert) Configure(archive::OtherCompany());
  std::map<std::string, std::string> options;
  // The option is set even when row.type is empty. An empty value asks for an answer without a
  // type, while leaving the option out would give the genuine answer.
  if (row.form == Form::kOtherType) options["tpEvento"] = row.type;
  if (row.form == Form::kAboutOtherKey) options["chMDFe"] = kOtherKey;
  if (row.form == Form::kDoctype) options["entity"] = kRegistered;
  // There is no event file yet whose path could be recorded, so the route starts from nothing
  // stored and sets out.file after the call.
  Remember(out, std::string());
  authoriser_->Then({.options = options});
  out.status_reason_protocol =
      closing ? Text(MDFe_Encerramento(key_.c_str(), kIssuer, protocol_.c_str(), 41, 4106902))
              : Text(MDFe_Cancelar("Cancelamento por erro de emissao", key_.c_str(), protocol_.c_str(), kIssuer));
  out.result = out.status_reason_protocol;
  out.protocol = Field(out.result, 2);
  const std::vector<std::string> after = FilesEndingWith(folder_.Path(), "-procEventoMDFe.xml");
  // When nothing was stored, out.file still names a path, one where no file exists, so the judge
  // can find it absent.
  out.file = after.empty() ? folder_.File("evento/none-procEventoMDFe.xml") : after.front();
  const std::vector<test::ReceivedRequest> requests = authoriser_->Requests();
  // No earlier stored copy exists to compare with, so the signed part is taken from the body the
  // authoriser last received. The event must therefore stay the last request before this line.
  out.genuine_part = std::string(CutElement(requests.back().body, "infEvento"));
  return out;
}

Outcome MDFeArchive::QueryEventRoute(const Row& row) {
  Outcome out{.part_name = "infEvento",
              .schema = "MDFe/procEventoMDFe_v3.00.xsd",
              .status = "132",
              .reason = "Encerramento de MDF-e homologado"};
  Closed();
  if (HasFatalFailure()) return out;
  // Taken from event_, which outlives the file that a row with nothing stored removes further
  // down.
  out.genuine_part = std::string(CutElement(event_, "infEvento"));
  out.protocol = XmlElement::Document(std::string(CutElement(event_, "retEventoMDFe"))).Find("nProt").Value();
  // The entity form keeps the genuine event and alters the finished reply around it. The other
  // forms alter the event first and then build the reply.
  const std::string body = row.form == Form::kDoctype
                               ? archive::WithEntity(ClosedSituation(processed_, event_), kRegistered)
                               : ClosedSituation(processed_, ClosingIn(row.form));
  if (row.before == Before::kNothingStored) std::filesystem::remove(event_file_);
  Restart();
  Remember(out, event_file_);
  authoriser_->Then(Reply(body));
  out.result = Text(MDFe_Consulta(key_.c_str()));
  out.status_reason_protocol = FromQuery(out.result);
  return out;
}

Outcome MDFeArchive::CombinedRoute(const Row& row) {
  Outcome out{.part_name = "infEvento", .status = "132", .reason = "Encerramento de MDF-e homologado"};
  Closed();
  if (HasFatalFailure()) return out;
  out.protocol = XmlElement::Document(std::string(CutElement(event_, "retEventoMDFe"))).Find("nProt").Value();
  out.genuine_part = std::string(CutElement(event_, "infEvento"));
  const auto combined_file = [&] {
    const std::vector<std::string> files = FilesEndingWith(folder_.Path(), key_ + "-MDFeDFe.xml");
    return files.empty() ? std::string() : files.front();
  };
  // The combined file is written by the query of the loaded manifest.
  const auto query = [&](const std::string& body) {
    // Exactly one manifest may be loaded, since the empty key passed below makes the query work on
    // the loaded manifest instead of on a key given by the host.
    Component().Manifestos.Clear();
    EXPECT_TRUE(Component().Manifestos.LoadFromString(processed_, false));
    authoriser_->Then(Reply(body));
    return Text(MDFe_Consulta(""));
  };
  // A combined file that the set-up may have left is removed, so that each row starts without one
  // and the genuine query below is what writes the stored state.
  std::string combined = combined_file();
  if (!combined.empty()) std::filesystem::remove(combined);
  if (row.before != Before::kNothingStored) {
    EXPECT_EQ(Field(query(ClosedSituation(processed_, event_)), 5), "132");
    combined = combined_file();
    EXPECT_NE(ReadIfAny(combined).find("ID110112" + key_ + "01"), std::string::npos) << "stored first";
  }
  // Leaves the combined file as the only record of the registered event, so the row shows whether
  // that file alone keeps an altered event from taking its place.
  if (row.before == Before::kCombinedOnly) std::filesystem::remove(event_file_);
  Remember(out, combined);
  out.result = query(ClosedSituation(processed_, ClosingIn(row.form)));
  out.status_reason_protocol = FromQuery(out.result);
  // Where no combined file existed, its path is known only after the query, so it is looked up
  // again. Otherwise the path recorded before the call stays.
  if (combined.empty()) out.file = combined_file();
  return out;
}

Outcome MDFeArchive::DistributionRoute(const Row& row) {
  Outcome out{.part_name = "infMDFe", .schema = "MDFe/procMDFe_v3.00.xsd", .distributed = true};
  SignedAndLost();
  if (HasFatalFailure()) return out;
  Restart();
  // No reply is queued: the authoriser knows the manifest from the sending whose answer was lost,
  // and completes the stored file with its own protocol.
  const std::string query = Text(MDFe_Consulta(key_.c_str()));
  EXPECT_EQ(Field(query, 5), "100") << query;
  const std::string processed = RemoverDeclaracaoXML(test::ReadBytes(file_));
  EXPECT_NE(processed.find("<protMDFe"), std::string::npos);
  out.genuine_part = std::string(CutElement(processed, "infMDFe"));
  // The file is removed in each case and then written back from the kept bytes as the row asks.
  // For kNothingStored neither line below applies and the folder stays without it.
  std::filesystem::remove(file_);
  if (row.before == Before::kSigned) test::WriteBytes(file_, signed_);
  if (row.before == Before::kProcessed) test::WriteBytes(file_, processed);
  // The name lies inside the signed infMDFe, so the change breaks the digest while the protocol
  // still states the old one.
  const std::string changed = Replaced(processed, "<xNome>JOSE DA SILVA</xNome>", "<xNome>JOSE DE SOUZA</xNome>");
  std::string document;
  switch (row.form) {
    case Form::kGenuine:
      document = processed;
      break;
    case Form::kChanged:
      document = changed;
      break;
    case Form::kSignedByOther: {
      const std::string again =
          test::UnwrappedSignature(test::SignedAgain(changed, kMdfe, "infMDFe", archive::OtherCompany()));
      const std::string old_digest =
          XmlElement::Document(processed).Find("protMDFe").Find("infProt").Find("digVal").Value();
      // Signing the changed manifest again gives it a new digest. The protocol's digVal is set to
      // it, so manifest and protocol agree with each other and the signer's certificate is still
      // another company's.
      document = Replaced(again, "<digVal>" + old_digest + "</digVal>",
                          "<digVal>" + test::StatedDigest(std::string(CutElement(again, "MDFe"))) + "</digVal>");
      break;
    }
    case Form::kNoProtocol:
      document = std::string("<mdfeProc xmlns=\"") + kMdfe + "\" versao=\"3.00\">" +
                 std::string(CutElement(processed, "MDFe")) + "</mdfeProc>";
      break;
    default:
      ADD_FAILURE() << "no such form of a distributed manifest";
  }
  Remember(out, file_);
  out.expected = processed;
  authoriser_->Then(Reply(Distribution(document)));
  // A refusal may come as an exception. Its message is kept as the result, so the row can be
  // judged on what the host would learn instead of the test ending here.
  try {
    Component().DistribuicaoDFePorUltNSU(kIssuer, "0");
  } catch (const std::exception& failure) {
    out.result = failure.what();
  }
  const mdfe::TDistribuicaoDFe& distribution = Component().WebServices().DistribuicaoDFe;
  for (const std::string& name : distribution.ListaArqs) out.listed = out.listed || name.ends_with(key_ + "-mdfe.xml");
  // The count is checked first because the answer may hold no document, and then there is no first
  // entry to read a failure from.
  if (distribution.retDistDFeInt->docZip.Count() > 0) out.failure = distribution.retDistDFeInt->docZip[0].FalhaAoGravar;
  return out;
}

Outcome MDFeArchive::DistributedEventRoute(const Row& row) {
  Outcome out{.part_name = "infEvento", .schema = "MDFe/procEventoMDFe_v3.00.xsd", .distributed = true};
  Closed();
  if (HasFatalFailure()) return out;
  out.genuine_part = std::string(CutElement(event_, "infEvento"));
  const std::string name = "110112" + key_ + "01-procEventoMDFe.xml";
  if (row.before == Before::kNothingStored) std::filesystem::remove(event_file_);
  Restart();
  // Read before the call so the stored registration can be compared afterwards. It is empty when
  // the row removed the file, and then that comparison is skipped.
  const std::string registered = ReadIfAny(event_file_);
  Remember(out, event_file_);
  out.expected = event_;
  authoriser_->Then(Reply(Distribution(ClosingIn(row.form), "procEventoMDFe_v3.00.xsd")));
  try {
    Component().DistribuicaoDFePorUltNSU(kIssuer, "0");
  } catch (const std::exception& failure) {
    out.result = failure.what();
  }
  // The download folder is not the events' own: what is judged is the file that appears there, if any, and the
  // registration stored before stays as it was.
  for (const std::string& file : FilesEndingWith(folder_.Path(), name)) {
    // The set-up's own registration has the same name ending and is passed over. A match elsewhere
    // was created by the download, so its earlier state is reset to none. When there is no such
    // match, what Remember recorded stays.
    if (file == event_file_) continue;
    out.file = file;
    out.before_exists = false;
    out.before.clear();
  }
  if (!registered.empty()) {
    EXPECT_EQ(ReadIfAny(event_file_), registered) << "the stored registration is never replaced";
  }
  const mdfe::TDistribuicaoDFe& distribution = Component().WebServices().DistribuicaoDFe;
  for (const std::string& listed : distribution.ListaArqs) out.listed = out.listed || listed.ends_with(name);
  if (distribution.retDistDFeInt->docZip.Count() > 0) out.failure = distribution.retDistDFeInt->docZip[0].FalhaAoGravar;
  return out;
}

Outcome MDFeArchive::KeptCopyRoute(const Row& row) {
  Outcome out{.part_name = "infMDFe", .schema = "MDFe/procMDFe_v3.00.xsd", .status = "100", .reason = kAuthorised};
  // Taken once and used for both fills. Another issue date would make the second manifest a
  // different document, and the route depends on both having the same key.
  const std::string issued = IssuedNow();
  if (row.form == Form::kLaterMonth) Component().Configuracoes.Arquivos.SetSepararPorMes(true);
  SignedAndLost(issued);
  if (HasFatalFailure()) return out;
  out.genuine_part = std::string(CutElement(signed_, "infMDFe"));
  Restart();
  std::unique_ptr<platform::ScopedSystemServices> later;
  if (row.form == Form::kLaterMonth) {
    // The restarted host runs a month and more later, its month's folder another.
    const std::int64_t shifted = platform::UtcNowMilliseconds() + 40LL * 24 * 3600 * 1000;
    // Forty days is longer than any month, so the clock always lands in another month's folder; 31
    // January, for example, becomes March or late enough for it. The pointer is declared outside
    // the block so that the shift lasts to the end of the route, and sleep is given again because
    // this set of services replaces the fixture's.
    later = std::make_unique<platform::ScopedSystemServices>(
        platform::SystemServices{.utc_now = [shifted] { return shifted; }, .sleep = [](int) {}});
    // Restart went through Configure, which switches month folders off, so the setting made before
    // the first sending is no longer in force.
    Component().Configuracoes.Arquivos.SetSepararPorMes(true);
  }
  Fill(Number(), issued);
  if (row.form == Form::kIdentical) {
    EXPECT_EQ(MDFe_Gerar(), nullptr) << Text(MDFe_Gerar());
  } else {
    // The additional text changes the content and the digest but not the key. The authoriser then
    // refuses the sending as a duplicate, and the host holds a manifest that is not the one
    // authorised.
    EXPECT_EQ(Text(MDFe_infAdic("", "DADOS CORRIGIDOS")), "OK");
    authoriser_->Then({.options = {{"duplicate", "refused"}}});
    const std::string resent = Text(MDFe_Enviar());
    EXPECT_NE(resent.find("Duplicidade"), std::string::npos) << resent;
  }
  EXPECT_EQ(Component().Manifestos.Items(0).NumID(), key_) << "the same key";
  Remember(out, file_);
  // The identical refill is queried through the loaded manifest, the corrected one by its key, as
  // a host would do when the loaded copy cannot be relied on.
  out.result = Text(MDFe_Consulta(row.form == Form::kIdentical ? "" : key_.c_str()));
  out.status_reason_protocol = FromQuery(out.result);
  // Copies of the same key may lie in more than one month's folder, so the file is picked by its
  // name and by the protocol it holds, not by the path recorded before.
  TakeProcessed(out, folder_.Path(), key_ + "-mdfe.xml", "protMDFe");
  const bool notice = out.result.find("não é o que a SEFAZ autorizou") != std::string::npos;
  EXPECT_EQ(notice, row.form == Form::kLaterMonth)
      << "the host is told the manifest it holds is not the authorised one only when it is not: " << out.result;
  // The told reason holds more than the authority's text in this form. The expectation is taken
  // from the answer itself, and the check on the notice above is what judges it.
  if (row.form == Form::kLaterMonth) out.reason = Field(out.status_reason_protocol, 1);
  return out;
}

Outcome MDFeArchive::Run(const Row& row) {
  Configure();
  switch (row.route) {
    case Route::kReception:
    case Route::kQuery:
      return DocumentRoute(row);
    case Route::kQueryEvent:
      return QueryEventRoute(row);
    case Route::kCombined:
      return CombinedRoute(row);
    case Route::kClosing:
    case Route::kCancellation:
      return EventRoute(row);
    case Route::kDistribution:
      return DistributionRoute(row);
    case Route::kDistributedEvent:
      return DistributedEventRoute(row);
    case Route::kKeptCopy:
      return KeptCopyRoute(row);
  }
  return {};
}

// Tells the shared judge how this family differs: its namespace, the mark of a processed manifest
// and the way to split an answer into fields.
const archive::Family kFamily{
    .ns = kMdfe, .protocol = "<protMDFe", .noun = "manifest", .fields_apart = true, .field = Field};

TEST_P(MDFeArchive, StoresWhatTheRowSaysAndTellsTheHost) {
  // The national schemas are a judge of every row: the stand-ins take a registration without its protocol.
  if (test::NationalSchemas().empty()) GTEST_SKIP() << "TARVO_DFE_SCHEMAS names no schema folder";
  const Row& row = GetParam();
  Outcome out = Run(row);
  // A failed set-up ends the test here, because the Outcome may be only partly filled and judging
  // it would add misleading failures.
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
  // The reception: its signing stores the signed manifest before it sends, so that is what is stored before.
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
  {"Query_ProtocolChangedAfterSigning_OverTheSigned", kQuery, kChanged, kSigned, kAsBeforeOrJudged, kWhyIfKept},
  {"Query_ProtocolChangedAfterSigning_OverTheProcessed", kQuery, kChanged, kProcessed, kAsBefore, kMaybeWhy},
  {"Query_WithoutProtocol_OverTheSigned", kQuery, kNoProtocol, kSigned, kAsBefore, kNotTaken},
  {"Query_WithoutProtocol_OverTheProcessed", kQuery, kNoProtocol, kProcessed, kAsBefore, kNotTaken},
  {"Query_ProtocolOfAnotherKey_OverTheSigned", kQuery, kAboutOtherKey, kSigned, kAsBefore, kNotTaken},
  {"Query_ProtocolOfAnotherKey_OverTheProcessed", kQuery, kAboutOtherKey, kProcessed, kAsBefore, kNotTaken},
  {"Query_PrefixedAfterTheProtocolWasSigned_NothingStored", kQuery, kPrefixed, kNothingStored, kNoFile, kMaybeWhy},
  {"Query_PrefixedAfterTheProtocolWasSigned_OverTheSigned", kQuery, kPrefixed, kSigned, kAsBeforeOrJudged, kWhyIfKept},
  {"Query_PrefixedAfterTheProtocolWasSigned_OverTheProcessed", kQuery, kPrefixed, kProcessed, kAsBefore, kMaybeWhy},
  {"Query_DoctypeEntityInTheProtocol_OverTheSigned", kQuery, kDoctype, kSigned, kAsBeforeOrJudged, kWhyIfKept},
  {"Query_DoctypeEntityInTheProtocol_OverTheProcessed", kQuery, kDoctype, kProcessed, kAsBefore, kMaybeWhy},

  // The closing a situation reply lists, stored or not before.
  {"QueryEvent_Genuine_NothingStored", kQueryEvent, kGenuine, kNothingStored, kGenuineText, kAuthority},
  {"QueryEvent_Genuine_OverTheRegistration", kQueryEvent, kGenuine, kProcessed, kAsBefore, kAuthority},
  {"QueryEvent_ChangedAfterSigning_NothingStored", kQueryEvent, kChanged, kNothingStored, kNoFile, kWhy},
  {"QueryEvent_ChangedAfterSigning_OverTheRegistration", kQueryEvent, kChanged, kProcessed, kAsBefore, kWhy},
  {"QueryEvent_SignedAgainByAnotherCompany_NothingStored", kQueryEvent, kSignedByOther, kNothingStored, kNoFile, kWhy},
  {"QueryEvent_SignedAgainByAnotherCompany_OverTheRegistration", kQueryEvent, kSignedByOther, kProcessed, kAsBefore, kWhy},
  {"QueryEvent_SignedAgainUnderAnotherCertificate_OverTheRegistration", kQueryEvent, kSignedAgain, kProcessed, kAsBefore, kMaybeWhy},
  {"QueryEvent_OtherProtocolNumber_OverTheRegistration", kQueryEvent, kOtherNumber, kProcessed, kAsBefore, kMaybeWhy},
  {"QueryEvent_PrefixedAfterSigning_NothingStored", kQueryEvent, kPrefixed, kNothingStored, kAsBeforeOrJudged, kWhyIfKept},
  {"QueryEvent_DoctypeEntityInTheEvent_NothingStored", kQueryEvent, kDoctype, kNothingStored, kAsBeforeOrJudged, kWhyIfKept},

  // The combined file of the query, written before by a genuine query or not at all.
  {"Combined_Genuine_NothingStored", kCombined, kGenuine, kNothingStored, kGenuineText, kAuthority},
  {"Combined_Genuine_OverTheStored", kCombined, kGenuine, kProcessed, kAsBefore, kAuthority},
  {"Combined_EventSignedAgainByAnotherCompany_OverTheStored", kCombined, kSignedByOther, kProcessed, kAsBefore, kWhy},
  {"Combined_EventSignedAgainUnderAnotherCertificate_OverTheStored", kCombined, kSignedAgain, kProcessed, kAsBefore, kMaybeWhy},
  {"Combined_OnlyTheEventsProtocolNumberChanged_OverTheStored", kCombined, kOtherNumber, kProcessed, kAsBefore, kMaybeWhy},
  {"Combined_EventChangedAfterSigning_OverTheStored", kCombined, kChanged, kProcessed, kAsBefore, kWhy},
  {"Combined_EventSignedAgainByAnotherCompany_OverTheStoredWithoutTheEventsFile", kCombined, kSignedByOther, kCombinedOnly, kAsBefore, kWhy},
  {"Combined_EventSignedAgainUnderAnotherCertificate_OverTheStoredWithoutTheEventsFile", kCombined, kSignedAgain, kCombinedOnly, kAsBefore, kMaybeWhy},
  {"Combined_OnlyTheEventsProtocolNumberChanged_OverTheStoredWithoutTheEventsFile", kCombined, kOtherNumber, kCombinedOnly, kAsBefore, kMaybeWhy},

  // The event service.
  {"Closing_Genuine", kClosing, kGenuine, kNothingStored, kGenuineText, kAuthority},
  {"Closing_AnsweredAsTypeNineNines", kClosing, kOtherType, kNothingStored, kNoFile, kNotTaken, "999999"},
  {"Closing_AnsweredWithoutType", kClosing, kOtherType, kNothingStored, kNoFile, kNotTaken, ""},
  {"Closing_AnsweredAsACTeLetter", kClosing, kOtherType, kNothingStored, kNoFile, kNotTaken, "110110"},
  {"Closing_AnsweredAsACancellation", kClosing, kOtherType, kNothingStored, kNoFile, kNotTaken, "110111"},
  {"Closing_AnsweredForAnotherKey", kClosing, kAboutOtherKey, kNothingStored, kNoFile, kNotTaken},
  {"Closing_DoctypeEntityInTheAnswer", kClosing, kDoctype, kNothingStored, kAsBeforeOrJudged, kWhyIfKept},
  {"Closing_SignedByAnotherCompanyForTheIssuer", kClosing, kOtherCert, kNothingStored, kNoFile, kWhy},
  {"Cancellation_Genuine", kCancellation, kGenuine, kNothingStored, kGenuineText, kAuthority},
  {"Cancellation_AnsweredAsTypeNineNines", kCancellation, kOtherType, kNothingStored, kNoFile, kNotTaken, "999999"},
  {"Cancellation_AnsweredWithoutType", kCancellation, kOtherType, kNothingStored, kNoFile, kNotTaken, ""},
  {"Cancellation_AnsweredAsACTeLetter", kCancellation, kOtherType, kNothingStored, kNoFile, kNotTaken, "110110"},
  {"Cancellation_AnsweredAsAClosing", kCancellation, kOtherType, kNothingStored, kNoFile, kNotTaken, "110112"},
  {"Cancellation_AnsweredForAnotherKey", kCancellation, kAboutOtherKey, kNothingStored, kNoFile, kNotTaken},
  {"Cancellation_SignedByAnotherCompanyForTheIssuer", kCancellation, kOtherCert, kNothingStored, kNoFile, kWhy},

  // The distribution, through the component.
  {"Distribution_Genuine_NothingStored", kDistribution, kGenuine, kNothingStored, kGenuineText, kAuthority},
  {"Distribution_Genuine_CompletesTheSigned", kDistribution, kGenuine, kSigned, kGenuineText, kAuthority},
  {"Distribution_Genuine_OverTheProcessed", kDistribution, kGenuine, kProcessed, kAsBefore, kAuthority},
  {"Distribution_ChangedAfterSigning_OverTheSigned", kDistribution, kChanged, kSigned, kAsBefore, kNotTaken},
  {"Distribution_ChangedAfterSigning_OverTheProcessed", kDistribution, kChanged, kProcessed, kAsBefore, kNotTaken},
  {"Distribution_SignedAgainByAnotherCompany_OverTheSigned", kDistribution, kSignedByOther, kSigned, kAsBefore, kNotTaken},
  {"Distribution_WithoutProtocol_NothingStored", kDistribution, kNoProtocol, kNothingStored, kNoFile, kNotTaken},
  {"Distribution_WithoutProtocol_OverTheSigned", kDistribution, kNoProtocol, kSigned, kAsBefore, kNotTaken},
  {"DistributedEvent_Genuine_NothingStored", kDistributedEvent, kGenuine, kNothingStored, kGenuineText, kAuthority},
  {"DistributedEvent_Genuine_OverTheRegistration", kDistributedEvent, kGenuine, kProcessed, kAsBeforeOrJudged, kAuthority},
  {"DistributedEvent_ChangedAfterSigning_NothingStored", kDistributedEvent, kChanged, kNothingStored, kNoFile, kNotTaken},
  {"DistributedEvent_SignedAgainByAnotherCompany_NothingStored", kDistributedEvent, kSignedByOther, kNothingStored, kNoFile, kNotTaken},
  {"DistributedEvent_SignedAgainByAnotherCompany_OverTheRegistration", kDistributedEvent, kSignedByOther, kProcessed, kAsBeforeOrJudged, kNotTaken},

  // The copies of a signed manifest kept for a protocol that comes later.
  {"KeptCopy_IdenticalRefillOnlyWritten", kKeptCopy, kIdentical, kSigned, kGenuineText, kAuthority},
  {"KeptCopy_ResentCorrectedAMonthLater", kKeptCopy, kLaterMonth, kSigned, kGenuineText, kAuthority},
};
// clang-format on

int RowIndex(const char* name) { return archive::IndexOf(kRows, name); }

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores. Number also finds its row by that name.
INSTANTIATE_TEST_SUITE_P(Rows, MDFeArchive, ::testing::ValuesIn(kRows), archive::RowName<Row>);

}  // namespace
}  // namespace tarvo::exports
