// The settings of the CT-e component: the framework's groups, with the model, the layout and the CT-e save folders.
#pragma once

#include <string>
#include <string_view>

#include "cte/document/codes.h"
#include "foundation/codes/event_types.h"
#include "foundation/core/ini_file.h"
#include "foundation/values/date_time.h"
#include "framework/config/configuration.h"

namespace tarvo {

// Which documents are issued, and in which layout.
class TGeralConfCTe : public TGeralConf {
 public:
  using TGeralConf::TGeralConf;

  // The framework's settings, then the model (so that its code follows) and the layout.
  void Assign(const TGeralConfCTe& source);

  cte::TModeloCTe ModeloDF() const { return modelo_; }
  // Also makes ModeloDFCodigo the model's number: 57, 67 or 64.
  void SetModeloDF(cte::TModeloCTe value);
  int ModeloDFCodigo() const { return modelo_codigo_; }

  cte::TVersaoCTe VersaoDF = cte::ve300;

  // The keys "ModeloDF" and "VersaoDF", as the ordinals of the enumerations, in the configuration's SessaoIni. A
  // missing key, or one that is no number, leaves the value as it is.
  void GravarIni(IniFile& ini) const override;
  void LerIni(const IniFile& ini) override;

 private:
  cte::TModeloCTe modelo_ = cte::moCTe;
  int modelo_codigo_ = 57;
};

// Where CT-e, voiding and event files go. An empty base folder stands for PathSalvar.
class TArquivosConfCTe : public TArquivosConf {
 public:
  using TArquivosConf::TArquivosConf;

  // The framework's settings, then the seven below.
  void Assign(const TArquivosConfCTe& source);

  // The created folder of CT-e files. `modelo` 57, 64 or 67 names the model's folder; 0 asks for the component's;
  // any other number gives no model folder. A zero date stands for today.
  std::string GetPathCTe(std::string_view cnpj = {}, std::string_view ie = {}, DateTime data = {}, int modelo = 0);
  // The created folder of voiding files, always that of today: the date is accepted and ignored.
  std::string GetPathInu(std::string_view cnpj = {}, std::string_view ie = {}, DateTime data = {});
  // The created folder of event files; with AdicionarLiteral, the event's short name is one more sub-folder.
  std::string GetPathEvento(TkfnTpEvento tipo_evento, std::string_view cnpj = {}, std::string_view ie = {},
                            DateTime data = {});

  // The seven keys below, in the configuration's SessaoIni; a missing key leaves its value as it is.
  void GravarIni(IniFile& ini) const override;
  void LerIni(const IniFile& ini) override;

  bool EmissaoPathCTe = false;  // date the folders by ide.dhEmi instead of today
  bool SalvarApenasCTeProcessados = false;
  bool NormatizarMunicipios = false;
  std::string PathCTe;
  std::string PathInu;
  std::string PathEvento;
  std::string PathArquivoMunicipios;
};

// The configuration of a TZarqCTe. SessaoIni is "CTe" and the built-in service table is "ZarqCTeServicos".
class TConfiguracoesCTe : public TConfiguracoes {
 public:
  explicit TConfiguracoesCTe(TZarqDFe* owner = nullptr);

  // The framework's groups as their CT-e classes; the names hide the base's, which refer to the same objects.
  TGeralConfCTe& Geral = static_cast<TGeralConfCTe&>(TConfiguracoes::Geral);
  TArquivosConfCTe& Arquivos = static_cast<TArquivosConfCTe&>(TConfiguracoes::Arquivos);

  // Group by group: Geral, WebServices, Certificados, Arquivos, RespTec. SessaoIni stays.
  void Assign(const TConfiguracoesCTe& source);
  // The INI form is the framework's: its groups' GravarIni and LerIni add the CT-e keys.
};

}  // namespace tarvo
