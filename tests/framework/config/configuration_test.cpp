/*
 * Checks the configuration tree TConfiguracoes: its defaults, the corrections its setters make and
 * what Assign copies. Most tests use a free-standing object with no owner. The last one goes
 * through TZarqDFe, where changing a setting must also update the SSL facade of the component.
 * Several values are derived from others, such as the state code from the state and the SSLLib
 * preset from three back-ends, so the tests read both sides.
 */
#include "framework/config/configuration.h"

#include <gtest/gtest.h>

#include "framework/component/dfe_component.h"

namespace tarvo {
namespace {

// A fresh object points at the test environment, taHomologacao, whose code is 2. Salvar exists
// twice with opposite defaults: off for WebServices, on for Geral.
TEST(Configuration, FreshDefaults) {
  TConfiguracoes c;
  EXPECT_EQ(c.WebServices.UF(), "SP");
  EXPECT_EQ(c.WebServices.UFCodigo(), 35);
  EXPECT_EQ(c.WebServices.Ambiente, taHomologacao);
  EXPECT_EQ(c.WebServices.AmbienteCodigo(), 2);
  EXPECT_EQ(c.WebServices.TimeOut(), 5000);
  EXPECT_EQ(c.WebServices.Tentativas(), 5);
  EXPECT_EQ(c.WebServices.IntervaloTentativas(), 1000u);
  EXPECT_EQ(c.WebServices.SSLType(), LT_TLSv1_2);
  EXPECT_EQ(c.WebServices.ResourceName, "ZarqServicos");
  EXPECT_EQ(c.WebServices.QuebradeLinha, "|");
  EXPECT_FALSE(c.WebServices.Salvar);
  EXPECT_TRUE(c.Geral.Salvar);
  EXPECT_TRUE(c.Certificados.VerificarValidade);
  EXPECT_EQ(c.Geral.SSLLib(), libNone);
  EXPECT_EQ(c.Geral.FormaEmissaoCodigo(), 1);
  // Without an owner no default folder is computed.
  EXPECT_EQ(c.Arquivos.PathSalvar(), "");
  EXPECT_EQ(c.Arquivos.IniServicos(), "");
}

// A value that is not exactly a known state is dropped without an error, and both the state and
// its code keep what they had. Lower case, a leading space or two states joined by a comma all
// count as unknown.
TEST(Configuration, StateIsTakenOnlyWhenExact) {
  TConfiguracoes c;
  c.WebServices.SetUF("MG");
  EXPECT_EQ(c.WebServices.UFCodigo(), 31);
  for (const char* ignored : {"mg", "XX", "EX", "", " SP", "AC,AL"}) {
    c.WebServices.SetUF(ignored);
    EXPECT_EQ(c.WebServices.UF(), "MG") << ignored;
    EXPECT_EQ(c.WebServices.UFCodigo(), 31) << ignored;
  }
}

// Zero or negative tries read back as 5, and an interval below 1000 reads back as 1000. Exactly
// 1000 is accepted, and larger values pass unchanged.
TEST(Configuration, RetrySettingsAreCorrected) {
  TConfiguracoes c;
  const struct {
    int tries;
    std::uint32_t interval;
    int tries_read;
    std::uint32_t interval_read;
  } cases[] = {{0, 999, 5, 1000}, {-3, 1000, 5, 1000}, {7, 2500, 7, 2500}};
  for (const auto& row : cases) {
    c.WebServices.SetTentativas(row.tries);
    c.WebServices.SetIntervaloTentativas(row.interval);
    EXPECT_EQ(c.WebServices.Tentativas(), row.tries_read);
    EXPECT_EQ(c.WebServices.IntervaloTentativas(), row.interval_read);
  }
}

// SSLLib reads as whichever preset matches the three back-ends. Switching HTTP to httpWinINet
// matches none, so it reads libCustom; switching back to httpWinHttp completes the libWinCrypt set
// again.
TEST(Configuration, PresetsAndTheCombinationThatMatchesThem) {
  TConfiguracoes c;
  c.Geral.SetSSLLib(libWinCrypt);
  EXPECT_EQ(c.Geral.SSLCryptLib(), cryWinCrypt);
  EXPECT_EQ(c.Geral.SSLHttpLib(), httpWinHttp);
  EXPECT_EQ(c.Geral.SSLXmlSignLib(), xsLibXml2);
  c.Geral.SetSSLHttpLib(httpWinINet);
  EXPECT_EQ(c.Geral.SSLLib(), libCustom);
  c.Geral.SetSSLHttpLib(httpWinHttp);
  EXPECT_EQ(c.Geral.SSLLib(), libWinCrypt);
  // A custom choice keeps the back-ends and reads custom until one of them is set again.
  c.Geral.SetSSLLib(libCustom);
  EXPECT_EQ(c.Geral.SSLLib(), libCustom);
  EXPECT_EQ(c.Geral.SSLCryptLib(), cryWinCrypt);
  // The value is the one already set, yet the call must still work out the preset anew. A setter
  // that returned early on an equal value would leave libCustom here.
  c.Geral.SetSSLCryptLib(cryWinCrypt);
  EXPECT_EQ(c.Geral.SSLLib(), libWinCrypt);
}

// A template with no placeholder is replaced by the default one, since its alerts would say
// nothing about the field. One placeholder is enough to keep the caller's text.
TEST(Configuration, AlertTemplateNeedsAPlaceholder) {
  TConfiguracoes c;
  c.Geral.SetFormatoAlerta("sem marcadores");
  EXPECT_EQ(c.Geral.FormatoAlerta(), "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");
  c.Geral.SetFormatoAlerta("%MSG%");
  EXPECT_EQ(c.Geral.FormatoAlerta(), "%MSG%");
}

TEST(Configuration, SerialNumberAndPassword) {
  TConfiguracoes c;
  // Blanks are removed everywhere, not only at the ends, and letters become upper case, so the
  // same serial number typed in different ways compares equal.
  c.Certificados.SetNumeroSerie("  0a 1B 2c ");
  EXPECT_EQ(c.Certificados.NumeroSerie(), "0A1B2C");
  c.Certificados.SetSenha("segredo");
  EXPECT_EQ(c.Certificados.Senha(), "segredo");
}

// Each source value differs from the default, so the target shows clearly whether it was copied.
// Among those not copied are IdentarXML, VerificarValidade, SepararPorAno, SessaoIni and
// ChaveCryptINI; a caller that needs them must set them separately.
TEST(Configuration, AssignKeepsWhatIsNotCopied) {
  TConfiguracoes source, target;
  source.Geral.IdentarXML = true;
  source.Geral.FormaEmissao = teSVCRS;
  source.Certificados.VerificarValidade = false;
  source.Certificados.SetArquivoPFX("a.pfx");
  source.WebServices.SetUF("RS");
  source.WebServices.Params = {"[x]"};
  source.SessaoIni = "CTe";
  source.ChaveCryptINI = "k";
  source.Arquivos.SepararPorAno = true;
  source.Arquivos.SetSepararPorDia(true);
  source.RespTec.IdCSRT = 7;
  target.Assign(source);
  EXPECT_FALSE(target.Geral.IdentarXML);
  EXPECT_EQ(target.Geral.FormaEmissao, teSVCRS);
  EXPECT_TRUE(target.Certificados.VerificarValidade);
  EXPECT_EQ(target.Certificados.ArquivoPFX(), "a.pfx");
  EXPECT_EQ(target.WebServices.UFCodigo(), 43);
  EXPECT_EQ(target.WebServices.Params, source.WebServices.Params);
  EXPECT_EQ(target.SessaoIni, "");
  EXPECT_EQ(target.ChaveCryptINI, "");
  EXPECT_FALSE(target.Arquivos.SepararPorAno);
  // The source set only the separation by day, so this also shows that choosing days switches
  // months on.
  EXPECT_TRUE(target.Arquivos.SepararPorMes());
  EXPECT_EQ(target.RespTec.IdCSRT, 7);
}

// Naming a file that is missing is an error that quotes the path; it does not fall back to another
// table.
TEST(Configuration, ParamsFileMustExist) {
  TConfiguracoes c;
  try {
    c.LerParams("/nonexistent/tabela.ini");
    FAIL();
  } catch (const EZarqDFeException& e) {
    EXPECT_STREQ(e.what(), "Arquivo de Parâmetro não encontrado: /nonexistent/tabela.ini");
  }
}

}  // namespace
}  // namespace tarvo

namespace tarvo {
namespace {

// No call is needed to apply the settings: each setter passes its value on to c.SSL. The
// libOpenSSL preset arrives as its three back-ends, and the serial number arrives already
// normalised, "ab cd" as "ABCD".
TEST(Configuration, SettingsReachTheFacade) {
  TZarqDFe c;
  c.Configuracoes.WebServices.SetTimeOut(9000);
  c.Configuracoes.WebServices.SetProxyHost("127.0.0.1");
  c.Configuracoes.WebServices.SetSSLType(LT_TLSv1_3);
  c.Configuracoes.Geral.SetSSLLib(libOpenSSL);
  c.Configuracoes.Certificados.SetNumeroSerie("ab cd");
  EXPECT_EQ(c.SSL.TimeOut, 9000);
  EXPECT_EQ(c.SSL.ProxyHost, "127.0.0.1");
  EXPECT_EQ(c.SSL.SSLType, LT_TLSv1_3);
  EXPECT_EQ(c.SSL.SSLCryptLib(), cryOpenSSL);
  EXPECT_EQ(c.SSL.SSLHttpLib(), httpOpenSSL);
  EXPECT_EQ(c.SSL.SSLXmlSignLib(), xsLibXml2);
  EXPECT_EQ(c.SSL.NumeroSerie(), "ABCD");
}

}  // namespace
}  // namespace tarvo
