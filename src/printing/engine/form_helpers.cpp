/*
 * Helpers that prepare a form's controls before they render: one fills and places a logo, the
 * others fit text to a width by measuring it repeatedly, either shrinking the font or padding the
 * text.
 */
#include "printing/engine/form_helpers.h"

#include "foundation/text/strings.h"
#include "foundation/text/utf8.h"
#include "platform/file_system.h"
#include "printing/engine/font_metrics.h"
#include "printing/engine/text_layout.h"

namespace tarvo::printing {

bool LoadLogo(Image& image, std::string_view logo) {
  image.picture = nullptr;
  const std::string text(Trim(logo));
  if (text.empty()) return false;
  // Picture bytes are no file name, and not even text the system's paths could hold.
  if (IsValidUtf8(text) && platform::FileExists(text)) {
    image.picture = LoadPictureFile(text);
    return true;
  }
  try {
    // Decodes the setting untrimmed, as trimming could take bytes off the picture.
    image.picture = DecodePicture(Utf8ToCp1252(logo));  // bytes that are no UTF-8 stay as they are
    return true;
  } catch (const EPictureError&) {
    return false;  // neither a file nor a picture: no logo
  }
}

void FitLogo(Image& image, const TExpandeLogoMarcaConfig& config) {
  image.scaled = config.Dimensionar;
  image.stretch = config.Esticar;
  // A single measure of 1 or more replaces the whole box.
  if (config.Altura < 1 && config.Esquerda < 1 && config.Topo < 1 && config.Largura < 1) return;
  image.box = Box{static_cast<double>(config.Esquerda), static_cast<double>(config.Topo),
                  static_cast<double>(config.Largura), static_cast<double>(config.Altura)};
}

void ShrinkToFit(Label& label, double min_size) {
  std::string whole;
  for (const std::string& line : SplitLines(label.text)) whole += line;
  const double floor = std::max(1.0, min_size);
  while (label.font.size > floor && TextWidth(label.font, whole) > label.box.width - 2 * label.padding) {
    label.font.size -= 1;
  }
}

std::string SpreadText(std::string_view text, double width, const Font& font) {
  const int length = static_cast<int>(Utf8Length(text));
  int target = length;
  std::string padded;
  do {
    // If 15 characters are the first to reach the width, the text is returned padded to 14. The
    // limit of 2000 ends the loop when padding never gets there.
    padded = PadSpace(text, ++target, "|");
  } while (TextWidth(font, padded) < width && target < length + 2000);
  return PadSpace(text, target - 1, "|");
}

}  // namespace tarvo::printing
