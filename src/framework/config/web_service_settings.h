#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/codes/codes.h"
#include "foundation/fiscal/time_zone.h"
#include "framework/config/settings_group.h"
#include "platform/tls_version.h"

namespace tarvo {

// Which authoriser is called and how. Times are in milliseconds.
class TWebServicesConf : public SettingsGroup {
 public:
  using SettingsGroup::SettingsGroup;

  void Assign(const TWebServicesConf& source);

  // Fills Params from the override file (Arquivos.IniServicos), or else from the built-in table ResourceName.
  virtual void LerParams();
  // The override file's bytes; empty when there is none.
  virtual std::string LerParamsIniServicos() const;
  // Throws EResNotFound when no table of that name is built in.
  virtual std::string LerParamsInterno() const;
  // Params from a table's bytes: UTF-16 with its byte-order mark or without (DecodeUtf16), UTF-8 after its mark or
  // when valid, else the host's code page.
  void SetParamsText(std::string_view bytes);

  // The group's keys of the configuration's INI form (framework/ini/configuration_ini.cpp). A document kind that
  // adds keys overrides both and calls these first.
  virtual void GravarIni(IniFile& ini) const;
  virtual void LerIni(const IniFile& ini);

  // Anything but one of the 27 abbreviations, in capitals, is ignored.
  const std::string& UF() const { return uf_; }
  void SetUF(std::string_view value);
  int UFCodigo() const;
  int AmbienteCodigo() const;

  // Forwarded to the security facade.
  TSSLType SSLType() const { return ssl_type_; }
  void SetSSLType(TSSLType value);
  int TimeOut() const { return time_out_; }
  void SetTimeOut(int value);
  bool TimeOutPorThread() const { return time_out_por_thread_; }
  void SetTimeOutPorThread(bool value);
  const std::string& ProxyHost() const { return proxy_host_; }
  void SetProxyHost(std::string_view value);
  const std::string& ProxyPort() const { return proxy_port_; }
  void SetProxyPort(std::string_view value);
  const std::string& ProxyUser() const { return proxy_user_; }
  void SetProxyUser(std::string_view value);
  const std::string& ProxyPass() const { return proxy_pass_; }
  void SetProxyPass(std::string_view value);

  // How often a receipt query is repeated; 0 or less stores 5.
  int Tentativas() const { return tentativas_; }
  void SetTentativas(int value);
  // The pause between two receipt queries; at least 1000.
  std::uint32_t IntervaloTentativas() const { return intervalo_tentativas_; }
  void SetIntervaloTentativas(std::uint32_t value);

  std::string ResourceName = "ZarqServicos";
  TTimeZoneConf TimeZoneConf;
  bool Visualizar = false;  // show each reply in a message box
  TkfnTipoAmbiente Ambiente = taHomologacao;
  std::uint32_t AguardarConsultaRet = 0;  // the wait before the first receipt query
  bool AjustaAguardaConsultaRet = false;  // a status reply sets that wait to the authoriser's mean time
  bool Salvar = false;                    // also keep the SOAP envelopes
  std::vector<std::string> Params;        // the lines of the service table
  std::string QuebradeLinha = "|";

 private:
  static constexpr int kDefaultTries = 5;
  static constexpr std::uint32_t kShortestInterval = 1000;

  std::string uf_ = "SP";
  TSSLType ssl_type_ = LT_TLSv1_2;
  int time_out_ = 5000;
  bool time_out_por_thread_ = false;
  std::string proxy_host_;
  std::string proxy_port_;
  std::string proxy_user_;
  std::string proxy_pass_;
  int tentativas_ = kDefaultTries;
  std::uint32_t intervalo_tentativas_ = kShortestInterval;
};

}  // namespace tarvo
