/*
 * Validates XML against a schema by running xmllint on a temporary copy. SchemaFolder chooses
 * where schemas come from, SchemaErrors returns the tool's messages or an empty text when the
 * document is valid, and ElementSchemaErrors cuts out one element and passes it to SchemaErrors.
 */
#include "support/schemas.h"

#include <iostream>
#include <stdexcept>

#include "support/tools.h"

namespace tarvo::test {

const std::string& SchemaFolder() {
  // A static is initialised once, so the notice is printed at most once per process.
  static const std::string folder = [] {
    std::string national = NationalSchemas();
    if (!national.empty()) return national;
    std::cout << "TARVO_DFE_SCHEMAS is not set: validating against the project's stand-in schemas, which check "
                 "little more than the root element\n";
    return SourcePath("tests/support/schemas");
  }();
  return folder;
}

std::string SchemaErrors(std::string_view xml, std::string_view schema) {
  const std::string path = SchemaFolder() + "/" + std::string(schema);
  if (!Exists(path)) throw std::runtime_error("no schema " + path);
  TempDir folder;
  const std::string document = folder.Write("document.xml", xml);
  const ToolResult result = RunTool({"xmllint", "--noout", "--nonet", "--schema", path, document});
  return result.status == 0 ? std::string() : result.err + result.out;
}

std::string ElementSchemaErrors(std::string_view xml, std::string_view name, std::string_view xmlns,
                                std::string_view schema) {
  const std::string open = "<" + std::string(name);
  // Looks for the name followed by ">" or a blank, so a longer name with the same beginning does
  // not match.
  std::size_t start = xml.find(open + ">");
  if (start == std::string_view::npos) start = xml.find(open + " ");
  const std::string close = "</" + std::string(name) + ">";
  const std::size_t end = start == std::string_view::npos ? start : xml.find(close, start);
  if (end == std::string_view::npos) return "no element " + std::string(name);
  std::string element(xml.substr(start, end + close.size() - start));
  // An element cut from its parent loses the namespace it inherited, so it is declared again right
  // after the name.
  element.insert(open.size(), " xmlns=\"" + std::string(xmlns) + "\"");
  return SchemaErrors(element, schema);
}

}  // namespace tarvo::test
