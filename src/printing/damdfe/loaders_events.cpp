// Eventos: one record per event of the event report.
#include "foundation/fiscal/access_key.h"
#include "foundation/validation/formatters.h"
#include "printing/damdfe/datasets.h"

namespace tarvo::printing::damdfe {
namespace {

// Characters `first` to `last` of the key, counted from 1.
std::string Trecho(const std::string& chave, std::size_t first, std::size_t last) {
  // The test keeps substr from throwing on a key that ends too early, and a key that ends inside
  // the range gives what there is. Positions 21 to 22 become substr(20, 2).
  if (chave.size() < first) return {};
  return chave.substr(first - 1, last - first + 1);
}

}  // namespace

bool DAMDFeDatasets::CarregaDadosEventos(const mdfe::TEventoMDFe& evento) {
  Dataset& d = Get("Eventos");
  // Needed here because LimpaDados leaves Eventos alone.
  d.Clear();
  bool homologacao = false;
  for (const mdfe::TInfEventoCollectionItem& item : evento.Evento) {
    const mdfe::TInfEvento& e = item.InfEvento;
    const mdfe::TDetEvento& det = e.detEvento;
    const mdfe::TRetInfEvento& ret = item.RetInfEvento;
    d.Append();
    d.SetText("DescricaoTipoEvento", mdfe::TInfEvento::DescricaoTipoEvento(e.tpEvento));
    d.SetText("Modelo", Trecho(e.chMDFe, 21, 22));
    d.SetText("Serie", Trecho(e.chMDFe, 23, 25));
    d.SetText("Numero", Trecho(e.chMDFe, 26, 34));
    // The key holds the year before the month, so its characters 3 to 6 are swapped: "2403" prints
    // as "03/24".
    d.SetText("MesAno", Trecho(e.chMDFe, 5, 6) + "/" + Trecho(e.chMDFe, 3, 4));
    d.SetText("Barras", e.chMDFe);
    d.SetText("ChaveAcesso", FormatarChaveAcesso(e.chMDFe));
    d.SetInteger("cOrgao", e.Orgao());
    d.SetText("tpAmb", e.tpAmb == taHomologacao ? "HOMOLOGAÇÃO - SEM VALOR FISCAL" : "PRODUÇÃO");
    // Once set the flag stays set, so one homologation event marks the whole report, wherever it
    // stands in the list. PrepareEvento hands it to the HOMOLOGACAO variable.
    homologacao = homologacao || e.tpAmb == taHomologacao;
    d.SetDateTime("dhEvento", e.dhEvento);
    d.SetText("TipoEvento", e.TipoEvento());
    d.SetText("DescEvento", e.DescEvento());
    d.SetInteger("nSeqEvento", e.nSeqEvento);
    d.SetText("versaoEvento", e.versaoEvento);
    d.SetInteger("cStat", ret.cStat);
    d.SetText("xMotivo", ret.xMotivo);
    d.SetText("nProt", ret.nProt);
    d.SetDateTime("dhRegEvento", ret.dhRegEvento);
    d.SetText("xJust", det.xJust);
    d.SetText("xNome", det.xNome);
    // An event without a CPF leaves the field unset instead of passing empty text to the
    // formatter.
    if (!det.CPF.empty()) d.SetText("CPF", FormatarCPF(det.CPF));
    d.SetText("nProtEvento", det.nProt);
    d.SetDateTime("dtEnc", det.dtEnc);
    d.SetInteger("cUf", det.cUF);
    d.SetInteger("cMun", det.cMun);
  }
  return homologacao;
}

}  // namespace tarvo::printing::damdfe
