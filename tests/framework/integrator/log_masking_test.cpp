// What the integrator's log hides: card data and the validator's key, in every form the reader takes them.
#include "framework/integrator/log_masking.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvo {
namespace {

// Each row is compared with the complete expected line, so a change to the tags, their blanks,
// prefix or letter case fails as surely as an unmasked value. The mask has a fixed width that
// gives away no length: the six digits of 411111 and the four of the cut 4111 both become eight
// asterisks.
TEST(LogMasking, EveryFormTheReaderTakesIsMasked) {
  struct Case {
    const char* reason;
    std::string line;
    std::string masked;
  };
  const Case cases[] = {
      {"a plain element", "<Bin>411111</Bin>", "<Bin>********</Bin>"},
      {"a CDATA section", "<Bin><![CDATA[411111]]></Bin>", "<Bin>********</Bin>"},
      {"an attribute", R"(<Bin xsi:type="xsd:string">411111</Bin>)", R"(<Bin xsi:type="xsd:string">********</Bin>)"},
      {"a blank before the end of the tag", "<DonoCartao >MARIA SILVA</DonoCartao>",
       "<DonoCartao >********</DonoCartao>"},
      {"a prefix", "<ns1:UltimosQuatroDigitos>1234</ns1:UltimosQuatroDigitos>",
       "<ns1:UltimosQuatroDigitos>********</ns1:UltimosQuatroDigitos>"},
      {"another case", "<dataexpiracao>12/30</dataexpiracao>", "<dataexpiracao>********</dataexpiracao>"},
      {"a named parameter, with blanks and a line between",
       "<Parametro><Nome> chaveAcessoValidador </Nome>\r\n  <Valor>25CFE38D-3B92-46C0</Valor></Parametro>",
       "<Parametro><Nome> chaveAcessoValidador </Nome>\r\n  <Valor>********</Valor></Parametro>"},
      {"a parameter named in CDATA", "<Nome><![CDATA[Bin]]></Nome><Valor>411111</Valor>",
       "<Nome><![CDATA[Bin]]></Nome><Valor>********</Valor>"},
      {"another parameter stays", "<Nome>ValorTotalVenda</Nome><Valor>10.50</Valor>",
       "<Nome>ValorTotalVenda</Nome><Valor>10.50</Valor>"},
      {"a value that does not follow its name stays", "<Nome>Bin</Nome><Tipo>x</Tipo><Valor>10</Valor>",
       "<Nome>Bin</Nome><Tipo>x</Tipo><Valor>10</Valor>"},
      {"the text around stays", "EnviarPagamento( <Integrador><Bin>411111</Bin><Id>7</Id></Integrador> )",
       "EnviarPagamento( <Integrador><Bin>********</Bin><Id>7</Id></Integrador> )"},
      {"a line cut inside the value is masked to its end", "RespostaIntegrador: <Bin>4111",
       "RespostaIntegrador: <Bin>********"},
      {"an empty element has nothing to hide", "<Bin/><Id>7</Id>", "<Bin/><Id>7</Id>"},
      {"each of several", "<Bin>411111</Bin><DonoCartao>ANA</DonoCartao><bin>5</bin>",
       "<Bin>********</Bin><DonoCartao>********</DonoCartao><bin>********</bin>"},
  };
  // EXPECT_EQ lets the loop go on after a mismatch, and the reason tells which row failed.
  for (const Case& c : cases) {
    EXPECT_EQ(MaskValidatorSecrets(c.line), c.masked) << c.reason;
  }
}

// A matcher that recurses once per character can exhaust the stack on a value of 100000
// characters. That would end the whole test program rather than fail one expectation. The last row
// matters as much as the secrets: a long field that needs no mask must come back complete.
TEST(LogMasking, LongFieldsCostNoStack) {
  const std::string value(100000, '9');
  struct Case {
    const char* reason;
    std::string line;
    std::string masked;
  };
  const Case cases[] = {
      {"a long secret", "<Resposta><DonoCartao>" + value + "</DonoCartao></Resposta>",
       "<Resposta><DonoCartao>********</DonoCartao></Resposta>"},
      {"a long parameter", "<Nome>Bin</Nome><Valor>" + value + "</Valor>", "<Nome>Bin</Nome><Valor>********</Valor>"},
      {"a long field that is no secret", "<Mensagem>" + value + "</Mensagem>", "<Mensagem>" + value + "</Mensagem>"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MaskValidatorSecrets(c.line), c.masked) << c.reason;
  }
  // Twenty thousand secrets opened and never closed: the first hides the rest, in one pass.
  std::string unclosed = "x";
  // Each round adds seven characters, which makes 140001 with the leading x. The first Bin has no
  // closing tag, so its value runs to the end of the text and takes the other 19999 openings with
  // it. This checks the resulting text and sets no limit on the time.
  for (int i = 0; i < 20000; ++i) unclosed += "<Bin>12";
  EXPECT_EQ(MaskValidatorSecrets(unclosed), "x<Bin>********");
}

}  // namespace
}  // namespace tarvo
