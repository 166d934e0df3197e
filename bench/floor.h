// The least that issuing a document costs, whoever does it: one parse of its bytes, one inclusive canonicalisation,
// one RSA-2048 signature and one validation against a schema compiled beforehand, straight on libxml2 and OpenSSL.
// The issue and printing figures are given over this floor, measured in the same run on the same bytes.
#pragma once

#include <libxml/xmlschemas.h>
#include <openssl/evp.h>

#include <memory>
#include <string>

namespace tarvo::bench {

class Floor {
 public:
  // `schema` is compiled here, and `key_file` (an unencrypted PEM RSA key) read. Throws std::runtime_error when
  // either fails, or when `xml` does not parse or is not valid against the schema.
  Floor(std::string xml, const std::string& schema, const std::string& key_file);

  // One pass over the bytes; throws std::runtime_error when a step fails.
  void Run() const;

 private:
  std::string xml_;
  std::shared_ptr<xmlSchema> schema_;
  std::shared_ptr<EVP_PKEY> key_;
};

}  // namespace tarvo::bench
