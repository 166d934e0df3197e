/*
 * Drives the certificate facade with test certificates, a certificate store and a local HTTP
 * server. A test sets a source (bytes, file, address or serial number) and a password, then loads
 * either explicitly or by reading a certificate field. Changing the source, the password or the
 * back-end drops the loaded certificate, and a load from a file replaces the path with the file's
 * bytes; many checks follow that shared state from step to step. Tables repeat the same steps over
 * several back-ends, and errors are recognised by a part of their text. Some tests need no
 * certificate and check how names and signed XML are put in order.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "foundation/core/errors.h"
#include "foundation/text/numbers.h"
#include "framework/component/dfe_component.h"
#include "framework/security/base64.h"
#include "framework/security/ssl.h"
#include "framework/security/xml_sign_backend.h"
#include "support/authoriser.h"
#include "support/test_pki.h"

namespace tarvo {
namespace {

using test::TestPki;
using ::testing::HasSubstr;

// Returns the text of the exception that the call throws. When nothing is thrown it records a
// failure and returns an empty string, so the caller's match on a message fails too. Something not
// derived from std::exception passes through to the test framework.
template <class Call>
std::string Failure(Call call) {
  try {
    call();
  } catch (const std::exception& error) {
    return error.what();
  }
  ADD_FAILURE() << "nothing was thrown";
  return {};
}

// Only configures the facade: nothing is loaded until the caller asks for it or uses something
// that needs the certificate.
void UseIssuerPfx(TDFeSSL& ssl, TSSLCryptLib lib) {
  ssl.SetSSLCryptLib(lib);
  ssl.SetSenha(TestPki::Get().Issuer().password);
  ssl.SetDadosPFX(TestPki::Get().Issuer().PfxBytes());
}

TEST(Facade, KeepsOneCertificateSourceExceptAFileBesideItsAddress) {
  TDFeSSL ssl;
  UseIssuerPfx(ssl, cryOpenSSL);
  ssl.CarregarCertificado();
  // The serial number is stored without blanks and in upper case. Setting it also discards the PFX
  // bytes, as the next checks show.
  ssl.SetNumeroSerie(" 4a bc 01 ");
  EXPECT_EQ(ssl.NumeroSerie(), "4ABC01");
  EXPECT_EQ(ssl.DadosPFX(), "");
  EXPECT_FALSE(ssl.CertificadoLido()) << "a new source unloads";

  ssl.SetURLPFX("https://x/a.pfx");
  // File and address are the one pair that may stand together; the serial number still has to go.
  ssl.SetArquivoPFX("/tmp/a.pfx");
  EXPECT_EQ(ssl.URLPFX(), "https://x/a.pfx") << "the file is the address's local copy";
  EXPECT_EQ(ssl.NumeroSerie(), "");
  // Bytes replace both members of the pair, the address as well as its local copy.
  ssl.SetDadosPFX("bytes");
  EXPECT_EQ(ssl.URLPFX(), "");
  EXPECT_EQ(ssl.ArquivoPFX(), "");
  ssl.SetNumeroSerie("");
  EXPECT_EQ(ssl.DadosPFX(), "bytes") << "an empty value clears only its own";
}

TEST(Facade, ReloadsOnlyForAnotherPasswordOrBackEnd) {
  TDFeSSL ssl;
  UseIssuerPfx(ssl, cryOpenSSL);
  ssl.CarregarCertificado();
  ssl.SetSenha(TestPki::Get().Issuer().password);
  EXPECT_TRUE(ssl.CertificadoLido()) << "the same password";
  // Comparing the object's address shows whether choosing the same library again rebuilt the
  // back-end. A rebuilt one would have lost the loaded certificate.
  const TDFeSSLCryptClass* backend = &ssl.SSLCryptClass();
  ssl.SetSSLCryptLib(cryOpenSSL);
  EXPECT_EQ(&ssl.SSLCryptClass(), backend);
  EXPECT_TRUE(ssl.CertificadoLido());
  ssl.SetSenha("outra");
  EXPECT_FALSE(ssl.CertificadoLido());
  EXPECT_EQ(ssl.Senha(), "outra");

  ssl.SetSSLXmlSignLib(xsLibXml2);
  // The refusal must come before anything changes: the library chosen earlier and its signer are
  // still in place afterwards.
  EXPECT_THAT(Failure([&] { ssl.SetSSLXmlSignLib(xsXmlSec); }), HasSubstr("\"xsXmlSec\" foi desativado"));
  EXPECT_EQ(ssl.SSLXmlSignLib(), xsLibXml2);
  EXPECT_EQ(ssl.SSLXmlSignClass().ClassName(), "TDFeSSLXmlSignLibXml2");
}

TEST(Facade, HashesInEveryOutputForm) {
  TDFeSSL ssl;
  UseIssuerPfx(ssl, cryOpenSSL);
  EXPECT_EQ(ssl.CalcHash("abc", dgstMD5, outHexa), "900150983CD24FB0D6963F7D28E17F72");
  EXPECT_EQ(ssl.CalcHash("abc", dgstMD5, outBase64), "kAFQmDzST7DWlj99KOF/cg==");
  // A list of lines is hashed as one text: "a" and "b" become "a", CR LF, "b", CR LF, including
  // the line end after the last.
  EXPECT_EQ(ssl.CalcHash(std::vector<std::string>{"a", "b"}, dgstSHA1), ssl.CalcHash("a\r\nb\r\n", dgstSHA1))
      << "each line ends in CR LF";
  const std::string digest = ssl.CalcHash("abc", dgstSHA256, outBinary);
  // The given value may have other bytes around the digest: "xx" + digest + "yy" still matches.
  EXPECT_TRUE(ssl.ValidarHash("abc", dgstSHA256, "xx" + digest + "yy")) << "contained is enough";
  EXPECT_FALSE(ssl.ValidarHash("abd", dgstSHA256, digest));
  // Empty data and an empty expected hash are errors, not a hash of nothing or a plain false.
  EXPECT_THAT(Failure([&] { ssl.CalcHash("", dgstSHA1); }), HasSubstr("Stream vazio"));
  EXPECT_THAT(Failure([&] { ssl.ValidarHash("abc", dgstSHA1, ""); }), HasSubstr("Hash vazio"));
  // RFC 4231-style vector worked out by openssl: HMAC-SHA256 of the pangram under "key".
  EXPECT_EQ(AsciiToHex(ssl.CalcHMAC("The quick brown fox jumps over the lazy dog", "key", dgstSHA256)),
            "F7BC83F430538424B13298E6AA6FB143EF4D59A14946175997479DBC2D1A3CD8");
}

// What the certificate signs, openssl verifies; the CryptoAPI back-end has no RIPEMD-160.
TEST(CertificateBackends, SignHashesThatOpensslVerifies) {
  const test::TestCertificate& issuer = TestPki::Get().Issuer();
  const test::TempDir folder;
  const std::string data = folder.Write("data", "conteúdo");
  for (TSSLCryptLib lib : {cryOpenSSL, cryWinCrypt}) {
    TDFeSSL ssl;
    UseIssuerPfx(ssl, lib);
    const std::string signature = ssl.CalcHash("conteúdo", dgstSHA256, outBinary, true);
    // An RSA signature is as long as the key's modulus, here 256 bytes for a 2048-bit key.
    EXPECT_EQ(signature.size(), 256u);
    // The -prverify option checks with the private key file, so no public key has to be extracted
    // first.
    const test::ToolResult verdict = test::RunTool({"openssl", "dgst", "-sha256", "-prverify", issuer.key_file,
                                                    "-signature", folder.Write("sig", signature), data});
    EXPECT_EQ(verdict.status, 0) << lib << verdict.out;
    // With the last argument true the value handed in is a signature to verify, not a digest to
    // compare.
    EXPECT_TRUE(ssl.ValidarHash("conteúdo", dgstSHA256, signature, true));
  }
  TDFeSSL openssl;
  UseIssuerPfx(openssl, cryOpenSSL);
  EXPECT_EQ(openssl.CalcHash("abc", dgstRMD160, outHexa), "8EB208F7E05D987A9B044A8E98C6B087F15A0BFC");
  TDFeSSL wincrypt;
  UseIssuerPfx(wincrypt, cryWinCrypt);
  EXPECT_THAT(Failure([&] { wincrypt.CalcHash("abc", dgstRMD160); }),
              HasSubstr("Digest dgstRMD160 não suportado em TDFeWinCrypt"));
}

TEST(CertificateBackends, ReadTheHolderAndTheAuthority) {
  TestPki& pki = TestPki::Get();
  const test::TestCertificate legacy = pki.Legacy();
  // The same file goes through three back-ends, which must agree on serial number, holder, CNPJ,
  // authority and type. They differ in two fields: CAPICOM gives neither the DER text nor the
  // thumbprint, the others give both, the thumbprint with 40 characters.
  for (TSSLCryptLib lib : {cryOpenSSL, cryWinCrypt, cryCapicom}) {
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(lib);
    ssl.SetSenha(legacy.password);
    ssl.SetArquivoPFX(legacy.pfx_file);
    ssl.CarregarCertificado();
    EXPECT_EQ(ssl.ArquivoPFX(), "") << "the file's bytes are the source now";
    EXPECT_EQ(ssl.DadosPFX(), legacy.PfxBytes());
    const TDadosCertificado& data = ssl.DadosCertificado();
    EXPECT_EQ(data.NumeroSerie, legacy.serial) << lib;
    EXPECT_EQ(data.RazaoSocial, test::kTestHolder);
    EXPECT_EQ(data.CNPJ, test::kTestCnpj);
    EXPECT_EQ(data.Certificadora, "AC TESTE");
    EXPECT_EQ(data.Tipo, tpcA1);
    // The margin of a day and a half leaves room for the time of day in the expiry and for
    // midnight passing between issue and check.
    EXPECT_NEAR(data.DataVenc.Days() - DateTime::Today().Days(), 365, 1.5);
    EXPECT_EQ(data.DERBase64.empty(), lib == cryCapicom) << lib;
    EXPECT_EQ(data.ThumbPrint.size(), lib == cryCapicom ? 0u : 40u) << lib;
  }
}

TEST(CertificateBackends, TakeTheTaxIdFromTheAlternativeName) {
  // The number in the common name is all zeros and fails the check digits, so the tax id has to
  // come from the alternative name, where the CPF is. CAPICOM does not deliver it and leaves the
  // field empty.
  const test::TestCertificate person =
      TestPki::Get().Issue({.common_name = "MARIA DA SILVA:00000000000", .cnpj = "", .cpf = "52998224725"});
  const struct {
    TSSLCryptLib lib;
    const char* expected;
  } cases[] = {{cryOpenSSL, "52998224725"}, {cryWinCrypt, "52998224725"}, {cryCapicom, ""}};
  for (const auto& row : cases) {
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(row.lib);
    ssl.SetSenha(person.password);
    ssl.SetArquivoPFX(person.pfx_file);
    // There is no explicit load: reading the field triggers it. The field called CNPJ also carries
    // a person's CPF.
    EXPECT_EQ(ssl.CertCNPJ(), row.expected) << row.lib << ": the CN's number is not valid";
    EXPECT_EQ(ssl.CertRazaoSocial(), "MARIA DA SILVA");
  }
}

TEST(CertificateBackends, FailWithTheTextsOfEachBackEnd) {
  const std::string pfx = TestPki::Get().Issuer().PfxBytes();
  const struct {
    TSSLCryptLib lib;
    std::function<void(TDFeSSL&)> source;
    const char* expected;
  } cases[] = {
      {cryNone, [](TDFeSSL&) {}, "DadosPFX, ArquivoPFX, URLPFX ou NumeroSerie não especificados !"},
      {cryNone, [&](TDFeSSL& ssl) { ssl.SetDadosPFX(pfx); },
       "\"CarregarCertificadoDeDadosPFX\" não implementado em: TDFeSSLCryptClass"},
      {cryOpenSSL, [](TDFeSSL& ssl) { ssl.SetNumeroSerie("01"); },
       "\"CarregarCertificadoDeNumeroSerie\" não suportado em: TDFeOpenSSL"},
      {cryOpenSSL, [&](TDFeSSL& ssl) { ssl.SetDadosPFX(pfx), ssl.SetSenha("x"); }, "Provavelmente a senha está errada"},
      {cryWinCrypt, [](TDFeSSL& ssl) { ssl.SetDadosPFX("lixo"); }, "DadosPFX informado não são válidos"},
      {cryCapicom, [&](TDFeSSL& ssl) { ssl.SetDadosPFX(pfx); }, "Certificado Digital não Carregado!"},
  };
  for (const auto& row : cases) {
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(row.lib);
    // The password is set before the row's own step, so that a row can replace it, as the one with
    // the password "x" does.
    ssl.SetSenha(test::kTestPassword);
    row.source(ssl);
    EXPECT_THAT(Failure([&] { ssl.CarregarCertificado(); }), HasSubstr(row.expected)) << row.lib;
    // A failed load must leave no half-loaded certificate behind.
    EXPECT_FALSE(ssl.CertificadoLido());
  }
}

// After a load from its file the facade holds only the file's bytes; every later load must take them.
TEST(CertificateBackends, CapicomLoadsItsFileAgainFromTheBytesTheFacadeHolds) {
  // Each row takes the loaded certificate away in a different manner; the loop then expects the
  // next read to bring it back.
  const test::TestCertificate& issuer = TestPki::Get().Issuer();
  const struct {
    const char* reason;
    std::function<void(TDFeSSL&)> unload;
  } cases[] = {
      {"another password, then the right one again",
       [&](TDFeSSL& ssl) {
         // Nothing loads between the two calls, so the wrong password is never tried; the change
         // alone unloads.
         ssl.SetSenha("outra");
         ssl.SetSenha(issuer.password);
       }},
      {"an unload", [](TDFeSSL& ssl) { ssl.DescarregarCertificado(); }},
      {"a switch to another back-end and back, which makes a new CAPICOM back-end",
       [](TDFeSSL& ssl) {
         // The switch unloads and the read below loads again under the other back-end. Going back
         // then unloads a second time, so the row ends with nothing loaded.
         ssl.SetSSLCryptLib(cryWinCrypt);
         EXPECT_EQ(ssl.CertNumeroSerie(), TestPki::Get().Issuer().serial) << "the other back-end loads the bytes";
         ssl.SetSSLCryptLib(cryCapicom);
       }},
      {"a verification by the libxml2 signer, which unloads",
       [](TDFeSSL& ssl) {
         std::string message;
         // Signing needs the certificate, so it must still be loaded or loadable here; the
         // verification that follows is what drops it.
         EXPECT_TRUE(ssl.VerificarAssinatura(ssl.Assinar("<a><b Id=\"x1\">c</b></a>", "a", "b"), message, "b"))
             << message;
       }},
  };
  for (const auto& row : cases) {
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(cryCapicom);
    ssl.SetSSLXmlSignLib(xsLibXml2);
    ssl.SetSenha(issuer.password);
    ssl.SetArquivoPFX(issuer.pfx_file);
    ssl.CarregarCertificado();
    row.unload(ssl);
    // Makes sure the step really unloaded. Otherwise the read that follows would be answered from
    // the certificate still in place and prove nothing about loading again.
    EXPECT_FALSE(ssl.CertificadoLido()) << row.reason;
    EXPECT_EQ(ssl.CertNumeroSerie(), issuer.serial) << row.reason << ": loads again";
    EXPECT_TRUE(ssl.CertificadoLido());
    // Signing needs the private key, so this shows that the key came back too, not just the
    // descriptive fields.
    EXPECT_EQ(ssl.CalcHash("abc", dgstSHA256, outBinary, true).size(), 256u) << row.reason;
  }

  // A first load with a wrong password leaves the file's bytes behind as well: the right password loads them.
  {
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(cryCapicom);
    ssl.SetSenha("errada");
    ssl.SetArquivoPFX(issuer.pfx_file);
    EXPECT_THAT(Failure([&] { ssl.CarregarCertificado(); }), HasSubstr("Senha informada está errada"));
    ssl.SetSenha(issuer.password);
    EXPECT_EQ(ssl.CertNumeroSerie(), issuer.serial) << "the right password after a wrong one";
  }

  // A file that another back-end loaded first is a file all the same: that back-end moved it into DadosPFX.
  for (TSSLCryptLib first : {cryOpenSSL, cryWinCrypt}) {
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(first);
    ssl.SetSenha(issuer.password);
    ssl.SetArquivoPFX(issuer.pfx_file);
    ssl.CarregarCertificado();
    // An assertion, because the rest of the round means nothing unless the path is gone and the
    // bytes are the sole source.
    ASSERT_EQ(ssl.ArquivoPFX(), "") << first << ": the bytes are the source now";
    ssl.SetSSLCryptLib(cryCapicom);
    EXPECT_EQ(ssl.CertNumeroSerie(), issuer.serial) << first;
    EXPECT_EQ(ssl.CalcHash("abc", dgstSHA256, outBinary, true).size(), 256u) << first;
  }

  // Bytes that came from no file are still no CAPICOM certificate.
  TDFeSSL ssl;
  ssl.SetSSLCryptLib(cryCapicom);
  ssl.SetSenha(issuer.password);
  ssl.SetArquivoPFX(issuer.pfx_file);
  ssl.CarregarCertificado();
  // These bytes belong to another certificate and were set directly. That the facade loaded a file
  // just before must not make them acceptable: the permission belongs to the bytes of that file,
  // not to the facade.
  ssl.SetDadosPFX(TestPki::Get().Legacy().PfxBytes());
  EXPECT_THAT(Failure([&] { ssl.CarregarCertificado(); }), HasSubstr("Certificado Digital não Carregado!"));
}

TEST(CertificateBackends, FindTheStoresCertificateBySerialNumber) {
  TestPki& pki = TestPki::Get();
  const std::string serial = pki.InstallIssuer();
  for (TSSLCryptLib lib : {cryWinCrypt, cryCapicom}) {
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(lib);
    // The serial number alone is the source: no password, file or bytes, so the certificate has to
    // come out of the store.
    ssl.SetNumeroSerie(serial);
    EXPECT_EQ(ssl.CertNumeroSerie(), serial) << "reading a field loads";
    EXPECT_TRUE(ssl.CertificadoLido());
    ssl.LerCertificadosStore();
    bool listed = false;
    for (const TDadosCertificado& item : ssl.ListaCertificados()) {
      // The store may hold other certificates, which are passed over so that the test does not
      // depend on them.
      if (item.NumeroSerie != serial) continue;
      listed = true;
      // The list reports the type as unknown, whereas a loaded PFX file is reported as tpcA1.
      EXPECT_EQ(item.Tipo, tpcDesconhecido);
      EXPECT_EQ(item.CNPJ, test::kTestCnpj);
    }
    // Without the flag an empty list, or one lacking this certificate, would pass with no check
    // made.
    EXPECT_TRUE(listed) << lib;
  }
}

#ifndef _WIN32
// The folder store opens its files with the configured password: a file it does not open is named, since the
// certificate sought may be in it.
TEST(CertificateBackends, AStoreFileThePasswordDoesNotOpenIsNamed) {
  TestPki& pki = TestPki::Get();
  pki.InstallIssuer();
  const char* const saved_store = std::getenv("TARVO_DFE_CERT_STORE");
  // Copied at once, since the pointer from getenv may stop being valid when the environment is
  // changed below.
  const std::string store_before = saved_store ? saved_store : "";
  test::TempDir store;
  // No password is given to the facade in this test, so a file locked with "outra-senha" cannot be
  // opened although it holds the serial number sought.
  const test::TestCertificate locked = pki.Issue({.password = "outra-senha"});
  store.Write("empresa.pfx", locked.PfxBytes());
  // The environment variable names the folder that serves as store, so both back-ends now look in
  // the temporary one.
  test::SetEnv("TARVO_DFE_CERT_STORE", store.Path());
  for (TSSLCryptLib lib : {cryWinCrypt, cryCapicom}) {
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(lib);
    ssl.SetNumeroSerie(locked.serial);
    const std::string message = Failure([&] { ssl.CarregarCertificado(); });
    EXPECT_THAT(message, HasSubstr("A senha configurada não abre o arquivo \"" + store.File("empresa.pfx") + "\"."))
        << lib;
  }
  // An empty folder has no file to name.
  test::TempDir empty;
  test::SetEnv("TARVO_DFE_CERT_STORE", empty.Path());
  TDFeSSL ssl;
  ssl.SetSSLCryptLib(cryWinCrypt);
  ssl.SetNumeroSerie(locked.serial);
  // Compared whole, not in part: with no unopened file the message must carry no extra sentence.
  EXPECT_EQ(Failure([&] { ssl.CarregarCertificado(); }),
            "Certificado Série: \"" + locked.serial + "\", não encontrado!");
  // Later tests in the same process would otherwise look for certificates in the temporary folder.
  // The checks above do not stop the test, so a failed one still reaches this line.
  test::SetEnv("TARVO_DFE_CERT_STORE", store_before);
}
#endif

TEST(Facade, ChecksTheDocumentsCompanyAgainstTheCertificate) {
  TDFeSSL ssl;
  UseIssuerPfx(ssl, cryOpenSSL);
  // The certificate's CNPJ is 11222333000181 and its first eight digits stand for the company. So
  // 11222333000262 passes as another branch, 11222333000100 fails on its check digits before any
  // comparison, and 11444777000161 is well formed but belongs to another company.
  const struct {
    const char* document;
    const char* expected;  // empty: passes
  } cases[] = {
      {"11.222.333/0001-81", ""},
      {"11222333000262", ""},  // another branch of the same company
      {"12345678909", ""},     // a CPF is not checked
      {"11222333000100", "Erro CNPJ Documento: "},
      {"11444777000161", "O CNPJ do Documento é diferente do CNPJ do Certificado Digital"},
  };
  for (const auto& row : cases) {
    if (*row.expected) {
      EXPECT_THAT(Failure([&] { ssl.ValidarCNPJCertificado(row.document); }), HasSubstr(row.expected)) << row.document;
    } else {
      EXPECT_NO_THROW(ssl.ValidarCNPJCertificado(row.document)) << row.document;
    }
  }
}

TEST(CertificateData, DerivesNamesFromSubjectAndIssuer) {
  const struct {
    const char* subject;
    const char* holder;
    const char* cnpj;
  } subjects[] = {
      {"C=BR, O=ICP-Brasil, CN=EMPRESA X LTDA:11222333000181", "EMPRESA X LTDA", "11222333000181"},
      {"C=BR, CN=EMPRESA X LTDA:11222333000182", "EMPRESA X LTDA", ""},
      {"CN=FULANO DE TAL, OU=RFB", "FULANO DE TAL", ""},
      {"O=Sem nome comum", "", ""},
  };
  for (const auto& row : subjects) {
    TDadosCertificado data;
    data.SetSubjectName(row.subject);
    EXPECT_EQ(data.RazaoSocial, row.holder) << row.subject;
    EXPECT_EQ(data.CNPJ, row.cnpj) << row.subject;
  }
  TDadosCertificado data;
  // The name is cut where "RFB" begins, blank included, so "AC EXEMPLO RFB G5" becomes "AC
  // EXEMPLO". A name without that suffix is kept whole.
  data.SetIssuerName("C=BR, CN=AC EXEMPLO RFB G5, O=ICP-Brasil");
  EXPECT_EQ(data.Certificadora, "AC EXEMPLO");
  data.SetIssuerName("C=BR, CN=AC SEM SUFIXO, O=ICP-Brasil");
  EXPECT_EQ(data.Certificadora, "AC SEM SUFIXO");
}

TEST(SignedXml, IsSettledInTheFormAuthoritiesWant) {
  // Carries the things to be removed: a declaration, a line break between elements, and a blank
  // and a line end inside the signature value.
  const std::string head = "<?xml version=\"1.0\"?><a>\n<Signature><SignatureValue>A B\r\n</SignatureValue>";
  // Of several certificates the last one stays, without its inner blanks: from 1, 2 and "3 3" only
  // "33" is left.
  EXPECT_EQ(TDFeSSLXmlSignClass::AjustarXMLAssinado(
                head + "<KeyInfo><X509Data><X509Certificate>1</X509Certificate><X509Certificate>2</X509Certificate>"
                       "<X509Certificate>3 3</X509Certificate></X509Data></KeyInfo></Signature></a>"),
            "<a><Signature><SignatureValue>AB</SignatureValue><KeyInfo><X509Data><X509Certificate>33"
            "</X509Certificate></X509Data></KeyInfo></Signature></a>");
  // With an empty KeyInfo the certificate comes from the second argument, and the X509Data around
  // it is created.
  EXPECT_EQ(TDFeSSLXmlSignClass::AjustarXMLAssinado(head + "<KeyInfo></KeyInfo></Signature></a>", "DER"),
            "<a><Signature><SignatureValue>AB</SignatureValue><KeyInfo><X509Data><X509Certificate>DER"
            "</X509Certificate></X509Data></KeyInfo></Signature></a>");
  const std::string method = "<SignatureMethod Algorithm=\"http://www.w3.org/2001/04/xmldsig-more#";
  // The algorithm is recognised by the name after the "#" in the method's address. An unsupported
  // name and a missing method are separate errors, as the two checks below show.
  EXPECT_EQ(TDFeSSLXmlSignClass::GetSignDigestAlgorithm(method + "rsa-sha256\"/>"), dgstSHA256);
  EXPECT_THAT(Failure([&] { TDFeSSLXmlSignClass::GetSignDigestAlgorithm(method + "rsa-sha384\"/>"); }),
              HasSubstr("\"rsa-sha384\" não suportado"));
  EXPECT_THAT(Failure([&] { TDFeSSLXmlSignClass::GetSignDigestAlgorithm("<a/>"); }), HasSubstr("Digest Algorithm"));
}

// The address's PFX replaces the local copy only once it has loaded, is in force and is the same company's.
TEST(CertificateDownload, ValidatesBeforeReplacingTheLocalCopy) {
  TestPki& pki = TestPki::Get();
  test::Authoriser server;
  const test::TempDir folder;
  // The subfolder does not exist yet, so the first download also has to create it.
  const std::string copy = folder.File("copia/certificado.pfx");
  const std::string url = server.Url("/certificado.pfx", test::Listener::kPublic);
  const test::TestCertificate other = pki.Issue({.common_name = "OUTRA:11444777000161", .cnpj = "11444777000161"});
  // Ten days ahead is still in force but close enough to expiry for a renewal to be tried.
  const test::TestCertificate expiring = pki.Issue({.days = 10});

  TDFeSSL ssl;
  ssl.SetSSLCryptLib(cryOpenSSL);
  ssl.SetSSLHttpLib(httpOpenSSL);
  ssl.SetSenha(test::kTestPassword);
  // Sets both sources anew on each call, because a load leaves just the bytes behind and clears
  // the address. With an empty argument the copy on disk is not touched.
  const auto load = [&](const std::string& local) {
    if (!local.empty()) test::WriteBytes(copy, local);
    ssl.SetURLPFX(url);
    ssl.SetArquivoPFX(copy);
    ssl.CarregarCertificado();
  };

  server.Then({.status = 200, .body = pki.Issuer().PfxBytes()});
  load({});
  EXPECT_EQ(ssl.CertNumeroSerie(), pki.Issuer().serial);
  EXPECT_EQ(test::ReadBytes(copy), pki.Issuer().PfxBytes()) << "the first download becomes the copy";
  EXPECT_EQ(ssl.URLPFX(), "");

  // A copy in force serves without asking the address.
  const size_t asked = server.Requests().size();
  load(pki.Issuer().PfxBytes());
  // An unchanged request count proves that the local copy was used without contacting the server.
  EXPECT_EQ(server.Requests().size(), asked);

  // A copy about to expire, written today, also serves; one from before is renewed, but not by a rejected download.
  struct Rejected {
    const char* reason;
    test::Step step;
    const char* expected;
  };
  // Each row is refused at a different stage: the response status, the reading of the PFX, the
  // company, the validity. Even 203, a success code in HTTP, is refused.
  const Rejected rejected[] = {
      {"status", {.status = 203, .body = "x"}, "Http erro 203, baixando Certificado de "},
      {"not a PFX", {.status = 200, .body = "lixo"}, "é inválido"},
      {"another company", {.status = 200, .body = other.PfxBytes()}, "é diferente do CNPJ atual"},
      {"expired", {.status = 200, .body = pki.Expired().PfxBytes()}, "está vencido"},
  };
  for (const Rejected& row : rejected) {
    // Each round starts from the same nearly expired copy, so one row's outcome cannot affect the
    // next.
    test::WriteBytes(copy, expiring.PfxBytes());
    // Sets the file's time two days back; a copy written today would serve as it is and the server
    // would not be asked.
    std::filesystem::last_write_time(copy, std::filesystem::file_time_type::clock::now() - std::chrono::hours(48));
    server.Then(row.step);
    EXPECT_THAT(Failure([&] {
                  ssl.SetURLPFX(url);
                  ssl.SetArquivoPFX(copy);
                  ssl.CarregarCertificado();
                }),
                HasSubstr(row.expected))
        << row.reason;
    EXPECT_EQ(test::ReadBytes(copy), expiring.PfxBytes()) << row.reason << ": the copy stays";
    // The load throws, yet the facade is left holding the old copy's bytes, so the certificate
    // that is still in force remains usable.
    EXPECT_EQ(ssl.DadosPFX(), expiring.PfxBytes()) << row.reason << ": the copy is the source";
  }
}

}  // namespace
}  // namespace tarvo

namespace tarvo {
namespace {

// The configuration pushes a source into the facade whenever the facade holds another one by then.
TEST(CertificateSettings, ASerialSetAgainAfterAPfxSelectsTheStoreAgain) {
  TZarqDFe component;
  TCertificadosConf& settings = component.Configuracoes.Certificados;
  settings.SetNumeroSerie("0A");
  settings.SetDadosPFX("pfx");
  EXPECT_EQ(component.SSL.NumeroSerie(), "");
  // The same serial number as before has to be passed on again. The PFX has meanwhile cleared it
  // in the facade, so skipping the call because the setting looks unchanged would leave the PFX as
  // the source.
  settings.SetNumeroSerie("0A");
  EXPECT_EQ(component.SSL.NumeroSerie(), "0A");
  EXPECT_EQ(component.SSL.DadosPFX(), "");
  settings.SetDadosPFX("");
  EXPECT_EQ(component.SSL.NumeroSerie(), "0A") << "an empty value clears only its own";
}

}  // namespace
}  // namespace tarvo
