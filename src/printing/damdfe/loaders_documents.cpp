// Documentos: one record per transported document, its first transport and cargo units on the same record and every
// further unit on a record of its own.
#include "foundation/fiscal/access_key.h"
#include "foundation/validation/formatters.h"
#include "printing/damdfe/datasets.h"

namespace tarvo::printing::damdfe {
namespace {

// Carries one document to Adiciona. The unit list is a reference into the manifest, so a Documento
// must not outlive it; the callers build it as a temporary for the one call.
struct Documento {
  const char* tipo;
  std::string chave;
  const mdfe::TinfUnidTranspCTeCollection& unidades;
};

// A document without units still gets its record. With units T1 (cargo C1 and C2) and T2, the
// result is three records: the document with T1 and C1, then C2 alone, then T2 alone. The added
// records repeat neither Tipo, Chave nor the municipality.
void Adiciona(Dataset& d, const mdfe::TinfMunDescargaCollectionItem& municipio, const Documento& documento) {
  d.Append();
  d.SetText("Tipo", documento.tipo);
  d.SetInteger("cMunDescarga", municipio.cMunDescarga);
  d.SetText("xMunDescarga", municipio.xMunDescarga);
  d.SetText("Chave", documento.chave);
  bool primeira_transp = true;
  for (const auto& transp : documento.unidades) {
    if (!primeira_transp) d.Append();
    primeira_transp = false;
    d.SetText("idUnidTransp", transp.idUnidTransp);
    bool primeira_carga = true;
    for (const auto& carga : transp.infUnidCarga) {
      if (!primeira_carga) d.Append();
      primeira_carga = false;
      d.SetText("idUnidCarga", carga.idUnidCarga);
    }
  }
}

}  // namespace

void CarregaDocumentos(DAMDFeDatasets& ds, const mdfe::TMDFe& mdfe) {
  Dataset& d = ds.Get("Documentos");
  // The CT and NF entries are printed without an access key. Their Chave is this issuer text
  // followed by series and number, such as "1-123" after the eight blanks.
  const std::string emitente = FormatarCNPJouCPF(mdfe.emit.CNPJCPF) + std::string(8, ' ');
  for (const auto& municipio : mdfe.infDoc.infMunDescarga) {
    for (const auto& cte : municipio.infCTe)
      Adiciona(d, municipio, {"CTe", FormatarChaveAcesso(cte.chCTe), cte.infUnidTransp});
    for (const auto& ct : municipio.infCT)
      Adiciona(d, municipio, {"CT", emitente + std::to_string(ct.serie) + "-" + ct.nCT, ct.infUnidTransp});
    for (const auto& nfe : municipio.infNFe)
      Adiciona(d, municipio, {"NFe", FormatarChaveAcesso(nfe.chNFe), nfe.infUnidTransp});
    for (const auto& nf : municipio.infNF) {
      Adiciona(d, municipio,
               {"NF", emitente + std::to_string(nf.serie) + "-" + std::to_string(nf.nNF), nf.infUnidTransp});
    }
    for (const auto& transp : municipio.infMDFeTransp)
      Adiciona(d, municipio, {"MDF-e", FormatarChaveAcesso(transp.chMDFe), transp.infUnidTransp});
  }
}

}  // namespace tarvo::printing::damdfe
