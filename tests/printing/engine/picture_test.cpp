// Pictures decoded as a reader would see them, and damaged ones refused with a clear error.
#include "printing/engine/picture.h"

#include <gtest/gtest.h>

#include "printing/engine/jpeg_samples.h"
#include "printing/engine/pdf_writer.h"
#include "printing/engine/report.h"
#include "support/tools.h"

namespace tarvo::printing {
namespace {

using namespace std::string_literals;

// Writes the low byte first, as bitmap headers need: Le(54, 4) gives 36 00 00 00 in hexadecimal.
std::string Le(std::uint32_t value, int size) {
  std::string bytes;
  for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i) & 0xFF);
  return bytes;
}

// A Windows bitmap of `bits` a pixel; `rows` are the stored rows, padded here to four bytes.
std::string Bmp(int width, int height, int bits, const std::vector<std::string>& rows,
                const std::string& palette = {}) {
  std::string pixels;
  for (std::string row : rows) {
    // Rounds up to a multiple of four: a 24-bit row of two pixels has 6 bytes and becomes (6 + 3)
    // / 4 * 4 = 8. The row is a copy, so the caller's data stays as it was.
    row.resize((row.size() + 3) / 4 * 4, '\0');
    pixels += row;
  }
  // Where the pixels begin: 14 bytes of file header, 40 of info header, then the palette at four
  // bytes a colour. Three colours give 14 + 40 + 12 = 66.
  const int header = 14 + 40 + static_cast<int>(palette.size());
  // A negative height marks rows stored top first. The cast to unsigned keeps its two's complement
  // form, so -2 is written as FE FF FF FF.
  return "BM" + Le(header + pixels.size(), 4) + Le(0, 4) + Le(header, 4) + Le(40, 4) + Le(width, 4) +
         Le(static_cast<std::uint32_t>(height), 4) + Le(1, 2) + Le(bits, 2) + Le(0, 4) + Le(pixels.size(), 4) +
         Le(2835, 4) + Le(2835, 4) + Le(palette.size() / 4, 4) + Le(0, 4) + palette + pixels;
}

// Rows of the decoded picture run from the top, three bytes a pixel without padding. In a picture
// two pixels wide, (1, 0) starts at byte 3 and (0, 1) at byte 6.
std::string Pixel(const Picture& picture, int x, int y) {
  return picture.rgb.substr((static_cast<std::size_t>(y) * picture.width + x) * 3, 3);
}

TEST(Pictures, BitmapsOfEachDepthAndRowOrderDecode) {
  // The s suffix keeps the zero bytes; a plain literal converted to std::string would end at the
  // first of them.
  const std::string red = "\xFF\x00\x00"s, blue = "\x00\x00\xFF"s, white = "\xFF\xFF\xFF"s;
  struct Case {
    const char* reason;
    std::string bytes;
    // The top row is red and white in every case, so only this corner varies. In the 8-bit case
    // the first stored row is 2, 1 and entry 2 is blue; in the 1-bit case both rows are 0x40, bits
    // 0 and 1, so the corner is red again.
    std::string bottom_left;
  } cases[] = {
      // Stored bottom row first: blue, white on the bottom; red, white on top. Pixels are blue-green-red.
      {"24 bits, bottom-up", Bmp(2, 2, 24, {"\xFF\x00\x00\xFF\xFF\xFF"s, "\x00\x00\xFF\xFF\xFF\xFF"s}), blue},
      {"24 bits, top-down", Bmp(2, -2, 24, {"\x00\x00\xFF\xFF\xFF\xFF"s, "\xFF\x00\x00\xFF\xFF\xFF"s}), blue},
      {"8 bits with a palette",
       Bmp(2, 2, 8, {"\x02\x01"s, "\x00\x01"s}, "\x00\x00\xFF\x00\xFF\xFF\xFF\x00\xFF\x00\x00\x00"s), blue},
      {"1 bit", Bmp(2, 2, 1, {"\x40"s, "\x40"s}, "\x00\x00\xFF\x00\xFF\xFF\xFF\x00"s), red},
  };
  for (const Case& c : cases) {
    const PicturePtr picture = DecodePicture(c.bytes);
    // Fatal checks, because Pixel on a smaller picture could read past the end of its data.
    ASSERT_EQ(picture->width, 2) << c.reason;
    ASSERT_EQ(picture->height, 2) << c.reason;
    EXPECT_EQ(Pixel(*picture, 0, 0), red) << c.reason;
    EXPECT_EQ(Pixel(*picture, 1, 0), white) << c.reason;
    EXPECT_EQ(Pixel(*picture, 0, 1), c.bottom_left) << c.reason;
  }
}

// A JPEG made by an independent tool: poppler's render of a page with a red square on white.
std::string RenderedJpeg(const test::TempDir& folder) {
  // At the 96 dpi asked for below, this page of 96 by 96 units renders to 96 by 96 pixels. Without
  // margins the frame covers exactly the left half.
  Report report(96, 96);
  report.margins = {0, 0, 0, 0};
  Band& band = report.AddBand(BandType::kHeader, 96);
  band.Add<Frame>(Box{0, 0, 48, 96}, 0).fill = Rgb{255, 0, 0};
  SavePdfFile(Prepare(report), folder.File("square.pdf"));
  const auto result =
      test::RunTool({"pdftoppm", "-jpeg", "-r", "96", "-singlefile", folder.File("square.pdf"), folder.File("square")});
  // Throws because the fatal assertions of the test framework work only in functions that return
  // void.
  if (result.status != 0) throw std::runtime_error(result.err);
  return test::ReadBytes(folder.File("square.jpg"));
}

TEST(Pictures, JpegDecodesToItsPixels) {
  const test::TempDir folder;
  const PicturePtr picture = DecodePicture(RenderedJpeg(folder));
  ASSERT_EQ(picture->width, 96);
  ASSERT_EQ(picture->height, 96);
  // JPEG is lossy, so each channel may be off by up to 39. The casts matter where char is signed:
  // 0xFF would otherwise count as -1.
  const auto near = [](const std::string& pixel, int r, int g, int b) {
    return std::abs(static_cast<unsigned char>(pixel[0]) - r) < 40 &&
           std::abs(static_cast<unsigned char>(pixel[1]) - g) < 40 &&
           std::abs(static_cast<unsigned char>(pixel[2]) - b) < 40;
  };
  // Both points lie well away from the edge at x = 48, where compression blurs the two colours.
  EXPECT_TRUE(near(Pixel(*picture, 10, 50), 255, 0, 0));
  EXPECT_TRUE(near(Pixel(*picture, 80, 50), 255, 255, 255));
}

// Four-channel pictures come out in the colour of their ink: red is full magenta and yellow, a dark blue full cyan
// and magenta with a quarter of black.
TEST(Pictures, CmykAndYcckJpegsDecodeToTheirColour) {
  using samples::InkForm;
  struct Case {
    const char* reason;
    InkForm form;
    // Cyan, magenta, yellow and black, with 255 as full ink. Each expected channel is what its ink
    // and the black leave: for {255, 255, 0, 64} blue is 255 - 64 = 191, while red and green are
    // 0.
    std::array<unsigned char, 4> ink;
    int r, g, b;
  } cases[] = {
      {"CMYK without a marker", InkForm::kCmyk, {0, 255, 255, 0}, 255, 0, 0},
      {"CMYK without a marker, with black", InkForm::kCmyk, {255, 255, 0, 64}, 0, 0, 191},
      {"Adobe's inverted CMYK", InkForm::kAdobeCmyk, {0, 255, 255, 0}, 255, 0, 0},
      {"Adobe's inverted CMYK, with black", InkForm::kAdobeCmyk, {255, 255, 0, 64}, 0, 0, 191},
      {"Adobe's YCCK", InkForm::kAdobeYcck, {0, 255, 255, 0}, 255, 0, 0},
      {"Adobe's YCCK, with black", InkForm::kAdobeYcck, {255, 255, 0, 64}, 0, 0, 191},
  };
  for (const Case& c : cases) {
    const PicturePtr picture = DecodePicture(samples::InkJpeg(c.form, c.ink, 16, 8));
    ASSERT_EQ(picture->width, 16) << c.reason;
    ASSERT_EQ(picture->height, 8) << c.reason;
    ASSERT_EQ(picture->rgb.size(), 16u * 8 * 3) << c.reason;
    const std::string pixel = Pixel(*picture, 9, 5);
    EXPECT_NEAR(static_cast<unsigned char>(pixel[0]), c.r, 12) << c.reason;
    EXPECT_NEAR(static_cast<unsigned char>(pixel[1]), c.g, 12) << c.reason;
    EXPECT_NEAR(static_cast<unsigned char>(pixel[2]), c.b, 12) << c.reason;
  }
}

TEST(Pictures, DamagedOrUnknownDataIsRefused) {
  const test::TempDir folder;
  const std::string jpeg = RenderedJpeg(folder);
  // This bitmap has 54 + 2 * 8 = 70 bytes, so dropping the last 8 removes one stored row. The
  // compression field lies at bytes 30 to 33, after the 14-byte file header and 16 bytes of the
  // info header, and is replaced there with 1.
  const std::string bmp = Bmp(2, 2, 24, {"\xFF\x00\x00\xFF\xFF\xFF"s, "\x00\x00\xFF\xFF\xFF\xFF"s});
  struct Case {
    const char* reason;
    std::string bytes;
  } cases[] = {
      {"a JPEG cut short", jpeg.substr(0, jpeg.size() / 2)},
      {"a JPEG header alone", jpeg.substr(0, 20)},
      {"a bitmap whose pixels are missing", bmp.substr(0, bmp.size() - 8)},
      {"a bitmap with run-length compression", bmp.substr(0, 30) + Le(1, 4) + bmp.substr(34)},
      {"text", "logo.png"},
      {"nothing", ""},
  };
  for (const Case& c : cases) EXPECT_THROW(DecodePicture(c.bytes), EPictureError) << c.reason;
  EXPECT_THROW(LoadPictureFile(folder.File("missing.jpg")), EPictureError);
  folder.Write("broken.jpg", jpeg.substr(0, 200));
  // A plain EXPECT_THROW could not look at the message, which has to name the file. Any other type
  // of exception escapes the handler and fails the test.
  try {
    LoadPictureFile(folder.File("broken.jpg"));
    ADD_FAILURE() << "a broken file loaded";
  } catch (const EPictureError& error) {
    EXPECT_NE(std::string(error.what()).find("broken.jpg"), std::string::npos) << error.what();
  }
}

TEST(Pictures, AnImageTravelsIntoThePdfAtItsOwnSize) {
  const test::TempDir folder;
  Report report;
  Band& band = report.AddBand(BandType::kHeader, 100);
  // The box is 94 by 62 units but the picture has 96 by 96 pixels, so the listing below shows that
  // the pixels are stored without being resampled to the box.
  band.Add<Image>(Box{0, 0, 94, 62}).picture = DecodePicture(RenderedJpeg(folder));
  SavePdfFile(Prepare(report), folder.File("logo.pdf"));
  const auto list = test::RunTool({"pdfimages", "-list", folder.File("logo.pdf")});
  ASSERT_EQ(list.status, 0) << list.err;
  EXPECT_NE(list.out.find("image      96    96  rgb"), std::string::npos) << list.out;
}

}  // namespace
}  // namespace tarvo::printing
