#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/core/errors.h"

// gzip (RFC 1952), zlib (RFC 1950) and zip data, held in memory.
namespace tarvo {

// Data that is cut short, damaged or in no known format.
class ECompressionError : public Exception {
 public:
  using Exception::Exception;
};

// The most that one decompression gives unless its caller sets another bound: as much as the longest reply taken
// (kHttpMaxReplySize), so that a compressed reply is held to the bound of a plain one.
inline constexpr std::size_t kMaxDecompressedSize = std::size_t{16} << 20;

// Data that would inflate past the bound its caller set. Inflating stops there: nothing past it is ever held.
class EDecompressedTooLarge : public ECompressionError {
 public:
  explicit EDecompressedTooLarge(std::size_t limit);
  std::size_t Limit() const { return limit_; }

 private:
  std::size_t limit_;
};

enum TCompressType : int { ctUnknown, ctZLib, ctGZip, ctZipFile };
enum TZStreamType : int { zsNo, zsRaw, zsZLib, zsGZip };
enum TCompressionLevel : int { clNone, clFastest, clDefault, clMax };

// The format that the first bytes announce. Throws ECompressionError for fewer than four bytes.
TCompressType DetectCompressType(std::string_view data);

// One gzip member, without name or time, so that equal input gives equal output.
std::string GZipCompress(std::string_view data);

// The content of a gzip member, a zlib stream or the first entry of a zip archive. Throws ECompressionError, also for a
// wrong checksum or size: damaged bytes are never returned; and EDecompressedTooLarge when the content is longer
// than `limit` bytes.
std::string DeCompress(std::string_view data, std::size_t limit = kMaxDecompressedSize);

// A gzip member for zsGZip, a zlib stream for every other type.
std::string zipStream(std::string_view data, TCompressionLevel level = clDefault, TZStreamType type = zsZLib);
// DeCompress for gzip and zlib data.
std::string unzipStream(std::string_view data, std::size_t limit = kMaxDecompressedSize);
// DeCompress for a zip archive whose first entry is stored or deflated.
std::string ZipFileDeCompress(std::string_view archive, std::size_t limit = kMaxDecompressedSize);

// Deflate data (RFC 1951) without header or trailer.
std::string RawDeflateCompress(std::string_view data, TCompressionLevel level = clDefault);
std::string RawDeflateDeCompress(std::string_view data, std::size_t limit = kMaxDecompressedSize);

// The checksums of gzip and of zlib; `adler` continues an earlier result.
uint32_t Crc32(std::string_view data);
uint32_t Adler32(std::string_view data, uint32_t adler = 1);

constexpr uint32_t SwapEndian(uint32_t value) {
  return value << 24 | (value & 0xFF00) << 8 | (value >> 8 & 0xFF00) | value >> 24;
}

}  // namespace tarvo
