// The DAMDFE printer: loads a template at every print, fills the twenty datasets from the manifest and the report
// variables, and sends the prepared pages to the printer, to the preview or to a PDF file.
// Without a linked MDF-e component, the operations that read its container or its event request fail with
// "Propriedade ZarqMDFe não assinalada."; those given a manifest need no component.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/core/errors.h"
#include "mdfe/document/model.h"
#include "mdfe/services/printer.h"
#include "printing/damdfe/datasets.h"
#include "printing/damdfe/template.h"
#include "printing/engine/page_model.h"

namespace tarvo::printing::damdfe {

class EZarqMDFeDAMDFEFR : public Exception {
 public:
  using Exception::Exception;
};

class TZarqMDFeDAMDFEFR : public mdfe::TZarqMDFeDAMDFeClass {
 public:
  TZarqMDFeDAMDFEFR();
  ~TZarqMDFeDAMDFEFR() override;

  // A null manifest stands for every manifest of the component's container.
  // Preview (MostraPreview) or print; one job for all the manifests. An empty container prints nothing.
  void ImprimirDAMDFe(const mdfe::TMDFe* mdfe = nullptr) override;
  // One PDF file per manifest, named after its key (or NomeDocumento), in the PDF folder.
  void ImprimirDAMDFePDF(const mdfe::TMDFe* mdfe = nullptr) override;
  // The event report of the component's events; the manifest is not used.
  void ImprimirEVENTO(const mdfe::TMDFe* mdfe = nullptr) override;
  // One PDF named after the first event; "Evento não foi assinalado." when the event request holds none.
  void ImprimirEVENTOPDF(const mdfe::TMDFe* mdfe = nullptr) override;

  // The pages of every manifest of the container (PreparedReport) or of the events, prepared again now; none when
  // the template setting is blank or nothing was prepared. Valid until the next preparation.
  const PageDocument* PreparedReport();
  const PageDocument* PreparedReportEvento();

  // The manifest whose data the datasets hold now; none outside a preparation's data.
  const mdfe::TMDFe* MDFe() const { return mdfe_; }
  // The event request whose events the Eventos dataset holds; none before the first event print.
  const mdfe::TEventoMDFe* Evento() const { return evento_; }
  const DAMDFeDatasets& Dados() const { return datasets_; }
  // The report variables as the templates read them.
  bool Variavel(std::string_view name) const;

  // A path ending in ".fr3" (any case) names a template file; any other text is the template itself.
  std::string FastFile;
  std::string FastFileEvento;

 private:
  class Data;
  const Template& LoadTemplate(const std::string& setting, bool evento);
  bool Prepare(const mdfe::TMDFe* mdfe, bool append);
  bool PrepareEvento();
  void Carrega(const mdfe::TMDFe& mdfe);
  std::vector<const mdfe::TMDFe*> Manifestos() const;
  mdfe::TZarqMDFe& Componente() const;
  void Render(bool append);
  void Output();
  void WritePdf(const std::string& default_name, const std::string& title);

  DAMDFeDatasets datasets_;
  std::unique_ptr<Data> data_;
  Template template_;
  PageDocument prepared_;
  const mdfe::TMDFe* mdfe_ = nullptr;
  const mdfe::TEventoMDFe* evento_ = nullptr;
  bool homologacao_ = false;
  bool mun_descarga_ = false;
};

}  // namespace tarvo::printing::damdfe
