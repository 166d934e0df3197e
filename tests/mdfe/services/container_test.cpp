// The container: loading several documents, file names, signatures, business rules and schema failures.
#include <gtest/gtest.h>

#include "foundation/core/files.h"
#include "foundation/fiscal/access_key.h"
#include "foundation/fiscal/document_helpers.h"
#include "foundation/text/strings.h"
#include "mdfe/document/manifests.h"
#include "mdfe/document/processed.h"
#include "mdfe/services/printer.h"
#include "mdfe/services/test_component.h"
#include "support/schemas.h"

namespace tarvo::mdfe {
namespace {

// Takes manifests through the container's life: adding, loading, signing, checking, naming, saving
// and printing. The fixture's component and container are references into one TestComponent, so
// whatever a step adds stays there until Clear, and tests that start over have to call it. Signed
// produces real signed text, from which the tests make files, altered copies and forged documents.
// The usual order is to change the model, generate or sign the XML, and then check, since the
// checks work on the text as well as on the model.
class Container : public ::testing::Test {
 protected:
  // The signed text of a manifest of number `nMDF`.
  std::string Signed(int nMDF) {
    Manifesto& item = loop.AddManifest(nMDF);
    // Copied before the container is emptied, because item refers to a manifest that Clear
    // removes.
    const std::string text = item.XMLAssinado();
    // This drops whatever the test had loaded before, so call Signed before filling the container.
    component.Manifestos.Clear();
    return text;
  }

  // Must stay first: members are initialised in order of declaration, and the two references below
  // are bound through it.
  test::TestComponent loop;
  TZarqMDFe& component = loop.component;
  TManifestos& manifestos = component.Manifestos;
};

TEST_F(Container, NewItemTakesTheSettings) {
  // Set before Add, since a new item takes the settings at the moment it is created.
  component.Configuracoes.Geral.FormaEmissao = teContingencia;
  const TMDFe& mdfe = manifestos.Add().MDFe();
  EXPECT_EQ(mdfe.Ide.modelo, "58");
  EXPECT_EQ(mdfe.Ide.verProc, "ZarqMDFe");
  EXPECT_EQ(mdfe.infMDFe.versao, 3.0);
  EXPECT_EQ(mdfe.Ide.tpAmb, taHomologacao);
  EXPECT_EQ(mdfe.Ide.tpEmis, teContingencia);
}

TEST_F(Container, EachDocumentOfATextIsCutAtItsOwnEndAndKeepsItsOwnFile) {
  const std::string first = Signed(301);
  const std::string second = Signed(302);
  const std::string file = loop.folder.Write("two.xml", first + "\r\n" + second);
  ASSERT_TRUE(manifestos.LoadFromFile(file));
  ASSERT_EQ(manifestos.Count(), 2);
  EXPECT_EQ(manifestos[0].MDFe().Ide.nMDF, 301);
  EXPECT_EQ(manifestos[1].MDFe().Ide.nMDF, 302);
  // A file of two documents is the file of neither: saving one must not overwrite the other.
  EXPECT_EQ(manifestos[0].NomeArq, "");
  EXPECT_EQ(manifestos[1].NomeArq, "");

  manifestos.Clear();
  // False here because the container is empty. The same text returns true further down, so the
  // result tells whether the container holds anything, not whether this text added something.
  EXPECT_FALSE(manifestos.LoadFromString("<nada/>"));
  const std::string one = loop.folder.Write("one.xml", first);
  ASSERT_TRUE(manifestos.LoadFromFile(one));
  EXPECT_EQ(manifestos[0].NomeArq, one);
  EXPECT_TRUE(manifestos.LoadFromString("<nada/>")) << "the container already holds one";

  // A manifest the reader refuses is not kept half-read; the ones before it stay.
  EXPECT_THROW(manifestos.LoadFromString(first + "<MDFe><infMDFe versao=\"3.00\"></infMDFe></MDFe>"), Exception);
  // One came from the file and one from the good first half of the text; the broken manifest after
  // it was not kept.
  ASSERT_EQ(manifestos.Count(), 2);
  EXPECT_EQ(manifestos[1].MDFe().Ide.nMDF, 301);
}

TEST_F(Container, SignaturesAreVerifiedButNeverMade) {
  std::string erros;
  // An empty container does not count as verified: the answer is false, with a message of its own.
  EXPECT_FALSE(manifestos.VerificarAssinatura(erros));
  EXPECT_EQ(erros, "Nenhum MDFe carregado");

  Manifesto& unsigned_item = loop.AddManifest(303);
  unsigned_item.GerarXML();
  // Checking reports the missing signature and does not add one; reading XMLAssinado, below, is
  // what signs.
  EXPECT_FALSE(unsigned_item.VerificarAssinatura());
  EXPECT_EQ(unsigned_item.ErroValidacao(),
            "Falha na validação da assinatura do Manifesto: 303\r\nDocumento não assinado");
  EXPECT_TRUE(unsigned_item.XMLAssinado().size() > 0) << "reading the property still signs";

  manifestos.Clear();
  // The argument is evaluated first, so the Clear inside Signed has run before the text is loaded.
  ASSERT_TRUE(manifestos.LoadFromString(Signed(304)));
  EXPECT_TRUE(manifestos.VerificarAssinatura(erros)) << erros;
  std::string tampered = manifestos[0].XMLOriginal();
  // Nine is the length of "<nMDF>304". Changing one digit of the signed content is enough for its
  // digest to stop matching.
  tampered.replace(tampered.find("<nMDF>304"), 9, "<nMDF>305");
  manifestos.Clear();
  manifestos.LoadFromString(tampered);
  EXPECT_FALSE(manifestos.VerificarAssinatura(erros));
  // The message names number 305, read from the altered text.
  EXPECT_NE(erros.find("Falha na validação da assinatura do Manifesto: 305"), std::string::npos);
}

TEST_F(Container, FileNames) {
  Manifesto& item = loop.AddManifest(306);
  // The name is built from the key, which does not exist until the XML has been generated.
  EXPECT_THROW(item.CalcularNomeArquivo(), EZarqMDFeException);
  item.GerarXML();
  const std::string name = item.NumID() + "-mdfe.xml";
  // A name with a folder wins over the folder argument, a bare name gets that folder, and without
  // arguments both parts are computed.
  EXPECT_EQ(item.CalcularNomeArquivoCompleto("/outra/pasta/a.xml", "/ignorada"), "/outra/pasta/a.xml");
  EXPECT_EQ(item.CalcularNomeArquivoCompleto("a.xml", "/pasta"), PathWithDelim("/pasta") + "a.xml");
  EXPECT_EQ(item.CalcularNomeArquivoCompleto(), item.CalcularPathArquivo() + name);
  EXPECT_EQ(item.CalcularPathArquivo().rfind(loop.folder.File("mdfe"), 0), 0u) << item.CalcularPathArquivo();

  // A new key renames the file in its folder.
  item.NomeArq = PathWithDelim("/pasta") + "antigo.xml";
  // The number is part of the key, so generating again gives another NumID; the folder in NomeArq
  // is kept and the old file name replaced.
  item.MDFe().Ide.nMDF = 307;
  item.GerarXML();
  EXPECT_EQ(item.NomeArq, PathWithDelim("/pasta") + item.NumID() + "-mdfe.xml");
}

TEST_F(Container, SavingNeverPutsAnUnprocessedManifestOverAProcessedOne) {
  Manifesto& item = loop.AddManifest(308);
  item.GerarXML();
  // A small text with a protocol group, enough for the saving step to recognise a processed
  // manifest.
  const std::string processed = "<mdfeProc><MDFe/><protMDFe versao=\"3.00\"><infProt/></protMDFe></mdfeProc>";
  const std::string file = loop.folder.Write("salvo.xml", processed);
  EXPECT_NE(test::Failure([&] { item.GravarXML(file); }).find("O documento processado não foi substituído"),
            std::string::npos);
  // The refusal must come before the file is opened for writing, so its bytes are unchanged.
  EXPECT_EQ(test::ReadBytes(file), processed);
  const std::string other = loop.folder.File("outro.xml");
  EXPECT_TRUE(item.GravarXML(other));
  EXPECT_EQ(test::ReadBytes(other), item.XMLOriginal());
}

TEST_F(Container, BusinessRules) {
  struct Case {
    const char* reason;
    // Runs before the XML is generated, so model and text both hold the change. A plain function
    // pointer is enough because these lambdas capture nothing.
    void (*change)(TMDFe&);
    const char* broken;  // empty: every rule holds
  } cases[] = {
      {"a sound document", [](TMDFe&) {}, ""},
      {"another environment", [](TMDFe& m) { m.Ide.tpAmb = taProducao; }, "252-Rejeição"},
      {"an issuer of another state", [](TMDFe& m) { m.emit.enderEmit.UF = "PR"; }, "247-Rejeição"},
      {"an own-cargo carrier with its own tractor",
       [](TMDFe& m) {
         m.Ide.tpEmit = teTranspCargaPropria;
         m.Ide.tpTransp = ttETC;
       },
       "458-Rejeição"},
      {"the tractor of someone else",
       [](TMDFe& m) {
         // The same two fields as in the row before; the different owner of the tractor is what
         // makes rule 458 hold.
         m.Ide.tpEmit = teTranspCargaPropria;
         m.Ide.tpTransp = ttETC;
         m.rodo.veicTracao.prop.CNPJCPF = test::kOtherCnpj;
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    // The rules are checked over the whole container, so a manifest left from the previous row
    // would spoil this one's result.
    manifestos.Clear();
    Manifesto& item = loop.AddManifest(308);
    c.change(item.MDFe());
    item.GerarXML();
    std::string erros;
    // An empty reason means that the rules are expected to hold, so the comparison gives true for
    // such rows and false for the others.
    EXPECT_EQ(manifestos.ValidarRegrasdeNegocios(erros), *c.broken == '\0') << erros;
    if (*c.broken) {
      EXPECT_NE(erros.find(c.broken), std::string::npos) << erros;
      // Position 0: the heading with the manifest's number comes before the rejections.
      EXPECT_EQ(erros.find("Erro(s) nas Regras de negócios do Manifesto: 308\r\n"), 0u);
    } else {
      EXPECT_EQ(item.ErroRegrasdeNegocios(), "");
    }
  }

  // A key of 2011 is older than the layout.
  Manifesto& old = manifestos[0];
  // Position 6 follows "MDFe" and the two digits of the state, where the two digits of the year
  // begin. In MDFe4124..., 24 would become 11. The XML is not generated again, as that would
  // compute the key anew.
  old.MDFe().infMDFe.Id.replace(6, 2, "11");
  EXPECT_FALSE(old.ValidarRegrasdeNegocios());
  EXPECT_NE(old.ErroRegrasdeNegocios().find("666-Rejeição"), std::string::npos);
}

TEST_F(Container, SchemaFailuresNameTheDocument) {
  Manifesto& item = loop.AddManifest(309);
  try {
    item.Validar();
    FAIL() << "an unwritten document is not valid";
  } catch (const EZarqMDFeException& error) {
    // The exception carries the heading with the manifest's number; the detail is looked up in
    // ErroValidacaoCompleto.
    EXPECT_EQ(std::string(error.what()).rfind("Falha na validação dos dados do Manifesto: 309\r\n", 0), 0u);
    EXPECT_NE(item.ErroValidacaoCompleto().find("MDFe não encontrada no XML"), std::string::npos);
  }
  // Called for its effect: it generates and signs the text that Validar then accepts.
  item.XMLAssinado();
  EXPECT_NO_THROW(item.Validar()) << item.ErroValidacaoCompleto();

  // A modal group of no known kind is not let through.
  std::string other = item.XMLAssinado();
  const std::size_t from = other.find("<rodo>");
  // Seven is the length of "</rodo>", so the closing tag is replaced together with the group.
  const std::size_t to = other.find("</rodo>") + 7;
  other.replace(from, to - from, "<dutov><x>1</x></dutov>");
  manifestos.Clear();
  manifestos.LoadFromString(other);
  EXPECT_THROW(manifestos[0].Validar(), Exception);
}

TEST_F(Container, PrintingNeedsAPrinter) {
  Manifesto& item = loop.AddManifest(310);
  EXPECT_THROW(item.Imprimir(), EZarqMDFeException);
  TZarqMDFeDAMDFeClass printer;
  // One call links both sides: the component knows the printer and the printer knows the
  // component.
  component.SetDAMDFE(&printer);
  EXPECT_EQ(printer.ZarqMDFe(), &component);
  try {
    manifestos.Imprimir();
    FAIL();
  } catch (const Exception& error) {
    EXPECT_STREQ(error.what(), "ImprimirDAMDFe") << "the interface prints nothing itself";
  }
  {
    TZarqMDFeDAMDFeClass other;
    // Linking from the printer's side works too, and the printer that was linked before loses its
    // pointer to the component.
    other.SetZarqMDFe(&component);
    EXPECT_EQ(component.DAMDFE(), &other);
    EXPECT_EQ(printer.ZarqMDFe(), nullptr);
  }
  // The second printer was destroyed at the end of the inner block; its destructor has to clear
  // the component's pointer, which would otherwise dangle.
  EXPECT_EQ(component.DAMDFE(), nullptr) << "a freed printer leaves no link";
}

}  // namespace
}  // namespace tarvo::mdfe

namespace tarvo::mdfe {
namespace {

// A genuine signed manifest, and the forged texts made of it: only the element that the reader takes verifies.
TEST_F(Container, OnlyTheManifestThatTheReaderTakesVerifies) {
  const std::string genuine = Signed(309);
  // Establishes that the starting text verifies by itself, so a failure below comes from what was
  // done to it.
  ASSERT_EQ(test::TestComponent::SignatureErrors(loop.folder.Write("genuine.xml", genuine), "infMDFe"), "");
  // Cuts off whatever stands ahead of the root element, so the element can be placed inside a
  // larger text.
  const std::size_t start = genuine.find("<MDFe");
  const std::string element = genuine.substr(start);
  const std::string forged = [&] {
    std::string text = element;
    // Eight is the length of "<vCarga>". The 9 goes in front of the existing digits, so 1.00 would
    // become 91.00, while the signature stays that of the genuine text. Searching from <tot> picks
    // the manifest's total.
    text.replace(text.find("<vCarga>", text.find("<tot>")), 8, "<vCarga>9");
    return text;
  }();
  const std::string id = RetornarConteudoEntre(element, "Id=\"", "\"");
  const std::string forged_info = [&] {
    // Takes the infMDFe element alone, without its signature; ten is the length of "</infMDFe>".
    std::string info = forged.substr(forged.find("<infMDFe"), forged.find("</infMDFe>") + 10 - forged.find("<infMDFe"));
    // The blank makes this Id a different string from the one that the signature refers to, though
    // the two look alike.
    info.replace(info.find(id), id.size(), id + " ");
    return info;
  }();
  const struct {
    const char* reason;
    std::string xml;
    bool valid;
  } cases[] = {
      {"the genuine manifest", element, true},
      {"a forged infMDFe whose Id ends in a blank, ahead of the genuine one",
       std::string(element).insert(element.find("<infMDFe"), forged_info), false},
      {"the genuine manifest in a comment ahead of a forged one", "<!-- " + element + " -->" + forged, false},
      {"a forged manifest in a comment ahead of the genuine one", "<!-- " + forged + " -->" + element, true},
  };
  manifestos.Clear();
  manifestos.LoadFromString(element);
  // Kept to compare with the rows that verify: a valid signature is not enough if the reader took
  // its values from another element.
  const double genuine_total = manifestos[0].MDFe().tot.vCarga;
  for (const auto& row : cases) {
    SCOPED_TRACE(row.reason);
    manifestos.Clear();
    // Read whole, as one document: the reader and the check see the same text.
    Manifesto& item = manifestos.Add();
    ASSERT_NO_THROW(item.LerXML(row.xml));
    EXPECT_EQ(item.VerificarAssinatura(), row.valid) << item.ErroValidacao();
    if (row.valid) {
      EXPECT_EQ(item.MDFe().tot.vCarga, genuine_total) << "the reader took the verified element";
    }
  }
}

// The builder's field route, from a signed manifest on disk and the protocol's fields, makes what the schema takes.
TEST_F(Container, TheProcessedManifestBuiltFromFieldsIsValid) {
  if (test::NationalSchemas().empty()) GTEST_SKIP() << "the stand-in schemas do not check dhRecbto";
  TProcMDFe builder;
  builder.PathMDFe = loop.folder.Write("signed.xml", Signed(310));
  builder.Versao = "3.00";
  builder.tpAmb = taHomologacao;
  builder.verAplic = "SVRS-MDFe";
  builder.dhRecbto = DateTime::Encode(2024, 5, 6, 14, 0, 3);
  builder.nProt = "941240000000001";
  // The protocol repeats the digest of the manifest it answers, so it is taken from the signed
  // file itself and not made up.
  builder.digVal = RetornarConteudoEntre(test::ReadBytes(builder.PathMDFe), "<DigestValue>", "</DigestValue>");
  builder.cStat = 100;
  builder.xMotivo = "Autorizado o uso do MDF-e";
  // If the builder fails, the number of its alerts is shown; there would be no complete text to
  // check against the schema.
  ASSERT_TRUE(builder.GerarXML()) << builder.Gerador.ListaDeAlertas.size();
  EXPECT_EQ(test::SchemaErrors(builder.Gerador.ArquivoFormatoXML, "MDFe/procMDFe_v3.00.xsd"), "");
}

}  // namespace
}  // namespace tarvo::mdfe
