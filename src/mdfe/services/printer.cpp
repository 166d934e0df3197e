/*
 * Keeps printer and component pointing at each other, and derives the PDF folder from the
 * component's first manifest and path settings.
 */
#include "mdfe/services/printer.h"

#include "foundation/core/errors.h"
#include "mdfe/services/component.h"

namespace tarvo::mdfe {

TZarqMDFeDAMDFeClass::~TZarqMDFeDAMDFeClass() = default;

void TZarqMDFeDAMDFeClass::SetZarqMDFe(TZarqMDFe* value) {
  TZarqMDFe* old = zarq_mdfe_.get();
  if (old == value) return;
  // Stored before the other side is told: if SetDAMDFE calls back here, the equality test above
  // ends the recursion.
  zarq_mdfe_ = value;
  // Cleared only while the old component still names this printer, so another one set there stays.
  if (old && old->DAMDFE() == this) old->damdfe_ = nullptr;
  if (value && value->DAMDFE() != this) value->SetDAMDFE(this);
}

void TZarqMDFeDAMDFeClass::ImprimirDAMDFe(const TMDFe*) { throw Exception("ImprimirDAMDFe"); }
void TZarqMDFeDAMDFeClass::ImprimirDAMDFePDF(const TMDFe*) { throw Exception("ImprimirDAMDFePDF"); }
void TZarqMDFeDAMDFeClass::ImprimirEVENTO(const TMDFe*) { throw Exception("ImprimirEVENTO"); }
void TZarqMDFeDAMDFeClass::ImprimirEVENTOPDF(const TMDFe*) { throw Exception("ImprimirEVENTOPDF"); }

std::string TZarqMDFeDAMDFeClass::GetSeparadorPathPDF(std::string_view initial_path) const {
  TZarqMDFe* component = zarq_mdfe_.get();
  if (!component || component->Manifestos.Count() == 0) return std::string(initial_path);
  const TMDFe& first = component->Manifestos.Items(0).MDFe();
  TConfiguracoesMDFe& configuracoes = component->Configuracoes;
  // With EmissaoPathMDFe set, GetPath gets the issue date, the same on every later call; otherwise
  // the current time.
  const DateTime data = configuracoes.Arquivos.EmissaoPathMDFe ? first.Ide.dhEmi : DateTime::Now();
  return configuracoes.Arquivos.GetPath(initial_path, "MDFe", first.emit.CNPJCPF, first.emit.IE, data, "MDFe");
}

}  // namespace tarvo::mdfe
