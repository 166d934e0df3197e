// The container's INI operations: a manifest in, a manifest out, and nothing half-read left behind.
#include <gtest/gtest.h>

#include "foundation/core/errors.h"
#include "mdfe/document/manifests.h"
#include "mdfe/services/component.h"

namespace tarvo::mdfe {
namespace {

TEST(ManifestosIni, LoadsAManifestAndSetsTheComponentsLayout) {
  TZarqMDFe source;
  Manifesto& written = source.Manifestos.Add();
  test::FillComplete(written.MDFe(), moRodoviario, ve300, false);
  written.GerarXML();
  const std::string ini = source.Manifestos.GerarIni();

  TZarqMDFe target;
  target.Configuracoes.Geral.VersaoDF = ve100;
  EXPECT_TRUE(target.Manifestos.LoadFromIni(ini));
  ASSERT_EQ(target.Manifestos.Count(), 1);
  EXPECT_EQ(target.Configuracoes.Geral.VersaoDF, ve100);  // the writer does not write the version
  EXPECT_EQ(target.Manifestos.Items(0).NumID(), written.NumID());
}

TEST(ManifestosIni, AFailedReadLeavesNoManifestBehind) {
  TZarqMDFe c;
  c.Configuracoes.Geral.VersaoDF = ve100;
  EXPECT_THROW(c.Manifestos.LoadFromIni("[infMDFe]\r\nversao=3.00\r\n[ide]\r\ndhEmi=never\r\n"), EConvertError);
  EXPECT_EQ(c.Manifestos.Count(), 0);
  EXPECT_EQ(c.Configuracoes.Geral.VersaoDF, ve300);  // set from the text before the failure
  EXPECT_TRUE(c.EventoMDFe.LerFromIni("[EVENTO001]\r\nchMDFe=X\r\n"));
  EXPECT_EQ(c.EventoMDFe.Evento.Count(), 1);
}

}  // namespace
}  // namespace tarvo::mdfe
