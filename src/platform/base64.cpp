/*
 * Converts between bytes and Base64 with OpenSSL's block functions; the decoder strips blanks and
 * checks length, padding and alphabet itself before OpenSSL sees the text.
 */
#include "platform/base64.h"

#include <openssl/evp.h>

namespace tarvo::platform {
namespace {

bool InAlphabet(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::string Base64Encode(std::string_view bytes) {
  // Each group of 3 bytes, the last perhaps partial, gives 4 characters, and EVP_EncodeBlock also
  // writes a closing null: 4 bytes need 8 + 1.
  std::string out((bytes.size() + 2) / 3 * 4 + 1, '\0');
  const int size =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                      reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(size));
  return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  for (const char c : text) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') clean += c;
  }
  if (clean.size() % 4 != 0) return std::nullopt;
  std::size_t padding = 0;
  while (padding < 2 && padding < clean.size() && clean[clean.size() - 1 - padding] == '=') ++padding;
  for (std::size_t i = 0; i + padding < clean.size(); ++i) {
    if (!InAlphabet(clean[i])) return std::nullopt;
  }
  std::string out(clean.size() / 4 * 3, '\0');
  const int size =
      EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                      reinterpret_cast<const unsigned char*>(clean.data()), static_cast<int>(clean.size()));
  if (size < 0) return std::nullopt;
  // EVP_DecodeBlock counts padding as zero bytes, so they are cut here: "TQ==" decodes to 3 bytes,
  // and less 2 leaves 1.
  out.resize(static_cast<std::size_t>(size) - padding);
  return out;
}

}  // namespace tarvo::platform
