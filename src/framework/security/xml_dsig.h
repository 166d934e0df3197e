// The one signing engine of the three signature back-ends: enveloped XML-DSig over libxml2, with the digest and the
// RSA key supplied by the caller.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/xml/signature.h"
#include "framework/security/xml_document.h"

namespace tarvo::xmldsig {

// Raw digest bytes of the text, by the named algorithm.
using DigestFunction = std::function<std::string(TSSLDgst digest, std::string_view bytes)>;
// The RSA PKCS #1 v1.5 signature of the text.
using SignFunction = std::function<std::string(TSSLDgst digest, std::string_view bytes)>;

// Fills DigestValue, SignatureValue and, when `certificate` is given and the template has one, X509Certificate of the
// template `signature`. `referenced` is the element its Reference names; null for the whole document, which is then
// digested without the signature. The algorithms are the template's. Throws EZarqDFeException "Node <name> não
// encontrado" for a template that lacks a part, and as the two functions throw.
void FillSignature(xmlDoc* doc, xmlNode* signature, xmlNode* referenced, std::string_view certificate,
                   const DigestFunction& digest, const SignFunction& sign);

// The element whose id attribute holds the reference's value; null when none or several do.
xmlNode* ReferencedElement(xmlDoc* doc, std::string_view uri, std::string_view id_attribute);

struct Verification {
  enum Outcome { kValid, kBadReference, kUnsupported, kDigestMismatch, kNoCertificate, kBadSignature };
  Outcome outcome = kValid;
  std::string detail;
};

// Checks the signature `signature`, taking everything from it: its one Reference, which is empty or names the unique
// element of that id, of the name `signed_element` when one is given, and then beside the signature (an enveloped
// signature sits next to what it signs, so that a signed element moved elsewhere is not taken); the digest compared for
// equality; and the signature value checked by `check` against the certificate it carries (Base64), whose trust is not
// judged. `check` answers nothing when that certificate does not load.
using CheckFunction = std::function<std::optional<bool>(std::string_view certificate, TSSLDgst digest,
                                                        std::string_view bytes, std::string_view signature)>;
Verification VerifySignature(xmlDoc* doc, xmlNode* signature, std::string_view signed_element,
                             std::string_view id_attribute, const DigestFunction& digest, const CheckFunction& check);

// The raw digest of `referenced` (the whole document when null) as the one Reference of `signature` takes it: its
// transforms and its digest method. Nothing when the signature names a transform or an algorithm not supported.
std::optional<std::string> ReferenceDigest(xmlDoc* doc, xmlNode* signature, xmlNode* referenced,
                                           const DigestFunction& digest);

// Appends the Signature of the template text as the last child of docElement, or of the document element when that
// is empty, and gives it. Throws EZarqDFeException "Nenhum elemento encontrado" when there is no such element.
xmlNode* AppendTemplate(xmlDoc* doc, std::string_view template_text, std::string_view docElement);

// The signature that belongs to infElement: the last one among the children of its parent that come after it, else
// the first one after it; without infElement, the document element's last child when it is a signature.
xmlNode* FindSignatureNode(xmlDoc* doc, std::string_view infElement);

// The text without raw CR and LF; character references to them stay. Signers take them out before they digest, so
// that the one-line result they return still matches its digest.
std::string WithoutLineBreaks(std::string_view text);

// The digest a SignatureMethod or DigestMethod algorithm names; nothing for another.
std::optional<TSSLDgst> SignatureAlgorithm(std::string_view uri);
std::optional<TSSLDgst> DigestAlgorithm(std::string_view uri);

}  // namespace tarvo::xmldsig
