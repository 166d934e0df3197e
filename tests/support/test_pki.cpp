/*
 * Runs pki.py to fill one temporary folder with an authority and holder certificates, and hands
 * them out as file paths. The first Get() makes the authority and has it trusted, so Issue()
 * always finds it in place. A failed run throws, and a constructor that throws leaves the static
 * unset, so the next Get() tries again.
 */
#include "support/test_pki.h"

#include <stdexcept>

namespace tarvo::test {
namespace {

void RunPki(std::vector<std::string> arguments) {
  // -B keeps Python from writing bytecode caches into the source tree.
  arguments.insert(arguments.begin(), {kPython, "-B", SourcePath("tests/authoriser/pki.py")});
  const ToolResult result = RunTool(arguments);
  if (result.status != 0) throw std::runtime_error("pki.py failed: " + result.err);
}

}  // namespace

TestPki& TestPki::Get() {
  static TestPki pki;
  return pki;
}

TestPki::TestPki() {
  RunPki({Folder()});
  issuer_ = Describe("issuer", "issuer", kTestPassword);
  TrustAuthority();
}

TestCertificate TestPki::Issue(const CertificateOrder& order) {
  // Counting up keeps earlier holders' files from being overwritten: the first is "holder1".
  const std::string name = "holder" + std::to_string(++issued_);
  std::vector<std::string> arguments = {Folder(),
                                        name,
                                        "--common-name=" + order.common_name,
                                        "--cnpj=" + order.cnpj,
                                        "--cpf=" + order.cpf,
                                        "--days=" + std::to_string(order.days),
                                        "--password=" + order.password};
  if (order.legacy) arguments.push_back("--legacy");
  if (order.own_key) arguments.push_back("--own-key");
  RunPki(arguments);
  // Without own_key, key_file is the issuer's "issuer.key".
  return Describe(name, order.own_key ? name : "issuer", order.password);
}

TestCertificate TestPki::Describe(const std::string& name, const std::string& key, const std::string& password) const {
  return {folder_.File(name + ".pfx"), folder_.File(name + ".pem"), folder_.File(key + ".key"), password,
          ReadBytes(folder_.File(name + ".serial.txt"))};
}

}  // namespace tarvo::test
