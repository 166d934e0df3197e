// What a band holds: labels, memos, rules, frames, images, barcodes and page numbers. A control is a plain object
// whose fields the report's handlers may change before its band prints; it renders itself into shapes relative to
// the band's top left corner. Boxes are in report units.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "printing/engine/page_model.h"

namespace tarvo::printing {

struct Box {
  double left = 0, top = 0, width = 0, height = 0;
  double Right() const { return left + width; }
  double Bottom() const { return top + height; }
};

enum class Align { kLeft, kCenter, kRight };
enum class VAlign { kTop, kMiddle, kBottom };

// Text that only the page count can complete, such as "FOLHA 1/3": filled once the report's pages are known.
struct PageField {
  std::function<std::string(int page, int total)> text;
  Box box;
  Align align = Align::kLeft;
};

// A shape in a band, with the vertical extent that decides where the band may be cut across two pages. A shape that
// stretches (a rule or a frame) is cut and drawn on both sides; any other is kept whole on one side.
struct BandShape {
  Shape shape;
  double top = 0, bottom = 0;
  bool stretches = false;
  std::optional<PageField> field;  // its TextShape's text and x are filled later
};

// A shape that stays whole on one page, or (`stretches`) one that may be cut.
BandShape Placed(Shape shape, double top, double bottom, bool stretches = false);

struct RenderContext {
  double band_width = 0;
  double band_height = 0;  // known only to controls that stretch to the band's bottom
};

class Control {
 public:
  explicit Control(Box box = {}) : box(box) {}
  virtual ~Control() = default;

  // Appends the shapes and returns the bottom edge that the control takes, which passes box.Bottom() when it grows.
  virtual double Render(const RenderContext& context, std::vector<BandShape>& out) const = 0;
  // Whether the control reaches down to the band's final bottom, so that it renders after the band's height is known.
  virtual bool StretchesToBand() const { return false; }

  Box box;
  bool visible = true;
};

// How a label treats a text wider than its box.
enum class Overflow {
  kShrink,  // the font shrinks, down to min_size; then (with word_wrap) the lines wrap and the label grows
  kGrow,    // the text wraps onto further lines and the label grows downwards
  kClip,    // lines below the box are not printed (a memo with automatic sizing off)
};

// One or more lines of text in a box; lines are LineHeight() apart, the first one ascent below the top (or lower, by
// valign). Its text is never cut but with kClip.
class Label : public Control {
 public:
  Label() = default;
  Label(Box box, std::string text, Font font = {}, Align align = Align::kLeft)
      : Control(box), text(std::move(text)), font(font), align(align) {}

  double Render(const RenderContext& context, std::vector<BandShape>& out) const override;
  // The lines as they print, after wrapping; and the font they print in, after shrinking.
  std::vector<std::string> Lines() const;
  Font FittedFont() const;

  std::string text;  // line breaks (CR LF, CR or LF) start new lines
  Font font;
  Rgb color = kBlack;
  Align align = Align::kLeft;
  VAlign valign = VAlign::kTop;  // where the lines sit in a box higher than they are
  Overflow overflow = Overflow::kShrink;
  bool word_wrap = true;  // break lines at the box's width; with kShrink, only once the font is down to min_size
  double min_size = 5;
  double padding = 1;  // inside the box, on the left and the right
};

// A label filled line by line, which wraps its lines at the box's width and grows with them.
class Memo : public Label {
 public:
  Memo() { overflow = Overflow::kGrow, word_wrap = true; }
  explicit Memo(Box box, Font font = {}) : Memo() { this->box = box, this->font = font; }
  // Adds one line (which may itself hold line breaks).
  void Add(std::string_view line);
  void Clear() { text.clear(), lines_ = 0; }
  // The lines added so far, before wrapping.
  int Count() const { return lines_; }

 private:
  int lines_ = 0;
};

// A straight line from the box's top left corner to its bottom right one: horizontal with height 0, vertical with
// width 0. A vertical rule set to reach the band's bottom ends there, however the band grew.
class Rule : public Control {
 public:
  Rule() = default;
  Rule(Box box, double width = 1, Dash dash = Dash::kSolid) : Control(box), width(width), dash(dash) {}
  double Render(const RenderContext& context, std::vector<BandShape>& out) const override;
  bool StretchesToBand() const override { return to_band_bottom; }

  double width = 1;
  Dash dash = Dash::kSolid;
  Rgb color = kBlack;
  bool to_band_bottom = false;
};

// A rectangle, outlined and or filled.
class Frame : public Control {
 public:
  Frame() = default;
  Frame(Box box, double stroke_width = 1) : Control(box), stroke_width(stroke_width) {}
  double Render(const RenderContext& context, std::vector<BandShape>& out) const override;
  bool StretchesToBand() const override { return to_band_bottom; }

  double stroke_width = 1;
  Rgb stroke = kBlack;
  std::optional<Rgb> fill;
  bool to_band_bottom = false;
};

class Image : public Control {
 public:
  Image() = default;
  explicit Image(Box box) : Control(box) {}
  double Render(const RenderContext& context, std::vector<BandShape>& out) const override;

  PicturePtr picture;    // none: nothing prints
  bool stretch = false;  // fill the box, proportions lost
  bool scaled = true;    // fit the box keeping the proportions (when not stretched)
  bool center = true;    // centred in the box; else at its top left corner
};

// A Code 128 subset C barcode of digits, as high as the box. Inside the side margins the symbol keeps a light quiet
// zone of kQuietZone modules on each side, which readers need; its bars take the rest of the width.
class Barcode128 : public Control {
 public:
  static constexpr int kQuietZone = 10;

  Barcode128() = default;
  Barcode128(Box box, std::string digits) : Control(box), digits(std::move(digits)) {}
  double Render(const RenderContext& context, std::vector<BandShape>& out) const override;

  std::string digits;
  double margin = 1;  // left and right, inside the box
};

// A QR code of a UTF-8 text with a quiet zone of one module, as large as fits the box, square and centred.
class QrCode : public Control {
 public:
  QrCode() = default;
  QrCode(Box box, std::string text) : Control(box), text(std::move(text)) {}
  double Render(const RenderContext& context, std::vector<BandShape>& out) const override;

  std::string text;
};

// A one-line label completed with the page number and the page count of its report, as `format(page, total)` says.
class PageNumber : public Control {
 public:
  PageNumber() = default;
  PageNumber(Box box, std::function<std::string(int, int)> format, Font font = {}, Align align = Align::kLeft)
      : Control(box), format(std::move(format)), font(font), align(align) {}
  double Render(const RenderContext& context, std::vector<BandShape>& out) const override;

  std::function<std::string(int page, int total)> format;
  Font font;
  Align align = Align::kLeft;
};

// The x at which a line of text starts in a box.
double AlignedX(const Box& box, double text_width, Align align, double padding);

}  // namespace tarvo::printing
