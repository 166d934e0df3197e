/*
 * Builds the SOAP replies the tests' authoriser gives, rewrites them into other forms, and has
 * xmlsec1 verify the signatures of a text. Envelope's output can go through WithEntity and then
 * into Reply, while Prefixed and Replaced work on any XML text. The rewriting is by string search,
 * not by parsing, so each helper relies on the plain shape of its input. The two certificates are
 * issued on first use and then shared by reference.
 */
#include "export/archive_replies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>

#include "support/tools.h"

namespace tarvo::exports::archive {

// The namespace is the default one on the result element, so content without a namespace of its
// own falls under it. No XML declaration is written, which lets WithEntity put its prolog in
// front.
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
  // The first match is the opening Body tag, so the envelope's markup ahead of it keeps its text.
  // The search then resumes where a reference was just written, so entity_text must be non-empty
  // and not occur in the reference itself.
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

std::string Prefixed(const std::string& xml, std::string_view ns, const std::string& keep) {
  // Only a letter right after the bracket or slash matches, so declarations and comments are
  // passed over. Names must come without a prefix: a becomes p:a, but ds:a would become p:ds:a.
  static const std::regex tag("<(/?)([A-Za-z])");
  const auto prefixed = [](const std::string& part) { return std::regex_replace(part, tag, "<$1p:$2"); };
  std::string text;
  if (keep.empty()) {
    text = prefixed(xml);
  } else {
    const std::size_t at = xml.find(keep);
    text = prefixed(xml.substr(0, at)) + keep + prefixed(xml.substr(at + keep.size()));
  }
  // The declaration goes in at the first space or closing bracket, so the text has to begin with
  // its first element.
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
  // Directory iteration has no defined order; sorting makes the result repeatable.
  std::sort(found.begin(), found.end());
  return found;
}

std::string SignaturesErrors(const std::string& xml, std::string_view ns) {
  // The space or bracket at the end keeps SignatureValue and SignatureMethod out of the count. A
  // text without signatures yields no errors.
  static const std::regex signature("<([A-Za-z0-9_]+:)?Signature[ >]");
  const auto count = std::distance(std::sregex_iterator(xml.begin(), xml.end(), signature), std::sregex_iterator());
  const test::TempDir folder;
  const std::string file = folder.Write("signed.xml", xml);
  std::string errors;
  for (long i = 1; i <= count; ++i) {
    std::vector<std::string> command{
        "xmlsec1", "--verify", "--trusted-pem", test::TestPki::Get().CaFile(), "--enabled-key-data", "x509"};
    // No DTD tells xmlsec1 which attributes are IDs, so they are named here for the signatures'
    // references to resolve.
    for (const char* element : {"infCte", "infMDFe", "infEvento", "infProt", "infInut"}) {
      command.push_back("--id-attr:Id");
      command.push_back(std::string(ns) + ":" + element);
    }
    // The parentheses number the signatures from 1 across the whole document; without them the
    // index would count within each parent.
    command.insert(command.end(), {"--node-xpath", "(//*[local-name()='Signature'])[" + std::to_string(i) + "]", file});
    const test::ToolResult verified = test::RunTool(command);
    if (verified.status != 0) errors += "signature " + std::to_string(i) + ": " + verified.err + verified.out;
  }
  return errors;
}

}  // namespace tarvo::exports::archive
