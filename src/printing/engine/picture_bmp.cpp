// Windows bitmaps: BITMAPINFOHEADER and its later versions, 1, 4, 8, 24 and 32 bits a pixel, uncompressed (or with
// BI_BITFIELDS in the usual 32-bit masks), bottom-up or top-down. Compressed bitmaps are rare and are refused.
#include <cstdint>
#include <cstdlib>

#include "printing/engine/picture.h"

namespace tarvo::printing {
namespace {

[[noreturn]] void Damaged() { throw EPictureError("Imagem BMP danificada ou de tipo não suportado"); }

// Reads a little-endian number, last byte first, so the host's byte order does not matter: 28 00
// 00 00 gives 40. A read past the end is refused.
std::uint32_t Read(std::string_view bytes, std::size_t offset, int size) {
  if (offset + size > bytes.size()) Damaged();
  std::uint32_t value = 0;
  for (int i = size; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
  return value;
}

}  // namespace

PicturePtr DecodeBmp(std::string_view bytes) {
  const std::uint32_t pixels_at = Read(bytes, 10, 4);
  const std::uint32_t header_size = Read(bytes, 14, 4);
  if (header_size < 40) Damaged();  // the old OS/2 header
  const auto width = static_cast<std::int32_t>(Read(bytes, 18, 4));
  const auto signed_height = static_cast<std::int32_t>(Read(bytes, 22, 4));
  const std::uint32_t bits = Read(bytes, 28, 2);
  const std::uint32_t compression = Read(bytes, 30, 4);
  const bool top_down = signed_height < 0;
  // Widened before abs, as the lowest 32-bit value has no positive counterpart.
  const std::int64_t height = std::abs(static_cast<std::int64_t>(signed_height));
  // The limits also bound the memory taken below, to 1.2 billion bytes.
  if (width <= 0 || height == 0 || width > 20000 || height > 20000) Damaged();
  if (compression != 0 && !(compression == 3 && bits == 32)) Damaged();
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) Damaged();

  std::uint32_t palette_size = 0;
  if (bits <= 8) {
    palette_size = Read(bytes, 46, 4);
    // Zero means a full palette: 16 colours at 4 bits.
    if (palette_size == 0) palette_size = 1u << bits;
    if (palette_size > 256) Damaged();
  }
  const std::size_t palette_at = 14 + header_size;
  // Rows are padded to a multiple of four bytes: 3 pixels of 24 bits use 9 bytes and take 12.
  const std::size_t stride = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
  // Covers all the rows at once, so the pixel reads below need no check of their own.
  if (pixels_at + stride * height > bytes.size()) Damaged();

  auto picture = std::make_shared<Picture>();
  picture->width = width;
  picture->height = static_cast<int>(height);
  picture->rgb.resize(static_cast<std::size_t>(width) * height * 3);
  for (std::int64_t row = 0; row < height; ++row) {
    // Bottom-up files store the last row first.
    const std::size_t source = pixels_at + stride * (top_down ? row : height - 1 - row);
    char* target = picture->rgb.data() + static_cast<std::size_t>(row) * width * 3;
    for (std::int32_t x = 0; x < width; ++x, target += 3) {
      std::size_t at;  // of the blue, green, red bytes
      if (bits <= 8) {
        const unsigned byte = static_cast<unsigned char>(bytes[source + x * bits / 8]);
        // The leftmost pixel is in the highest bits: at 4 bits, x = 0 shifts by 4 and x = 1 by 0.
        const unsigned shift = 8 - bits - (x * bits % 8);
        const unsigned index = (byte >> shift) & ((1u << bits) - 1);
        // A palette may be shorter than the bits allow, and may itself run past the end of the
        // file, so both are tested.
        if (index >= palette_size) Damaged();
        at = palette_at + index * 4;
        if (at + 3 > bytes.size()) Damaged();
      } else {
        at = source + static_cast<std::size_t>(x) * (bits / 8);
      }
      // Swaps the stored blue, green, red into the red, green, blue of Picture; a fourth byte is
      // ignored.
      target[0] = bytes[at + 2];
      target[1] = bytes[at + 1];
      target[2] = bytes[at];
    }
  }
  return picture;
}

}  // namespace tarvo::printing
