// Text measurement with the metrics of the standard PDF fonts (Helvetica, Times, Courier, with their bold and italic
// forms), which stand for Arial, Times New Roman and Courier New: what is measured here is what the PDF shows, and
// what GDI draws with the metric-compatible Windows fonts. Text is UTF-8; the PDF fonts use WinAnsi encoding, and a
// character outside it is measured and drawn as "?". Lengths are report units; font sizes points. Safe from any thread.
#pragma once

#include <string>
#include <string_view>

#include "printing/engine/page_model.h"

namespace tarvo::printing {

// The name of the standard PDF font for a face and style, such as "Helvetica-BoldOblique".
const char* PdfFontName(const Font& font);

// UTF-8 to the font's encoding (WinAnsi, which is code page 1252); an unknown character becomes "?", a control
// character (line breaks included) nothing.
std::string ToWinAnsi(std::string_view text);

double TextWidth(const Font& font, std::string_view text);
// Above and below the baseline, both positive.
double Ascent(const Font& font);
double Descent(const Font& font);
// The distance between the baselines of two lines of one memo.
double LineHeight(const Font& font);

}  // namespace tarvo::printing
