// What the report forms of the fiscal documents share: the logo, a memo that shrinks to one line, and a text spread to
// a width at its "|" separators.
#pragma once

#include <string>
#include <string_view>

#include "framework/report/dfe_report.h"
#include "printing/engine/controls.h"

namespace tarvo::printing {

// Loads the printer's logo setting into the image, which is cleared first. The trimmed setting names a file, or is
// the picture itself, as code page 1252 characters (bytes that are no UTF-8 are taken as they stand). Returns whether a
// picture loaded. An existing file that is no readable picture throws EPictureError; any other text gives false.
bool LoadLogo(Image& image, std::string_view logo);

// The scaling of an enlarged logo; with all four measures below 1 the image keeps its box.
void FitLogo(Image& image, const TExpandeLogoMarcaConfig& config);

// Lowers the label's font size one point at a time, not below max(1, min_size), until its whole text, its lines
// taken as one, fits the label's width (less its padding).
void ShrinkToFit(Label& label, double min_size);

// The text widened at its "|" separators until it reaches `width` (see PadSpace): one character short of the first
// length whose text measures `width` or more.
std::string SpreadText(std::string_view text, double width, const Font& font);

}  // namespace tarvo::printing
