#pragma once

#include <string>
#include <string_view>

namespace tarvo {

// A password kept out of plain sight in memory, scrambled with a key made from the time of day.
class ScrambledPassword {
 public:
  // False when it already held this password. The first assignment always counts as a change.
  bool Set(std::string_view password);
  std::string Get() const;

 private:
  std::string key_;
  std::string scrambled_;
};

}  // namespace tarvo
