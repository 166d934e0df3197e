#include "framework/integrator/payment_messages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/integrator/standin.h"
#include "support/tools.h"

namespace tarvo {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Besides filling the requests, this value is searched for in the log at the end, where it must
// not appear. The second key differs in effect: it changes how ValorTotalVenda is written.
constexpr char kKey[] = "25CFE0B4-7A1C-4F37-9D2E-0C8B5A3E6F41";
constexpr char kSpecialKey[] = "7A41B0E2-C95D-4F18-B6E3-0D2E4C7A9F15";

// Nothing is escaped here, so the caller passes the value as it must stand in the XML, such as
// S&amp;1 for the field S&1. There are no blanks between the tags, which makes every substring
// check strict about the layout too.
std::string Parameter(std::string_view name, std::string_view value) {
  return "<Parametro><Nome>" + std::string(name) + "</Nome><Valor>" + std::string(value) + "</Valor></Parametro>";
}

// The whole document is compared, which fixes the order as well as the content. The key goes into
// the Construtor block, while idFila and cnpj follow in the Parametros block of the method. The
// numbers 31 and 7 are written without padding.
TEST(PaymentMessages, CommandDocument) {
  TVerificarStatusValidador request;
  request.Identificador = 31;
  request.ChaveAcessoValidador = kKey;
  request.IDFila = 7;
  request.CNPJ = "123";
  EXPECT_EQ(request.AsXMLString(),
            "<Integrador><Identificador><Valor>31</Valor></Identificador>"
            "<Componente Nome=\"VFP-e\"><Metodo Nome=\"VerificarStatusValidador\">"
            "<Construtor><Parametros>" +
                Parameter("chaveAcessoValidador", kKey) +
                "</Parametros></Construtor>"
                "<Parametros>" +
                Parameter("idFila", "7") + Parameter("cnpj", "123") +
                "</Parametros></Metodo></Componente></Integrador>");
}

// The same object is written twice with nothing but the key changed, so any difference comes from
// the key. With the first key 10.5 is written as 10.50; with the special one it becomes 10,5, with
// a comma and no padding zero. IcmsBase stays 1.50 in both, so the comma must not spread to the
// other amounts.
TEST(PaymentMessages, FieldTypesAndTheSpecialKeysDecimalComma) {
  TEnviarPagamento pagamento;
  pagamento.ChaveAcessoValidador = kKey;
  pagamento.IcmsBase = 1.5;
  pagamento.ValorTotalVenda = 10.5;
  pagamento.HabilitarMultiplosPagamentos = true;
  pagamento.SerialPOS = "S&1";
  const std::string normal = pagamento.AsXMLString();
  EXPECT_THAT(normal, HasSubstr(Parameter("IcmsBase", "1.50")));
  EXPECT_THAT(normal, HasSubstr(Parameter("ValorTotalVenda", "10.50")));
  EXPECT_THAT(normal, HasSubstr(Parameter("HabilitarMultiplosPagamentos", "true")));
  EXPECT_THAT(normal, HasSubstr(Parameter("HabilitarControleAntiFraude", "false")));
  EXPECT_THAT(normal, HasSubstr(Parameter("SerialPos", "S&amp;1")));
  EXPECT_THAT(normal, HasSubstr("<Metodo Nome=\"EnviarPagamento\">"));

  pagamento.ChaveAcessoValidador = kSpecialKey;
  const std::string special = pagamento.AsXMLString();
  EXPECT_THAT(special, HasSubstr(Parameter("ValorTotalVenda", "10,5")));
  EXPECT_THAT(special, HasSubstr(Parameter("IcmsBase", "1.50")));

  TStatusPagamento status;
  status.ChaveAcessoValidador = kKey;
  // One hundred characters are one over the limit. GerarXml then returns false and lists an alert,
  // yet the document still holds the value uncut, so a caller that ignores the result gets
  // complete XML.
  status.InstituicaoFinanceira = std::string(100, 'B');
  TGerador gerador;
  EXPECT_FALSE(GerarXml(status, gerador)) << "a value over 99 characters is an alert";
  EXPECT_THAT(gerador.ArquivoFormatoXML, HasSubstr(Parameter("InstituicaoFinanceira", std::string(100, 'B'))));
  EXPECT_THAT(gerador.ListaDeAlertas, ::testing::Contains(HasSubstr("Tamanho maior que o máximo permitido")));
}

// Replies can be plain text or XML. Without a known element the text itself becomes the result, as
// OK and 123 show; with one, the element's content is taken, and RETORNO shows that letter case
// does not matter. Each object is read into twice, so the second reading must replace the first.
TEST(PaymentMessages, RepliesAreReadFromTheirElementsOrTakenWhole) {
  TRespostaStatusPagamento status;
  status.SetAsXMLString("OK");
  EXPECT_EQ(status.Retorno, "OK") << "neither retorno nor Integrador: the whole text";
  status.SetAsXMLString("<Integrador><Identificador><Valor>9</Valor></Identificador><retorno>X</retorno></Integrador>");
  EXPECT_EQ(status.Retorno, "X");
  EXPECT_EQ(status.IntegradorResposta.Identificador, 9);

  TRetornoRespostaFiscal fiscal;
  fiscal.SetAsXMLString("123");
  EXPECT_EQ(fiscal.IdRespostaFiscal, "123");
  fiscal.SetAsXMLString("<Resposta><RETORNO>88</RETORNO></Resposta>");
  EXPECT_EQ(fiscal.IdRespostaFiscal, "88");

  TEnviarPagamento lido;
  // Set to true beforehand so that the false found afterwards proves a reset, and not just a
  // default that was never touched.
  lido.HabilitarControleAntiFraude = true;
  // The blanks around 12 must be dropped before the conversion, and the tags mix upper and lower
  // case at their start on purpose.
  lido.SetAsXMLString(
      "<EnviarPagamento><identificador> 12 </identificador><chaveAcessoValidador>K</chaveAcessoValidador>"
      "<ChaveRequisicao>R</ChaveRequisicao><estabelecimento>E</estabelecimento><CNPJ>1</CNPJ>"
      "<SerialPOS>P</SerialPOS><IcmsBase>2.25</IcmsBase><ValorTotalVenda>9.90</ValorTotalVenda></EnviarPagamento>");
  EXPECT_EQ(lido.Identificador, 12);
  EXPECT_EQ(lido.ChaveAcessoValidador, "K");
  EXPECT_EQ(lido.ChaveRequisicao, "R");
  EXPECT_EQ(lido.Estabelecimento, "E");
  EXPECT_DOUBLE_EQ(lido.ValorTotalVenda, 9.9);
  EXPECT_FALSE(lido.HabilitarControleAntiFraude) << "fields that are not read are cleared";
  // Three ways to have no number: an empty element, a digit followed by a letter, and no
  // identificador at all. All of them raise EConvertError, so a missing session number cannot pass
  // for zero.
  for (const char* bad : {"<identificador></identificador>", "<identificador>1a</identificador>", "<x/>"}) {
    EXPECT_THROW(lido.SetAsXMLString(bad), EConvertError) << bad;
  }
}

TEST(PaymentMessages, EachOperationThroughTheStandInWithMaskedLogs) {
  Folders folders;
  StandIn standin(folders, "validator");
  TZarqIntegrador integrador;
  folders.Configure(integrador);
  integrador.ArqLOG = folders.File("integrador.log");

  TEnviarPagamento pagamento;
  pagamento.ChaveAcessoValidador = kKey;
  pagamento.ValorTotalVenda = 10;
  const TRespostaPagamento enviado = integrador.EnviarPagamento(pagamento);
  // The test never sets Identificador, so it is read after the call. The expected payment number
  // is derived from it: a session of 31 would give 317. A reply to some other session would not
  // fit.
  EXPECT_EQ(enviado.IDPagamento, pagamento.Identificador * 10 + 7) << "the reply to this very session";
  EXPECT_EQ(enviado.Mensagem, "Pagamento enviado");
  EXPECT_EQ(enviado.StatusPagamento, "Aguardando");
  EXPECT_EQ(enviado.Retorno, "ok");
  EXPECT_EQ(enviado.IntegradorResposta.Codigo, "AP");
  EXPECT_EQ(enviado.IntegradorResposta.Identificador, pagamento.Identificador);

  TStatusPagamento status;
  status.ChaveAcessoValidador = kKey;
  // These card values travel out in the command here and come back in the reply to the next call,
  // so the log meets them in both directions.
  status.Bin = "411111";
  status.DonoCartao = "MARIA S";
  status.UltimosQuatroDigitos = 1234;
  EXPECT_EQ(integrador.EnviarStatusPagamento(status).Retorno, "Status recebido");

  TVerificarStatusValidador verificar;
  verificar.ChaveAcessoValidador = kKey;
  verificar.IDFila = 7;
  const TRespostaVerificarStatusValidador verificado = integrador.VerificarStatusValidador(verificar);
  EXPECT_EQ(verificado.CodigoAutorizacao, "A1B2");
  EXPECT_EQ(verificado.Bin, "411111");
  EXPECT_EQ(verificado.DonoCartao, "MARIA S");
  EXPECT_EQ(verificado.Parcelas, 3);
  EXPECT_EQ(verificado.UltimosQuatroDigitos, 1234);
  EXPECT_DOUBLE_EQ(verificado.ValorPagamento, 10.5);
  EXPECT_EQ(verificado.IDFila, 7);
  EXPECT_EQ(verificado.Retorno, "verificado");

  TRespostaFiscal fiscal;
  fiscal.ChaveAcessoValidador = kKey;
  EXPECT_EQ(integrador.RespostaFiscal(fiscal).IdRespostaFiscal, "991");

  std::vector<std::string> taken = folders.Files();
  // The listing covers everything under the root, including the log and the other folders. The
  // indexes below count on the remaining files being listed in the order they were taken.
  std::erase_if(taken, [](const std::string& file) { return !file.starts_with("taken/"); });
  // An assertion that stops the test, because the lines below index into the list.
  ASSERT_EQ(taken.size(), 4u);
  EXPECT_THAT(taken[0], HasSubstr("taken/1-enviarpagamento-" + std::to_string(pagamento.Identificador) + ".xml"));
  EXPECT_THAT(taken[1], HasSubstr("-enviarstatuspagamento-"));
  EXPECT_THAT(taken[2], HasSubstr("-verificarstatusvalidador-"));
  EXPECT_THAT(taken[3], HasSubstr("-respostafiscal-"));
  // Masking belongs to the log alone: a masked command would reach the integrator with useless
  // card data.
  EXPECT_THAT(test::ReadBytes(folders.File(taken[1])), HasSubstr(Parameter("Bin", "411111"))) << "the command is whole";

  const std::string log = test::ReadBytes(integrador.ArqLOG);
  EXPECT_THAT(log, HasSubstr("EnviarPagamento( <Integrador>"));
  EXPECT_THAT(log, HasSubstr(Parameter("chaveAcessoValidador", "********")));
  // The log holds the same data in two shapes: name and value pairs, as in the commands, and
  // elements named after the field. Both have to be masked, so both are looked for.
  EXPECT_THAT(log, HasSubstr("<Bin>********</Bin>"));
  EXPECT_THAT(log, HasSubstr(Parameter("UltimosQuatroDigitos", "********")));
  EXPECT_THAT(log, HasSubstr("<UltimosQuatroDigitos>********</UltimosQuatroDigitos>"));
  // Searching for MARIA rather than the full name also catches a value that was masked only in
  // part.
  for (const char* secret : {kKey, "411111", "MARIA", "12/30"}) EXPECT_THAT(log, Not(HasSubstr(secret)));
}

}  // namespace
}  // namespace tarvo
