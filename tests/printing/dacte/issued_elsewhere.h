// CT-e as other issuers send them, written by hand from the national layout and read with the library's reader:
// parties left out, a recipient abroad, an issuer without a post code, a multimodal CT-e with its own insurance.
// The names, numbers and keys are invented.
#pragma once

#include <string>

#include "cte/document/model.h"

namespace tarvo::printing::dacte::test {

// A road CT-e of layout 4.00 in production. Its issuer has no post code; its sender is in São Paulo; its recipient,
// who takes the service, is in Argentina (UF EX, no post code, an empty CNPJ, no phone).
std::string ForeignRecipientXml();
// The same CT-e without a recipient: the sender takes the service.
std::string NoRecipientXml();
// The same CT-e carried multimodally: its insurance lies in the multimodal group.
std::string MultimodalXml();
// The text read into a model.
cte::TCTe ReadCTe(const std::string& xml);

}  // namespace tarvo::printing::dacte::test
