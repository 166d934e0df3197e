/*
 * Makes the test certificates known through environment variables: one names the authority's file
 * for OpenSSL, others the store folder and its password.
 */
#include "support/test_pki.h"

namespace tarvo::test {

void TestPki::TrustAuthority() {
  SetEnv("SSL_CERT_FILE", CaFile());
  SetEnv("no_proxy", "localhost,127.0.0.1");
}

std::string TestPki::Install(const TestCertificate& certificate) {
  // Named by serial, which is also the value returned to the caller.
  folder_.Write("store/" + certificate.serial + ".pfx", certificate.PfxBytes());
  SetEnv("TARVO_DFE_CERT_STORE", folder_.File("store"));
  SetEnv("TARVO_DFE_CERT_PASSWORD", kTestPassword);
  return certificate.serial;
}

std::string TestPki::InstallFromPfx(const TestCertificate& certificate) { return Install(certificate); }

}  // namespace tarvo::test
