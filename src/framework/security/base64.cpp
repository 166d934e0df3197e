/*
 * Converts between bytes and Base64 text through OpenSSL's block functions. Both directions fill a
 * string sized for the largest result, then cut it to the length really written.
 */
#include "framework/security/base64.h"

#include <openssl/evp.h>

namespace tarvo {

std::string EncodeBase64(std::string_view bytes) {
  // Each started group of 3 bytes takes 4 characters, and EVP_EncodeBlock adds a terminating zero:
  // 5 bytes need 4 * 2 + 1 = 9, cut to 8 below.
  std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int size =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                      reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  text.resize(size > 0 ? size : 0);
  return text;
}

std::optional<std::string> DecodeBase64(std::string_view text) {
  std::string compact;
  compact.reserve(text.size());
  for (char c : text) {
    if (c != ' ' && c != '\r' && c != '\n' && c != '\t') compact += c;
  }
  if (compact.size() % 4 != 0) return std::nullopt;
  std::string bytes(compact.size() / 4 * 3 + 1, '\0');
  const int size =
      EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                      reinterpret_cast<const unsigned char*>(compact.data()), static_cast<int>(compact.size()));
  if (size < 0) return std::nullopt;
  // EVP_DecodeBlock counts the padding as zero bytes.
  size_t length = static_cast<size_t>(size);
  // "TQ==" decodes to 3 bytes, and its two "=" bring the length down to 1.
  for (size_t i = compact.size(); i > 0 && compact[i - 1] == '=' && length > 0; --i) --length;
  bytes.resize(length);
  return bytes;
}

}  // namespace tarvo
