#include "printing/dacte/render.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "printing/engine/pdf_writer.h"
#include "support/tools.h"

namespace tarvo::printing::dacte::test {

std::string ToolPath(std::string path) {
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

std::string WritePdf(const PageDocument& document, const std::string& folder, const std::string& name) {
  const std::string path = folder + "/" + name + ".pdf";
  SavePdfFile(document, path);
  Keep(path, name);
  return path;
}

Rendered Render(Report& form, const std::string& folder, const std::string& name) {
  const PageDocument document = Prepare(form);
  Rendered result;
  result.pdf = WritePdf(document, folder, name);
  result.text = PdfText(result.pdf);
  result.pages = static_cast<int>(document.pages.size());
  return result;
}

void Keep(const std::string& pdf, const std::string& name) {
  if (const char* keep = std::getenv("TARVO_DFE_PAGES"); keep && *keep) {
    std::filesystem::create_directories(keep);
    std::filesystem::copy_file(pdf, std::string(keep) + "/" + name + ".pdf",
                               std::filesystem::copy_options::overwrite_existing);
  }
}

std::string PdfText(const std::string& pdf, int page) {
  std::vector<std::string> command{"pdftotext", "-layout"};
  if (page > 0) command.insert(command.end(), {"-f", std::to_string(page), "-l", std::to_string(page)});
  command.insert(command.end(), {ToolPath(pdf), "-"});
  const auto result = tarvo::test::RunTool(command);
  if (result.status != 0) throw std::runtime_error("pdftotext: " + result.err);
  return result.out;
}

namespace {

struct Word {
  double left, top, right, bottom;
  std::string text;
};

std::string Unescaped(std::string text) {
  for (const auto& [entity, plain] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}}) {
    for (std::size_t at; (at = text.find(entity)) != std::string::npos;) text.replace(at, std::strlen(entity), plain);
  }
  return text;
}

std::vector<Word> Words(const std::string& pdf, int page) {
  const auto result = tarvo::test::RunTool(
      {"pdftotext", "-bbox", "-f", std::to_string(page), "-l", std::to_string(page), ToolPath(pdf), "-"});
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
  for (std::size_t i = 0; i + parts.size() <= words.size(); ++i) {
    bool found = true;
    for (std::size_t k = 0; k < parts.size() && found; ++k) {
      found = words[i + k].text == parts[k] && SameLine(words[i + k], words[i]);
    }
    if (!found) continue;
    const Word& first = words[i];
    const Word& last = words[i + parts.size() - 1];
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
      if (below && w.bottom - w.top > height + 0.5 && w.left >= first.left - 1 && w.right <= right)
        value += (value.empty() ? "" : " ") + w.text;
    }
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

namespace {

std::string Pixels(double units, int dpi) { return std::to_string(static_cast<int>(units * dpi / kUnitsPerInch)); }

}  // namespace

std::string Barcodes(const std::string& pdf, int dpi, double top, double height) {
  const std::string stem = ToolPath(pdf.substr(0, pdf.size() - 4) + "-scan");
  std::vector<std::string> command{"pdftoppm", "-r", std::to_string(dpi), "-f", "1", "-l", "1", "-singlefile", "-png"};
  if (height > 0)
    command.insert(command.end(),
                   {"-x", "0", "-y", Pixels(top, dpi), "-W", Pixels(kA4Width, dpi), "-H", Pixels(height, dpi)});
  command.insert(command.end(), {ToolPath(pdf), stem});
  const auto render = tarvo::test::RunTool(command);
  if (render.status != 0) throw std::runtime_error("pdftoppm: " + render.err);
  const auto scan = tarvo::test::RunTool({"zbarimg", "--quiet", stem + ".png"});
  return scan.out;
}

Rgb Colour(const std::string& pdf, double x, double y, int dpi) {
  // One pixel as a binary PPM: a short header, then its three bytes.
  const std::string stem = ToolPath(pdf.substr(0, pdf.size() - 4) + "-pixel");
  const auto render =
      tarvo::test::RunTool({"pdftoppm", "-r", std::to_string(dpi), "-f", "1", "-l", "1", "-singlefile", "-x",
                            Pixels(x, dpi), "-y", Pixels(y, dpi), "-W", "1", "-H", "1", ToolPath(pdf), stem});
  if (render.status != 0) throw std::runtime_error("pdftoppm: " + render.err);
  const std::string ppm = tarvo::test::ReadBytes(stem + ".ppm");
  if (ppm.size() < 3 || ppm.compare(0, 2, "P6") != 0) throw std::runtime_error("pdftoppm: no pixel");
  const auto byte = [&](std::size_t from_end) { return static_cast<unsigned char>(ppm[ppm.size() - from_end]); };
  return Rgb{byte(3), byte(2), byte(1)};
}

}  // namespace tarvo::printing::dacte::test
