// CT-e documents filled in code for the form tests, one per situation the printed sheet must show. The names,
// numbers and keys are invented.
#pragma once

#include <string>

#include "cte/document/model.h"

namespace tarvo::printing::dacte::test {

// An authorised road CT-e of layout 4.00 in production: every party, three value components, four NF-e, an ICMS 00
// tax, observations and a QR code.
cte::TCTe RoadCTe();
// The same CT-e carried by air, by water, as a CT-e OS (model 67).
cte::TCTe AirCTe();
cte::TCTe WaterCTe();
cte::TCTe ServiceCTe();
// A 44-digit access key with its check digit, for number `numero` of model `modelo`.
std::string SampleKey(int numero, int modelo = 57, int tpEmis = 1);
// Sets infCTe.Id and the QR code from a fresh key.
void SetKey(cte::TCTe& cte, int tpEmis = 1);

}  // namespace tarvo::printing::dacte::test
