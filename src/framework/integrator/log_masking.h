// What the integrator's log must not show.
#pragma once

#include <string>
#include <string_view>

namespace tarvo {

// The text with the values of the validator's access key and of the card data (BIN, holder, expiry date, last four
// digits) replaced by asterisks, both where they are elements and where they are named parameters of a command.
std::string MaskValidatorSecrets(std::string_view text);

}  // namespace tarvo
