// The container's and the event request's INI operations, over the forms of this folder.
#include "framework/ini/ini_form.h"
#include "mdfe/ini/event_list_ini.h"
#include "mdfe/ini/mdfe_ini.h"
#include "mdfe/services/configuration.h"
#include "mdfe/services/container.h"

namespace tarvo::mdfe {

std::string Manifesto::GerarMDFeIni() const { return MDFeToIni(*mdfe_); }

bool Manifesto::LerArqIni(std::string_view ini_or_file) {
  TConfiguracoesMDFe& c = Configuracoes();
  MDFeIniSettings s;
  s.versao = c.Geral.VersaoDF;
  s.forma_emissao = c.Geral.FormaEmissao;
  // The layout that the text names stays the component's, also when reading fails afterwards.
  try {
    IniToMDFe(ini_or_file, *mdfe_, s);
  } catch (...) {
    c.Geral.VersaoDF = s.versao;
    throw;
  }
  c.Geral.VersaoDF = s.versao;
  GerarXML();
  return true;
}

std::string TManifestos::GerarIni() const { return Count() == 0 ? std::string() : Items(0).GerarMDFeIni(); }

bool TManifestos::LoadFromIni(std::string_view ini_or_file) {
  ini::FillNewItem(
      items_, [&](Manifesto& item) { item.LerArqIni(ini_or_file); }, *this);
  return Count() > 0;
}

bool TEventoMDFe::LerFromIni(std::string_view AIniString) {
  IniToEventoMDFe(AIniString, *this);
  return true;
}

}  // namespace tarvo::mdfe
