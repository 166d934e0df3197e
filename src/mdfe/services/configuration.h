// The settings of the MDF-e component: the framework's groups, with the layout version and the MDF-e save folders.
#pragma once

#include <string>
#include <string_view>

#include "foundation/codes/event_types.h"
#include "foundation/core/ini_file.h"
#include "foundation/values/date_time.h"
#include "framework/config/configuration.h"
#include "mdfe/document/codes.h"

namespace tarvo::mdfe {

// The layout of new documents, of the service lookups and of the schema names.
class TGeralConfMDFe : public TGeralConf {
 public:
  using TGeralConf::TGeralConf;

  void Assign(const TGeralConfMDFe& source);

  // The key "VersaoDF", the ordinal of the version, in the configuration's SessaoIni. A missing key keeps the value.
  void GravarIni(IniFile& ini) const override;
  void LerIni(const IniFile& ini) override;

  TVersaoMDFe VersaoDF = ve300;
};

// Where MDF-e and event files go. An empty base folder stands for PathSalvar.
class TArquivosConfMDFe : public TArquivosConf {
 public:
  using TArquivosConf::TArquivosConf;

  void Assign(const TArquivosConfMDFe& source);

  // The created folder of MDF-e files; a zero date stands for today.
  std::string GetPathMDFe(DateTime data = {}, std::string_view cnpj = {}, std::string_view ie = {});
  // The created folder of event files; with AdicionarLiteral, the event's short name is one more sub-folder.
  std::string GetPathEvento(TkfnTpEvento tipo_evento, std::string_view cnpj = {}, std::string_view ie = {},
                            DateTime data = {});

  // The six keys below, in the configuration's SessaoIni; a missing key leaves its value as it is.
  void GravarIni(IniFile& ini) const override;
  void LerIni(const IniFile& ini) override;

  bool EmissaoPathMDFe = false;  // date the folders by ide.dhEmi instead of today
  bool SalvarApenasMDFeProcessados = false;
  bool NormatizarMunicipios = false;
  std::string PathMDFe;
  std::string PathEvento;
  std::string PathArquivoMunicipios;
};

// The configuration of a TZarqMDFe. SessaoIni is "MDFe" and the built-in service table is "ZarqMDFeServicos".
class TConfiguracoesMDFe : public TConfiguracoes {
 public:
  explicit TConfiguracoesMDFe(TZarqDFe* owner = nullptr);

  // The framework's groups as their MDF-e classes; the names hide the base's, which refer to the same objects.
  TGeralConfMDFe& Geral = static_cast<TGeralConfMDFe&>(TConfiguracoes::Geral);
  TArquivosConfMDFe& Arquivos = static_cast<TArquivosConfMDFe&>(TConfiguracoes::Arquivos);

  void Assign(const TConfiguracoesMDFe& source);
};

}  // namespace tarvo::mdfe
