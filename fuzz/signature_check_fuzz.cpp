// Checking the signature of a received document: the XML is parsed under the signers' safe options, the signature
// found and its reference, transforms, digest and certificate taken from it. The first byte names the element that
// is signed: the CT-e's, the manifest's, an event's, or the whole document.
#include <optional>
#include <string>

#include "framework/security/key_operations.h"
#include "framework/security/xml_dsig.h"
#include "fuzz_input.h"
#include "platform/base64.h"
#include "platform/certificate.h"
#include "platform/digest.h"

namespace {

using namespace tarvo;

std::optional<bool> Check(std::string_view certificate, TSSLDgst digest, std::string_view bytes,
                          std::string_view signature) {
  const std::optional<std::string> der = platform::Base64Decode(certificate);
  if (!der) return std::nullopt;
  try {
    (void)platform::ReadCertificateFields(*der, platform::Notation::kWindows);
  } catch (const platform::CertificateError&) {
  }
  const platform::CertificatePtr loaded = platform::OpenPublicCertificate(*der);
  if (!loaded) return std::nullopt;
  return platform::VerifySignature(*loaded, ToDigestAlgorithm(digest), bytes, signature);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const char* const kSigned[] = {"infCte", "infMDFe", "infEvento", ""};
  const std::string_view signed_element = kSigned[data[0] % 4];
  fuzz::Expected([&] {
    const xmldsig::ParseResult parsed = xmldsig::ParseXml(fuzz::Text(data + 1, size - 1));
    if (!parsed.doc) return;
    xmlNode* signature = xmldsig::FindSignatureNode(parsed.doc.get(), signed_element);
    if (signature == nullptr) return;
    (void)xmldsig::VerifySignature(
        parsed.doc.get(), signature, signed_element, "Id",
        [](TSSLDgst digest, std::string_view bytes) {
          return platform::Digest(ToDigestAlgorithm(digest), bytes).value_or(std::string());
        },
        Check);
  });
  return 0;
}
