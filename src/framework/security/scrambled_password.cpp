#include "framework/security/scrambled_password.h"

#include <cstdio>

#include "foundation/values/date_time.h"

namespace tarvo {
namespace {

// Byte i is XORed with key byte i mod the key's length, unless that would give a zero byte. Its own inverse.
std::string StrCrypt(std::string_view text, std::string_view key) {
  if (text.empty() || key.empty()) return std::string(text);
  std::string result(text);
  for (size_t i = 0; i < result.size(); ++i) {
    const char scrambled = static_cast<char>(result[i] ^ key[i % key.size()]);
    if (scrambled != 0) result[i] = scrambled;
  }
  return result;
}

}  // namespace

bool ScrambledPassword::Set(std::string_view password) {
  if (!key_.empty() && StrCrypt(password, key_) == scrambled_) return false;
  const DateTime::Parts now = DateTime::Now().Decode();
  char key[16];
  std::snprintf(key, sizeof key, "%02d%02d%02d%03d", now.hour, now.minute, now.second, now.millisecond);
  key_ = key;
  scrambled_ = StrCrypt(password, key_);
  return true;
}

std::string ScrambledPassword::Get() const { return StrCrypt(scrambled_, key_); }

}  // namespace tarvo
