#include "platform/regional_masks.h"

namespace tarvo::platform {
namespace {

// Copies the picture, giving each run of one letter outside quotes to `letter_run`.
template <typename Convert>
std::string Converted(std::string_view picture, Convert letter_run) {
  std::string mask;
  for (std::size_t i = 0; i < picture.size();) {
    const char c = picture[i];
    if (c == '\'') {
      const std::size_t end = picture.find('\'', i + 1);
      const std::size_t stop = end == std::string_view::npos ? picture.size() : end + 1;
      mask.append(picture.substr(i, stop - i));
      i = stop;
      continue;
    }
    std::size_t n = 1;
    while (i + n < picture.size() && picture[i + n] == c) ++n;
    mask += letter_run(c, n);
    i += n;
  }
  return mask;
}

}  // namespace

std::string DateMaskOfPicture(std::string_view picture) {
  return Converted(picture, [](char c, std::size_t n) { return std::string(n, c == 'M' ? 'm' : c); });
}

std::string TimeMaskOfPicture(std::string_view picture) {
  return Converted(picture, [](char c, std::size_t n) {
    switch (c) {
      case 'H':
      case 'h':
        return std::string(n, 'h');
      case 'm':
        return std::string(n, 'n');
      case 't':
        return std::string(n >= 2 ? "AM/PM" : "A/P");
      default:
        return std::string(n, c);
    }
  });
}

}  // namespace tarvo::platform
