// The A4 DACTE as a reader sees it: the text that pdftotext finds, the symbols that zbarimg reads, the pages.
#include "printing/dacte/dacte_form.h"

#include <gtest/gtest.h>

#include "printing/dacte/render.h"
#include "printing/dacte/sample_documents.h"
#include "printing/engine/pdf_writer.h"
#include "support/tools.h"

namespace tarvo::printing::dacte {
namespace {

using namespace tarvo::cte;

struct Rendered {
  std::string pdf;
  std::string text;
  int pages = 0;
};

Rendered Render(const TCTe& cte, const TZarqCTeDACTEClass& printer, const tarvo::test::TempDir& folder,
                const std::string& name) {
  DacteRetrato form(cte, printer);
  const PageDocument document = Prepare(form);
  Rendered result;
  result.pdf = test::WritePdf(document, folder.Path(), name);
  result.text = test::PdfText(result.pdf);
  result.pages = static_cast<int>(document.pages.size());
  return result;
}

TEST(DacteForm, RoadShowsPartiesValuesAndBarcodes) {
  const tarvo::test::TempDir folder;
  TZarqCTeDACTEClass printer;
  const TCTe cte = test::RoadCTe();
  const Rendered page = Render(cte, printer, folder, "road");
  EXPECT_EQ(page.pages, 1);
  for (const char* text : {"TRANSPORTADORA EXEMPLO DE CARGAS LTDA", "INDÚSTRIA DE MÓVEIS PAULISTA S.A.",
                           "COMÉRCIO CARIOCA DE DECORAÇÃO LTDA", "1.532,75", "PROTOCOLO DE AUTORIZAÇÃO DE USO",
                           "135260000012345", "000.004.321", "RODOVIÁRIO"}) {
    EXPECT_NE(page.text.find(text), std::string::npos) << text;
  }
  const std::string symbols = test::Barcodes(page.pdf);
  EXPECT_NE(symbols.find("CODE-128:" + Chave(cte)), std::string::npos) << symbols;
  EXPECT_NE(symbols.find("QR-Code:" + cte.infCTeSupl.qrCodCTe), std::string::npos) << symbols;
}

}  // namespace
}  // namespace tarvo::printing::dacte
