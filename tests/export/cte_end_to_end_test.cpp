// A host's whole road through the exports, against the loopback authoriser: on Windows with the certificate in the
// system's store and WinHTTP, as CTe_Init chooses them.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "cte/services/events/events.h"
#include "export/cte_loopback.h"
#include "export/export_fixture.h"
#include "foundation/xml/element.h"
#include "foundation/xml/signature.h"
#include "foundation/xml/xml_text.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "support/schemas.h"
#include "support/test_pki.h"

namespace tarvo::exports {
namespace {

TEST(CTeExportsEndToEnd, IssueQueryPrintCorrectCancelAndVoid) {
  if (test::SchemaFolder().empty()) GTEST_SKIP() << "TARVO_DFE_SCHEMAS names no schema folder";
  test::Authoriser authoriser;
  const std::string serial = test::TestPki::Get().InstallIssuer();
  test::TempDir folder;
  ASSERT_EQ(Text(CTe_Init(serial.c_str(), "SP", "", "", 2)), "OK");
  UseAuthoriser(authoriser, folder);

  const std::string now = ResultDateTime(DateTime::Now());
  ASSERT_EQ(Text(CTe_NovoCTe()), "OK");
  FillAuthorisable(7);

  // The authoriser validates the CT-e: the unit and seal of the NF-e must not make a blank paper invoice.
  const std::string sent = Text(CTe_Enviar(1));
  ASSERT_TRUE(sent.starts_with("100|")) << sent;
  const std::string key = Field(sent, 4);
  ASSERT_EQ(key.size(), 44u) << sent;
  const std::string xml = sent.substr(sent.find('|', sent.find(key)) + 1);
  EXPECT_NE(xml.find("<Signature"), std::string::npos);
  EXPECT_TRUE(xml.starts_with("<cteProc") || xml.find("<cteProc") < 100)
      << "the processed CT-e: " << xml.substr(0, 200);
  EXPECT_NE(xml.find("<protCTe"), std::string::npos) << "with the authority's protocol";
  EXPECT_NE(xml.find("<infNFe><chave>35250111222333000181550010000000011000000010</chave><infUnidTransp>"),
            std::string::npos);
  EXPECT_EQ(xml.find("<infNF>"), std::string::npos);

  const std::string query = Text(CTe_Consultar(key.c_str()));
  EXPECT_TRUE(query.starts_with("100|")) << query;
  EXPECT_EQ(Field(query, 4), key);

  ASSERT_EQ(Text(CTe_ImprimirPdf(xml.c_str(), (folder.Path() + "/pdf/").c_str(), 0)), "OK");
  EXPECT_TRUE(test::Exists(folder.File("pdf/" + key + "-cte.pdf")));

  ASSERT_EQ(Text(CTe_CrtCorrecao(key.c_str(), test::kTestCnpj, now.c_str(), 1, 2)), "OK");
  ASSERT_EQ(Text(CTe_CrtCorrecaoItem("compl", "xObs", "OBSERVACAO CORRIGIDA", 0)), "OK");
  const std::string corrected = Text(CTe_CrtCorrecaoEnviar());
  EXPECT_TRUE(corrected.starts_with("135|")) << corrected;
  EXPECT_EQ(CTeGlobals().component->EventoCTe().Evento.Count(), 0);

  const std::string cancelled = Text(CTe_Cancelar("SERVICO NAO PRESTADO PELO TRANSPORTADOR", key.c_str(),
                                                  Field(sent, 2).c_str(), test::kTestCnpj, "SP", ""));
  EXPECT_TRUE(cancelled.starts_with("135|")) << cancelled;
  EXPECT_EQ(Field(cancelled, 4), key);

  const std::string voided = Text(
      CTe_InutilizarNumeracao(test::kTestCnpj, "25", "1", "57", "10", "20", "NUMERACAO PULADA POR FALHA NO SISTEMA"));
  EXPECT_TRUE(voided.starts_with("OK|102|")) << voided;
}

// xmlsec1's verdict on the first signature that `xpath` reaches (the document's by default); empty when it holds.
std::string XmlsecErrors(const std::string& xml, std::string_view signed_element, std::string_view xpath = {}) {
  const test::TempDir folder;
  std::vector<std::string> command{
      "xmlsec1",       "--verify",
      "--trusted-pem", test::TestPki::Get().CaFile(),
      "--id-attr:Id",  std::string(cte::kNamespaceCTe) + ":" + std::string(signed_element)};
  if (!xpath.empty()) command.insert(command.end(), {"--node-xpath", std::string(xpath)});
  command.push_back(folder.Write("signed.xml", xml));
  const test::ToolResult result = test::RunTool(command);
  return result.status == 0 ? std::string() : result.err + result.out;
}

// The file of that name below `folder`, whatever sub-folders the settings add; `folder`/`name` when there is none.
std::string StoredFile(const std::string& folder, const std::string& name) {
  if (std::filesystem::exists(folder)) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (entry.path().filename() == name) return entry.path().string();
    }
  }
  return folder + "/" + name;
}

// The situation reply of an authorised CT-e, its names under the prefix "r". `declare` puts the prefix's
// declaration on the message's root; without it, only the envelope declares it.
std::string PrefixedSituation(const std::string& key, const std::string& digest, bool declare) {
  return std::string("<r:retConsSitCTe ") + (declare ? "xmlns:r=\"http://www.portalfiscal.inf.br/cte\" " : "") +
         "versao=\"4.00\"><r:tpAmb>2</r:tpAmb><r:verAplic>SP-CTe-2026</r:verAplic><r:cStat>100</r:cStat>"
         "<r:xMotivo>Autorizado o uso do CT-e</r:xMotivo><r:cUF>35</r:cUF><r:protCTe versao=\"4.00\">"
         "<r:infProt Id=\"CTe135260000000777\"><r:tpAmb>2</r:tpAmb><r:verAplic>SP-CTe-2026</r:verAplic><r:chCTe>" +
         key +
         "</r:chCTe><r:dhRecbto>2026-12-01T11:20:30-04:00</r:dhRecbto><r:nProt>135260000000777</r:nProt>"
         "<r:digVal>" +
         digest +
         "</r:digVal><r:cStat>100</r:cStat><r:xMotivo>Autorizado o uso do CT-e</r:xMotivo>"
         "</r:infProt>" +
         (declare ? SignatureElement("CTe135260000000777", true) : std::string()) + "</r:protCTe></r:retConsSitCTe>";
}

// A send whose reply is lost, recovered by CTe_Consultar from a reply that another authority's system writes with
// a namespace prefix, in an envelope with prefixes of its own: what is stored is well-formed, valid and verifies,
// and so does the authority's own signature of the protocol.
TEST(CTeExportsEndToEnd, ALostReplyRecoveredFromAPrefixedReplyIsStoredSound) {
  if (test::SchemaFolder().empty()) GTEST_SKIP() << "TARVO_DFE_SCHEMAS names no schema folder";
  const struct {
    const char* reason;
    bool signed_protocol;  // the message declares its prefix and the authority signs its protocol
    int nCT;
  } cases[] = {
      {"a signed protocol in a message that declares its own prefix", true, 21},
      {"a prefix that only the envelope declares", false, 22},
  };
  test::Authoriser authoriser;
  const std::string serial = test::TestPki::Get().InstallIssuer();
  for (const auto& row : cases) {
    SCOPED_TRACE(row.reason);
    test::TempDir folder;
    ASSERT_EQ(Text(CTe_Init(serial.c_str(), "SP", "", "", 2)), "OK");
    UseAuthoriser(authoriser, folder);
    ASSERT_EQ(Text(CTe_NovoCTe()), "OK");
    ASSERT_NO_FATAL_FAILURE(FillAuthorisable(row.nCT));
    authoriser.Then({.options = {{"lose_reply", "1"}}});
    ASSERT_FALSE(Text(CTe_Enviar(1)).starts_with("100|"));
    const Conhecimento& doc = CTeGlobals().component->Conhecimentos()[0];
    const std::string key = doc.NumID();

    std::string message = PrefixedSituation(key, doc.CTe().signature.DigestValue, row.signed_protocol);
    if (row.signed_protocol) {
      const test::TestCertificate& authority = test::TestPki::Get().Issuer();
      const std::string signed_file = folder.File("signed-reply.xml");
      const test::ToolResult signing =
          test::RunTool({"xmlsec1", "--sign", "--privkey-pem", authority.key_file + "," + authority.pem_file,
                         "--id-attr:Id", std::string(cte::kNamespaceCTe) + ":infProt", "--output", signed_file,
                         folder.Write("reply-template.xml", message)});
      ASSERT_EQ(signing.status, 0) << signing.err;
      message = RemoverDeclaracaoXML(test::ReadBytes(signed_file));
    }
    authoriser.Then({.status = 200,
                     .body = "<env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\" "
                             "xmlns:r=\"http://www.portalfiscal.inf.br/cte\"><env:Body><w:cteConsultaCTResult "
                             "xmlns:w=\"http://www.portalfiscal.inf.br/cte/wsdl/CTeConsultaV4\">" +
                             message + "</w:cteConsultaCTResult></env:Body></env:Envelope>",
                     .headers = {"Content-Type: application/soap+xml; charset=utf-8"}});
    const std::string query = Text(CTe_Consultar(key.c_str()));
    EXPECT_TRUE(query.starts_with("100|")) << query;

    const std::string stored = test::ReadBytes(StoredFile(folder.File("cte"), key + "-cte.xml"));
    EXPECT_EQ(test::SchemaErrors(stored, "CTe/procCTe_v4.00.xsd"), "") << stored;
    EXPECT_EQ(XmlsecErrors(stored, "infCte"), "");
    EXPECT_NE(stored.find("<r:dhRecbto>2026-12-01T11:20:30-04:00</r:dhRecbto>"), std::string::npos)
        << "the protocol is the authority's bytes";
    if (row.signed_protocol) {
      EXPECT_EQ(XmlsecErrors(stored, "infProt", "//*[local-name()='protCTe']/*[local-name()='Signature']"), "");
    }
  }
}

// The document writer keeps its own line break (";") whatever the request writers' option says: the signed CT-e
// verifies, and the DACTE shows the observation on two lines. A request (the cancellation) takes the option.
TEST(CTeExportsEndToEnd, AnObservationsLineBreakIsTheDocumentsOwnWhateverTheRequestsOption) {
  if (test::SchemaFolder().empty()) GTEST_SKIP() << "TARVO_DFE_SCHEMAS names no schema folder";
  const struct {
    const char* reason;
    const char* option;
    int nCT;
  } cases[] = {
      {"the default option", "|", 31},
      {"a line feed, which the signature's second write would not keep", "\n", 32},
      {"CR LF", "\r\n", 33},
  };
  test::Authoriser authoriser;
  const std::string serial = test::TestPki::Get().InstallIssuer();
  for (const auto& row : cases) {
    SCOPED_TRACE(row.reason);
    test::TempDir folder;
    ASSERT_EQ(Text(CTe_Init(serial.c_str(), "SP", "", "", 2)), "OK");
    UseAuthoriser(authoriser, folder);
    CTeGlobals().component->Configuracoes.WebServices.QuebradeLinha = row.option;
    ASSERT_EQ(Text(CTe_NovoCTe()), "OK");
    ASSERT_NO_FATAL_FAILURE(FillAuthorisable(row.nCT));
    ASSERT_EQ(Text(CTe_Compl("", "", "", "LINHA 1\r\nLINHA 2")), "OK");

    const std::string sent = Text(CTe_Enviar(1));
    ASSERT_TRUE(sent.starts_with("100|")) << sent;
    const std::string key = Field(sent, 4);
    const std::string xml = sent.substr(sent.find('|', sent.find(key)) + 1);
    EXPECT_NE(xml.find("<xObs>LINHA 1;LINHA 2</xObs>"), std::string::npos) << xml;
    EXPECT_EQ(XmlsecErrors(xml, "infCte"), "");
    EXPECT_EQ(XmlsecErrors(test::ReadBytes(StoredFile(folder.File("cte"), key + "-cte.xml")), "infCte"), "");

    ASSERT_EQ(Text(CTe_ImprimirPdf(xml.c_str(), (folder.Path() + "/pdf/").c_str(), 0)), "OK");
    const test::ToolResult text = test::RunTool({"pdftotext", folder.File("pdf/" + key + "-cte.pdf"), "-"});
    EXPECT_NE(text.out.find("LINHA 1\nLINHA 2"), std::string::npos) << "two lines, no separator: " << text.out;

    // The request writer takes the option; a raw line break it writes is the filter's to remove, not this test's.
    if (row.option != std::string_view("|")) continue;
    const std::size_t before = authoriser.Requests().size();
    CTe_Cancelar("SERVICO NAO PRESTADO\r\nPELO TRANSPORTADOR", key.c_str(), Field(sent, 2).c_str(), test::kTestCnpj,
                 "SP", "");
    const std::vector<test::ReceivedRequest> requests = authoriser.Requests();
    ASSERT_GT(requests.size(), before) << "the cancellation was sent";
    EXPECT_NE(requests.back().body.find("<xJust>SERVICO NAO PRESTADO|PELO TRANSPORTADOR</xJust>"), std::string::npos)
        << requests.back().body;
  }
}

// The processed events below `folder`, whatever sub-folders the settings add.
std::vector<std::string> StoredEvents(const std::string& folder) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.path().string().ends_with("-procEventoCTe.xml")) found.push_back(entry.path().string());
  }
  return found;
}

// CTe_Consultar stores the processed events that its answer lists, so that an event whose file was lost when it was
// registered (a folder that could not be written, a host that died) is stored by the next query.
TEST(CTeExportsEndToEnd, TheQueryStoresTheEventsItsAnswerLists) {
  if (test::SchemaFolder().empty()) GTEST_SKIP() << "TARVO_DFE_SCHEMAS names no schema folder";
  test::Authoriser authoriser;
  const std::string serial = test::TestPki::Get().InstallIssuer();
  test::TempDir folder;
  ASSERT_EQ(Text(CTe_Init(serial.c_str(), "SP", "", "", 2)), "OK");
  UseAuthoriser(authoriser, folder);
  ASSERT_EQ(Text(CTe_NovoCTe()), "OK");
  ASSERT_NO_FATAL_FAILURE(FillAuthorisable(23));
  const std::string sent = Text(CTe_Enviar(1));
  ASSERT_TRUE(sent.starts_with("100|")) << sent;
  const std::string key = Field(sent, 4);
  const std::string cancelled = Text(CTe_Cancelar("SERVICO NAO PRESTADO PELO TRANSPORTADOR", key.c_str(),
                                                  Field(sent, 2).c_str(), test::kTestCnpj, "SP", ""));
  ASSERT_TRUE(cancelled.starts_with("135|")) << cancelled;
  const std::vector<std::string> registered = StoredEvents(folder.Path());
  ASSERT_EQ(registered.size(), 1u);
  const std::string original = test::ReadBytes(registered[0]);
  ASSERT_TRUE(std::filesystem::remove(registered[0]));

  const std::string query = Text(CTe_Consultar(key.c_str()));
  EXPECT_TRUE(query.starts_with("101|")) << query;
  const std::vector<std::string> recovered = StoredEvents(folder.Path());
  ASSERT_EQ(recovered.size(), 1u);
  const std::string stored = test::ReadBytes(recovered[0]);
  EXPECT_EQ(test::SchemaErrors(stored, "CTe/procEventoCTe_v4.00.xsd"), "") << stored;
  EXPECT_EQ(XmlsecErrors(stored, "infEvento", "//*[local-name()='eventoCTe']/*[local-name()='Signature']"), "");
  EXPECT_EQ(CutElement(stored, "infEvento"), CutElement(original, "infEvento")) << "the event as it was registered";
}

// A host that dies after sending: the authority authorised the CT-e, the reply never came. After a restart (a fresh
// CTe_Init, nothing loaded) the query of its key completes the signed document that the library stored before
// sending; a second query leaves the authorised file as it is.
TEST(CTeExportsEndToEnd, AfterARestartTheQueryCompletesTheStoredSignedDocument) {
  if (test::SchemaFolder().empty()) GTEST_SKIP() << "TARVO_DFE_SCHEMAS names no schema folder";
  test::Authoriser authoriser;
  const std::string serial = test::TestPki::Get().InstallIssuer();
  test::TempDir folder;
  ASSERT_EQ(Text(CTe_Init(serial.c_str(), "SP", "", "", 2)), "OK");
  UseAuthoriser(authoriser, folder);
  ASSERT_EQ(Text(CTe_NovoCTe()), "OK");
  ASSERT_NO_FATAL_FAILURE(FillAuthorisable(41));
  authoriser.Then({.options = {{"lose_reply", "1"}}});
  ASSERT_FALSE(Text(CTe_Enviar(1)).starts_with("100|"));
  const std::string key = CTeGlobals().component->Conhecimentos()[0].NumID();
  const std::string file = StoredFile(folder.File("cte"), key + "-cte.xml");
  ASSERT_TRUE(test::Exists(file)) << "the signed document is stored before sending";
  ASSERT_EQ(test::ReadBytes(file).find("protCTe"), std::string::npos);

  // As a restarted host finds it: nothing loaded.
  ASSERT_EQ(Text(CTe_Limpar()), "OK");
  ASSERT_EQ(Text(CTe_Init(serial.c_str(), "SP", "", "", 2)), "OK");
  UseAuthoriser(authoriser, folder);
  for (const Conhecimento& loaded : CTeGlobals().component->Conhecimentos()) {
    ASSERT_NE(loaded.NumID(), key) << "nothing of that key is loaded";
  }
  const std::string query = Text(CTe_Consultar(key.c_str()));
  EXPECT_TRUE(query.starts_with("100|")) << query;
  const std::string stored = test::ReadBytes(file);
  EXPECT_NE(stored.find("<protCTe"), std::string::npos) << stored;
  EXPECT_EQ(test::SchemaErrors(stored, "CTe/procCTe_v4.00.xsd"), "");
  EXPECT_EQ(XmlsecErrors(stored, "infCte"), "");

  // Queried again, the authorised file stays byte for byte.
  EXPECT_TRUE(Text(CTe_Consultar(key.c_str())).starts_with("100|"));
  EXPECT_EQ(test::ReadBytes(file), stored);
}

// The copies of `key`'s signed documents that the store keeps beside its file, by name.
std::vector<std::string> KeptCopies(const std::string& file, const std::string& key) {
  std::vector<std::string> kept;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(file).parent_path())) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(key + "-cte.") && name != key + "-cte.xml") kept.push_back(entry.path().string());
  }
  return kept;
}

// A host killed while its CT-e was being authorised restarts, fills the same number with one field corrected and
// sends it again: the authority refuses the duplicate. The document it authorised is never lost to the corrected
// one: the processed document stored is built from it, by the protocol's digVal, and the host is told that the
// document it sent is not the authorised one; the corrected one is kept too.
TEST(CTeExportsEndToEnd, AResendAfterACrashLeavesTheAuthorisedDocumentToBeStored) {
  if (test::SchemaFolder().empty()) GTEST_SKIP() << "TARVO_DFE_SCHEMAS names no schema folder";
  const struct {
    const char* reason;
    bool with_protocol;  // the duplicate's answer carries the protocol that authorised the key
    int nCT;
  } cases[] = {
      {"a duplicate refused alone, the key queried after", false, 51},
      {"a duplicate answered with the protocol that authorised the key", true, 52},
  };
  test::Authoriser authoriser;
  const std::string serial = test::TestPki::Get().InstallIssuer();
  for (const auto& row : cases) {
    SCOPED_TRACE(row.reason);
    test::TempDir folder;
    ASSERT_EQ(Text(CTe_Init(serial.c_str(), "SP", "", "", 2)), "OK");
    UseAuthoriser(authoriser, folder);
    ASSERT_EQ(Text(CTe_NovoCTe()), "OK");
    ASSERT_NO_FATAL_FAILURE(FillAuthorisable(row.nCT));
    authoriser.Then({.options = {{"lose_reply", "1"}}});
    ASSERT_FALSE(Text(CTe_Enviar(1)).starts_with("100|"));
    const std::string key = CTeGlobals().component->Conhecimentos()[0].NumID();
    const std::string file = StoredFile(folder.File("cte"), key + "-cte.xml");
    const std::string authorised(CutElement(test::ReadBytes(file), "infCte"));
    ASSERT_FALSE(authorised.empty());

    // The restarted host fills the same number again, one field corrected.
    ASSERT_EQ(Text(CTe_Limpar()), "OK");
    ASSERT_EQ(Text(CTe_Init(serial.c_str(), "SP", "", "", 2)), "OK");
    UseAuthoriser(authoriser, folder);
    ASSERT_EQ(Text(CTe_NovoCTe()), "OK");
    ASSERT_NO_FATAL_FAILURE(FillAuthorisable(row.nCT));
    ASSERT_EQ(Text(CTe_Compl("", "", "", "OBSERVACAO CORRIGIDA")), "OK");
    if (row.with_protocol) authoriser.Then({.options = {{"duplicate_protocol", "1"}}});
    const std::string resent = Text(CTe_Enviar(1));
    ASSERT_EQ(CTeGlobals().component->Conhecimentos()[0].NumID(), key) << "the same key";
    EXPECT_NE(resent.find("Duplicidade"), std::string::npos) << resent;
    if (row.with_protocol) {
      EXPECT_NE(resent.find("não é o que a SEFAZ autorizou"), std::string::npos) << resent;
    } else {
      const std::vector<std::string> kept = KeptCopies(file, key);
      ASSERT_EQ(kept.size(), 1u) << "the first document is kept aside when the second is signed";
      EXPECT_EQ(CutElement(test::ReadBytes(kept[0]), "infCte"), authorised);
    }

    // The query with the corrected document still loaded.
    const std::string query = Text(CTe_Consultar(key.c_str()));
    EXPECT_TRUE(query.starts_with("100|")) << query;
    EXPECT_NE(Field(query, 1).find("não é o que a SEFAZ autorizou"), std::string::npos) << query;
    const std::string stored = test::ReadBytes(file);
    EXPECT_EQ(CutElement(stored, "infCte"), authorised) << "the processed document is the one authorised";
    EXPECT_NE(stored.find("<nProt>" + Field(query, 2) + "</nProt>"), std::string::npos) << stored;
    EXPECT_EQ(test::SchemaErrors(stored, "CTe/procCTe_v4.00.xsd"), "");
    EXPECT_EQ(XmlsecErrors(stored, "infCte"), "");
    bool corrected_kept = false;
    for (const std::string& copy : KeptCopies(file, key)) {
      corrected_kept = corrected_kept || test::ReadBytes(copy).find("OBSERVACAO CORRIGIDA") != std::string::npos;
    }
    EXPECT_TRUE(corrected_kept) << "the corrected document is not lost either";
  }
}

// Every file of that name below `folder`.
std::vector<std::string> StoredFiles(const std::string& folder, const std::string& name) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.path().filename() == name) files.push_back(entry.path().string());
  }
  return files;
}

// The system's clock `days` on: the default folder is another month's.
platform::SystemServices DaysLater(int days) {
  return {.utc_now = [days] {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() + days * 86400000LL;
  }};
}

// A host killed while its CT-e was being authorised comes back, often a month later, when the default folder is
// another month's than the key's. Whatever it does then, the query answers the authorisation and completes the text
// the authority attests where signing stored it; it says that the document the host holds is not the authorised one
// only when that is so, and that the authorised one was stored only when this query stored it; with nothing of the
// key stored, it says why nothing was stored.
TEST(CTeExportsEndToEnd, ARecoveryFindsTheAttestedTextInWhicheverFolderItIs) {
  if (test::SchemaFolder().empty()) GTEST_SKIP() << "TARVO_DFE_SCHEMAS names no schema folder";
  enum Then {
    kCorrectedRefused,      // the same number re-sent with one field corrected: refused as a duplicate
    kCorrectedAndProtocol,  // the same, the duplicate answered with the protocol that authorised the key
    kSameUnsigned,          // the identical CT-e filled again, its XML written (CTe_GetXML), never signed
    kSameAfterStored,       // the same, once a query stored the processed document
    kNothingStored,         // the store lost the signed document
    kCopyUnreadable,        // a correction refused the same month, and the copy kept of the first cannot be read
  };
  const struct {
    const char* reason;
    Then then;
    int days;          // how much later the host comes back
    bool loaded;       // the query is made with the host's document loaded, else after a restart
    const char* says;  // in the query's reason; empty: it says nothing of the document
    int nCT;
  } cases[] = {
      {"a correction refused, queried after a restart", kCorrectedRefused, 32, false,
       "não é o que a SEFAZ autorizou: o autorizado, outro documento assinado desta chave que estava guardado, foi "
       "armazenado como processado em ",
       61},
      {"a correction refused, queried with it loaded", kCorrectedRefused, 32, true,
       "não é o que a SEFAZ autorizou: o autorizado, outro documento assinado desta chave que estava guardado, foi "
       "armazenado como processado em ",
       62},
      {"a correction answered with the protocol, queried after a restart", kCorrectedAndProtocol, 32, false, "", 63},
      {"a correction answered with the protocol, queried with it loaded", kCorrectedAndProtocol, 32, true,
       "não é o que a SEFAZ autorizou: o autorizado já está armazenado como processado em ", 64},
      {"the identical CT-e unsigned, the same month", kSameUnsigned, 0, true, "", 65},
      {"the identical CT-e unsigned a month later, the processed one stored", kSameAfterStored, 32, true, "", 66},
      {"nothing of the key stored", kNothingStored, 32, false,
       " - O documento processado não foi gravado: nenhum documento desta chave foi encontrado (", 67},
      {"the copy kept of the authorised one cannot be read", kCopyUnreadable, 0, true, " - DigestValue do documento ",
       68},
  };
  test::Authoriser authoriser;
  const std::string serial = test::TestPki::Get().InstallIssuer();
  // As a restarted host finds itself: nothing loaded.
  const auto restart = [&](const test::TempDir& folder) {
    CTe_Limpar();
    ASSERT_EQ(Text(CTe_Init(serial.c_str(), "SP", "", "", 2)), "OK");
    UseAuthoriser(authoriser, folder);
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.reason);
    test::TempDir folder;
    ASSERT_NO_FATAL_FAILURE(restart(folder));
    ASSERT_EQ(Text(CTe_NovoCTe()), "OK");
    const std::string issued = ResultDateTime(DateTime::Now());
    ASSERT_NO_FATAL_FAILURE(FillAuthorisable(row.nCT, issued));
    authoriser.Then({.options = {{"lose_reply", "1"}}});
    ASSERT_FALSE(Text(CTe_Enviar(1)).starts_with("100|"));
    const std::string key = CTeGlobals().component->Conhecimentos()[0].NumID();
    const std::string name = key + "-cte.xml";
    const std::string file = StoredFile(folder.File("cte"), name);
    const std::string authorised(CutElement(test::ReadBytes(file), "infCte"));
    ASSERT_FALSE(authorised.empty());

    const platform::ScopedSystemServices later(DaysLater(row.days));
    ASSERT_NO_FATAL_FAILURE(restart(folder));
    const auto fill_again = [&] {
      ASSERT_EQ(Text(CTe_NovoCTe()), "OK");
      ASSERT_NO_FATAL_FAILURE(FillAuthorisable(row.nCT, issued));
    };
    std::string unreadable;
    switch (row.then) {
      case kCorrectedRefused:
      case kCorrectedAndProtocol:
      case kCopyUnreadable: {
        ASSERT_NO_FATAL_FAILURE(fill_again());
        ASSERT_EQ(Text(CTe_Compl("", "", "", "OBSERVACAO CORRIGIDA")), "OK");
        if (row.then == kCorrectedAndProtocol) authoriser.Then({.options = {{"duplicate_protocol", "1"}}});
        const std::string resent = Text(CTe_Enviar(1));
        ASSERT_EQ(CTeGlobals().component->Conhecimentos()[0].NumID(), key) << "the same key";
        EXPECT_NE(resent.find("Duplicidade"), std::string::npos) << resent;
        if (row.then == kCorrectedAndProtocol) {
          EXPECT_NE(resent.find("não é o que a SEFAZ autorizou"), std::string::npos) << resent;
        }
        if (row.then == kCopyUnreadable) {
          const std::vector<std::string> kept = KeptCopies(file, key);
          ASSERT_EQ(kept.size(), 1u);
          std::filesystem::remove(kept[0]);
          std::filesystem::create_directory(kept[0]);
          unreadable = kept[0];
          break;
        }
        EXPECT_EQ(StoredFiles(folder.File("cte"), name).size(), 2u) << "the correction is signed into today's folder";
        break;
      }
      case kSameAfterStored:
        ASSERT_TRUE(Text(CTe_Consultar(key.c_str())).starts_with("100|"));
        ASSERT_NE(test::ReadBytes(file).find("<protCTe"), std::string::npos);
        ASSERT_NO_FATAL_FAILURE(restart(folder));
        [[fallthrough]];
      case kSameUnsigned:
        ASSERT_NO_FATAL_FAILURE(fill_again());
        ASSERT_TRUE(Text(CTe_GetXML()).starts_with("OK|"));
        break;
      case kNothingStored:
        std::filesystem::remove(file);
        break;
    }
    if (!row.loaded) {
      ASSERT_NO_FATAL_FAILURE(restart(folder));
    }
    const std::string before = test::Exists(file) ? test::ReadBytes(file) : std::string();

    const std::string query = Text(CTe_Consultar(key.c_str()));
    EXPECT_TRUE(query.starts_with("100|")) << query;
    EXPECT_EQ(Field(query, 2).size(), 15u) << "the protocol: " << query;
    if (*row.says) {
      EXPECT_NE(Field(query, 1).find(row.says), std::string::npos) << query;
    } else {
      EXPECT_EQ(Field(query, 1), "Autorizado o uso do CT-e") << query;
    }
    if (row.then == kNothingStored) {
      EXPECT_TRUE(StoredFiles(folder.File("cte"), name).empty()) << "nothing is made up";
      continue;
    }
    if (row.then == kCopyUnreadable) {
      // Named, rather than the corrected document's digest blamed alone; nothing is stored.
      EXPECT_NE(Field(query, 1).find("O documento armazenado não pôde ser lido: " + platform::DisplayPath(unreadable)),
                std::string::npos)
          << query;
      EXPECT_EQ(test::ReadBytes(file), before);
      continue;
    }
    // The text the authority attests, completed where it was.
    const std::string stored = test::ReadBytes(file);
    EXPECT_EQ(CutElement(stored, "infCte"), authorised) << "the processed document is the one authorised";
    EXPECT_NE(stored.find("<nProt>" + Field(query, 2) + "</nProt>"), std::string::npos) << stored;
    EXPECT_EQ(test::SchemaErrors(stored, "CTe/procCTe_v4.00.xsd"), "");
    EXPECT_EQ(XmlsecErrors(stored, "infCte"), "");
    if (before.find("<protCTe") != std::string::npos) {
      EXPECT_EQ(stored, before) << "stored before, left as it was";
    }
    // A corrected document signed in another month's folder stays there as it was signed.
    for (const std::string& other : StoredFiles(folder.File("cte"), name)) {
      if (other == file) continue;
      const std::string text = test::ReadBytes(other);
      EXPECT_NE(text.find("OBSERVACAO CORRIGIDA"), std::string::npos) << other;
      EXPECT_EQ(text.find("<protCTe"), std::string::npos) << other;
    }
  }
}

// A host killed while its CT-e was being authorised, whose store then lost the signed document, re-sends it
// corrected: the duplicate is answered with the protocol of a text that no store holds. The send answers what the
// authority said, with its protocol and why nothing was stored, and the correction stays signed as it was.
TEST(CTeExportsEndToEnd, ADuplicateAnsweredWithTheProtocolOfATextNoStoreHoldsSaysSo) {
  if (test::SchemaFolder().empty()) GTEST_SKIP() << "TARVO_DFE_SCHEMAS names no schema folder";
  test::Authoriser authoriser;
  const std::string serial = test::TestPki::Get().InstallIssuer();
  test::TempDir folder;
  const auto restart = [&] {
    CTe_Limpar();
    ASSERT_EQ(Text(CTe_Init(serial.c_str(), "SP", "", "", 2)), "OK");
    UseAuthoriser(authoriser, folder);
    ASSERT_EQ(Text(CTe_NovoCTe()), "OK");
  };
  ASSERT_NO_FATAL_FAILURE(restart());
  const std::string issued = ResultDateTime(DateTime::Now());
  ASSERT_NO_FATAL_FAILURE(FillAuthorisable(71, issued));
  authoriser.Then({.options = {{"lose_reply", "1"}}});
  ASSERT_FALSE(Text(CTe_Enviar(1)).starts_with("100|"));
  const std::string key = CTeGlobals().component->Conhecimentos()[0].NumID();
  const std::string name = key + "-cte.xml";
  for (const std::string& file : StoredFiles(folder.File("cte"), name)) std::filesystem::remove(file);

  ASSERT_NO_FATAL_FAILURE(restart());
  ASSERT_NO_FATAL_FAILURE(FillAuthorisable(71, issued));
  ASSERT_EQ(Text(CTe_Compl("", "", "", "OBSERVACAO CORRIGIDA")), "OK");
  authoriser.Then({.options = {{"duplicate_protocol", "1"}}});
  // A refusal answers in words, as a duplicate whose protocol completes a stored text does.
  const std::string resent = Text(CTe_Enviar(1));
  EXPECT_NE(resent.find("Duplicidade"), std::string::npos) << resent;
  EXPECT_NE(resent.find("DigestValue do documento " + key +
                        " não confere: o documento enviado não é o que a SEFAZ autorizou"),
            std::string::npos)
      << resent;
  EXPECT_NE(resent.find("nenhum documento processado foi gravado"), std::string::npos) << resent;
  const std::vector<std::string> stored = StoredFiles(folder.File("cte"), name);
  ASSERT_EQ(stored.size(), 1u);
  const std::string text = test::ReadBytes(stored.front());
  EXPECT_NE(text.find("OBSERVACAO CORRIGIDA"), std::string::npos);
  EXPECT_EQ(text.find("<protCTe"), std::string::npos) << "the correction is not what the protocol attests";
}

// A reply that the library cannot take as it came: one whose DOCTYPE declares an entity that the protocol refers
// to is answered as the authorisation, with why the processed document is not stored after the authority's reason
// (its form, never its signature); one whose protocol names another key says so and takes nothing of it. Either way
// the signed document stays as signing stored it, and the query stores the processed one, valid and verifying.
TEST(CTeExportsEndToEnd, AReplyThatCannotBeStoredAsItCameStillTellsTheHostTheTruth) {
  if (test::SchemaFolder().empty()) GTEST_SKIP() << "TARVO_DFE_SCHEMAS names no schema folder";
  const std::string other_key = "35261211222333000181570010000009991000009990";
  const struct {
    const char* reason;
    std::map<std::string, std::string> options;
    bool authorised;   // the answer is the authorisation's field list
    const char* says;  // in the reason, or in the message
    int nCT;
  } cases[] = {
      {"a DOCTYPE whose entity the protocol refers to",
       {{"entity", "Autorizado o uso do CT-e"}},
       true,
       " - O documento processado não foi gravado: ",
       51},
      {"a protocol of another key", {{"chCTe", other_key}}, false, "nada dele foi tomado", 52},
  };
  test::Authoriser authoriser;
  const std::string serial = test::TestPki::Get().InstallIssuer();
  for (const auto& row : cases) {
    SCOPED_TRACE(row.reason);
    test::TempDir folder;
    ASSERT_EQ(Text(CTe_Init(serial.c_str(), "SP", "", "", 2)), "OK");
    UseAuthoriser(authoriser, folder);
    ASSERT_EQ(Text(CTe_NovoCTe()), "OK");
    ASSERT_NO_FATAL_FAILURE(FillAuthorisable(row.nCT));
    authoriser.Then({.options = row.options});
    const std::string sent = Text(CTe_Enviar(1));
    const std::string key = CTeGlobals().component->Conhecimentos()[0].NumID();
    if (row.authorised) {
      EXPECT_TRUE(sent.starts_with("100|")) << sent;
      EXPECT_NE(Field(sent, 1).find(row.says), std::string::npos) << sent;
      EXPECT_EQ(Field(sent, 1).find("assinatura"), std::string::npos) << sent;
      EXPECT_EQ(Field(sent, 2).size(), 15u) << "the protocol: " << sent;
      EXPECT_EQ(Field(sent, 4), key);
    } else {
      EXPECT_EQ(sent.find('|'), std::string::npos) << sent;
      EXPECT_NE(sent.find(row.says), std::string::npos) << sent;
      EXPECT_NE(sent.find(other_key), std::string::npos) << sent;
    }
    const std::string file = StoredFile(folder.File("cte"), key + "-cte.xml");
    ASSERT_TRUE(test::Exists(file));
    EXPECT_EQ(test::ReadBytes(file).find("protCTe"), std::string::npos) << "nothing stored as processed";

    const std::string query = Text(CTe_Consultar(key.c_str()));
    EXPECT_TRUE(query.starts_with("100|Autorizado o uso do CT-e|")) << query;
    const std::string stored = test::ReadBytes(file);
    EXPECT_NE(stored.find("<protCTe"), std::string::npos) << stored;
    EXPECT_EQ(test::SchemaErrors(stored, "CTe/procCTe_v4.00.xsd"), "");
    EXPECT_EQ(XmlsecErrors(stored, "infCte"), "");
  }
}

// The authority signs its protocol, and the reply carries it in one form or another, on every road a protocol takes
// into the store: the send, and the situation query with that CT-e loaded, with nothing loaded and with another CT-e
// loaded. A processed CT-e is stored only in a form in which both signatures verify and the schema takes it; a reply
// that put the protocol's Signature under its own prefix after signing leaves the signed document as it was, and the
// host hears of the authorisation with the reason after it.
TEST(CTeExportsEndToEnd, AProcessedDocumentIsStoredOnlyWhereItsProtocolsSignatureHolds) {
  if (test::SchemaFolder().empty()) GTEST_SKIP() << "TARVO_DFE_SCHEMAS names no schema folder";
  enum Route { kSend, kLoaded, kNothingLoaded, kOtherLoaded };
  const struct {
    const char* reason;
    Route route;
    const char* form;  // the authoriser's protocol_form
    bool stored;
  } cases[] = {
      {"a signed protocol, by the send", kSend, "signed", true},
      {"prefixed by the authority before it signed, by the send", kSend, "prefixed, then signed", true},
      {"its root prefixed after signing, by the send", kSend, "signed, then root prefixed", true},
      {"prefixed after signing, by the send", kSend, "signed, then prefixed", false},
      {"a signed protocol, with the CT-e loaded", kLoaded, "signed", true},
      {"prefixed after signing, with the CT-e loaded", kLoaded, "signed, then prefixed", false},
      {"its root prefixed after signing, with nothing loaded", kNothingLoaded, "signed, then root prefixed", true},
      {"prefixed after signing, with nothing loaded", kNothingLoaded, "signed, then prefixed", false},
      {"a signed protocol, with another CT-e loaded", kOtherLoaded, "signed", true},
      {"prefixed after signing, with another CT-e loaded", kOtherLoaded, "signed, then prefixed", false},
  };
  test::Authoriser authoriser;
  const std::string serial = test::TestPki::Get().InstallIssuer();
  int nCT = 61;
  for (const auto& row : cases) {
    SCOPED_TRACE(row.reason);
    test::TempDir folder;
    ASSERT_EQ(Text(CTe_Init(serial.c_str(), "SP", "", "", 2)), "OK");
    UseAuthoriser(authoriser, folder);
    ASSERT_EQ(Text(CTe_NovoCTe()), "OK");
    ASSERT_NO_FATAL_FAILURE(FillAuthorisable(nCT++));
    std::string answer;
    std::string signed_file;  // the signed document as signing stored it; empty for the send
    std::string key;
    if (row.route == kSend) {
      authoriser.Then({.options = {{"protocol_form", row.form}}});
      answer = Text(CTe_Enviar(1));
      key = CTeGlobals().component->Conhecimentos()[0].NumID();
    } else {
      authoriser.Then({.options = {{"lose_reply", "1"}}});
      ASSERT_FALSE(Text(CTe_Enviar(1)).starts_with("100|"));
      key = CTeGlobals().component->Conhecimentos()[0].NumID();
      signed_file = test::ReadBytes(StoredFile(folder.File("cte"), key + "-cte.xml"));
      ASSERT_EQ(signed_file.find("protCTe"), std::string::npos);
      if (row.route != kLoaded) {
        ASSERT_EQ(Text(CTe_Limpar()), "OK");
        ASSERT_EQ(Text(CTe_Init(serial.c_str(), "SP", "", "", 2)), "OK");
        UseAuthoriser(authoriser, folder);
      }
      if (row.route == kOtherLoaded) {
        ASSERT_EQ(Text(CTe_NovoCTe()), "OK");
        ASSERT_NO_FATAL_FAILURE(FillAuthorisable(nCT++));
        ASSERT_EQ(CTeGlobals().component->Conhecimentos().Count(), 1);
      }
      authoriser.Then({.options = {{"protocol_form", row.form}}});
      answer = Text(CTe_Consultar(key.c_str()));
    }
    ASSERT_TRUE(answer.starts_with("100|Autorizado o uso do CT-e")) << answer;
    EXPECT_EQ(Field(answer, 2).size(), 15u) << "the protocol: " << answer;
    const std::string stored = test::ReadBytes(StoredFile(folder.File("cte"), key + "-cte.xml"));
    if (row.stored) {
      EXPECT_EQ(Field(answer, 1), "Autorizado o uso do CT-e") << answer;
      ASSERT_NE(stored.find("protCTe"), std::string::npos) << stored;
      EXPECT_EQ(test::SchemaErrors(stored, "CTe/procCTe_v4.00.xsd"), "") << stored;
      EXPECT_EQ(XmlsecErrors(stored, "infCte"), "");
      EXPECT_EQ(XmlsecErrors(stored, "infProt", "//*[local-name()='protCTe']/*[local-name()='Signature']"), "")
          << stored;
      continue;
    }
    EXPECT_NE(Field(answer, 1).find(" - O documento processado não foi gravado: "), std::string::npos) << answer;
    EXPECT_NE(Field(answer, 1).find("a assinatura do protocolo não confere"), std::string::npos) << answer;
    EXPECT_EQ(stored.find("protCTe"), std::string::npos) << "nothing stored as processed: " << stored;
    if (!signed_file.empty()) {
      EXPECT_EQ(stored, signed_file) << "the signed document stays byte for byte";
    }
    EXPECT_EQ(XmlsecErrors(stored, "infCte"), "");
    if (row.route != kOtherLoaded && row.route != kNothingLoaded) {
      EXPECT_EQ(CTeGlobals().component->Conhecimentos()[0].XMLOriginal().find("protCTe"), std::string::npos)
          << "the loaded CT-e stays the signed one";
    }
  }
}

}  // namespace
}  // namespace tarvo::exports
