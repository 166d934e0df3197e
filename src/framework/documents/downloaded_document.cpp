#include "framework/documents/downloaded_document.h"

#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "foundation/core/errors.h"
#include "foundation/text/strings.h"
#include "foundation/xml/element.h"
#include "foundation/xml/xml_text.h"
#include "platform/file_system.h"

namespace tarvo {
namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// The names and values of an element's children, whatever their prefixes and the space between them.
Fields ChildFields(const XmlElement& element) {
  Fields fields;
  for (const XmlElement& child : element.Children()) fields.emplace_back(child.Name(), child.Value());
  return fields;
}

// Whether a stored document that holds its own protocol is the downloaded one: the same signed content and the
// same answer of the authority, in whatever form either was written.
bool SameAuthorisedDocument(std::string_view stored, std::string_view text, const StoredDocumentNames& names) {
  const std::optional<std::string> stored_digest = SignedElementDigest(stored, names.shape);
  const std::optional<std::string> digest = SignedElementDigest(text, names.shape);
  return stored_digest && digest && *stored_digest == *digest &&
         ChildFields(XmlElement::Document(stored).Find(names.protocol).Child("infProt")) ==
             ChildFields(XmlElement::Document(text).Find(names.protocol).Child("infProt"));
}

// A download is what the authority registered, so only a document that reads as one, whose signature verifies and
// that holds its own protocol, is stored; and it never takes the place of a signed document of its key with
// another content, which may have reached the authority, nor of an authorised one. A file that is kept for another
// text is a refusal here: the item is not stored, and the host is told why.
StoreVerdict JudgeDownload(std::string_view path, std::string_view text, const StoredDocumentNames& names) {
  const std::string where = platform::DisplayPath(path);
  std::string error;
  const std::optional<std::string> stored = StoredText(path, error);
  if (!error.empty() || (stored && SameStoredText(*stored, text))) return JudgeStore(path, text, names);

  const std::string refused = "O documento baixado " + OnlyNumber(SignedId(text, names)) + " não foi armazenado: ";
  const std::string structure = DocumentStructureError(text, names.shape);
  if (!structure.empty())
    return {StoreVerdict::kRefuse, refused + "o XML não tem a forma de um documento.\r\n" + structure};
  const std::string signature = DocumentSignatureError(text, names.shape);
  if (!signature.empty()) return {StoreVerdict::kRefuse, refused + "sua assinatura não confere.\r\n" + signature};
  if (!HoldsItsOwnProtocol(text, names)) {
    return {StoreVerdict::kRefuse, refused +
                                       "não traz o protocolo de autorização do próprio documento (sem protocolo, ou "
                                       "a chave ou o digVal do protocolo não é o do documento assinado)."};
  }

  if (stored) {
    if (HoldsItsOwnProtocol(*stored, names)) {
      if (SameAuthorisedDocument(*stored, text, names)) return {StoreVerdict::kKeep, {}};
      return {StoreVerdict::kRefuse,
              "O documento autorizado armazenado não é substituído pelo baixado, que é outro: " + where};
    }
    const std::optional<std::string> stored_digest = SignedElementDigest(*stored, names.shape);
    if (stored_digest && !HoldsProtocol(*stored, names) && stored_digest != SignedElementDigest(text, names.shape)) {
      return {StoreVerdict::kRefuse,
              "O documento assinado armazenado não é substituído pelo baixado, de outro conteúdo: " + where};
    }
  }
  StoreVerdict verdict = JudgeStore(path, text, names);
  if (verdict.outcome == StoreVerdict::kKeep && !verdict.reason.empty()) verdict.outcome = StoreVerdict::kRefuse;
  return verdict;
}

// Whether a stored registration is the downloaded one: the same signed request and the same answer.
bool SameRegistration(std::string_view stored, std::string_view text, const RegistrationKind& kind) {
  const auto parts = [&](std::string_view xml) {
    const XmlElement root = XmlElement::Document(xml).Child(kind.root);
    return std::make_pair(root.Child(kind.request).Find("DigestValue").Value(),
                          ChildFields(root.Child(kind.answer).Child(kind.answer_info)));
  };
  return parts(stored) == parts(text);
}

}  // namespace

std::string StoreDownloadedDocument(TZarqDFe& component, const std::string& path, const std::string& text,
                                    const StoredDocumentNames& names) {
  return StoreAsJudged(component, path, text, [&] { return JudgeDownload(path, text, names); });
}

std::string StoreDownloadedEvent(TZarqDFe& component, const std::string& path, const std::string& text,
                                 const RegistrationCheck& check) {
  try {
    // The judge gives the reason again when no form is a registration.
    std::string ignored;
    const std::string form = RegistrationForm(RemoverDeclaracaoXML(text), check, ignored);
    return StoreAsJudged(component, path, form, [&]() -> StoreVerdict {
      StoreVerdict verdict = JudgeRegistered(path, form, check);
      if (verdict.outcome != StoreVerdict::kKeep || verdict.reason.empty()) return verdict;
      // The file keeps its registration: the item is stored only when it is that very registration.
      const std::string error = RegistrationError(form, check);
      std::string unreadable;
      const std::optional<std::string> stored = StoredText(path, unreadable);
      if (error.empty() && stored && SameRegistration(RemoverDeclaracaoXML(*stored), form, check.kind)) {
        return {StoreVerdict::kKeep, {}};
      }
      return {StoreVerdict::kRefuse,
              verdict.reason + "\r\n" + (error.empty() ? "O registro baixado não é o armazenado." : error)};
    });
  } catch (const std::exception& e) {
    return ErrorMessage(e);
  }
}

}  // namespace tarvo
