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

}  // namespace

std::string CombinedText(std::string_view stored, std::string_view processed, const std::vector<std::string>& events,
                         std::string_view versao, const CombinedFileNames& names,
                         const RegistrationCheck& event_check) {
  if (!HoldsItsOwnProtocol(processed, names.document) ||
      !DocumentSignatureError(processed, names.document.shape).empty()) {
    return {};
  }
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
  for (const std::string& event : events) keep(StandaloneElement(event, kind.name_space));
  // Under the wrapper, which has no namespace, each event declares its own.
  const XmlElement wrapper = XmlElement::Document(stored).Child(names.root).Child(names.events);
  for (const XmlElement& event : wrapper.Children(kind.root)) keep(std::string(event.Raw()));
  if (kept.empty()) return {};

  std::string document;
  for (const XmlElement& part : XmlElement::Document(processed).Child().Children()) {
    document += ElementForParent(processed, part.Raw(), {});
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
