// Issuing a typical document, written, signed and validated against the national schemas without disk or network,
// over the floor of its signed bytes (bench/floor.h); and its printed form, a one-page PDF in memory, over the same
// floor.
#include <benchmark/benchmark.h>

#include "bench/documents.h"
#include "bench/figures.h"
#include "printing/dacte/dacte_printer.h"
#include "printing/damdfe/printer.h"
#include "printing/engine/pdf_writer.h"
#include "support/tools.h"

namespace tarvo::bench {
namespace {

void CTeFloor(benchmark::State& state) {
  const Floor& floor = TheCTe().TheFloor();
  for (auto _ : state) floor.Run();
}

void CTeIssue(benchmark::State& state) {
  TypicalCTe& typical = TheCTe();
  std::size_t bytes = 0;
  for (auto _ : state) bytes = typical.Issue().XMLAssinado().size();
  state.counters["bytes"] = static_cast<double>(bytes);
}

void DactePdf(benchmark::State& state) {
  const cte::TCTe& cte = TheCTe().Issue().CTe();
  printing::dacte::TZarqCTeDACTeRL printer;
  std::string pdf;
  for (auto _ : state) {
    printer.ImprimirDACTePDF(pdf, &cte);
    benchmark::DoNotOptimize(pdf.data());
  }
  state.counters["bytes"] = static_cast<double>(pdf.size());
}

void MDFeFloor(benchmark::State& state) {
  const Floor& floor = TheMDFe().TheFloor();
  for (auto _ : state) floor.Run();
}

void MDFeIssue(benchmark::State& state) {
  TypicalMDFe& typical = TheMDFe();
  std::size_t bytes = 0;
  for (auto _ : state) bytes = typical.Issue().XMLAssinado().size();
  state.counters["bytes"] = static_cast<double>(bytes);
}

// The DAMDFE of the container's one manifest.
void DamdfePdf(benchmark::State& state) {
  TheMDFe().Issue();
  mdfe::TZarqMDFe& component = TheMDFe().Component();
  printing::damdfe::TZarqMDFeDAMDFEFR printer;
  printer.SetZarqMDFe(&component);
  // The template's text itself, so that no file is read while it is measured.
  printer.FastFile = test::ReadBytes(test::SourcePath("resources/Report/DAMDFe_Retrato.fr3"));
  std::string pdf;
  for (auto _ : state) {
    const printing::PageDocument* pages = printer.PreparedReport();
    if (!pages || pages->pages.size() != 1) throw std::runtime_error("the DAMDFE is not one page");
    pdf = printing::RenderPdf(*pages);
    benchmark::DoNotOptimize(pdf.data());
  }
  printer.SetZarqMDFe(nullptr);
  state.counters["bytes"] = static_cast<double>(pdf.size());
}

struct Declarations {
  Declarations() {
    Timed("cte_floor", CTeFloor);
    Timed("cte_issue", CTeIssue);
    Timed("dacte_pdf", DactePdf);
    Timed("mdfe_floor", MDFeFloor);
    Timed("mdfe_issue", MDFeIssue);
    Timed("damdfe_pdf", DamdfePdf);
    Milliseconds("cte_floor_ms", "cte_floor");
    Ratio("cte_issue", "cte_issue", "cte_floor");
    Ratio("dacte_pdf", "dacte_pdf", "cte_floor");
    Milliseconds("mdfe_floor_ms", "mdfe_floor");
    Ratio("mdfe_issue", "mdfe_issue", "mdfe_floor");
    Ratio("damdfe_pdf", "damdfe_pdf", "mdfe_floor");
  }
} const kDeclarations;

}  // namespace
}  // namespace tarvo::bench
