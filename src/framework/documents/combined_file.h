// The combined file of a document that a situation query keeps beside it: the processed document and its events
// under one root without a namespace ("<CTeDFe><procCTe>…</procCTe><procEventoCTe>…</procEventoCTe></CTeDFe>"),
// each element declaring its own namespaces so that its signatures still hold.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/documents/registered_store.h"
#include "framework/documents/saving_rule.h"

namespace tarvo {

class TZarqDFe;

struct CombinedFileNames {
  std::string_view root;       // "CTeDFe", "MDFeDFe"
  std::string_view processed;  // "procCTe", "procMDFe": holds the processed document's children
  std::string_view events;     // "procEventoCTe", "procEventoMDFe": holds the events
  const StoredDocumentNames& document;
  const RegistrationKind& event;
};

extern const CombinedFileNames kCombinedCTe;
extern const CombinedFileNames kCombinedMDFe;

// The combined text, built only of verified copies: empty unless `processed` (a processed document, cteProc or
// mdfeProc) holds its own protocol (HoldsItsOwnProtocol) and its signature verifies, and unless some event is a
// registration of its own under `event_check` (events that are not are left out). What `stored`, the combined
// file's text as stored (empty when there is none), holds stays: its events that are registrations of their own
// come first, and an event of `events` goes in only under an Id they lack; its processed document stays when it is
// of the same key, holds its own protocol and its signature verifies. A reply that leaves an event out, or brings
// another copy of one (signed again, another answer), does not take it from the file.
std::string CombinedText(std::string_view stored, std::string_view processed, const std::vector<std::string>& events,
                         std::string_view versao, const CombinedFileNames& names, const RegistrationCheck& event_check);

// Writes CombinedText of the file at `path` there, through StoreAsJudged, when it is not empty and differs from what
// is there. Never throws: the failure, in words, for the caller to tell beside what the authority answered; a file
// that exists and cannot be read is not replaced. `text` gets the combined text (empty when there is none).
std::string StoreCombinedFile(TZarqDFe& component, const std::string& path, std::string_view processed,
                              const std::vector<std::string>& events, std::string_view versao,
                              const CombinedFileNames& names, const RegistrationCheck& event_check, std::string& text);

}  // namespace tarvo
