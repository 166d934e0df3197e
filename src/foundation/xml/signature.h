// The text of an enveloped XML signature. Nothing is computed here.
#pragma once

#include <string>
#include <string_view>

#include "foundation/xml/element.h"
#include "foundation/xml/generator.h"

namespace tarvo {

enum TSSLDgst : int { dgstMD2, dgstMD4, dgstMD5, dgstRMD160, dgstSHA, dgstSHA1, dgstSHA256, dgstSHA512 };

inline constexpr std::string_view kXmlDsigNamespace = "http://www.w3.org/2000/09/xmldsig#";

// The values of an existing RSA-SHA1 signature, kept so that a document can be written again with it.
class TSignature {
 public:
  TGerador Gerador;
  std::string URI;
  std::string DigestValue;
  std::string SignatureValue;
  std::string X509Certificate;

  // Both touch the four values only.
  void Clear();
  void Assign(const TSignature& Source);
  // Takes the four values from the first signature inside `parent`; without one they are emptied.
  void ReadFrom(const XmlElement& parent);

  // Writes the block into Gerador. False when Gerador holds an alert, as it does after any value of more than 999
  // characters; the text is complete all the same.
  bool GerarXML();
  // Appends the block to a document, indented when the document is.
  void AppendTo(TGerador& document);
};

// The block with empty values, for a signer to fill in. `URI` comes without its "#"; `IdSignature` is empty, or a
// blank and an attribute. Any digest but SHA-256 and SHA-512 gives SHA-1.
std::string SignatureElement(std::string_view URI, bool AddX509Data, std::string_view IdSignature = {},
                             TSSLDgst Digest = dgstSHA1);

}  // namespace tarvo
