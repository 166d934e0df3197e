// The MDF-e family of the exports pointed at the loopback authoriser, and a manifest that it authorises, for the
// tests that go the whole road a host goes.
#pragma once

#include <string>

#include "support/authoriser.h"
#include "support/test_pki.h"
#include "support/tools.h"

namespace tarvo::exports {

// The CT-e that a carrier's manifest of FillThroughExports lists, and the NF-e of an own-cargo one.
inline constexpr char kListedCTeKey[] = "35240511222333000181570010000001231123456707";
inline constexpr char kListedNFeKey[] = "35240544555666000181550010000045671234567814";

// After MDFe_Init, what it cannot set: `certificate` as this machine's, the authoriser's addresses in place of the
// homologation's, and the stored files in `folder`.
void UseMDFeAuthoriser(const test::Authoriser& authoriser, const test::TempDir& folder,
                       const test::TestCertificate& certificate = test::TestPki::Get().Issuer());

// Fills the current manifest through the exports only, as a host does: a road manifest of layout 3.00 by the test's
// issuer, a carrier's listing a CT-e or an own-cargo one listing an NF-e, its numeric code `cMDF` (0 lets the writer
// draw one), issued at `dhEmi`.
void FillThroughExports(int nMDF, bool own_cargo = false, int cMDF = 0,
                        const std::string& dhEmi = "10/05/2024 14:30:00");

}  // namespace tarvo::exports
