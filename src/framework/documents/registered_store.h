// The rule for storing what the authority registered about a document (an event, a voiding): the request that was
// signed and the authority's answer to it, in one file. A registration of its own is stored once and never replaced;
// anything else is never stored; and storing one never fails the call that brought it.
//
// A kind of registration is a description (RegistrationKind); one judge reads every kind:
//
//   const RegistrationCheck check{kEventoCTe, {{"chCTe", key}}, schema_folder};
//   const std::string failure = StoreRegistered(component, path, processed_event, check);
//   if (!failure.empty()) ...  // the host is told, after what the authority answered
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/documents/saving_rule.h"
#include "framework/security/xml_document.h"

namespace tarvo {

class TZarqDFe;

// The text of a field of the request's signed element: a child element's text, trimmed; "Id" is its attribute.
using RegistrationField = std::function<std::string(std::string_view name)>;

// How one kind of registration is written: a root element with two children of one namespace, the signed request
// and the authority's answer.
struct RegistrationKind {
  std::string_view name_space;
  std::string_view root;          // "procEventoCTe", "procInutCTe"
  std::string_view request;       // "eventoCTe", "inutCTe": signed over its child request_info
  std::string_view request_info;  // "infEvento", "infInut"
  std::string_view answer;        // "retEventoCTe", "retInutCTe": its Signature, when it has one, must verify too
  std::string_view answer_info;   // "infEvento", "infInut": holds cStat and repeats the fields below
  // Fields of request_info that answer_info repeats and that must be equal (numbers as numbers: "1" is "01").
  std::vector<std::string_view> same_fields;
  // The answer's cStat values that are a registration.
  std::vector<int> registered;
  // The Ids that request_info may carry, worked out from its fields; empty: any.
  std::function<std::vector<std::string>(const RegistrationField& field)> ids;
  // The field of request_info that holds the document's access key. A request whose author (its CNPJ, or CPF) is the
  // key's issuer is its own only when the certificate that signed it names that issuer (the CNPJ's root, or the CPF)
  // or names no one: the authority registers no issuer's event under another's certificate. Empty: not checked.
  std::string_view issuer_key;
};

// Whether a field's value in a request and in its answer is the same: equal as text, or as numbers when both are
// digits (an answer may write a sequence or a number without its zeros).
bool SameFieldValue(std::string_view a, std::string_view b);

// Empty when `signed_parent`, an element of `doc`, carries no Signature child, or exactly one XML-DSig Signature
// that verifies over its sibling `info_name`, as the request's and the answer's signatures are judged here (digest
// recomputed, value checked by the certificate it carries). A Signature child of any other namespace (a reply that
// wrote the authority's signature under a prefix of its own) is no signature and is refused. Otherwise the reason, in
// words.
std::string OptionalSignatureError(xmlDoc* doc, xmlNode* signed_parent, std::string_view info_name);

// Whether libxml2's tree below and including `root` and the library's reader over `text` (the same text) see as many
// elements of that local name, nested ones included.
bool ReadAlike(std::string_view text, const xmlNode* root, std::string_view name);

// The processed events of the two families: procEvento<F> holding evento<F>, signed over its infEvento, and
// retEvento<F>, whose infEvento repeats the environment, key, type and sequence of the event it registers.
extern const RegistrationKind kEventoCTe;
extern const RegistrationKind kEventoMDFe;

// One text judged against a kind, as the caller expects it.
struct RegistrationCheck {
  const RegistrationKind& kind;
  // Fields of request_info (or "Id") that must hold these values: the event or range that was asked about.
  std::vector<std::pair<std::string, std::string>> expected;
  // Where the national schemas are: the text must be valid against `<root>_v<versao>.xsd` there, when that file is
  // at hand. Empty: not validated.
  std::string schema_folder;
};

// Empty when `text` is a registration of its own: well-formed UTF-8 without a DOCTYPE, within libxml2's depth, read
// alike by the library's reader and by libxml2; the root and its two children as the kind says, the request signed
// over its one request_info (digest recomputed, value checked by the certificate it carries) and the answer's own
// signature, when there is one, likewise; an issuer's request signed under a certificate that names that issuer or
// no one (issuer_key); request_info's Id one of the kind's, the expected values and the same
// fields equal, the answer's cStat a registration; and valid against its schema when that is at hand. Otherwise the
// reason, in words.
std::string RegistrationError(std::string_view text, const RegistrationCheck& check);

// The form of `element`, a whole root element of the kind as a reply carries it (with the namespaces it uses
// declared: ElementInItsNamespace), in which it is a registration of its own: the element as it stands, or else the
// root rewritten with the kind's namespace as its default and its children as they stand. A reply may write the
// root under a prefix of its own, which inclusive canonicalisation would take into a signature that never had it.
// When neither form is, the first, with `error` set to its reason.
std::string RegistrationForm(std::string_view element, const RegistrationCheck& check, std::string& error);

// What may become of `text` at `path`:
// - a file that exists and cannot be read (or a folder of that name) is never replaced: kRefuse;
// - a file that is this very text, or that holds a registration of its own of the kind (whatever it registers), is
//   never replaced: kKeep (with a reason unless it is this very text);
// - a text that is not a registration of its own (RegistrationError) is never stored: kRefuse;
// - anything else is written, also over a file that is no registration of its own.
StoreVerdict JudgeRegistered(std::string_view path, std::string_view text, const RegistrationCheck& check);

// Stores `text` as `path` (with the UTF-8 declaration, through the component's Gravar) when the judge says so.
// Never throws and never reports through the component's exception: it gives the failure, in words, for the caller
// to tell the host beside what the authority answered; empty when the file holds the text or a registration that
// is kept.
std::string StoreRegistered(TZarqDFe& component, const std::string& path, const std::string& text,
                            const RegistrationCheck& check);

}  // namespace tarvo
