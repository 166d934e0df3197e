#pragma once

#include <string>
#include <string_view>

#include "foundation/codes/codes.h"
#include "foundation/xml/generator.h"
#include "framework/config/settings_group.h"
#include "framework/security/ssl_types.h"

namespace tarvo {

// The choice of security back-ends and the options of the XML writers.
class TGeralConf : public SettingsGroup {
 public:
  using SettingsGroup::SettingsGroup;

  // Copies everything but IdentarXML.
  void Assign(const TGeralConf& source);

  // A preset selects all three back-ends; selecting one of them makes SSLLib the matching preset, or libCustom.
  // A back-end that the facade refuses throws and is not stored.
  TSSLLib SSLLib() const { return ssl_lib_; }
  void SetSSLLib(TSSLLib value);
  TSSLCryptLib SSLCryptLib() const { return crypt_lib_; }
  void SetSSLCryptLib(TSSLCryptLib value);
  TSSLHttpLib SSLHttpLib() const { return http_lib_; }
  void SetSSLHttpLib(TSSLHttpLib value);
  TSSLXmlSignLib SSLXmlSignLib() const { return xml_sign_lib_; }
  void SetSSLXmlSignLib(TSSLXmlSignLib value);

  // The template of the writers' alerts. One without any placeholder reads as the default.
  std::string FormatoAlerta() const;
  void SetFormatoAlerta(std::string_view value) { formato_alerta_ = value; }

  int FormaEmissaoCodigo() const;

  // The group's keys of the configuration's INI form (framework/ini/configuration_ini.cpp). A document kind that
  // adds keys overrides both and calls these first.
  virtual void GravarIni(IniFile& ini) const;
  virtual void LerIni(const IniFile& ini);

  bool IdentarXML = false;
  TkfnTipoEmissao FormaEmissao = teNormal;
  bool Salvar = true;            // keep the request and reply of each call
  bool ExibirErroSchema = true;  // quote the schema checker in validation errors
  bool RetirarAcentos = true;
  bool RetirarEspacos = true;
  bool ValidarDigest = true;  // compare a protocol's digest with the document's

 private:
  void MatchPreset();

  TSSLLib ssl_lib_ = libNone;
  TSSLCryptLib crypt_lib_ = cryNone;
  TSSLHttpLib http_lib_ = httpNone;
  TSSLXmlSignLib xml_sign_lib_ = xsNone;
  std::string formato_alerta_{kDefaultAlertFormat};
  bool matching_ = true;  // off while a preset is applied
};

}  // namespace tarvo
