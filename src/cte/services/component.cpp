/*
 * Implements the CT-e component's core: ownership of its parts, the two-way printer link, status
 * changes, and the choice of authoriser, version and address for a service. The service lookups
 * all follow one path: the configured model gives the table name, the emission type or state gives
 * the section, and the framework's base class reads the table. The container's documents use the
 * static status tests and the printer accessor. Operations such as sending or voiding are declared
 * by the class but not defined here.
 */
#include "cte/services/component.h"

#include <array>
#include <string>

#include "cte/services/events/events.h"
#include "cte/services/web_services.h"
#include "foundation/codes/codes.h"
#include "foundation/text/strings.h"
#include "framework/documents/status_codes.h"

namespace tarvo {

namespace {

// The contingency authoriser of an EPEC, by the state's code.
constexpr std::array<int, 23> kEpecPelaSvcSp{11, 12, 13, 14, 15, 16, 17, 21, 22, 23, 24, 25,
                                             27, 28, 29, 31, 32, 33, 41, 42, 43, 52, 53};
constexpr std::array<int, 4> kEpecPelaSvcRs{26, 35, 50, 51};

}  // namespace

TZarqCTe::TZarqCTe() : TZarqDFe(std::type_identity<TConfiguracoesCTe>{}, cte::kNamespaceCTe) {
  evento_cte_ = std::make_unique<TEventoCTe>();
  inut_cte_ = std::make_unique<TinutCTe>();
  web_services_ = std::make_unique<cte::TWebServices>(*this);
}

TZarqCTe::~TZarqCTe() {
  // The container's items read the component's settings: they go first, as the calls that read them do after.
  conhecimentos_.Clear();
}

void TZarqCTe::SetDACTE(TZarqCTeDACTEClass* value) {
  TZarqCTeDACTEClass* old = DACTE();
  if (value == old) return;
  // The link is dropped before the old printer hears of it, so that its mirror step finds nothing to undo here.
  dacte_ = {};
  if (old && old->ZarqCTE() == this) old->SetZarqCTE(nullptr);
  // The new link is in place before the printer is told, so DACTE() already answers the new
  // printer while SetZarqCTE runs.
  dacte_ = Link<TZarqCTeDACTEClass>(value);
  if (value) value->SetZarqCTE(this);
}

TZarqCTeDACTEClass& TZarqCTe::DACTEAssociado() const {
  TZarqCTeDACTEClass* printer = DACTE();
  if (!printer) throw EZarqCTeException("Componente DACTE não associado.");
  return *printer;
}

const cte::TCTe* TZarqCTe::PrimeiroConhecimento() const {
  // The pointer refers to a document the container owns, so it must not be kept after the
  // container is cleared.
  return conhecimentos_.Count() == 0 ? nullptr : &conhecimentos_[0].CTe();
}

void TZarqCTe::SetStatus(cte::TStatusZarqCTe value) {
  if (value == status_) return;
  // Stored before the handler runs, so a handler that calls Status() reads the new value.
  status_ = value;
  if (OnStatusChange) OnStatusChange(*this);
}

std::string TZarqCTe::GetNomeModeloDFe() const { return cte::ModeloCTeToPrefixo(Configuracoes.Geral.ModeloDF()); }

std::string TZarqCTe::GetNameSpaceURI() const { return cte::kNamespaceCTe; }

std::string TZarqCTe::GetUFFormaEmissao() const {
  switch (Configuracoes.Geral.FormaEmissao) {
    case teSVCAN:
      return "SVC-AN";
    case teSVCRS:
      return "SVC-RS";
    case teSVCSP:
      return "SVC-SP";
    case teDPEC: {
      // An EPEC goes to a contingency authoriser picked by the state's code: 31 is in the first
      // list and gives SVC-SP, 35 is in the second and gives SVC-RS. A code found in neither gives
      // an empty section name.
      const int uf = Configuracoes.WebServices.UFCodigo();
      if (StatusIn(kEpecPelaSvcSp, uf)) return "SVC-SP";
      if (StatusIn(kEpecPelaSvcRs, uf)) return "SVC-RS";
      return {};
    }
    default:
      return Configuracoes.WebServices.UF();
  }
}

void TZarqCTe::LerServicoDeParams(cte::TLayOutCTe layout, double& versao, std::string& url, std::string& servico,
                                  std::string& soap_action) {
  // The configured layout goes in as the starting version and the url goes in empty, so nothing
  // the caller left in either variable reaches the lookup.
  versao = cte::VersaoCTeToDbl(Configuracoes.Geral.VersaoDF);
  url.clear();
  TZarqDFe::LerServicoDeParams(GetNomeModeloDFe(), GetUFFormaEmissao(), Configuracoes.WebServices.Ambiente,
                               cte::LayOutToServico(layout), versao, url, servico, soap_action);
}

void TZarqCTe::LerServicoDeParams(cte::TLayOutCTe layout, double& versao, std::string& url) {
  std::string servico, soap_action;
  LerServicoDeParams(layout, versao, url, servico, soap_action);
}

std::string TZarqCTe::LerVersaoDeParams(cte::TLayOutCTe layout) {
  // Unlike the address lookup, this one names the state itself and not GetUFFormaEmissao, so a
  // contingency emission type does not change the section that is read.
  const double versao = TZarqDFe::LerVersaoDeParams(GetNomeModeloDFe(), Configuracoes.WebServices.UF(),
                                                    Configuracoes.WebServices.Ambiente, cte::LayOutToServico(layout),
                                                    cte::VersaoCTeToDbl(Configuracoes.Geral.VersaoDF));
  return VersionText(versao);
}

std::string TZarqCTe::GetURLConsulta(int cuf, TkfnTipoAmbiente tipo_ambiente, double /*versao*/) {
  // The table name is fixed as CTe, whatever model is configured, and the state comes from the
  // argument rather than the configuration.
  return LerURLDeParams("CTe", CUFtoUF(cuf), tipo_ambiente, "URL-ConsultaCTe", 0);
}

bool TZarqCTe::cStatConfirmado(int value) { return StatusIn(kStatusConfirmado, value); }
bool TZarqCTe::cStatProcessado(int value) { return StatusIn(kStatusProcessado, value); }
bool TZarqCTe::cStatCancelado(int value) { return StatusIn(kStatusCancelado, value); }

}  // namespace tarvo
