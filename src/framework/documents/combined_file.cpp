#include "framework/documents/combined_file.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "foundation/core/errors.h"
#include "foundation/text/strings.h"
#include "foundation/xml/element.h"
#include "foundation/xml/escape.h"
#include "foundation/xml/namespaces.h"
#include "foundation/xml/xml_text.h"
#include "framework/component/dfe_component.h"
#include "framework/security/document_signature.h"
#include "platform/file_system.h"

namespace tarvo {

const CombinedFileNames kCombinedCTe{"CTeDFe", "procCTe", "procEventoCTe", kStoredCTe, kEventoCTe};
const CombinedFileNames kCombinedMDFe{"MDFeDFe", "procMDFe", "procEventoMDFe", kStoredMDFe, kEventoMDFe};

namespace {

std::string EventId(std::string_view event, const RegistrationKind& kind) {
  return XmlElement::Document(event).Child(kind.root).Child(kind.request).Child(kind.request_info).Attribute("Id");
}

std::string Tag(std::string_view name, std::string_view versao) {
  return "<" + std::string(name) + (versao.empty() ? "" : " versao=\"" + EscapeXml(versao) + "\"") + ">";
}

// A processed document as the authority attested it: a protocol of its own, and its own signature verifying.
bool Verified(std::string_view text, const StoredDocumentNames& names) {
  return !text.empty() && HoldsItsOwnProtocol(text, names) && DocumentSignatureError(text, names.shape).empty();
}

}  // namespace

std::string CombinedText(std::string_view stored, std::string_view processed, const std::vector<std::string>& events,
                         std::string_view versao, const CombinedFileNames& names,
                         const RegistrationCheck& event_check) {
  if (!Verified(processed, names.document)) return {};
  const XmlElement stored_root = XmlElement::Document(stored).Child(names.root);
  const RegistrationKind& kind = names.event;
  std::vector<std::string> ids;
  std::string kept;
  const auto keep = [&](const std::string& event) {
    if (!RegistrationError(event, event_check).empty()) return;
    const std::string id = EventId(event, kind);
    if (std::find(ids.begin(), ids.end(), id) != ids.end()) return;
    ids.push_back(id);
    kept += event;
  };
  // What the file holds was registered first: a reply's copy of an event, changed and signed again or with another
  // answer, never takes its place. Under the wrapper, which has no namespace, each event declares its own.
  for (const XmlElement& event : stored_root.Child(names.events).Children(kind.root)) keep(std::string(event.Raw()));
  for (const std::string& event : events) keep(StandaloneElement(event, kind.name_space));
  if (kept.empty()) return {};

  // Likewise the processed document: one of this key that the file holds under a protocol of its own stays.
  const XmlElement stored_processed = stored_root.Child(names.processed);
  const std::string_view held = stored_processed ? stored_processed.Raw() : std::string_view();
  const bool keep_stored =
      Verified(held, names.document) && SignedId(held, names.document) == SignedId(processed, names.document);
  std::string document;
  if (keep_stored) {
    for (const XmlElement& part : stored_processed.Children()) document += part.Raw();
  } else {
    for (const XmlElement& part : XmlElement::Document(processed).Child().Children()) {
      document += ElementForParent(processed, part.Raw(), {});
    }
  }
  return "<" + std::string(names.root) + ">" + Tag(names.processed, versao) + document + "</" +
         std::string(names.processed) + ">" + Tag(names.events, versao) + kept + "</" + std::string(names.events) +
         "></" + std::string(names.root) + ">";
}

std::string StoreCombinedFile(TZarqDFe& component, const std::string& path, std::string_view processed,
                              const std::vector<std::string>& events, std::string_view versao,
                              const CombinedFileNames& names, const RegistrationCheck& event_check, std::string& text) {
  text.clear();
  std::string error;
  std::optional<std::string> stored;
  try {
    stored = StoredText(path, error);
    if (error.empty())
      text = CombinedText(stored.value_or(std::string()), processed, events, versao, names, event_check);
  } catch (const std::exception& e) {
    return ErrorMessage(e);
  }
  return StoreAsJudged(component, path, text, [&]() -> StoreVerdict {
    if (!error.empty()) {
      return {StoreVerdict::kRefuse, "O arquivo armazenado não pôde ser lido e não foi substituído: " +
                                         platform::DisplayPath(path) + "\r\n" + error};
    }
    // Nothing verified to combine, or the file holds this very text.
    if (text.empty() || (stored && SameStoredText(*stored, text))) return {StoreVerdict::kKeep, {}};
    return {StoreVerdict::kWrite, {}};
  });
}

}  // namespace tarvo
