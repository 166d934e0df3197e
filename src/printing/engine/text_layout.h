// Breaking and fitting text to a width, by the PDF font metrics.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "printing/engine/page_model.h"

namespace tarvo::printing {

// The text's own lines (CR LF, CR or LF end one), each a single line of the result.
std::vector<std::string> SplitLines(std::string_view text);

// The lines of the text as they fit in `width`: broken at blanks, and a word wider than the width broken between
// characters. An empty text gives no line; an empty line of the text stays an empty line.
std::vector<std::string> WrapText(std::string_view text, const Font& font, double width);

// The largest size, from font.size down to `min_size` in steps of half a point, at which every line of the text
// fits in `width`; `min_size` when none does.
double FitFontSize(std::string_view text, const Font& font, double width, double min_size);

}  // namespace tarvo::printing
