/*
 * Looks up the printed captions of units and transport modes, and the abbreviation of a state
 * number, in constant tables. A value with no row gives an empty text, which the unit lookup alone
 * replaces with a caption of its own.
 */
#include "foundation/codes/codes.h"

#include <algorithm>

#include "foundation/fiscal/states.h"

namespace tarvo {
namespace {

constexpr CodeTable<TUnidMed, 6> kUnitCaptions{
    {{uM3, "M3"}, {uKG, "KG"}, {uTON, "TON"}, {uUNIDADE, "UND"}, {uLITROS, "LT"}, {uMMBTU, "MMBTU"}}};

constexpr CodeTable<TkfteModal, 6> kModalCaptions{{{mdRodoviario, "RODOVIÁRIO"},
                                                   {mdAereo, "AÉREO"},
                                                   {mdAquaviario, "AQUAVIÁRIO"},
                                                   {mdFerroviario, "FERROVIÁRIO"},
                                                   {mdDutoviario, "DUTOVIÁRIO"},
                                                   {mdMultimodal, "MULTIMODAL"}}};

}  // namespace

std::string UnidMedToDescricaoStr(TUnidMed t) {
  const std::string caption = kUnitCaptions.ToCode(t);
  return caption.empty() ? "NÃO DEFINIDO" : caption;
}

std::string TpModalToStrText(TkfteModal t) { return kModalCaptions.ToCode(t); }

std::string CUFtoUF(int CUF) {
  // The search compares the number with each row's `code`; reaching the end of the table means
  // that no state has it.
  const auto* found = std::ranges::find(kStates, CUF, &StateInfo::code);
  return found != std::end(kStates) ? std::string(found->uf) : std::string();
}

}  // namespace tarvo
