// Measuring, wrapping and fitting text, and the captioned cells that rest on them.
#include "printing/engine/text_layout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "printing/engine/cell_table.h"
#include "printing/engine/font_metrics.h"

namespace tarvo::printing {
namespace {

using testing::ElementsAre;

// The size is in points while widths and boxes are in units of 4/3 to the point, so tests that
// need a box of a certain size build it from TextWidth and LineHeight.
const Font kHelvetica{Typeface::kSans, 10};

TEST(FontMetrics, MeasuresWithThePdfFontWidths) {
  // Helvetica at 10 points: "A" and "Á" are 667/1000 em, "i" 222/1000; 10 points are 13.333 units.
  EXPECT_NEAR(TextWidth(kHelvetica, "A"), 6.67 * 4 / 3, 0.01);
  // The accented letter is two bytes in UTF-8; equal widths show that characters are measured, not
  // bytes.
  EXPECT_NEAR(TextWidth(kHelvetica, "Á"), TextWidth(kHelvetica, "A"), 0.001);
  EXPECT_NEAR(TextWidth(kHelvetica, "ii"), 2 * 2.22 * 4 / 3, 0.01);
  EXPECT_NEAR(TextWidth(Font{Typeface::kMono, 10}, "iW"), 2 * 6 * 4 / 3.0, 0.01);  // 600/1000 em each
  EXPECT_GT(TextWidth(Font{Typeface::kSans, 10, true}, "abc"), TextWidth(kHelvetica, "abc"));
}

TEST(FontMetrics, ConvertsToWinAnsi) {
  // Each multi-byte character becomes one byte. A hex escape swallows every hex digit that follows
  // it, so a letter from a to f cannot be put straight after one in the expected text.
  EXPECT_EQ(ToWinAnsi("Ação €"), "A\xE7\xE3o \x80");
  EXPECT_EQ(ToWinAnsi("a→b"), "a?b");  // not in the code page
  EXPECT_EQ(ToWinAnsi("a\r\nb\tc"), "abc");
}

TEST(TextLayout, WrapsAtBlanksAndBreaksWordsLongerThanALine) {
  // Exactly five letters wide, so a line as wide as the limit must still fit: "abcdefghij" gives
  // "abcde" and the rest.
  const double width = TextWidth(kHelvetica, "abcde");
  struct Case {
    const char* reason;
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"fits", "ab cd", {"ab cd"}},
      {"breaks at the blank", "abc abc", {"abc", "abc"}},
      {"a long word is cut", "abcdefghij", {"abcde", "fghij"}},
      {"accents count as letters", "ççççççç", {"ççççç", "çç"}},
      {"its own line breaks stay, empty lines too", "a\r\n\nb", {"a", "", "b"}},
      {"no text, no line", "", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapText(c.text, kHelvetica, width), c.lines) << c.reason;
}

TEST(TextLayout, ShrinksToTheLargestSizeThatFits) {
  const Font courier{Typeface::kMono, 10};  // every character 600/1000 em wide
  // Six characters at 10 points are 6 * 0.6 * 10 * 4/3 = 48 units, so n characters fit at 60/n
  // points. Half points are exact in binary, which is why the sizes can be compared with
  // EXPECT_EQ.
  const double width = TextWidth(courier, "abcdef");
  EXPECT_EQ(FitFontSize("abcdef", courier, width, 6), 10);
  EXPECT_EQ(FitFontSize("abcdefgh", courier, width, 6), 7.5);   // 6/8 of 10
  EXPECT_EQ(FitFontSize("abcdefghi", courier, width, 6), 6.5);  // 6/9 of 10 is 6.67: half points only
  // Sixteen characters would need 3.75 points; the minimum comes back although the text is still
  // too wide, so a caller must be ready to wrap or clip.
  EXPECT_EQ(FitFontSize("abcdefghijklmnop", courier, width, 6), 6);
}

// Copies the texts out in printing order, so the result outlives a clear of the shapes.
std::vector<TextShape> TextsOf(const std::vector<BandShape>& shapes) {
  std::vector<TextShape> texts;
  for (const BandShape& shape : shapes) {
    if (const auto* text = std::get_if<TextShape>(&shape.shape)) texts.push_back(*text);
  }
  return texts;
}

TEST(Labels, ClipShrinkAndGrowAsAsked) {
  const std::string text = "um texto bem mais longo que a caixa";
  // One line high and narrower than the text, so each overflow mode has something to decide.
  Label label(Box{0, 0, TextWidth(kHelvetica, "um texto"), LineHeight(kHelvetica)}, text, kHelvetica);
  std::vector<BandShape> shapes;

  label.overflow = Overflow::kClip;
  EXPECT_EQ(label.Render({}, shapes), label.box.Bottom());
  EXPECT_EQ(TextsOf(shapes).size(), 1u) << "the lines below the box are not printed";

  shapes.clear();
  label.overflow = Overflow::kGrow;
  // The box starts at 0, so the bottom returned is also the height it grew to.
  EXPECT_GT(label.Render({}, shapes), 3 * LineHeight(kHelvetica));
  std::string joined;
  // A line break takes the place of its blank, so joining with one blank restores the text; a word
  // cut in two would come back with a blank inside it.
  for (const TextShape& line : TextsOf(shapes)) joined += (joined.empty() ? "" : " ") + line.text;
  EXPECT_EQ(joined, text);

  // Half as wide as the text: it shrinks to half its size on one line; a third as wide: it stops at the minimum size
  // and wraps.
  shapes.clear();
  label.overflow = Overflow::kShrink;
  label.min_size = 4;
  // The padding is added on both sides so that the width left for the text is exactly half: 10
  // points become 5.
  label.box.width = TextWidth(kHelvetica, text) / 2 + 2 * label.padding;
  label.Render({}, shapes);
  auto shrunk = TextsOf(shapes);
  ASSERT_EQ(shrunk.size(), 1u);
  EXPECT_EQ(shrunk[0].font.size, 5);
  shapes.clear();
  // A third would need 3.33 points. At the minimum of 4 the text takes 0.4 of its full width, more
  // than the 0.33 there is, hence two lines.
  label.box.width = TextWidth(kHelvetica, text) / 3 + 2 * label.padding;
  label.Render({}, shapes);
  shrunk = TextsOf(shapes);
  ASSERT_EQ(shrunk.size(), 2u);
  EXPECT_EQ(shrunk[0].font.size, 4);
}

TEST(Labels, SitAtTheTopMiddleOrBottomOfTheirBox) {
  Label label(Box{0, 100, 200, 60}, "CT-e CANCELADO", kHelvetica, Align::kCenter);
  const double height = LineHeight(kHelvetica) + 1;  // the line and its padding
  // The box runs from 100 to 160 with its middle at 130; each case gives the top of the padded
  // line, and the baseline lies half a unit of padding and the ascent below that.
  for (const auto& [valign, top] : std::vector<std::pair<VAlign, double>>{
           {VAlign::kTop, 100}, {VAlign::kMiddle, 130 - height / 2}, {VAlign::kBottom, 160 - height}}) {
    label.valign = valign;
    std::vector<BandShape> shapes;
    label.Render({}, shapes);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_NEAR(std::get<TextShape>(shapes[0].shape).baseline, top + 0.5 + Ascent(kHelvetica), 0.01);
    EXPECT_NEAR(std::get<TextShape>(shapes[0].shape).x, (200 - TextWidth(kHelvetica, "CT-e CANCELADO")) / 2, 0.01);
  }
}

// Every text of a cell lies inside the cell's frame, and no two texts overlap: what "never overlap or cut" means.
TEST(CellTables, GrowRowsSoThatNothingOverlapsOrLeavesItsCell) {
  // The height of 0 leaves it to the contents to decide how far down the table goes.
  CellTable table(Box{0, 0, 400, 0});
  table.AddCell("REMETENTE", "Indústria e Comércio de Artefatos de Couro São Sebastião do Paraíso Ltda - EPP", 150);
  table.AddCell("ENDEREÇO", "Rua Coronel João Batista Figueiredo de Albuquerque, 1234, Conjunto 56");
  table.AddCell("UF", "SP", 30);
  table.AddRow();
  table.AddCell("OBSERVAÇÕES", "linha um\nlinha dois\nlinha três");
  std::vector<BandShape> shapes;
  const double bottom = table.Render({}, shapes);

  std::vector<RectShape> cells;
  // The texts are kept as BandShape because the vertical extent is read from its top and bottom,
  // while the x and the font come from the TextShape inside.
  std::vector<BandShape> texts;
  for (const BandShape& shape : shapes) {
    if (const auto* rect = std::get_if<RectShape>(&shape.shape)) cells.push_back(*rect);
    if (std::holds_alternative<TextShape>(shape.shape)) texts.push_back(shape);
  }
  ASSERT_EQ(cells.size(), 4u);
  EXPECT_NEAR(cells[0].height, cells[2].height, 0.001) << "a row's cells are equally high";
  EXPECT_NEAR(cells[3].y, cells[0].y + cells[0].height, 0.001) << "the second row starts below the first";
  EXPECT_NEAR(bottom, cells[3].y + cells[3].height, 0.001);
  for (const BandShape& placed : texts) {
    const auto& text = std::get<TextShape>(placed.shape);
    const double right = text.x + TextWidth(text.font, text.text);
    const bool inside = std::any_of(cells.begin(), cells.end(), [&](const RectShape& cell) {
      return text.x >= cell.x && right <= cell.x + cell.width + 0.01 && placed.top >= cell.y &&
             placed.bottom <= cell.y + cell.height + 0.01;
    });
    EXPECT_TRUE(inside) << text.text;
    EXPECT_GE(text.font.size, 5.5 - 1) << text.text;
    for (const BandShape& other : texts) {
      // Compared by address, since two different texts may read the same.
      if (&other == &placed) continue;
      const auto& second = std::get<TextShape>(other.shape);
      // One of the four is enough: above, below, left or right of the other. The 0.01 absorbs
      // rounding where two texts just touch.
      const bool apart = placed.bottom <= other.top + 0.01 || other.bottom <= placed.top + 0.01 ||
                         right <= second.x + 0.01 || second.x + TextWidth(second.font, second.text) <= text.x + 0.01;
      EXPECT_TRUE(apart) << text.text << " / " << second.text;
    }
  }
  // Shapes come in the order of the cells and their lines, so the last text is the last line of
  // the last cell.
  EXPECT_THAT(std::vector<std::string>{std::get<TextShape>(texts.back().shape).text}, ElementsAre("linha três"));
}

}  // namespace
}  // namespace tarvo::printing
