// The container's and the event request's INI operations, over the forms of this folder.
#include "cte/ini/cte_ini.h"
#include "cte/ini/event_list_ini.h"
#include "cte/services/configuration.h"
#include "cte/services/container.h"
#include "framework/ini/ini_form.h"

namespace tarvo {

namespace {

cte::CTeIniSettings SettingsOf(const TConfiguracoesCTe& c) {
  cte::CTeIniSettings s;
  s.modelo = c.Geral.ModeloDF();
  s.versao = c.Geral.VersaoDF;
  s.forma_emissao_codigo = c.Geral.FormaEmissaoCodigo();
  s.ambiente = c.WebServices.Ambiente;
  return s;
}

}  // namespace

std::string Conhecimento::GerarCTeIni() const { return cte::CTeToIni(*cte_, SettingsOf(Configuracoes())); }

bool Conhecimento::LerArqIni(std::string_view ini_or_file) {
  TConfiguracoesCTe& c = Configuracoes();
  cte::CTeIniSettings s = SettingsOf(c);
  // The model and layout that the text names stay the component's, also when reading fails afterwards.
  const auto apply = [&] {
    c.Geral.SetModeloDF(s.modelo);
    c.Geral.VersaoDF = s.versao;
  };
  try {
    cte::IniToCTe(ini_or_file, *cte_, s);
  } catch (...) {
    apply();
    throw;
  }
  apply();
  GerarXML();
  return true;
}

std::string TConhecimentos::GerarIni() const { return Count() == 0 ? std::string() : Items(0).GerarCTeIni(); }

bool TConhecimentos::LoadFromIni(std::string_view ini_or_file) {
  ini::FillNewItem(
      items_, [&](Conhecimento& item) { item.LerArqIni(ini_or_file); }, *this);
  return Count() > 0;
}

bool TEventoCTe::LerFromIni(std::string_view AIniString) {
  cte::IniToEventoCTe(AIniString, *this);
  return true;
}

}  // namespace tarvo
