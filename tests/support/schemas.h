// Schema validation by xmllint, as an independent judge of what the library writes.
#pragma once

#include <string>
#include <string_view>

namespace tarvo::test {

// The folder, with CTe/ and MDFe/ below it, that tests validate against: the national schemas when TARVO_DFE_SCHEMAS
// names them. Otherwise it holds stand-ins under the same file names, which check little more than the root element,
// and the first call says so on standard output.
const std::string& SchemaFolder();

// What xmllint holds against `xml`: empty when it is valid. `schema` lies in SchemaFolder(): "MDFe/mdfe_v3.00.xsd".
std::string SchemaErrors(std::string_view xml, std::string_view schema);

// The same for the first element `name` inside `xml`, as a document of its own in the namespace `xmlns`: a modal, or
// the detail of an event.
std::string ElementSchemaErrors(std::string_view xml, std::string_view name, std::string_view xmlns,
                                std::string_view schema);

}  // namespace tarvo::test
