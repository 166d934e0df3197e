// The twenty datasets that every DAMDFE and event template reads, and the loaders that fill them from one manifest
// and from the events of an event request. Names, fields, types and sizes are the contract with the templates.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/codes/codes.h"
#include "mdfe/document/model.h"
#include "mdfe/services/event_model.h"
#include "printing/damdfe/dataset.h"

namespace tarvo::printing::damdfe {

// What the loaders read of the printer's settings.
struct ConfiguracaoDados {
  std::string Protocolo;  // printed instead of the manifest's protocol when not empty
  std::string Logo;       // an image file name, or the image itself
  std::string Sistema;
  std::string Usuario;
  std::string Site;
  // The consultation address for a state, environment and layout version; none leaves Identificacao.URL empty.
  std::function<std::string(int cUF, TkfnTipoAmbiente tpAmb, double versao)> UrlConsulta;
};

// The credit line printed when the printer's Sistema setting is empty.
inline constexpr std::string_view kSistemaPadrao = "Tarvo.DFe - emissor de documentos fiscais de transporte";

class DAMDFeDatasets {
 public:
  DAMDFeDatasets();

  // The datasets in the order the report registers them.
  const std::vector<Dataset>& All() const { return datasets_; }
  // None for a name that is not one of the twenty.
  const Dataset* Find(std::string_view name) const;
  Dataset& Get(std::string_view name);

  // Empties every dataset but Eventos, then fills them from the manifest. Throws what the model or a dataset throws.
  void CarregaDados(const mdfe::TMDFe& mdfe, const ConfiguracaoDados& config);
  // Empties Eventos and fills it from the request's events; returns whether one belongs to the homologation
  // environment.
  bool CarregaDadosEventos(const mdfe::TEventoMDFe& evento);
  // Empties every dataset but Eventos.
  void LimpaDados();

 private:
  std::vector<Dataset> datasets_;
};

// The issuer's municipality name in plain upper case: accents dropped, punctuation left out, other letters blanks.
std::string CollateBr(std::string_view text);

// A CNPJ formatted; the empty text when the manifest holds none, rather than a CNPJ of zeros.
std::string Cnpj(std::string_view value);

// The status line of a manifest: contingency notice, the printer's protocol, the authorisation, or its absence.
std::string TextoProtocolo(const mdfe::TMDFe& mdfe, std::string_view protocolo);

// The loaders of the dataset groups, each filling its datasets from the manifest (internal steps of CarregaDados).
void CarregaIdentificacao(DAMDFeDatasets& ds, const mdfe::TMDFe& mdfe, const ConfiguracaoDados& config);
void CarregaEmitente(DAMDFeDatasets& ds, const mdfe::TMDFe& mdfe, const ConfiguracaoDados& config);
void CarregaParametros(DAMDFeDatasets& ds, const mdfe::TMDFe& mdfe, const ConfiguracaoDados& config);
void CarregaDocumentos(DAMDFeDatasets& ds, const mdfe::TMDFe& mdfe);
void CarregaModal(DAMDFeDatasets& ds, const mdfe::TMDFe& mdfe);
void CarregaListasAquaviario(DAMDFeDatasets& ds, const mdfe::TMDFe& mdfe);
void CarregaSeguro(DAMDFeDatasets& ds, const mdfe::TMDFe& mdfe);
void CarregaContratantes(DAMDFeDatasets& ds, const mdfe::TMDFe& mdfe);
void CarregaPeri(DAMDFeDatasets& ds, const mdfe::TMDFe& mdfe);

}  // namespace tarvo::printing::damdfe
