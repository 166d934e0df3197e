/*
 * Decides whether an event registration, a signed request joined with the authority's answer, may
 * be written to its file. StoreRegistered hands StoreAsJudged a verdict from JudgeRegistered,
 * which weighs the file already there before the new text. Both texts go through
 * RegistrationError, which parses with libxml2, demands that the library's own reader sees the
 * same elements and fields, and then checks signatures, Id, fields, status and schema in that
 * order. RegistrationForm runs the same check on alternative spellings of a received element to
 * find one that passes. What varies between document kinds is held in the RegistrationKind
 * constants; failures travel as text, and an empty string means accepted.
 */
#include "framework/documents/registered_store.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "foundation/core/errors.h"
#include "foundation/core/files.h"
#include "foundation/fiscal/access_key.h"
#include "foundation/text/strings.h"
#include "foundation/xml/element.h"
#include "foundation/xml/escape.h"
#include "foundation/xml/namespaces.h"
#include "foundation/xml/signature.h"
#include "foundation/xml/xml_text.h"
#include "framework/component/dfe_component.h"
#include "framework/documents/status_codes.h"
#include "framework/security/key_operations.h"
#include "framework/security/schema_cache.h"
#include "framework/security/signer_holder.h"
#include "framework/security/xml_document.h"
#include "framework/security/xml_dsig.h"
#include "platform/file_system.h"

namespace tarvo {
namespace {

using xmldsig::ChildElements;
using xmldsig::NodeIs;

// A null or unnamed node gives an empty name, so a message can be built from whatever node is at
// hand.
std::string WithoutPrefixOf(const xmlNode* node) {
  return node && node->name ? std::string(xmldsig::WithoutPrefix(reinterpret_cast<const char*>(node->name)))
                            : std::string();
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Empty text does not count as digits: this keeps std::stoi away from an empty cStat and stops
// SameFieldValue from equating an empty field with "0".
bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// How many elements of that local name the tree below and including `node` holds.
int TreeCount(const xmlNode* node, std::string_view name) {
  int count = 0;
  // The loop follows `next` as well as recursing into the children, so the siblings after the
  // first node are counted too. Only the local name is compared, whatever the namespace, because
  // the count is matched against a reader that is asked by name alone.
  for (; node; node = node->next) {
    if (node->type != XML_ELEMENT_NODE) continue;
    if (xmldsig::WithoutPrefix(reinterpret_cast<const char*>(node->name)) == name) ++count;
    count += TreeCount(node->children, name);
  }
  return count;
}

// The same as the library's reader sees the text, nested ones included.
int ReaderCount(std::string_view text, std::string_view name) {
  int count = 0;
  for (const XmlElement& element : XmlElement::Document(text).FindAll(name)) {
    // One for the match itself plus those inside it: <a><a/></a> gives 1 + 1 = 2. The sum holds
    // only while FindAll does not itself return elements nested in a match.
    count += 1 + ReaderCount(element.Content(), name);
  }
  return count;
}

// The one child of that name in the kind's namespace; null, with `error` set, when there is not exactly one.
xmlNode* OnlyChild(xmlNode* parent, std::string_view name, std::string_view ns, std::string& error) {
  const std::vector<xmlNode*> found = ChildElements(parent, name, ns);
  // None and several are both refused, since picking one of several would leave the others in the
  // file unjudged.
  if (found.size() == 1) return found.front();
  error = "O elemento " + std::string(WithoutPrefixOf(parent)) + " deve conter um único " + std::string(name) +
          "; contém " + std::to_string(found.size());
  return nullptr;
}

// A field of an element: "Id" is its attribute, anything else its one child element's text, trimmed.
std::string FieldOf(const xmlNode* info, std::string_view ns, std::string_view name) {
  if (name == "Id") return xmldsig::Attribute(info, "Id");
  const std::vector<xmlNode*> found = ChildElements(const_cast<xmlNode*>(info), name, ns);
  // A field that is missing and one that is repeated both come back empty, so a repeated field
  // never supplies a value chosen by its position.
  return found.size() == 1 ? std::string(Trim(xmldsig::NodeText(found.front()))) : std::string();
}

// The same field as the library's reader takes it.
std::string ReaderFieldOf(const XmlElement& info, std::string_view name) {
  return name == "Id" ? info.Attribute("Id") : info.Text(name);
}

std::string RawDigest(TSSLDgst digest, std::string_view bytes) {
  return platform::Digest(ToDigestAlgorithm(digest), bytes).value_or(std::string());
}

// Empty when the Signature beside `info`, a child of `signed_parent`, verifies over it; `signers` then gets each
// carried certificate (Base64) whose key verified it.
std::string SignatureError(xmlDoc* doc, xmlNode* signed_parent, std::string_view info_name,
                           std::vector<std::string>* signers = nullptr) {
  const std::vector<xmlNode*> signatures = ChildElements(signed_parent, "Signature", kXmlDsigNamespace);
  const std::string where = WithoutPrefixOf(signed_parent);
  if (signatures.size() != 1) {
    return "O elemento " + where + " deve ter uma única assinatura; tem " + std::to_string(signatures.size());
  }
  // The signed element is looked up by `info_name` and its "Id" attribute. With `signers` the
  // check also records the certificates, which SignerError needs for the request; the answer's
  // signature is verified without recording, as its holder is not compared with anything.
  const xmldsig::Verification result = xmldsig::VerifySignature(
      doc, signatures.front(), info_name, "Id", RawDigest,
      signers ? RecordingSigners(*signers) : xmldsig::CheckFunction(VerifyByCarriedCertificate));
  switch (result.outcome) {
    case xmldsig::Verification::kValid:
      return {};
    case xmldsig::Verification::kDigestMismatch:
      return "A assinatura de " + where + " não confere: DigestValue não confere. Conteúdo de \"" +
             std::string(info_name) + "\" foi alterado";
    case xmldsig::Verification::kBadSignature:
      return "A assinatura de " + where + " não confere: o SignatureValue não confere com o certificado da assinatura";
    default:
      return "A assinatura de " + where + " não confere: " + result.detail;
  }
}

// Empty unless `info`'s author is the issuer of the document its key names and a certificate of `signers`, whose key
// signed it, names someone else: a CNPJ of another root, or another CPF. A certificate that names no one (or only
// zeros) is not judged.
std::string SignerError(const xmlNode* info, const RegistrationKind& kind, const std::vector<std::string>& signers) {
  const std::string issuer = ExtrairCNPJCPFChaveAcesso(FieldOf(info, kind.name_space, kind.issuer_key));
  // The CNPJ comes first and the CPF only when there is none. An author 12345678901 matches an
  // issuer read from the key as 00012345678901, because eleven digits are also tried behind three
  // zeros.
  std::string author = FieldOf(info, kind.name_space, "CNPJ");
  if (author.empty()) author = FieldOf(info, kind.name_space, "CPF");
  // A key written for a CPF holds it after three zeros where the model's rule does not tell a CPF apart.
  const bool by_issuer = !author.empty() && (author == issuer || (author.size() == 11 && issuer == "000" + author));
  // An author who is not the document's issuer, or a request that names none, ends the comparison
  // here: the key says nothing about whose certificate such a request should carry.
  if (!by_issuer) return {};
  std::optional<std::string> holder;
  // A certificate that cannot be read becomes an error text like any other failure, so the
  // registration is refused instead of an exception leaving RegistrationError.
  try {
    holder = OtherHolder(signers, author);
  } catch (const std::exception& e) {
    return "O certificado da assinatura de " + std::string(kind.request) + " não pôde ser lido: " + ErrorMessage(e);
  }
  if (!holder) return {};
  return "O elemento " + std::string(kind.request) + " foi assinado com o certificado de " + *holder +
         ", e não do seu autor " + author + ", emitente do documento";
}

std::string SchemaError(xmlDoc* doc, const RegistrationCheck& check, xmlNode* root) {
  if (check.schema_folder.empty()) return {};
  const std::string versao = xmldsig::Attribute(root, "versao");
  // The file name follows the root and its version: procEventoCTe with versao "4.00" looks for
  // procEventoCTe_v4.00.xsd. Without a folder, a version or that file, the schema step is skipped
  // and adds no error.
  const std::string file = PathWithDelim(check.schema_folder) + std::string(check.kind.root) + "_v" + versao + ".xsd";
  if (versao.empty() || !platform::FileExists(file)) return {};
  std::vector<xmldsig::SchemaError> errors;
  const std::shared_ptr<xmlSchema> schema = xmldsig::CompiledSchema(file, errors);
  if (schema) errors = xmldsig::ValidateDocument(schema.get(), doc);
  // A schema that did not compile counts as a failure even when it left no message; hence the test
  // of `schema` beside the empty list and the fallback text below.
  if (errors.empty() && schema) return {};
  std::string message = errors.empty() ? "schema inválido" : errors.back().message;
  return "O XML não confere com o schema " + platform::DisplayPath(file) + ": " + message;
}

// "ID", the event's type and key, and its sequence in each of `widths` digits: the layouts write it in two digits
// or three.
std::vector<std::string> EventIds(const RegistrationField& field, std::string_view key, std::vector<int> widths) {
  const std::string sequence = field("nSeqEvento");
  std::vector<std::string> ids;
  for (const int width : widths) {
    // Sequence "1" with widths 3 and 2 gives "001" and "01". One already as long as the width is
    // used whole, so "12" stays "12" in two digits, and a sequence of three digits gives the same
    // Id twice, which a search among them tolerates.
    const std::string padded = sequence.size() < static_cast<std::size_t>(width)
                                   ? std::string(width - sequence.size(), '0') + sequence
                                   : sequence;
    ids.push_back("ID" + field("tpEvento") + field(key) + padded);
  }
  return ids;
}

}  // namespace

// An answer without a Signature passes, but one that is present must hold. A Signature in a
// foreign namespace is refused at once, and those in the right one go to SignatureError, which
// also rejects more than one.
std::string OptionalSignatureError(xmlDoc* doc, xmlNode* signed_parent, std::string_view info_name) {
  bool signed_parent_element = false;
  for (xmlNode* child = signed_parent->children; child; child = child->next) {
    if (child->type != XML_ELEMENT_NODE || WithoutPrefixOf(child) != "Signature") continue;
    // A reply that writes the authority's signature under its own prefix moves it out of XML-DSig: what is left is
    // no signature that any verifier takes, nor what the schema allows there.
    const std::string ns = child->ns && child->ns->href ? reinterpret_cast<const char*>(child->ns->href) : "";
    if (ns != kXmlDsigNamespace) {
      return "O elemento Signature de " + WithoutPrefixOf(signed_parent) + " está " +
             (ns.empty() ? std::string("sem espaço de nomes") : "no espaço de nomes " + ns) +
             ", não no da assinatura digital (" + std::string(kXmlDsigNamespace) + "): não é uma assinatura";
    }
    signed_parent_element = true;
  }
  return signed_parent_element ? SignatureError(doc, signed_parent, info_name) : std::string();
}

// True also when neither side finds the name, as 0 equals 0. `root` has to come from the same
// `text`, or the comparison means nothing.
bool ReadAlike(std::string_view text, const xmlNode* root, std::string_view name) {
  return TreeCount(root, name) == ReaderCount(text, name);
}

bool SameFieldValue(std::string_view a, std::string_view b) {
  if (a == b) return true;
  if (!AllDigits(a) || !AllDigits(b)) return false;
  // Leading zeros do not matter between two numbers: "001" and "1" both become "1". For "000" the
  // search finds no other digit, and std::min turns that into the full length, so it becomes empty
  // and equals "0". Texts with any other character must match exactly.
  a.remove_prefix(std::min(a.find_first_not_of('0'), a.size()));
  b.remove_prefix(std::min(b.find_first_not_of('0'), b.size()));
  return a == b;
}

// The values are positional, so their order must follow RegistrationKind. The last one names the
// field holding the access key and turns on SignerError; a kind that leaves it empty skips that
// check.
const RegistrationKind kEventoCTe{"http://www.portalfiscal.inf.br/cte",
                                  "procEventoCTe",
                                  "eventoCTe",
                                  "infEvento",
                                  "retEventoCTe",
                                  "infEvento",
                                  {"tpAmb", "chCTe", "tpEvento", "nSeqEvento"},
                                  {kStatusEventoRegistrado.begin(), kStatusEventoRegistrado.end()},
                                  [](const RegistrationField& field) {
                                    // Either width is accepted, but the three-digit Id stands
                                    // first because RegistrationError quotes the first one when
                                    // none matches.
                                    return EventIds(field, "chCTe", {3, 2});
                                  },
                                  "chCTe"};

const RegistrationKind kEventoMDFe{"http://www.portalfiscal.inf.br/mdfe",
                                   "procEventoMDFe",
                                   "eventoMDFe",
                                   "infEvento",
                                   "retEventoMDFe",
                                   "infEvento",
                                   {"tpAmb", "chMDFe", "tpEvento", "nSeqEvento"},
                                   {135, 136},
                                   [](const RegistrationField& field) {
                                     return EventIds(field, "chMDFe", {3, 2});
                                   },
                                   "chMDFe"};

// Returns the first reason found, or an empty string when the text is acceptable. The steps build
// on each other: the shape is settled before any signature is verified, and the fields are
// compared only after the signatures hold.
std::string RegistrationError(std::string_view text, const RegistrationCheck& check) {
  const RegistrationKind& kind = check.kind;
  // libxml2 refuses a DOCTYPE, an entity it does not know and a tree deeper than its limit: none reaches a file.
  const xmldsig::ParseResult parsed = xmldsig::ParseXml(text);
  // `parsed` owns the tree. Every node pointer taken below is valid only while it lives, so none
  // may leave this function.
  xmlDoc* doc = parsed.doc.get();
  xmlNode* root = doc ? xmlDocGetRootElement(doc) : nullptr;
  if (!root) return "XML inválido: " + parsed.message;
  if (!NodeIs(root, kind.root, kind.name_space)) {
    return "O elemento raiz não é " + std::string(kind.root) + " de " + std::string(kind.name_space);
  }
  // What the reader takes from the file is what is judged here.
  for (std::string_view name :
       {kind.root, kind.request, kind.request_info, kind.answer, kind.answer_info, std::string_view("Signature")}) {
    // Were the counts to differ, the signature verified in the libxml2 tree could cover another
    // element than the one the reader later returns from the stored file.
    const int tree = TreeCount(root, name);
    if (tree != ReaderCount(text, name)) {
      return "O elemento " + std::string(name) + " não se lê de um só modo no XML";
    }
  }
  std::string error;
  // Anything beside the request and the answer is refused, even a Signature placed directly under
  // the root, since none of the later checks would look at it.
  for (xmlNode* child = root->children; child; child = child->next) {
    if (child->type == XML_ELEMENT_NODE && !NodeIs(child, kind.request, kind.name_space) &&
        !NodeIs(child, kind.answer, kind.name_space)) {
      return "O elemento " + std::string(kind.root) + " contém " + WithoutPrefixOf(child) + ", que não é seu";
    }
  }
  // Each lookup runs only when the one before succeeded, so `error` still holds the first failure
  // when `answer_info` ends up null.
  xmlNode* request = OnlyChild(root, kind.request, kind.name_space, error);
  xmlNode* answer = request ? OnlyChild(root, kind.answer, kind.name_space, error) : nullptr;
  xmlNode* request_info = answer ? OnlyChild(request, kind.request_info, kind.name_space, error) : nullptr;
  xmlNode* answer_info = request_info ? OnlyChild(answer, kind.answer_info, kind.name_space, error) : nullptr;
  if (!answer_info) return error;

  std::vector<std::string> signers;
  // `signers` is filled by this verification, so SignerError can run only after it has succeeded.
  error = SignatureError(doc, request, kind.request_info, &signers);
  if (error.empty() && !kind.issuer_key.empty()) error = SignerError(request_info, kind, signers);
  if (!error.empty()) return error;
  error = OptionalSignatureError(doc, answer, kind.answer_info);
  if (!error.empty()) return error;

  const XmlElement reader_root = XmlElement::Document(text).Child(kind.root);
  const XmlElement reader_request = reader_root.Child(kind.request).Child(kind.request_info);
  const XmlElement reader_answer = reader_root.Child(kind.answer).Child(kind.answer_info);
  const auto request_field = [&](std::string_view name) { return FieldOf(request_info, kind.name_space, name); };
  const auto answer_field = [&](std::string_view name) { return FieldOf(answer_info, kind.name_space, name); };
  // Gathers the names whose values decide the outcome, so that both parsers must agree on them
  // before they are used. The Id is compared on the request alone, the answer's not being used,
  // and cStat on the answer alone. The views point into `check`, which outlives them.
  std::vector<std::string_view> read{"Id"};
  for (const auto& [name, value] : check.expected) read.push_back(name);
  for (std::string_view name : kind.same_fields) read.push_back(name);
  for (std::string_view name : read) {
    if (request_field(name) != ReaderFieldOf(reader_request, name) ||
        (name != "Id" && answer_field(name) != ReaderFieldOf(reader_answer, name))) {
      return "O campo " + std::string(name) + " não se lê de um só modo no XML";
    }
  }
  if (answer_field("cStat") != ReaderFieldOf(reader_answer, "cStat")) {
    return "O campo cStat não se lê de um só modo no XML";
  }

  // A kind without an `ids` function has no rule for its Id, and the step is skipped.
  if (kind.ids) {
    const std::vector<std::string> ids = kind.ids(request_field);
    const std::string id = request_field("Id");
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
      return "O Id " + Quoted(id) + " de " + std::string(kind.request_info) + " não é o que seus campos dão" +
             (ids.empty() ? std::string() : " (" + Quoted(ids.front()) + ")");
    }
  }
  // The expected values are matched with the request only; the loop after this one ties the answer
  // to the request through the kind's shared fields.
  for (const auto& [name, value] : check.expected) {
    const std::string found = request_field(name);
    if (!SameFieldValue(found, value)) {
      return "O campo " + name + " de " + std::string(kind.request) + " é " + Quoted(found) + ", não " + Quoted(value);
    }
  }
  for (std::string_view name : kind.same_fields) {
    const std::string asked = request_field(name);
    const std::string answered = answer_field(name);
    if (!SameFieldValue(asked, answered)) {
      return "A resposta " + std::string(kind.answer) + " não é a de " + std::string(kind.request) + ": " +
             std::string(name) + " " + Quoted(answered) + " em lugar de " + Quoted(asked);
    }
  }
  const std::string status = answer_field("cStat");
  // The order of the conditions matters: digits only, then at most nine of them, keeps std::stoi
  // from throwing, as 999999999 still fits a 32-bit int.
  const bool registered =
      AllDigits(status) && status.size() <= 9 &&
      std::find(kind.registered.begin(), kind.registered.end(), std::stoi(status)) != kind.registered.end();
  if (!registered) {
    return "A resposta " + std::string(kind.answer) + " não é um registro: cStat " + Quoted(status) + " " +
           Quoted(answer_field("xMotivo"));
  }
  return SchemaError(doc, check, root);
}

// On failure the standalone form is still returned, with `error` set, so the caller must look at
// `error` and not at whether the text is empty.
std::string RegistrationForm(std::string_view element, const RegistrationCheck& check, std::string& error) {
  const RegistrationKind& kind = check.kind;
  const std::string standalone = StandaloneElement(element, kind.name_space);
  const XmlElement root = XmlElement::Document(standalone).Child(kind.root);
  std::vector<std::string> forms{standalone};
  if (root) {
    // The second form has a fresh root that keeps only the kind's namespace and `versao`.
    // Namespace declarations in scope take part in inclusive canonicalization, so dropping others
    // from the root can decide whether a signature inside verifies.
    std::string rebuilt = "<" + std::string(kind.root) + " xmlns=\"" + std::string(kind.name_space) + "\"";
    const std::string versao = root.Attribute("versao");
    if (!versao.empty()) rebuilt += " versao=\"" + EscapeXml(versao) + "\"";
    rebuilt += ">";
    for (const XmlElement& child : root.Children()) {
      rebuilt += ElementForParent(standalone, child.Raw(), kind.name_space);
    }
    forms.push_back(rebuilt + "</" + std::string(kind.root) + ">");
  }
  error.clear();
  for (const std::string& form : forms) {
    const std::string reason = RegistrationError(form, check);
    if (reason.empty()) {
      error.clear();
      return form;
    }
    // The reason kept is that of the first form, the one returned when no form passes; the rebuilt
    // form's own reason is dropped.
    if (error.empty()) error = reason;
  }
  return forms.front();
}

// The stored file is weighed first: unreadable refuses, the same text is kept silently, and a
// valid registration is kept with a notice. The new text is judged only when none of these
// applies, that is, when it would really be written.
StoreVerdict JudgeRegistered(std::string_view path, std::string_view text, const RegistrationCheck& check) {
  const std::string where = platform::DisplayPath(path);
  std::string error;
  const std::optional<std::string> stored = StoredText(path, error);
  if (!error.empty()) {
    return {StoreVerdict::kRefuse,
            "O arquivo armazenado não pôde ser lido e não foi substituído: " + where + "\r\n" + error};
  }
  if (stored && SameStoredText(*stored, text)) return {StoreVerdict::kKeep, {}};
  // The stored text is judged with no expected values, so a valid registration stays even when its
  // fields differ from those this call asks for. Its XML declaration is removed before the check.
  if (stored && RegistrationError(RemoverDeclaracaoXML(*stored), {check.kind, {}, check.schema_folder}).empty()) {
    return {StoreVerdict::kKeep, "O registro armazenado não é substituído: " + where};
  }
  error = RegistrationError(text, check);
  if (!error.empty()) return {StoreVerdict::kRefuse, error};
  return {StoreVerdict::kWrite, {}};
}

std::string StoreRegistered(TZarqDFe& component, const std::string& path, const std::string& text,
                            const RegistrationCheck& check) {
  // The verdict is given as a callback, so the file at `path` is read when StoreAsJudged asks for
  // it and not before the call.
  return StoreAsJudged(component, path, text, [&] { return JudgeRegistered(path, text, check); });
}

}  // namespace tarvo
