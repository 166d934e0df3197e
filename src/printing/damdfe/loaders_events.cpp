// Eventos: one record per event of the event report.
#include "foundation/fiscal/access_key.h"
#include "foundation/validation/formatters.h"
#include "printing/damdfe/datasets.h"

namespace tarvo::printing::damdfe {
namespace {

// Characters `first` to `last` of the key, counted from 1.
std::string Trecho(const std::string& chave, std::size_t first, std::size_t last) {
  if (chave.size() < first) return {};
  return chave.substr(first - 1, last - first + 1);
}

}  // namespace

bool DAMDFeDatasets::CarregaDadosEventos(const std::vector<EventoImpresso>& eventos) {
  Dataset& d = Get("Eventos");
  d.Clear();
  bool homologacao = false;
  for (const EventoImpresso& e : eventos) {
    d.Append();
    d.SetText("DescricaoTipoEvento", e.DescricaoTipoEvento);
    d.SetText("Modelo", Trecho(e.chMDFe, 21, 22));
    d.SetText("Serie", Trecho(e.chMDFe, 23, 25));
    d.SetText("Numero", Trecho(e.chMDFe, 26, 34));
    d.SetText("MesAno", Trecho(e.chMDFe, 5, 6) + "/" + Trecho(e.chMDFe, 3, 4));
    d.SetText("Barras", e.chMDFe);
    d.SetText("ChaveAcesso", FormatarChaveAcesso(e.chMDFe));
    d.SetInteger("cOrgao", e.cOrgao);
    d.SetText("tpAmb", e.tpAmb == taHomologacao ? "HOMOLOGAÇÃO - SEM VALOR FISCAL" : "PRODUÇÃO");
    homologacao = homologacao || e.tpAmb == taHomologacao;
    d.SetDateTime("dhEvento", e.dhEvento);
    d.SetText("TipoEvento", e.TipoEvento);
    d.SetText("DescEvento", e.DescEvento);
    d.SetInteger("nSeqEvento", e.nSeqEvento);
    d.SetText("versaoEvento", e.versaoEvento);
    d.SetInteger("cStat", e.cStat);
    d.SetText("xMotivo", e.xMotivo);
    d.SetText("nProt", e.nProtRetorno);
    d.SetDateTime("dhRegEvento", e.dhRegEvento);
    d.SetText("xJust", e.xJust);
    d.SetText("xNome", e.xNome);
    if (!e.CPF.empty()) d.SetText("CPF", FormatarCPF(e.CPF));
    d.SetText("nProtEvento", e.nProt);
    d.SetDateTime("dtEnc", e.dtEnc);
    d.SetInteger("cUf", e.cUF);
    d.SetInteger("cMun", e.cMun);
  }
  return homologacao;
}

}  // namespace tarvo::printing::damdfe
