// The MDF-e operations as a host calls them: offline for the result forms, and a whole emission against the loopback
// authoriser: fill, write, send, read the outcome, query, list the not closed, print the PDF, close and cancel.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "export/host_values.h"
#include "export/mdfe_fixture.h"
#include "export/mdfe_loopback.h"
#include "foundation/text/strings.h"
#include "foundation/text/xml_filter.h"
#include "foundation/xml/element.h"
#include "foundation/xml/namespaces.h"
#include "foundation/xml/signature.h"
#include "foundation/xml/xml_text.h"
#include "mdfe/document/processed.h"
#include "mdfe/services/web_services.h"
#include "platform/clock.h"
#include "printing/damdfe/printer.h"
#include "support/authorised_documents.h"
#include "support/authoriser.h"
#include "support/schemas.h"
#include "support/test_pki.h"
#include "support/tools.h"

namespace tarvo::exports {
namespace {

constexpr char kIssuer[] = "11222333000181";
TEST_F(MDFeExportsTest, GerarAnswersNothingAndRetornarXMLGivesWhatItWrote) {
  FillThroughExports(31);
  EXPECT_EQ(MDFe_Gerar(), nullptr) << "success is the null address";
  const std::string xml = Text(MDFe_RetornarXML());
  EXPECT_NE(xml.find("<nMDF>31</nMDF>"), std::string::npos) << xml;
  EXPECT_EQ(xml, Component().Manifestos.Items(0).XMLOriginal());
  // The key is known once the document is written.
  const std::string data = Text(MDFe_DadosRetorno());
  EXPECT_EQ(data, "0|||30/12/1899|" + Component().Manifestos.Items(0).NumID() + "|");

  EXPECT_EQ(Text(MDFe_LimparMDFe()), "OK");
  EXPECT_NE(Text(MDFe_RetornarXML()), "") << "no document, no XML";
  // It fails before its first field, with that failure alone.
  EXPECT_EQ(Text(MDFe_Consulta("")), "Nenhum MDF-e carregado: chame MDFe_Init primeiro.");
}

// A manifest filled but not yet written has no key: its query says so, whether or not a query ran before.
TEST_F(MDFeExportsTest, TheQueryOfAManifestNotYetWrittenSaysItHasNoKey) {
  const std::string message = "O MDF-e ainda não tem chave de acesso: gere o XML com MDFe_Gerar antes de consultá-lo.";
  FillThroughExports(32);
  EXPECT_EQ(Text(MDFe_Consulta("")), "|" + message);
  Component().WebServices().Consulta.SetMDFeChave("41240511222333000181580010000000771345678125");
  EXPECT_EQ(Text(MDFe_Consulta("")), "|" + message) << "after another key was queried";
}

// A document given that the writer leaves out of the manifest fails the writing, naming it and why; the XML is
// written all the same.
TEST_F(MDFeExportsTest, GerarFailsForADocumentItLeavesOut) {
  const auto paper_nf = [] { return Text(MDFe_infNF("44555666000181", "06/05/2024", "4567", "", "1", "SP", 10000)); };
  const char* const no_paper_nf =
      "1 documento(s) infNF informado(s) e não gerado(s): o leiaute 3.00 não tem o grupo infNF";
  const struct {
    const char* reason;
    bool own_cargo;
    std::function<std::string()> add;
    const char* alert;
  } rows[] = {
      {"an NF-e on a carrier's manifest", false, [] { return Text(MDFe_infNFe(kListedNFeKey, "", "")); },
       "infNFe informado(s) e não gerado(s): um MDF-e de transportador (tpEmit 1) relaciona CT-e, não NF-e"},
      {"a paper CT in layout 3.00", false, [] { return Text(MDFe_infCT("321", "05/05/2024", 2, 3, 987.65)); },
       "infCT informado(s) e não gerado(s): o leiaute 3.00 não tem o grupo infCT"},
      {"a paper NF on an own-cargo manifest, which layout 3.00 has no place for", true, paper_nf, no_paper_nf},
      {"a paper NF on a carrier's manifest", false, paper_nf, no_paper_nf},
  };
  for (const auto& row : rows) {
    ASSERT_EQ(Text(MDFe_Init("", "SP", "", 2)), "OK");
    FillThroughExports(33, row.own_cargo);
    ASSERT_EQ(MDFe_Gerar(), nullptr) << row.reason << ": " << Text(MDFe_Gerar());
    ASSERT_EQ(row.add(), "OK") << row.reason;
    const std::string answer = Text(MDFe_Gerar());
    EXPECT_TRUE(answer.starts_with("Documentos informados não gerados no MDF-e 33:\r\n")) << answer;
    EXPECT_NE(answer.find(row.alert), std::string::npos) << row.reason << ": " << answer;
    const std::string xml = Text(MDFe_RetornarXML());
    EXPECT_NE(xml.find("<nMDF>33</nMDF>"), std::string::npos) << row.reason;
    EXPECT_EQ(xml.find("<infNF>"), std::string::npos) << row.reason;
  }
}

// An insurer named without its number, as real manifests have it, is written with an empty CNPJ and no alert; an
// insurance line without an insurer writes no insurer's group, which would need a name.
TEST_F(MDFeExportsTest, AnInsurerWithoutItsNumberIsWritten) {
  FillThroughExports(32);
  ASSERT_EQ(Text(MDFe_infSeg("rsTomadorServico", "SEGURADORA EXEMPLO", "AP-1", "", "AV-1")), "OK");
  ASSERT_EQ(Text(MDFe_infSeg("rsRemetente", "", "AP-2", "", "")), "OK");
  EXPECT_EQ(MDFe_Gerar(), nullptr) << Text(MDFe_Gerar());
  const std::string xml = Text(MDFe_RetornarXML());
  const XmlElement first = XmlElement::Document(xml).Find("seg");
  EXPECT_EQ(first.Child("infSeg").Text("xSeg"), "SEGURADORA EXEMPLO");
  ASSERT_TRUE(first.Child("infSeg").Child("CNPJ"));
  EXPECT_EQ(first.Child("infSeg").Child("CNPJ").Content(), "");
  int groups = 0;
  for (const XmlElement& seg : XmlElement::Document(xml).Find("infMDFe").Children("seg")) {
    groups += static_cast<bool>(seg.Child("infSeg"));
  }
  EXPECT_EQ(groups, 1);
  // Unsigned as it is, it takes a signature's frame for the schema to judge the rest.
  std::string framed = xml;
  framed.insert(framed.rfind("</MDFe>"),
                SignatureElement(XmlElement::Document(xml).Find("infMDFe").Attribute("Id"), true));
  EXPECT_EQ(test::SchemaErrors(framed, "MDFe/mdfe_v3.00.xsd"), "");
}

TEST_F(MDFeExportsTest, SendThatFailsBeforeAnyReplyGivesTheMessageBetweenEmptyFields) {
  FillThroughExports(32);
  // No certificate is configured, so signing fails before anything is sent.
  const std::string result = Text(MDFe_Enviar());
  ASSERT_FALSE(result.empty());
  EXPECT_NE(result, "OK");
  EXPECT_TRUE(result.ends_with("0")) << result;
  EXPECT_EQ(result.find('|'), std::string::npos) << result;
}

TEST_F(MDFeExportsTest, PrintingNeedsADocument) {
  EXPECT_EQ(Text(MDFe_ImprimirXML("<nada/>")).empty(), false);
  EXPECT_EQ(Text(MDFe_Imprimir()), kSemMDFeAtivo) << "a failed load leaves no current manifest";
}

class MDFeLoopback : public MDFeExportsTest {
 protected:
  static void SetUpTestSuite() { server_ = new test::Authoriser(); }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }

  // What MDFe_Init cannot set: this machine's certificate, the authoriser's addresses and folders of the test's own.
  void Configure() { UseMDFeAuthoriser(*server_, folder); }

  static test::Authoriser* server_;
  test::TempDir folder;
  platform::ScopedSystemServices clock_{{.sleep = [](int) {}}};
};

test::Authoriser* MDFeLoopback::server_ = nullptr;

// Some services send their answer as text inside the result element: the host gets the answer as XML all the same.
TEST_F(MDFeLoopback, TheNotClosedListIsTheAnswerAsXmlInEitherForm) {
  const std::string answer =
      "<retConsMDFeNaoEnc versao=\"3.00\" xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><tpAmb>2</tpAmb>"
      "<verAplic>RS-1</verAplic><cStat>111</cStat><xMotivo>Consulta N&#227;o Encerrados com resultado</xMotivo>"
      "<cUF>35</cUF><infMDFe><chMDFe>35240511222333000181580010000000411000000410</chMDFe>"
      "<nProt>935240000000001</nProt></infMDFe></retConsMDFeNaoEnc>";
  const struct {
    const char* reason;
    std::string result;
  } cases[] = {{"as XML", answer}, {"as escaped text", EscapeXml(answer)}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.reason);
    Configure();
    server_->Then({.status = 200,
                   .body = "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
                           "<mdfeConsNaoEncResult xmlns=\"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeConsNaoEnc\">" +
                           row.result + "</mdfeConsNaoEncResult></soap:Body></soap:Envelope>",
                   .headers = {"Content-Type: application/soap+xml; charset=utf-8"}});
    const std::string open = MDFe_NaoEncerrados(kIssuer);
    EXPECT_TRUE(open.starts_with("<retConsMDFeNaoEnc ")) << open;
    EXPECT_NE(open.find("<chMDFe>35240511222333000181580010000000411000000410</chMDFe>"), std::string::npos) << open;
  }
}

// A "|" in the data (the schema allows it) stays inside the XML fields: the host that splits the query's result still
// gets its ten fields, and the XML fields are the documents to a parser; the cancellation's likewise.
TEST_F(MDFeLoopback, ABarInTheDataStaysInsideTheXmlFields) {
  Configure();
  FillThroughExports(43);
  ASSERT_EQ(Text(MDFe_infAdic("", "Pedido 123 | Lote 4")), "OK");
  ASSERT_EQ(Text(MDFe_Enviar()), "OK");
  ASSERT_TRUE(Text(MDFe_DadosRetorno()).starts_with("100|"));
  const std::string processed = Text(MDFe_RetornarXML());
  ASSERT_NE(processed.find("Pedido 123 | Lote 4"), std::string::npos);
  const std::vector<std::string> fields = Split('|', Text(MDFe_Consulta("")));
  ASSERT_EQ(fields.size(), 10u);
  EXPECT_EQ(fields[9], "OK");
  EXPECT_EQ(FastStringReplace(fields[1], "&#124;", "|"), processed);
  folder.Write("field.xml", fields[1]);
  folder.Write("processed.xml", processed);
  const test::ToolResult field = test::RunTool({"xmllint", "--c14n", folder.File("field.xml")});
  ASSERT_EQ(field.status, 0) << field.err;
  EXPECT_EQ(field.out, test::RunTool({"xmllint", "--c14n", folder.File("processed.xml")}).out);

  const std::string key = Component().Manifestos.Items(0).NumID();
  const std::string protocol = Model().procMDFe.nProt;
  const std::string cancelled =
      Text(MDFe_Cancelar("Cancelado | erro de emissao", key.c_str(), protocol.c_str(), kIssuer));
  const std::vector<std::string> cancelling = Split('|', cancelled);
  ASSERT_EQ(cancelling.size(), 6u) << cancelled;
  EXPECT_EQ(cancelling[0], "135");
  EXPECT_NE(cancelling[5].find("Cancelado &#124; erro de emissao"), std::string::npos) << cancelling[5];
}

// A failure that quotes the server holds no "|" either: the host tells it from the fields by their absence.
TEST_F(MDFeLoopback, AFailureQuotingTheServerHoldsNoBar) {
  Configure();
  FillThroughExports(44);
  ASSERT_EQ(MDFe_Gerar(), nullptr);
  const std::string xml = Text(MDFe_RetornarXML());
  const std::string key = Component().Manifestos.Items(0).NumID();
  const struct {
    const char* name;
    std::function<std::string()> call;
    std::string before;  // the fields the result holds before the failure
  } rows[] = {
      {"MDFe_Consulta", [] { return Text(MDFe_Consulta("")); }, "|" + xml},
      {"MDFe_Cancelar",
       [&] { return Text(MDFe_Cancelar("Cancelamento por erro", key.c_str(), "935240000000001", kIssuer)); }, ""},
      {"MDFe_Encerramento",
       [&] { return Text(MDFe_Encerramento(key.c_str(), kIssuer, "935240000000001", 41, 4106902)); }, ""},
  };
  for (const auto& row : rows) {
    server_->Then({.status = 500, .body = "<html><title>Erro | Servidor</title></html>"});
    const std::string result = row.call();
    ASSERT_TRUE(result.starts_with(row.before)) << row.name << ": " << result;
    const std::string failure = result.substr(row.before.size());
    EXPECT_NE(failure.find("Erro - Servidor"), std::string::npos) << row.name << ": " << failure;
    EXPECT_EQ(failure.find('|'), std::string::npos) << row.name << ": " << failure;
  }
}

// A CPF given with either responsible is a person's number: it stays the responsible's, and the insurer's CNPJ
// stays empty, which the national schema accepts.
TEST_F(MDFeLoopback, AnInsuranceTakersCpfIsNoInsurersCnpj) {
  Configure();
  FillThroughExports(45);
  ASSERT_EQ(Text(MDFe_infSeg("rsTomadorServico", "SEGURADORA", "AP-1", "12345678909", "AV-1")), "OK");
  ASSERT_EQ(Text(MDFe_infSeg("rsTomadorServico", "OUTRA", "AP-2", "44555666000181", "")), "OK");
  ASSERT_EQ(Text(MDFe_infSeg("rsRemetente", "TERCEIRA", "AP-3", "529.982.247-25", "")), "OK");
  ASSERT_EQ(Text(MDFe_Enviar()), "OK");
  ASSERT_TRUE(Text(MDFe_DadosRetorno()).starts_with("100|")) << Text(MDFe_DadosRetorno());
  const std::string processed = Text(MDFe_RetornarXML());
  EXPECT_NE(processed.find("<infResp><respSeg>2</respSeg><CPF>12345678909</CPF></infResp>"), std::string::npos)
      << processed;
  EXPECT_EQ(processed.find("<CNPJ>12345678909</CNPJ>"), std::string::npos) << processed;
  EXPECT_NE(processed.find("<infSeg><xSeg>OUTRA</xSeg><CNPJ>44555666000181</CNPJ></infSeg>"), std::string::npos)
      << "a CNPJ is the insurer's too";
  EXPECT_NE(processed.find("<infResp><respSeg>1</respSeg><CPF>52998224725</CPF></infResp>"
                           "<infSeg><xSeg>TERCEIRA</xSeg><CNPJ/></infSeg>"),
            std::string::npos)
      << "the issuer who answers for it is a person";
  EXPECT_EQ(processed.find("<CNPJ>52998224725</CNPJ>"), std::string::npos) << processed;
  folder.Write("processed.xml", processed);
  const test::ToolResult check =
      test::RunTool({"xmllint", "--noout", "--schema", test::SchemaFolder() + "/MDFe/procMDFe_v3.00.xsd",
                     folder.File("processed.xml")});
  EXPECT_EQ(check.status, 0) << check.err;
}

// The send refuses a manifest that would go out without a document the host gave.
TEST_F(MDFeLoopback, TheSendRefusesAManifestThatLeavesADocumentOut) {
  Configure();
  FillThroughExports(46);
  ASSERT_EQ(Text(MDFe_infNFe(kListedNFeKey, "", "")), "OK");
  const std::string result = Text(MDFe_Enviar());
  EXPECT_NE(result.find("Documentos informados não gerados no MDF-e 46"), std::string::npos) << result;
  EXPECT_NE(result.find("infNFe informado(s) e não gerado(s)"), std::string::npos) << result;
  EXPECT_TRUE(Text(MDFe_DadosRetorno()).starts_with("0|")) << "nothing was authorised";
}

// The file of that name below `folder`, whatever sub-folders the settings add; empty when there is none.
std::string StoredManifest(const std::string& folder, const std::string& name) {
  if (!std::filesystem::exists(folder)) return {};
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.path().filename() == name) return entry.path().string();
  }
  return {};
}

// A host that dies after sending: the authority authorised the manifest, the reply never came. After a restart
// (MDFe_Init, nothing loaded) the query of its key completes the signed manifest that the library stored before
// sending; a second query leaves the authorised file as it is.
TEST_F(MDFeLoopback, AfterARestartTheQueryCompletesTheStoredSignedManifest) {
  Configure();
  FillThroughExports(43);
  server_->Then({.options = {{"lose_reply", "1"}}});
  EXPECT_NE(Text(MDFe_Enviar()), "OK");
  const std::string key = Component().Manifestos.Items(0).NumID();
  const std::string file = StoredManifest(folder.File("mdfe"), key + "-mdfe.xml");
  ASSERT_FALSE(file.empty()) << "the signed manifest is stored before sending";
  ASSERT_EQ(test::ReadBytes(file).find("protMDFe"), std::string::npos);

  ASSERT_EQ(Text(MDFe_Init("", "SP", "", 2)), "OK");
  Configure();
  for (const auto& item : Component().Manifestos) ASSERT_NE(item.NumID(), key) << "nothing of that key is loaded";
  const std::string query = Text(MDFe_Consulta(key.c_str()));
  EXPECT_TRUE(query.ends_with("|OK")) << query;
  const std::string stored = test::ReadBytes(file);
  EXPECT_NE(stored.find("<protMDFe"), std::string::npos) << stored;
  EXPECT_EQ(test::SchemaErrors(stored, "MDFe/procMDFe_v3.00.xsd"), "");
  const test::ToolResult verdict =
      test::RunTool({"xmlsec1", "--verify", "--id-attr:Id", "http://www.portalfiscal.inf.br/mdfe:infMDFe",
                     "--trusted-pem", test::TestPki::Get().CaFile(), "--enabled-key-data", "x509", "-"},
                    stored);
  EXPECT_EQ(verdict.status, 0) << verdict.err << verdict.out;

  ASSERT_EQ(Text(MDFe_Init("", "SP", "", 2)), "OK");
  Configure();
  const std::string again = Text(MDFe_Consulta(key.c_str()));
  EXPECT_TRUE(again.ends_with("|OK")) << again;
  EXPECT_EQ(test::ReadBytes(file), stored) << "the authorised file is never rewritten";
}

// The verdict of xmlsec1 on a stored manifest's signature; empty when it holds.
std::string ManifestSignatureErrors(const std::string& stored) {
  const test::ToolResult verdict =
      test::RunTool({"xmlsec1", "--verify", "--id-attr:Id", "http://www.portalfiscal.inf.br/mdfe:infMDFe",
                     "--trusted-pem", test::TestPki::Get().CaFile(), "--enabled-key-data", "x509", "-"},
                    stored);
  return verdict.status == 0 ? std::string() : verdict.err + verdict.out;
}

// A restarted host recovers every manifest it sent and heard nothing of, one query each after one MDFe_Init: a query
// of a key needs nothing loaded, also after the query before it emptied the container.
TEST_F(MDFeLoopback, AfterARestartEachQueryOfAKeyCompletesItsStoredManifest) {
  std::vector<std::string> keys;
  for (const int number : {47, 48}) {
    ASSERT_EQ(Text(MDFe_Init("", "SP", "", 2)), "OK");
    Configure();
    FillThroughExports(number);
    server_->Then({.options = {{"lose_reply", "1"}}});
    EXPECT_NE(Text(MDFe_Enviar()), "OK");
    keys.push_back(Component().Manifestos.Items(0).NumID());
  }
  ASSERT_EQ(Text(MDFe_Init("", "SP", "", 2)), "OK");
  Configure();
  for (const std::string& key : keys) {
    SCOPED_TRACE(key);
    const std::string query = Text(MDFe_Consulta(key.c_str()));
    EXPECT_TRUE(query.ends_with("|OK")) << query;
    const std::string stored = test::ReadBytes(StoredManifest(folder.File("mdfe"), key + "-mdfe.xml"));
    EXPECT_NE(stored.find("<protMDFe"), std::string::npos) << stored;
    EXPECT_EQ(test::SchemaErrors(stored, "MDFe/procMDFe_v3.00.xsd"), "");
    EXPECT_EQ(ManifestSignatureErrors(stored), "");
  }
}

// A host killed while its manifest was being authorised restarts, fills the same number with one field corrected and
// sends it again: the authority refuses the duplicate. The manifest it authorised is never lost to the corrected
// one: the query stores it as processed, by the protocol's digVal, and tells the host that the manifest it sent is
// not the authorised one.
TEST_F(MDFeLoopback, AResendAfterACrashLeavesTheAuthorisedManifestToBeStored) {
  const struct {
    const char* reason;
    const char* duplicate;  // how the authority answers the second send
    int nMDF;
  } cases[] = {
      {"a duplicate refused alone, the key queried after", "refused", 49},
      {"a duplicate answered with the protocol that authorised the key", "protocol", 50},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.reason);
    ASSERT_EQ(Text(MDFe_Init("", "SP", "", 2)), "OK");
    Configure();
    FillThroughExports(row.nMDF, false, 7654321);
    server_->Then({.options = {{"lose_reply", "1"}}});
    EXPECT_NE(Text(MDFe_Enviar()), "OK");
    const std::string key = Component().Manifestos.Items(0).NumID();
    const std::string file = StoredManifest(folder.File("mdfe"), key + "-mdfe.xml");
    ASSERT_FALSE(file.empty());
    const std::string authorised(CutElement(test::ReadBytes(file), "infMDFe"));

    ASSERT_EQ(Text(MDFe_Init("", "SP", "", 2)), "OK");
    Configure();
    FillThroughExports(row.nMDF, false, 7654321);
    ASSERT_EQ(Text(MDFe_infAdic("", "DADOS CORRIGIDOS")), "OK");
    server_->Then({.options = {{"duplicate", row.duplicate}}});
    const std::string resent = Text(MDFe_Enviar());
    ASSERT_EQ(Component().Manifestos.Items(0).NumID(), key) << "the same key";
    EXPECT_NE(resent, "OK");
    if (row.duplicate == std::string_view("refused")) {
      EXPECT_NE(resent.find("Duplicidade"), std::string::npos) << resent;
    } else {
      EXPECT_NE(resent.find("não é o que a SEFAZ autorizou"), std::string::npos) << resent;
    }

    // The query of the key: MDFe_Consulta empties the container first, so the store alone is read.
    const std::vector<std::string> fields = Split('|', Text(MDFe_Consulta(key.c_str())));
    ASSERT_EQ(fields.size(), 10u);
    EXPECT_EQ(fields[5], "100");
    // Told once: by the send that stored the authorised manifest, else by the query.
    EXPECT_EQ(fields[4].find("não é o que a SEFAZ autorizou") != std::string::npos,
              row.duplicate == std::string_view("refused"))
        << fields[4];
    const std::string stored = test::ReadBytes(file);
    EXPECT_EQ(CutElement(stored, "infMDFe"), authorised) << "the processed manifest is the one authorised";
    EXPECT_NE(stored.find("<nProt>" + fields[2] + "</nProt>"), std::string::npos) << stored;
    EXPECT_EQ(test::SchemaErrors(stored, "MDFe/procMDFe_v3.00.xsd"), "");
    EXPECT_EQ(ManifestSignatureErrors(stored), "");
  }
}

// A host killed while its manifest was being authorised comes back, often a month later, when the default folder
// is another month's than the key's. Whatever it does then, the query answers the authorisation and completes the
// text the authority attests where signing stored it; it says that the manifest the host holds is not the authorised
// one only when that is so, and that the authorised one was stored only when this query stored it; with nothing of
// the key stored, it says why nothing was stored.
TEST_F(MDFeLoopback, ARecoveryFindsTheAttestedTextInWhicheverFolderItIs) {
  enum Then {
    kCorrectedRefused,      // the same number re-sent with one field corrected: refused as a duplicate
    kCorrectedAndProtocol,  // the same, the duplicate answered with the protocol that authorised the key
    kSameUnsigned,          // the identical manifest filled again and generated (MDFe_Gerar), never signed
    kSameAfterStored,       // the same, once a query stored the processed manifest
    kNothingStored,         // the store lost the signed manifest
  };
  const struct {
    const char* reason;
    Then then;
    int days;          // how much later the host comes back
    bool loaded;       // MDFe_Consulta("") of the loaded manifest, else MDFe_Consulta(key), which empties the list
    const char* says;  // in the query's reason; empty: it says nothing of the manifest
    int nMDF;
  } cases[] = {
      {"a correction refused, its key queried", kCorrectedRefused, 32, false,
       "não é o que a SEFAZ autorizou: o autorizado, outro documento assinado desta chave que estava guardado, foi "
       "armazenado como processado em ",
       61},
      {"a correction refused, queried loaded", kCorrectedRefused, 32, true,
       "não é o que a SEFAZ autorizou: o autorizado, outro documento assinado desta chave que estava guardado, foi "
       "armazenado como processado em ",
       62},
      {"a correction answered with the protocol, its key queried", kCorrectedAndProtocol, 32, false, "", 63},
      {"the identical manifest unsigned, the same month", kSameUnsigned, 0, true, "", 64},
      {"the identical manifest unsigned a month later, the processed one stored", kSameAfterStored, 32, true, "", 65},
      {"nothing of the key stored", kNothingStored, 32, false,
       " - O documento processado não foi gravado: nenhum documento desta chave foi encontrado (", 66},
  };
  const auto restart = [&] {
    ASSERT_EQ(Text(MDFe_Init("", "SP", "", 2)), "OK");
    Configure();
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.reason);
    ASSERT_NO_FATAL_FAILURE(restart());
    const std::string issued = ResultDateTime(DateTime::Now());
    ASSERT_NO_FATAL_FAILURE(FillThroughExports(row.nMDF, false, 7654321, issued));
    server_->Then({.options = {{"lose_reply", "1"}}});
    EXPECT_NE(Text(MDFe_Enviar()), "OK");
    const std::string key = Component().Manifestos.Items(0).NumID();
    const std::string name = key + "-mdfe.xml";
    const std::string file = StoredManifest(folder.File("mdfe"), name);
    ASSERT_FALSE(file.empty());
    const std::string authorised(CutElement(test::ReadBytes(file), "infMDFe"));

    const platform::ScopedSystemServices later{{.utc_now = [days = row.days] {
      using namespace std::chrono;
      return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() + days * 86400000LL;
    }}};
    ASSERT_NO_FATAL_FAILURE(restart());
    const auto fill_again = [&] { ASSERT_NO_FATAL_FAILURE(FillThroughExports(row.nMDF, false, 7654321, issued)); };
    switch (row.then) {
      case kCorrectedRefused:
      case kCorrectedAndProtocol: {
        ASSERT_NO_FATAL_FAILURE(fill_again());
        ASSERT_EQ(Text(MDFe_infAdic("", "DADOS CORRIGIDOS")), "OK");
        server_->Then({.options = {{"duplicate", row.then == kCorrectedRefused ? "refused" : "protocol"}}});
        const std::string resent = Text(MDFe_Enviar());
        ASSERT_EQ(Component().Manifestos.Items(0).NumID(), key) << "the same key";
        if (row.then == kCorrectedAndProtocol) {
          EXPECT_NE(resent.find("não é o que a SEFAZ autorizou"), std::string::npos) << resent;
        }
        break;
      }
      case kSameAfterStored:
        ASSERT_EQ(Split('|', Text(MDFe_Consulta(key.c_str()))).at(5), "100");
        ASSERT_NE(test::ReadBytes(file).find("<protMDFe"), std::string::npos);
        ASSERT_NO_FATAL_FAILURE(restart());
        [[fallthrough]];
      case kSameUnsigned:
        ASSERT_NO_FATAL_FAILURE(fill_again());
        ASSERT_EQ(MDFe_Gerar(), nullptr);
        break;
      case kNothingStored:
        std::filesystem::remove(file);
        break;
    }
    const std::string before = test::Exists(file) ? test::ReadBytes(file) : std::string();

    const std::vector<std::string> fields = Split('|', Text(MDFe_Consulta(row.loaded ? "" : key.c_str())));
    if (fields.size() != 10u) {
      ADD_FAILURE() << "no answer: " << fields.back();
      continue;
    }
    EXPECT_EQ(fields[5], "100");
    EXPECT_EQ(fields[2].size(), 15u) << "the protocol";
    if (*row.says) {
      EXPECT_NE(fields[4].find(row.says), std::string::npos) << fields[4];
    } else {
      EXPECT_EQ(fields[4].find(" - "), std::string::npos) << fields[4];
    }
    if (row.then == kNothingStored) {
      EXPECT_EQ(StoredManifest(folder.File("mdfe"), name), "") << "nothing is made up";
      continue;
    }
    const std::string stored = test::ReadBytes(file);
    EXPECT_EQ(CutElement(stored, "infMDFe"), authorised) << "the processed manifest is the one authorised";
    EXPECT_NE(stored.find("<nProt>" + fields[2] + "</nProt>"), std::string::npos) << stored;
    EXPECT_EQ(test::SchemaErrors(stored, "MDFe/procMDFe_v3.00.xsd"), "");
    EXPECT_EQ(ManifestSignatureErrors(stored), "");
    if (before.find("<protMDFe") != std::string::npos) {
      EXPECT_EQ(stored, before) << "stored before, left as it was";
    }
    // A corrected manifest signed in another month's folder stays there as it was signed.
    int others = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.File("mdfe"))) {
      if (entry.path().filename() != name || entry.path().string() == file) continue;
      const std::string text = test::ReadBytes(entry.path().string());
      EXPECT_NE(text.find("DADOS CORRIGIDOS"), std::string::npos) << entry.path();
      EXPECT_EQ(text.find("<protMDFe"), std::string::npos) << entry.path();
      ++others;
    }
    EXPECT_EQ(others, row.then == kCorrectedRefused || row.then == kCorrectedAndProtocol ? 1 : 0);
  }
}

// A host killed while its manifest was being authorised, whose store then lost the signed manifest, re-sends it
// corrected: the duplicate is answered with the protocol of a text that no store holds. The receipt says so, and the
// correction stays signed as it was.
TEST_F(MDFeLoopback, ADuplicateAnsweredWithTheProtocolOfATextNoStoreHoldsSaysSo) {
  ASSERT_EQ(Text(MDFe_Init("", "SP", "", 2)), "OK");
  Configure();
  const std::string issued = ResultDateTime(DateTime::Now());
  ASSERT_NO_FATAL_FAILURE(FillThroughExports(67, false, 7654321, issued));
  server_->Then({.options = {{"lose_reply", "1"}}});
  EXPECT_NE(Text(MDFe_Enviar()), "OK");
  const std::string key = Component().Manifestos.Items(0).NumID();
  const std::string name = key + "-mdfe.xml";
  for (std::string file = StoredManifest(folder.File("mdfe"), name); !file.empty();
       file = StoredManifest(folder.File("mdfe"), name)) {
    std::filesystem::remove(file);
  }

  ASSERT_EQ(Text(MDFe_Init("", "SP", "", 2)), "OK");
  Configure();
  ASSERT_NO_FATAL_FAILURE(FillThroughExports(67, false, 7654321, issued));
  ASSERT_EQ(Text(MDFe_infAdic("", "DADOS CORRIGIDOS")), "OK");
  server_->Then({.options = {{"duplicate", "protocol"}}});
  const std::string resent = Text(MDFe_Enviar());
  EXPECT_NE(resent.find("DigestValue do documento " + key +
                        " não confere: o documento enviado não é o que a SEFAZ autorizou"),
            std::string::npos)
      << resent;
  EXPECT_NE(resent.find("nenhum documento processado foi gravado"), std::string::npos) << resent;
  const std::string stored = StoredManifest(folder.File("mdfe"), name);
  ASSERT_FALSE(stored.empty());
  const std::string text = test::ReadBytes(stored);
  EXPECT_NE(text.find("DADOS CORRIGIDOS"), std::string::npos);
  EXPECT_EQ(text.find("<protMDFe"), std::string::npos) << "the correction is not what the protocol attests";
}

TEST_F(MDFeLoopback, AManifestFromFillingToCancellation) {
  Configure();
  FillThroughExports(41);
  ASSERT_EQ(Text(MDFe_Enviar()), "OK");
  const mdfe::TMDFe& sent = Model();
  const std::string key = Component().Manifestos.Items(0).NumID();
  ASSERT_EQ(key.size(), 44u);
  const std::string protocol = sent.procMDFe.nProt;
  EXPECT_EQ(protocol.size(), 15u);
  EXPECT_EQ(Text(MDFe_DadosRetorno()), "100|" + sent.procMDFe.xMotivo + "|" + protocol + "|" +
                                           ResultDateTime(sent.procMDFe.dhRecbto) + "|" + key + "|");
  const std::string processed = Text(MDFe_RetornarXML());
  EXPECT_NE(processed.find("<mdfeProc"), std::string::npos);
  EXPECT_EQ(test::SchemaErrors(processed, "MDFe/procMDFe_v3.00.xsd"), "");

  // The query of the loaded manifests: every field in its place, the last one "OK".
  const std::vector<std::string> fields = Split('|', Text(MDFe_Consulta("")));
  ASSERT_EQ(fields.size(), 10u);
  EXPECT_EQ(fields[0], "");
  EXPECT_EQ(fields[1], processed);
  EXPECT_EQ(fields[2], protocol);
  EXPECT_EQ(fields[3], key);
  EXPECT_EQ(fields[5], "100");
  EXPECT_NE(fields[7].find("retConsSitMDFe"), std::string::npos);
  EXPECT_EQ(fields[9], "OK");
  EXPECT_EQ(Component().Manifestos.Count(), 1) << "without a key the loaded manifests stay";

  // The PDF of the processed XML: a file name applies to its own call only.
  MDFeGlobals().damdfe->MostraPreview = false;
  static_cast<printing::damdfe::TZarqMDFeDAMDFEFR*>(MDFeGlobals().damdfe)->FastFile =
      test::SourcePath("resources/Report/DAMDFe_Retrato.fr3");
  // A folder is kept; a file name, in a folder of its own, serves its call only.
  ASSERT_EQ(Text(MDFe_ImprimirPdf((folder.File("pdf") + "/").c_str(), processed.c_str())), "OK");
  ASSERT_TRUE(test::Exists(folder.File("pdf/" + key + "-mdfe.pdf")));
  std::filesystem::remove(folder.File("pdf/" + key + "-mdfe.pdf"));
  ASSERT_EQ(Text(MDFe_ImprimirPdf(folder.File("outro/primeiro.pdf").c_str(), processed.c_str())), "OK");
  EXPECT_TRUE(test::Exists(folder.File("outro/primeiro.pdf")));
  EXPECT_EQ(Model().procMDFe.nProt, protocol) << "the loaded manifest is current";
  ASSERT_EQ(Text(MDFe_ImprimirPdf("", processed.c_str())), "OK");
  EXPECT_TRUE(test::Exists(folder.File("pdf/" + key + "-mdfe.pdf")))
      << "the next PDF takes its key's name, in the folder set before";
  EXPECT_FALSE(test::Exists(folder.File("outro/" + key + "-mdfe.pdf")));
  const test::ToolResult text = test::RunTool({"pdftotext", folder.File("pdf/" + key + "-mdfe.pdf"), "-"});
  EXPECT_NE(text.out.find("ABC-1D23 / SP"), std::string::npos) << text.out;

  // The not-closed list names it, in the host's code page.
  const std::string open = MDFe_NaoEncerrados(kIssuer);
  EXPECT_NE(open.find(key), std::string::npos) << open;

  // A query by key empties the container: no current manifest afterwards.
  ASSERT_TRUE(Text(MDFe_Consulta(key.c_str())).ends_with("|OK"));
  EXPECT_EQ(Text(MDFe_DadosRetorno()), "-1|Nenhum MDF-e ativo.||||");

  const std::string closed = Text(MDFe_Encerramento(key.c_str(), kIssuer, protocol.c_str(), 41, 4106902));
  const std::vector<std::string> closing = Split('|', closed);
  ASSERT_EQ(closing.size(), 5u) << closed;
  EXPECT_EQ(closing[0], "135");
  EXPECT_EQ(
      closing[3],
      ResultDateTime(Component().WebServices().EnvEvento.EventoRetorno->retEvento.Items(0).RetInfEvento.dhRegEvento));
  EXPECT_EQ(closing[4], "") << "ends right after the date-time";
  const mdfe::TInfEvento& event = Component().EventoMDFe.Evento[0].InfEvento;
  EXPECT_EQ(event.detEvento.cUF, 41);
  EXPECT_EQ(event.detEvento.cMun, 4106902);
  EXPECT_EQ(event.detEvento.nProt, protocol);
  EXPECT_EQ(event.detEvento.dtEnc, DateTime::Today());

  // A closed manifest cannot be cancelled: the refusal is the message.
  EXPECT_EQ(Text(MDFe_Cancelar("Cancelamento por erro de emissao", key.c_str(), protocol.c_str(), kIssuer)),
            "Rejeição: MDF-e já encerrado ou cancelado");

  // The next manifest starts with another MDFe_Init, and is cancelled.
  ASSERT_EQ(Text(MDFe_Init("", "SP", "", 2)), "OK");
  Configure();
  FillThroughExports(42);
  ASSERT_EQ(Text(MDFe_Enviar()), "OK");
  ASSERT_TRUE(Text(MDFe_DadosRetorno()).starts_with("100|"));
  const std::string second = Component().Manifestos.Items(0).NumID();
  const std::string second_protocol = Model().procMDFe.nProt;
  const std::string cancelled =
      Text(MDFe_Cancelar("  Cancelamento por erro de emissao  ", second.c_str(), second_protocol.c_str(), kIssuer));
  const std::vector<std::string> cancelling = Split('|', cancelled);
  ASSERT_EQ(cancelling.size(), 6u) << cancelled;
  EXPECT_EQ(cancelling[0], "135");
  EXPECT_EQ(cancelling[4], second);
  EXPECT_NE(cancelling[5].find("<procEventoMDFe"), std::string::npos);
  EXPECT_EQ(Component().EventoMDFe.Evento[0].InfEvento.detEvento.xJust, "Cancelamento por erro de emissao");
  EXPECT_EQ(Component().EventoMDFe.Evento.Count(), 1);
  EXPECT_EQ(Component().Manifestos.Count(), 0) << "an event empties the container";
}

// The copies kept for diagnosis go to a save folder that cannot be made (a file stands in its way), while the
// manifests' folder can be written: the lot, every receipt query of the loop and the envelopes all fail to be copied,
// and the manifest is authorised and stored all the same.
TEST_F(MDFeLoopback, ACopyThatCannotBeWrittenNeverStopsTheReceiptLoop) {
  Configure();
  folder.Write("arquivo", "não é uma pasta");
  Component().Configuracoes.Arquivos.SetPathSalvar(folder.File("arquivo/soap"));
  Component().Configuracoes.WebServices.Salvar = true;
  std::string log;
  Component().OnGerarLog = [&log](std::string_view line, bool& tratado) {
    log += std::string(line) + "\n";
    tratado = false;
  };
  // The component outlives the test, and MDFe_Init keeps its handler.
  struct ForgetHandler {
    mdfe::TZarqMDFe& component;
    ~ForgetHandler() { component.OnGerarLog = nullptr; }
  } forget{Component()};
  FillThroughExports(61);
  const std::size_t before = server_->Requests().size();
  server_->Then({.options = {{"pending", "2"}}});
  ASSERT_EQ(Text(MDFe_Enviar()), "OK");
  EXPECT_GE(server_->Requests().size(), before + 4) << "the lot and three receipt queries";
  EXPECT_TRUE(Text(MDFe_DadosRetorno()).starts_with("100|"));
  const std::string key = Component().Manifestos.Items(0).NumID();
  bool stored = false;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.File("mdfe"))) {
    stored = stored || entry.path().filename() == key + "-mdfe.xml";
  }
  EXPECT_TRUE(stored) << "the processed manifest is stored";
  EXPECT_NE(log.find("Cópia não gravada, a chamada continua"), std::string::npos) << log;
}

// An event that the authority registered but whose processed event cannot be stored (a file where the events' folder
// should be) answers its registration, with the saving failure in the reason: a second try would be refused.
TEST_F(MDFeLoopback, ARegisteredEventThatCannotBeStoredAnswersItsRegistration) {
  Configure();
  Component().Configuracoes.Arquivos.PathEvento = folder.Write("bloqueio", "não é uma pasta") + "/eventos";
  FillThroughExports(62);
  ASSERT_EQ(Text(MDFe_Enviar()), "OK");
  const std::string key = Component().Manifestos.Items(0).NumID();
  const std::string protocol = Model().procMDFe.nProt;
  const std::string cancelled =
      Text(MDFe_Cancelar("Cancelamento por erro de emissao", key.c_str(), protocol.c_str(), kIssuer));
  const std::vector<std::string> fields = Split('|', cancelled);
  ASSERT_EQ(fields.size(), 6u) << cancelled;
  EXPECT_EQ(fields[0], "135");
  EXPECT_NE(fields[1].find(" - O evento registrado não foi gravado: "), std::string::npos) << cancelled;
  EXPECT_EQ(fields[2].size(), 15u) << "the event's protocol: " << cancelled;
  EXPECT_EQ(fields[4], key);
  EXPECT_NE(fields[5].find("<procEventoMDFe"), std::string::npos) << "the host can keep it";
}

// The files below `folder` whose names end with `suffix`.
std::vector<std::string> FilesEndingWith(const std::string& folder, const std::string& suffix) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.path().filename().string().ends_with(suffix)) found.push_back(entry.path().string());
  }
  return found;
}

// The authority registers no issuer's event signed under another company's certificate, and so the library does not
// store one as registered; the host still gets the answer, with the reason it was not stored.
TEST_F(MDFeLoopback, AnIssuersEventSignedUnderAnotherCompanysCertificateIsAnsweredButNotStored) {
  Configure();
  FillThroughExports(66);
  ASSERT_EQ(Text(MDFe_Enviar()), "OK");
  const std::string key = Component().Manifestos.Items(0).NumID();
  const std::string protocol = Model().procMDFe.nProt;
  const test::TestCertificate other =
      test::TestPki::Get().Issue({.common_name = "OUTRA TRANSPORTADORA:11444777000161", .cnpj = "11444777000161"});
  Component().Configuracoes.Certificados.SetDadosPFX(other.PfxBytes());
  const std::string cancelled =
      Text(MDFe_Cancelar("Cancelamento por erro de emissao", key.c_str(), protocol.c_str(), kIssuer));
  const std::vector<std::string> fields = Split('|', cancelled);
  ASSERT_EQ(fields.size(), 6u) << cancelled;
  EXPECT_EQ(fields[0], "135");
  EXPECT_NE(fields[1].find(" - O evento registrado não foi gravado: "), std::string::npos) << cancelled;
  EXPECT_NE(fields[1].find("assinado com o certificado de 11444777000161"), std::string::npos) << cancelled;
  EXPECT_EQ(fields[2].size(), 15u) << "the event's protocol: " << cancelled;
  EXPECT_NE(fields[5].find("<procEventoMDFe"), std::string::npos) << "the host can keep it";
  EXPECT_EQ(FilesEndingWith(folder.Path(), "-procEventoMDFe.xml").size(), 0u);
}

std::string SituationEnvelope(const std::string& answer) {
  return "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
         "<mdfeConsultaMDFResult xmlns=\"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeConsulta\">" +
         answer + "</mdfeConsultaMDFResult></soap:Body></soap:Envelope>";
}

// The situation of a closed manifest (or with `cancelled`, of a cancelled one), with the protocol of `processed` and
// the processed events `events`.
std::string ClosedSituation(const std::string& processed, const std::string& events, bool cancelled = false) {
  const std::string ns(mdfe::kMDFeNamespace);
  return "<retConsSitMDFe versao=\"3.00\" xmlns=\"" + ns + "\"><tpAmb>2</tpAmb><verAplic>RS-1</verAplic>" +
         (cancelled ? "<cStat>101</cStat><xMotivo>Cancelamento de MDF-e homologado"
                    : "<cStat>132</cStat><xMotivo>Encerramento de MDF-e homologado") +
         "</xMotivo><cUF>35</cUF>" +
         StandaloneElement(ElementInItsNamespace(processed, CutElement(processed, "protMDFe")), ns) + events +
         "</retConsSitMDFe>";
}

// A manifest closed, and another cancelled: the closing's registration, answered again by the event service and by
// situation replies that change it after signing or list the other manifest's cancellation, is stored once and never
// replaced; the answer and the combined file take only the key's own events; a combined file that cannot be written
// never stops the query.
TEST_F(MDFeLoopback, TheKeysOwnRegistrationsAreStoredOnceWhateverTheRepliesSay) {
  Configure();
  FillThroughExports(64);
  ASSERT_EQ(Text(MDFe_Enviar()), "OK");
  const std::string other = Component().Manifestos.Items(0).NumID();
  const std::string other_protocol = Model().procMDFe.nProt;
  const std::string other_processed = Text(MDFe_RetornarXML());
  const std::string cancelled =
      Text(MDFe_Cancelar("Cancelamento por erro de emissao", other.c_str(), other_protocol.c_str(), kIssuer));
  ASSERT_TRUE(cancelled.starts_with("135|")) << cancelled;
  const std::string cancellation_file = Component().EventoMDFe.Evento[0].RetInfEvento.NomeArquivo;
  const std::string cancellation = RemoverDeclaracaoXML(test::ReadBytes(cancellation_file));

  ASSERT_EQ(Text(MDFe_Init("", "SP", "", 2)), "OK");
  Configure();
  FillThroughExports(63);
  ASSERT_EQ(Text(MDFe_Enviar()), "OK");
  const std::string key = Component().Manifestos.Items(0).NumID();
  const std::string processed = Text(MDFe_RetornarXML());
  const std::string protocol = Model().procMDFe.nProt;
  const std::string closed = Text(MDFe_Encerramento(key.c_str(), kIssuer, protocol.c_str(), 41, 4106902));
  ASSERT_TRUE(closed.starts_with("135|")) << closed;
  const std::string closing_protocol = Split('|', closed)[2];
  const std::string event_file = Component().EventoMDFe.Evento[0].RetInfEvento.NomeArquivo;
  const std::string genuine = test::ReadBytes(event_file);
  const std::string event = RemoverDeclaracaoXML(genuine);

  // The event service: the closing sent again and answered 135 once more.
  server_->Then(
      {.status = 200,
       .body = "<soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>"
               "<mdfeRecepcaoEventoResult xmlns=\"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeRecepcaoEvento\">"
               "<retEventoMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><infEvento>"
               "<tpAmb>2</tpAmb><verAplic>RS20261201</verAplic><cOrgao>35</cOrgao><cStat>135</cStat>"
               "<xMotivo>Evento registrado e vinculado a MDF-e</xMotivo><chMDFe>" +
               key +
               "</chMDFe><tpEvento>110112</tpEvento><xEvento>Encerramento</xEvento><nSeqEvento>1</nSeqEvento>"
               "<dhRegEvento>2026-12-01T11:00:00-04:00</dhRegEvento><nProt>935260000009999</nProt></infEvento>"
               "</retEventoMDFe></mdfeRecepcaoEventoResult></soap12:Body></soap12:Envelope>",
       .headers = {"Content-Type: application/soap+xml; charset=utf-8"}});
  const std::string again = Text(MDFe_Encerramento(key.c_str(), kIssuer, protocol.c_str(), 41, 4106902));
  ASSERT_TRUE(again.starts_with("135|")) << again;
  EXPECT_EQ(test::ReadBytes(event_file), genuine) << "the event service never replaces a stored registration";

  const std::string forged = FastStringReplace(event, "<cMun>4106902</cMun>", "<cMun>5300108</cMun>");
  ASSERT_NE(forged, event);
  const struct {
    const char* why;
    std::string events;
    const char* reason_part;  // in the reason; empty: the authority's reason alone
  } cases[] = {
      {"the closing as it stands", event, ""},
      {"the closing changed after signing", forged, "DigestValue não confere"},
      {"the closing, then the other manifest's cancellation", event + cancellation, ""},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.why);
    Component().Manifestos.Clear();
    ASSERT_TRUE(Component().Manifestos.LoadFromString(processed, false));
    server_->Then({.status = 200,
                   .body = SituationEnvelope(ClosedSituation(processed, row.events)),
                   .headers = {"Content-Type: application/soap+xml; charset=utf-8"}});
    const std::string queried = Text(MDFe_Consulta(""));
    const std::vector<std::string> fields = Split('|', queried);
    ASSERT_EQ(fields.size(), 10u) << queried;
    EXPECT_EQ(fields[5], "132");
    EXPECT_EQ(fields[2], closing_protocol) << "the closing's number, never the other manifest's cancellation's";
    if (*row.reason_part == '\0') {
      EXPECT_EQ(fields[4], "Encerramento de MDF-e homologado");
    } else {
      EXPECT_NE(fields[4].find(row.reason_part), std::string::npos) << fields[4];
    }
    EXPECT_EQ(test::ReadBytes(event_file), genuine);
    const std::vector<std::string> combined = FilesEndingWith(folder.Path(), key + "-MDFeDFe.xml");
    ASSERT_EQ(combined.size(), 1u);
    const std::string text = test::ReadBytes(combined.front());
    EXPECT_NE(text.find("<cMun>4106902</cMun>"), std::string::npos) << "the closing";
    EXPECT_EQ(text.find("<cMun>5300108</cMun>"), std::string::npos) << "only verified copies";
    EXPECT_EQ(text.find(other), std::string::npos) << "only the key's events";
  }

  // A folder where the combined file should be: the query answers all the same.
  const std::string combined = FilesEndingWith(folder.Path(), key + "-MDFeDFe.xml").front();
  std::filesystem::remove(combined);
  std::filesystem::create_directories(combined);
  Component().Manifestos.Clear();
  ASSERT_TRUE(Component().Manifestos.LoadFromString(processed, false));
  server_->Then({.status = 200,
                 .body = SituationEnvelope(ClosedSituation(processed, event)),
                 .headers = {"Content-Type: application/soap+xml; charset=utf-8"}});
  const std::vector<std::string> fields = Split('|', Text(MDFe_Consulta("")));
  ASSERT_EQ(fields.size(), 10u) << fields[0];
  EXPECT_EQ(fields[5], "132");
  EXPECT_EQ(fields[2], closing_protocol);
  EXPECT_TRUE(
      fields[4].starts_with("Encerramento de MDF-e homologado - O arquivo " + key + "-MDFeDFe.xml não foi gravado"))
      << fields[4];
  EXPECT_EQ(fields[9], "OK");

  // The cancelled manifest loaded: its cancellation is stored too.
  std::filesystem::remove(cancellation_file);
  Component().Manifestos.Clear();
  ASSERT_TRUE(Component().Manifestos.LoadFromString(other_processed, false));
  server_->Then({.status = 200,
                 .body = SituationEnvelope(ClosedSituation(other_processed, cancellation, true)),
                 .headers = {"Content-Type: application/soap+xml; charset=utf-8"}});
  EXPECT_EQ(Split('|', Text(MDFe_Consulta("")))[5], "101");
  ASSERT_TRUE(test::Exists(cancellation_file));
  EXPECT_EQ(RemoverDeclaracaoXML(test::ReadBytes(cancellation_file)), cancellation);
}

// What the combined file holds was registered: a later reply's copy of the closing, changed and signed again under
// another certificate or with another answer, and a reply's protocol with another number, leave it as it is.
TEST_F(MDFeLoopback, TheCombinedFileKeepsTheRegistrationsItHolds) {
  Configure();
  FillThroughExports(65);
  ASSERT_EQ(Text(MDFe_Enviar()), "OK");
  const std::string key = Component().Manifestos.Items(0).NumID();
  const std::string processed = Text(MDFe_RetornarXML());
  const std::string protocol = Model().procMDFe.nProt;
  ASSERT_TRUE(Text(MDFe_Encerramento(key.c_str(), kIssuer, protocol.c_str(), 41, 4106902)).starts_with("135|"));
  const std::string event =
      RemoverDeclaracaoXML(test::ReadBytes(Component().EventoMDFe.Evento[0].RetInfEvento.NomeArquivo));
  const auto query = [&](const std::string& situation) {
    Component().Manifestos.Clear();
    ASSERT_TRUE(Component().Manifestos.LoadFromString(processed, false));
    server_->Then({.status = 200,
                   .body = SituationEnvelope(situation),
                   .headers = {"Content-Type: application/soap+xml; charset=utf-8"}});
    const std::vector<std::string> fields = Split('|', Text(MDFe_Consulta("")));
    ASSERT_EQ(fields.size(), 10u) << fields[0];
    EXPECT_EQ(fields[5], "132");
  };
  query(ClosedSituation(processed, event));
  const std::vector<std::string> combined = FilesEndingWith(folder.Path(), key + "-MDFeDFe.xml");
  ASSERT_EQ(combined.size(), 1u);
  const std::string genuine = test::ReadBytes(combined.front());
  ASSERT_NE(genuine.find("<cMun>4106902</cMun>"), std::string::npos) << genuine;

  const std::string ns(mdfe::kMDFeNamespace);
  const std::string answer(CutElement(event, "retEventoMDFe"));
  const std::string answer_number = XmlElement::Document(answer).Find("nProt").Value();
  const std::string number = XmlElement::Document(std::string(CutElement(processed, "protMDFe"))).Find("nProt").Value();
  const struct {
    const char* why;
    std::string situation;
  } cases[] = {
      {"the closing changed and signed again under another certificate",
       ClosedSituation(processed,
                       test::SignedAgain(FastStringReplace(event, "<cMun>4106902</cMun>", "<cMun>5300108</cMun>"), ns,
                                         "infEvento", test::TestPki::Get().Issue({.own_key = true})))},
      {"the closing with another answer",
       ClosedSituation(processed, FastStringReplace(
                                      event, answer,
                                      FastStringReplace(answer, "<nProt>" + answer_number, "<nProt>935269999999999")))},
      {"the protocol with another number",
       ClosedSituation(FastStringReplace(processed, "<nProt>" + number, "<nProt>935269999999998"), event)},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.why);
    ASSERT_NE(row.situation, ClosedSituation(processed, event));
    query(row.situation);
    EXPECT_EQ(test::ReadBytes(combined.front()), genuine) << "the stored registrations stay";
  }
}

// A situation reply whose protocol names another manifest says nothing of the one asked about: the query fails saying
// so, and the manifest keeps what it had.
TEST_F(MDFeLoopback, ASituationReplyWithAnotherManifestsProtocolIsNoAnswer) {
  Configure();
  FillThroughExports(65);
  ASSERT_EQ(Text(MDFe_Enviar()), "OK");
  const std::string key = Component().Manifestos.Items(0).NumID();
  const std::string protocol = Model().procMDFe.nProt;
  const std::string processed = Text(MDFe_RetornarXML());
  const std::string other = key.substr(0, 25) + "999" + key.substr(28);
  const std::string reply = FastStringReplace(ClosedSituation(processed, ""), "<chMDFe>" + key + "</chMDFe>",
                                              "<chMDFe>" + other + "</chMDFe>");
  ASSERT_NE(reply.find(other), std::string::npos);
  server_->Then({.status = 200,
                 .body = SituationEnvelope(reply),
                 .headers = {"Content-Type: application/soap+xml; charset=utf-8"}});
  const std::string answer = Text(MDFe_Consulta(""));
  EXPECT_NE(
      answer.find("o protocolo do MDF-e " + other + ", que n\xC3\xA3o \xC3\xA9 o do MDF-e consultado (" + key + ")"),
      std::string::npos)
      << answer;
  // The manifest's XML may hold those digits anywhere; the situation would be a field of its own.
  const std::vector<std::string> fields = Split('|', answer);
  EXPECT_EQ(std::count(fields.begin(), fields.end(), "132"), 0)
      << "the other manifest's situation is not answered: " << answer;
  EXPECT_EQ(Model().procMDFe.nProt, protocol) << "the manifest keeps its own protocol";
}

// A reply that answers another manifest, or another event of this one, says nothing of the event sent: the call
// says so, with what the reply answered, whether that answer was a registration or a refusal.
TEST_F(MDFeLoopback, AnAnswerForAnotherEventIsNoAnswerOfTheEventSent) {
  const std::string other = "35240511222333000181580010000000411000000410";
  std::string key, protocol;
  const struct {
    const char* why;
    test::Step step;
    std::function<std::string()> call;
    const char* answered;
  } cases[] = {
      {"a cancellation refused for another manifest",
       {.cStat = 217,
        .xMotivo = "Rejeição: MDF-e não consta na base de dados da SEFAZ",
        .options = {{"chMDFe", other}}},
       [&] { return Text(MDFe_Cancelar("Cancelamento por erro de emissao", key.c_str(), protocol.c_str(), kIssuer)); },
       "217 - Rejeição: MDF-e não consta na base de dados da SEFAZ, do MDF-e "},
      {"a closing registered as another event type",
       {.options = {{"tpEvento", "110111"}}},
       [&] { return Text(MDFe_Encerramento(key.c_str(), kIssuer, protocol.c_str(), 41, 4106902)); },
       "135 - Evento registrado e vinculado a MDF-e, do MDF-e "},
      {"a cancellation registered for another manifest",
       {.options = {{"chMDFe", other}}},
       [&] { return Text(MDFe_Cancelar("Cancelamento por erro de emissao", key.c_str(), protocol.c_str(), kIssuer)); },
       "135 - Evento registrado e vinculado a MDF-e, do MDF-e "},
      // A type that the MDF-e does not know is still another type; only an answer without tpEvento names none.
      {"a closing registered as the CT-e's correction letter",
       {.options = {{"tpEvento", "110110"}}},
       [&] { return Text(MDFe_Encerramento(key.c_str(), kIssuer, protocol.c_str(), 41, 4106902)); },
       ", evento 110110, sequência 1"},
      {"a cancellation registered as a type that no layout has",
       {.options = {{"tpEvento", "999999"}}},
       [&] { return Text(MDFe_Cancelar("Cancelamento por erro de emissao", key.c_str(), protocol.c_str(), kIssuer)); },
       ", evento 999999, sequência 1"},
      {"a cancellation registered with a blank type",
       {.options = {{"tpEvento", " "}}},
       [&] { return Text(MDFe_Cancelar("Cancelamento por erro de emissao", key.c_str(), protocol.c_str(), kIssuer)); },
       ", evento sem código, sequência 1"},
  };
  int number = 63;
  for (const auto& c : cases) {
    ASSERT_EQ(Text(MDFe_Init("", "SP", "", 2)), "OK");
    Configure();
    FillThroughExports(number++);
    ASSERT_EQ(Text(MDFe_Enviar()), "OK");
    key = Component().Manifestos.Items(0).NumID();
    protocol = Model().procMDFe.nProt;
    server_->Then(c.step);
    const std::string result = c.call();
    EXPECT_EQ(result.find('|'), std::string::npos) << c.why << ": a failure, not a result: " << result;
    EXPECT_NE(result.find("não é a do evento enviado"), std::string::npos) << c.why << ": " << result;
    EXPECT_NE(result.find(key), std::string::npos) << c.why << ": names the manifest asked about: " << result;
    EXPECT_NE(result.find(c.answered), std::string::npos) << c.why << ": and what the reply answered: " << result;
  }
}

// xmlsec1's verdict on the manifest's signature; empty when it holds.
std::string XmlsecErrors(const std::string& xml) {
  const test::TempDir folder;
  const test::ToolResult result =
      test::RunTool({"xmlsec1", "--verify", "--trusted-pem", test::TestPki::Get().CaFile(), "--id-attr:Id",
                     std::string(mdfe::kMDFeNamespace) + ":infMDFe", folder.Write("signed.xml", xml)});
  return result.status == 0 ? std::string() : result.err + result.out;
}

// An authorised manifest that cannot be stored as the reply came: a folder stands where its file goes (a stored file
// that cannot be read), or the receipt's DOCTYPE declares an entity that the protocol refers to. MDFe_Enviar answers
// "OK" and MDFe_DadosRetorno the authorisation, why the manifest is not stored after the authority's reason; a
// receipt whose protocol names another key says so and takes nothing of it. The query then stores the manifest,
// valid and verifying.
TEST_F(MDFeLoopback, AnAuthorisationThatCannotBeStoredAsItCameIsAnsweredAsTheAuthorisation) {
  const std::string other_key = "35240511222333000181580010000009991000009990";
  enum Refusal { kFolder, kEntity, kOtherKey };
  const struct {
    const char* reason;
    Refusal refusal;
    const char* says;
    int nMDF;
  } cases[] = {
      {"a folder where the file goes", kFolder, "não pôde ser lido", 71},
      {"a DOCTYPE whose entity the protocol refers to", kEntity, " - O documento processado não foi gravado: ", 72},
      {"a protocol of another key", kOtherKey, "nada dele foi tomado", 73},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.reason);
    ASSERT_EQ(Text(MDFe_Init("", "SP", "", 2)), "OK");
    Configure();
    FillThroughExports(row.nMDF);
    std::string blocked;
    if (row.refusal == kFolder) {
      // Once the lot is received, before its receipt is asked for, the signed manifest makes way for a folder.
      Component().OnGerarLog = [&](std::string_view line, bool& tratado) {
        tratado = false;
        if (!blocked.empty() || line.find("Inicio TMDFeRetRecepcao") == std::string_view::npos) return;
        blocked = StoredManifest(folder.File("mdfe"), Component().Manifestos.Items(0).NumID() + "-mdfe.xml");
        std::filesystem::rename(blocked, blocked + ".aside");
        std::filesystem::create_directory(blocked);
      };
    } else {
      server_->Then({.options = {{"pending", "0"}}});
      server_->Then({.options = {row.refusal == kEntity
                                     ? std::pair<std::string, std::string>{"entity", "Autorizado o uso do MDF-e"}
                                     : std::pair<std::string, std::string>{"chMDFe", other_key}}});
    }
    const std::string sent = Text(MDFe_Enviar());
    Component().OnGerarLog = nullptr;
    const std::string key = Component().Manifestos.Items(0).NumID();
    const std::string outcome = Text(MDFe_DadosRetorno());
    if (row.refusal == kOtherKey) {
      EXPECT_NE(sent.find(row.says), std::string::npos) << sent;
      EXPECT_NE(sent.find(other_key), std::string::npos) << sent;
      EXPECT_FALSE(outcome.starts_with("100|")) << outcome;
    } else {
      EXPECT_EQ(sent, "OK");
      const std::vector<std::string> fields = Split('|', outcome);
      ASSERT_GE(fields.size(), 5u) << outcome;
      EXPECT_EQ(fields[0], "100");
      EXPECT_NE(fields[1].find(" - O documento processado não foi gravado: "), std::string::npos) << outcome;
      EXPECT_NE(fields[1].find(row.says), std::string::npos) << outcome;
      EXPECT_EQ(fields[1].find("assinatura"), std::string::npos) << outcome;
      EXPECT_EQ(fields[2].size(), 15u) << "the protocol: " << outcome;
      EXPECT_EQ(fields[4], key);
    }
    if (!blocked.empty()) {
      // While the folder stands, the query answers the authorisation too, and why it is not stored.
      const std::vector<std::string> queried = Split('|', Text(MDFe_Consulta("")));
      ASSERT_GE(queried.size(), 6u);
      EXPECT_EQ(queried[5], "100");
      EXPECT_NE(queried[4].find(" - O documento processado não foi gravado: "), std::string::npos) << queried[4];
      EXPECT_TRUE(std::filesystem::is_directory(blocked));
      std::filesystem::remove(blocked);
      std::filesystem::rename(blocked + ".aside", blocked);
    }
    const std::string file = StoredManifest(folder.File("mdfe"), key + "-mdfe.xml");
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(test::ReadBytes(file).find("protMDFe"), std::string::npos) << "nothing stored as processed";

    const std::string query = Text(MDFe_Consulta(""));
    EXPECT_TRUE(query.ends_with("|OK")) << query;
    const std::string stored = test::ReadBytes(file);
    EXPECT_NE(stored.find("<protMDFe"), std::string::npos) << stored;
    EXPECT_EQ(test::SchemaErrors(stored, "MDFe/procMDFe_v3.00.xsd"), "");
    EXPECT_EQ(XmlsecErrors(stored), "");
  }
}

// xmlsec1's verdict on the authority's signature of the stored manifest's protocol; empty when it holds.
std::string ProtocolSignatureErrors(const std::string& xml) {
  const test::TempDir folder;
  const test::ToolResult result =
      test::RunTool({"xmlsec1", "--verify", "--trusted-pem", test::TestPki::Get().CaFile(), "--id-attr:Id",
                     std::string(mdfe::kMDFeNamespace) + ":infProt", "--node-xpath",
                     "//*[local-name()='protMDFe']/*[local-name()='Signature']", folder.Write("signed.xml", xml)});
  return result.status == 0 ? std::string() : result.err + result.out;
}

// The authority signs its protocol, and the reply carries it in one form or another, on every road a protocol takes
// into the store: the send (its receipt), and the situation query of the manifest loaded and of its key with nothing
// loaded. A processed manifest is stored only in a form in which both signatures verify and the schema takes it; a
// reply that put the protocol's Signature under its own prefix after signing leaves the signed manifest as it was,
// and the host hears of the authorisation with the reason after it.
TEST_F(MDFeLoopback, AProcessedManifestIsStoredOnlyWhereItsProtocolsSignatureHolds) {
  enum Route { kSend, kLoaded, kKey };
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
      {"a signed protocol, with the manifest loaded", kLoaded, "signed", true},
      {"prefixed after signing, with the manifest loaded", kLoaded, "signed, then prefixed", false},
      {"its root prefixed after signing, by the key", kKey, "signed, then root prefixed", true},
      {"prefixed after signing, by the key", kKey, "signed, then prefixed", false},
  };
  int nMDF = 81;
  for (const auto& row : cases) {
    SCOPED_TRACE(row.reason);
    ASSERT_EQ(Text(MDFe_Init("", "SP", "", 2)), "OK");
    Configure();
    FillThroughExports(nMDF++);
    std::string reason, protocol, key, signed_file;
    if (row.route == kSend) {
      server_->Then({.options = {{"pending", "0"}}});
      server_->Then({.options = {{"protocol_form", row.form}}});
      ASSERT_EQ(Text(MDFe_Enviar()), "OK");
      key = Component().Manifestos.Items(0).NumID();
      const std::vector<std::string> fields = Split('|', Text(MDFe_DadosRetorno()));
      ASSERT_GE(fields.size(), 5u);
      ASSERT_EQ(fields[0], "100");
      reason = fields[1];
      protocol = fields[2];
    } else {
      server_->Then({.options = {{"lose_reply", "1"}}});
      EXPECT_NE(Text(MDFe_Enviar()), "OK");
      key = Component().Manifestos.Items(0).NumID();
      signed_file = test::ReadBytes(StoredManifest(folder.File("mdfe"), key + "-mdfe.xml"));
      ASSERT_EQ(signed_file.find("protMDFe"), std::string::npos);
      server_->Then({.options = {{"protocol_form", row.form}}});
      const std::vector<std::string> fields = Split('|', Text(MDFe_Consulta(row.route == kKey ? key.c_str() : "")));
      ASSERT_EQ(fields.size(), 10u);
      ASSERT_EQ(fields[5], "100");
      reason = fields[4];
      protocol = fields[2];
    }
    EXPECT_TRUE(reason.starts_with("Autorizado o uso do MDF-e")) << reason;
    EXPECT_EQ(protocol.size(), 15u) << "the protocol: " << protocol;
    const std::string stored = test::ReadBytes(StoredManifest(folder.File("mdfe"), key + "-mdfe.xml"));
    if (row.stored) {
      EXPECT_EQ(reason, "Autorizado o uso do MDF-e");
      ASSERT_NE(stored.find("protMDFe"), std::string::npos) << stored;
      EXPECT_EQ(test::SchemaErrors(stored, "MDFe/procMDFe_v3.00.xsd"), "") << stored;
      EXPECT_EQ(XmlsecErrors(stored), "");
      EXPECT_EQ(ProtocolSignatureErrors(stored), "") << stored;
      continue;
    }
    EXPECT_NE(reason.find(" - O documento processado não foi gravado: "), std::string::npos) << reason;
    EXPECT_NE(reason.find("a assinatura do protocolo não confere"), std::string::npos) << reason;
    EXPECT_EQ(stored.find("protMDFe"), std::string::npos) << "nothing stored as processed: " << stored;
    if (!signed_file.empty()) {
      EXPECT_EQ(stored, signed_file) << "the signed manifest stays byte for byte";
    }
    EXPECT_EQ(XmlsecErrors(stored), "");
    if (row.route != kKey) {
      EXPECT_EQ(Component().Manifestos.Items(0).XMLOriginal().find("protMDFe"), std::string::npos)
          << "the loaded manifest stays the signed one";
    }
  }
}

// The manifest writer keeps its own line break (";") whatever the request writers' option says: the signed manifest
// verifies and the DAMDFE shows the complement on two lines.
TEST_F(MDFeLoopback, AComplementsLineBreakIsTheDocumentsOwnWhateverTheRequestsOption) {
  const struct {
    const char* reason;
    const char* option;
    int nMDF;
  } cases[] = {
      {"the default option", "|", 51},
      {"a line feed", "\n", 52},
      {"CR LF", "\r\n", 53},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.reason);
    ASSERT_EQ(Text(MDFe_Init("", "SP", "", 2)), "OK");
    Configure();
    Component().Configuracoes.WebServices.QuebradeLinha = row.option;
    FillThroughExports(row.nMDF);
    ASSERT_EQ(Text(MDFe_infAdic("", "LINHA 1\r\nLINHA 2")), "OK");
    ASSERT_EQ(Text(MDFe_Enviar()), "OK");
    const std::string processed = Text(MDFe_RetornarXML());
    EXPECT_NE(processed.find("<infCpl>LINHA 1;LINHA 2</infCpl>"), std::string::npos) << processed;
    EXPECT_EQ(XmlsecErrors(processed), "");

    MDFeGlobals().damdfe->MostraPreview = false;
    static_cast<printing::damdfe::TZarqMDFeDAMDFEFR*>(MDFeGlobals().damdfe)->FastFile =
        test::SourcePath("resources/Report/DAMDFe_Retrato.fr3");
    const std::string pdf = folder.File("pdf/" + std::to_string(row.nMDF) + ".pdf");
    ASSERT_EQ(Text(MDFe_ImprimirPdf(pdf.c_str(), processed.c_str())), "OK");
    const test::ToolResult text = test::RunTool({"pdftotext", pdf, "-"});
    EXPECT_NE(text.out.find("LINHA 1\nLINHA 2"), std::string::npos) << "two lines, no separator: " << text.out;
  }
}

// An authority that answers the situation as the reply's schema writes it, each protocol and event inside a wrapper
// of its name: MDFe_Consulta stores the inner event, valid and with its signature holding.
TEST_F(MDFeLoopback, TheQueryStoresTheEventsOfAWrappedReply) {
  ASSERT_EQ(Text(MDFe_Init("", "SP", "", 2)), "OK");
  Configure();
  FillThroughExports(43);
  ASSERT_EQ(Text(MDFe_Enviar()), "OK");
  const std::string key = Component().Manifestos.Items(0).NumID();
  const std::string processed = Text(MDFe_RetornarXML());
  const std::string protocol = Model().procMDFe.nProt;
  ASSERT_TRUE(Text(MDFe_Encerramento(key.c_str(), kIssuer, protocol.c_str(), 41, 4106902)).starts_with("135|"));
  const std::string event_file = Component().EventoMDFe.Evento[0].RetInfEvento.NomeArquivo;
  const std::string event = RemoverDeclaracaoXML(test::ReadBytes(event_file));
  ASSERT_TRUE(std::filesystem::remove(event_file));

  const std::string ns(mdfe::kMDFeNamespace);
  const std::string answer =
      "<retConsSitMDFe versao=\"3.00\" xmlns=\"" + ns +
      "\"><tpAmb>2</tpAmb><verAplic>RS-1</verAplic><cStat>132</cStat><xMotivo>Encerramento de MDF-e homologado"
      "</xMotivo><cUF>35</cUF><protMDFe versao=\"3.00\">" +
      StandaloneElement(ElementInItsNamespace(processed, CutElement(processed, "protMDFe")), ns) +
      "</protMDFe><procEventoMDFe versao=\"3.00\">" + event + "</procEventoMDFe></retConsSitMDFe>";
  ASSERT_EQ(test::SchemaErrors(answer, "MDFe/retConsSitMDFe_v3.00.xsd"), "");
  server_->Then({.status = 200,
                 .body = "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
                         "<mdfeConsultaMDFResult xmlns=\"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeConsulta\">" +
                         answer + "</mdfeConsultaMDFResult></soap:Body></soap:Envelope>",
                 .headers = {"Content-Type: application/soap+xml; charset=utf-8"}});
  // The query begins with the last loaded manifest: another one is filled.
  ASSERT_EQ(Text(MDFe_Init("", "SP", "", 2)), "OK");
  Configure();
  FillThroughExports(44);
  const std::string queried = Text(MDFe_Consulta(key.c_str()));
  const std::vector<std::string> fields = Split('|', queried);
  ASSERT_EQ(fields.size(), 10u) << queried;
  EXPECT_EQ(fields[5], "132");
  EXPECT_EQ(fields[9], "OK");
  ASSERT_TRUE(test::Exists(event_file));
  const std::string stored = test::ReadBytes(event_file);
  EXPECT_EQ(test::SchemaErrors(stored, "MDFe/procEventoMDFe_v3.00.xsd"), "") << stored;
  const test::ToolResult verified = test::RunTool(
      {"xmlsec1", "--verify", "--trusted-pem", test::TestPki::Get().CaFile(), "--id-attr:Id", ns + ":infEvento",
       "--node-xpath", "//*[local-name()='eventoMDFe']/*[local-name()='Signature']", "-"},
      stored);
  EXPECT_EQ(verified.status, 0) << verified.err;
}

}  // namespace
}  // namespace tarvo::exports
