#include "export/archive_replies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>

#include "foundation/xml/signature.h"
#include "support/tools.h"

namespace tarvo::exports::archive {

std::string Envelope(std::string_view family, std::string_view service, std::string_view result_element,
                     std::string_view content) {
  const std::string element(result_element);
  return "<soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body><" + element +
         " xmlns=\"http://www.portalfiscal.inf.br/" + std::string(family) + "/wsdl/" + std::string(service) + "\">" +
         std::string(content) + "</" + element + "></soap12:Body></soap12:Envelope>";
}

test::Step Reply(const std::string& body) {
  return {.status = 200, .body = body, .headers = {"Content-Type: application/soap+xml; charset=utf-8"}};
}

std::string WithEntity(const std::string& envelope, const std::string& entity_text) {
  const std::size_t body = envelope.find("Body>");
  std::string text = envelope;
  int replaced = 0;
  for (std::size_t at = text.find(entity_text, body); at != std::string::npos; at = text.find(entity_text, at)) {
    text.replace(at, entity_text.size(), "&h;");
    ++replaced;
  }
  EXPECT_GT(replaced, 0) << entity_text;
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><!DOCTYPE soap12:Envelope [<!ENTITY h \"" + entity_text + "\">]>" +
         text;
}

std::string Prefixed(const std::string& xml, std::string_view ns) {
  static const std::regex tag("<(/?)([A-Za-z])");
  std::string text = std::regex_replace(xml, tag, "<$1p:$2");
  const std::size_t first = text.find_first_of(" >");
  text.insert(first, " xmlns:p=\"" + std::string(ns) + "\"");
  return text;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

std::string SignedAgain(const std::string& document, std::string_view ns, std::string_view signed_element,
                        const std::string& id, const test::TestCertificate& certificate) {
  const std::size_t start = document.find("<Signature");
  const std::size_t end = document.find("</Signature>", start);
  EXPECT_NE(end, std::string::npos) << "no signature to make again";
  if (end == std::string::npos) return document;
  std::string text = document;
  text.replace(start, end + 12 - start, SignatureElement(id, true));
  const test::TempDir folder;
  const test::ToolResult signing =
      test::RunTool({"xmlsec1", "--sign", "--privkey-pem", certificate.key_file + "," + certificate.pem_file,
                     "--id-attr:Id", std::string(ns) + ":" + std::string(signed_element), "--output",
                     folder.File("out.xml"), folder.Write("in.xml", text)});
  EXPECT_EQ(signing.status, 0) << signing.err;
  std::string out = test::ReadBytes(folder.File("out.xml"));
  if (out.starts_with("<?xml")) out.erase(0, out.find("?>") + 2);
  while (!out.empty() && (out.front() == '\n' || out.front() == '\r')) out.erase(0, 1);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  // xmlsec1 wraps the Base64 of the signature value and of the certificate; a signer of these documents does not.
  const std::size_t from = out.find("<SignatureValue>");
  const std::size_t to = out.find("</Signature>", from);
  if (from != std::string::npos && to != std::string::npos) {
    std::string block = out.substr(from, to - from);
    std::erase(block, '\n');
    std::erase(block, '\r');
    out.replace(from, to - from, block);
  }
  return out;
}

const test::TestCertificate& OtherCompany() {
  static const test::TestCertificate other = test::TestPki::Get().Issue(
      {.common_name = std::string("OUTRA TRANSPORTADORA LTDA:") + kOtherCnpj, .cnpj = kOtherCnpj, .own_key = true});
  return other;
}

const test::TestCertificate& IssuersOther() {
  static const test::TestCertificate other = test::TestPki::Get().Issue({.own_key = true});
  return other;
}

std::vector<std::string> FilesEndingWith(const std::string& folder, std::string_view suffix) {
  std::vector<std::string> found;
  if (!std::filesystem::exists(folder)) return found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().filename().string().ends_with(suffix)) {
      found.push_back(entry.path().string());
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

std::string SignaturesErrors(const std::string& xml, std::string_view ns) {
  static const std::regex signature("<([A-Za-z0-9_]+:)?Signature[ >]");
  const auto count = std::distance(std::sregex_iterator(xml.begin(), xml.end(), signature), std::sregex_iterator());
  const test::TempDir folder;
  const std::string file = folder.Write("signed.xml", xml);
  std::string errors;
  for (long i = 1; i <= count; ++i) {
    std::vector<std::string> command{
        "xmlsec1", "--verify", "--trusted-pem", test::TestPki::Get().CaFile(), "--enabled-key-data", "x509"};
    for (const char* element : {"infCte", "infMDFe", "infEvento", "infProt", "infInut"}) {
      command.push_back("--id-attr:Id");
      command.push_back(std::string(ns) + ":" + element);
    }
    command.insert(command.end(), {"--node-xpath", "(//*[local-name()='Signature'])[" + std::to_string(i) + "]", file});
    const test::ToolResult verified = test::RunTool(command);
    if (verified.status != 0) errors += "signature " + std::to_string(i) + ": " + verified.err + verified.out;
  }
  return errors;
}

}  // namespace tarvo::exports::archive
