#include "framework/security/xml_dsig.h"

#include "foundation/core/errors.h"
#include "framework/security/base64.h"

namespace tarvo::xmldsig {
namespace {

constexpr std::string_view kDsig = kXmlDsigNamespace;
constexpr std::string_view kEnveloped = "http://www.w3.org/2000/09/xmldsig#enveloped-signature";

xmlNode* Required(xmlNode* start, std::string_view name) {
  xmlNode* node = LookUpNode(start, name, kDsig);
  if (!node) throw EZarqDFeException("Node " + std::string(name) + " não encontrado");
  return node;
}

xmlNode* Single(xmlNode* parent, std::string_view name) {
  const std::vector<xmlNode*> children = ChildElements(parent, name, kDsig);
  return children.size() == 1 ? children.front() : nullptr;
}

Verification Failed(Verification::Outcome outcome, std::string detail) { return {outcome, std::move(detail)}; }

// What a Reference's transforms ask: the canonicalisation, whether the signature is taken out of what it signs, and
// the first algorithm that is not supported, if any.
struct Transforms {
  C14nMethod method = C14nMethod::kInclusive;
  bool enveloped = false;
  std::string unsupported;
};

Transforms ReadTransforms(xmlNode* reference) {
  Transforms read;
  xmlNode* transforms = Single(reference, "Transforms");
  if (!transforms) return read;
  for (xmlNode* transform : ChildElements(transforms, "Transform", kDsig)) {
    const std::string algorithm = Attribute(transform, "Algorithm");
    if (algorithm == kEnveloped) {
      read.enveloped = true;
    } else if (auto named = C14nMethodOf(algorithm)) {
      read.method = *named;
    } else {
      read.unsupported = algorithm;
      break;
    }
  }
  return read;
}

}  // namespace

std::optional<TSSLDgst> SignatureAlgorithm(std::string_view uri) {
  if (uri == "http://www.w3.org/2000/09/xmldsig#rsa-sha1") return dgstSHA1;
  if (uri == "http://www.w3.org/2001/04/xmldsig-more#rsa-sha256") return dgstSHA256;
  if (uri == "http://www.w3.org/2001/04/xmldsig-more#rsa-sha512") return dgstSHA512;
  return std::nullopt;
}

std::optional<TSSLDgst> DigestAlgorithm(std::string_view uri) {
  if (uri == "http://www.w3.org/2000/09/xmldsig#sha1") return dgstSHA1;
  if (uri == "http://www.w3.org/2001/04/xmlenc#sha256") return dgstSHA256;
  if (uri == "http://www.w3.org/2001/04/xmlenc#sha512") return dgstSHA512;
  return std::nullopt;
}

void FillSignature(xmlDoc* doc, xmlNode* signature, xmlNode* referenced, std::string_view certificate,
                   const DigestFunction& digest, const SignFunction& sign) {
  xmlNode* signed_info = Required(signature, "SignedInfo");
  xmlNode* digest_value = Required(signature, "DigestValue");
  xmlNode* signature_value = Required(signature, "SignatureValue");
  const auto digest_algorithm = DigestAlgorithm(Attribute(Required(signature, "DigestMethod"), "Algorithm"));
  const auto sign_algorithm = SignatureAlgorithm(Attribute(Required(signature, "SignatureMethod"), "Algorithm"));
  if (!digest_algorithm || !sign_algorithm) throw EZarqDFeException("Algoritmo da assinatura não suportado");

  // The enveloped-signature transform: the signature is never part of what it signs.
  const std::optional<std::string> content = Canonicalize(doc, referenced, signature);
  if (!content) throw EZarqDFeException("Erro ao aplicar transformação C14N");
  SetNodeText(digest_value, EncodeBase64(digest(*digest_algorithm, *content)));

  // SignedInfo is canonicalised where it stands, with the namespaces it inherits, once its digest is in.
  const std::optional<std::string> info = Canonicalize(doc, signed_info);
  if (!info) throw EZarqDFeException("Erro ao aplicar transformação C14N");
  SetNodeText(signature_value, EncodeBase64(sign(*sign_algorithm, *info)));

  if (!certificate.empty()) SetNodeText(Required(signature, "X509Certificate"), certificate);
}

xmlNode* ReferencedElement(xmlDoc* doc, std::string_view uri, std::string_view id_attribute) {
  const std::vector<xmlNode*> found =
      ElementsWithAttribute(xmlDocGetRootElement(doc), id_attribute.empty() ? "Id" : id_attribute, uri);
  return found.size() == 1 ? found.front() : nullptr;
}

Verification VerifySignature(xmlDoc* doc, xmlNode* signature, std::string_view signed_element,
                             std::string_view id_attribute, const DigestFunction& digest, const CheckFunction& check) {
  xmlNode* signed_info = Single(signature, "SignedInfo");
  if (!signed_info) return Failed(Verification::kBadReference, "A assinatura não tem um SignedInfo");
  xmlNode* reference = Single(signed_info, "Reference");
  if (!reference) return Failed(Verification::kBadReference, "A assinatura deve ter uma única Reference");

  // The reference: the whole document, or the one element of that id, which must be the element to be signed.
  const std::string uri = Attribute(reference, "URI");
  xmlNode* referenced = nullptr;
  if (!uri.empty()) {
    if (uri.front() != '#') return Failed(Verification::kBadReference, "Reference URI não suportada: " + uri);
    referenced = ReferencedElement(doc, std::string_view(uri).substr(1), id_attribute);
    if (!referenced) return Failed(Verification::kBadReference, "Reference URI não identifica um único elemento");
    if (!signed_element.empty() && !NodeIs(referenced, WithoutPrefix(signed_element))) {
      return Failed(Verification::kBadReference,
                    "Reference URI não aponta para o elemento " + std::string(signed_element));
    }
    if (!signed_element.empty() && referenced->parent != signature->parent) {
      return Failed(Verification::kBadReference,
                    "O elemento " + std::string(signed_element) + " referenciado não está junto da assinatura");
    }
  }

  const Transforms transforms = ReadTransforms(reference);
  if (!transforms.unsupported.empty()) {
    return Failed(Verification::kUnsupported, "Transformação não suportada: " + transforms.unsupported);
  }
  const bool enveloped = transforms.enveloped;
  const C14nMethod method = transforms.method;
  // Without the enveloped transform, a signature inside what it signs could never verify.
  if (uri.empty() && !enveloped) {
    return Failed(Verification::kUnsupported, "Assinatura sem a transformação enveloped-signature");
  }

  const auto digest_algorithm = DigestAlgorithm(Attribute(Single(reference, "DigestMethod"), "Algorithm"));
  xmlNode* signature_method = Single(signed_info, "SignatureMethod");
  const auto sign_algorithm = SignatureAlgorithm(Attribute(signature_method, "Algorithm"));
  const auto info_method = C14nMethodOf(Attribute(Single(signed_info, "CanonicalizationMethod"), "Algorithm"));
  if (!digest_algorithm || !sign_algorithm || !info_method) {
    return Failed(Verification::kUnsupported, "Algoritmo da assinatura não suportado");
  }

  const std::optional<std::string> content = Canonicalize(doc, referenced, enveloped ? signature : nullptr, method);
  const std::optional<std::string> expected = DecodeBase64(NodeText(Single(reference, "DigestValue")));
  if (!content || !expected || digest(*digest_algorithm, *content) != *expected) {
    return Failed(Verification::kDigestMismatch, "DigestValue não confere");
  }

  // A signer may send its chain along; which of them signed is not said, and trust is not judged here.
  xmlNode* data = Single(Single(signature, "KeyInfo"), "X509Data");
  const std::vector<xmlNode*> certificates = ChildElements(data, "X509Certificate", kDsig);
  if (certificates.empty()) return Failed(Verification::kNoCertificate, "Erro ao ler <X509Data> da Assinatura");

  const std::optional<std::string> info = Canonicalize(doc, signed_info, nullptr, *info_method);
  const std::optional<std::string> value = DecodeBase64(NodeText(Single(signature, "SignatureValue")));
  if (!info || !value) return Failed(Verification::kBadSignature, {});
  bool verified = false;
  for (xmlNode* certificate : certificates) {
    const std::optional<bool> outcome = check(NodeText(certificate), *sign_algorithm, *info, *value);
    if (!outcome) return Failed(Verification::kNoCertificate, "Erro obter a Chave Publica de <X509Certificate>");
    verified = verified || *outcome;
  }
  if (!verified) return Failed(Verification::kBadSignature, {});
  return {};
}

std::optional<std::string> ReferenceDigest(xmlDoc* doc, xmlNode* signature, xmlNode* referenced,
                                           const DigestFunction& digest) {
  xmlNode* reference = Single(Single(signature, "SignedInfo"), "Reference");
  if (!reference) return std::nullopt;
  const Transforms transforms = ReadTransforms(reference);
  if (!transforms.unsupported.empty()) return std::nullopt;
  const bool enveloped = transforms.enveloped;
  const C14nMethod method = transforms.method;
  const auto digest_algorithm = DigestAlgorithm(Attribute(Single(reference, "DigestMethod"), "Algorithm"));
  if (!digest_algorithm) return std::nullopt;
  const std::optional<std::string> content = Canonicalize(doc, referenced, enveloped ? signature : nullptr, method);
  if (!content) return std::nullopt;
  return digest(*digest_algorithm, *content);
}

xmlNode* AppendTemplate(xmlDoc* doc, std::string_view template_text, std::string_view docElement) {
  xmlNode* target = LookUpNode(xmlDocGetRootElement(doc), WithoutPrefix(docElement));
  if (!target) throw EZarqDFeException("Nenhum elemento encontrado");
  ParseResult parsed = ParseXml("<a>" + std::string(template_text) + "</a>");
  xmlNode* wrapper = parsed.doc ? xmlDocGetRootElement(parsed.doc.get()) : nullptr;
  if (!wrapper) throw EZarqDFeException("Nenhum elemento encontrado");
  xmlNode* first = nullptr;
  for (xmlNode* child = wrapper->children; child; child = child->next) {
    xmlNode* copy = xmlDocCopyNode(child, doc, 1);
    if (!copy) continue;
    xmlAddChild(target, copy);
    if (!first && copy->type == XML_ELEMENT_NODE) first = copy;
  }
  if (first) xmlReconciliateNs(doc, first);
  return first;
}

xmlNode* FindSignatureNode(xmlDoc* doc, std::string_view infElement) {
  xmlNode* root = xmlDocGetRootElement(doc);
  if (!root) return nullptr;
  xmlNode* inf = nullptr;
  xmlNode* parent = nullptr;
  if (!infElement.empty()) {
    inf = LookUpNode(root, WithoutPrefix(infElement));
    if (inf && NodeIs(inf, WithoutPrefix(infElement)) && inf->parent && inf->parent->type == XML_ELEMENT_NODE) {
      parent = inf->parent;
    }
  }
  if (parent) {
    for (xmlNode* node = parent->last; node && node != inf; node = node->prev) {
      if (NodeIs(node, "Signature", kDsig)) return node;
    }
    return nullptr;
  }
  if (inf) {
    for (xmlNode* node = inf->next; node; node = node->next) {
      if (NodeIs(node, "Signature", kDsig)) return node;
    }
    return nullptr;
  }
  xmlNode* last = root->last;
  while (last && last->type != XML_ELEMENT_NODE) last = last->prev;
  return NodeIs(last, "Signature", kDsig) ? last : nullptr;
}

std::string WithoutLineBreaks(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (char c : text) {
    if (c != '\r' && c != '\n') result += c;
  }
  return result;
}

}  // namespace tarvo::xmldsig
