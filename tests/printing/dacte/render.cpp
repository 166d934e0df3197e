/*
 * Prepares a form's pages, saves them as one PDF and takes text, barcodes and colours from that
 * file through command-line tools. Render goes through WritePdf and PdfText, while Barcodes and
 * Colour need a PDF already written and leave their image beside it. A failing pdftotext or
 * pdftoppm becomes a std::runtime_error carrying the tool's own message.
 */
#include "printing/dacte/render.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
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
  // The count comes from the page model, not from the PDF read back.
  result.pages = static_cast<int>(document.pages.size());
  return result;
}

void Keep(const std::string& pdf, const std::string& name) {
  // An unset variable and an empty one both mean that nothing is copied. Overwriting is needed
  // because WritePdf already keeps the file and a test may call Keep again with the same name.
  if (const char* keep = std::getenv("TARVO_DFE_PAGES"); keep && *keep) {
    std::filesystem::create_directories(keep);
    std::filesystem::copy_file(pdf, std::string(keep) + "/" + name + ".pdf",
                               std::filesystem::copy_options::overwrite_existing);
  }
}

std::string PdfText(const std::string& pdf, int page) {
  std::vector<std::string> command{"pdftotext", "-layout"};
  // Page 2 becomes "-f 2 -l 2"; page 0 adds no range and reads the whole file.
  if (page > 0) command.insert(command.end(), {"-f", std::to_string(page), "-l", std::to_string(page)});
  command.insert(command.end(), {ToolPath(pdf), "-"});
  const auto result = tarvo::test::RunTool(command);
  if (result.status != 0) throw std::runtime_error("pdftotext: " + result.err);
  return result.out;
}

namespace {

// The fraction is cut off, not rounded: 33.9 pixels give "33".
std::string Pixels(double units, int dpi) { return std::to_string(static_cast<int>(units * dpi / kUnitsPerInch)); }

}  // namespace

std::string Barcodes(const std::string& pdf, int dpi, double top, double height) {
  // The last four characters are dropped as the extension, so "x/a4.pdf" gives "x/a4-scan". The
  // path must end in ".pdf".
  const std::string stem = ToolPath(pdf.substr(0, pdf.size() - 4) + "-scan");
  std::vector<std::string> command{"pdftoppm", "-r", std::to_string(dpi), "-f", "1", "-l", "1", "-singlefile", "-png"};
  if (height > 0)
    command.insert(command.end(),
                   {"-x", "0", "-y", Pixels(top, dpi), "-W", Pixels(kA4Width, dpi), "-H", Pixels(height, dpi)});
  command.insert(command.end(), {ToolPath(pdf), stem});
  const auto render = tarvo::test::RunTool(command);
  if (render.status != 0) throw std::runtime_error("pdftoppm: " + render.err);
  // The status is not looked at, since zbarimg also ends with an error code when it finds no
  // symbol; a strip without one gives an empty text.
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
  // Counting from the end avoids parsing the header: the last three bytes are red, green and blue.
  // The cast keeps values above 127 from turning negative.
  const auto byte = [&](std::size_t from_end) { return static_cast<unsigned char>(ppm[ppm.size() - from_end]); };
  return Rgb{byte(3), byte(2), byte(1)};
}

}  // namespace tarvo::printing::dacte::test
