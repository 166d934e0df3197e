// The exports that manage the CT-e family's state: the component's settings and the current CT-e.
#include <string>

#include "cte/document/codes.h"
#include "cte/services/events/events.h"
#include "export/boundary.h"
#include "export/cte_state.h"
#include "export/init_settings.h"
#include "foundation/codes/codes.h"
#include "foundation/core/files.h"
#include "tarvo_dfe.h"

using namespace tarvo;
using namespace tarvo::exports;

extern "C" {

TarvoText TARVO_CALL CTe_Init(const char* Certificado, const char* UF, const char* /*Biblioteca*/,
                              const char* /*xTVersaoCTe*/, int32_t TipoAmbiente) {
  return Guard([&] {
    // A later call starts a fresh document with the settings the previous call left, but this call's layout.
    Conhecimento* added = nullptr;
    if (!CreateCTeComponent()) {
      EmptyConhecimentos();
      added = &AddConhecimento();
    }
    TZarqCTe& cte = RequireCTe();
    // Correction letters prepared for the documents just emptied are not sent with the next ones.
    cte.EventoCTe().Evento.Clear();
    const std::string folder = ApplicationPath();
    TConfiguracoesCTe& config = cte.Configuracoes;
    ApplyHostChoices(cte, Certificado, UF, TipoAmbiente);
    config.Arquivos.PathCTe = folder + "\\CTe\\Autorizados\\";
    config.Arquivos.PathInu = folder + "\\CTe\\Inutilizados\\";
    config.Arquivos.PathEvento = folder + "\\CTe\\Eventos\\";
    config.Arquivos.SetPathSalvar(folder + "\\CTe\\Docs\\");
    config.Arquivos.SetPathSchemas(folder + "\\Schemas\\CTe\\");
    config.Arquivos.SepararPorCNPJ = true;
    config.Arquivos.SetSepararPorMes(true);
    config.Geral.VersaoDF = cte::ve400;
    // A voiding of model 65 leaves layout 3.00 behind, which this call ends.
    if (added) added->CTe().infCTe.versao = cte::VersaoCTeToDbl(config.Geral.VersaoDF);
    SelectWindowsBackEnds(cte);
    cte.SetDACTE(CTeGlobals().dacte);
    return std::string("OK");
  });
}

TarvoText TARVO_CALL CTe_NovoCTe() {
  return Guard([] {
    if (RequireCTe().Conhecimentos().Count() == 0) AddConhecimento();
    return std::string("OK");
  });
}

TarvoText TARVO_CALL CTe_Limpar() {
  return Guard([] {
    RequireCTe().EventoCTe().Evento.Clear();
    EmptyConhecimentos();
    return std::string("OK");
  });
}

}  // extern "C"
