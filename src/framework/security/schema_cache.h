// Compiled XML schemas, kept by path, size and modification time: compiling one costs far more than validating.
#pragma once

#include <libxml/xmlschemas.h>

#include <memory>
#include <string>
#include <vector>

namespace tarvo::xmldsig {

struct SchemaError {
  int code = 0;
  std::string message;
};

// The compiled schema of the file, compiled again only once the file has changed; null, with the errors, when it
// does not compile. Local files it includes or imports are loaded. Thread-safe.
std::shared_ptr<xmlSchema> CompiledSchema(const std::string& path, std::vector<SchemaError>& errors);

// How many times a schema was compiled in this process.
int SchemaCompilations();

// The errors of validating `doc` against `schema`; empty when it is valid.
std::vector<SchemaError> ValidateDocument(xmlSchema* schema, xmlDoc* doc);

}  // namespace tarvo::xmldsig
