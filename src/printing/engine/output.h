// A prepared document sent to the printer or shown in the preview, through the platform's printing layer.
#pragma once

#include "platform/printing.h"
#include "printing/engine/page_model.h"

namespace tarvo::printing {

// The document as the platform reads it. It refers to the document, which must outlive it.
class DocumentPages : public platform::PrintablePages {
 public:
  explicit DocumentPages(const PageDocument& document) : document_(document) {}
  int PageCount() const override { return static_cast<int>(document_.pages.size()); }
  double PageWidth(int index) const override { return document_.pages.at(index).width; }
  double PageHeight(int index) const override { return document_.pages.at(index).height; }
  void DrawPage(int index, platform::Canvas& canvas) const override;
  std::string Pdf() const override;
  std::string Title() const override { return document_.info.title; }

 private:
  const PageDocument& document_;
};

// Both throw platform::PrintError with the system's reason (no printer, no display).
void PrintDocument(const PageDocument& document, const platform::PrinterSettings& settings);
void PreviewDocument(const PageDocument& document, const platform::PrinterSettings& settings);

}  // namespace tarvo::printing
