// Issuing a typical document, written, signed and validated against the national schemas without disk or network,
// over the floor of its signed bytes (bench/floor.h); and its printed form, a one-page PDF in memory, over the same
// floor. Each pair alternates within one benchmark.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "bench/documents.h"
#include "bench/figures.h"
#include "printing/dacte/dacte_printer.h"
#include "printing/damdfe/printer.h"
#include "printing/engine/pdf_writer.h"
#include "support/tools.h"

namespace tarvo::bench {
namespace {

Steps CTeIssue() {
  TypicalCTe& typical = TheCTe();
  return {[&typical] { typical.TheFloor().Run(); }, [&typical] { typical.Issue(); }};
}

Steps DactePdf() {
  TypicalCTe& typical = TheCTe();
  const cte::TCTe& cte = typical.Issue().CTe();
  auto printer = std::make_shared<printing::dacte::TZarqCTeDACTeRL>();
  return {[&typical] { typical.TheFloor().Run(); },
          [printer, &cte] {
            std::string pdf;
            printer->ImprimirDACTePDF(pdf, &cte);
            if (!pdf.starts_with("%PDF")) throw std::runtime_error("the DACTE is no PDF");
          }};
}

Steps MDFeIssue() {
  TypicalMDFe& typical = TheMDFe();
  return {[&typical] { typical.TheFloor().Run(); }, [&typical] { typical.Issue(); }};
}

// The DAMDFE of the container's one manifest.
Steps DamdfePdf() {
  TypicalMDFe& typical = TheMDFe();
  typical.Issue();
  auto printer = std::shared_ptr<printing::damdfe::TZarqMDFeDAMDFEFR>(new printing::damdfe::TZarqMDFeDAMDFEFR,
                                                                      [](printing::damdfe::TZarqMDFeDAMDFEFR* printer) {
                                                                        printer->SetZarqMDFe(nullptr);
                                                                        delete printer;
                                                                      });
  printer->SetZarqMDFe(&typical.Component());
  // The template's text itself, so that no file is read while it is measured.
  printer->FastFile = test::ReadBytes(test::SourcePath("resources/Report/DAMDFe_Retrato.fr3"));
  return {[&typical] { typical.TheFloor().Run(); },
          [printer] {
            const printing::PageDocument* pages = printer->PreparedReport();
            if (!pages || pages->pages.size() != 1) throw std::runtime_error("the DAMDFE is not one page");
            benchmark::DoNotOptimize(printing::RenderPdf(*pages));
          }};
}

struct Declarations {
  Declarations() {
    OverBase("cte_issue", "cte_floor_ms", CTeIssue);
    OverBase("dacte_pdf", "", DactePdf);
    OverBase("mdfe_issue", "mdfe_floor_ms", MDFeIssue);
    OverBase("damdfe_pdf", "", DamdfePdf);
  }
} const kDeclarations;

}  // namespace
}  // namespace tarvo::bench
