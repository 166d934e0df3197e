// Renders a form to PDF and reads it back with independent tools. With TARVO_DFE_PAGES naming a folder, each PDF is
// also kept there under its name, to look at.
#pragma once

#include <string>

#include "printing/engine/page_model.h"
#include "printing/engine/report.h"

namespace tarvo::printing::dacte::test {

// A path the printer made (with "\\" under Windows) as the tools, which run on the Linux side, read it.
std::string ToolPath(std::string path);
// Writes the document as `name`.pdf in a folder of the test and gives the path.
std::string WritePdf(const PageDocument& document, const std::string& folder, const std::string& name);
// A form run into pages and written as `name`.pdf: the file, its text and its page count.
struct Rendered {
  std::string pdf;
  std::string text;
  int pages = 0;
};
Rendered Render(Report& form, const std::string& folder, const std::string& name);
// Copies a PDF into the TARVO_DFE_PAGES folder, when one is named.
void Keep(const std::string& pdf, const std::string& name);
// pdftotext -layout of the file, or of one page.
std::string PdfText(const std::string& pdf, int page = 0);
// The symbols zbarimg reads from a render of the first page at `dpi`, one "TYPE:data" a line. With a `height`, only
// the strip of that render from `top` down (report units) is read: zbarimg names two symbols of the same data once.
std::string Barcodes(const std::string& pdf, int dpi = 200, double top = 0, double height = 0);
// The colour of the first page's render at `dpi` at the point `x`, `y` (report units).
Rgb Colour(const std::string& pdf, double x, double y, int dpi = 100);

}  // namespace tarvo::printing::dacte::test
