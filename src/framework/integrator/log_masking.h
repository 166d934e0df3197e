// What the integrator's log must not show.
#pragma once

#include <string>
#include <string_view>

namespace tarvo {

// The text with the values of the validator's access key and of the card data (BIN, holder, expiry date, last four
// digits) replaced by asterisks, both where they are elements (in any case, with a prefix, attributes or a CDATA
// section, as the reader takes them) and where they are named parameters of a command. Time grows with the text.
std::string MaskValidatorSecrets(std::string_view text);

}  // namespace tarvo
