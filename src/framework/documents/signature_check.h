// Checking the signature of a stored fiscal document, alike for the CT-e and the MDF-e.
#pragma once

#include <string>
#include <string_view>

namespace tarvo {

class TDFeSSL;

// Whether the signature over `signed_element` ("infCte", "infMDFe") of the document element `grupo` in
// `signed_text` holds. The text must hold that one document and one signed element, its Id the signature's
// reference (DocumentStructureError, framework/security/document_signature.h), so that what a reader takes from the
// text is what was verified; that element is then checked by the facade. `erro` gets the reason of a failure:
// "Documento não assinado" for an empty text (which is not signed here), grupo + " não encontrada no XML" without
// the element, the structure's fault, else the facade's.
bool VerifyDocumentSignature(TDFeSSL& ssl, std::string_view signed_text, std::string_view grupo,
                             std::string_view name_space, std::string_view signed_element, std::string& erro);

}  // namespace tarvo
