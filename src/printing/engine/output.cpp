/*
 * Hands a prepared document to the platform's printing layer through a DocumentPages made for the
 * one call.
 */
#include "printing/engine/output.h"

#include "printing/engine/pdf_writer.h"

namespace tarvo::printing {

void DocumentPages::DrawPage(int index, platform::Canvas& canvas) const {
  // Qualified, because the member's own name hides the free function; a page index out of range
  // throws.
  printing::DrawPage(document_.pages.at(index), canvas);
}

std::string DocumentPages::Pdf() const { return RenderPdf(document_); }

void PrintDocument(const PageDocument& document, const platform::PrinterSettings& settings) {
  platform::PrintPages(DocumentPages(document), settings);
}

void PreviewDocument(const PageDocument& document, const platform::PrinterSettings& settings) {
  platform::PreviewPages(DocumentPages(document), settings);
}

}  // namespace tarvo::printing
