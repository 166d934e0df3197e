// The CT-e family of the exports pointed at the loopback authoriser, and a CT-e that it authorises, for the tests
// that go the whole road a host goes.
#pragma once

#include <string>

#include "support/authoriser.h"
#include "support/tools.h"

namespace tarvo::exports {

// After CTe_Init: the services of São Paulo in homologation at `authoriser`, as a host's ZarqCTeServicos.ini beside
// it would name them; the stored files in `folder`; the schemas of the tests; no preview waiting for a person.
void UseAuthoriser(const test::Authoriser& authoriser, const test::TempDir& folder);

// Fills the current CT-e as a host does: number `nCT`, issued now by the test's issuer, carrying one NF-e whose
// transport unit has a seal. `issued` (a result date-time) takes the place of now: a host that fills the same CT-e
// again after a crash.
void FillAuthorisable(int nCT, const std::string& issued = {});

// The field at `index` (from 0) of a result whose fields are joined by "|".
std::string Field(const std::string& text, int index);

}  // namespace tarvo::exports
