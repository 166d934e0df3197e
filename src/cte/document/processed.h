// The authorisation protocol of a CT-e, and the builder of cteProc, cteOSProc and GTVeProc.
#pragma once

#include <string>
#include <string_view>

#include "foundation/xml/processed_document.h"

namespace tarvo::cte {

// The processed wrapper and the document element of a model number: cteProc/CTe, cteOSProc/CTeOS, GTVeProc/GTVe.
ProcessedLayout::Names ProcessedNames(int modelo);
extern const ProcessedLayout kProcessedCTe;

// Inside a TCTe it holds the protocol. As a builder, set XML_CTe, XML_prot and Versao, and call GerarXML.
class TProcCTe : public ProcessedDocument {
 public:
  // Used only when both texts are empty: the document, and one reply that holds its protocol.
  std::string PathCTe;
  std::string PathRetConsReciCTe;
  std::string PathRetConsSitCTe;
  std::string chCTe;
  std::string XML_CTe;   // any text that holds the CTe, CTeOS or GTVe element
  std::string XML_prot;  // the protCTe element

  // Builds the processed document into Gerador; the wrapper follows the model digits of the key. When it cannot,
  // the result is false and Gerador holds alerts and no text. A protocol number that no reply replaces is kept.
  bool GerarXML();
};

}  // namespace tarvo::cte
