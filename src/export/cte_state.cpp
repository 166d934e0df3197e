#include "export/cte_state.h"

#include "export/unload.h"
#include "foundation/core/errors.h"
#include "printing/dacte/dacte_printer.h"

namespace tarvo::exports {

CTeState& CTeGlobals() {
  static CTeState state;
  return state;
}

namespace {

void ReleaseCTe() {
  CTeState& state = CTeGlobals();
  // The component first: it empties its documents, which read its settings.
  delete state.component;
  delete state.dacte;
  state = {};
}

}  // namespace

bool CreateCTeComponent() {
  CTeState& state = CTeGlobals();
  if (state.component) return false;
  // They live until the library is unloaded: hosts call until then.
  state.component = new TZarqCTe();
  state.dacte = new printing::dacte::TZarqCTeDACTeRL();
  ReleaseAtUnload(&ReleaseCTe);
  return true;
}

TZarqCTe& RequireCTe() {
  TZarqCTe* component = CTeGlobals().component;
  if (!component) throw Exception(kSemComponente);
  return *component;
}

TZarqCTeDACTEClass& RequireDACTe() {
  RequireCTe();
  return *CTeGlobals().dacte;
}

Conhecimento& CurrentConhecimento() {
  RequireCTe();
  Conhecimento* current = CTeGlobals().current;
  if (!current) throw Exception("Nenhum CT-e ativo: chame CTe_NovoCTe primeiro.");
  return *current;
}

void EmptyConhecimentos() {
  CTeState& state = CTeGlobals();
  state.current = nullptr;
  if (state.component) state.component->Conhecimentos().Clear();
}

Conhecimento& AddConhecimento() {
  CTeState& state = CTeGlobals();
  Conhecimento& added = RequireCTe().Conhecimentos().Add();
  state.current = &added;
  return added;
}

}  // namespace tarvo::exports
