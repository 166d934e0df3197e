// The document container: new documents, signing and saving, checks, and loading texts of several documents.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cte/services/cte_component.h"
#include "foundation/core/files.h"
#include "foundation/fiscal/document_helpers.h"
#include "foundation/text/strings.h"
#include "foundation/xml/signature.h"
#include "foundation/xml/xml_text.h"
#include "support/schemas.h"
#include "support/test_pki.h"

namespace tarvo::cte::test {
namespace {

// Marks the document as authorised, as a reply would: the protocol then goes out with it in cteProc.
void Authorise(Conhecimento& item) {
  // The key and the digest come from the item itself, and the digest is the one that Assinar reads
  // back into the document. So sign first, then call this, then GerarXML: only the fields change
  // here, and the text shows the protocol once it is written again.
  TProcCTe& proc = item.CTe().procCTe;
  proc.tpAmb = taHomologacao;
  proc.verAplic = "SP-CTe-2026";
  proc.chCTe = item.NumID();
  proc.dhRecbto = DateTime::Encode(2026, 12, 28, 10, 31, 2);
  proc.nProt = "135260000012345";
  proc.digVal = item.CTe().signature.DigestValue;
  proc.cStat = 100;
  proc.xMotivo = "Autorizado o uso do CT-e";
}

// Add copies the settings into the new document, so they are set before it. The model, the layout
// and the emission type differ from a plain CT-e's, which shows that they come from the
// configuration: moCTeOS becomes 67 and ve400 becomes 4.0.
TEST(Conhecimentos, NewDocumentTakesTheComponentsSettings) {
  TZarqCTe c;
  c.Configuracoes.Geral.SetModeloDF(moCTeOS);
  c.Configuracoes.Geral.VersaoDF = ve400;
  c.Configuracoes.Geral.FormaEmissao = teSVCSP;
  c.Configuracoes.WebServices.Ambiente = taProducao;
  const TCTe& cte = c.Conhecimentos().Add().CTe();
  EXPECT_EQ(cte.ide.modelo, 67);
  EXPECT_EQ(cte.infCTe.versao, 4.0);
  EXPECT_EQ(cte.ide.verProc, "ZarqCTe");
  EXPECT_EQ(cte.ide.tpCTe, tcNormal);
  EXPECT_EQ(cte.ide.tpEmis, teSVCSP);
  EXPECT_EQ(cte.ide.tpAmb, taProducao);
  EXPECT_EQ(cte.ide.indGlobalizado, tiNao);
  EXPECT_EQ(cte.infCTeNorm.infCteSub.indAlteraToma, tiNao);
}

// Each model goes through two rounds on the same file: signed and saved by Assinar, then given a
// protocol and saved by GravarXML. Both times the bytes are read from disk and judged by xmlsec1
// and the schemas, not by the component's own checks.
TEST(Conhecimentos, SignedAndProcessedFilesPassTheIndependentChecks) {
  const struct {
    TModeloCTe modelo;
    DocumentCase document;
    const char* wrapper;
    const char* signed_schema;
    const char* processed_schema;  // of the document element alone when empty
  } cases[] = {
      {moCTe, kRodo400, "cteProc", "CTe/cte_v4.00.xsd", "CTe/procCTe_v4.00.xsd"},
      {moCTeOS,
       {"OS", 67, ve400, tcNormal, mdRodoviario, cst00, tsTranspPessoas, false, false},
       "cteOSProc",
       "CTe/cteOS_v4.00.xsd",
       "CTe/procCTeOS_v4.00.xsd"},
      {moGTVe,
       {"GTVe", 64, ve400, tcGTVe, mdRodoviario, cst00, tsGTV, false, false},
       "GTVeProc",
       "CTe/GTVe_v4.00.xsd",
       ""},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.wrapper);
    TestComponent t(row.modelo);
    Conhecimento& item = t.AddDocument(row.document);
    // The name mixes accents with an ampersand, so one value tests both the encoding and the
    // escaping. It relies on TestComponent turning RetirarAcentos off.
    item.CTe().emit.xNome = "TRANSPORTES SÃO JOÃO & AÇÚCAR";
    item.Assinar();

    EXPECT_EQ(item.XMLAssinado(), item.XMLOriginal());
    EXPECT_EQ(item.CTe().signature.URI, "#CTe" + item.NumID()) << "the signature is read back into the document";
    EXPECT_NE(item.XMLAssinado().find("<infCTeSupl><qrCodCTe>"), std::string::npos);
    // The QR code's address is element text, so the ampersand between its parameters must appear
    // escaped. The 2 is the test environment that TestComponent configures.
    EXPECT_NE(item.XMLAssinado().find("chCTe=" + item.NumID() + "&amp;tpAmb=2"), std::string::npos);
    EXPECT_EQ(item.NumID().size(), 44u);
    // Assinar saves the file without a call to GravarXML, under the document's key followed by
    // -cte.xml.
    const std::string file = t.CTeFolder() + "/" + item.NumID() + "-cte.xml";
    ASSERT_TRUE(tarvo::test::Exists(file));
    const std::string saved = tarvo::test::ReadBytes(file);
    EXPECT_NE(saved.find("SÃO JOÃO &amp; AÇÚCAR"), std::string::npos) << "accents are kept, in UTF-8";
    EXPECT_EQ(XmlsecErrors(saved), "");
    EXPECT_EQ(tarvo::test::SchemaErrors(saved, row.signed_schema), "");

    // Written again with its protocol, the document keeps its signature byte for byte.
    Authorise(item);
    // Authorise changed only the fields. GerarXML brings the protocol into the text, and GravarXML
    // then replaces the signed file under the same name, which is allowed because the new text
    // holds more than the old one.
    item.GerarXML();
    ASSERT_TRUE(item.GravarXML());
    EXPECT_EQ(item.NomeArq, PathWithDelim(t.CTeFolder()) + item.NumID() + "-cte.xml");
    const std::string processed = tarvo::test::ReadBytes(file);
    EXPECT_NE(processed.find(std::string("<") + row.wrapper), std::string::npos);
    EXPECT_NE(processed.find("<protCTe"), std::string::npos);
    EXPECT_EQ(XmlsecErrors(processed), "");
    // The GTVe row has no schema for the processed form, so its document element is cut out of the
    // wrapper and checked against the signed schema instead. The element is named only for model
    // 64; the other rows pass an empty name and do not use the result.
    const std::string element = ObterDFeXML(processed, row.document.modelo == 64 ? "GTVe" : "", kNamespaceCTe);
    // An empty string starts with its terminator, so the dereference is false for the GTVe row
    // alone and picks the second check.
    EXPECT_EQ(*row.processed_schema ? tarvo::test::SchemaErrors(processed, row.processed_schema)
                                    : tarvo::test::SchemaErrors(element, row.signed_schema),
              "");
    EXPECT_NE(processed.find("SÃO JOÃO &amp; AÇÚCAR"), std::string::npos);
  }
}

// Signing and saving by hand meet the same obstacle, a processed file under the document's key,
// but answer differently: Assinar leaves the file alone without an error, while GravarXML throws.
TEST(Conhecimentos, SigningAgainKeepsTheProcessedFile) {
  TestComponent t;
  Conhecimento& item = t.AddDocument(kRodo400);
  item.Assinar();
  Authorise(item);
  item.GerarXML();
  ASSERT_TRUE(item.GravarXML());
  const std::string file = item.NomeArq;
  const std::string processed = tarvo::test::ReadBytes(file);

  // The same key read again without its protocol, and signed: the authorised file must not lose it.
  Conhecimento& again = t.component.Conhecimentos().Add();
  // Keeps the text from the CTe start tag to the end of its end tag, whose length is 6. The
  // wrapper and the protocol fall away, but the signature stays and so does the key, hence the
  // second document aims at the same file.
  std::string signed_only = processed.substr(processed.find("<CTe "));
  signed_only = signed_only.substr(0, signed_only.find("</CTe>") + 6);
  again.LerXML(signed_only);
  again.Assinar();
  EXPECT_EQ(tarvo::test::ReadBytes(file), processed);
  // Saving it by hand over the processed file is refused as well, and says so.
  EXPECT_THROW(again.GravarXML(file), EZarqDFeException);
  EXPECT_EQ(tarvo::test::ReadBytes(file), processed);

  // With SalvarApenasCTeProcessados nothing is saved at signing.
  TestComponent only_processed;
  // The option is set before Assinar because signing is the step that would save the file.
  only_processed.component.Configuracoes.Arquivos.SalvarApenasCTeProcessados = true;
  only_processed.AddDocument(kRodo400).Assinar();
  const std::string signed_file =
      only_processed.CTeFolder() + "/" + only_processed.component.Conhecimentos()[0].NumID() + "-cte.xml";
  EXPECT_FALSE(tarvo::test::Exists(signed_file));
}

// An authorised CT-e as another issuer's system and a real authority store it: signed by another tool, its lines
// indented, its times stated at -04:00 (no machine here uses that offset), and a protocol that attests its digest.
std::string ForeignAuthorisedFile(TestComponent& t) {
  // The component writes only the unsigned text here. All edits to it come before xmlsec1 signs,
  // since a change inside infCte afterwards would no longer match the digest.
  Conhecimento& item = t.AddDocument(kRodo400);
  std::string xml = RemoverDeclaracaoXML(item.GerarXML());
  const std::string id = item.CTe().infCTe.Id;
  const std::size_t emitted = xml.find("</dhEmi>");
  // The offset is the last six characters of the time, as in -03:00, so it is overwritten in place
  // just ahead of the end tag.
  xml.replace(emitted - 6, 6, "-04:00");
  // The line break and blanks become part of the signed content. A reader and writer that dropped
  // them would produce a different digest, which makes any rewriting of this file detectable.
  xml = FastStringReplace(xml, "<ide>", "<ide>\n      ");
  xml.insert(xml.rfind("</CTe>"), SignatureElement(id, true));
  const tarvo::test::TempDir dir;
  const tarvo::test::TestCertificate& issuer = tarvo::test::TestPki::Get().Issuer();
  const std::string signed_file = dir.File("signed.xml");
  // The document has no DTD to say which attribute is an identifier, so xmlsec1 is told that Id on
  // infCte is one; without that it could not resolve the signature's reference. The certificate
  // file follows the key after a comma so that it is loaded with it.
  const tarvo::test::ToolResult signing = tarvo::test::RunTool(
      {"xmlsec1", "--sign", "--privkey-pem", issuer.key_file + "," + issuer.pem_file, "--id-attr:Id",
       std::string(kNamespaceCTe) + ":infCte", "--output", signed_file, dir.Write("template.xml", xml)});
  // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot be
  // used in a function that returns a string.
  EXPECT_EQ(signing.status, 0) << signing.err;
  // The signed text goes inside cteProc, and an XML declaration is allowed only at the very start
  // of a document.
  const std::string signed_cte = RemoverDeclaracaoXML(tarvo::test::ReadBytes(signed_file));
  const std::string digest = RetornarConteudoEntre(signed_cte, "<DigestValue>", "</DigestValue>");
  // The document was needed only to produce the text. Callers get an empty container, so the file
  // they load next is at index 0; item must not be used after this, which is why the Id was copied
  // earlier.
  t.component.Conhecimentos().Clear();
  return R"(<?xml version="1.0" encoding="UTF-8"?>)"
         "\n"
         R"(<cteProc xmlns="http://www.portalfiscal.inf.br/cte" versao="4.00">)"
         "\n  " +
         signed_cte + "\n  " + R"(<protCTe versao="4.00"><infProt><tpAmb>2</tpAmb><verAplic>RS20261201</verAplic>)" +
         "<chCTe>" + OnlyNumber(id) + "</chCTe><dhRecbto>2026-12-01T10:42:17-04:00</dhRecbto>" +
         "<nProt>143260000004242</nProt><digVal>" + digest + "</digVal><cStat>100</cStat>" +
         "<xMotivo>Autorizado o uso do CT-e</xMotivo></infProt></protCTe>\n</cteProc>\n";
}

// The same file with its protocol as an authority may write it: every name under a prefix it declares there.
std::string WithPrefixedProtocol(const std::string& file) {
  // Only the protocol's text is cut out and renamed; the signed CTe before it is copied as it
  // stands, so its signature still holds. The 10 is the length of the protocol's end tag.
  const std::size_t start = file.find("<protCTe");
  const std::size_t end = file.find("</protCTe>") + 10;
  // Three replacements put the prefix on start and end tags alike. An end tag </cStat> first
  // becomes </r:cStat>, the second step turns that into <r:/r:cStat>, and the third restores
  // </r:cStat>. A start tag is touched by the second step only.
  std::string protocol = FastStringReplace(file.substr(start, end - start), "</", "</r:");
  protocol = FastStringReplace(protocol, "<", "<r:");
  protocol = FastStringReplace(protocol, "<r:/r:", "</r:");
  // The prefix is declared right after the renamed element's name, ahead of its versao attribute,
  // so it is in scope for that element and everything inside it.
  protocol.insert(std::string("<r:protCTe").size(), " xmlns:r=\"http://www.portalfiscal.inf.br/cte\"");
  return file.substr(0, start) + protocol + file.substr(end);
}

TEST(Conhecimentos, AnAuthorisedFileLoadedAndSignedAgainStaysAsTheAuthorityLeftIt) {
  for (const bool prefixed : {false, true}) {
    SCOPED_TRACE(prefixed ? "a protocol under a prefix" : "a protocol in the default namespace");
    TestComponent t;
    const std::string authorised = prefixed ? WithPrefixedProtocol(ForeignAuthorisedFile(t)) : ForeignAuthorisedFile(t);
    // The file must be valid by the schema and by xmlsec1 before the component touches it.
    // Otherwise, finding it unchanged at the end would say little about an authorised document.
    ASSERT_EQ(tarvo::test::SchemaErrors(authorised, "CTe/procCTe_v4.00.xsd"), "");
    ASSERT_EQ(XmlsecErrors(authorised), "");
    const std::string key = RetornarConteudoEntre(authorised, "Id=\"CTe", "\"");
    std::filesystem::create_directories(t.CTeFolder());
    // This is the name Assinar itself would save under, so an unwanted rewrite would land on this
    // very file.
    const std::string file = t.CTeFolder() + "/" + key + "-cte.xml";
    tarvo::test::WriteBytes(file, authorised);

    ASSERT_TRUE(t.component.Conhecimentos().LoadFromFile(file));
    Conhecimento& loaded = t.component.Conhecimentos()[0];
    // Offsets are counted in minutes: -04:00 is -4 x 60 = -240.
    EXPECT_EQ(loaded.CTe().ide.dhEmi.StatedOffset(), -240);
    loaded.Assinar();
    EXPECT_EQ(tarvo::test::ReadBytes(file), authorised) << "signing again rewrote the authorised file";
    // What the document states is data: written again, its times keep their offsets.
    EXPECT_NE(loaded.XMLAssinado().find("-04:00</dhEmi>"), std::string::npos);
    EXPECT_NE(loaded.XMLAssinado().find("<dhRecbto>2026-12-01T10:42:17-04:00</dhRecbto>"), std::string::npos);
    // Written again, it would be our writer's protocol, not the authority's bytes: saving it by hand is refused too.
    EXPECT_THROW(loaded.GravarXML(), EZarqDFeException);
    EXPECT_EQ(tarvo::test::ReadBytes(file), authorised);
  }
}

TEST(Conhecimentos, SchemaValidation) {
  if (tarvo::test::NationalSchemas().empty()) GTEST_SKIP() << "the stand-in schemas do not look inside a modal";
  TestComponent t;
  Conhecimento& item = t.AddDocument(kRodo400);
  item.Assinar();
  EXPECT_NO_THROW(item.Validar());

  // A broken road group is reported as the modal's failure, with the checker's text only when asked.
  const std::string xml = item.XMLAssinado();
  std::string broken = xml;
  const std::size_t rntrc = broken.find("<RNTRC>");
  ASSERT_NE(rntrc, std::string::npos);
  // Both tags are renamed, so the text stays well formed and the failure comes from the schema
  // rather than from the parser.
  broken.replace(rntrc, 7, "<RNTRCX>");
  broken.replace(broken.find("</RNTRC>"), 8, "</RNTRCX>");
  // This replaces the signed text alone. The document's fields keep their values, and the checks
  // below draw on both.
  item.SetXMLAssinado(broken);
  t.component.Configuracoes.Geral.ExibirErroSchema = false;
  try {
    item.Validar();
    ADD_FAILURE() << "the modal passed";
  } catch (const EZarqCTeException& e) {
    EXPECT_EQ(std::string(e.what()), "Falha na validação do Modal do Conhecimento: 4321\r\n");
    // The full message is the short one, a line break and then the checker's text. The 2 added to
    // the size is that line break, so the second check demands some text after it.
    EXPECT_TRUE(item.ErroValidacaoCompleto().starts_with(item.ErroValidacao() + "\r\n"));
    EXPECT_GT(item.ErroValidacaoCompleto().size(), item.ErroValidacao().size() + 2);
  }
  t.component.Configuracoes.Geral.ExibirErroSchema = true;
  try {
    item.Validar();
  } catch (const EZarqCTeException& e) {
    EXPECT_EQ(std::string(e.what()), item.ErroValidacaoCompleto());
  }

  // A complement CT-e has no modal part to check.
  item.CTe().ide.tpCTe = tcComplemento;
  // The signed text still holds the broken road group. It passes now because the type is taken
  // from the document's field, which skips the modal check.
  EXPECT_NO_THROW(item.Validar());

  // Nor has a CT-e OS for cash transport.
  TestComponent os(moCTeOS);
  const DocumentCase valores{"OSValores", 67, ve400, tcNormal, mdRodoviario, cst00, tsTranspValores, false, false};
  Conhecimento& cash = os.AddDocument(valores);
  cash.Assinar();
  std::string no_modal = cash.XMLAssinado();
  const std::size_t taf = no_modal.find("<rodoOS>");
  // An unknown element inside the group would fail a modal check if one were made. The text is
  // changed only when the group is present, since replacing at npos would throw.
  if (taf != std::string::npos) no_modal.replace(taf, 8, "<rodoOS><x/>");
  cash.SetXMLAssinado(no_modal);
  EXPECT_NO_THROW(cash.Validar());
}

TEST(Conhecimentos, SignatureCheck) {
  TestComponent t;
  std::string erros;
  // An empty container gives false with a message, not a vacuous true.
  EXPECT_FALSE(t.component.Conhecimentos().VerificarAssinatura(erros));
  EXPECT_EQ(erros, "Nenhum CTe carregado");

  Conhecimento& item = t.AddDocument(kRodo400);
  // Unsigned: false, and the check signs nothing.
  EXPECT_FALSE(item.VerificarAssinatura());
  EXPECT_TRUE(item.CTe().signature.SignatureValue.empty());
  EXPECT_TRUE(t.folder.Files().empty());

  item.Assinar();
  EXPECT_TRUE(t.component.Conhecimentos().VerificarAssinatura(erros)) << erros;
  std::string tampered = item.XMLAssinado();
  // One digit of the signed content changes, so the digest no longer matches. The 15 is the length
  // of the whole nCT element, tags included.
  tampered.replace(tampered.find("<nCT>4321</nCT>"), 15, "<nCT>4322</nCT>");
  item.SetXMLAssinado(tampered);
  EXPECT_FALSE(t.component.Conhecimentos().VerificarAssinatura(erros));
  // The message says 4321 although the altered text says 4322, because the number comes from the
  // document's fields.
  EXPECT_TRUE(erros.starts_with("Falha na validação da assinatura do Conhecimento: 4321\r\n")) << erros;
}

TEST(Conhecimentos, BusinessRules) {
  TestComponent t;
  Conhecimento& item = t.AddDocument(kRodo400);
  item.CTe().emit.enderEmit.cMun = 3550308;
  item.GerarXML();
  std::string erros;
  EXPECT_TRUE(t.component.Conhecimentos().ValidarRegrasdeNegocios(erros)) << erros;

  // No GerarXML follows these two changes, so the Id still carries the old series and error 502
  // appears beside the two errors for the values themselves. 890 is the first series above the
  // permitted 0-889, and the component is still set to the test environment.
  item.CTe().ide.serie = 890;
  item.CTe().ide.tpAmb = taProducao;
  EXPECT_FALSE(item.ValidarRegrasdeNegocios());
  EXPECT_EQ(item.ErroRegrasdeNegocios(),
            "Erro(s) nas Regras de negócios do Conhecimento: 4321\r\n"
            "502-Rejeição: Erro na Chave de Acesso - Campo Id não corresponde à concatenação dos campos "
            "correspondentes\r\n"
            "252-Rejeição: Ambiente informado diverge do Ambiente de recebimento (Tipo do ambiente do CT-e difere do "
            "ambiente do Web Service)\r\n"
            "503-Rejeição: Série utilizada fora da faixa permitida no Web Service (0-889)\r\n");

  // An issuer with a CPF: the key holds it filled with zeros on the left, and the check agrees.
  item.CTe().ide.serie = 889;
  item.CTe().ide.tpAmb = taHomologacao;
  item.CTe().emit.CNPJ = tarvo::test::kTestCnpj;
  item.CTe().emit.CNPJ = "12345678909";
  // Writing the document again rebuilds the key from the current fields, which settles the
  // mismatch reported above.
  item.GerarXML();
  // The issuer takes 14 digits of the key after the two of the state and the four of year and
  // month, hence position 6. The 11 digits of the CPF get three zeros in front.
  EXPECT_EQ(item.NumID().substr(6, 14), "00012345678909");
  EXPECT_TRUE(item.ValidarConcatChave());
  EXPECT_TRUE(item.ValidarRegrasdeNegocios()) << item.ErroRegrasdeNegocios();
}

TEST(Conhecimentos, LoadingCutsEachDocumentAtItsOwnEnd) {
  TestComponent t;
  Conhecimento& first = t.AddDocument(kRodo400);
  first.Assinar();
  // Starting at the CTe tag drops whatever precedes it, so the text can be joined to another
  // without a declaration in the middle.
  const std::string bare = first.XMLAssinado().substr(first.XMLAssinado().find("<CTe"));
  Conhecimento& second = t.AddDocument(kRodo400);
  // A different number gives the second document a key of its own, which lets the cases tell which
  // document landed where.
  second.CTe().ide.nCT = 4322;
  second.Assinar();
  Authorise(second);
  // GerarXML runs before the argument of substr is evaluated, so the position is searched in the
  // text that already has the cteProc wrapper.
  const std::string processed = second.GerarXML().substr(second.XMLOriginal().find("<cteProc"));
  // The keys are copied because the loop clears the container, after which first and second no
  // longer refer to live documents.
  const std::string key1 = first.NumID(), key2 = second.NumID();

  const struct {
    const char* why;
    std::string text;
    std::vector<std::pair<std::string, bool>> documents;  // key, with protocol
  } cases[] = {
      {"two bare documents", bare + "\n" + bare, {{key1, false}, {key1, false}}},
      {"a bare document before a processed one", bare + processed, {{key1, false}, {key2, true}}},
      {"a processed document before a bare one", processed + "\r\n" + bare, {{key2, true}, {key1, false}}},
      {"one processed document under a declaration",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + processed,
       {{key2, true}}},
  };
  for (const auto& row : cases) {
    TConhecimentos& loaded = t.component.Conhecimentos();
    loaded.Clear();
    EXPECT_TRUE(loaded.LoadFromString(row.text)) << row.why;
    // Fatal, because the loop below uses the same index into the expected list. The first case
    // also shows that equal keys are not merged: the same text twice gives two documents.
    ASSERT_EQ(loaded.Count(), static_cast<int>(row.documents.size())) << row.why;
    for (int i = 0; i < loaded.Count(); ++i) {
      EXPECT_EQ(loaded[i].NumID(), row.documents[i].first) << row.why << " #" << i;
      EXPECT_EQ(loaded[i].CTe().procCTe.nProt.empty(), !row.documents[i].second) << row.why << " #" << i;
      // A cut that lost part of a document or took in some of its neighbour would show here as a
      // failed signature, even if the key had been read correctly.
      EXPECT_TRUE(loaded[i].VerificarAssinatura()) << row.why << " #" << i << loaded[i].ErroValidacao();
    }
  }

  // A file of one document names it; documents that shared a file keep names of their own.
  TConhecimentos& loaded = t.component.Conhecimentos();
  loaded.Clear();
  const std::string one = t.folder.Write("one.xml", processed);
  const std::string two = t.folder.Write("two.xml", bare + processed);
  ASSERT_TRUE(loaded.LoadFromFile(one));
  // Loading adds to what is already there: one document from the first file and two from the
  // second make three.
  ASSERT_TRUE(loaded.LoadFromFile(two));
  ASSERT_EQ(loaded.Count(), 3);
  EXPECT_EQ(loaded[0].NomeArq, one);
  EXPECT_EQ(loaded[1].NomeArq, "");
  EXPECT_EQ(loaded[2].NomeArq, "");

  // A new key keeps the file's folder and takes the default name.
  loaded[0].CTe().ide.nCT = 7;
  // The new number changes the key, so the name one.xml is dropped while its folder is kept. The
  // file on disk is not renamed here; only NomeArq is compared.
  loaded[0].GerarXML();
  EXPECT_EQ(loaded[0].NomeArq, t.folder.Path() + "/" + loaded[0].NumID() + "-cte.xml");

  // A document that cannot be read leaves nothing behind.
  const int before = loaded.Count();
  EXPECT_ANY_THROW(loaded.LoadFromString("<CTe><infCte><ide/></infCte></CTe>"));
  EXPECT_EQ(loaded.Count(), before);
  EXPECT_TRUE(loaded.LoadFromString("<nada/>")) << "true while the container holds documents";
  EXPECT_EQ(loaded.Count(), before);
}

TEST(Conhecimentos, OtherModelsAreRecognisedByTheirEndTag) {
  TestComponent t(moCTeOS);
  const DocumentCase os{"OS", 67, ve400, tcNormal, mdRodoviario, cst00, tsTranspPessoas, false, false};
  Conhecimento& item = t.AddDocument(os);
  item.Assinar();
  EXPECT_NO_THROW(item.Validar());
  const std::string text = item.XMLAssinado();
  t.component.Conhecimentos().Clear();
  // The same text is joined to itself with nothing in between, so a count of 2 depends on finding
  // the end of the first CT-e OS.
  ASSERT_TRUE(t.component.Conhecimentos().LoadFromString(text + text));
  EXPECT_EQ(t.component.Conhecimentos().Count(), 2);
  EXPECT_EQ(t.component.Conhecimentos()[1].CTe().ide.modelo, 67);
}

}  // namespace
}  // namespace tarvo::cte::test

namespace tarvo::cte::test {
namespace {

// The builder's field route, from a signed CT-e on disk and the protocol's fields, makes what the schema takes.
TEST(Conhecimentos, TheProcessedDocumentBuiltFromFieldsIsValid) {
  if (tarvo::test::NationalSchemas().empty()) GTEST_SKIP() << "the stand-in schemas do not check dhRecbto";
  TestComponent t;
  Conhecimento& item = t.AddDocument(kRodo400);
  item.Assinar();
  TProcCTe builder;
  // The builder takes the CT-e from a file and not from the item, so the signed text is written
  // out first. Unlike in Authorise, chCTe is not set among the fields.
  builder.PathCTe = t.folder.Write("signed.xml", item.XMLAssinado());
  builder.Versao = "4.00";
  builder.tpAmb = taHomologacao;
  builder.verAplic = "SP-CTe-2026";
  builder.dhRecbto = DateTime::Encode(2024, 5, 6, 14, 0, 3);
  builder.nProt = "135240000000001";
  builder.digVal = item.CTe().signature.DigestValue;
  builder.cStat = 100;
  builder.xMotivo = "Autorizado o uso do CT-e";
  // Fatal, because the text checked next exists only if the builder succeeded; it is left in
  // Gerador.ArquivoFormatoXML.
  ASSERT_TRUE(builder.GerarXML());
  EXPECT_EQ(tarvo::test::SchemaErrors(builder.Gerador.ArquivoFormatoXML, "CTe/procCTe_v4.00.xsd"), "");
}

}  // namespace
}  // namespace tarvo::cte::test

namespace tarvo::cte::test {
namespace {

// An authorised CT-e signed by another tool, and texts forged from it: the check holds only where the element
// that the reader takes is the one signed, and the reader then takes the genuine value.
TEST(Conhecimentos, OnlyTheCTeThatTheReaderTakesVerifies) {
  TestComponent t;
  const std::string authorised = ForeignAuthorisedFile(t);
  ASSERT_EQ(XmlsecErrors(authorised), "");
  const std::size_t start = authorised.find("<CTe ");
  // From here on the test works on pieces of the signed text: the whole CTe element, and the
  // infCte within it that the signature covers. The forged texts are the same pieces with only the
  // total changed.
  const std::string genuine = authorised.substr(start, authorised.find("</CTe>") + 6 - start);
  const std::string id = RetornarConteudoEntre(genuine, "Id=\"", "\"");
  const std::size_t info_start = genuine.find("<infCte");
  const std::string info = genuine.substr(info_start, genuine.find("</infCte>") + 9 - info_start);
  const std::string forged_info = [&] {
    std::string text = info;
    // Moves past the 9 characters of the start tag, so that only the value between the tags is
    // replaced.
    const std::size_t value = text.find("<vTPrest>") + 9;
    text.replace(value, text.find("</vTPrest>") - value, "99999.99");
    return text;
  }();
  // The Id differs from the signed one by a single trailing blank, so the two infCte elements
  // placed side by side do not carry the same raw value.
  const std::string with_blank = FastStringReplace(forged_info, "Id=\"" + id + "\"", "Id=\"" + id + " \"");
  const std::string forged_cte = FastStringReplace(genuine, info, forged_info);
  const struct {
    const char* reason;
    std::string xml;
    bool valid;
  } cases[] = {
      {"the authorised file", authorised, true},
      {"a forged CT-e in a comment ahead of the genuine one", "<!-- " + forged_cte + " -->" + genuine, true},
      {"a forged infCte whose Id ends in a blank, ahead of the genuine one",
       FastStringReplace(genuine, info, with_blank + info), false},
      {"the genuine CT-e in a comment ahead of a forged one", "<!-- " + genuine + " -->" + forged_cte, false},
      {"the genuine infCte nested inside a forged one",
       FastStringReplace(genuine, info, FastStringReplace(forged_info, "</infCte>", "") + info + "</infCte>"), false},
      {"changed after signing", forged_cte, false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.reason);
    t.component.Conhecimentos().Clear();
    Conhecimento& item = t.component.Conhecimentos().Add();
    // Reading must succeed even for the forged texts, so that a false result comes from the
    // signature check and not from a failed load.
    ASSERT_NO_THROW(item.LerXML(row.xml));
    EXPECT_EQ(item.VerificarAssinatura(), row.valid) << item.ErroValidacao();
    if (row.valid) {
      // A true verdict is not enough: the total that was read must be the genuine one, not the
      // 99999.99 that stands earlier in the text in the comment case.
      EXPECT_EQ(item.CTe().vPrest.vTPrest.Text(2), RetornarConteudoEntre(info, "<vTPrest>", "</vTPrest>"))
          << "the reader took the verified element";
    }
  }
}

}  // namespace
}  // namespace tarvo::cte::test
