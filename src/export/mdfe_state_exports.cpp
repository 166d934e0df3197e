// The exports that manage the MDF-e family's state: the component's settings and the current MDF-e.
#include <string>

#include "export/boundary.h"
#include "export/init_settings.h"
#include "export/mdfe_state.h"
#include "foundation/codes/codes.h"
#include "foundation/core/files.h"
#include "tarvo_dfe.h"

using namespace tarvo;
using namespace tarvo::exports;

extern "C" {

TarvoText TARVO_CALL MDFe_Init(const char* Certificado, const char* UF, const char* /*Biblioteca*/,
                               int32_t TipoAmbiente) {
  return Guard([&] {
    // The document is added before this call's settings apply: a later call's document takes the previous ones.
    if (!CreateMDFeComponent()) EmptyManifestos();
    AddManifesto();
    mdfe::TZarqMDFe& component = RequireMDFe();
    const std::string folder = ApplicationPath();
    mdfe::TConfiguracoesMDFe& config = component.Configuracoes;
    config.WebServices.AguardarConsultaRet = 0;
    config.WebServices.AjustaAguardaConsultaRet = false;
    config.WebServices.SetIntervaloTentativas(0);
    config.WebServices.SetTentativas(5);
    ApplyHostChoices(component, Certificado, UF, TipoAmbiente);
    config.Geral.VersaoDF = mdfe::ve300;
    config.Arquivos.PathMDFe = folder + "\\MDFe\\Autorizados\\";
    config.Arquivos.PathEvento = folder + "\\MDFe\\Eventos\\";
    config.Arquivos.SetPathSalvar(folder + "\\MDFe\\Docs\\");
    config.Arquivos.SetPathSchemas(folder + "\\Schemas\\MDFe\\");
    config.Arquivos.SepararPorCNPJ = true;
    config.Arquivos.SetSepararPorMes(true);
    SelectWindowsBackEnds(component);
    component.SetDAMDFE(MDFeGlobals().damdfe);
    return std::string("OK");
  });
}

TarvoText TARVO_CALL MDFe_LimparMDFe() {
  return Guard([] {
    RequireMDFe();
    EmptyManifestos();
    return std::string("OK");
  });
}

}  // extern "C"
