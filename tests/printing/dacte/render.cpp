#include "printing/dacte/render.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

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

std::string Barcodes(const std::string& pdf, int dpi) {
  const std::string stem = ToolPath(pdf.substr(0, pdf.size() - 4) + "-scan");
  const auto render = tarvo::test::RunTool(
      {"pdftoppm", "-r", std::to_string(dpi), "-f", "1", "-l", "1", "-singlefile", "-png", ToolPath(pdf), stem});
  if (render.status != 0) throw std::runtime_error("pdftoppm: " + render.err);
  const auto scan = tarvo::test::RunTool({"zbarimg", "--quiet", stem + ".png"});
  return scan.out;
}

}  // namespace tarvo::printing::dacte::test
