#include "framework/documents/kept_documents.h"

#include "foundation/text/strings.h"
#include "foundation/xml/element.h"
#include "foundation/xml/xml_text.h"
#include "framework/component/dfe_component.h"
#include "platform/base64.h"
#include "platform/file_system.h"

namespace tarvo {
namespace {

// The file's text; nothing when there is none or it cannot be read.
std::optional<std::string> ReadIfThere(std::string_view path) {
  std::string ignored;
  return StoredText(path, ignored);
}

bool HoldsProtocolElement(std::string_view text, const StoredDocumentNames& names) {
  return !CutElement(text, names.protocol).empty();
}

}  // namespace

std::string KeptDocumentPath(std::string_view path, std::string_view digest) {
  const std::optional<std::string> bytes = platform::Base64Decode(digest);
  if (!bytes || bytes->empty()) return {};
  std::string hex;
  constexpr char kDigits[] = "0123456789abcdef";
  for (const unsigned char byte : *bytes) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0x0f];
  }
  std::string_view stem = path;
  if (stem.size() > 4 && UpperLatin1(stem.substr(stem.size() - 4)) == ".XML") stem.remove_suffix(4);
  return std::string(stem) + "." + hex + ".xml";
}

bool KeepReplacedDocument(TZarqDFe& component, const std::string& path, std::string_view text,
                          const StoredDocumentNames& names) {
  const std::optional<std::string> stored = ReadIfThere(path);
  if (!stored || HoldsProtocolElement(*stored, names)) return true;
  const std::optional<std::string> digest = SignedElementDigest(*stored, names.shape);
  if (!digest || digest == SignedElementDigest(text, names.shape)) return true;
  const std::string kept = KeptDocumentPath(path, *digest);
  if (kept.empty()) return true;
  // A copy of that digest is there already; a file of that name holding anything else is no copy of ours.
  const std::optional<std::string> there = ReadIfThere(kept);
  if (there && SignedElementDigest(*there, names.shape) == digest) return true;
  // The copy is stored under the saving rule too: whatever stands at its name that the rule keeps stays, and then the
  // document has no copy, so the file it is in must stay as well.
  if (!StoreDocument(component, kept, *stored, names, false)) return false;
  const std::optional<std::string> copy = ReadIfThere(kept);
  if (copy && SignedElementDigest(*copy, names.shape) == digest) return true;
  component.GerarException("O documento assinado armazenado não foi substituído: sua cópia não pôde ser guardada em " +
                           platform::DisplayPath(kept) + ", onde há outro documento");
  return false;
}

std::optional<std::string> AttestedDocument(std::string_view path, const std::string& stored, std::string_view dig_val,
                                            const StoredDocumentNames& names) {
  if (dig_val.empty()) return std::nullopt;
  if (SignedElementDigest(stored, names.shape) == dig_val) return stored;
  std::optional<std::string> kept = ReadIfThere(KeptDocumentPath(path, dig_val));
  if (kept && SignedElementDigest(*kept, names.shape) == dig_val) return kept;
  return std::nullopt;
}

bool CompleteOtherDocument(const std::vector<std::string>& candidates, std::string_view dig_val,
                           std::string_view loaded_digest, const StoredDocumentNames& names,
                           const std::function<bool(std::string* notice)>& complete, std::string& notice) {
  if (dig_val.empty() || UpperLatin1(dig_val) == UpperLatin1(loaded_digest)) return false;
  for (const std::string& path : candidates) {
    if (!platform::FileExists(path)) continue;
    // Only a text the store holds for that protocol is taken; else the loaded document is judged as ever.
    const std::optional<std::string> text = ReadIfThere(path);
    if (!text) return false;
    if (HoldsProtocolElement(*text, names)) {
      // Stored as processed before, by a duplicate's answer say.
      if (!HoldsItsOwnProtocol(*text, names) || SignedElementDigest(*text, names.shape) != dig_val) return false;
    } else if (!AttestedDocument(path, *text, dig_val, names) || !complete(&notice)) {
      return false;
    }
    if (notice.empty()) notice = OtherDocumentAuthorised(path);
    return true;
  }
  return false;
}

std::string OtherDocumentAuthorised(std::string_view path) {
  return "O documento enviado não é o que a SEFAZ autorizou: o autorizado, outro documento assinado desta chave que "
         "estava guardado, foi armazenado como processado em " +
         platform::DisplayPath(path);
}

}  // namespace tarvo
