/*
 * Finds the values printed under a form's captions from the positions of the words on a page.
 * Words runs pdftotext and parses its bounding boxes, then ValuesUnder looks for the caption's
 * words in sequence and gathers the larger words in the cell below. ValueUnder returns the first
 * of these results. Coordinates grow downwards, so a larger top is lower on the page.
 */
#include "support/pdf_words.h"

#include <cmath>
#include <cstring>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "support/tools.h"

namespace tarvo::test {

namespace {

struct Word {
  double left, top, right, bottom;
  std::string text;
};

std::string Unescaped(std::string text) {
  // The ampersand comes last, so that "&amp;lt;" gives the text "&lt;" and not "<".
  for (const auto& [entity, plain] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}}) {
    for (std::size_t at; (at = text.find(entity)) != std::string::npos;) text.replace(at, std::strlen(entity), plain);
  }
  return text;
}

std::vector<Word> Words(std::string pdf, int page) {
  for (char& c : pdf) {
    if (c == '\\') c = '/';  // a path the library made under Windows, as the tool on the Linux side reads it
  }
  const auto result = RunTool({"pdftotext", "-bbox", "-f", std::to_string(page), "-l", std::to_string(page), pdf, "-"});
  if (result.status != 0) throw std::runtime_error("pdftotext: " + result.err);
  static const std::regex word(
      R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
  std::vector<Word> words;
  for (std::sregex_iterator it(result.out.begin(), result.out.end(), word), end; it != end; ++it) {
    const std::smatch& m = *it;
    words.push_back({std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), Unescaped(m[5])});
  }
  return words;
}

// Tops may differ by less than one unit, so small shifts in placement do not split a line.
bool SameLine(const Word& a, const Word& b) { return std::abs(a.top - b.top) < 1.0; }

}  // namespace

std::vector<std::string> ValuesUnder(const std::string& pdf, const std::string& caption, int page) {
  const std::vector<Word> words = Words(pdf, page);
  std::vector<std::string> parts;
  for (std::istringstream in(caption); !in.eof();) {
    std::string part;
    in >> part;
    if (!part.empty()) parts.push_back(part);
  }
  std::vector<std::string> values;
  // Written as a sum because the sizes are unsigned: a subtraction would wrap when the page has
  // fewer words than the caption.
  for (std::size_t i = 0; i + parts.size() <= words.size(); ++i) {
    bool found = true;
    for (std::size_t k = 0; k < parts.size() && found; ++k) {
      found = words[i + k].text == parts[k] && SameLine(words[i + k], words[i]);
    }
    if (!found) continue;
    const Word& first = words[i];
    const Word& last = words[i + parts.size() - 1];
    // The cell ends where the nearest word to the right of the caption starts; the large initial
    // value leaves the last cell of a line open.
    double right = 1e9;
    for (const Word& w : words) {
      if (SameLine(w, first) && w.left > last.right && w.left < right) right = w.left;
    }
    // The value's line starts below the caption's and within a caption's height of it, in a larger type than the
    // captions, whose next row may follow as close when this one is empty.
    const double height = first.bottom - first.top;
    std::string value;
    for (const Word& w : words) {
      const bool below = w.top > first.bottom && w.top < first.bottom + height;
      // With a caption from 100 to 106, a value must start between 106 and 112 and be taller than
      // 6.5. One unit of slack is allowed at the left edge.
      if (below && w.bottom - w.top > height + 0.5 && w.left >= first.left - 1 && w.right <= right)
        value += (value.empty() ? "" : " ") + w.text;
    }
    // Added even when empty, so there is one entry for each caption found.
    values.push_back(value);
  }
  return values;
}

std::string ValueUnder(const std::string& pdf, const std::string& caption, int page) {
  const std::vector<std::string> values = ValuesUnder(pdf, caption, page);
  if (values.empty()) {
    throw std::runtime_error("no caption \"" + caption + "\" on page " + std::to_string(page) + " of " + pdf);
  }
  return values.front();
}

}  // namespace tarvo::test
