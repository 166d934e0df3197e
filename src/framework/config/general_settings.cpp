/*
 * Keeps the choice of security back-ends in step with the preset that names it, and holds the
 * writers' options. Every back-end change passes through its setter, which informs the facade,
 * stores the value and then has MatchPreset work out the preset again.
 */
#include "framework/config/general_settings.h"

#include <array>

#include "foundation/xml/generator.h"
#include "framework/security/ssl.h"

namespace tarvo {

namespace {

constexpr std::array<std::string_view, 5> kPlaceholders{"%TAGNIVEL%", "%TAG%", "%ID%", "%MSG%", "%DESCRICAO%"};

}  // namespace

void TGeralConf::Assign(const TGeralConf& source) {
  // The preset goes first and the single back-ends after it, so a mix that matches no preset is
  // still copied exactly.
  SetSSLLib(source.SSLLib());
  SetSSLCryptLib(source.SSLCryptLib());
  SetSSLHttpLib(source.SSLHttpLib());
  SetSSLXmlSignLib(source.SSLXmlSignLib());
  FormaEmissao = source.FormaEmissao;
  Salvar = source.Salvar;
  ExibirErroSchema = source.ExibirErroSchema;
  SetFormatoAlerta(source.FormatoAlerta());
  RetirarAcentos = source.RetirarAcentos;
  RetirarEspacos = source.RetirarEspacos;
  ValidarDigest = source.ValidarDigest;
}

void TGeralConf::SetSSLLib(TSSLLib value) {
  // The three setters would otherwise each recompute the preset from a half-applied combination.
  matching_ = false;
  for (const SSLPreset& preset : kSSLPresets) {
    if (preset.lib != value) continue;
    SetSSLCryptLib(preset.crypt);
    SetSSLHttpLib(preset.http);
    SetSSLXmlSignLib(preset.xml_sign);
  }
  matching_ = true;
  // Stored as requested, without a search. A value that has no row in kSSLPresets leaves the
  // back-ends as they were.
  ssl_lib_ = value;
}

// Each back-end goes to the facade first, so that one it refuses is not stored.
void TGeralConf::SetSSLCryptLib(TSSLCryptLib value) {
  if (TDFeSSL* facade = Facade()) facade->SetSSLCryptLib(value);
  crypt_lib_ = value;
  MatchPreset();
}

void TGeralConf::SetSSLHttpLib(TSSLHttpLib value) {
  if (TDFeSSL* facade = Facade()) facade->SetSSLHttpLib(value);
  http_lib_ = value;
  MatchPreset();
}

void TGeralConf::SetSSLXmlSignLib(TSSLXmlSignLib value) {
  if (TDFeSSL* facade = Facade()) facade->SetSSLXmlSignLib(value);
  xml_sign_lib_ = value;
  MatchPreset();
}

void TGeralConf::MatchPreset() {
  if (!matching_) return;
  ssl_lib_ = libCustom;
  for (const SSLPreset& preset : kSSLPresets) {
    if (preset.crypt == crypt_lib_ && preset.http == http_lib_ && preset.xml_sign == xml_sign_lib_) {
      ssl_lib_ = preset.lib;
      return;
    }
  }
}

// Only the reading falls back; the stored text stays. "Erro" or an empty text reads as the
// default, while "%ID%: erro" is returned unchanged.
std::string TGeralConf::FormatoAlerta() const {
  for (std::string_view placeholder : kPlaceholders) {
    if (formato_alerta_.find(placeholder) != std::string::npos) return formato_alerta_;
  }
  return std::string(kDefaultAlertFormat);
}

// std::stoi throws if the code's text does not start with a number.
int TGeralConf::FormaEmissaoCodigo() const { return std::stoi(TpEmisToStr(FormaEmissao)); }

}  // namespace tarvo
