#include "mdfe/services/configuration.h"

#include <string>
#include <type_traits>

namespace tarvo::mdfe {

namespace {

// One table of the Arquivos keys serves writing and reading.
template <class Visit>
void VisitArquivosKeys(TArquivosConfMDFe& group, Visit visit) {
  visit("SalvarApenasMDFeProcessados", group.SalvarApenasMDFeProcessados);
  visit("EmissaoPathMDFe", group.EmissaoPathMDFe);
  visit("NormatizarMunicipios", group.NormatizarMunicipios);
  visit("PathMDFe", group.PathMDFe);
  visit("PathEvento", group.PathEvento);
  visit("PathArquivoMunicipios", group.PathArquivoMunicipios);
}

}  // namespace

void TGeralConfMDFe::Assign(const TGeralConfMDFe& source) {
  TGeralConf::Assign(source);
  VersaoDF = source.VersaoDF;
}

void TGeralConfMDFe::GravarIni(IniFile& ini) const {
  TGeralConf::GravarIni(ini);
  ini.WriteInteger(Configuration().SessaoIni, "VersaoDF", static_cast<int>(VersaoDF));
}

void TGeralConfMDFe::LerIni(const IniFile& ini) {
  TGeralConf::LerIni(ini);
  // An ordinal outside the enumeration would name no layout: such a value is ignored.
  const int versao = ini.ReadInteger(Configuration().SessaoIni, "VersaoDF", static_cast<int>(VersaoDF));
  if (versao >= ve100 && versao <= ve300) VersaoDF = static_cast<TVersaoMDFe>(versao);
}

void TArquivosConfMDFe::Assign(const TArquivosConfMDFe& source) {
  TArquivosConf::Assign(source);
  EmissaoPathMDFe = source.EmissaoPathMDFe;
  SalvarApenasMDFeProcessados = source.SalvarApenasMDFeProcessados;
  NormatizarMunicipios = source.NormatizarMunicipios;
  PathMDFe = source.PathMDFe;
  PathEvento = source.PathEvento;
  PathArquivoMunicipios = source.PathArquivoMunicipios;
}

std::string TArquivosConfMDFe::GetPathMDFe(DateTime data, std::string_view cnpj, std::string_view ie) {
  return GetPath(PathMDFe, "MDFe", cnpj, ie, data, "MDFe");
}

std::string TArquivosConfMDFe::GetPathEvento(TkfnTpEvento tipo_evento, std::string_view cnpj, std::string_view ie,
                                             DateTime data) {
  return EventFolder(PathEvento, tipo_evento, cnpj, ie, data);
}

void TArquivosConfMDFe::GravarIni(IniFile& ini) const {
  TArquivosConf::GravarIni(ini);
  const std::string& section = Configuration().SessaoIni;
  VisitArquivosKeys(const_cast<TArquivosConfMDFe&>(*this), [&](std::string_view key, auto& value) {
    if constexpr (std::is_same_v<std::decay_t<decltype(value)>, bool>) {
      ini.WriteBool(section, key, value);
    } else {
      ini.WriteString(section, key, value);
    }
  });
}

void TArquivosConfMDFe::LerIni(const IniFile& ini) {
  TArquivosConf::LerIni(ini);
  const std::string& section = Configuration().SessaoIni;
  VisitArquivosKeys(*this, [&](std::string_view key, auto& value) {
    if constexpr (std::is_same_v<std::decay_t<decltype(value)>, bool>) {
      value = ini.ReadBool(section, key, value);
    } else {
      value = ini.ReadString(section, key, value);
    }
  });
}

TConfiguracoesMDFe::TConfiguracoesMDFe(TZarqDFe* owner)
    : TConfiguracoes(owner, "MDFe", Groups<TGeralConfMDFe, TArquivosConfMDFe>{}) {
  WebServices.ResourceName = "ZarqMDFeServicos";
}

void TConfiguracoesMDFe::Assign(const TConfiguracoesMDFe& source) {
  Geral.Assign(source.Geral);
  WebServices.Assign(source.WebServices);
  Certificados.Assign(source.Certificados);
  Arquivos.Assign(source.Arquivos);
  RespTec.Assign(source.RespTec);
}

}  // namespace tarvo::mdfe
