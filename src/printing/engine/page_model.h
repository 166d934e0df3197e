// The page model: what a prepared report is, page by page, as plain shapes. The PDF writer, the printer, the preview
// and the tests all read it; nothing in it refers back to the report that made it.
// Lengths are in report units of 1/96 inch from the page's top left corner, y growing downwards; font sizes in points.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/printing.h"
#include "printing/engine/picture.h"

namespace tarvo::printing {

using platform::Dash;
using platform::Rgb;
using platform::Typeface;
using Font = platform::CanvasFont;

inline constexpr double kUnitsPerInch = 96;
inline constexpr double kPointsPerInch = 72;
constexpr double MmToUnits(double mm) { return mm * kUnitsPerInch / 25.4; }
constexpr double PointsToUnits(double points) { return points * kUnitsPerInch / kPointsPerInch; }

// Sheets in whole report units, as the forms are laid out.
inline constexpr double kA4Width = 794, kA4Height = 1123;
inline constexpr double kA5Width = 794, kA5Height = 559;  // 210 × 148 mm, the long side across

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};

struct TextShape {
  double x = 0;
  double baseline = 0;
  Font font;
  Rgb color = kBlack;
  std::string text;  // UTF-8, one line
};

struct LineShape {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double width = 1;
  Dash dash = Dash::kSolid;
  Rgb color = kBlack;
};

struct RectShape {
  double x = 0, y = 0, width = 0, height = 0;
  double stroke_width = 1;  // 0: no outline
  Rgb stroke = kBlack;
  std::optional<Rgb> fill;
};

struct ImageShape {
  double x = 0, y = 0, width = 0, height = 0;
  PicturePtr picture;
};

using Shape = std::variant<TextShape, LineShape, RectShape, ImageShape>;

struct Page {
  double width = kA4Width;
  double height = kA4Height;
  std::vector<Shape> shapes;  // in drawing order
};

// The document information of a PDF.
struct DocumentInfo {
  std::string title;
  std::string subject;
  std::string keywords;
  std::string author;
  std::string creator;
};

struct PageDocument {
  std::vector<Page> pages;
  DocumentInfo info;
};

// Replays a page's shapes on a canvas, in order.
void DrawPage(const Page& page, platform::Canvas& canvas);

}  // namespace tarvo::printing
