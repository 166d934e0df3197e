/*
 * Copies, saves and loads the MDF-e settings one group at a time. In each group these methods run
 * the base class's version first and then deal with the fields that the derived class adds. The
 * Arquivos keys sit in one table that both saving and loading walk, so the two sides use the same
 * names.
 */
#include "mdfe/services/configuration.h"

#include <string>

#include "framework/config/extra_ini_keys.h"

namespace tarvo::mdfe {

namespace {

// The Arquivos keys, in the configuration's SessaoIni.
const ExtraIniKey<TArquivosConfMDFe> kArquivosKeys[] = {
    {"SalvarApenasMDFeProcessados", &TArquivosConfMDFe::SalvarApenasMDFeProcessados},
    {"EmissaoPathMDFe", &TArquivosConfMDFe::EmissaoPathMDFe},
    {"NormatizarMunicipios", &TArquivosConfMDFe::NormatizarMunicipios},
    {"PathMDFe", &TArquivosConfMDFe::PathMDFe},
    {"PathEvento", &TArquivosConfMDFe::PathEvento},
    {"PathArquivoMunicipios", &TArquivosConfMDFe::PathArquivoMunicipios},
};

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
  // A layout added after ve300 would be ignored here until the upper bound moves.
  if (versao >= ve100 && versao <= ve300) VersaoDF = static_cast<TVersaoMDFe>(versao);
}

void TArquivosConfMDFe::Assign(const TArquivosConfMDFe& source) {
  TArquivosConf::Assign(source);
  // The fields are copied by hand: a new one needs a line here as well as a row in kArquivosKeys,
  // or a copied configuration keeps its old value.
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
  WriteExtraIniKeys(ini, Configuration().SessaoIni, *this, kArquivosKeys);
}

void TArquivosConfMDFe::LerIni(const IniFile& ini) {
  TArquivosConf::LerIni(ini);
  ReadExtraIniKeys(ini, Configuration().SessaoIni, *this, kArquivosKeys);
}

TConfiguracoesMDFe::TConfiguracoesMDFe(TZarqDFe* owner)
    : TConfiguracoes(owner, "MDFe", Groups<TGeralConfMDFe, TArquivosConfMDFe>{}) {
  // Set in the body because WebServices belongs to the base class, and a derived initializer list
  // cannot name a base's member.
  WebServices.ResourceName = "ZarqMDFeServicos";
}

void TConfiguracoesMDFe::Assign(const TConfiguracoesMDFe& source) {
  // Geral and Arquivos are the references that TConfiguracoesMDFe declares, so these calls reach
  // the MDF-e Assign and copy VersaoDF and the folders too.
  Geral.Assign(source.Geral);
  WebServices.Assign(source.WebServices);
  Certificados.Assign(source.Certificados);
  Arquivos.Assign(source.Arquivos);
  RespTec.Assign(source.RespTec);
}

}  // namespace tarvo::mdfe
