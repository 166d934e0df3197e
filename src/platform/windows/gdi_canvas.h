// The Canvas of printing.h over a GDI device context, for the printer and the preview window.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <tuple>

#include "platform/printing.h"

namespace tarvo::platform {

// UTF-8 to the system's wide text.
std::wstring Wide(std::string_view text);

class GdiCanvas : public Canvas {
 public:
  // `scale`: device pixels per report unit; (origin_x, origin_y): where the page's corner falls, in device pixels.
  GdiCanvas(HDC dc, double scale, double origin_x, double origin_y);
  GdiCanvas(const GdiCanvas&) = delete;
  GdiCanvas& operator=(const GdiCanvas&) = delete;
  ~GdiCanvas() override;

  void Line(double x1, double y1, double x2, double y2, double width, Dash dash, Rgb color) override;
  void Rectangle(double x, double y, double width, double height, double stroke_width, Rgb stroke,
                 const Rgb* fill) override;
  void Text(double x, double y, const CanvasFont& font, Rgb color, std::string_view text) override;
  void Image(double x, double y, double width, double height, int pixel_width, int pixel_height,
             const std::string& rgb) override;

 private:
  int X(double x) const;
  int Y(double y) const;
  void Segment(double x1, double y1, double x2, double y2, double width, Rgb color);
  HFONT FontOf(const CanvasFont& font);

  HDC dc_;
  double scale_, origin_x_, origin_y_;
  int saved_;
  std::map<std::tuple<int, int, bool, bool>, HFONT> fonts_;
};

}  // namespace tarvo::platform
