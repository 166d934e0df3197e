#include "framework/documents/downloaded_document.h"

#include <exception>

#include "foundation/core/errors.h"
#include "foundation/xml/xml_text.h"
#include "framework/component/dfe_component.h"
#include "platform/file_system.h"

namespace tarvo {

std::string StoreDownloadedDocument(TZarqDFe& component, const std::string& path, const std::string& text,
                                    const StoredDocumentNames& names) {
  try {
    const StoreVerdict verdict = JudgeStore(path, text, names);
    switch (verdict.outcome) {
      case StoreVerdict::kKeep:
        return {};
      case StoreVerdict::kRefuse:
        return verdict.reason;
      case StoreVerdict::kWrite:
        break;
    }
    // Gravar reports through the component's handler: with one that takes the report, only its result is known.
    if (!component.Gravar(path, text)) return "Erro ao salvar: " + platform::DisplayPath(path);
    return {};
  } catch (const std::exception& e) {
    return ErrorMessage(e);
  }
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
