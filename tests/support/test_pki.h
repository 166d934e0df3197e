#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/tools.h"

namespace tarvo::test {

inline constexpr char kTestCnpj[] = "11222333000181";
inline constexpr char kTestHolder[] = "TRANSPORTES EXEMPLO LTDA";
inline constexpr char kTestPassword[] = "senha123";

// What to put in a holder's certificate. The defaults are the issuer's.
struct CertificateOrder {
  std::string common_name = std::string(kTestHolder) + ':' + kTestCnpj;
  std::string cnpj = kTestCnpj;  // the alternative name 2.16.76.1.3.3; empty for none
  std::string cpf;               // the alternative name 2.16.76.1.3.1; empty for none
  int days = 365;                // of validity left; negative for an expired certificate
  std::string password = kTestPassword;
  bool legacy = false;   // the PFX is encrypted with RC2 and 3DES
  bool own_key = false;  // otherwise it shares the issuer's key, which is much quicker
};

struct TestCertificate {
  std::string pfx_file;  // certificate, key and the authority's certificate
  std::string pem_file;
  std::string key_file;  // PEM, not encrypted
  std::string password;
  std::string serial;  // upper-case hexadecimal, different in every run

  std::string PfxBytes() const { return ReadBytes(pfx_file); }
};

// A throwaway certificate authority, "AC TESTE RFB v5", made once per test process and trusted by it from then on.
// Under Wine the stores are shared with other test processes: look for your own serial number, and count nothing.
class TestPki {
 public:
  static TestPki& Get();

  const std::string& Folder() const { return folder_.Path(); }
  std::string CaFile() const { return folder_.File("ca.pem"); }

  const TestCertificate& Issuer() const { return issuer_; }
  TestCertificate Issue(const CertificateOrder& order);
  TestCertificate Expired() { return Issue({.days = -1}); }
  TestCertificate Legacy() { return Issue({.legacy = true}); }

  // Puts the certificate and its key in the user's "My" store until the process ends, and gives its serial number.
  // On Linux that points TARVO_DFE_CERT_STORE and TARVO_DFE_CERT_PASSWORD at a folder of ours.
  std::string Install(const TestCertificate& certificate);
  std::string InstallIssuer() { return Install(issuer_); }
  // As Install, the way a host installs a PFX: on Windows the system's import. Under Wine that import keeps every key
  // in one container of the user, so only one test at a time may use it, with a certificate of its own.
  std::string InstallFromPfx(const TestCertificate& certificate);

 private:
  TestPki();
  TestCertificate Describe(const std::string& name, const std::string& key, const std::string& password) const;
  void TrustAuthority();

  TempDir folder_;
  TestCertificate issuer_;
  int issued_ = 0;
  std::vector<std::shared_ptr<void>> installed_;  // Releasing an item takes it out of the system's store.
};

}  // namespace tarvo::test
