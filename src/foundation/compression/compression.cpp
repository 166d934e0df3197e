/*
 * Packs and unpacks gzip, zlib and zip data on top of zlib's deflate and inflate. DeCompress picks
 * the format by the first bytes and hands over to the zip reader or the stream reader. Compressed
 * content ends up in Inflate, which holds the output to the caller's limit; a stored zip entry is
 * checked where it is copied. The headers and trailers of gzip and of 78 9C streams are handled
 * here, with raw deflate data between them. Each z_stream lives within one call, so calls share no
 * state.
 */
#include "foundation/compression/compression.h"

#include <zlib.h>

#include <string>
#include <vector>

#include "foundation/compression/byte_reader.h"

namespace tarvo {
namespace {

// The sign selects the framing: zlib takes a negative value as raw deflate data without header or
// checksum, and a positive one as a zlib stream with both. The 15 is a 32 KiB window either way.
constexpr int kRawWindow = -15;
constexpr int kZlibWindow = 15;

int ZlibLevel(TCompressionLevel level) {
  switch (level) {
    case clNone:
      return Z_NO_COMPRESSION;
    case clFastest:
      return Z_BEST_SPEED;
    case clMax:
      return Z_BEST_COMPRESSION;
    case clDefault:
      break;
  }
  // Reached by clDefault and by a number outside the enumeration.
  return Z_DEFAULT_COMPRESSION;
}

std::string Deflate(std::string_view data, TCompressionLevel level, int window_bits) {
  z_stream stream{};
  if (deflateInit2(&stream, ZlibLevel(level), Z_DEFLATED, window_bits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw ECompressionError("Falha ao iniciar a compactação.");
  }
  // deflateBound gives the worst-case size for these settings, so the single Z_FINISH call below
  // has room for the whole result; anything but Z_STREAM_END is therefore a failure.
  std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&stream, Z_FINISH);
  // Cuts the worst-case buffer down to the bytes really written. The count is read before
  // deflateEnd releases the stream.
  out.resize(stream.total_out);
  deflateEnd(&stream);
  if (result != Z_STREAM_END) throw ECompressionError("Falha ao compactar os dados.");
  return out;
}

// Inflates up to the end of the deflate data and tells how many input bytes it used. Damaged data, data cut short,
// (for a zlib stream) a wrong Adler-32 and data that inflates past `limit` throw. The output is gathered in blocks
// and joined once its size is known, so that no buffer ever grows past the limit: a few hundred kilobytes of
// zeros would otherwise ask for gigabytes before anything could tell.
std::string Inflate(std::string_view data, int window_bits, std::size_t limit, std::size_t* used = nullptr) {
  z_stream stream{};
  if (inflateInit2(&stream, window_bits) != Z_OK) throw ECompressionError("Falha ao iniciar a descompactação.");
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  std::vector<std::string> blocks;
  std::size_t total = 0;
  char block[65535];
  int result = Z_OK;
  while (result == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(block);
    stream.avail_out = sizeof block;
    result = inflate(&stream, Z_NO_FLUSH);
    const std::size_t produced = sizeof block - stream.avail_out;
    // The total never exceeds the limit, so the subtraction cannot wrap. With a limit of 100000, a
    // full first block of 65535 leaves 34465, and a second block that produces more than that
    // throws before it is stored.
    if (produced > limit - total) {
      inflateEnd(&stream);
      throw EDecompressedTooLarge(limit);
    }
    if (produced > 0) blocks.emplace_back(block, produced);
    total += produced;
    if (result == Z_BUF_ERROR && stream.avail_in == 0) break;
  }
  // For raw data this is where the format's own trailer begins, which the callers read next.
  if (used) *used = static_cast<std::size_t>(stream.total_in);
  inflateEnd(&stream);
  if (result == Z_BUF_ERROR) throw ECompressionError("Dados compactados incompletos.");
  if (result != Z_STREAM_END) throw ECompressionError("Dados compactados corrompidos.");
  std::string out;
  out.reserve(total);
  for (const std::string& part : blocks) out += part;
  return out;
}

bool IsGZip(std::string_view d) {
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(d[i]); };
  return d.size() >= 3 && (b(0) & 0x1F) == 0x1F && (b(1) & 0x8B) == 0x8B && (b(2) & 0x08) == 0x08;
}

// Tests that the bits of 78 9C are set. A 78 DA header fails, since DA & 9C is 98, and so
// unzipStream leaves it to zlib.
bool IsZlibPattern(std::string_view d) {
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(d[i]); };
  return d.size() >= 2 && (b(0) & 0x78) == 0x78 && (b(1) & 0x9C) == 0x9C;
}

// Zlib streams store their Adler-32 with the highest byte first, whereas gzip stores its numbers
// with the lowest first, hence the two Append functions: 0x12345678 is written as 12 34 56 78 here
// and as 78 56 34 12 there.
std::uint32_t BigEndian(std::string_view bytes) {
  std::uint32_t value = 0;
  for (const char c : bytes) value = value << 8 | static_cast<unsigned char>(c);
  return value;
}

void AppendLittleEndian(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
}

void AppendBigEndian(std::string& out, std::uint32_t value) {
  for (int i = 3; i >= 0; --i) out += static_cast<char>(value >> (8 * i) & 0xFF);
}

// Expects the three bytes tested by IsGZip and starts behind them. The optional fields have to be
// skipped in the order extra, name, comment, CRC, which is their order in the data and not that of
// their flag bits.
std::string InflateGZip(std::string_view data, std::size_t limit) {
  ByteReader header(data, 3);
  const std::uint32_t flags = header.Number(1);
  header.Take(6);  // MTIME, XFL, OS
  if (flags & 4) header.Take(header.Number(2));
  if (flags & 8) header.SkipZeroTerminated();
  if (flags & 16) header.SkipZeroTerminated();
  if (flags & 2) header.Take(2);  // the header CRC-16, which nothing checks
  const std::string_view body = header.Rest();
  std::size_t used = 0;
  std::string out = Inflate(body, kRawWindow, limit, &used);
  ByteReader trailer(body, used);
  const std::uint32_t crc = trailer.Number(4), size = trailer.Number(4);
  if (crc != Crc32(out)) throw ECompressionError("CRC-32 dos dados compactados não confere.");
  // The trailer holds the size modulo 2^32, so the real size is reduced the same way before
  // comparing.
  if (size != static_cast<std::uint32_t>(out.size()))
    throw ECompressionError("Tamanho dos dados compactados não confere.");
  return out;
}

// The two header bytes are skipped and the rest is inflated as raw data, so zlib does not see the
// checksum and it has to be compared here.
std::string InflateZlibPattern(std::string_view data, std::size_t limit) {
  const std::string_view body = ByteReader(data, 2).Rest();
  std::size_t used = 0;
  std::string out = Inflate(body, kRawWindow, limit, &used);
  if (BigEndian(ByteReader(body, used).Take(4)) != Adler32(out)) {
    throw ECompressionError("Adler-32 dos dados compactados não confere.");
  }
  return out;
}

}  // namespace

EDecompressedTooLarge::EDecompressedTooLarge(std::size_t limit)
    : ECompressionError("Os dados descompactados passam do limite de " + std::to_string(limit) + " bytes."),
      limit_(limit) {}

TCompressType DetectCompressType(std::string_view data) {
  const std::string_view head = ByteReader(data).Take(4);
  if (IsGZip(head)) return ctGZip;
  if (IsZlibPattern(head)) return ctZLib;
  const unsigned char zip[] = {0x50, 0x4B, 0x03, 0x04};
  for (int i = 0; i < 4; ++i) {
    if ((static_cast<unsigned char>(head[i]) & zip[i]) != zip[i]) return ctUnknown;
  }
  return ctZipFile;
}

std::string GZipCompress(std::string_view data) { return zipStream(data, clDefault, zsGZip); }

// An unknown format goes to unzipStream too, because zlib headers other than 78 9C are not
// recognised by the detection; what zlib cannot read throws there.
std::string DeCompress(std::string_view data, std::size_t limit) {
  return DetectCompressType(data) == ctZipFile ? ZipFileDeCompress(data, limit) : unzipStream(data, limit);
}

std::string zipStream(std::string_view data, TCompressionLevel level, TZStreamType type) {
  std::string out;
  if (type == zsGZip) {
    const char xfl = level == clFastest ? '\x04' : level == clMax ? '\x02' : '\x00';
    // The length is given because the text contains zero bytes, at which a plain append would
    // stop. Together with the two bytes that follow, this makes the ten-byte header: signature,
    // method 8, no flags, no time, the level hint and an unknown system.
    out.append("\x1F\x8B\x08\x00\x00\x00\x00\x00", 8);
    out += xfl;
    out += '\xFF';
    out += RawDeflateCompress(data, level);
    AppendLittleEndian(out, Crc32(data));
    AppendLittleEndian(out, static_cast<std::uint32_t>(data.size()));
  } else if (type == zsZLib) {
    // The header is the same at every level, so unzipStream reads this stream back through
    // InflateZlibPattern.
    out = "\x78\x9C" + RawDeflateCompress(data, level);
    AppendBigEndian(out, Adler32(data));
  } else {
    out = Deflate(data, level, kZlibWindow);
  }
  return out;
}

std::string unzipStream(std::string_view data, std::size_t limit) {
  // Only the length check matters here: the bytes are dropped, and fewer than four throw.
  ByteReader(data).Take(4);
  if (IsGZip(data)) return InflateGZip(data, limit);
  if (IsZlibPattern(data)) return InflateZlibPattern(data, limit);
  // Any other zlib header (78 01, 78 DA, ...): zlib reads it and checks the Adler-32 itself.
  return Inflate(data, kZlibWindow, limit);
}

std::string ZipFileDeCompress(std::string_view archive, std::size_t limit) {
  // The end-of-central-directory record sits within the last 64 KiB + 22 bytes.
  const std::size_t search_from = archive.size() > 65557 ? archive.size() - 65557 : 0;
  // Searching from the end finds the last signature, and one that lies before the permitted range
  // is refused.
  const std::size_t end = archive.rfind(std::string_view("PK\x05\x06", 4));
  if (end == std::string_view::npos || end < search_from) throw ECompressionError("Arquivo ZIP inválido.");
  ByteReader end_record(archive, end + 10);
  if (end_record.Number(2) == 0) throw ECompressionError("Arquivo ZIP sem arquivos.");
  end_record.Take(4);
  // Skipping ten bytes of the end record led to the entry count, and four more pass over the
  // directory's size to its offset. The reader starts at the first entry and goes no further than
  // that one.
  ByteReader directory(archive, end_record.Number(4));
  if (directory.Take(4) != std::string_view("PK\x01\x02", 4)) throw ECompressionError("Arquivo ZIP inválido.");
  directory.Take(6);
  const std::uint32_t method = directory.Number(2);
  directory.Take(4);
  // The checksum and sizes come from the directory, as the local header may hold zeros when they
  // were written after the data.
  const std::uint32_t crc = directory.Number(4), packed = directory.Number(4), size = directory.Number(4);
  directory.Take(14);  // name, extra and comment sizes, disk, attributes
  ByteReader header(archive, directory.Number(4));
  if (header.Take(4) != std::string_view("PK\x03\x04", 4)) throw ECompressionError("Arquivo ZIP inválido.");
  header.Take(22);
  // These lengths must come from the local header, whose extra field can differ from the
  // directory's; they decide where the data begins.
  const std::uint32_t name_size = header.Number(2), extra_size = header.Number(2);
  header.Take(name_size + extra_size);
  const std::string_view packed_bytes = header.Take(packed);
  std::string out;
  if (method == 0) {
    // Stored data does not pass through Inflate, so the limit is applied here, before the copy.
    if (packed_bytes.size() > limit) throw EDecompressedTooLarge(limit);
    out = std::string(packed_bytes);
  } else if (method == 8) {
    out = Inflate(packed_bytes, kRawWindow, limit);
  } else {
    throw ECompressionError("Método de compactação do ZIP não suportado.");
  }
  // Both methods meet here, so a stored entry is verified like a deflated one.
  if (out.size() != size || Crc32(out) != crc) throw ECompressionError("CRC-32 do arquivo ZIP não confere.");
  return out;
}

std::string RawDeflateCompress(std::string_view data, TCompressionLevel level) {
  return Deflate(data, level, kRawWindow);
}

std::string RawDeflateDeCompress(std::string_view data, std::size_t limit) { return Inflate(data, kRawWindow, limit); }

uint32_t Crc32(std::string_view data) {
  return static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

// The default of 1 is Adler-32's starting value, unlike the 0 that CRC-32 starts from.
uint32_t Adler32(std::string_view data, uint32_t adler) {
  return static_cast<uint32_t>(
      adler32(adler, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

}  // namespace tarvo
