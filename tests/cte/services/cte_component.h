// A CT-e component for tests: its own folders, the national schemas (or their stand-ins) and the test issuer's
// certificate, signing through libxml2 over OpenSSL.
#pragma once

#include <string>

#include "cte/document/documents.h"
#include "cte/services/component.h"
#include "support/tools.h"

namespace tarvo::cte::test {

class TestComponent {
 public:
  explicit TestComponent(TModeloCTe modelo = moCTe);

  // A new document of the case, issued under the test certificate's CNPJ, unsigned and without a protocol.
  Conhecimento& AddDocument(const DocumentCase& c);
  // The folder where the component saves CT-e files (no sub-folders are configured).
  std::string CTeFolder() const { return folder.File("cte"); }

  tarvo::test::TempDir folder;
  TZarqCTe component;
};

// A road CT-e of layout 4.00.
inline constexpr DocumentCase kRodo400{"Rodo400", 57, ve400, tcNormal, mdRodoviario, cst00, tsNormal, false, false};

// xmlsec1's verdict on the signature of infCte, with the chain judged against the test authority; empty when valid.
std::string XmlsecErrors(const std::string& xml);

}  // namespace tarvo::cte::test
