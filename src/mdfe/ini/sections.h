// The parts of the MDF-e INI form that have a file of their own: the modals (sections_modals.cpp) and the unloading
// municipalities with their documents (sections_unloading.cpp). mdfe_ini.cpp puts them in the form's order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/ini/ini_form.h"
#include "mdfe/ini/mdfe_ini.h"

namespace tarvo::mdfe::ini_sections {

// `base` with each counter of `counters` appended, three digits a counter.
inline std::string Name(std::string_view base, const std::vector<int>& counters) {
  std::string name(base);
  for (int c : counters) name = tarvo::ini::Numbered(name, {{c}});
  return name;
}

// The numbered sections base + i (`width` digits) of a list, a section an item.
template <typename G>
void WriteList(IniFile& ini, std::string_view base, int width, const TZarqObjectList<G>& list,
               const tarvo::ini::Fields<G>& fields) {
  tarvo::ini::ForEachItem(list, [&](int i, const G& g) {
    tarvo::ini::WriteFields(ini, tarvo::ini::Numbered(base, {{i, width}}), g, fields);
  });
}

// Appends an item for each numbered section that holds the key `stop` (until it is empty, with `stop_on_empty`).
template <typename G>
void ReadList(const IniFile& ini, std::string_view base, int width, std::string_view stop, bool stop_on_empty,
              TZarqObjectList<G>& list, const tarvo::ini::Fields<G>& fields) {
  using namespace tarvo::ini;
  ReadNumbered(
      ini, width, stop_on_empty,
      [&](int i) {
        return ini.ReadString(Numbered(base, {{i, width}}), stop, kFim);
      },
      [&](int i, const std::string&) {
        ReadFields(ini, Numbered(base, {{i, width}}), list.New(), fields);
      });
}

// [rodo] and its groups; `rodo` is written only for the road modal, which the caller decides.
void WriteRoad(IniFile& ini, const Trodo& rodo);
void ReadRoad(const IniFile& ini, Trodo& rodo);
// The air, waterway or rail group of Ide.modal; reading takes each group that is present.
void WriteOtherModal(IniFile& ini, const TMDFe& m);
void ReadOtherModals(const IniFile& ini, TMDFe& m);

// "DESC" + i3 with the documents of each municipality. Writing throws EZarqDFeException for a municipality whose
// documents of two kinds would share their sub-sections.
void WriteUnloading(IniFile& ini, const TMDFe& m);
void ReadUnloading(const IniFile& ini, TMDFe& m);

}  // namespace tarvo::mdfe::ini_sections
