/*
 * The constructor does the work that is not to be measured: it compiles the schema, reads the key
 * and checks once that the document is valid. Run then takes the same bytes through parsing,
 * canonicalisation, signing and validation, and changes no member, so it can be repeated freely.
 */
#include "bench/floor.h"

#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <openssl/pem.h>

#include <cstdio>
#include <stdexcept>

namespace tarvo::bench {
namespace {

using Document = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

Document Parse(const std::string& xml) {
  Document doc(xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "document.xml", nullptr, XML_PARSE_NONET),
               xmlFreeDoc);
  if (!doc) throw std::runtime_error("the document does not parse");
  return doc;
}

// Only 0 means valid: libxml2 gives a positive code for an invalid document and a negative one for
// an internal error. A context that cannot be created counts as invalid too.
bool Valid(xmlSchema* schema, xmlDoc* doc) {
  std::unique_ptr<xmlSchemaValidCtxt, decltype(&xmlSchemaFreeValidCtxt)> context(xmlSchemaNewValidCtxt(schema),
                                                                                 xmlSchemaFreeValidCtxt);
  return context && xmlSchemaValidateDoc(context.get(), doc) == 0;
}

}  // namespace

Floor::Floor(std::string xml, const std::string& schema, const std::string& key_file) : xml_(std::move(xml)) {
  std::unique_ptr<xmlSchemaParserCtxt, decltype(&xmlSchemaFreeParserCtxt)> parser(
      xmlSchemaNewParserCtxt(schema.c_str()), xmlSchemaFreeParserCtxt);
  if (parser) schema_.reset(xmlSchemaParse(parser.get()), xmlSchemaFree);
  if (!schema_) throw std::runtime_error("the schema " + schema + " does not compile");

  std::unique_ptr<FILE, decltype(&std::fclose)> file(std::fopen(key_file.c_str(), "r"), std::fclose);
  if (file) key_.reset(PEM_read_PrivateKey(file.get(), nullptr, nullptr, nullptr), EVP_PKEY_free);
  // A 2048-bit key gives a signature of 2048 / 8 = 256 bytes, which fits the 512-byte buffer in
  // Run.
  if (!key_ || EVP_PKEY_get_bits(key_.get()) != 2048) throw std::runtime_error("no RSA-2048 key in " + key_file);

  if (!Valid(schema_.get(), Parse(xml_).get())) throw std::runtime_error("the document is not valid against " + schema);
}

void Floor::Run() const {
  const Document doc = Parse(xml_);

  xmlChar* canonical = nullptr;
  const int size = xmlC14NDocDumpMemory(doc.get(), nullptr, XML_C14N_1_0, nullptr, 0, &canonical);
  // Takes ownership before the size is checked, so that the buffer is freed on every way out.
  const std::unique_ptr<xmlChar, decltype(xmlFree)> canonical_owner(canonical, xmlFree);
  if (size < 0) throw std::runtime_error("canonicalisation failed");

  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  unsigned char signature[512];
  // Holds the buffer's capacity going in and the signature's length coming out.
  std::size_t length = sizeof signature;
  if (!context || EVP_DigestSignInit(context.get(), nullptr, EVP_sha1(), nullptr, key_.get()) != 1 ||
      EVP_DigestSign(context.get(), signature, &length, canonical, static_cast<std::size_t>(size)) != 1) {
    throw std::runtime_error("the signature failed");
  }

  // Validates the tree parsed above, which keeps the pass to a single parse.
  if (!Valid(schema_.get(), doc.get())) throw std::runtime_error("validation failed");
}

}  // namespace tarvo::bench
