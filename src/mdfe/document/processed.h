// The authorisation protocol of a manifest, and the builder of mdfeProc.
#pragma once

#include <string>
#include <string_view>

#include "foundation/xml/processed_document.h"

namespace tarvo::mdfe {

inline constexpr std::string_view kMDFeNamespace = "http://www.portalfiscal.inf.br/mdfe";

// Inside a TMDFe it holds the protocol. As a builder, set XML_MDFe, XML_Prot and Versao, and call GerarXML.
class TProcMDFe : public ProcessedDocument {
 public:
  // Used only when both texts are empty: the document, and one reply that holds its protocol.
  std::string PathMDFe;
  std::string PathRetConsReciMDFe;
  std::string PathRetConsSitMDFe;
  std::string chMDFe;
  std::string XML_MDFe;  // any text that holds the MDFe element
  // The protMDFe element. Inside a TMDFe: the authority's, as a read or a query took it, in its namespaces.
  std::string XML_Prot;

  // Builds mdfeProc into Gerador. When it cannot, the result is false and Gerador holds alerts and no text.
  bool GerarXML();

  // Takes the authority's protocol of a reply into a manifest: the protocol's own fields (never the answer's
  // status, text or version), the key the answer names and the protocol's text.
  void TakeProtocol(const TProcMDFe& protocol, const std::string& key, const std::string& text);
};

}  // namespace tarvo::mdfe
