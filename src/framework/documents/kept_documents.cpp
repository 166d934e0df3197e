#include "framework/documents/kept_documents.h"

#include "foundation/text/strings.h"
#include "foundation/xml/element.h"
#include "foundation/xml/xml_text.h"
#include "framework/component/dfe_component.h"
#include "framework/documents/storing_failure.h"
#include "platform/base64.h"
#include "platform/file_system.h"

namespace tarvo {
namespace {

// The file's text; nothing when there is none or it cannot be read.
std::optional<std::string> ReadIfThere(std::string_view path) {
  std::string ignored;
  return StoredText(path, ignored);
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
  if (!stored || HoldsProtocol(*stored, names)) return true;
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

AttestedSearch FindAttestedDocument(const std::vector<std::string>& candidates, std::string_view dig_val,
                                    const StoredDocumentNames& names) {
  AttestedSearch search;
  // The first text of that digest found, signed; a processed one found after it still comes first.
  const auto take = [&](AttestedSearch::Found found, const std::string& path, const std::string& text) {
    search.found = found;
    search.path = path;
    search.text = text;
  };
  // Each file read here that cannot be read is named: it may be the very text the protocol attests.
  const auto read = [&](const std::string& path) {
    std::string error;
    std::optional<std::string> text = StoredText(path, error);
    if (!error.empty())
      search.unreadable += (search.unreadable.empty() ? "" : "\r\n") + UnreadableDocument(path, error);
    return text;
  };
  for (const std::string& path : candidates) {
    if (const std::optional<std::string> text = read(path)) {
      search.any = true;
      if (HoldsProtocol(*text, names)) {
        // Processed already: the attested text under a protocol of its own, or a file that nothing replaces, and
        // so no place to complete a copy kept beside it.
        if (dig_val.empty() ||
            (HoldsItsOwnProtocol(*text, names) && SignedElementDigest(*text, names.shape) == dig_val)) {
          take(AttestedSearch::kProcessed, path, *text);
          return search;
        }
        continue;
      }
      // Without a digest to look for, the first file there is taken as it is.
      const std::optional<std::string> digest =
          dig_val.empty() ? std::nullopt : SignedElementDigest(*text, names.shape);
      if (dig_val.empty() || digest == dig_val) {
        if (search.found == AttestedSearch::kNone) take(AttestedSearch::kSigned, path, *text);
        continue;
      }
      if (digest) search.other_signed = true;
      // One changed after signing is why the protocol finds no text of its digest here.
      if (const std::string error = digest ? DocumentSignatureError(*text, names.shape) : std::string();
          !error.empty()) {
        search.broken += (search.broken.empty() ? "" : "\r\n") + platform::DisplayPath(path) +
                         ": sua assinatura não confere.\r\n" + error;
      }
    }
    const std::string kept = dig_val.empty() ? std::string() : KeptDocumentPath(path, dig_val);
    if (kept.empty() || search.found != AttestedSearch::kNone) continue;
    const std::optional<std::string> copy = read(kept);
    if (copy && SignedElementDigest(*copy, names.shape) == dig_val) take(AttestedSearch::kSigned, path, *copy);
  }
  return search;
}

bool CompleteOtherDocument(const std::vector<std::string>& candidates, std::string_view dig_val,
                           std::string_view loaded_digest, std::string_view loaded_text,
                           const StoredDocumentNames& names, const std::function<bool(std::string* notice)>& complete,
                           std::string& notice) {
  if (dig_val.empty() || UpperLatin1(dig_val) == UpperLatin1(loaded_digest)) return false;
  const AttestedSearch search = FindAttestedDocument(candidates, dig_val, names);
  if (search.found == AttestedSearch::kNone) {
    notice = search.unreadable + (search.unreadable.empty() || search.broken.empty() ? "" : "\r\n") + search.broken;
    return false;
  }
  // A loaded document not signed (filled again, its XML only written) has no digest of its own: it is the attested
  // text when its signed element is that text's, byte for byte, as the writer gives it again.
  const std::string_view element = names.shape.signed_element;
  const std::string_view own = CutElement(loaded_text, element);
  const bool same = loaded_digest.empty() && !own.empty() && own == CutElement(search.text, element);
  if (search.found == AttestedSearch::kProcessed) {
    // Nothing is stored now: the host hears only that the document it holds is not the authorised one.
    if (!same) {
      notice =
          "O documento enviado não é o que a SEFAZ autorizou: o autorizado já está armazenado como processado em " +
          platform::DisplayPath(search.path);
    }
    return true;
  }
  const std::string failure = StoringFailure([&] { return complete(nullptr); });
  if (same) {
    if (!failure.empty()) notice = "O documento processado não foi gravado: " + failure;
  } else if (failure.empty()) {
    notice = OtherDocumentAuthorised(search.path);
  } else {
    notice =
        "O documento enviado não é o que a SEFAZ autorizou: o autorizado, outro documento assinado desta chave "
        "guardado em " +
        platform::DisplayPath(search.path) + ", não foi armazenado como processado: " + failure;
  }
  return true;
}

std::string OtherDocumentAuthorised(std::string_view path) {
  return "O documento enviado não é o que a SEFAZ autorizou: o autorizado, outro documento assinado desta chave que "
         "estava guardado, foi armazenado como processado em " +
         platform::DisplayPath(path);
}

std::string AuthorisedDocumentNotFound(std::string_view key, bool searched, std::string_view unreadable) {
  std::string text = "DigestValue do documento " + std::string(key) +
                     " não confere: o documento enviado não é o que a SEFAZ autorizou";
  if (searched) text += ", e o autorizado não está entre os documentos armazenados desta chave";
  text += "; nenhum documento processado foi gravado";
  if (!unreadable.empty()) text += "\r\n" + std::string(unreadable);
  return text;
}

}  // namespace tarvo
