// JPEG pictures written by libjpeg while the tests run, in the four-channel forms that logos arrive in.
#pragma once

#include <array>
#include <string>

namespace tarvo::printing::samples {

enum class InkForm {
  kCmyk,       // CMYK as it stands (255: full ink), without Adobe's marker
  kAdobeCmyk,  // CMYK inverted (255: no ink) with Adobe's marker, as Adobe's programs write it
  kAdobeYcck,  // the same inverted CMYK stored as YCCK
};

// A picture of `width` by `height` pixels of one colour, given as its ink: cyan, magenta, yellow, black.
std::string InkJpeg(InkForm form, std::array<unsigned char, 4> ink, int width = 16, int height = 16);

}  // namespace tarvo::printing::samples
