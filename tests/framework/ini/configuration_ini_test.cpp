// The configuration through its INI form: sections, keys, the scrambled secrets and the setters' rules.
#include <gtest/gtest.h>

#include "foundation/core/errors.h"
#include "foundation/core/ini_file.h"
#include "foundation/text/byte_text.h"
#include "framework/config/configuration.h"
#include "framework/security/base64.h"

namespace tarvo {
namespace {

// Touches all five groups but leaves ChaveCryptINI alone, so each test decides whether a key is
// there to scramble the three secrets.
void Fill(TConfiguracoes& c) {
  c.Geral.FormaEmissao = teSVCRS;
  c.Geral.Salvar = false;
  c.WebServices.SetUF("PR");
  c.WebServices.Ambiente = taProducao;
  c.WebServices.SetProxyHost("proxy.example");
  c.WebServices.SetProxyPass("proxy-secret");
  c.WebServices.SetTentativas(9);
  c.WebServices.Salvar = true;
  c.Certificados.SetSenha("cert-secret");
  c.Certificados.SetNumeroSerie("AB12");
  // The explicit length is needed because the third byte is zero: built from the bare literal, the
  // string would end after two bytes.
  c.Certificados.SetDadosPFX(std::string("\x30\x82\x00\x01", 4));
  c.Arquivos.SetPathSalvar("/tmp/docs/");
  c.Arquivos.SepararPorModelo = true;
  c.RespTec.IdCSRT = 7;
  c.RespTec.CSRT = "csrt-secret";
}

TEST(ConfigurationIni, WritesAndReadsBackEveryGroup) {
  TConfiguracoes written(nullptr, "CTe");
  written.ChaveCryptINI = "chave";
  Fill(written);
  IniFile ini;
  written.GravarIni(ini);

  // Three distinct keys for the three Salvar flags.
  EXPECT_EQ(ini.ReadString("CTe", "SalvarGer"), "0");
  // Fill sets Salvar to false in Geral and true in WebServices, so two groups sharing one key
  // could not give both 0 and 1.
  EXPECT_EQ(ini.ReadString("CTe", "SalvarWS"), "1");
  EXPECT_EQ(ini.ReadString("CTe", "SalvarArq"), "1");
  EXPECT_EQ(ini.ReadString("CTe", "FormaEmissao"), "6");
  EXPECT_EQ(ini.ReadString("DFe", "UF"), "PR");
  EXPECT_EQ(ini.ReadString("Proxy", "Servidor"), "proxy.example");
  // The expected text is rebuilt in the order of writing: scrambled with the key first, then
  // Base64, which keeps the resulting bytes printable in a text file.
  EXPECT_EQ(ini.ReadString("DFe", "Senha"), EncodeBase64(StrCrypt("cert-secret", "chave")));
  // No secret is stored in the clear.
  const std::string text = ini.Text();
  // The whole text is searched, not single keys, so a secret written under an unexpected section
  // or name is caught too.
  for (const char* secret : {"proxy-secret", "cert-secret", "csrt-secret"}) {
    EXPECT_EQ(text.find(secret), std::string::npos) << secret;
  }
  EXPECT_FALSE(ini.ValueExists("CTe", "CSRT"));

  // The reader needs the same session name, which selects the CTe section, and the same key, set
  // before LerIni.
  TConfiguracoes read(nullptr, "CTe");
  read.ChaveCryptINI = "chave";
  read.LerIni(ini);
  EXPECT_EQ(read.Geral.FormaEmissao, teSVCRS);
  EXPECT_FALSE(read.Geral.Salvar);
  EXPECT_EQ(read.WebServices.UF(), "PR");
  EXPECT_EQ(read.WebServices.Ambiente, taProducao);
  EXPECT_EQ(read.WebServices.ProxyPass(), "proxy-secret");
  EXPECT_EQ(read.WebServices.Tentativas(), 9);
  EXPECT_EQ(read.Certificados.Senha(), "cert-secret");
  EXPECT_EQ(read.Certificados.NumeroSerie(), "AB12");
  EXPECT_EQ(read.Certificados.DadosPFX(), std::string("\x30\x82\x00\x01", 4));
  EXPECT_EQ(read.Arquivos.PathSalvar(), "/tmp/docs/");
  EXPECT_TRUE(read.Arquivos.SepararPorModelo);
  EXPECT_EQ(read.RespTec.IdCSRT, 7);
  EXPECT_EQ(read.RespTec.CSRT, "csrt-secret");

  // Another key gives other bytes, and no error.
  TConfiguracoes other(nullptr, "CTe");
  other.ChaveCryptINI = "outra";
  other.LerIni(ini);
  EXPECT_NE(other.Certificados.Senha(), "cert-secret");
}

// Nothing to scramble them with: no secret is stored at all, and one scrambled earlier under a key is dropped.
TEST(ConfigurationIni, WithoutAKeyTheSecretsAreWrittenEmptyAndReadAsEmpty) {
  // The keyed object writes first into the same INI. On an empty one, the check that CSRTCrypt is
  // gone would pass without proving anything.
  TConfiguracoes keyed(nullptr, "CTe");
  keyed.ChaveCryptINI = "chave";
  Fill(keyed);
  IniFile ini;
  keyed.GravarIni(ini);
  TConfiguracoes c(nullptr, "CTe");
  Fill(c);
  c.GravarIni(ini);
  // The default "missing" tells a key stored with an empty value from a key that is absent; both
  // would otherwise read as "".
  EXPECT_EQ(ini.ReadString("DFe", "Senha", "missing"), "");
  EXPECT_EQ(ini.ReadString("Proxy", "Senha", "missing"), "");
  EXPECT_EQ(ini.ReadString("CTe", "CSRT", "missing"), "");
  EXPECT_FALSE(ini.ValueExists("CTe", "CSRTCrypt"));
  const std::string text = ini.Text();
  for (const char* secret : {"proxy-secret", "cert-secret", "csrt-secret"}) {
    EXPECT_EQ(text.find(secret), std::string::npos) << secret;
  }
  // The object still holds the secrets from Fill, so the empty results show that reading replaces
  // them. IdCSRT is no secret and keeps its 7.
  c.LerIni(ini);
  EXPECT_EQ(c.Certificados.Senha(), "");
  EXPECT_EQ(c.WebServices.ProxyPass(), "");
  EXPECT_EQ(c.RespTec.CSRT, "");
  EXPECT_EQ(c.RespTec.IdCSRT, 7);
}

TEST(ConfigurationIni, ReadsTheOlderForms) {
  IniFile ini(
      "[DFe]\r\nSSLCryptLib=3\r\nSSLHttpLib=2\r\nSSLXmlSignLib=4\r\n"
      "[Proxy]\r\nServidor=host\r\nSenha=" +
      EncodeBase64(StrCrypt("pp", "host")) +
      "\r\n"
      "[CTe]\r\nCSRT=plain\r\nSepararPorDia=1\r\nSepararPorMes=0\r\nTentativas=0\r\nTimeout=abc\r\n");
  TConfiguracoes c(nullptr, "CTe");
  c.ChaveCryptINI = "chave";
  // Both values are set beforehand and neither has a key in the INI: after reading, the serial
  // number stays while the PFX data is cleared.
  c.Certificados.SetNumeroSerie("KEPT");
  c.Certificados.SetDadosPFX("old");
  c.LerIni(ini);
  EXPECT_EQ(c.Geral.SSLLib(), libWinCrypt);
  EXPECT_EQ(c.RespTec.CSRT, "plain");  // the old key is still read
  EXPECT_TRUE(c.Arquivos.SepararPorDia());
  // The INI says SepararPorMes=0, but separating by day brings the month with it, so
  // SepararPorDia=1 wins.
  EXPECT_TRUE(c.Arquivos.SepararPorMes());
  // Unusable numbers fall back without an error: a count of 0 becomes 5, and the time-out "abc"
  // becomes 5000.
  EXPECT_EQ(c.WebServices.Tentativas(), 5);
  EXPECT_EQ(c.WebServices.TimeOut(), 5000);
  EXPECT_EQ(c.Certificados.NumeroSerie(), "KEPT");
  EXPECT_EQ(c.Certificados.DadosPFX(), "");

  // A proxy password scrambled with the host reads back when no key is set.
  TConfiguracoes nokey(nullptr, "CTe");
  nokey.LerIni(ini);
  EXPECT_EQ(nokey.WebServices.ProxyPass(), "pp");
}

TEST(ConfigurationIni, WithoutASessionOnlyTheSharedSectionsAreWritten) {
  TConfiguracoes c;
  IniFile ini;
  c.GravarIni(ini);
  // The list is compared whole and in order, so an additional section, even an empty one that
  // ReadSections reports, fails the test.
  const std::vector<std::string> expected{"DFe", "Proxy"};
  EXPECT_EQ(ini.ReadSections(), expected);
}

TEST(ConfigurationIni, RefusesAnOrdinalOutsideItsEnumerationAndANegativeWait) {
  const struct {
    const char* text;
    const char* message;  // empty: the message is not pinned
  } cases[] = {
      {"[CTe]\r\nAmbiente=2\r\n", ""},
      {"[DFe]\r\nSSLHttpLib=9\r\n", ""},
      {"[CTe]\r\nFormaEmissao=-1\r\n", ""},
      {"[CTe]\r\nIntervaloTentativas=-100\r\n", "Valor inválido para \"IntervaloTentativas\" no INI: -100"},
      {"[CTe]\r\nAguardarConsultaRet=-1\r\n", "Valor inválido para \"AguardarConsultaRet\" no INI: -1"},
  };
  // Each text carries a single bad value, so the exception can only come from that one.
  for (const auto& c : cases) {
    TConfiguracoes config(nullptr, "CTe");
    try {
      config.LerIni(IniFile(c.text));
      // ADD_FAILURE lets the loop go on to the remaining cases, where FAIL would leave the test.
      ADD_FAILURE() << c.text;
    } catch (const EZarqDFeException& e) {
      if (*c.message) {
        EXPECT_EQ(std::string(e.what()), c.message);
      }
    }
  }
  TConfiguracoes config(nullptr, "CTe");
  // The accepted neighbours of the refused values: a wait of 500 is raised to 1000 while -100
  // throws, a wait of 0 passes, and a count of -2 is replaced rather than refused.
  config.LerIni(IniFile("[CTe]\r\nIntervaloTentativas=500\r\nAguardarConsultaRet=0\r\nTentativas=-2\r\n"));
  EXPECT_EQ(config.WebServices.IntervaloTentativas(), 1000u) << "below 1000, as the setting's own rule has it";
  EXPECT_EQ(config.WebServices.Tentativas(), 5) << "a signed count at or below 0 is the default";
}

}  // namespace
}  // namespace tarvo
