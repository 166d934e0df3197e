/*
 * Holds a password scrambled by StrCrypt; Get runs StrCrypt again with the stored key.
 */
#include "framework/security/scrambled_password.h"

#include <cstdio>

#include "foundation/text/byte_text.h"
#include "foundation/values/date_time.h"

namespace tarvo {

bool ScrambledPassword::Set(std::string_view password) {
  // Compares in scrambled form, under the old key.
  if (!key_.empty() && StrCrypt(password, key_) == scrambled_) return false;
  const DateTime::Parts now = DateTime::Now().Decode();
  char key[16];
  // 14:05:09.037 gives "140509037".
  std::snprintf(key, sizeof key, "%02d%02d%02d%03d", now.hour, now.minute, now.second, now.millisecond);
  key_ = key;
  scrambled_ = StrCrypt(password, key_);
  return true;
}

std::string ScrambledPassword::Get() const { return StrCrypt(scrambled_, key_); }

}  // namespace tarvo
