// What CTe_Init and MDFe_Init set alike on their family's component.
#pragma once

#include <cstdint>

#include "framework/component/dfe_component.h"

namespace tarvo::exports {

// The certificate's serial number, the state (an unknown one leaves the previous), the environment (any code but 2
// is production), a normal emission and saved requests and replies.
void ApplyHostChoices(TZarqDFe& component, const char* certificado, const char* uf, std::int32_t tipo_ambiente);
// Certificates from the Windows store, WinHTTP, the Windows signing back-end and TLS 1.2.
void SelectWindowsBackEnds(TZarqDFe& component);

}  // namespace tarvo::exports
