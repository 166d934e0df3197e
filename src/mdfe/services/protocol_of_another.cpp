/*
 * Builds the Portuguese message from the protocol's key, cut to its digits, and the sent key,
 * quoted as given.
 */
#include "mdfe/services/protocol_of_another.h"

#include "foundation/text/strings.h"

namespace tarvo::mdfe {

std::string ProtocolOfAnotherManifest(std::string_view key, std::string_view sent, std::string_view as) {
  const std::string digits = OnlyNumber(key);
  // A key with no digits at all reads "um protocolo sem chave".
  const std::string whose = digits.empty() ? "um protocolo sem chave" : "o protocolo do MDF-e " + digits;
  const std::string named = sent.empty() ? std::string() : " (" + std::string(sent) + ")";
  return "A resposta traz " + whose + ", que não é o do MDF-e " + std::string(as) + named + ": nada dele foi tomado.";
}

}  // namespace tarvo::mdfe
