/*
 * Checks the pieces that DocumentWriter adds on top of its generator, Gerador: date-times with a
 * zone offset, the technical contact's group, the signature block and the address of a party
 * abroad. The Write methods append XML to Gerador.ArquivoFormatoXML and complaints to
 * Gerador.ListaDeAlertas, and the tests read both. The offset comes from settings shared by the
 * whole process, so a test that changes them must put them back.
 */
#include "foundation/xml/document_writer.h"

#include <gtest/gtest.h>

#include "foundation/fiscal/time_zone.h"
#include "foundation/text/strings.h"
#include "support/tools.h"

namespace tarvo {
namespace {

// Supplies the constructor's argument, so that a test can create a writer without repeating it.
struct Writer : DocumentWriter {
  Writer() : DocumentWriter("|infX versao|") {}
};

// The shared time-zone settings, put back as they were.
class FixedOffset {
 public:
  // The copy is taken in the initializer list, before the body changes the shared settings.
  explicit FixedOffset(std::string_view offset) : saved_(TimeZoneConf()) {
    TimeZoneConf().SetModoDeteccao(tzManual);
    TimeZoneConf().SetTimeZoneStr(offset);
  }
  // Runs even when a failed ASSERT leaves the test early, so the next test doesn't inherit this
  // offset.
  ~FixedOffset() { TimeZoneConf().Assign(saved_); }

 private:
  // Held by value: a reference would follow the change and leave nothing to restore.
  TTimeZoneConf saved_;
};

TEST(DocumentWriter, DateTimesWithAndWithoutOffset) {
  const FixedOffset offset("-04:00");
  const DateTime moment = DateTime::Encode(2021, 3, 5, 14, 7, 9);
  Writer w;
  // The flag after the moment decides whether the offset is added. The third call has no date and
  // is optional, so it writes nothing and gives no alert; the mandatory call further down writes
  // an empty element and alerts.
  w.WriteDateTime("#1", "dhEmi", 1, moment, true, 35, "Emissão");
  w.WriteDateTime("#2", "dhOld", 1, moment, false, 35, "Emissão");
  w.WriteDateTime("#3", "dhOpt", 0, DateTime(), true, 35, "Viagem");
  EXPECT_EQ(w.Gerador.ArquivoFormatoXML, "<dhEmi>2021-03-05T14:07:09-04:00</dhEmi><dhOld>2021-03-05T14:07:09</dhOld>");
  EXPECT_TRUE(w.Gerador.ListaDeAlertas.empty());

  w.WriteDateTime("#4", "dhReq", 1, DateTime(), true, 35, "Data");
  EXPECT_TRUE(w.Gerador.ArquivoFormatoXML.ends_with("<dhReq/>")) << "an unset one is empty";
  EXPECT_EQ(w.Gerador.ListaDeAlertas.size(), 1u);
}

TEST(DocumentWriter, TechnicalResponsible) {
  const char* key = "35210311222333000181570010000000011000000010";
  TinfRespTec resp{"11222333000181", "Fulano", "a@b.com.br", "1133334444"};
  Writer w;
  w.WriteRespTec({}, key);
  EXPECT_EQ(w.Gerador.ArquivoFormatoXML, "") << "nothing without a CNPJ";

  w.WriteRespTec(resp, key);
  EXPECT_EQ(w.Gerador.ArquivoFormatoXML,
            "<infRespTec><CNPJ>11222333000181</CNPJ><xContato>Fulano</xContato><email>a@b.com.br</email>"
            "<fone>1133334444</fone></infRespTec>")
      << "no security code without both its number and its text";

  // Empties the text and the alerts, so that the checks below see only the group written with the
  // security code.
  w.Gerador.Clear();
  w.IdCSRT = 1;
  w.CSRT = "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO";
  w.WriteRespTec(resp, key);
  // The expected code is worked out apart from the C++ code: SHA-1 over the security text followed
  // by the key, then Base64 of the raw digest. Python's print ends the line, hence the Trim.
  const test::ToolResult expected = test::RunTool(
      {test::kPython, "-c",
       "import base64,hashlib,sys; print(base64.b64encode(hashlib.sha1(sys.argv[1].encode()).digest()).decode())",
       w.CSRT + key});
  // Without the tool's output there is nothing to compare, so the test stops here and shows the
  // tool's error text.
  ASSERT_EQ(expected.status, 0) << expected.err;
  EXPECT_NE(w.Gerador.ArquivoFormatoXML.find("<idCSRT>001</idCSRT><hashCSRT>" + std::string(Trim(expected.out)) +
                                             "</hashCSRT>"),
            std::string::npos)
      << w.Gerador.ArquivoFormatoXML;
  EXPECT_TRUE(w.Gerador.ListaDeAlertas.empty());

  TinfRespTec read;
  // Reading back must undo the formatting: the number written as 001 becomes 1 again, and the hash
  // returns unchanged.
  read.ReadFrom(XmlElement::Document(w.Gerador.ArquivoFormatoXML).Child("infRespTec"));
  EXPECT_EQ(read.xContato, "Fulano");
  EXPECT_EQ(read.idCSRT, 1);
  EXPECT_EQ(read.hashCSRT, Trim(expected.out));
}

TEST(DocumentWriter, SignatureByOption) {
  TSignature signed_values;
  signed_values.DigestValue = "d";
  signed_values.SignatureValue = "s";
  signed_values.X509Certificate = "c";
  // The option is weighed against whether the signature has values. taSempre and taNunca settle
  // the matter alone; the other two write the block only for a signed or only for an unsigned
  // document.
  const struct {
    TkfnTagAssinatura option;
    bool has_values;
    bool written;
  } cases[] = {
      {taSomenteSeAssinada, true, true},
      {taSomenteSeAssinada, false, false},
      {taSempre, false, true},
      {taNunca, true, false},
      {taSomenteParaNaoAssinada, false, true},
      {taSomenteParaNaoAssinada, true, false},
  };
  for (const auto& c : cases) {
    Writer w;
    w.Opcoes.GerarTagAssinatura = c.option;
    TSignature signature;
    // A signature left as constructed counts as not signed.
    if (c.has_values) signature.Assign(signed_values);
    w.WriteSignature(signature, "CTe123");
    // The Reference line stands for the whole block, and also shows that the document's id gets a
    // # in front.
    EXPECT_EQ(w.Gerador.ArquivoFormatoXML.find(R"(<Reference URI="#CTe123">)") != std::string::npos, c.written)
        << c.option << " " << c.has_values;
  }
}

TEST(DocumentWriter, ForeignAddressesAreWrittenAsAbroad) {
  Writer w;
  // A country other than Brazil overrides the state, city and code that were passed, even when
  // they look Brazilian.
  const AddressMunicipality abroad = w.AjustarMunicipioUF(600, "SP", "Assunção", 123);
  EXPECT_EQ(abroad.cMun, 9999999);
  EXPECT_EQ(abroad.xMun, "EXTERIOR");
  EXPECT_EQ(abroad.UF, "EX");
  // Country 0 counts as home too, so an address without a country code keeps its own values.
  for (int country : {0, kCountryBrazil}) {
    const AddressMunicipality home = w.AjustarMunicipioUF(country, "SP", "São Paulo", 3550308);
    EXPECT_EQ(home.cMun, 3550308);
    EXPECT_EQ(home.xMun, "São Paulo");
    EXPECT_EQ(home.UF, "SP");
  }
}

}  // namespace
}  // namespace tarvo
