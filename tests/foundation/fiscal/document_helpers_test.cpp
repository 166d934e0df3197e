#include <gtest/gtest.h>

#include "foundation/core/errors.h"
#include "foundation/fiscal/document_helpers.h"
#include "platform/clock.h"

namespace tarvo {
namespace {

TEST(DocumentHelpers, SignatureAndSignedId) {
  EXPECT_TRUE(XmlEstaAssinado("<CTe><Signature xmlns=\"x\"/></CTe>"));
  EXPECT_TRUE(XmlEstaAssinado("<SIGNATURE>"));
  EXPECT_FALSE(XmlEstaAssinado("<CTe>signature</CTe>"));
  const char xml[] = "<CTe><infCte versao=\"4.00\" Id=\"CTe35\"><a Id=\"x\"/></infCte></CTe>";
  EXPECT_EQ(EncontrarURI(xml, "infCte"), "CTe35");
  EXPECT_EQ(EncontrarURI(xml), "CTe35");
  EXPECT_EQ(EncontrarURI(xml, "a"), "x");
  EXPECT_EQ(EncontrarURI(xml, "evento"), "");
  EXPECT_EQ(EncontrarURI(xml, "infCte", "Ref"), "");
  try {
    EncontrarURI("<infCte Id='CTe35'>", "infCte");
    ADD_FAILURE();
  } catch (const EZarqDFeException& e) {
    EXPECT_STREQ(e.what(), "Não encontrei inicio do URI: aspas inicial");
  }
  EXPECT_THROW(EncontrarURI("<infCte Id=\"CTe35", "infCte"), EZarqDFeException);
}

TEST(DocumentHelpers, TechnicalResponsibleHash) {
  // Worked out with Python's hashlib over the code page 1252 bytes.
  EXPECT_EQ(CalcularHashCSRT("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO", "35210311222333000181570010000001231876543213"),
            "n8TIhjInm1/KFGqt2k4NQjY2nrE=");
}

TEST(DocumentHelpers, ClockInTheConfiguredZone) {
  const std::int64_t utc = DateTime::Encode(2024, 5, 10, 13).ToUnixMilliseconds();
  platform::ScopedSystemServices clock(
      {.utc_now = [&] { return utc; }, .local_offset = [](std::int64_t) { return -180; }});
  TTimeZoneConf conf;
  EXPECT_EQ(DataHoraTimeZoneModoDeteccao(conf, "AC"), DateTime::Encode(2024, 5, 10, 10)) << "the machine's time";
  conf.SetModoDeteccao(tzKFN);
  EXPECT_EQ(DataHoraTimeZoneModoDeteccao(conf, "AC"), DateTime::Encode(2024, 5, 10, 8)) << "Acre is at -05:00";
  EXPECT_EQ(TimeZoneConf().ModoDeteccao(), tzKFN) << "the shared settings took a copy";
  TimeZoneConf().Assign(TTimeZoneConf());
  conf.SetModoDeteccao(tzManual);
  conf.SetTimeZoneStr("+01:00");
  EXPECT_EQ(DataHoraTimeZoneModoDeteccao(conf, "SP"), DateTime::Encode(2024, 5, 10, 14));
  TimeZoneConf().Assign(TTimeZoneConf());
}

}  // namespace
}  // namespace tarvo

namespace tarvo {
namespace {

TEST(DocumentHelpers, CutsTheDocumentElementOut) {
  const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
  const std::string element = "<CTe xmlns=\"http://www.portalfiscal.inf.br/cte\"><infCte Id=\"CTe1\"/></CTe>";
  const std::string processed = declaration + "<cteProc versao=\"4.00\">" + element + "<protCTe/></cteProc>";
  EXPECT_EQ(ObterDFeXML(processed, "CTe", "http://ns"), declaration + element) << "as written";
  EXPECT_EQ(ObterDFeXML(declaration + "<cteProc><CTe><infCte/></CTe></cteProc>", "CTe", "http://ns"),
            declaration + "<CTe xmlns=\"http://ns\"><infCte/></CTe>")
      << "rebuilt with the namespace";
  EXPECT_EQ(ObterDFeXML(processed, "MDFe", "http://ns"), "");
}

}  // namespace
}  // namespace tarvo
