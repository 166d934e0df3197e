/*
 * Measures text with libharu's metrics for the standard PDF fonts and turns them into report
 * units. TextWidth, Ascent and Descent each lock the one shared Metrics and ask it for the font,
 * which is loaded on first use and then kept. PdfFontName, ToWinAnsi and LineHeight need no shared
 * state and so take no lock.
 */
#include "printing/engine/font_metrics.h"

#include <hpdf.h>

#include <mutex>

#include "foundation/text/utf8.h"

namespace tarvo::printing {
namespace {

// The row is the numeric value of the face; the column adds 1 for bold and 2 for italic, so that 3
// is both. Get and PdfFontName index it alike.
constexpr const char* kFontNames[3][4] = {
    {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique"},
    {"Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic"},
    {"Courier", "Courier-Bold", "Courier-Oblique", "Courier-BoldOblique"},
};

// libharu keeps the metrics inside a document: one document of our own serves every measurement.
class Metrics {
 public:
  Metrics() : document_(HPDF_New(nullptr, nullptr)) {}
  ~Metrics() { HPDF_Free(document_); }

  // Call it with `lock` held, and keep the lock while the returned font is measured: both the
  // slots and the document are shared.
  HPDF_Font Get(const Font& font) {
    const int face = static_cast<int>(font.face);
    const int style = (font.bold ? 1 : 0) + (font.italic ? 2 : 0);
    HPDF_Font& slot = fonts_[face][style];
    if (!slot) slot = HPDF_GetFont(document_, kFontNames[face][style], "WinAnsiEncoding");
    if (!slot) throw Exception("Falha ao carregar a fonte " + std::string(kFontNames[face][style]));
    return slot;
  }

  std::mutex lock;

 private:
  HPDF_Doc document_;
  HPDF_Font fonts_[3][4] = {};
};

// Never freed: a library must do no work while it is unloaded.
Metrics& Shared() {
  static Metrics* metrics = new Metrics;
  return *metrics;
}

constexpr double kUnitsPerPoint = kUnitsPerInch / kPointsPerInch;

}  // namespace

const char* PdfFontName(const Font& font) {
  return kFontNames[static_cast<int>(font.face)][(font.bold ? 1 : 0) + (font.italic ? 2 : 0)];
}

std::string ToWinAnsi(std::string_view text) {
  std::string out = Utf8ToCp1252(text, '?');
  // Without the cast, a signed char would make the accented letters (0x80 and above) negative, and
  // they would be erased too.
  std::erase_if(out, [](char c) { return static_cast<unsigned char>(c) < 0x20; });
  return out;
}

double TextWidth(const Font& font, std::string_view text) {
  const std::string bytes = ToWinAnsi(text);
  Metrics& metrics = Shared();
  std::lock_guard guard(metrics.lock);
  const HPDF_TextWidth width = HPDF_Font_TextWidth(metrics.Get(font), reinterpret_cast<const HPDF_BYTE*>(bytes.data()),
                                                   static_cast<HPDF_UINT>(bytes.size()));
  // Widths come in thousandths of the font size: a sum of 2000 at 10 points is 20 points, or 26.67
  // units.
  return width.width / 1000.0 * font.size * kUnitsPerPoint;
}

double Ascent(const Font& font) {
  Metrics& metrics = Shared();
  std::lock_guard guard(metrics.lock);
  return HPDF_Font_GetAscent(metrics.Get(font)) / 1000.0 * font.size * kUnitsPerPoint;
}

double Descent(const Font& font) {
  Metrics& metrics = Shared();
  std::lock_guard guard(metrics.lock);
  // The descent comes as a negative number, below the baseline.
  return -HPDF_Font_GetDescent(metrics.Get(font)) / 1000.0 * font.size * kUnitsPerPoint;
}

double LineHeight(const Font& font) { return font.size * 1.15 * kUnitsPerPoint; }

}  // namespace tarvo::printing
