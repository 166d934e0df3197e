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

// What the store holds of the text that a protocol of `dig_val` attests, among `candidates` (the paths where its key's
// document may have been stored) and the copies kept beside each: every one is looked at, so that a key signed
// again in another folder (a later month's) leaves the first text to be found.
struct AttestedSearch {
  enum Found {
    kNone,       // no text of that digest is there
    kSigned,     // `text`, signed and not processed, is the one attested: its processed document goes to `path`
    kProcessed,  // `path` holds it processed already, under a protocol of its own
  };
  Found found = kNone;
  std::string path;
  std::string text;
  bool any = false;           // a candidate holds a file
  bool other_signed = false;  // a candidate holds a signed document of another digest: the key was signed again
  std::string unreadable;     // the files there that could not be read, each named once, a line each
  std::string broken;         // the signed documents there of another digest whose own signature fails, and why
};
// With an empty `dig_val` (a protocol without one), the first candidate that holds a file is taken as it is: signed
// unless it holds a protocol.
AttestedSearch FindAttestedDocument(const std::vector<std::string>& candidates, std::string_view dig_val,
                                    const StoredDocumentNames& names);

// A protocol of `dig_val` for the key of a loaded document whose own digest is `loaded_digest` and whose text is
// `loaded_text` (a host that signed the key again after a crash, or one that only filled it again unsigned). When the
// text the protocol attests is not the loaded one and is among `candidates` (FindAttestedDocument), signed or already
// processed, `complete` stores it as processed in the first case (CompleteStoredDocument; a failure there is put in
// `notice`), and `notice` says that the loaded document is not the authorised one, naming where the authorised one
// is stored, and whether this call stored it. When the loaded document is the attested text unsigned, the stored one
// is completed the same way and `notice` stays empty. The result is true in these cases: the loaded document must
// not take the protocol. False otherwise, nothing done, and `notice` names any file that could not be read on the
// way and any whose signature fails, for a caller that answers the protocol all the same.
bool CompleteOtherDocument(const std::vector<std::string>& candidates, std::string_view dig_val,
                           std::string_view loaded_digest, std::string_view loaded_text,
                           const StoredDocumentNames& names, const std::function<bool(std::string* notice)>& complete,
                           std::string& notice);

// What the host is told when the processed document stored at `path` was built from another signed text of its key
// than the one it sent last.
std::string OtherDocumentAuthorised(std::string_view path);

// What the host is told beside the protocol when it attests another text than the loaded document `key`'s and the
// store holds none of that digest (`searched`; else the store was not looked at): nothing is stored, and the files
// that could not be read on the way (`unreadable`, FindAttestedDocument) follow.
std::string AuthorisedDocumentNotFound(std::string_view key, bool searched, std::string_view unreadable);

}  // namespace tarvo
