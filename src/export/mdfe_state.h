// The library-wide state of the MDF-e family: the component, its printer and the current MDF-e. The component and
// the printer are made by the first MDFe_Init and live until the process ends. The current MDF-e is an item of the
// component's container; it is forgotten whenever the container is emptied, by the exports or by the component
// itself (a query by key empties it), so it never refers to a document the container no longer holds.
#pragma once

#include <string>
#include <string_view>

#include "export/boundary.h"
#include "foundation/core/errors.h"
#include "mdfe/document/model.h"
#include "mdfe/services/component.h"
#include "mdfe/services/printer.h"

namespace tarvo::exports {

struct MDFeState {
  mdfe::TZarqMDFe* component = nullptr;
  mdfe::TZarqMDFeDAMDFeClass* damdfe = nullptr;
  mdfe::Manifesto* current = nullptr;
};

// The message of every MDF-e export called before MDFe_Init.
inline constexpr const char* kSemComponenteMDFe = "Componente MDF-e não inicializado: chame MDFe_Init primeiro.";
// The message of a filling export without a current MDF-e.
inline constexpr const char* kSemMDFeAtivo = "Nenhum MDF-e ativo: chame MDFe_Init primeiro.";

MDFeState& MDFeGlobals();

// Makes the component and the printer on the first call; true when they were made now.
bool CreateMDFeComponent();
// The component; throws Exception when MDFe_Init has not run.
mdfe::TZarqMDFe& RequireMDFe();
// The current MDF-e's container item, or null when there is none (or its container no longer holds it).
mdfe::Manifesto* CurrentManifesto();
// The current MDF-e's model; throws Exception when there is none.
mdfe::TMDFe& CurrentMDFe();
// Empties the container and forgets the current MDF-e. Does nothing before MDFe_Init.
void EmptyManifestos();
// Adds a document to the container; its model becomes the current MDF-e.
mdfe::Manifesto& AddManifesto();

// A filling export: runs `fill` on the current MDF-e's model and answers "OK".
template <class Fill>
TarvoText FillMDFe(Fill&& fill) noexcept {
  return Guard([&] {
    fill(CurrentMDFe());
    return std::string("OK");
  });
}

// The last item of a list that a nested export fills; an empty list throws Exception with `missing`, which says what
// the host calls first.
template <class List>
auto& LastItem(List& list, const char* missing) {
  if (list.Count() == 0) throw Exception(missing);
  return list[list.Count() - 1];
}

}  // namespace tarvo::exports
