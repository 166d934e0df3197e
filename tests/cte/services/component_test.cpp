// The CT-e component's own rules: the authoriser by emission type, the status sets, the schema names, the
// contingency key and the QR-code text.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "cte/services/component.h"
#include "cte/services/cte_component.h"
#include "framework/security/base64.h"
#include "support/test_pki.h"

namespace tarvo::cte::test {
namespace {

// The twelve rows fall into two groups. Normal, teContingencia and teFSDA keep the document's own
// state, and the SVC types name their service whatever the state. teDPEC picks the service by
// state: SP, MT and PE go to SVC-RS, while MG, GO and RS go to SVC-SP.
TEST(ZarqCTe, AuthoriserByEmissionType) {
  const struct {
    TkfnTipoEmissao forma;
    const char* uf;
    const char* expected;
  } cases[] = {
      {teNormal, "MG", "MG"},    {teContingencia, "MG", "MG"}, {teFSDA, "PR", "PR"},     {teSVCAN, "MG", "SVC-AN"},
      {teSVCRS, "MG", "SVC-RS"}, {teSVCSP, "MG", "SVC-SP"},    {teDPEC, "SP", "SVC-RS"}, {teDPEC, "MG", "SVC-SP"},
      {teDPEC, "GO", "SVC-SP"},  {teDPEC, "MT", "SVC-RS"},     {teDPEC, "PE", "SVC-RS"}, {teDPEC, "RS", "SVC-SP"},
  };
  for (const auto& row : cases) {
    // A new component for each row, so the state and emission type of one row can't carry over to
    // the next.
    TZarqCTe c;
    c.Configuracoes.WebServices.SetUF(row.uf);
    c.Configuracoes.Geral.FormaEmissao = row.forma;
    EXPECT_EQ(c.GetUFFormaEmissao(), row.expected) << row.uf << " " << row.forma;
  }
}

// The sets overlap in one direction only: 100 and 150 are both confirmed and processed, while 110,
// 301 and 302 are processed without being confirmed. The cancelled codes 101, 151 and 155 are in
// neither of the other sets, and 303, 104 and 135 are in none.
TEST(ZarqCTe, StatusSets) {
  const struct {
    int cStat;
    bool confirmado, processado, cancelado;
  } cases[] = {
      {100, true, true, false},  {150, true, true, false},   {110, false, true, false},  {301, false, true, false},
      {302, false, true, false}, {303, false, false, false}, {104, false, false, false}, {101, false, false, true},
      {151, false, false, true}, {155, false, false, true},  {135, false, false, false},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(TZarqCTe::cStatConfirmado(row.cStat), row.confirmado) << row.cStat;
    EXPECT_EQ(TZarqCTe::cStatProcessado(row.cStat), row.processado) << row.cStat;
    EXPECT_EQ(TZarqCTe::cStatCancelado(row.cStat), row.cancelado) << row.cStat;
  }
}

TEST(ZarqCTe, SchemaIdentification) {
  TZarqCTe c;
  EXPECT_EQ(c.NomeServicoToNomeSchema("CTeRecepcaoSinc"), "CTe");
  EXPECT_EQ(c.NomeServicoToNomeSchema("RecepcaoEvento"), "EventoCTe");
  EXPECT_EQ(c.NomeServicoToNomeSchema("NFeAutorizacao"), "");

  // By the configured model, not by the text's own.
  const std::string cte = "<CTe><infCte Id=\"x\"><ide><mod>57</mod></ide></infCte></CTe>";
  EXPECT_EQ(c.IdentificaSchema(cte), schCTe);
  // The text still says mod 57, yet the answer changes with this setting. It stays at moCTeOS for
  // the rest of the test, so the checks below on the inutilisation and event texts run under that
  // model too.
  c.Configuracoes.Geral.SetModeloDF(moCTeOS);
  EXPECT_EQ(c.IdentificaSchema(cte), schCTeOS);
  EXPECT_EQ(c.IdentificaSchema("<inutCTe><infInut Id=\"a\"/></inutCTe>"), schInutCTe);
  const auto evento = [](const char* tipo) {
    return std::string("<eventoCTe><infEvento><tpEvento>") + tipo + "</tpEvento></infEvento></eventoCTe>";
  };
  EXPECT_EQ(c.IdentificaSchema(evento("110111")), schEventoCTe);
  // Blanks around the event type are ignored, so " 110180 " is looked up as 110180.
  EXPECT_EQ(c.IdentificaSchema(evento(" 110180 ")), schEventoCTe);
  EXPECT_EQ(c.IdentificaSchema(evento("110190")), schErro) << "delivery failure has no schema of its own here";
  EXPECT_EQ(c.IdentificaSchema(evento("110191")), schErro);
  EXPECT_EQ(c.IdentificaSchema(evento("999999")), schErro);
  EXPECT_EQ(c.IdentificaSchema("<retConsStatServCTe/>"), schErro);

  // rodoOS and rodo must be told apart although one name begins with the other; a search for the
  // bare name without its closing bracket would confuse them.
  EXPECT_EQ(TZarqCTe::IdentificaSchemaModal("<infModal versaoModal=\"4.00\"><rodoOS><TAF>1</TAF></rodoOS></infModal>"),
            schcteModalRodoviarioOS);
  EXPECT_EQ(TZarqCTe::IdentificaSchemaModal("<infModal versaoModal=\"4.00\"><rodo><RNTRC>1</RNTRC></rodo></infModal>"),
            schcteModalRodoviario);
  EXPECT_EQ(TZarqCTe::IdentificaSchemaModal("<infModal versaoModal=\"4.00\"><aereo/></infModal>"), schErro)
      << "an empty element has no plain opening tag";
  EXPECT_EQ(TZarqCTe::IdentificaSchemaModal("<CTe/>"), schErro);

  c.Configuracoes.Arquivos.SetPathSchemas("/schemas");
  const std::string modal = "<infModal versaoModal=\"3.00\"><rodo><RNTRC>1</RNTRC></rodo></infModal>";
  // Version 0 gives an empty name even though the text carries versaoModal 3.00: the version
  // passed in decides, and it isn't filled in from the text.
  EXPECT_EQ(c.GerarNomeArqSchemaModal(modal, 0), "");
  const std::string file = c.GerarNomeArqSchemaModal(modal, 3);
  EXPECT_TRUE(file.ends_with("cteModalRodoviario_v3.00.xsd")) << file;
  // The version is written with two decimals in the name, so 4 becomes v4.00.
  EXPECT_TRUE(c.GerarNomeArqSchemaEvento(schevCancCTe, 4).ends_with("evCancCTe_v4.00.xsd"));
}

// The file taken is the highest version not above the one asked for. With 3.00 and 4.00 in the
// folder, 3.5 gives 3.00; 2 is below both, so the name comes back empty.
TEST(ZarqCTe, SchemaFileOfAServiceIsSearchedInTheFolder) {
  const tarvo::test::TempDir dir;
  dir.Write("consStatServCTe_v3.00.xsd", "<xs:schema/>");
  dir.Write("consStatServCTe_v4.00.xsd", "<xs:schema/>");
  TZarqCTe c;
  c.Configuracoes.Arquivos.SetPathSchemas(dir.Path());
  EXPECT_TRUE(c.GerarNomeArqSchema(LayCTeStatusServico, 3.5).ends_with("consStatServCTe_v3.00.xsd"));
  EXPECT_EQ(c.GerarNomeArqSchema(LayCTeStatusServico, 2), "");
}

// Modulus 11 over 35 digits, with weights 2 to 9 repeating from the right. The first row sums to
// 402, which leaves 6, so the digit is 11 - 6 = 5. Ending in 4 instead of 7, the third row sums to
// 396, which leaves 0 and gives digit 0.
TEST(ZarqCTe, ContingencyCheckDigit) {
  const struct {
    const char* chave;
    bool ok;
    int digito;
  } cases[] = {
      {"35590830166000128000000001234501207", true, 5},  // remainder 6
      {"99000000000000000000000000010002228", true, 9},  // remainder 2
      {"35590830166000128000000001234501204", true, 0},  // remainder 0
      {"35590830166000128000000001234501209", true, 1},  // remainder 10
      {"3559083016600012800000000123450120", false, 0},  // one digit short
      {"355908301660001280000000012345012070", false, 5},
  };
  for (const auto& row : cases) {
    // Starting at -1 shows that the digit is written even when the call returns false: the short
    // key sets it to 0, and the key with one digit too many still gets the 5 of the first row.
    int digito = -1;
    EXPECT_EQ(GerarDigito_Contingencia(digito, row.chave), row.ok) << row.chave;
    EXPECT_EQ(digito, row.digito) << row.chave;
  }
}

TEST(ZarqCTe, ContingencyKey) {
  TZarqCTe c;
  TCTe cte;
  cte.ide.modelo = 57;
  cte.ide.toma03.Toma = tmRemetente;
  cte.rem.CNPJCPF = "90830166000128";
  cte.rem.enderReme.cMun = 3550308;
  cte.rem.enderReme.UF = "SP";
  cte.vPrest.vTPrest = Currency::FromDouble(1234.50);
  cte.imp.ICMS.ICMS00.vICMS = Currency::FromDouble(10);
  cte.ide.tpEmis = teFSDA;
  cte.ide.dhEmi = DateTime::Encode(2026, 12, 7, 10, 0, 0);
  // Read in order: state 35, from the municipality code; 5 for teFSDA; the 14 digits of the CNPJ;
  // 1234.50 in cents over 14 digits; 1 because ICMS is present; 2 because there is none for
  // another state; day 07; check digit 5.
  EXPECT_EQ(c.GerarChaveContingencia(cte), "355908301660001280000000012345012075");

  // A foreign taker, named through toma4, and other emission types.
  cte.ide.toma4.CNPJCPF = "12345678909";
  cte.ide.toma4.enderToma.UF = "EX";
  cte.ide.toma4.enderToma.cMun = 9999999;
  cte.vPrest.vTPrest = Currency::FromDouble(10);
  cte.imp.ICMS.ICMS00.vICMS = Currency{};
  cte.ide.tpEmis = teSVCRS;
  cte.ide.dhEmi = DateTime::Encode(2026, 12, 28, 10, 0, 0);
  // The foreign taker gives state 99 and fourteen zeros in place of its number. The rest is 0 for
  // teSVCRS, 1000 cents, 2 and 2 for no ICMS of either kind, day 28 and check digit 9.
  EXPECT_EQ(c.GerarChaveContingencia(cte), "990000000000000000000000000100022289");

  cte.ide.toma4.enderToma.UF = "SP";
  cte.ide.toma4.enderToma.cMun = 4106902;
  // The UF says SP, but the state digits are 41, the first two of municipality 4106902.
  const std::string cpf_key = c.GerarChaveContingencia(cte);
  EXPECT_EQ(cpf_key.substr(0, 17),
            "410"
            "00012345678909")
      << "a CPF is filled with zeros on the left";

  for (TkfnTipoEmissao tipo : {teContingencia, teDPEC}) {
    cte.ide.tpEmis = tipo;
    EXPECT_EQ(c.GerarChaveContingencia(cte)[2], '2');
  }
  cte.imp.ICMS.ICMS00.vICMS = Currency::FromDouble(1);
  cte.imp.ICMS.ICMSOutraUF.vICMSOutraUF = Currency::FromDouble(1);
  // Positions 31 and 32 follow the 2 + 1 + 14 + 14 characters before them. The first flag answers
  // to vICMS and the second to vICMSOutraUF.
  EXPECT_EQ(c.GerarChaveContingencia(cte).substr(31, 2), "11");

  // A CT-e OS takes its taker from toma, never from ide.
  cte.ide.modelo = 67;
  // toma4 keeps its CPF from above, so a key built from ide would show 41 and that number instead.
  // The 2 after the state is teDPEC, left by the loop.
  cte.toma.CNPJCPF = "94821993000106";
  cte.toma.enderToma.cMun = 5300108;
  EXPECT_EQ(c.GerarChaveContingencia(cte).substr(0, 17),
            "532"
            "94821993000106");

  // Without a taker the state and the number are left out.
  cte.ide.modelo = 57;
  cte.ide.toma4.CNPJCPF.clear();
  cte.ide.toma03.Toma = tmOutros;
  // The 16 missing characters are the 2 of the state and the 14 of the number. That leaves 1 + 14
  // + 2 + 2 + 1 = 20: type, value, flags, day and check digit. The CT-e OS taker is still filled
  // in and isn't used for model 57.
  EXPECT_EQ(c.GerarChaveContingencia(cte).size(), 36u - 16u);
}

TEST(ZarqCTe, QRCodeText) {
  TestComponent t;
  TZarqCTe& c = t.component;
  const std::string key = "35261211222333000181570010000043211102938474";
  const std::string base_sp = c.LerURLDeParams("CTe", "SP", taProducao, "URL-QRCode", 0);
  ASSERT_FALSE(base_sp.empty());
  const std::string expected =
      base_sp + (base_sp.find('?') == std::string::npos ? "?" : "") + "chCTe=" + key + "&tpAmb=1";
  // The "CTe" prefix of the Id is dropped from the address, and state code 35 selects the same
  // page as "SP" does above.
  EXPECT_EQ(c.GetURLQRCode(35, taProducao, teNormal, "CTe" + key), expected);

  for (TkfnTipoEmissao tipo : {teDPEC, teFSDA}) {
    const std::string text = c.GetURLQRCode(35, taHomologacao, tipo, "CTe" + key);
    const std::size_t sign = text.find("&sign=");
    ASSERT_NE(sign, std::string::npos) << tipo;
    // The signature is read to the end of the text, so sign has to stay the last parameter; 6 is
    // the length of "&sign=".
    const std::optional<std::string> signature = DecodeBase64(text.substr(sign + 6));
    ASSERT_TRUE(signature) << text;
    // What is signed is the bare 44-digit key, without the "CTe" prefix that was passed in.
    EXPECT_TRUE(c.SSL.ValidarHash(key, dgstSHA1, *signature, true)) << "the key's SHA-1 signature";
  }
  // Only the types in the loop above carry a signature here. This call also passes the key without
  // its prefix.
  EXPECT_EQ(c.GetURLQRCode(35, taHomologacao, teSVCSP, key).find("&sign="), std::string::npos);

  // The contingency authoriser's page serves three states in homologation.
  c.Configuracoes.Geral.FormaEmissao = teSVCSP;
  const std::string svc = c.LerURLDeParams("CTe", "SVC-SP", taHomologacao, "URL-QRCode", 0);
  const std::string own = c.LerURLDeParams("CTe", "PR", taHomologacao, "URL-QRCode", 0);
  // If both pages were the same, the checks below couldn't tell which one was chosen for state 41,
  // PR.
  ASSERT_NE(svc, own);
  EXPECT_TRUE(c.GetURLQRCode(41, taHomologacao, teSVCSP, key).starts_with(svc));
  EXPECT_TRUE(c.GetURLQRCode(41, taProducao, teSVCSP, key)
                  .starts_with(c.LerURLDeParams("CTe", "PR", taProducao, "URL-QRCode", 0)));
}

TEST(ZarqCTe, PrinterLinkHoldsBothWays) {
  TZarqCTe first, second;
  {
    // The printers live in an inner block so that they are destroyed before the two components,
    // which are then checked for links left behind.
    TZarqCTeDACTEClass printer;
    first.SetDACTE(&printer);
    EXPECT_EQ(printer.ZarqCTE(), &first);
    // Linked from the printer's side to another component, the first loses it.
    printer.SetZarqCTE(&second);
    EXPECT_EQ(second.DACTE(), &printer);
    EXPECT_EQ(first.DACTE(), nullptr);
    // A new printer of the second component unlinks the old one.
    TZarqCTeDACTEClass other;
    // The link is one to one, so taking a new printer must also clear the old printer's side, not
    // just overwrite the component's.
    second.SetDACTE(&other);
    EXPECT_EQ(printer.ZarqCTE(), nullptr);
    EXPECT_EQ(other.ZarqCTE(), &second);
    // Linking it again gives each component a living printer when the block ends, so both
    // destructors have a link to undo.
    first.SetDACTE(&printer);
  }
  // Freed printers leave both components unlinked.
  EXPECT_EQ(first.DACTE(), nullptr);
  EXPECT_EQ(second.DACTE(), nullptr);
  // With no printer linked, both calls raise the component's own exception.
  EXPECT_THROW(first.Conhecimentos().Imprimir(), EZarqCTeException);
  EXPECT_THROW(first.ImprimirEvento(), EZarqCTeException);
}

}  // namespace
}  // namespace tarvo::cte::test
