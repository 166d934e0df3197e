// Made-up manifests for the tests: every number carries valid check digits, and nothing belongs to anyone.
#pragma once

#include <string>

#include "mdfe/document/model.h"

namespace tarvo::test {

inline constexpr char kIssuerCnpj[] = "11222333000181";
inline constexpr char kOtherCnpj[] = "44555666000181";
inline constexpr char kThirdCnpj[] = "77888999000181";
inline constexpr char kCpf[] = "12345678909";
inline constexpr char kOtherCpf[] = "98765432100";
inline constexpr char kCteKey[] = "35240511222333000181570010000001231123456707";
inline constexpr char kNfeKey[] = "35240544555666000181550010000045671234567814";
inline constexpr char kMdfeKey[] = "41240511222333000181580010000000771345678125";
inline constexpr int kSaoPaulo = 3550308;
inline constexpr int kCuritiba = 4106902;

// Only what every layout requires: issuer, road modal with a tractor and driver, one CT-e, totals.
void FillMinimal(mdfe::TMDFe& mdfe, mdfe::TVersaoMDFe version);

// Every group that the modal and layout can hold, with a signature; a protocol when `processed`. Layout 3.00 keeps
// to the national schema, so the paper documents (infCT, infNF) appear only in 1.00.
void FillComplete(mdfe::TMDFe& mdfe, mdfe::TModalMDFe modal, mdfe::TVersaoMDFe version, bool processed);

// Appends `count` CT-e (carriers) or NF-e to the first unloading municipality, each with one transport unit.
void AddDocuments(mdfe::TMDFe& mdfe, int count);

}  // namespace tarvo::test
