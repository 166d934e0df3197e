/*
 * Checks the helpers that prepare logos and text for a form: loading a picture, placing it,
 * shrinking a label's font and spreading text at its separators. The text tests use a fixed-width
 * face, so that widths can be counted in characters. The logo tests build a small bitmap in memory
 * and write it to a temporary folder, whole and cut short.
 */
#include "printing/engine/form_helpers.h"

#include <gtest/gtest.h>

#include "foundation/text/utf8.h"
#include "printing/engine/font_metrics.h"
#include "support/tools.h"

namespace tarvo::printing {
namespace {

using namespace std::string_literals;

// A 1 × 1 red bitmap.
const std::string kBmp =
    "BM\x3A\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x01\0\0\0\x01\0\0\0\x01\0\x18\0\0\0\0\0\x04\0\0\0"
    "\x13\x0B\0\0\x13\x0B\0\0\0\0\0\0\0\0\0\0\0\0\xFF\0"s;

TEST(FormHelpers, TheLogoIsAFileOrThePictureItselfAndOtherwiseNothing) {
  const test::TempDir folder;
  const std::string good = folder.Write("logo.bmp", kBmp);
  // Twenty bytes keep the "BM" signature but end inside the headers.
  const std::string broken = folder.Write("broken.bmp", kBmp.substr(0, 20));
  struct Case {
    const char* reason;
    std::string logo;
    bool loads;
  } cases[] = {
      {"a file, with blanks around", "  " + good + " ", true},
      {"the bytes themselves", kBmp, true},
      {"the bytes as code page 1252 characters", Cp1252ToUtf8(kBmp), true},
      {"blank", "   ", false},
      {"a missing file", folder.File("missing.bmp"), false},
  };
  for (const Case& c : cases) {
    Image image;
    image.picture = std::make_shared<Picture>();  // a logo from before is dropped
    EXPECT_EQ(LoadLogo(image, c.logo), c.loads) << c.reason;
    EXPECT_EQ(image.picture != nullptr, c.loads) << c.reason;
    if (c.loads) {
      // The bitmap stores blue first and red last, while `rgb` holds red first. The s suffix keeps
      // the zero bytes, at which a plain literal would end.
      EXPECT_EQ(image.picture->rgb, "\xFF\0\0"s) << c.reason;
    }
  }
  Image image;
  EXPECT_THROW(LoadLogo(image, broken), EPictureError) << "a file that is no picture is the caller's to hear of";
}

TEST(FormHelpers, FitLogoKeepsTheBoxUnlessOneIsGiven) {
  Image image(Box{1, 2, 94, 62});
  FitLogo(image, TExpandeLogoMarcaConfig{});
  EXPECT_EQ(image.box.width, 94);
  EXPECT_TRUE(image.stretch);
  // The values are height, left, top and width, then the flags for scaled and stretch.
  FitLogo(image, TExpandeLogoMarcaConfig{121, 2, 3, 311, true, false});
  EXPECT_EQ(image.box.left, 2);
  EXPECT_EQ(image.box.top, 3);
  EXPECT_EQ(image.box.width, 311);
  EXPECT_EQ(image.box.height, 121);
  EXPECT_TRUE(image.scaled);
  EXPECT_FALSE(image.stretch);
}

TEST(FormHelpers, ShrinkToFitMeasuresTheLinesAsOneText) {
  const Font courier{Typeface::kMono, 10};  // 600/1000 em a character
  Label label(Box{0, 0, TextWidth(courier, "abcdef") + 2, 40}, "abc\r\ndefgh", courier);
  ShrinkToFit(label, 3);
  EXPECT_EQ(label.font.size, 7);  // eight characters in the width of six: 7.5 points would do, in whole points 7
  label.font.size = 10;
  // The minimum wins: at 9 points the eight characters are still too wide, yet the size stops
  // there.
  ShrinkToFit(label, 9);
  EXPECT_EQ(label.font.size, 9);
}

TEST(FormHelpers, SpreadTextWidensAtTheSeparatorsUpToTheWidth) {
  const Font courier{Typeface::kMono, 10};
  EXPECT_EQ(SpreadText("A|B|C", TextWidth(courier, "A    B    C"), courier),
            "A   B    C");  // the odd blank goes to the last separator
  // Each separator becomes at least one blank, even when the width has no room for it.
  EXPECT_EQ(SpreadText("A|B", 0, courier), "A B");
}

}  // namespace
}  // namespace tarvo::printing
