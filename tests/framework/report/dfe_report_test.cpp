/*
 * Checks the report object's settings through their setters and getters: decimal counts, number
 * formats, output path, document name and copies. Within a test the steps build on the state left
 * by earlier ones, so their order matters.
 */
#include "framework/report/dfe_report.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

std::string Slashes(std::string path) {
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

TEST(PrinterBase, DecimalCountsAreClamped) {
  TCasasDecimais d;
  // Quantity decimals stop at 4 and unit-price decimals at 10, negatives rise to 0: setting 11
  // gives 4 and 10.
  const struct { int set, quantity, unit; } cases[] = {{7, 4, 7}, {-1, 0, 0}, {11, 4, 10}, {-3, 0, 0}};
  for (const auto& row : cases) {
    d.SetqCom(row.set);
    d.SetvUnCom(row.set);
    EXPECT_EQ(d.qCom(), row.quantity) << row.set;
    EXPECT_EQ(d.vUnCom(), row.unit) << row.set;
  }
}

TEST(PrinterBase, Quantities) {
  TZarqDFeReport r;
  EXPECT_EQ(r.FormatarQuantidade(3, false), "3");
  EXPECT_EQ(r.FormatarQuantidade(3, true), "3,00");
  EXPECT_EQ(r.FormatarQuantidade(1234.5, false), "1.234,50");
  EXPECT_EQ(r.FormatarValorUnitario(0.5), "0,50");
  r.CasasDecimais.SetvUnCom(4);
  EXPECT_EQ(r.FormatarValorUnitario(0.5), "0,5000");
  // From here the mask decides, not the count of 4 set above: 0.5 prints as "0,500".
  r.CasasDecimais.Formato = tdetMascara;
  r.CasasDecimais.MaskvUnCom = "0.000";
  EXPECT_EQ(r.FormatarValorUnitario(0.5), "0,500");
  r.CasasDecimais.Formato = tdetInteger;
  r.CasasDecimais.SetqCom(0);
  EXPECT_EQ(r.FormatarQuantidade(7.25, true), "7");
}

TEST(PrinterBase, PathAndDocumentName) {
  TZarqDFeReport r;
  EXPECT_TRUE(Slashes(r.PathPDF()).ends_with("/pdf/"));
  r.SetPathPDF("  /tmp/out/nota.pdf ");
  EXPECT_EQ(Slashes(r.PathPDF()), "/tmp/out/");
  EXPECT_EQ(r.NomeDocumento(), "nota.pdf");
  r.SetPathPDF("/tmp/pasta");
  EXPECT_EQ(Slashes(r.PathPDF()), "/tmp/pasta/");
  r.SetNomeDocumento("/tmp/b/recibo");
  EXPECT_EQ(Slashes(r.PathPDF()), "/tmp/b/");
  EXPECT_EQ(r.NomeDocumento(), "recibo.pdf");
  // A blank name is ignored, so the earlier "recibo.pdf" stays.
  r.SetNomeDocumento("   ");
  EXPECT_EQ(r.NomeDocumento(), "recibo.pdf");
  // A negative count becomes 1, while 0 is kept as given.
  r.SetNumCopias(-2);
  EXPECT_EQ(r.NumCopias(), 1);
  r.SetNumCopias(0);
  EXPECT_EQ(r.NumCopias(), 0);
}

}  // namespace
}  // namespace tarvo
