#include "export/mdfe_state.h"

#include "export/host_values.h"
#include "foundation/core/errors.h"
#include "foundation/core/files.h"
#include "foundation/values/currency.h"
#include "printing/damdfe/printer.h"

namespace tarvo::exports {

MDFeState& MDFeGlobals() {
  static MDFeState state;
  return state;
}

bool CreateMDFeComponent() {
  MDFeState& state = MDFeGlobals();
  if (state.component) return false;
  // Never freed: hosts call until the process ends, and nothing may run while the library unloads.
  state.component = new mdfe::TZarqMDFe();
  auto* printer = new printing::damdfe::TZarqMDFeDAMDFEFR();
  // The template is chosen once; a host that replaces the file keeps its choice across MDFe_Init calls.
  printer->FastFile = ApplicationPath() + "Report\\DAMDFe_Retrato.fr3";
  state.damdfe = printer;
  return true;
}

mdfe::TZarqMDFe& RequireMDFe() {
  mdfe::TZarqMDFe* component = MDFeGlobals().component;
  if (!component) throw Exception(kSemComponenteMDFe);
  return *component;
}

mdfe::Manifesto* CurrentManifesto() {
  MDFeState& state = MDFeGlobals();
  if (!state.component || !state.current) return nullptr;
  // The component empties its container on its own in some calls: an item it no longer holds is no document.
  for (mdfe::Manifesto& item : state.component->Manifestos) {
    if (&item == state.current) return state.current;
  }
  state.current = nullptr;
  return nullptr;
}

mdfe::TMDFe& CurrentMDFe() {
  RequireMDFe();
  mdfe::Manifesto* current = CurrentManifesto();
  if (!current) throw Exception(kSemMDFeAtivo);
  return current->MDFe();
}

void EmptyManifestos() {
  MDFeState& state = MDFeGlobals();
  state.current = nullptr;
  if (state.component) state.component->Manifestos.Clear();
}

mdfe::Manifesto& AddManifesto() {
  mdfe::Manifesto& added = RequireMDFe().Manifestos.Add();
  MDFeGlobals().current = &added;
  return added;
}

double HostDecimal(std::string_view text) { return CurrencyFromDouble(HostFloat(text)).ToDouble(); }

}  // namespace tarvo::exports
