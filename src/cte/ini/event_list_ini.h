// The INI form of a CT-e event list, which is only read: [EVENTO] with the lot, "EVENTO" + i3 per event, and the
// detail sections that every event of the matching type shares.
#pragma once

#include <string_view>

#include "cte/services/events/event_request.h"
#include "foundation/core/ini_file.h"

namespace tarvo::cte {

// Empties the list, then reads the lot number and the events from INI text or from the INI file named
// (LerIniArquivoOuString). Load errors leave the list empty; a date that is no date throws EConvertError, and the
// events read before it stay.
void IniToEventoCTe(std::string_view ini_or_file, TEventoCTe& request);
void IniToEventoCTe(const IniFile& ini, TEventoCTe& request);

}  // namespace tarvo::cte
