#include "cte/document/processed.h"

#include <cstddef>

#include "cte/document/codes.h"

namespace tarvo::cte {

namespace {

// Characters 21 and 22 of the key hold the model; 57 when they are not a number.
ProcessedLayout::Names NamesOfKey(std::string_view key) {
  int modelo = 57;
  if (key.size() >= 22 && key[20] >= '0' && key[20] <= '9' && key[21] >= '0' && key[21] <= '9') {
    modelo = (key[20] - '0') * 10 + (key[21] - '0');
  }
  return ProcessedNames(modelo);
}

}  // namespace

ProcessedLayout::Names ProcessedNames(int modelo) {
  if (modelo == 64) return {"GTVeProc", "GTVe"};
  if (modelo == 67) return {"cteOSProc", "CTeOS"};
  return {"cteProc", "CTe"};
}

const ProcessedLayout kProcessedCTe{"CTe", kNamespaceCTe, NamesOfKey};

bool TProcCTe::GerarXML() {
  // A call that builds nothing must not leave an earlier call's document behind, nor lose the caller's number.
  Gerador.ArquivoFormatoXML.clear();
  const std::string caller_nProt = nProt;
  const bool built = Build(kProcessedCTe, {PathCTe, PathRetConsReciCTe, PathRetConsSitCTe, chCTe, XML_CTe, XML_prot});
  if (nProt.empty()) nProt = caller_nProt;
  return built;
}

}  // namespace tarvo::cte
