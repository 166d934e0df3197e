// The signature of a fiscal document, judged by its structure and the signature's own content, whichever back-end the
// component signs with: what the storing routes trust before they keep a document as authorised.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

// The names of one family's signed document.
struct DocumentShape {
  std::array<std::string_view, 3> documents;  // the document elements ("CTe", "CTeOS", "GTVe"); blanks unused
  std::string_view signed_element;            // "infCte", "infMDFe"
};

inline constexpr DocumentShape kShapeCTe{{"CTe", "CTeOS", "GTVe"}, "infCte"};
inline constexpr DocumentShape kShapeMDFe{{"MDFe"}, "infMDFe"};

// Empty when `text` holds exactly one document element and one signed element of the shape, as a reader walking
// the text and as libxml2 see it (names by their local part, whatever the prefix; comments and CDATA are not
// markup), the signed element a child of the document element, beside exactly one Signature whose one Reference's
// URI is "#" and the signed element's Id, byte for byte, and names no other element. Otherwise the reason, in words.
std::string DocumentStructureError(std::string_view text, const DocumentShape& shape);

// The Base64 digest of the signed element, recomputed as its Reference says (transforms and digest method); nothing
// when the structure above does not hold.
std::optional<std::string> SignedElementDigest(std::string_view text, const DocumentShape& shape);

// Empty when the structure above holds, the digest recomputed is the DigestValue, the SignatureValue is that of
// the certificate the signature carries (whose trust is not judged here) and that certificate, when it names a CNPJ
// or CPF, names the issuer of the access key in the signed element's Id (OtherHolder, signer_holder.h). Otherwise the
// reason, in words.
std::string DocumentSignatureError(std::string_view text, const DocumentShape& shape);

}  // namespace tarvo
