// The MDF-e operations as a host calls them: offline for the result forms, and a whole emission against the loopback
// authoriser: fill, write, send, read the outcome, query, list the not closed, print the PDF, close and cancel.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "export/host_values.h"
#include "export/mdfe_fixture.h"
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
#include "support/authoriser.h"
#include "support/schemas.h"
#include "support/test_pki.h"
#include "support/tools.h"

namespace tarvo::exports {
namespace {

constexpr char kIssuer[] = "11222333000181";
constexpr char kCteKey[] = "35240511222333000181570010000001231123456707";

// Fills the current manifest through the exports only, as a host does: a road manifest of layout 3.00.
void FillThroughExports(int nMDF) {
  ASSERT_EQ(Text(MDFe_Ide("taHomologacao", "teTransportadora", "58", "moRodoviario", "10/05/2024 14:30:00", "",
                          "peAplicativoContribuinte", "Host 1.0", "SP", "PR", "", 35, 1, nMDF, 0)),
            "OK");
  ASSERT_EQ(Text(MDFe_infMunCarrega(3550308, "SAO PAULO")), "OK");
  ASSERT_EQ(Text(MDFe_Emit(kIssuer, "123456789110", "TRANSPORTES EXEMPLO", "EXEMPLO", "RUA DAS FLORES", "100", "",
                           "CENTRO", "SAO PAULO", "SP", "1133334444", "", 3550308, 1001000)),
            "OK");
  ASSERT_EQ(Text(MDFe_veicTracao("", "ABC1D23", "", "trCavaloMecanico", "tcFechada", "SP", 8000, 0, 0)), "OK");
  ASSERT_EQ(Text(MDFe_condutor("JOSE DA SILVA", "12345678909")), "OK");
  ASSERT_EQ(Text(MDFe_infMunDescarga(4106902, "CURITIBA")), "OK");
  ASSERT_EQ(Text(MDFe_infCTe(kCteKey, "", "")), "OK");
  ASSERT_EQ(Text(MDFe_tot(1, 0, 0, 0, 0, "uKG", 152345600, 12501234)), "OK");
}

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

// A document given that the writer leaves out of the manifest fails the writing, naming it and why; the XML is
// written all the same.
TEST_F(MDFeExportsTest, GerarFailsForADocumentItLeavesOut) {
  const struct {
    const char* reason;
    std::function<std::string()> add;
    const char* alert;
  } rows[] = {
      {"an NF-e on a carrier's manifest",
       [] { return Text(MDFe_infNFe("35240544555666000181550010000045671234567814", "", "")); },
       "infNFe informado(s) e não gerado(s): um MDF-e de transportador (tpEmit 1) relaciona CT-e, não NF-e"},
      {"a paper CT in layout 3.00", [] { return Text(MDFe_infCT("321", "05/05/2024", 2, 3, 987.65)); },
       "infCT informado(s) e não gerado(s): o leiaute 3.00 não tem o grupo infCT"},
  };
  for (const auto& row : rows) {
    ASSERT_EQ(Text(MDFe_Init("", "SP", "", 2)), "OK");
    FillThroughExports(33);
    ASSERT_EQ(MDFe_Gerar(), nullptr) << row.reason << ": " << Text(MDFe_Gerar());
    ASSERT_EQ(row.add(), "OK") << row.reason;
    const std::string answer = Text(MDFe_Gerar());
    EXPECT_TRUE(answer.starts_with("Documentos informados não gerados no MDF-e 33:\r\n")) << answer;
    EXPECT_NE(answer.find(row.alert), std::string::npos) << row.reason << ": " << answer;
    EXPECT_NE(Text(MDFe_RetornarXML()).find("<nMDF>33</nMDF>"), std::string::npos) << row.reason;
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
  void Configure() {
    mdfe::TConfiguracoesMDFe& config = Component().Configuracoes;
    config.Geral.SetSSLCryptLib(cryOpenSSL);
    config.Geral.SetSSLHttpLib(httpOpenSSL);
    config.Geral.SetSSLXmlSignLib(xsLibXml2);
    const test::TestCertificate& issuer = test::TestPki::Get().Issuer();
    config.Certificados.SetSenha(issuer.password);
    config.Certificados.SetDadosPFX(issuer.PfxBytes());
    config.WebServices.SetTimeOut(20000);
    const std::string table = config.WebServices.LerParamsInterno();
    config.WebServices.SetParamsText(
        FastStringReplace(table, "https://mdfe-homologacao.svrs.rs.gov.br", server_->Url("")));
    // The component reads its table once: an earlier test's print may have looked an address up already.
    Component().LerParamsIni(false);
    config.Arquivos.SetPathSalvar(folder.File("soap"));
    config.Arquivos.SetPathSchemas(test::SchemaFolder() + "/MDFe");
    config.Arquivos.PathMDFe = folder.File("mdfe");
    config.Arquivos.PathEvento = folder.File("evento");
  }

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

// A CPF given for the service taker who answers for the insurance is a person's number: it stays the responsible's,
// and the insurer's CNPJ stays empty, which the national schema accepts.
TEST_F(MDFeLoopback, AnInsuranceTakersCpfIsNoInsurersCnpj) {
  Configure();
  FillThroughExports(45);
  ASSERT_EQ(Text(MDFe_infSeg("rsTomadorServico", "SEGURADORA", "AP-1", "12345678909", "AV-1")), "OK");
  ASSERT_EQ(Text(MDFe_infSeg("rsTomadorServico", "OUTRA", "AP-2", "44555666000181", "")), "OK");
  ASSERT_EQ(Text(MDFe_Enviar()), "OK");
  ASSERT_TRUE(Text(MDFe_DadosRetorno()).starts_with("100|")) << Text(MDFe_DadosRetorno());
  const std::string processed = Text(MDFe_RetornarXML());
  EXPECT_NE(processed.find("<infResp><respSeg>2</respSeg><CPF>12345678909</CPF></infResp>"), std::string::npos)
      << processed;
  EXPECT_EQ(processed.find("<CNPJ>12345678909</CNPJ>"), std::string::npos) << processed;
  EXPECT_NE(processed.find("<infSeg><xSeg>OUTRA</xSeg><CNPJ>44555666000181</CNPJ></infSeg>"), std::string::npos)
      << "a CNPJ is the insurer's too";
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
  ASSERT_EQ(Text(MDFe_infNFe("35240544555666000181550010000045671234567814", "", "")), "OK");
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
