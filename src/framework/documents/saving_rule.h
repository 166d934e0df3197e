// The one rule for replacing a stored fiscal document: a processed document is only ever replaced by the same
// document with a protocol that belongs to it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tarvo {

class TZarqDFe;

// The names that the rule reads in a document of one family.
struct StoredDocumentNames {
  std::string_view protocol;        // "protCTe", "protMDFe"
  std::string_view signed_element;  // "infCte", "infMDFe"
};

inline constexpr StoredDocumentNames kStoredCTe{"protCTe", "infCte"};
inline constexpr StoredDocumentNames kStoredMDFe{"protMDFe", "infMDFe"};

// Whether `new_text` may replace the file `path`: always, unless the file holds a protocol; then only when the new
// text's protocol belongs to its signature and its signed element is, byte for byte, the one the file holds. So
// neither an unprocessed text, nor the document signed again, nor a protocol of another signature ever takes the
// place of a processed document. A file that cannot be read counts as absent.
bool MayReplaceDocument(std::string_view path, std::string_view new_text, const StoredDocumentNames& names);

// Whether a document just signed may be saved as `path`: only where no processed document is stored. Signing an
// authorised document again gives at best the signature the authority attested, and the protocol written with it
// would be ours, not the authority's bytes; the stored file stays as the authority's reply made it.
bool MaySaveSigned(std::string_view path, const StoredDocumentNames& names);

// Saves `text` as `path` through the component's Gravar, unless the rule above forbids it: that is reported
// through GerarException, "O documento processado não foi substituído pelo não processado: " and the path. False
// when the log handler took the failure.
bool SaveDocument(TZarqDFe& component, const std::string& path, const std::string& text,
                  const StoredDocumentNames& names);

// The full name of a document's file: `nome_arquivo`, or `default_name()` when it is empty, keeps a folder of its
// own; else it goes into `path_arquivo`, or `default_folder()` when that is empty.
std::string DocumentFileName(std::string_view nome_arquivo, std::string_view path_arquivo,
                             const std::function<std::string()>& default_name,
                             const std::function<std::string()>& default_folder);

}  // namespace tarvo
