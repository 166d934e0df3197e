// Manifests of each modal for the DAMDFE tests, made of invented parties and keys.
#pragma once

#include <string>

#include "mdfe/document/model.h"
#include "mdfe/services/event_model.h"

namespace tarvo::printing::damdfe::test {

inline constexpr char kChave[] = "35261211222333000181580010000001231123456780";
inline constexpr char kQrCode[] =
    "https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=35261211222333000181580010000001231123456780&tpAmb=2";

// A layout 3.00 manifest of the modal, authorised, with two CT-e (the first with transport and cargo units), one
// NF-e, a tractor with two drivers, a trailer, a toll voucher, two CIOT, insurance and a dangerous product.
mdfe::TMDFe Manifesto(mdfe::TModalMDFe modal = mdfe::moRodoviario);

// A path as the tools see it: the printer ends its Windows folders with a backslash.
inline std::string Slashes(std::string path) {
  for (char& c : path) c = c == '\\' ? '/' : c;
  return path;
}

// Adds a closing event of the manifest above, registered by the authoriser.
void AdicionaEncerramento(mdfe::TEventoMDFe& evento, TkfnTipoAmbiente ambiente = taHomologacao);

}  // namespace tarvo::printing::damdfe::test
