#include "platform/windows/gdi_canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/code_page.h"

namespace tarvo::platform {

std::wstring Wide(std::string_view text) {
  const std::u16string wide = Utf8ToUtf16(text);
  return std::wstring(wide.begin(), wide.end());
}

GdiCanvas::GdiCanvas(HDC dc, double scale, double origin_x, double origin_y)
    : dc_(dc), scale_(scale), origin_x_(origin_x), origin_y_(origin_y), saved_(SaveDC(dc)) {
  SetBkMode(dc_, TRANSPARENT);
  SetTextAlign(dc_, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
  SetStretchBltMode(dc_, HALFTONE);
  SetBrushOrgEx(dc_, 0, 0, nullptr);
}

GdiCanvas::~GdiCanvas() {
  RestoreDC(dc_, saved_);
  for (auto& [key, font] : fonts_) DeleteObject(font);
}

int GdiCanvas::X(double x) const { return static_cast<int>(std::lround(origin_x_ + x * scale_)); }
int GdiCanvas::Y(double y) const { return static_cast<int>(std::lround(origin_y_ + y * scale_)); }

void GdiCanvas::Segment(double x1, double y1, double x2, double y2, double width, Rgb color) {
  const int pixels = std::max(1, static_cast<int>(std::lround(width * scale_)));
  HPEN pen = CreatePen(PS_SOLID, pixels, RGB(color.r, color.g, color.b));
  HGDIOBJ old = SelectObject(dc_, pen);
  MoveToEx(dc_, X(x1), Y(y1), nullptr);
  LineTo(dc_, X(x2), Y(y2));
  SelectObject(dc_, old);
  DeleteObject(pen);
}

void GdiCanvas::Line(double x1, double y1, double x2, double y2, double width, Dash dash, Rgb color) {
  if (dash == Dash::kSolid) return Segment(x1, y1, x2, y2, width, color);
  // The same pattern as the PDF's, in points: dots of 1 with gaps of 2, dashes of 4 with gaps of 2.
  const double on = (dash == Dash::kDotted ? 1 : 4) * 96.0 / 72, off = 2 * 96.0 / 72;
  const double length = std::hypot(x2 - x1, y2 - y1);
  if (length <= 0) return;
  const double dx = (x2 - x1) / length, dy = (y2 - y1) / length;
  for (double at = 0; at < length; at += on + off) {
    const double end = std::min(length, at + on);
    Segment(x1 + dx * at, y1 + dy * at, x1 + dx * end, y1 + dy * end, width, color);
  }
}

void GdiCanvas::Rectangle(double x, double y, double width, double height, double stroke_width, Rgb stroke,
                          const Rgb* fill) {
  if (fill) {
    HBRUSH brush = CreateSolidBrush(RGB(fill->r, fill->g, fill->b));
    RECT area{X(x), Y(y), X(x + width), Y(y + height)};
    FillRect(dc_, &area, brush);
    DeleteObject(brush);
  }
  if (stroke_width > 0) {
    Segment(x, y, x + width, y, stroke_width, stroke);
    Segment(x + width, y, x + width, y + height, stroke_width, stroke);
    Segment(x + width, y + height, x, y + height, stroke_width, stroke);
    Segment(x, y + height, x, y, stroke_width, stroke);
  }
}

HFONT GdiCanvas::FontOf(const CanvasFont& font) {
  const int height = static_cast<int>(std::lround(font.size * 96.0 / 72 * scale_));
  const auto key = std::make_tuple(static_cast<int>(font.face), height, font.bold, font.italic);
  HFONT& slot = fonts_[key];
  if (!slot) {
    const wchar_t* face = font.face == Typeface::kSerif  ? L"Times New Roman"
                          : font.face == Typeface::kMono ? L"Courier New"
                                                         : L"Arial";
    slot = CreateFontW(-std::max(1, height), 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, font.italic, FALSE, FALSE,
                       DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, face);
  }
  return slot;
}

void GdiCanvas::Text(double x, double y, const CanvasFont& font, Rgb color, std::string_view text) {
  const std::wstring wide = Wide(text);
  if (wide.empty()) return;
  HGDIOBJ old = SelectObject(dc_, FontOf(font));
  SetTextColor(dc_, RGB(color.r, color.g, color.b));
  TextOutW(dc_, X(x), Y(y), wide.c_str(), static_cast<int>(wide.size()));
  SelectObject(dc_, old);
}

void GdiCanvas::Image(double x, double y, double width, double height, int pixel_width, int pixel_height,
                      const std::string& rgb) {
  if (pixel_width <= 0 || pixel_height <= 0) return;
  const int stride = (pixel_width * 3 + 3) / 4 * 4;
  std::vector<unsigned char> bgr(static_cast<std::size_t>(stride) * pixel_height);
  for (int row = 0; row < pixel_height; ++row) {
    for (int column = 0; column < pixel_width; ++column) {
      const char* source = rgb.data() + (static_cast<std::size_t>(row) * pixel_width + column) * 3;
      unsigned char* target = bgr.data() + static_cast<std::size_t>(row) * stride + column * 3;
      target[0] = static_cast<unsigned char>(source[2]);
      target[1] = static_cast<unsigned char>(source[1]);
      target[2] = static_cast<unsigned char>(source[0]);
    }
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = pixel_width;
  info.bmiHeader.biHeight = -pixel_height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  StretchDIBits(dc_, X(x), Y(y), X(x + width) - X(x), Y(y + height) - Y(y), 0, 0, pixel_width, pixel_height, bgr.data(),
                &info, DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace tarvo::platform
