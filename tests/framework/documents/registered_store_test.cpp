/*
 * Checks the judgement made before the registration of an event is written to disk.
 * JudgeRegistered weighs a text against the file already at its path and answers write, keep or
 * refuse; RegistrationError looks at the text alone and returns an empty string when it is good.
 * The fixtures are built in layers: SignedEvent gives an event signed by xmlsec1, Answer gives the
 * authority's reply, and Processed joins the two. Many refused texts come from Replaced, which
 * edits a finished text so that one property breaks and the rest stays good.
 */
#include "framework/documents/registered_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/text/strings.h"
#include "foundation/xml/signature.h"
#include "support/authorised_documents.h"
#include "support/schemas.h"
#include "support/test_pki.h"
#include "support/tools.h"

namespace tarvo {
namespace {

constexpr char kCte[] = "http://www.portalfiscal.inf.br/cte";
constexpr char kKey[] = "35260111222333000181570010000000011000000010";
constexpr char kOtherKey[] = "35260111222333000181570010000000021000000020";
// The Id is made of the event's own fields: "ID", the type 110111, the key and the sequence 1
// written as 001. SignedEvent writes the same type, key and sequence into the fields, so another
// Id passed to it contradicts them.
const std::string kId = std::string("ID110111") + kKey + "001";

// Changes the first occurrence only. A missing `from` is reported as a test failure; otherwise the
// text would go on unchanged and the case would quietly judge the genuine document.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// A cancellation of kKey by `author`, signed by xmlsec1 under `certificate` as the issuer signs it.
std::string SignedEvent(const std::string& id = kId,
                        const test::TestCertificate& certificate = test::TestPki::Get().Issuer(),
                        const std::string& author = "<CNPJ>11222333000181</CNPJ>") {
  // SignatureElement adds the signature still to be filled in, referring to the same id as
  // infEvento; xmlsec1 then computes its values. The id therefore has to be the same in both
  // places.
  const std::string xml = std::string("<eventoCTe xmlns=\"") + kCte + "\" versao=\"4.00\"><infEvento Id=\"" + id +
                          "\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb>" + author + "<chCTe>" + kKey +
                          "</chCTe><dhEvento>2026-01-10T10:00:00-03:00</dhEvento><tpEvento>110111</tpEvento>"
                          "<nSeqEvento>1</nSeqEvento><detEvento versaoEvento=\"4.00\"><evCancCTe>"
                          "<descEvento>Cancelamento</descEvento><nProt>135260000000001</nProt>"
                          "<xJust>SERVICO NAO PRESTADO</xJust></evCancCTe></detEvento></infEvento>" +
                          SignatureElement(id, true) + "</eventoCTe>";
  // The key and its one certificate, as the layout takes it.
  std::string text = test::XmlsecSigned(xml, kCte, "infEvento", certificate);
  // The event is cut out of what the tool wrote, from its root's start tag to its end tag, because
  // it is going to stand inside procEventoCTe, where an XML declaration is not allowed. The 12 is
  // the length of "</eventoCTe>".
  text = text.substr(text.find("<eventoCTe"));
  return text.substr(0, text.rfind("</eventoCTe>") + 12);
}

// The authority's answer to kKey's cancellation, its names under `prefix` (declared on the answer).
std::string Answer(const std::string& cStat = "135", const std::string& prefix = {}, const std::string& nProt = "1") {
  // With no prefix the names take the default namespace of procEventoCTe. With "r" they become
  // r:retEventoCTe and so on, and the answer declares xmlns:r itself, so both forms mean the same
  // to a reader that follows namespaces.
  const std::string p = prefix.empty() ? "" : prefix + ":";
  const std::string declaration = prefix.empty() ? "" : " xmlns:" + prefix + "=\"" + kCte + "\"";
  std::string fields;
  for (const auto& [name, value] : {std::pair<std::string, std::string>{"tpAmb", "2"},
                                    {"verAplic", "SP-CTe"},
                                    {"cOrgao", "35"},
                                    {"cStat", cStat},
                                    {"xMotivo", "Evento registrado e vinculado a CT-e"},
                                    {"chCTe", kKey},
                                    {"tpEvento", "110111"},
                                    {"nSeqEvento", "1"},
                                    {"dhRegEvento", "2026-01-10T10:00:05-03:00"},
                                    {"nProt", "13526000000000" + nProt}}) {
    // `nProt` is only the last digit: "1" gives 135260000000001 and "9" gives 135260000000009, so
    // two answers to one event can differ in nothing but their number.
    fields += "<" + p + name + ">" + value + "</" + p + name + ">";
  }
  return "<" + p + "retEventoCTe" + declaration + " versao=\"4.00\"><" + p + "infEvento Id=\"ID13526000000000" + nProt +
         "\">" + fields + "</" + p + "infEvento></" + p + "retEventoCTe>";
}

// The event is inserted as it was signed, without being written anew, so its signature keeps
// holding inside the new root.
std::string Processed(const std::string& event, const std::string& answer) {
  return std::string("<procEventoCTe xmlns=\"") + kCte + "\" versao=\"4.00\">" + event + answer + "</procEventoCTe>";
}

// Nested(2) gives "<a><a></a></a>": well formed at whatever depth, so a refusal must come from the
// depth itself.
std::string Nested(int depth) {
  std::string open, close;
  for (int i = 0; i < depth; ++i) {
    open += "<a>";
    close += "</a>";
  }
  return open + close;
}

TEST(RegisteredStore, ARegisteredEventIsStoredOnceAndOnlyWhenItIsItsOwn) {
  const std::string event = SignedEvent();
  const std::string genuine = Processed(event, Answer());
  const std::string again = Processed(event, Answer("135", "", "9"));  // answered again, with another number
  // The changed words lie inside infEvento, which the signature covers, while the Signature
  // element keeps its old values. The digest no longer fits the content.
  const std::string forged = Replaced(genuine, "SERVICO NAO PRESTADO", "SERVICO PRESTADO EM DOBRO");
  const std::string schemas = test::SchemaFolder() + "/CTe";
  // The event and its answer share field names, and Replaced takes the first match, which would be
  // in the event. The patterns therefore run on into a neighbour that only the answer has:
  // dhRegEvento follows its sequence, and tpEvento follows its chCTe directly. The answer is
  // outside the event's signature, so these edits leave that signature whole and the refusal must
  // come from comparing the answer with the event.
  const struct {
    const char* reason;
    std::string stored;  // empty: no file
    std::string text;
    StoreVerdict::Outcome outcome;
    // Looked for inside the verdict's reason. An empty string is found in whatever text there is,
    // so such a row checks only the outcome.
    const char* reason_part;
  } cases[] = {
      {"no file: the registered event", "", genuine, StoreVerdict::kWrite, ""},
      {"no file: the answer under a prefix of its own", "", Processed(event, Answer("135", "r")), StoreVerdict::kWrite,
       ""},
      {"no file: registered and not linked", "", Processed(event, Answer("136")), StoreVerdict::kWrite, ""},
      {"the same event with another declaration", genuine, "<?xml version=\"1.0\"?>" + genuine, StoreVerdict::kKeep,
       ""},
      {"the event answered again", genuine, again, StoreVerdict::kKeep, "não é substituído"},
      {"a forgery over the stored event", genuine, forged, StoreVerdict::kKeep, "não é substituído"},
      {"a file that is no registration, then the event", "<procEventoCTe/>", genuine, StoreVerdict::kWrite, ""},
      {"a forgery over a forgery", forged, forged, StoreVerdict::kKeep, ""},
      {"changed after signing", "", forged, StoreVerdict::kRefuse, "DigestValue não confere"},
      {"a refusal", "", Processed(event, Answer("631")), StoreVerdict::kRefuse, "não é um registro"},
      {"the answer of another key", "",
       Replaced(genuine, std::string("<chCTe>") + kKey + "</chCTe><tpEvento>",
                std::string("<chCTe>") + kOtherKey + "</chCTe><tpEvento>"),
       StoreVerdict::kRefuse, "chCTe"},
      {"the answer of another type", "",
       Replaced(genuine,
                "<tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento><dh"
                "RegEvento>",
                "<tpEvento>110110</tpEvento><nSeqEvento>1</nSeqEvento><dhRegEvento>"),
       StoreVerdict::kRefuse, "tpEvento"},
      {"the answer of another sequence", "",
       Replaced(genuine, "<nSeqEvento>1</nSeqEvento><dhReg", "<nSeqEvento>2</nSeqEvento><dhReg"), StoreVerdict::kRefuse,
       "nSeqEvento"},
      {"an answer that reads two ways", "",
       Replaced(genuine, "<tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento><dhReg",
                "<tpEvento>110111</tpEvento><tpEvento>110110</tpEvento><nSeqEvento>1</nSeqEvento><dhReg"),
       StoreVerdict::kRefuse, "um só modo"},
      {"an Id that is not the event's", "",
       Processed(SignedEvent(std::string("ID110111") + kOtherKey + "001"), Answer()), StoreVerdict::kRefuse,
       "não é o que seus campos dão"},
      {"an entity of a DOCTYPE left in the copy", "", Replaced(genuine, "Evento registrado", "Evento &h; registrado"),
       StoreVerdict::kRefuse, "XML inválido"},
      {"a DOCTYPE", "", "<!DOCTYPE procEventoCTe []>" + genuine, StoreVerdict::kRefuse, "XML inválido"},
      {"the answer's signature written under the answer's own prefix, out of XML-DSig", "",
       Processed(event, Replaced(Answer("135", "r"), "</r:retEventoCTe>",
                                 "<r:Signature><r:SignedInfo/><r:SignatureValue/></r:Signature></r:retEventoCTe>")),
       StoreVerdict::kRefuse, "não é uma assinatura"},
      {"an answer nested absurdly deep", "",
       Replaced(genuine, "<nProt>135260000000001</nProt></infEvento></retEventoCTe>",
                "<nProt>135260000000001</nProt>" + Nested(100000) + "</infEvento></retEventoCTe>"),
       StoreVerdict::kRefuse, "XML inválido"},
      {"another root", "", Replaced(Replaced(genuine, "<procEventoCTe", "<procCTe"), "</procEventoCTe>", "</procCTe>"),
       StoreVerdict::kRefuse, "raiz"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.reason);
    const test::TempDir folder;
    const std::string path = folder.File("stored.xml");
    // Without this write there is no file at the path, which is the case of a first storage.
    if (!row.stored.empty()) test::WriteBytes(path, row.stored);
    // The stored file matters as well as the text. The forged text is refused where there is no
    // file, but kept where the same text is already stored, since writing it would change nothing.
    // A stored file that is no registration does not stop a good one from taking its place.
    const StoreVerdict verdict = JudgeRegistered(path, row.text, {kEventoCTe, {{"chCTe", kKey}}, schemas});
    EXPECT_EQ(verdict.outcome, row.outcome) << verdict.reason;
    EXPECT_NE(verdict.reason.find(row.reason_part), std::string::npos) << verdict.reason;
  }
  // The judges of what was found good: xmllint with the schema, xmlsec1 with the signature.
  EXPECT_EQ(test::SchemaErrors(genuine, "CTe/procEventoCTe_v4.00.xsd"), "");
  const test::TempDir folder;
  // The --id-attr option tells xmlsec1 that Id on infEvento is an identifier; without it, the
  // signature's reference to that element could not be resolved.
  const test::ToolResult verified =
      test::RunTool({"xmlsec1", "--verify", "--trusted-pem", test::TestPki::Get().CaFile(), "--id-attr:Id",
                     std::string(kCte) + ":infEvento", folder.Write("event.xml", genuine)});
  EXPECT_EQ(verified.status, 0) << verified.err;
}

// The authority registers no event of the document's issuer signed under another's certificate: such an event, whose
// signature holds, is no registration of its own. A certificate that names no one is not judged, and an event of
// another author keeps to its own signature.
TEST(RegisteredStore, AnIssuersEventIsItsOwnOnlyUnderACertificateThatNamesThatIssuer) {
  test::TestPki& pki = test::TestPki::Get();
  // Shares its first eight digits, 11222333, with the issuer's 11222333000181. Those digits
  // identify the company and the following ones the branch, so this certificate may sign for the
  // issuer.
  const test::TestCertificate branch =
      pki.Issue({.common_name = "TRANSPORTES EXEMPLO LTDA:11222333000262", .cnpj = "11222333000262"});
  const test::TestCertificate other =
      pki.Issue({.common_name = "OUTRA TRANSPORTADORA:11444777000161", .cnpj = "11444777000161"});
  // The common name carries no number here, so the CNPJ can be learnt only from the alternative
  // name.
  const test::TestCertificate named_aside =
      pki.Issue({.common_name = "OUTRA TRANSPORTADORA", .cnpj = "11444777000161"});
  // Names a CPF and no CNPJ, so it does name someone, and that someone is not the issuer.
  const test::TestCertificate person =
      pki.Issue({.common_name = "MARIA DA SILVA:52998224725", .cnpj = "", .cpf = "52998224725"});
  const test::TestCertificate nobody = pki.Issue({.common_name = "CERTIFICADO DE TESTE", .cnpj = ""});
  // The same CNPJ stands inside kKey, after its first six digits: 352601, then 11222333000181.
  // That makes this author the issuer of the document the event is about.
  const std::string issuer = "<CNPJ>11222333000181</CNPJ>";
  const struct {
    const char* reason;
    // The rows refer to the certificates declared above, so those have to outlive the table.
    const test::TestCertificate& certificate;
    std::string author;
    const char* refused_for;  // empty: stored
  } cases[] = {
      {"the issuer's own certificate", pki.Issuer(), issuer, ""},
      {"a certificate of another branch of the issuer", branch, issuer, ""},
      {"another company's certificate", other, issuer, "assinado com o certificado de 11444777000161"},
      {"another company named in the alternative name only", named_aside, issuer, "certificado de 11444777000161"},
      {"a person's certificate", person, issuer, "certificado de 52998224725"},
      {"a certificate that names no one", nobody, issuer, ""},
      {"the event of another author, under that author's certificate", other, "<CNPJ>11444777000161</CNPJ>", ""},
      {"the event of a person, under another company's certificate", other, "<CPF>52998224725</CPF>", ""},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.reason);
    // Each event is signed anew under the row's certificate, so its signature verifies and only
    // the relation between author and certificate is left to judge.
    const std::string text = Processed(SignedEvent(kId, row.certificate, row.author), Answer());
    // No schema folder is given, so the result rests on the other checks.
    const std::string error = RegistrationError(text, {kEventoCTe, {{"chCTe", kKey}}});
    if (*row.refused_for == '\0') {
      EXPECT_EQ(error, "");
    } else {
      EXPECT_NE(error.find(row.refused_for), std::string::npos) << error;
    }
  }
  // A signature may carry several certificates: each one whose key verifies it is the signer's, and another company's
  // among them is refused, wherever it stands.
  const std::string pem = test::ReadBytes(other.pem_file);
  // Holds the Base64 text of the certificate, not its bytes: the lines between the PEM markers
  // joined without breaks, as X509Certificate carries it. Trim also removes a carriage return left
  // at the end of a line.
  std::string other_der;
  for (const std::string& line : Split('\n', pem)) {
    if (!line.empty() && !line.starts_with("-----")) other_der += Trim(line);
  }
  // The foreign certificate is put before the issuer's own. The signature covers infEvento and not
  // the list of certificates, so the insertion does not break it. A check that stopped at the
  // first acceptable certificate, or looked only at the last, would miss this case.
  const std::string both = Replaced(SignedEvent(), "<X509Certificate>",
                                    "<X509Certificate>" + other_der + "</X509Certificate><X509Certificate>");
  const std::string error = RegistrationError(Processed(both, Answer()), {kEventoCTe, {{"chCTe", kKey}}});
  EXPECT_NE(error.find("certificado de 11444777000161"), std::string::npos) << error;
}

TEST(RegisteredStore, TheEventAskedAboutIsTheOneStored) {
  const std::string genuine = Processed(SignedEvent(), Answer());
  // Each field named in the request must match the event, and the message names the one that does
  // not. The text is the same good one in the three calls; only the question changes.
  EXPECT_EQ(RegistrationError(genuine, {kEventoCTe, {{"chCTe", kKey}, {"Id", kId}}}), "");
  EXPECT_NE(RegistrationError(genuine, {kEventoCTe, {{"chCTe", kOtherKey}}}).find("chCTe"), std::string::npos);
  // Differs from kId only in the type, 110110 instead of 110111.
  EXPECT_NE(RegistrationError(genuine, {kEventoCTe, {{"Id", "ID110110" + std::string(kKey) + "001"}}}).find("Id"),
            std::string::npos);
}

TEST(RegisteredStore, AValueTheSchemaRefusesIsNeverStored) {
  if (test::NationalSchemas().empty()) GTEST_SKIP() << "the stand-in schemas do not look inside an answer";
  // The unknown element goes into the answer, outside the part the event's signature covers. The
  // signature and the compared fields stay good, which leaves the schema as the one ground for
  // refusing.
  const std::string invalid = Processed(SignedEvent(), Replaced(Answer(), "<tpAmb>2</tpAmb>",
                                                                "<tpAmb>2</tpAmb>"
                                                                "<extra>1</extra>"));
  const std::string reason = RegistrationError(invalid, {kEventoCTe, {}, test::SchemaFolder() + "/CTe"});
  EXPECT_NE(reason.find("schema"), std::string::npos) << reason;
}

TEST(RegisteredStore, AStoredFileThatCannotBeReadIsNeverReplaced) {
  const test::TempDir folder;
  const std::string path = folder.File("stored.xml");
  // A folder at the path exists but cannot be read as a file. Unlike missing permissions, this
  // also holds for an account that may read every file.
  std::filesystem::create_directories(path);
  // The text is good in itself, so the refusal can come only from the stored side: what cannot be
  // read might be a registration, and it must not be taken for an absent file.
  const StoreVerdict verdict = JudgeRegistered(path, Processed(SignedEvent(), Answer()), {kEventoCTe});
  EXPECT_EQ(verdict.outcome, StoreVerdict::kRefuse);
  EXPECT_NE(verdict.reason.find("não pôde ser lido"), std::string::npos) << verdict.reason;
}

}  // namespace
}  // namespace tarvo
