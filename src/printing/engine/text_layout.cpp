/*
 * Breaks text into lines and finds the font size at which lines fit, measuring with TextWidth.
 * WrapText and FitFontSize both start from SplitLines, so they agree on what a line is. WrapText
 * then fills each line greedily through WrapLine, while FitFontSize measures whole lines and does
 * not wrap them.
 */
#include "printing/engine/text_layout.h"

#include "foundation/text/utf8.h"
#include "printing/engine/font_metrics.h"

namespace tarvo::printing {
namespace {

// Appends the words of one line of text, each as wide as fits.
void WrapLine(std::string_view line, const Font& font, double width, std::vector<std::string>& out) {
  std::string current;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t blank = line.find(' ', at);
    const std::size_t end = blank == line.npos ? line.size() : blank;
    std::string_view word = line.substr(at, end - at);
    at = end == line.size() ? end : end + 1;
    // Doubled blanks give an empty word that still adds its blank, so inner spacing is kept;
    // blanks at the start of a line vanish because current is empty.
    std::string candidate = current.empty() ? std::string(word) : current + ' ' + std::string(word);
    if (TextWidth(font, candidate) <= width) {
      current = std::move(candidate);
      continue;
    }
    if (!current.empty()) out.push_back(std::move(current));
    current.clear();
    // A word too wide for a line of its own is cut between characters.
    while (!word.empty() && TextWidth(font, word) > width) {
      std::size_t cut = Utf8Offset(word, 1);  // at least one character a line
      while (cut < word.size()) {
        const std::size_t after = cut + Utf8Offset(word.substr(cut), 1);
        if (TextWidth(font, word.substr(0, after)) > width) break;
        cut = after;
      }
      out.emplace_back(word.substr(0, cut));
      word.remove_prefix(cut);
    }
    // The tail stays open, so the next words can join it.
    current = std::string(word);
  }
  // An empty line skips the loop and is pushed here as an empty string.
  out.push_back(std::move(current));
}

}  // namespace

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Runs one step past the last character to close a final line without a line ending.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\n' || text[i] == '\r') {
      lines.emplace_back(text.substr(start, i - start));
      if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  // A closing line ending opens no further line: "a\n" gives one line, "a\n\n" gives "a" and an
  // empty one.
  if (!text.empty() && (text.back() == '\n' || text.back() == '\r')) lines.pop_back();
  if (text.empty()) lines.clear();
  return lines;
}

std::vector<std::string> WrapText(std::string_view text, const Font& font, double width) {
  std::vector<std::string> out;
  for (const std::string& line : SplitLines(text)) WrapLine(line, font, width, out);
  return out;
}

double FitFontSize(std::string_view text, const Font& font, double width, double min_size) {
  const std::vector<std::string> lines = SplitLines(text);
  Font trial = font;
  // min_size itself is not measured: from 8 down to 6, the sizes tried are 8, 7.5, 7 and 6.5, then
  // 6 is returned.
  for (; trial.size > min_size; trial.size -= 0.5) {
    bool fits = true;
    for (const std::string& line : lines) fits = fits && TextWidth(trial, line) <= width;
    if (fits) return trial.size;
  }
  return min_size;
}

}  // namespace tarvo::printing
