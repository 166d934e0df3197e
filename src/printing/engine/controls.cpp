/*
 * Turns each control into shapes with positions inside the band, and returns the lowest edge it
 * needs, which a growing band can follow. Render only appends to the output and leaves the control
 * unchanged. Text goes through the fitting and wrapping helpers, and both barcode kinds share one
 * routine that draws modules as rectangles. Placed records the vertical extent of each shape and
 * whether it stretches.
 */
#include "printing/engine/controls.h"

#include <algorithm>

#include "printing/engine/barcodes.h"
#include "printing/engine/font_metrics.h"
#include "printing/engine/text_layout.h"

namespace tarvo::printing {
namespace {

// Kept free above the first line and below the last one of a text.
constexpr double kTopPadding = 0.5;

// The dark modules of a symbol as filled rectangles, one per run of a row, after `column_offset` light modules on the
// left and `row_offset` above.
void AppendModules(const BarcodeSymbol& symbol, double left, double top, double module_width, double module_height,
                   int column_offset, int row_offset, std::vector<BandShape>& out) {
  for (int row = 0; row < symbol.rows; ++row) {
    for (int column = 0; column < symbol.columns;) {
      if (!symbol.Dark(row, column)) {
        ++column;
        continue;
      }
      // Finds the end of the dark run, one past its last module: dark columns 2 to 4 give end 5
      // and a single rectangle three modules wide.
      int end = column;
      while (end < symbol.columns && symbol.Dark(row, end)) ++end;
      const double x = left + (column + column_offset) * module_width;
      const double y = top + (row + row_offset) * module_height;
      out.push_back(Placed(RectShape{x, y, (end - column) * module_width, module_height, 0, kBlack, kBlack}, y,
                           y + module_height));
      column = end;
    }
  }
}

}  // namespace

BandShape Placed(Shape shape, double top, double bottom, bool stretches) {
  BandShape placed;
  placed.shape = std::move(shape);
  placed.top = top;
  placed.bottom = bottom;
  placed.stretches = stretches;
  return placed;
}

// Padding counts only at the left and right edges; centred text uses the full width of the box.
double AlignedX(const Box& box, double text_width, Align align, double padding) {
  switch (align) {
    case Align::kCenter:
      return box.left + (box.width - text_width) / 2;
    case Align::kRight:
      return box.Right() - padding - text_width;
    case Align::kLeft:
      break;
  }
  return box.left + padding;
}

Font Label::FittedFont() const {
  Font fitted = font;
  // Fits the text within the width between the paddings, with min_size as the lower limit. Other
  // overflow modes keep the font as set.
  if (overflow == Overflow::kShrink) fitted.size = FitFontSize(text, font, box.width - 2 * padding, min_size);
  return fitted;
}

std::vector<std::string> Label::Lines() const {
  // Wraps with the fitted font, the same one Render draws with; another size would break the lines
  // in the wrong places.
  return word_wrap ? WrapText(text, FittedFont(), box.width - 2 * padding) : SplitLines(text);
}

double Label::Render(const RenderContext& /*context*/, std::vector<BandShape>& out) const {
  const Font fitted = FittedFont();
  const double ascent = Ascent(fitted);
  const double descent = Descent(fitted);
  const double line_height = LineHeight(fitted);
  const std::vector<std::string> lines = Lines();
  double baseline = box.top + kTopPadding + ascent;
  // A box 20 high with one line of 9 has 20 - (9 + 1) = 10 to spare: middle alignment lowers the
  // text by 5, bottom alignment by 10. Text taller than the box starts at the top.
  const double spare = box.height - (lines.size() * line_height + 2 * kTopPadding);
  if (spare > 0 && valign != VAlign::kTop) baseline += valign == VAlign::kMiddle ? spare / 2 : spare;
  double bottom = box.Bottom();
  for (const std::string& line : lines) {
    // Drops whole lines, never parts of one, and the first line too when the box is too low for
    // it. The 0.01 absorbs rounding when a line just fits.
    if (overflow == Overflow::kClip && baseline + descent > box.Bottom() + 0.01) break;
    if (!line.empty()) {
      const double x = AlignedX(box, TextWidth(fitted, line), align, padding);
      out.push_back(Placed(TextShape{x, baseline, fitted, color, line}, baseline - ascent, baseline + descent));
    }
    // Empty lines draw nothing but still count towards the height.
    bottom = std::max(bottom, baseline + descent + kTopPadding);
    baseline += line_height;
  }
  return overflow == Overflow::kClip ? box.Bottom() : bottom;
}

void Memo::Add(std::string_view line) {
  // Counts lines instead of testing the text, so an empty first line is kept: adding "" and then
  // "a" gives a line break followed by "a".
  if (lines_++ > 0) text += '\n';
  text += line;
}

double Rule::Render(const RenderContext& context, std::vector<BandShape>& out) const {
  const double bottom = to_band_bottom ? context.band_height : box.Bottom();
  // Only a line of no width, a vertical one, is marked to stretch. The extent is put in order
  // because the line may end above its start.
  out.push_back(Placed(LineShape{box.left, box.top, box.Right(), bottom, width, dash, color}, std::min(box.top, bottom),
                       std::max(box.top, bottom), box.width == 0));
  return std::max(box.top, bottom);
}

double Frame::Render(const RenderContext& context, std::vector<BandShape>& out) const {
  const double bottom = to_band_bottom ? context.band_height : box.Bottom();
  out.push_back(Placed(RectShape{box.left, box.top, box.width, bottom - box.top, stroke_width, stroke, fill}, box.top,
                       bottom, true));
  return bottom;
}

double Image::Render(const RenderContext& /*context*/, std::vector<BandShape>& out) const {
  // Also keeps the scale below from dividing by zero.
  if (!picture || picture->width <= 0 || picture->height <= 0) return box.Bottom();
  double width = picture->width;  // one pixel a unit at its own size
  double height = picture->height;
  if (stretch) {
    width = box.width, height = box.height;
  } else if (scaled) {
    // The smaller ratio keeps the proportions: a picture of 200 by 100 in a box of 50 by 50 takes
    // 0.25 and prints 50 by 25. A picture smaller than the box is enlarged.
    const double scale = std::min(box.width / width, box.height / height);
    width *= scale, height *= scale;
  }
  const double x = center ? box.left + (box.width - width) / 2 : box.left;
  const double y = center ? box.top + (box.height - height) / 2 : box.top;
  out.push_back(Placed(ImageShape{x, y, width, height, picture}, y, y + height));
  return box.Bottom();
}

double Barcode128::Render(const RenderContext& /*context*/, std::vector<BandShape>& out) const {
  const BarcodeSymbol symbol = EncodeCode128C(digits);
  if (symbol.columns == 0) return box.Bottom();
  // Readers need a light quiet zone of ten modules on each side before they find the start and stop patterns.
  const int modules = symbol.columns + 2 * kQuietZone;
  // The bars fill the width between the margins: with 80 columns and ten quiet modules on each
  // side, a box 210 wide with a margin of 5 gives modules of 200 / 100 = 2.
  const double module_width = (box.width - 2 * margin) / modules;
  AppendModules(symbol, box.left + margin, box.top, module_width, box.height / symbol.rows, kQuietZone, 0, out);
  return box.Bottom();
}

double QrCode::Render(const RenderContext& /*context*/, std::vector<BandShape>& out) const {
  const BarcodeSymbol symbol = EncodeQrCode(text);
  if (symbol.columns == 0) return box.Bottom();
  const int modules = std::max(symbol.columns, symbol.rows) + 2;  // the quiet zone of one module on each side
  // Modules must be square, so the shorter side decides: 21 columns make 23 modules, and a box of
  // 46 by 60 gives modules of 2. The symbol then sits 7 below the top, centred in the spare
  // height.
  const double module = std::min(box.width, box.height) / modules;
  const double left = box.left + (box.width - module * modules) / 2;
  const double top = box.top + (box.height - module * modules) / 2;
  AppendModules(symbol, left, top, module, module, 1, 1, out);
  return box.Bottom();
}

double PageNumber::Render(const RenderContext& /*context*/, std::vector<BandShape>& out) const {
  const double baseline = box.top + kTopPadding + Ascent(font);
  // The text stays empty here. The field carries the format, box and alignment needed to write and
  // place it once the page and the total are known.
  BandShape placed = Placed(TextShape{box.left, baseline, font, kBlack, {}}, box.top, baseline + Descent(font));
  placed.field = PageField{format, box, align};
  out.push_back(std::move(placed));
  return box.Bottom();
}

}  // namespace tarvo::printing
