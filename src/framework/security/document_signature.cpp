/*
 * Checks that a signed XML text holds exactly one document with one signed element and one
 * signature over it, and then verifies the digest, the signature and the signer. The text is read
 * twice, by the project's own XML reader and by libxml2, and both have to agree on the counts and
 * the Id. The public functions start with Check, which runs Examine, and use the node pointers
 * only when its error is empty. Errors are returned as text, where empty means success.
 */
#include "framework/security/document_signature.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <vector>

#include "foundation/core/errors.h"
#include "foundation/fiscal/access_key.h"
#include "foundation/xml/element.h"
#include "foundation/xml/signature.h"
#include "framework/security/base64.h"
#include "framework/security/key_operations.h"
#include "framework/security/signer_holder.h"
#include "framework/security/xml_dsig.h"

namespace tarvo {
namespace {

using xmldsig::Attribute;
using xmldsig::ChildElements;

bool IsDocumentName(const DocumentShape& shape, std::string_view name) {
  // An empty entry in shape.documents is an unused slot, so an empty name never counts as a match.
  return !name.empty() && std::find(shape.documents.begin(), shape.documents.end(), name) != shape.documents.end();
}

std::string DocumentNames(const DocumentShape& shape) {
  std::string names;
  for (std::string_view name : shape.documents) {
    if (!name.empty()) names += (names.empty() ? "" : ", ") + std::string(name);
  }
  return names;
}

// Every element of the tree below and including `node`, in document order.
void Collect(xmlNode* node, const DocumentShape& shape, std::vector<xmlNode*>& documents,
             std::vector<xmlNode*>& signed_elements) {
  // The loop walks the siblings and the recursion goes down. libxml2 keeps the prefix out of
  // node->name, so elements match by local name in whatever namespace they stand.
  for (; node; node = node->next) {
    if (node->type != XML_ELEMENT_NODE) continue;
    const std::string_view name = reinterpret_cast<const char*>(node->name);
    if (IsDocumentName(shape, name)) documents.push_back(node);
    if (name == shape.signed_element) signed_elements.push_back(node);
    Collect(node->children, shape, documents, signed_elements);
  }
}

// How many elements of that name the text holds as a reader sees it, nested ones included.
int ReaderCount(std::string_view text, std::string_view name) {
  int count = 0;
  for (const XmlElement& element : XmlElement::Document(text).FindAll(name)) {
    // Each match adds itself and then the matches inside its content: "<a><a/></a>" counts 1 + 1 =
    // 2.
    count += 1 + ReaderCount(element.Content(), name);
  }
  return count;
}

// The parsed document and, when the structure holds, its signature and signed element.
struct Checked {
  // Owns the tree that the two node pointers below point into, so they are valid only as long as
  // this result is kept.
  xmldsig::ParseResult parsed;
  xmlNode* signature = nullptr;
  xmlNode* signed_element = nullptr;
  std::string error;
};

// The reason the structure does not hold, or empty, when it does, with `checked` pointing at its parts.
std::string Examine(std::string_view text, const DocumentShape& shape, Checked& checked) {
  // The reader's view first: it is the one whose element the host is given.
  int reader_documents = 0;
  for (std::string_view name : shape.documents) {
    if (!name.empty()) reader_documents += ReaderCount(text, name);
  }
  const int reader_signed = ReaderCount(text, shape.signed_element);

  checked.parsed = xmldsig::ParseXml(text);
  xmlDoc* doc = checked.parsed.doc.get();
  if (!doc || !xmlDocGetRootElement(doc)) return "XML inválido: " + checked.parsed.message;
  std::vector<xmlNode*> documents;
  std::vector<xmlNode*> signed_elements;
  Collect(xmlDocGetRootElement(doc), shape, documents, signed_elements);

  const std::string inf(shape.signed_element);
  // Both readers have to find exactly one. The message gives the larger count, so 1 from the
  // parser and 2 from the reader reports 2.
  if (documents.size() != 1 || reader_documents != 1) {
    return "O XML deve conter um único documento (" + DocumentNames(shape) + "); contém " +
           std::to_string(std::max<std::size_t>(documents.size(), reader_documents));
  }
  if (signed_elements.size() != 1 || reader_signed != 1) {
    return "O XML deve conter um único elemento " + inf + "; contém " +
           std::to_string(std::max<std::size_t>(signed_elements.size(), reader_signed));
  }
  xmlNode* document = documents.front();
  xmlNode* signed_element = signed_elements.front();
  // Being the only one is not enough: an element nested deeper would not be the document's own
  // content.
  if (signed_element->parent != document) return "O elemento " + inf + " não é filho do documento";
  const std::string id = Attribute(signed_element, "Id");
  // The host uses the reader's element while the signature is checked on libxml2's node, so a
  // different Id in the two views would leave it unclear which content was signed.
  if (XmlElement::Document(text).Find(shape.signed_element).Attribute("Id") != id) {
    return "O Id do elemento " + inf + " não se lê de um só modo";
  }

  // Only direct children of the document in the XML-DSig namespace count; a Signature placed
  // elsewhere does not satisfy this test.
  const std::vector<xmlNode*> signatures = ChildElements(document, "Signature", kXmlDsigNamespace);
  if (signatures.size() != 1) {
    return "O documento deve ter uma única assinatura; tem " + std::to_string(signatures.size());
  }
  const std::vector<xmlNode*> infos = ChildElements(signatures.front(), "SignedInfo", kXmlDsigNamespace);
  // Without exactly one SignedInfo the list stays empty, which avoids front() on an empty vector
  // and ends in the same error as a wrong number of References.
  const std::vector<xmlNode*> references =
      infos.size() == 1 ? ChildElements(infos.front(), "Reference", kXmlDsigNamespace) : std::vector<xmlNode*>{};
  if (references.size() != 1) return "A assinatura deve ter uma única Reference";
  const std::string uri = Attribute(references.front(), "URI");
  // The empty Id is refused separately, because "#" + "" would otherwise match a URI of just "#".
  if (id.empty() || uri != "#" + id) {
    return "A Reference URI \"" + uri + "\" não é o Id do elemento " + inf + " (\"" + id + "\")";
  }
  // Searches elements of every name, since another element with the same Id would make the
  // reference ambiguous.
  const std::vector<xmlNode*> named = xmldsig::ElementsWithAttribute(xmlDocGetRootElement(doc), "Id", id);
  if (named.size() != 1 || named.front() != signed_element) {
    return "A Reference URI \"" + uri + "\" não identifica um único elemento";
  }
  // Filled in only after every test has passed; on an error both pointers stay null.
  checked.signature = signatures.front();
  checked.signed_element = signed_element;
  return {};
}

// Empty unless a certificate of `signers`, whose key signed the document of Id `id` (its family's prefix and its
// access key), names another than the key's issuer: the authority authorises no issuer's document signed under
// another's certificate, so such a text is none it authorised.
std::string IssuerSignerError(std::string_view id, const std::vector<std::string>& signers) {
  constexpr std::size_t kKeyDigits = 44;
  // An Id that is too short, has a non-digit among its last 44 characters or yields no issuer
  // cannot be compared, and passes this test without an error.
  if (id.size() < kKeyDigits) return {};
  // Counted from the end, so the prefix may have any length: in an Id of 47 characters the key
  // starts at position 3.
  const std::string_view key = id.substr(id.size() - kKeyDigits);
  if (key.find_first_not_of("0123456789") != std::string_view::npos) return {};
  const std::string issuer = ExtrairCNPJCPFChaveAcesso(key);
  if (issuer.empty()) return {};
  try {
    if (const std::optional<std::string> holder = OtherHolder(signers, issuer)) {
      return "O documento foi assinado com o certificado de " + *holder + ", e não do seu emitente " + issuer;
    }
  } catch (const std::exception& e) {
    // A signer's certificate that cannot be read becomes an error, so the document does not pass
    // with its holder unknown.
    return "O certificado da assinatura não pôde ser lido: " + ErrorMessage(e);
  }
  return {};
}

Checked Check(std::string_view text, const DocumentShape& shape) {
  Checked checked;
  checked.error = Examine(text, shape, checked);
  return checked;
}

std::string RawDigest(TSSLDgst digest, std::string_view bytes) {
  // A failed digest becomes an empty string, which SignedElementDigest below treats as no result.
  return platform::Digest(ToDigestAlgorithm(digest), bytes).value_or(std::string());
}

}  // namespace

std::string DocumentStructureError(std::string_view text, const DocumentShape& shape) {
  return Check(text, shape).error;
}

std::optional<std::string> SignedElementDigest(std::string_view text, const DocumentShape& shape) {
  Checked checked = Check(text, shape);
  if (!checked.error.empty()) return std::nullopt;
  // Computes the digest from the content as it stands, without comparing it with the DigestValue
  // in the text or verifying the signature.
  const std::optional<std::string> digest =
      xmldsig::ReferenceDigest(checked.parsed.doc.get(), checked.signature, checked.signed_element, RawDigest);
  if (!digest || digest->empty()) return std::nullopt;
  return EncodeBase64(*digest);
}

std::string DocumentSignatureError(std::string_view text, const DocumentShape& shape) {
  Checked checked = Check(text, shape);
  if (!checked.error.empty()) return checked.error;
  // RecordingSigners is given this list to fill during the verification, so it has to be declared
  // before the call and outlive it.
  std::vector<std::string> signers;
  const xmldsig::Verification result = xmldsig::VerifySignature(
      checked.parsed.doc.get(), checked.signature, shape.signed_element, "Id", RawDigest, RecordingSigners(signers));
  switch (result.outcome) {
    case xmldsig::Verification::kValid:
      // The holder is compared only once the signature is proven, because until then the
      // certificate says nothing about who signed.
      return IssuerSignerError(Attribute(checked.signed_element, "Id"), signers);
    case xmldsig::Verification::kDigestMismatch:
      return "DigestValue não confere. Conteúdo de \"" + std::string(shape.signed_element) + "\" foi alterado";
    case xmldsig::Verification::kBadSignature:
      return "Assinatura inválida: o SignatureValue não confere com o certificado da assinatura";
    default:
      // Any other outcome is reported with the verifier's own explanation.
      return result.detail;
  }
}

}  // namespace tarvo
