// The one rule for storing a fiscal document: what the authority authorised is stored once and never rewritten.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/values/date_time.h"
#include "framework/security/document_signature.h"

namespace tarvo {

class TZarqDFe;

// The names that the rule reads in a document of one family.
struct StoredDocumentNames {
  std::string_view family;    // "CTe", "MDFe": the prefix of the signed element's Id and of the protocol's key
  std::string_view protocol;  // "protCTe", "protMDFe"
  DocumentShape shape;
  std::string_view name_space;  // the family's, which a protocol cut from a reply takes as its default
};

inline constexpr StoredDocumentNames kStoredCTe{"CTe", "protCTe", kShapeCTe, "http://www.portalfiscal.inf.br/cte"};
inline constexpr StoredDocumentNames kStoredMDFe{"MDFe", "protMDFe", kShapeMDFe, "http://www.portalfiscal.inf.br/mdfe"};

// The text of the file at `path`: nothing when there is none, and `error` set when something is there that cannot be
// read (a folder of that name included), in the system's words without the path, which the caller names.
std::optional<std::string> StoredText(std::string_view path, std::string& error);

// "O documento armazenado não pôde ser lido: <path>" and, on the next line, StoredText's `error`.
std::string UnreadableDocument(std::string_view path, std::string_view error);

// The Id of the signed element (infCte, infMDFe) as the reader takes it; empty without one.
std::string SignedId(std::string_view text, const StoredDocumentNames& names);

// Whether `text` holds a protocol element of the family (protCTe, protMDFe), whoever's it is.
bool HoldsProtocol(std::string_view text, const StoredDocumentNames& names);

// Whether two texts are the same document as Gravar writes it: with one declaration of its own, whatever they had.
bool SameStoredText(std::string_view stored, std::string_view text);

// Whether `text` holds a protocol of its own document: one document and one signed element (document_signature.h),
// and a protocol element (any prefix) whose key is the signed element's Id without the family's prefix and whose
// digVal is the digest of the signed element, recomputed. That is an authorised (or denied) document as the
// authority attested it.
bool HoldsItsOwnProtocol(std::string_view text, const StoredDocumentNames& names);

// Empty when the one protocol element of `text` (a processed document, or the protocol itself) carries no signature,
// or carries one XML-DSig Signature beside its infProt that verifies there (the digest recomputed, the value checked by
// the certificate it carries: OptionalSignatureError, registered_store.h). A Signature of any other namespace is no
// signature and is refused, as is a text that libxml2 and the library's reader would see with a different count of
// protocols, infProt or Signature elements. Otherwise the reason, in words.
std::string ProtocolSignatureError(std::string_view text, const StoredDocumentNames& names);

// The form of `protocol`, a whole protocol element as a reply carries it (with the namespaces it uses declared:
// ElementInItsNamespace), that goes into the processed document: the element as it stands when its signature holds
// there (or it is not signed), else its root rewritten with the family's namespace as its default and its children as
// they stand, when the signature holds in that form. A reply may put the protocol's root under a prefix of its own
// after the authority signed it, which inclusive canonicalisation would take into a signature that never had it.
// When neither form holds, the first, with `error` set to "a assinatura do protocolo não confere." and the reason
// (ProtocolSignatureError); else `error` is empty.
// A protocol that is no XML standing alone comes back as it is, without an error: its form is the saving rule's to
// judge.
std::string ProtocolForm(std::string_view protocol, const StoredDocumentNames& names, std::string& error);

// What may become of `text` at `path`.
struct StoreVerdict {
  enum Outcome {
    kWrite,   // no file, or one that the text may replace
    kKeep,    // the file stays: it is this very text, or it holds a protocol the text may not replace
    kRefuse,  // the text is not stored, and the caller must say why
  };
  Outcome outcome = kWrite;
  std::string reason;  // for kRefuse, and for kKeep unless the file is this very text
};

// Writes `text` as `path` through the component's Gravar when `judge` says so. Never throws: empty when the file holds
// the text or one that is kept, else the failure in words, for the caller to tell the host beside what the authority
// answered.
std::string StoreAsJudged(TZarqDFe& component, const std::string& path, const std::string& text,
                          const std::function<StoreVerdict()>& judge);

// The rule, alike for every route that stores a document (reception, receipt, situation query, GravarXML, signing):
// - a file that exists and cannot be read is never replaced: kRefuse ("não pôde ser lido");
// - a file holding a protocol of its own document is never replaced, by anything: kKeep;
// - a file holding another protocol is replaced only by a text that holds a protocol of its own document of the
//   same key: otherwise kKeep ("O documento processado não foi substituído pelo não processado");
// - a text that holds a protocol element is stored only when it reads as one signed document, its own signature
//   verifies (the digest of the signed element recomputed, the signature value checked), the protocol is its own
//   (HoldsItsOwnProtocol) and the protocol's own signature, when it carries one, verifies (ProtocolSignatureError):
//   otherwise kRefuse, with the reason;
// - anything else is written.
StoreVerdict JudgeStore(std::string_view path, std::string_view text, const StoredDocumentNames& names);

// Stores `text` as `path` through the component's Gravar as the rule says. With `report_kept`, a file kept for
// another text is reported too (GravarXML: the host asked for that text there); a route that stores what a reply
// brought keeps the authorised file quietly. A refusal is reported through GerarException. False when nothing was
// written and the log handler took the report, or the file is kept and `report_kept` is set.
// A signed document without a protocol that the text replaces is first kept aside when its digest is another
// (kept_documents.h).
bool StoreDocument(TZarqDFe& component, const std::string& path, const std::string& text,
                   const StoredDocumentNames& names, bool report_kept);

// Completes a document that the store holds signed, once a reply brings its protocol while nothing is loaded (a
// host that died after sending): every one of `candidates`, and the copy kept beside each (kept_documents.h:
// FindAttestedDocument), is looked at for the text whose digest is the protocol's `dig_val` (with none, the first
// file there); `build` joins it to the protocol (false, with its reason, when they do not belong together) and the
// result is stored under the rule above where that text was found. Nothing is done when it is there processed
// already. Reported through GerarException: a file that could not be read, no file of the key at all, no file of
// that digest, a protocol that does not join, a store that fails. True when a processed document was stored; when
// another signed text of the key is stored too (the key signed again), `notice` gets what the host is told.
using JoinProtocol = std::function<bool(const std::string& signed_text, std::string& processed, std::string& why)>;
// Where signing stored the document of the 44-digit `key` as `file_name`: in `folder_of` the emission month's
// folder (the key's) or a day's that is not known any more, of which today's is the likeliest; each path once.
std::vector<std::string> StoredDocumentCandidates(std::string_view key, std::string_view file_name,
                                                  const std::function<std::string(DateTime)>& folder_of);
bool CompleteStoredDocument(TZarqDFe& component, const std::vector<std::string>& candidates, const JoinProtocol& build,
                            const StoredDocumentNames& names, std::string_view dig_val = {},
                            std::string* notice = nullptr);

// The full name of a document's file: `nome_arquivo`, or `default_name()` when it is empty, keeps a folder of its
// own; else it goes into `path_arquivo`, or `default_folder()` when that is empty.
std::string DocumentFileName(std::string_view nome_arquivo, std::string_view path_arquivo,
                             const std::function<std::string()>& default_name,
                             const std::function<std::string()>& default_folder);

}  // namespace tarvo
