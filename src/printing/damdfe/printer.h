// The DAMDFE printer: loads a template at every print, fills the twenty datasets from the manifest and the report
// variables, and sends the prepared pages to the printer, to the preview or to a PDF file.
//
// Until the MDF-e component is linked through its printer interface, the printer reads its manifests and events
// through ZarqMDFe, a set of callbacks over the component's container and event request; without it, the operations
// that need the component fail with "Propriedade ZarqMDFe não assinalada.".
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/core/errors.h"
#include "framework/report/dfe_report.h"
#include "mdfe/document/model.h"
#include "printing/damdfe/datasets.h"
#include "printing/damdfe/template.h"
#include "printing/engine/page_model.h"

namespace tarvo::printing::damdfe {

class EZarqMDFeDAMDFEFR : public Exception {
 public:
  using Exception::Exception;
};

// What the printer reads of the MDF-e component.
struct TFonteMDFe {
  // The manifests of the container, in container order; they must stay alive during one print operation.
  std::function<std::vector<const mdfe::TMDFe*>()> Manifestos;
  // The events of the event request; none when the component has no event request.
  std::function<std::optional<std::vector<EventoImpresso>>()> Eventos;
  // The consultation address for Identificacao.URL.
  std::function<std::string(int cUF, TkfnTipoAmbiente tpAmb, double versao)> UrlConsulta;
};

class TZarqMDFeDAMDFEFR : public TZarqDFeReport {
 public:
  TZarqMDFeDAMDFEFR();
  ~TZarqMDFeDAMDFEFR() override;

  // A null manifest stands for every manifest of the component's container.
  // Preview (MostraPreview) or print; one job for all the manifests. An empty container prints nothing.
  void ImprimirDAMDFe(const mdfe::TMDFe* mdfe = nullptr);
  // One PDF file per manifest, named after its key (or NomeDocumento), in the PDF folder.
  void ImprimirDAMDFePDF(const mdfe::TMDFe* mdfe = nullptr);
  // The event report of the component's events; the manifest is not used.
  void ImprimirEVENTO(const mdfe::TMDFe* mdfe = nullptr);
  // One PDF named after the first event; throws when the event request holds no event.
  void ImprimirEVENTOPDF(const mdfe::TMDFe* mdfe = nullptr);

  // The pages of every manifest of the container (PreparedReport) or of the events, prepared again now; none when
  // the template setting is blank or nothing was prepared. Valid until the next preparation.
  const PageDocument* PreparedReport();
  const PageDocument* PreparedReportEvento();

  // The manifest whose data the datasets hold now; none outside a preparation's data.
  const mdfe::TMDFe* MDFe() const { return mdfe_; }
  const DAMDFeDatasets& Dados() const { return datasets_; }
  // The report variables as the templates read them.
  bool Variavel(std::string_view name) const;

  // A path ending in ".fr3" (any case) names a template file; any other text is the template itself.
  std::string FastFile;
  std::string FastFileEvento;
  bool ExibirMunicipioDescarregamento = false;
  std::string Protocolo;  // printed instead of the manifest's own protocol when set
  bool Cancelada = false;
  bool Encerrado = false;
  std::optional<TFonteMDFe> ZarqMDFe;

 private:
  class Data;
  const Template& LoadTemplate(const std::string& setting, bool evento);
  bool Prepare(const mdfe::TMDFe* mdfe, bool append);
  bool PrepareEvento();
  void Carrega(const mdfe::TMDFe& mdfe);
  std::vector<const mdfe::TMDFe*> Manifestos() const;
  std::vector<EventoImpresso> Eventos() const;
  void Render(bool append);
  void Output();
  void WritePdf(const std::string& default_name, const std::string& title);

  DAMDFeDatasets datasets_;
  std::unique_ptr<Data> data_;
  Template template_;
  PageDocument prepared_;
  const mdfe::TMDFe* mdfe_ = nullptr;
  bool homologacao_ = false;
  bool mun_descarga_ = false;
};

}  // namespace tarvo::printing::damdfe
