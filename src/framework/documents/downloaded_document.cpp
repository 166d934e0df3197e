#include "framework/documents/downloaded_document.h"

#include <exception>

#include "foundation/core/errors.h"
#include "foundation/xml/xml_text.h"

namespace tarvo {

std::string StoreDownloadedDocument(TZarqDFe& component, const std::string& path, const std::string& text,
                                    const StoredDocumentNames& names) {
  return StoreAsJudged(component, path, text, [&] { return JudgeStore(path, text, names); });
}

std::string StoreDownloadedEvent(TZarqDFe& component, const std::string& path, const std::string& text,
                                 const RegistrationCheck& check) {
  try {
    // The judge gives the reason again when no form is a registration.
    std::string ignored;
    return StoreRegistered(component, path, RegistrationForm(RemoverDeclaracaoXML(text), check, ignored), check);
  } catch (const std::exception& e) {
    return ErrorMessage(e);
  }
}

}  // namespace tarvo
