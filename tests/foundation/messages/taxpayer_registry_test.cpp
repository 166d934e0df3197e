/*
 * Covers the taxpayer lookup: GerarXML writes a request with at most one identifier, and LerXML
 * splits the answer into the fields of the query itself and a list of InfCad records. The same
 * tags occur at both levels, so much of the reading test is about keeping them apart. The replies
 * also carry numbers that have lost their leading zeros, which the reader restores for CNPJ and
 * CPF.
 */
#include "foundation/messages/taxpayer_registry.h"

#include <gmock/gmock.h>

namespace tarvo {
namespace {

TEST(TConsCad, AsksByTheFirstIdentifierFilled) {
  struct Case {
    const char* why;
    std::string IE, CNPJ, CPF;
    std::string expected;
  };
  // The order of choice is IE, CNPJ, CPF, and whatever follows the first filled one is ignored.
  // The tag depends on the length too: 11144477735 in the CNPJ field goes out as CPF.
  const Case cases[] = {
      {"the IE wins", "110042490114", "11222333000181", "11144477735", "<IE>110042490114</IE>"},
      {"then the CNPJ", "", "11222333000181", "11144477735", "<CNPJ>11222333000181</CNPJ>"},
      {"eleven digits are a CPF", "", "11144477735", "", "<CPF>11144477735</CPF>"},
      {"then the CPF", "", "", "11144477735", "<CPF>11144477735</CPF>"},
      {"nothing at all", "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // A new request for each case, so that no identifier left over from the one before can win the
    // choice.
    TConsCad request;
    request.UF = "SP";
    request.Versao = "2.00";
    request.IE = c.IE;
    request.CNPJ = c.CNPJ;
    request.CPF = c.CPF;
    // True is expected even without an identifier; infCons then holds only xServ and UF.
    EXPECT_TRUE(request.GerarXML());
    EXPECT_EQ(request.Gerador.ArquivoFormatoXML,
              "<ConsCad xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><infCons><xServ>CONS-CAD</xServ>"
              "<UF>SP</UF>" +
                  c.expected + "</infCons></ConsCad>");
  }
  TConsCad wrong;
  wrong.UF = "SP";
  // Differs from the CNPJ of the cases above in its last digit alone, 2 in place of 1.
  wrong.CNPJ = "11222333000182";
  EXPECT_FALSE(wrong.GerarXML());  // the check digit
}

TEST(TRetConsCad, ReadsTheQueryAndEveryRecord) {
  const std::string reply =
      "<retConsCad versao=\"2.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infCons><verAplic>SP</verAplic>"
      "<cStat>111</cStat><xMotivo>Consulta cadastro com uma ocorr\xC3\xAAncia</xMotivo><UF>SP</UF>"
      "<IE>110042490114</IE><dhCons>2026-12-28T11:00:00-03:00</dhCons><cUF>35</cUF>"
      "<infCad><IE>110042490114</IE><CNPJ>1222333000181</CNPJ><UF>SP</UF><cSit>1</cSit><indCredNFe>1</indCredNFe>"
      "<indCredCTe>4</indCredCTe><xNome>TRANSPORTES &amp; CIA</xNome><CNAE>4930202</CNAE>"
      "<dIniAtiv>2001-02-03</dIniAtiv><ender><xLgr>RUA A</xLgr><nro>10</nro><cMun>3550308</cMun>"
      "<xMun>S\xC3\x83O PAULO</xMun><CEP>1001000</CEP></ender></infCad>"
      "<infCad><CPF> 1144477735 </CPF><UF>SP</UF></infCad></infCons></retConsCad>";
  TRetConsCad ret;
  ret.Leitor.SetArquivo(reply);
  ASSERT_TRUE(ret.LerXML());
  EXPECT_EQ(ret.versao, "2.00");
  EXPECT_EQ(ret.cStat, 111);
  EXPECT_EQ(ret.IE, "110042490114");
  EXPECT_EQ(ret.CNPJ, "");  // the query's, not the first record's
  EXPECT_EQ(ret.cUF, 35);
  EXPECT_EQ(ret.dhCons, DateTime::Encode(2026, 12, 28, 11, 0, 0));
  ASSERT_EQ(ret.InfCad.Count(), 2);
  const TInfCadCollectionItem& first = ret.InfCad[0];
  // The reply has thirteen digits, 1222333000181, and one zero on the left makes fourteen. The
  // second record's CPF loses its blanks and grows from ten digits to eleven in the same way.
  EXPECT_EQ(first.CNPJ, "01222333000181");
  EXPECT_EQ(first.indCredCTe, 4);
  EXPECT_EQ(first.xNome, "TRANSPORTES & CIA");
  EXPECT_EQ(first.CNAE, 4930202);
  EXPECT_EQ(first.dIniAtiv, DateTime::Encode(2001, 2, 3));
  EXPECT_EQ(first.xLgr, "RUA A");  // found inside the nested address
  EXPECT_EQ(first.cMun, 3550308);
  EXPECT_EQ(first.xMun, "SÃO PAULO");
  // The postal code is kept as a number, so no leading zero is put back here.
  EXPECT_EQ(first.CEP, 1001000);
  EXPECT_EQ(ret.InfCad[1].CPF, "01144477735");
  EXPECT_EQ(ret.InfCad[1].CNPJ, "");

  TRetConsCad none;
  none.Leitor.SetArquivo("<retConsCad versao=\"2.00\"><infCons><cStat>259</cStat></infCons></retConsCad>");
  ASSERT_TRUE(none.LerXML());
  // Count() alone therefore does not tell whether a taxpayer was found.
  EXPECT_EQ(none.InfCad.Count(), 1);  // one empty record
  EXPECT_EQ(none.InfCad[0].IE, "");

  TRetConsCad missing;
  missing.Leitor.SetArquivo("<retConsCad versao=\"2.00\"/>");
  // Without infCons the read fails, but versao comes from the root element and is already filled.
  EXPECT_FALSE(missing.LerXML());
  EXPECT_EQ(missing.versao, "2.00");
}

}  // namespace
}  // namespace tarvo
