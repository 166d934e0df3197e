#pragma once

#include <array>
#include <string>
#include <string_view>

#include "framework/config/settings_group.h"
#include "framework/security/scrambled_password.h"

namespace tarvo {

// Where the issuer's certificate comes from. The four sources are kept side by side here; the facade uses the one
// written last.
class TCertificadosConf : public SettingsGroup {
 public:
  using SettingsGroup::SettingsGroup;

  // Copies everything but VerificarValidade.
  void Assign(const TCertificadosConf& source);

  // The group's keys of the configuration's INI form (framework/ini/configuration_ini.cpp). A document kind that
  // adds keys overrides both and calls these first.
  virtual void GravarIni(IniFile& ini) const;
  virtual void LerIni(const IniFile& ini);

  const std::string& DadosPFX() const { return sources_[kData]; }
  void SetDadosPFX(std::string_view value) { Set(kData, value); }
  // Stored without blanks and in capitals.
  const std::string& NumeroSerie() const { return sources_[kSerial]; }
  void SetNumeroSerie(std::string_view value);
  const std::string& ArquivoPFX() const { return sources_[kFile]; }
  void SetArquivoPFX(std::string_view value) { Set(kFile, value); }
  const std::string& URLPFX() const { return sources_[kUrl]; }
  void SetURLPFX(std::string_view value) { Set(kUrl, value); }

  // Held in memory only scrambled.
  std::string Senha() const { return senha_.Get(); }
  void SetSenha(std::string_view value);

  bool VerificarValidade = true;  // refuse to send with an expired certificate

 private:
  enum Source { kData, kSerial, kFile, kUrl };

  void Set(Source kind, std::string_view value);

  std::array<std::string, 4> sources_;
  ScrambledPassword senha_;
};

}  // namespace tarvo
