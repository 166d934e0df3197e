// The payments of the transport operation as INI sections, shared by the document and its event list.
#pragma once

#include "foundation/core/ini_file.h"
#include "mdfe/document/payment.h"

namespace tarvo::mdfe {

// "infPag" + i3 with "Comp" + i3 + j3, "infPrazo" + i3 + j3 and "infBanc" + i3.
void WritePaymentsIni(IniFile& ini, const TinfPagCollection& payments);
// Appends the payments when section "infPag001" exists. `with_alto_desempenho` reads "indAltoDesemp" too.
void ReadPaymentsIni(const IniFile& ini, TinfPagCollection& payments, bool with_alto_desempenho);

}  // namespace tarvo::mdfe
