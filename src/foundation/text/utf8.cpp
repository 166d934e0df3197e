#include "foundation/text/utf8.h"

namespace tarvo {

std::string DecodeUtf8OrCp1252(std::string_view bytes) {
  return IsValidUtf8(bytes) ? std::string(bytes) : Cp1252ToUtf8(bytes);
}

std::string DecodeText(std::string_view bytes, bool is_utf8) {
  return is_utf8 ? DecodeUtf8OrCp1252(bytes) : Cp1252ToUtf8(bytes);
}

std::size_t Utf8Offset(std::string_view text, std::size_t index) {
  std::size_t offset = 0, length = 0;
  for (; index > 0 && offset < text.size(); --index) {
    Utf8Decode(text, offset, length);
    offset += length;
  }
  return offset;
}

std::size_t Utf8Length(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0, length = 0; i < text.size(); i += length, ++count) Utf8Decode(text, i, length);
  return count;
}

std::string_view Utf8Left(std::string_view text, std::size_t count) { return text.substr(0, Utf8Offset(text, count)); }

std::string_view WithoutUtf8Bom(std::string_view bytes) {
  return bytes.substr(0, 3) == "\xEF\xBB\xBF" ? bytes.substr(3) : bytes;
}

}  // namespace tarvo
