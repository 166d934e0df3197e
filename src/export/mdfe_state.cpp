#include "export/mdfe_state.h"

#include "export/unload.h"
#include "foundation/core/errors.h"
#include "foundation/core/files.h"
#include "platform/file_system.h"
#include "printing/damdfe/printer.h"

namespace tarvo::exports {

MDFeState& MDFeGlobals() {
  static MDFeState state;
  return state;
}

namespace {

void ReleaseMDFe() {
  MDFeState& state = MDFeGlobals();
  delete state.component;
  delete state.damdfe;
  state = {};
}

}  // namespace

bool CreateMDFeComponent() {
  MDFeState& state = MDFeGlobals();
  if (state.component) return false;
  // They live until the library is unloaded: hosts call until then.
  state.component = new mdfe::TZarqMDFe();
  auto* printer = new printing::damdfe::TZarqMDFeDAMDFEFR();
  // The templates are chosen once, in the Report folder shipped beside the host; a host that names other files
  // keeps its choice across MDFe_Init calls. The event template serves the component's event reports.
  const std::string reports = ApplicationPath() + "Report" + platform::kPathDelimiter;
  printer->FastFile = reports + "DAMDFe_Retrato.fr3";
  printer->FastFileEvento = reports + "DAMDFe_Evento.fr3";
  state.damdfe = printer;
  ReleaseAtUnload(&ReleaseMDFe);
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

}  // namespace tarvo::exports
