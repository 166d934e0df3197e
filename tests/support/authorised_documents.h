// Processed documents as the authority attests them, built here for replies that the loopback authoriser does not
// write: signed by xmlsec1 with the test issuer's certificate, and a protocol whose key and digVal are the document's.
#pragma once

#include <string>
#include <string_view>

namespace tarvo::test {

struct TestCertificate;

// A CT-e of the 44-digit `key` whose infCte holds only the service's value `value`, signed by xmlsec1 with
// `certificate`.
std::string SignedCTe(const std::string& value, const TestCertificate& certificate, const std::string& key);

// The DigestValue that a signed text states.
std::string StatedDigest(const std::string& signed_text);

// The processed document (cteProc or mdfeProc) of `family` ("CTe" or "MDFe") holding the signed element `info`
// (infCte or infMDFe, whose start tag writes its Id as `Id="<family><key>"`), signed, and its protocol of `key`.
// `id_form` then takes the place of that attribute in the signed text, so that a test can give it the form a sender
// may choose ("Id='CTe…'"): canonical XML reads both alike, so the signature holds.
std::string AuthorisedDocument(std::string_view family, const std::string& info, const std::string& key,
                               const std::string& id_form = {});

// What xmlsec1 writes when it signs `template_xml` with `certificate`'s key and certificate: the empty Signature in
// it filled over its `signed_element` (of namespace `ns`, its Id the reference's URI), with the declaration and line
// breaks xmlsec1 puts around it.
std::string XmlsecSigned(const std::string& template_xml, const std::string& ns, const std::string& signed_element,
                         const TestCertificate& certificate);

// `text` with the one Signature in it made again over its `signed_element` (of namespace `ns`, its Id the
// reference's URI) by xmlsec1 with `certificate`: what a forger who changed a signed part would do.
std::string SignedAgain(const std::string& text, const std::string& ns, const std::string& signed_element,
                        const TestCertificate& certificate);

// `signed_text` with the Base64 of its first signature's value and certificate each on one line: xmlsec1 wraps them,
// a signer of these documents does not.
std::string UnwrappedSignature(std::string signed_text);

}  // namespace tarvo::test
