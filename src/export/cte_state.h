// The library-wide state of the CT-e family: the component, its printer and the current CT-e. The component and the
// printer are made by the first CTe_Init and live until the process ends; the current CT-e is an item of the
// component's container and is forgotten whenever the container is emptied (EmptyConhecimentos).
#pragma once

#include <string>

#include "cte/document/model.h"
#include "cte/services/component.h"
#include "cte/services/printer_interface.h"
#include "export/boundary.h"

namespace tarvo::exports {

struct CTeState {
  TZarqCTe* component = nullptr;
  TZarqCTeDACTEClass* dacte = nullptr;
  Conhecimento* current = nullptr;
  // The last CTe_CrtCorrecao failed and prepared nothing: the items that follow it have no letter of theirs.
  bool letter_failed = false;
};

// The message of every CT-e export called before CTe_Init.
inline constexpr const char* kSemComponente = "Componente CT-e não inicializado: chame CTe_Init primeiro.";

CTeState& CTeGlobals();

// Makes the component and the printer on the first call; true when they were made now.
bool CreateCTeComponent();
// The component; throws Exception when CTe_Init has not run.
TZarqCTe& RequireCTe();
// The printer; throws as RequireCTe.
TZarqCTeDACTEClass& RequireDACTe();
// The current CT-e; throws Exception when there is none.
Conhecimento& CurrentConhecimento();
// Empties the container and forgets the current CT-e. Does nothing before CTe_Init.
void EmptyConhecimentos();
// Adds a document to the container; it becomes the current CT-e.
Conhecimento& AddConhecimento();

// A filling export: runs `fill` on the current CT-e's model and answers `ok`.
template <class Fill>
TarvoText FillCTe(Fill&& fill, const char* ok = "OK") noexcept {
  return Guard([&] {
    fill(CurrentConhecimento().CTe());
    return std::string(ok);
  });
}

}  // namespace tarvo::exports
