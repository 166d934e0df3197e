// Signed documents kept aside. A signed document may have reached the authority even when its answer never came
// (a host killed while it was sent), so a stored one is never lost to another document of its key: before a text of
// another digest replaces it, it is copied beside its file under a name made of its digest, and when the authority's
// protocol comes, the text it attests is found by the protocol's digVal among the stored file and those copies.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/documents/saving_rule.h"

namespace tarvo {

class TZarqDFe;

// The copy, beside `path` ("<folder>/<name>.xml"), of a signed document whose digest is the Base64 `digest`:
// "<folder>/<name>.<the digest's bytes in hexadecimal>.xml". Empty when `digest` is not Base64.
std::string KeptDocumentPath(std::string_view path, std::string_view digest);

// Before `text` replaces the file at `path`: when the file holds a signed document without a protocol whose digest
// is not that of `text`, it is copied as it stands to its KeptDocumentPath (a copy of that digest already there
// stays). The copy is stored by StoreDocument; one that cannot be written is reported through GerarException; false
// then, when the log handler took the report, and the file must not be replaced.
bool KeepReplacedDocument(TZarqDFe& component, const std::string& path, std::string_view text,
                          const StoredDocumentNames& names);

// Of `stored` (the text of `path`) and the copy kept beside it, the one whose signed element's digest, recomputed, is
// `dig_val`; nothing when neither is.
std::optional<std::string> AttestedDocument(std::string_view path, const std::string& stored, std::string_view dig_val,
                                            const StoredDocumentNames& names);

// A protocol of `dig_val` for the key of a loaded document whose own digest is `loaded_digest` (a host that signed
// the key again after a crash). When they differ (letter case aside) and the first of `candidates` that exists holds
// the text the protocol attests, signed (there or kept beside it) or already processed under a protocol of its own,
// `complete` stores it as processed in the first case (CompleteStoredDocument, true when it did), `notice` says
// that the loaded document is not the authorised one, and the result is true: the loaded document must not take
// the protocol. False, and nothing done, otherwise.
bool CompleteOtherDocument(const std::vector<std::string>& candidates, std::string_view dig_val,
                           std::string_view loaded_digest, const StoredDocumentNames& names,
                           const std::function<bool(std::string* notice)>& complete, std::string& notice);

// What the host is told when the processed document stored at `path` was built from another signed text of its key
// than the one it sent last.
std::string OtherDocumentAuthorised(std::string_view path);

}  // namespace tarvo
