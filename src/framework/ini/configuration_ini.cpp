// The INI form of the configuration: the keys of each group in one table, read by both GravarIni and LerIni.
//
// Transport, certificate and proxy keys live in the fixed sections "DFe" and "Proxy"; the keys of one document kind
// in the configuration's SessaoIni, and only when it is set. Enumerations are stored as ordinals, Booleans as 1 and
// 0. Reading keeps the current value of a missing key; an integer that is no number keeps it too.
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "foundation/core/errors.h"
#include "foundation/core/ini_file.h"
#include "foundation/text/byte_text.h"
#include "foundation/text/strings.h"
#include "framework/config/configuration.h"
#include "framework/ini/ini_form.h"
#include "framework/security/base64.h"

namespace tarvo {

namespace {

enum class Where { kDFe, kProxy, kSessao };

template <typename G>
struct Row {
  Where where;
  std::string_view key;
  std::function<std::string(const G&)> get;  // the written text, and the default of a missing key
  std::function<void(G&, const std::string&)> set;
};

template <typename G>
using Rows = std::vector<Row<G>>;

const char* SectionOf(Where where, const TConfiguracoes& c) {
  switch (where) {
    case Where::kDFe:
      return "DFe";
    case Where::kProxy:
      return "Proxy";
    case Where::kSessao:
      break;
  }
  return c.SessaoIni.c_str();
}

template <typename G>
void WriteRows(IniFile& ini, const TConfiguracoes& c, const G& g, const Rows<G>& rows) {
  for (const Row<G>& r : rows) {
    if (r.where == Where::kSessao && c.SessaoIni.empty()) continue;
    ini.WriteString(SectionOf(r.where, c), r.key, r.get(g));
  }
}

template <typename G>
void ReadRows(const IniFile& ini, const TConfiguracoes& c, G& g, const Rows<G>& rows) {
  for (const Row<G>& r : rows) {
    if (r.where == Where::kSessao && c.SessaoIni.empty()) continue;
    const char* section = SectionOf(r.where, c);
    if (ini.ValueExists(section, r.key)) r.set(g, ini.ReadString(section, r.key));
  }
}

// Row makers over a getter and a setter of the group.
template <typename G, typename Get, typename Set>
Row<G> TextRow(Where w, std::string_view key, Get get, Set set) {
  return {w, key, [get](const G& g) { return std::string(get(g)); }, [set](G& g, const std::string& v) { set(g, v); }};
}

// A negative number for an unsigned setting (milliseconds) is refused: cast, it would wrap to some 49 days.
template <typename G, typename Get, typename Set>
Row<G> IntRow(Where w, std::string_view key, Get get, Set set) {
  return {w, key, [get](const G& g) { return std::to_string(get(g)); },
          [get, set, key](G& g, const std::string& v) {
            using T = decltype(get(g));
            const long long current = static_cast<long long>(get(g));
            const int n = ini::IntOf(v, current > INT32_MAX ? INT32_MAX : static_cast<int>(current));
            if (std::is_unsigned_v<T> && n < 0) {
              throw EZarqDFeException("Valor inválido para \"" + std::string(key) + "\" no INI: " + v);
            }
            set(g, static_cast<T>(n));
          }};
}

template <typename G, typename Get, typename Set>
Row<G> BoolRow(Where w, std::string_view key, Get get, Set set) {
  return {w, key, [get](const G& g) { return std::string(get(g) ? "1" : "0"); },
          [get, set](G& g, const std::string& v) { set(g, ini::IntOf(v, get(g) ? 1 : 0) != 0); }};
}

// An ordinal outside the enumeration is refused: stored, it would name no value at all.
template <typename G, typename Get, typename Set>
Row<G> EnumRow(Where w, std::string_view key, int count, Get get, Set set) {
  return {w, key, [get](const G& g) { return std::to_string(static_cast<int>(get(g))); },
          [get, set, key, count](G& g, const std::string& v) {
            const int n = ini::IntOf(v, static_cast<int>(get(g)));
            if (n < 0 || n >= count) {
              throw EZarqDFeException("Valor inválido para \"" + std::string(key) + "\" no INI: " + v);
            }
            set(g, static_cast<decltype(get(g))>(n));
          }};
}

#define MEMBER(m) [](const auto& g) { return g.m; }, [](auto& g, auto v) { g.m = v; }
#define PROPERTY(get, set) [](const auto& g) { return g.get(); }, [](auto& g, auto v) { g.set(v); }

const Rows<TGeralConf>& GeralRows() {
  using G = TGeralConf;
  static const Rows<G> rows{
      EnumRow<G>(Where::kDFe, "SSLCryptLib", cryWinCrypt + 1, PROPERTY(SSLCryptLib, SetSSLCryptLib)),
      EnumRow<G>(Where::kDFe, "SSLHttpLib", httpIndy + 1, PROPERTY(SSLHttpLib, SetSSLHttpLib)),
      EnumRow<G>(Where::kDFe, "SSLXmlSignLib", xsLibXml2 + 1, PROPERTY(SSLXmlSignLib, SetSSLXmlSignLib)),
      EnumRow<G>(Where::kSessao, "FormaEmissao", teOffLine + 1, MEMBER(FormaEmissao)),
      BoolRow<G>(Where::kSessao, "SalvarGer", MEMBER(Salvar)),
      BoolRow<G>(Where::kSessao, "ExibirErroSchema", MEMBER(ExibirErroSchema)),
      TextRow<G>(Where::kSessao, "FormatoAlerta", PROPERTY(FormatoAlerta, SetFormatoAlerta)),
      BoolRow<G>(Where::kSessao, "RetirarAcentos", MEMBER(RetirarAcentos)),
      BoolRow<G>(Where::kSessao, "RetirarEspacos", MEMBER(RetirarEspacos)),
      BoolRow<G>(Where::kSessao, "IdentarXML", MEMBER(IdentarXML)),
      BoolRow<G>(Where::kSessao, "ValidarDigest", MEMBER(ValidarDigest)),
  };
  return rows;
}

const Rows<TWebServicesConf>& WebServicesRows() {
  using G = TWebServicesConf;
  static const Rows<G> rows{
      TextRow<G>(Where::kDFe, "UF", PROPERTY(UF, SetUF)),
      EnumRow<G>(
          Where::kDFe, "TimeZone.Modo", tzManual + 1, [](const G& g) { return g.TimeZoneConf.ModoDeteccao(); },
          [](G& g, TTimeZoneModoDeteccao v) { g.TimeZoneConf.SetModoDeteccao(v); }),
      TextRow<G>(
          Where::kDFe, "TimeZone.Str", [](const G& g) { return g.TimeZoneConf.TimeZoneStr(); },
          [](G& g, const std::string& v) { g.TimeZoneConf.SetTimeZoneStr(v); }),
      TextRow<G>(Where::kProxy, "Servidor", PROPERTY(ProxyHost, SetProxyHost)),
      TextRow<G>(Where::kProxy, "Porta", PROPERTY(ProxyPort, SetProxyPort)),
      TextRow<G>(Where::kProxy, "Usuario", PROPERTY(ProxyUser, SetProxyUser)),
      EnumRow<G>(Where::kSessao, "Ambiente", taHomologacao + 1, MEMBER(Ambiente)),
      BoolRow<G>(Where::kSessao, "SalvarWS", MEMBER(Salvar)),
      IntRow<G>(Where::kSessao, "Timeout", PROPERTY(TimeOut, SetTimeOut)),
      BoolRow<G>(Where::kSessao, "TimeoutPorThread", PROPERTY(TimeOutPorThread, SetTimeOutPorThread)),
      BoolRow<G>(Where::kSessao, "Visualizar", MEMBER(Visualizar)),
      BoolRow<G>(Where::kSessao, "AjustaAguardaConsultaRet", MEMBER(AjustaAguardaConsultaRet)),
      IntRow<G>(Where::kSessao, "AguardarConsultaRet", MEMBER(AguardarConsultaRet)),
      IntRow<G>(Where::kSessao, "IntervaloTentativas", PROPERTY(IntervaloTentativas, SetIntervaloTentativas)),
      IntRow<G>(Where::kSessao, "Tentativas", PROPERTY(Tentativas, SetTentativas)),
      EnumRow<G>(Where::kSessao, "SSLType", LT_SSHv2 + 1, PROPERTY(SSLType, SetSSLType)),
      TextRow<G>(Where::kSessao, "QuebradeLinha", MEMBER(QuebradeLinha)),
  };
  return rows;
}

const Rows<TCertificadosConf>& CertificadosRows() {
  using G = TCertificadosConf;
  static const Rows<G> rows{
      TextRow<G>(Where::kDFe, "URLPFX", PROPERTY(URLPFX, SetURLPFX)),
      TextRow<G>(Where::kDFe, "ArquivoPFX", PROPERTY(ArquivoPFX, SetArquivoPFX)),
  };
  return rows;
}

const Rows<TCertificadosConf>& CertificadosTail() {
  using G = TCertificadosConf;
  static const Rows<G> rows{
      TextRow<G>(Where::kDFe, "NumeroSerie", PROPERTY(NumeroSerie, SetNumeroSerie)),
      BoolRow<G>(Where::kDFe, "VerificarValidade", MEMBER(VerificarValidade)),
  };
  return rows;
}

const Rows<TArquivosConf>& ArquivosRows() {
  using G = TArquivosConf;
  static const Rows<G> rows{
      TextRow<G>(Where::kSessao, "PathSalvar", PROPERTY(PathSalvar, SetPathSalvar)),
      TextRow<G>(Where::kSessao, "PathSchemas", PROPERTY(PathSchemas, SetPathSchemas)),
      TextRow<G>(Where::kSessao, "IniServicos", PROPERTY(IniServicos, SetIniServicos)),
      BoolRow<G>(Where::kSessao, "SalvarArq", MEMBER(Salvar)),
      BoolRow<G>(Where::kSessao, "AdicionarLiteral", MEMBER(AdicionarLiteral)),
      BoolRow<G>(Where::kSessao, "SepararPorCNPJ", MEMBER(SepararPorCNPJ)),
      BoolRow<G>(Where::kSessao, "SepararPorIE", MEMBER(SepararPorIE)),
      BoolRow<G>(Where::kSessao, "SepararPorModelo", MEMBER(SepararPorModelo)),
      // In this order: a month flag that is false clears the day flag, a day flag that is true sets the month's.
      BoolRow<G>(Where::kSessao, "SepararPorAno", MEMBER(SepararPorAno)),
      BoolRow<G>(Where::kSessao, "SepararPorMes", PROPERTY(SepararPorMes, SetSepararPorMes)),
      BoolRow<G>(Where::kSessao, "SepararPorDia", PROPERTY(SepararPorDia, SetSepararPorDia)),
      TextRow<G>(Where::kSessao, "Download.PathDownload", MEMBER(DownloadDFe.PathDownload)),
      BoolRow<G>(Where::kSessao, "Download.SepararPorNome", MEMBER(DownloadDFe.SepararPorNome)),
  };
  return rows;
}

#undef MEMBER
#undef PROPERTY

// Passwords and CSRT: Base64 of the text scrambled with the key; written empty without a key.
std::string Scrambled(std::string_view secret, std::string_view key) {
  return key.empty() ? std::string() : EncodeBase64(StrCrypt(secret, key));
}

std::string Unscrambled(std::string_view stored, std::string_view key) {
  const std::string bytes = DecodeBase64(stored).value_or(std::string());
  return key.empty() ? bytes : StrCrypt(bytes, key);
}

}  // namespace

void TGeralConf::GravarIni(IniFile& ini) const { WriteRows(ini, Configuration(), *this, GeralRows()); }
void TGeralConf::LerIni(const IniFile& ini) { ReadRows(ini, Configuration(), *this, GeralRows()); }

void TWebServicesConf::GravarIni(IniFile& ini) const {
  const TConfiguracoes& c = Configuration();
  const Rows<TWebServicesConf>& rows = WebServicesRows();
  WriteRows(ini, c, *this, Rows<TWebServicesConf>(rows.begin(), rows.begin() + 6));
  ini.WriteString("Proxy", "Senha", Scrambled(ProxyPass(), Trim(c.ChaveCryptINI).empty() ? "" : c.ChaveCryptINI));
  WriteRows(ini, c, *this, Rows<TWebServicesConf>(rows.begin() + 6, rows.end()));
}

void TWebServicesConf::LerIni(const IniFile& ini) {
  const TConfiguracoes& c = Configuration();
  const Rows<TWebServicesConf>& rows = WebServicesRows();
  ReadRows(ini, c, *this, Rows<TWebServicesConf>(rows.begin(), rows.begin() + 6));
  // A file written without a key of its own was scrambled with the proxy's host.
  const std::string key = Trim(c.ChaveCryptINI).empty() ? ProxyHost() : c.ChaveCryptINI;
  SetProxyPass(Unscrambled(ini.ReadString("Proxy", "Senha"), key));
  ReadRows(ini, c, *this, Rows<TWebServicesConf>(rows.begin() + 6, rows.end()));
}

void TCertificadosConf::GravarIni(IniFile& ini) const {
  const TConfiguracoes& c = Configuration();
  WriteRows(ini, c, *this, CertificadosRows());
  ini.WriteString("DFe", "DadosPFX", EncodeBase64(DadosPFX()));
  ini.WriteString("DFe", "Senha", Scrambled(Senha(), c.ChaveCryptINI));
  WriteRows(ini, c, *this, CertificadosTail());
}

void TCertificadosConf::LerIni(const IniFile& ini) {
  const TConfiguracoes& c = Configuration();
  ReadRows(ini, c, *this, CertificadosRows());
  SetDadosPFX(DecodeBase64(ini.ReadString("DFe", "DadosPFX")).value_or(std::string()));
  SetSenha(Unscrambled(ini.ReadString("DFe", "Senha"), c.ChaveCryptINI));
  ReadRows(ini, c, *this, CertificadosTail());
}

void TArquivosConf::GravarIni(IniFile& ini) const { WriteRows(ini, Configuration(), *this, ArquivosRows()); }
void TArquivosConf::LerIni(const IniFile& ini) { ReadRows(ini, Configuration(), *this, ArquivosRows()); }

void TConfiguracoes::GravarIni(IniFile& ini) const {
  Geral.GravarIni(ini);
  WebServices.GravarIni(ini);
  Certificados.GravarIni(ini);
  Arquivos.GravarIni(ini);
  if (SessaoIni.empty()) return;
  ini.WriteInteger(SessaoIni, "IdCSRT", RespTec.IdCSRT);
  // The code is a secret: with a key it is stored scrambled, under a key of its own; without one it is written empty,
  // as the passwords are, and never in the clear.
  if (ChaveCryptINI.empty()) {
    ini.DeleteKey(SessaoIni, "CSRTCrypt");
    ini.WriteString(SessaoIni, "CSRT", "");
  } else {
    ini.DeleteKey(SessaoIni, "CSRT");
    ini.WriteString(SessaoIni, "CSRTCrypt", Scrambled(RespTec.CSRT, ChaveCryptINI));
  }
}

void TConfiguracoes::LerIni(const IniFile& ini) {
  Geral.LerIni(ini);
  WebServices.LerIni(ini);
  Certificados.LerIni(ini);
  Arquivos.LerIni(ini);
  if (SessaoIni.empty()) return;
  RespTec.IdCSRT = ini::IntOf(ini.ReadString(SessaoIni, "IdCSRT"), RespTec.IdCSRT);
  if (!ChaveCryptINI.empty() && ini.ValueExists(SessaoIni, "CSRTCrypt")) {
    RespTec.CSRT = Unscrambled(ini.ReadString(SessaoIni, "CSRTCrypt"), ChaveCryptINI);
  } else {
    RespTec.CSRT = ini.ReadString(SessaoIni, "CSRT", RespTec.CSRT);
  }
}

}  // namespace tarvo
