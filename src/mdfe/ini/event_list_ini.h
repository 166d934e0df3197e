// The INI form of an MDF-e event list, which is only read: [EVENTO] with the lot, "EVENTO" + i3 per event with the
// union of the detail fields, and the document, trip and payment sections that every event shares.
#pragma once

#include <string_view>

#include "foundation/core/ini_file.h"
#include "mdfe/services/event_model.h"

namespace tarvo::mdfe {

// Empties the list, then reads the lot number and the events from INI text or from the INI file named
// (LerIniArquivoOuString). A date that is no date throws EConvertError, and the events read before it stay.
void IniToEventoMDFe(std::string_view ini_or_file, TEventoMDFe& request);
void IniToEventoMDFe(const IniFile& ini, TEventoMDFe& request);

}  // namespace tarvo::mdfe
