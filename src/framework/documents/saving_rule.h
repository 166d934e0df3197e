// The one rule for replacing a stored fiscal document: a processed document is never replaced by an unprocessed one.
#pragma once

#include <string_view>

namespace tarvo {

// Whether the text holds the authoriser's protocol element (`protocol_element`: "protCTe", "protMDFe").
bool HoldsProtocol(std::string_view xml, std::string_view protocol_element);

// Whether `new_text` may replace the file `path`: always, unless the file holds a protocol and the new text does
// not. A file that cannot be read counts as absent.
bool MayReplaceDocument(std::string_view path, std::string_view new_text, std::string_view protocol_element);

}  // namespace tarvo
