// The banded report: bands with handlers, run into pages of the page model.
//
// The pages of a report: every page opens with its header bands, the first page then with its title bands, and every
// page with its column headers; the detail bands follow once a record; the column footers and summaries close the
// report; footers sit at the foot of each page. A band's before-print handler runs each time the band is about to
// print and decides whether it does.
//
// Nothing is lost at a page end. A band that does not fit in the room left moves whole to the next page when a page
// can hold it; a band taller than that is cut between the shapes it holds (its lines of text stay whole, its rules
// and frames continue) and continues on the following pages. Such a page opens with the header bands that come before
// the band in the report's order, asked with the new page's number, and then goes on with the bands that were
// pending, asked with the number of the page they belong to. So a header band meant for "page 1" that did not fit on
// the first page prints on the second, after that page's own headers.
//
// A handler may ask for a new page (PrintContext::new_page). From a header band, the page first completes its header
// bands and then another page follows, which runs them all again: a band that lists rows over pages asks while rows
// remain. From any other band, the next band starts on a new page.
//
// A form in short: a band of captioned cells on every page, then a growing band of rows.
//   Report report;  // A4, margins of 7 mm
//   Band& header = report.AddBand(BandType::kHeader, 60, "header");
//   header.grows = true;
//   auto& cells = header.Add<CellTable>(Box{0, 0, report.BandWidth(), 0});
//   cells.AddCell("MODAL", "RODOVIÁRIO", 100);
//   cells.AddCell("CHAVE DE ACESSO", key);  // the rest of the row
//   header.Add<PageNumber>(Box{600, 0, 80, 12}, [](int page, int total) { return Folha(page, total); });
//   Band& rows = report.AddBand(BandType::kTitle, 0, "rows");
//   rows.grows = true;
//   Memo& memo = rows.Add<Memo>(Box{0, 0, report.BandWidth(), 0});
//   rows.before_print = [&](Band&, PrintContext&) { FillRows(memo); return true; };
//   SavePdfFile(Prepare(report), path);  // or RenderPdf, PrintDocument, PreviewDocument
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "printing/engine/band.h"
#include "printing/engine/page_model.h"

namespace tarvo::printing {

struct Margins {
  double top = MmToUnits(7), bottom = MmToUnits(7), left = MmToUnits(7), right = MmToUnits(7);
};

class Report;

// What a handler learns and may ask while its band prints.
struct PrintContext {
  Report& report;
  int page;    // the page the band belongs to: 1 for the first page's bands, also when they continue on the second
  int sheet;   // the page it lands on, counted from 1 in this report
  int record;  // the current record of the detail bands, from 0; -1 before the details
  bool new_page = false;  // set by a handler: another page follows (see above)
};

class Report {
 public:
  explicit Report(double page_width = 794, double page_height = 1123)
      : page_width(page_width), page_height(page_height) {}
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;
  virtual ~Report() = default;

  Band& AddBand(BandType type, double height, std::string name = {});
  // In print order: by type, then as added.
  std::vector<Band*> Bands() const;
  Band* FindBand(std::string_view name) const;
  double BandWidth() const { return page_width - margins.left - margins.right; }

  double page_width;
  double page_height;
  Margins margins;
  DocumentInfo info;                          // taken by the PDF when this report opens the document
  int record_count = 0;                       // how many times the detail bands print
  std::function<void(Report&)> before_print;  // runs once, before the first page

 private:
  std::vector<std::unique_ptr<Band>> bands_;
};

// Runs the reports one after the other into one document. Each report numbers its own pages from 1, and its page
// fields count its own pages. The document information is the first report's.
// A report that never ends its pages (a handler that always asks for a new one) throws tarvo::Exception.
PageDocument Prepare(const std::vector<Report*>& reports);
inline PageDocument Prepare(Report& report) { return Prepare(std::vector<Report*>{&report}); }

}  // namespace tarvo::printing
