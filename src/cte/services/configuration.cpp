/*
 * Holds the CT-e part of the settings: the document model and layout, the save folders, and their
 * reading from and writing to the INI file. Each group's Assign, GravarIni and LerIni runs the
 * framework's version first and then handles the CT-e values. The folder methods add a model or
 * kind name to a base folder and leave building the path to the framework. The INI section is the
 * owning configuration's SessaoIni, shared by both groups.
 */
#include "cte/services/configuration.h"

#include <string>

#include "framework/component/dfe_component.h"
#include "framework/config/extra_ini_keys.h"

namespace tarvo {

namespace {

// Model 0 asks the component for its configured model, or gives CTe when the configuration has no
// owner. A number outside the known models, such as 55, gives an empty name.
std::string ModelDescription(int modelo, const TZarqDFe* component) {
  switch (modelo) {
    case 0:
      return component ? component->GetNomeModeloDFe() : "CTe";
    case 57:
      return "CTe";
    case 64:
      return "GTVe";
    case 67:
      return "CTeOS";
    default:
      return {};
  }
}

// The Arquivos keys, in the configuration's SessaoIni.
const ExtraIniKey<TArquivosConfCTe> kArquivosKeys[] = {
    {"SalvarApenasCTeProcessados", &TArquivosConfCTe::SalvarApenasCTeProcessados},
    {"EmissaoPathCTe", &TArquivosConfCTe::EmissaoPathCTe},
    {"NormatizarMunicipios", &TArquivosConfCTe::NormatizarMunicipios},
    {"PathCTe", &TArquivosConfCTe::PathCTe},
    {"PathInu", &TArquivosConfCTe::PathInu},
    {"PathEvento", &TArquivosConfCTe::PathEvento},
    {"PathArquivoMunicipios", &TArquivosConfCTe::PathArquivoMunicipios},
};

}  // namespace

void TGeralConfCTe::Assign(const TGeralConfCTe& source) {
  TGeralConf::Assign(source);
  SetModeloDF(source.ModeloDF());
  VersaoDF = source.VersaoDF;
}

void TGeralConfCTe::SetModeloDF(cte::TModeloCTe value) {
  modelo_ = value;
  // std::stoi throws on text without digits, so the model must be a real enumerator; LerIni checks
  // the range before it calls this.
  modelo_codigo_ = std::stoi(cte::ModeloCTeToStr(value));
}

void TGeralConfCTe::GravarIni(IniFile& ini) const {
  TGeralConf::GravarIni(ini);
  const std::string& section = Configuration().SessaoIni;
  // Ordinals are stored, not names or model numbers, so reordering the enumerators would change
  // the meaning of files already saved.
  ini.WriteInteger(section, "ModeloDF", static_cast<int>(modelo_));
  ini.WriteInteger(section, "VersaoDF", static_cast<int>(VersaoDF));
}

void TGeralConfCTe::LerIni(const IniFile& ini) {
  TGeralConf::LerIni(ini);
  const std::string& section = Configuration().SessaoIni;
  // An ordinal outside the enumeration would leave the model without a code: such a value is ignored.
  const int modelo = ini.ReadInteger(section, "ModeloDF", static_cast<int>(modelo_));
  if (modelo >= cte::moCTe && modelo <= cte::moGTVe) SetModeloDF(static_cast<cte::TModeloCTe>(modelo));
  const int versao = ini.ReadInteger(section, "VersaoDF", static_cast<int>(VersaoDF));
  // An ordinal outside the known layouts is ignored as well, and the current layout stays.
  if (versao >= cte::ve200 && versao <= cte::ve400) VersaoDF = static_cast<cte::TVersaoCTe>(versao);
}

void TArquivosConfCTe::Assign(const TArquivosConfCTe& source) {
  TArquivosConf::Assign(source);
  EmissaoPathCTe = source.EmissaoPathCTe;
  SalvarApenasCTeProcessados = source.SalvarApenasCTeProcessados;
  NormatizarMunicipios = source.NormatizarMunicipios;
  PathCTe = source.PathCTe;
  PathInu = source.PathInu;
  PathEvento = source.PathEvento;
  PathArquivoMunicipios = source.PathArquivoMunicipios;
}

std::string TArquivosConfCTe::GetPathCTe(std::string_view cnpj, std::string_view ie, DateTime data, int modelo) {
  const std::string descricao = ModelDescription(modelo, Component());
  // The model's name is passed in two places, so for an unknown model both are empty.
  return GetPath(PathCTe, descricao, cnpj, ie, data, descricao);
}

std::string TArquivosConfCTe::GetPathInu(std::string_view cnpj, std::string_view ie, DateTime /*data*/) {
  return GetPath(PathInu, "Inu", cnpj, ie, DateTime{}, {});
}

std::string TArquivosConfCTe::GetPathEvento(TkfnTpEvento tipo_evento, std::string_view cnpj, std::string_view ie,
                                            DateTime data) {
  return EventFolder(PathEvento, tipo_evento, cnpj, ie, data);
}

void TArquivosConfCTe::GravarIni(IniFile& ini) const {
  TArquivosConf::GravarIni(ini);
  // Reading and writing share kArquivosKeys, so a new setting needs one row there, and a line in
  // Assign to be copied too.
  WriteExtraIniKeys(ini, Configuration().SessaoIni, *this, kArquivosKeys);
}

void TArquivosConfCTe::LerIni(const IniFile& ini) {
  TArquivosConf::LerIni(ini);
  ReadExtraIniKeys(ini, Configuration().SessaoIni, *this, kArquivosKeys);
}

// The Groups argument names the CT-e classes for the base to use; the static_casts behind Geral
// and Arquivos in the header are valid only because of it.
TConfiguracoesCTe::TConfiguracoesCTe(TZarqDFe* owner)
    : TConfiguracoes(owner, "CTe", Groups<TGeralConfCTe, TArquivosConfCTe>{}) {
  WebServices.ResourceName = "ZarqCTeServicos";
}

void TConfiguracoesCTe::Assign(const TConfiguracoesCTe& source) {
  // Geral and Arquivos are the CT-e references here, so their own Assign runs and the model,
  // layout and folders are copied along with the framework's settings.
  Geral.Assign(source.Geral);
  WebServices.Assign(source.WebServices);
  Certificados.Assign(source.Certificados);
  Arquivos.Assign(source.Arquivos);
  RespTec.Assign(source.RespTec);
}

}  // namespace tarvo
