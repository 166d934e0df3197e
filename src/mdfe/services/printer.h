// The DAMDFE printer as the MDF-e component sees it: the settings every MDF-e printer shares, the link with the
// component and four print operations that a concrete printer overrides.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "foundation/codes/codes.h"
#include "foundation/codes/print_options.h"
#include "foundation/core/component.h"
#include "framework/report/dfe_report.h"
#include "mdfe/document/model.h"

namespace tarvo::mdfe {

class TZarqMDFe;

enum TDadosExtrasMDFe : int { deValorTotal, deRelacaoDFe };
using TConjuntoDadosExtrasMDFe = std::set<TDadosExtrasMDFe>;

class TZarqMDFeDAMDFeClass : public TZarqDFeReport {
 public:
  TZarqMDFeDAMDFeClass() = default;
  ~TZarqMDFeDAMDFeClass() override;

  TZarqMDFe* ZarqMDFe() const { return zarq_mdfe_.get(); }
  // Links both ways and unlinks the previous component; the same component again changes nothing.
  void SetZarqMDFe(TZarqMDFe* value);

  // A null document stands for every document of the linked component's container. This class prints nothing:
  // each throws Exception with its own name until a printer overrides it.
  virtual void ImprimirDAMDFe(const TMDFe* mdfe = nullptr);
  virtual void ImprimirDAMDFePDF(const TMDFe* mdfe = nullptr);
  virtual void ImprimirEVENTO(const TMDFe* mdfe = nullptr);
  virtual void ImprimirEVENTOPDF(const TMDFe* mdfe = nullptr);

  // The PDF folder extended by the save folders of the first document of the linked container, when there is one.
  std::string GetSeparadorPathPDF(std::string_view initial_path) const override;

  bool ImprimeHoraSaida = false;
  std::string ImprimeHoraSaida_Hora;
  TkfnTipoImpressao TipoDAMDFe = tiSemGeracao;
  TkfnTamanhoPapel TamanhoPapel = tpA4;
  std::string Protocolo;  // printed instead of the document's own protocol when set
  bool Cancelada = false;
  bool Encerrado = false;
  TConjuntoDadosExtrasMDFe ImprimeDadosExtras{deValorTotal, deRelacaoDFe};
  bool ExibirMunicipioDescarregamento = false;

 private:
  friend class TZarqMDFe;
  Link<TZarqMDFe> zarq_mdfe_;
};

}  // namespace tarvo::mdfe
