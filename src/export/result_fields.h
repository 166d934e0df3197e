// The fields of a result joined by "|": a host splits the result on "|", so a field must hold none, or every field
// after it shifts.
#pragma once

#include <string>
#include <string_view>

namespace tarvo::exports {

// A field that holds XML: every "|" is written as the character reference "&#124;" (a CDATA section is closed
// around it), which any parser reads as the same XML.
std::string XmlField(std::string_view xml);
// Any other field, a failure's message included: every "|" becomes "-".
std::string TextField(std::string_view text);

}  // namespace tarvo::exports
