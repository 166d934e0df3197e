#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/compression/compression.h"

namespace tarvo {

// Walks the fields of a binary format. Reading past the end throws ECompressionError.
class ByteReader {
 public:
  explicit ByteReader(std::string_view data, size_t offset = 0) : rest_(data) { Take(offset); }

  std::string_view Rest() const { return rest_; }

  std::string_view Take(size_t count) {
    if (count > rest_.size()) throw ECompressionError("Dados compactados incompletos.");
    const std::string_view taken = rest_.substr(0, count);
    rest_.remove_prefix(count);
    return taken;
  }

  // A little-endian number of up to four bytes.
  uint32_t Number(size_t size) {
    const std::string_view bytes = Take(size);
    uint32_t value = 0;
    for (size_t i = 0; i < size; ++i) value |= uint32_t{static_cast<uint8_t>(bytes[i])} << (8 * i);
    return value;
  }

  void SkipZeroTerminated() {
    while (Number(1) != 0) {
    }
  }

 private:
  std::string_view rest_;
};

}  // namespace tarvo
