// Printing and on-screen preview of prepared pages, as each system offers them.
//   Windows: the pages are drawn with GDI, on the printer or in a modal preview window (pages, zoom, print, save as
//   PDF). Linux: the printer receives the PDF through `lp`, started without a shell; the preview writes the PDF into a
//   private temporary folder and opens it in the desktop's viewer.
// The pages come through PrintablePages, which the report engine implements over its page model: this layer knows
// nothing of reports. Every failure throws PrintError with a message fit for the user; nothing is half done.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tarvo::platform {

class PrintError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Lengths are in units of 1/96 inch from the page's top left corner; y grows downwards. Font sizes are in points.
struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
};

enum class Typeface { kSans, kSerif, kMono };  // drawn with Arial, Times New Roman and Courier New on Windows

struct CanvasFont {
  Typeface face = Typeface::kSans;
  double size = 8;
  bool bold = false;
  bool italic = false;
};

enum class Dash { kSolid, kDotted, kDashed };

// What a page is drawn with.
class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual void Line(double x1, double y1, double x2, double y2, double width, Dash dash, Rgb color) = 0;
  // A stroke width of 0 draws no outline.
  virtual void Rectangle(double x, double y, double width, double height, double stroke_width, Rgb stroke,
                         const Rgb* fill) = 0;
  // `y` is the baseline; the text is UTF-8.
  virtual void Text(double x, double y, const CanvasFont& font, Rgb color, std::string_view text) = 0;
  // `rgb` holds pixel_width × pixel_height pixels of three bytes, row by row from the top.
  virtual void Image(double x, double y, double width, double height, int pixel_width, int pixel_height,
                     const std::string& rgb) = 0;
};

// A prepared document, read by the printer and the preview.
class PrintablePages {
 public:
  virtual ~PrintablePages() = default;
  virtual int PageCount() const = 0;
  virtual double PageWidth(int index) const = 0;
  virtual double PageHeight(int index) const = 0;
  virtual void DrawPage(int index, Canvas& canvas) const = 0;
  // The whole document as a PDF file's bytes.
  virtual std::string Pdf() const = 0;
  // The job's name in the printer's queue and the preview's caption.
  virtual std::string Title() const = 0;
};

struct PrinterSettings {
  std::string printer;       // empty: the system's default printer
  int copies = 1;            // 0 or less: the printer's own setting
  bool show_dialog = false;  // Windows: the system's print dialog first; Linux has none
  bool simplex = true;       // switch duplex off where the printer has it
};

// Sends every page to the printer; returns once the job is queued (or the user cancelled the dialog).
// Throws PrintError when there is no printer, or it refuses the job.
void PrintPages(const PrintablePages& pages, const PrinterSettings& settings);

// Shows the pages and returns when the user has closed them. The printer settings serve the preview's print command.
// Throws PrintError when nothing can be shown (Linux: no display or no viewer).
void PreviewPages(const PrintablePages& pages, const PrinterSettings& settings);

}  // namespace tarvo::platform
