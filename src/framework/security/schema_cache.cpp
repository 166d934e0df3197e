/*
 * Compiles XML schemas with libxml2, keeps the results in a process-wide map and validates
 * documents against them. CompiledSchema looks a file up by its path and reuses the entry while
 * size and modification time still match; otherwise it parses the file and stores the result. One
 * mutex guards the map, and shared ownership lets callers go on using a schema after its entry has
 * been replaced. Parser and validator errors both reach the caller's list through the same
 * callback.
 */
#include "framework/security/schema_cache.h"

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>

#include "platform/file_system.h"

namespace tarvo::xmldsig {
namespace {

namespace fs = std::filesystem;

struct Entry {
  std::uintmax_t size = 0;
  fs::file_time_type written;
  std::shared_ptr<xmlSchema> schema;
};

std::mutex cache_lock;
std::map<std::string, Entry>& Cache() {
  static std::map<std::string, Entry> cache;
  return cache;
}
// Atomic because SchemaCompilations reads it without taking cache_lock.
std::atomic<int> compilations = 0;

// `data` must be the std::vector<SchemaError> registered with the callback. Trailing line feeds
// and blanks are cut, so "bad element\n" is kept as "bad element".
void Collect(void* data, const xmlError* error) {
  if (!error) return;
  std::string message = error->message ? error->message : "";
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  static_cast<std::vector<SchemaError>*>(data)->push_back({error->code, message});
}

// libxml2 2.12 passes the error as const; older ones do not.
void CollectError(void* data, xmlErrorPtr error) { Collect(data, error); }

}  // namespace

std::shared_ptr<xmlSchema> CompiledSchema(const std::string& given, std::vector<SchemaError>& errors) {
  const fs::path file = platform::PathFromUtf8(given);
  const std::string path = platform::PathToUtf8(file);
  std::error_code error;
  // Size and time are read before parsing: if the file is rewritten in between, the entry carries
  // the old stamp and the next call compiles again.
  const std::uintmax_t size = fs::file_size(file, error);
  const fs::file_time_type written = fs::last_write_time(file, error);
  // Held through the parse as well, so two threads asking for the same new schema compile it once;
  // the second finds the entry.
  std::lock_guard lock(cache_lock);
  if (auto found = Cache().find(path);
      !error && found != Cache().end() && found->second.size == size && found->second.written == written) {
    return found->second.schema;
  }
  xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(path.c_str());
  if (!parser) {
    errors.push_back({0, "não foi possível ler o schema " + path});
    return nullptr;
  }
  xmlSchemaSetParserStructuredErrors(parser, CollectError, &errors);
  xmlSchemaPtr parsed = xmlSchemaParse(parser);
  xmlSchemaFreeParserCtxt(parser);
  // Counts failed parses too, but not a parser context that could not be created.
  ++compilations;
  if (!parsed) return nullptr;
  std::shared_ptr<xmlSchema> schema(parsed, xmlSchemaFree);
  // A schema that failed to parse never gets here, so the next call tries it again. When the
  // modification time could not be read, the schema is returned but not stored.
  if (!error) Cache()[path] = {size, written, schema};
  return schema;
}

int SchemaCompilations() { return compilations; }

std::vector<SchemaError> ValidateDocument(xmlSchema* schema, xmlDoc* doc) {
  std::vector<SchemaError> errors;
  xmlSchemaValidCtxtPtr context = xmlSchemaNewValidCtxt(schema);
  if (!context) return {{0, "Não foi possivel criar um contexto para o Schema"}};
  xmlSchemaSetValidStructuredErrors(context, CollectError, &errors);
  const int result = xmlSchemaValidateDoc(context, doc);
  xmlSchemaFreeValidCtxt(context);
  // A failure that reported nothing still yields one entry, with the result as its code, so that
  // an empty list keeps meaning valid.
  if (result != 0 && errors.empty()) errors.push_back({result, {}});
  return errors;
}

}  // namespace tarvo::xmldsig
