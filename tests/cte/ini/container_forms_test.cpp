// The container's INI operations: a document in, a document out, and nothing half-read left behind.
#include <gtest/gtest.h>

#include "cte/document/documents.h"
#include "cte/services/component.h"
#include "cte/services/events/event_request.h"
#include "foundation/core/errors.h"

namespace tarvo::cte::test {
namespace {

TEST(ConhecimentosIni, LoadsADocumentAndSwitchesTheComponentsModel) {
  TZarqCTe source;
  source.Configuracoes.Geral.SetModeloDF(moCTeOS);
  source.Configuracoes.Geral.VersaoDF = ve400;
  Conhecimento& written = source.Conhecimentos().Add();
  Fill(written.CTe(), {"OS", 67, ve400, tcNormal, mdRodoviario, cst00, tsTranspPessoas});
  written.GerarXML();
  const std::string ini = source.Conhecimentos().GerarIni();

  TZarqCTe target;
  target.Configuracoes.Geral.VersaoDF = ve400;
  EXPECT_TRUE(target.Conhecimentos().LoadFromIni(ini));
  ASSERT_EQ(target.Conhecimentos().Count(), 1);
  EXPECT_EQ(target.Configuracoes.Geral.ModeloDF(), moCTeOS);
  EXPECT_EQ(target.Conhecimentos()[0].NumID(), written.NumID());  // the XML was written, with its key
  EXPECT_EQ(TZarqCTe().Conhecimentos().GerarIni(), "");
}

TEST(ConhecimentosIni, AFailedReadLeavesNoDocumentBehind) {
  TZarqCTe c;
  c.Conhecimentos().Add();
  EXPECT_THROW(c.Conhecimentos().LoadFromIni("[ide]\r\nmod=67\r\ndhEmi=99/99/2026\r\n"), EConvertError);
  EXPECT_EQ(c.Conhecimentos().Count(), 1);
  EXPECT_EQ(c.Configuracoes.Geral.ModeloDF(), moCTeOS);  // the model was switched before the failure
  EXPECT_THROW(c.Conhecimentos().LoadFromIni("neither ini nor a file <x>"), Exception);
  EXPECT_EQ(c.Conhecimentos().Count(), 1);
}

// The receipt of an authorised document, as its protocol states it or in the form's own regional text, goes into the
// processed XML as it was; a text that is no date and time is refused, never a receipt at 30/12/1899.
TEST(ConhecimentosIni, TheProtocolsReceiptReadsAsItWasWritten) {
  TZarqCTe source;
  source.Configuracoes.Geral.VersaoDF = ve400;
  Conhecimento& written = source.Conhecimentos().Add();
  Fill(written.CTe(), {"normal", 57, ve400, tcNormal, mdRodoviario, cst00, tsNormal});
  written.GerarXML();
  const std::string ini = source.Conhecimentos().GerarIni();
  ASSERT_EQ(ini.find("[procCTe]"), std::string::npos);
  const auto with_receipt = [&](const std::string& received) {
    return ini + "[procCTe]\r\ntpAmb=2\r\nverAplic=SP-CTe\r\nchCTe=" + written.NumID() + "\r\ndhRecbto=" + received +
           "\r\nnProt=135260000012345\r\ndigVal=AAAAAAAAAAAAAAAAAAAAAAAAAAA=\r\ncStat=100\r\nxMotivo=Autorizado\r\n";
  };
  const struct {
    const char* given;
    const char* written;
  } read[] = {
      {"2024-05-06T09:39:10-03:00", "2024-05-06T09:39:10-03:00"},
      {"2024-05-06T12:39:10.250Z", "2024-05-06T12:39:10+00:00"},
      {"06/05/2024 09:39:10-04:00", "2024-05-06T09:39:10-04:00"},
  };
  for (const auto& r : read) {
    TZarqCTe target;
    target.Configuracoes.Geral.VersaoDF = ve400;
    ASSERT_TRUE(target.Conhecimentos().LoadFromIni(with_receipt(r.given))) << r.given;
    EXPECT_NE(target.Conhecimentos()[0].XML().find(std::string("<dhRecbto>") + r.written + "</dhRecbto>"),
              std::string::npos)
        << r.given;
  }
  for (const char* given : {"ontem", "2024-05-06T25:39:10-03:00", "2024-05-06T09:39:10-03:00 BRT", "2024-05-06T09"}) {
    TZarqCTe target;
    try {
      target.Conhecimentos().LoadFromIni(with_receipt(given));
      ADD_FAILURE() << given;
    } catch (const EConvertError& e) {
      EXPECT_EQ(std::string(e.what()), "'" + std::string(given) + "' is not a valid date and time");
    }
    EXPECT_EQ(target.Conhecimentos().Count(), 0) << given;
  }
  // A protocol without its receipt time is refused, naming the key, whether the time is empty, zero or not there.
  std::string without = with_receipt("");
  without.erase(without.find("dhRecbto=\r\n"), std::string("dhRecbto=\r\n").size());
  for (const std::string& given : {with_receipt(""), with_receipt("0"), without}) {
    TZarqCTe target;
    try {
      target.Conhecimentos().LoadFromIni(given);
      ADD_FAILURE() << given;
    } catch (const EConvertError& e) {
      EXPECT_EQ(std::string(e.what()), "O protocolo 135260000012345 em [procCTe] não informa dhRecbto");
    }
    EXPECT_EQ(target.Conhecimentos().Count(), 0);
  }
}

TEST(ConhecimentosIni, TheEventRequestReadsItsList) {
  TZarqCTe c;
  EXPECT_TRUE(c.EventoCTe().LerFromIni("[EVENTO]\r\nidLote=3\r\n[EVENTO001]\r\nchCTe=X\r\ntpEvento=110111\r\n"));
  EXPECT_EQ(c.EventoCTe().idLote, 3);
  ASSERT_EQ(c.EventoCTe().Evento.Count(), 1);
  // As a host hands over a list that an editor saved with the byte-order mark.
  EXPECT_TRUE(c.EventoCTe().LerFromIni(
      "\xEF\xBB\xBF[EVENTO001]\r\nchCTe=Y\r\ntpEvento=110111\r\n[EVENTO002]\r\nchCTe=Z\r\ntpEvento=110111\r\n"));
  ASSERT_EQ(c.EventoCTe().Evento.Count(), 2);
  EXPECT_EQ(c.EventoCTe().Evento[0].InfEvento.chCTe, "Y");
}

}  // namespace
}  // namespace tarvo::cte::test
