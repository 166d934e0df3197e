/*
 * Checks certificates, digests and the certificate store against an independent judge wherever
 * there is one. Certificates come from the shared TestPki, are opened from PFX bytes or read from
 * the store, and then sign, verify, export or have their fields read. The openssl tool verifies
 * signatures made here, and its own are verified here in turn. Expected failures are part of the
 * contract: a PFX that can't be opened throws with a kind, while bytes that aren't a certificate
 * give null or throw, depending on the function.
 */
#include "platform/certificate.h"

#include <gtest/gtest.h>

#include "platform/certificate_store.h"
#include "platform/digest.h"
#include "support/test_pki.h"
#include "support/tools.h"

namespace tarvo::platform {
namespace {

using test::TestPki;

// The loop variable is unsigned because a signed char of 0x80 or more would give a negative index.
// The byte 0xA9 becomes kDigits[10] and kDigits[9], "a9".
std::string ToHex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (unsigned char c : bytes) text += {kDigits[c >> 4], kDigits[c & 15]};
  return text;
}

// Gives the kind of the refusal so that callers can compare it. If the PFX opens, the failure is
// recorded and kOther returned, which matches none of the kinds expected below. An exception of
// another type passes through and fails the test.
CertificateError::Kind OpenFailure(std::string_view pfx, std::string_view password) {
  try {
    OpenPfx(pfx, password);
  } catch (const CertificateError& error) {
    return error.kind;
  }
  ADD_FAILURE() << "the PFX opened";
  return CertificateError::kOther;
}

TEST(Pfx, OpensCurrentAndLegacyEncryptionAndRefusesWrongInput) {
  TestPki& pki = TestPki::Get();
  // Held in a variable because the loop below takes its address.
  const test::TestCertificate legacy = pki.Legacy();
  for (const test::TestCertificate* file : {&pki.Issuer(), &legacy}) {
    const CertificatePtr certificate = OpenPfx(file->PfxBytes(), file->password);
    EXPECT_EQ(ReadCertificateFields(certificate->Der(), Notation::kOpenSsl).serial, file->serial);
    EXPECT_EQ(certificate->Bundle().size(), 2u) << "the holder and the authority";
    EXPECT_EQ(certificate->Bundle().front(), certificate->Der());
  }
  EXPECT_EQ(OpenFailure(pki.Issuer().PfxBytes(), "errada"), CertificateError::kWrongPassword);
  // An empty password on a real PFX counts as a wrong password, while empty bytes, two lines down,
  // count as no PFX at all.
  EXPECT_EQ(OpenFailure(legacy.PfxBytes(), ""), CertificateError::kWrongPassword);
  EXPECT_EQ(OpenFailure("not a pfx", "x"), CertificateError::kNotPfx);
  EXPECT_EQ(OpenFailure("", "x"), CertificateError::kNotPfx);
}

// openssl judges our signatures, and we judge its own.
TEST(Pfx, SignsAtTheModulusLengthAsOpensslVerifies) {
  const test::TestCertificate& issuer = TestPki::Get().Issuer();
  const CertificatePtr certificate = OpenPfx(issuer.PfxBytes(), issuer.password);
  const std::string text = "Transporte de carga: São Paulo & Goiânia";
  const test::TempDir folder;
  const std::string data = folder.Write("data.txt", text);
  for (auto [algorithm, name] : {std::pair{DigestAlgorithm::kSha1, "-sha1"},
                                 {DigestAlgorithm::kSha256, "-sha256"},
                                 {DigestAlgorithm::kSha512, "-sha512"}}) {
    const std::string signature = certificate->Sign(algorithm, text);
    // An RSA signature is always as long as the modulus, leading zero bytes included: 256 bytes
    // for a key of 2048 bits.
    EXPECT_EQ(signature.size(), 256u) << name;
    const std::string file = folder.Write("sig.bin", signature);
    // The -prverify option checks with the private key file, so no public key has to be extracted
    // here. The padding is named to hold the signature to PKCS #1 v1.5.
    const test::ToolResult verified = test::RunTool({"openssl", "dgst", name, "-prverify", issuer.key_file, "-sigopt",
                                                     "rsa_padding_mode:pkcs1", "-signature", file, data});
    EXPECT_EQ(verified.status, 0) << name << verified.out << verified.err;
    EXPECT_TRUE(VerifySignature(*certificate, algorithm, text, signature));
    // One space more in the text must be enough to break the signature.
    EXPECT_FALSE(VerifySignature(*certificate, algorithm, text + " ", signature));

    // The opposite direction: openssl signs the same file, and a certificate opened without its
    // private key verifies the result.
    const std::string theirs = test::RunTool({"openssl", "dgst", name, "-sign", issuer.key_file, "-binary", data}).out;
    const CertificatePtr public_only = OpenPublicCertificate(certificate->Der());
    // An assertion, not an expectation, because the pointer is dereferenced next.
    ASSERT_TRUE(public_only);
    EXPECT_TRUE(VerifySignature(*public_only, algorithm, text, theirs)) << name;
    EXPECT_THROW(public_only->Sign(algorithm, text), CertificateError);
  }
  // Bytes that aren't exactly one certificate give null here, whereas OpenPfx and
  // ReadCertificateFields throw.
  EXPECT_EQ(OpenPublicCertificate("junk"), nullptr);
  EXPECT_EQ(OpenPublicCertificate(certificate->Der() + "x"), nullptr) << "trailing bytes";
}

TEST(Pfx, ExportsWhatOpensAgain) {
  const test::TestCertificate& issuer = TestPki::Get().Issuer();
  const CertificatePtr certificate = OpenPfx(issuer.PfxBytes(), issuer.password);
  // The export takes a password of its own, different from the one that opened the original. The
  // authority's certificate has to survive the round trip as well.
  const CertificatePtr again = OpenPfx(certificate->ExportPfx("outra"), "outra");
  EXPECT_EQ(again->Der(), certificate->Der());
  EXPECT_EQ(again->Bundle().size(), 2u);
  const PemCredentials pem = certificate->ExportPem();
  // Position 0 means that the text begins with the certificate, with no attributes before it. The
  // key's check leaves out the word before "PRIVATE KEY", so more than one PEM key format passes.
  EXPECT_EQ(pem.certificates.find("-----BEGIN CERTIFICATE-----"), 0u);
  EXPECT_NE(pem.private_key.find("PRIVATE KEY-----"), std::string::npos);
}

TEST(CertificateFields, ReadBothNotationsAndTheTaxIdentifiers) {
  TestPki& pki = TestPki::Get();
  // The comma and the quotes in the name are there to force quoting. The empty CNPJ makes this a
  // person's certificate, with a CPF only.
  const test::TestCertificate person =
      pki.Issue({.common_name = "MARIA DA SILVA, \"ME\":12345678909", .cnpj = "", .cpf = "12345678909", .days = 30});
  const std::string der = OpenPfx(person.PfxBytes(), person.password)->Der();
  const CertificateFields windows = ReadCertificateFields(der, Notation::kWindows);
  const CertificateFields openssl = ReadCertificateFields(der, Notation::kOpenSsl);
  EXPECT_EQ(windows.serial, person.serial) << "no sign byte is needed below 0x80";
  // The Windows notation puts a value with a comma or quotes between quotes and doubles the inner
  // ones, and writes the state as S. The openssl notation below leaves the value as it is and
  // writes ST.
  EXPECT_EQ(windows.subject,
            "C=BR, O=ICP-Brasil, S=SP, L=Sao Paulo, OU=RFB e-CNPJ A1, CN=\"MARIA DA SILVA, \"\"ME\"\":12345678909\"");
  EXPECT_EQ(openssl.subject,
            "C=BR, O=ICP-Brasil, ST=SP, L=Sao Paulo, OU=RFB e-CNPJ A1, CN=MARIA DA SILVA, \"ME\":"
            "12345678909");
  EXPECT_NE(windows.issuer.find("CN=AC TESTE RFB v5"), std::string::npos);
  // Forty hexadecimal digits are the 20 bytes of a SHA-1 digest. It is taken over the certificate,
  // so the notation must not change it.
  EXPECT_EQ(windows.thumbprint.size(), 40u);
  EXPECT_EQ(windows.thumbprint, openssl.thumbprint);
  const std::int64_t now = std::time(nullptr);
  // The certificate was issued a moment before `now` was read, so the end of its 30 days, 2592000
  // seconds, may differ by up to two minutes.
  EXPECT_NEAR(static_cast<double>(windows.not_after), static_cast<double>(now + 30 * 86400), 120);
  // Eight digits, the eleven of the CPF and 26 zeros, 45 characters in all.
  EXPECT_EQ(windows.other_names.at("2.16.76.1.3.1"),
            "01011980"
            "12345678909" +
                std::string(26, '0'));
  // An identifier that the certificate lacks has no entry, not an empty one. The issuer's
  // certificate shows the opposite case.
  EXPECT_EQ(windows.other_names.count("2.16.76.1.3.3"), 0u);
  const std::string issuer = OpenPfx(pki.Issuer().PfxBytes(), pki.Issuer().password)->Der();
  EXPECT_EQ(ReadCertificateFields(issuer, Notation::kWindows).other_names.at("2.16.76.1.3.3"), test::kTestCnpj);
  EXPECT_THROW(ReadCertificateFields("junk", Notation::kWindows), CertificateError);
}

TEST(Digest, MatchesKnownValues) {
  EXPECT_EQ(ToHex(*Digest(DigestAlgorithm::kMd5, "abc")), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(ToHex(*Digest(DigestAlgorithm::kSha1, "abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(ToHex(*Digest(DigestAlgorithm::kSha256, "abc")),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(ToHex(*Digest(DigestAlgorithm::kRipemd160, "abc")), "8eb208f7e05d987a9b044a8e98c6b087f15a0bfc");
  EXPECT_EQ(ToHex(*Digest(DigestAlgorithm::kMd4, "abc")), "a448017aaf21d8525fc10ae87aa6729d");
  // SHA-512 has no literal here; the two implementations are compared with each other instead.
  EXPECT_EQ(SystemDigest(DigestAlgorithm::kSha512, "abc"), Digest(DigestAlgorithm::kSha512, "abc"));
}

// openssl's verdict on a signature that `certificate` makes, by the holder's certificate; empty when it verifies.
std::string SignatureErrors(const Certificate& certificate, const test::TestCertificate& holder) {
  const test::TempDir folder;
  const std::string data = "assinado pela loja";
  const std::string signature = folder.Write("signature", certificate.Sign(DigestAlgorithm::kSha256, data));
  // The -verify option of openssl dgst wants a public key and not a certificate, so the key is
  // extracted first; a failure of this step is returned as the verdict.
  const test::ToolResult key =
      test::RunTool({"openssl", "x509", "-in", holder.pem_file, "-pubkey", "-noout", "-out", folder.File("key.pem")});
  if (key.status != 0) return key.err;
  const test::ToolResult verified = test::RunTool({"openssl", "dgst", "-sha256", "-verify", folder.File("key.pem"),
                                                   "-signature", signature, folder.Write("data", data)});
  return verified.status == 0 ? std::string() : verified.out + verified.err;
}

// The store's certificate of that serial number; null when there is none.
CertificatePtr Installed(const StoreContents& store, const std::string& serial) {
  for (const CertificatePtr& certificate : store.certificates) {
    if (ReadCertificateFields(certificate->Der(), Notation::kWindows).serial == serial) return certificate;
  }
  return nullptr;
}

TEST(CertificateStore, FindsInstalledCertificates) {
  TestPki& pki = TestPki::Get();
  const std::string serial = pki.InstallIssuer();
  const CertificatePtr certificate = Installed(ReadStore({}, test::kTestPassword), serial);
  // Installed gives null when the serial isn't in the store, and the next line dereferences the
  // pointer.
  ASSERT_NE(certificate, nullptr);
  // Finding the certificate isn't enough: the signature shows that its private key can be used and
  // belongs to the holder's certificate.
  EXPECT_EQ(SignatureErrors(*certificate, pki.Issuer()), "");
  // A store name that doesn't exist is an error, not an empty list.
  EXPECT_THROW(ReadStore({.name = "Nenhum"}, ""), CertificateError);
}

// A certificate installed from its PFX as a host installs one (on Windows, by the system's import, whose key
// property Wine records as of both kinds) signs with its key.
TEST(CertificateStore, ACertificateImportedFromItsPfxSigns) {
  TestPki& pki = TestPki::Get();
  // Issued for this test alone, so its serial can't match the issuer that the test above installs.
  const test::TestCertificate holder = pki.Issue({});
  const std::string serial = pki.InstallFromPfx(holder);
  const CertificatePtr certificate = Installed(ReadStore({}, test::kTestPassword), serial);
  ASSERT_NE(certificate, nullptr);
  EXPECT_EQ(SignatureErrors(*certificate, holder), "");
}

}  // namespace
}  // namespace tarvo::platform
