#include "framework/integrator/payment_messages.h"

#include <charconv>
#include <variant>

#include "foundation/core/ascii.h"
#include "foundation/core/errors.h"
#include "foundation/text/numbers.h"
#include "foundation/text/strings.h"
#include "foundation/xml/reader.h"

namespace tarvo {
namespace {

constexpr std::string_view kComponente = "VFP-e";

// One field of a message: its element or parameter name, its type and the member that holds it.
template <class T>
struct Field {
  std::string_view name;
  TkfnTipoCampo type;
  std::variant<std::string T::*, int T::*, double T::*, bool T::*> member;
};

template <class T>
FieldValue ValueOf(const T& message, const Field<T>& field) {
  return std::visit([&](auto member) { return FieldValue(message.*member); }, field.member);
}

template <class T>
void ReadInto(T& message, const Field<T>& field, const TLeitor& leitor) {
  const ReadValue value = leitor.rCampo(field.type, field.name);
  std::visit(
      [&](auto member) {
        using Member = std::remove_reference_t<decltype(message.*member)>;
        if constexpr (std::is_same_v<Member, bool>) {
          message.*member = SameText(value.AsText(), "true");
        } else {
          message.*member = static_cast<Member>(value);
        }
      },
      field.member);
}

// The command document: the method under a new session, the validator's key as constructor, then the parameters.
// `written_as` replaces the value of the parameter it names by a text.
template <class T, std::size_t N>
bool WriteCommand(const T& request, std::string_view method, const Field<T> (&fields)[N], TGerador& gerador,
                  std::string_view replaced = {}, std::string_view written_as = {}) {
  gerador.Clear();
  TMetodo metodo(gerador);
  metodo.AdicionarParametros = false;
  metodo.GerarMetodo(request.Identificador, kComponente, method);
  TConstrutor(gerador).GerarConstructor("chaveAcessoValidador", request.ChaveAcessoValidador);
  gerador.wGrupo("Parametros");
  TParametro parametro(gerador);
  for (const Field<T>& field : fields) {
    if (!replaced.empty() && field.name == replaced) {
      parametro.GerarParametro(field.name, written_as, tcStr);
    } else {
      parametro.GerarParametro(field.name, ValueOf(request, field), field.type);
    }
  }
  metodo.AdicionarParametros = true;
  metodo.FinalizarMetodo();
  return gerador.ListaDeAlertas.empty();
}

template <class T>
std::string CommandText(const T& request) {
  TGerador gerador;
  gerador.Opcoes.IdentarXML = false;
  GerarXml(request, gerador);
  return gerador.ArquivoFormatoXML;
}

// Parameter names as the validator spells them.
const Field<TEnviarPagamento> kEnviarPagamento[] = {
    {"ChaveRequisicao", tcStr, &TEnviarPagamento::ChaveRequisicao},
    {"Estabelecimento", tcStr, &TEnviarPagamento::Estabelecimento},
    {"SerialPos", tcStr, &TEnviarPagamento::SerialPOS},
    {"Cnpj", tcStr, &TEnviarPagamento::CNPJ},
    {"IcmsBase", tcDe2, &TEnviarPagamento::IcmsBase},
    {"ValorTotalVenda", tcDe2, &TEnviarPagamento::ValorTotalVenda},
    {"HabilitarMultiplosPagamentos", tcBoolStr, &TEnviarPagamento::HabilitarMultiplosPagamentos},
    {"HabilitarControleAntiFraude", tcBoolStr, &TEnviarPagamento::HabilitarControleAntiFraude},
    {"CodigoMoeda", tcStr, &TEnviarPagamento::CodigoMoeda},
    {"EmitirCupomNFCE", tcBoolStr, &TEnviarPagamento::EmitirCupomNFCE},
    {"OrigemPagamento", tcStr, &TEnviarPagamento::OrigemPagamento},
};

const Field<TStatusPagamento> kStatusPagamento[] = {
    {"CodigoAutorizacao", tcStr, &TStatusPagamento::CodigoAutorizacao},
    {"Bin", tcStr, &TStatusPagamento::Bin},
    {"DonoCartao", tcStr, &TStatusPagamento::DonoCartao},
    {"DataExpiracao", tcStr, &TStatusPagamento::DataExpiracao},
    {"InstituicaoFinanceira", tcStr, &TStatusPagamento::InstituicaoFinanceira},
    {"Parcelas", tcInt, &TStatusPagamento::Parcelas},
    {"CodigoPagamento", tcStr, &TStatusPagamento::CodigoPagamento},
    {"ValorPagamento", tcDe2, &TStatusPagamento::ValorPagamento},
    {"idFila", tcInt, &TStatusPagamento::IDFila},
    {"Tipo", tcStr, &TStatusPagamento::Tipo},
    {"UltimosQuatroDigitos", tcInt, &TStatusPagamento::UltimosQuatroDigitos},
};

const Field<TVerificarStatusValidador> kVerificarStatusValidador[] = {
    {"idFila", tcInt, &TVerificarStatusValidador::IDFila},
    {"cnpj", tcStr, &TVerificarStatusValidador::CNPJ},
};

const Field<TRespostaFiscal> kRespostaFiscal[] = {
    {"idFila", tcInt, &TRespostaFiscal::IDFila},
    {"ChaveAcesso", tcStr, &TRespostaFiscal::ChaveAcesso},
    {"Nsu", tcStr, &TRespostaFiscal::Nsu},
    {"NumerodeAprovacao", tcStr, &TRespostaFiscal::NumerodeAprovacao},
    {"Bandeira", tcStr, &TRespostaFiscal::Bandeira},
    {"Adquirente", tcStr, &TRespostaFiscal::Adquirente},
    {"CNPJ", tcStr, &TRespostaFiscal::CNPJ},
    {"ImpressaoFiscal", tcStr, &TRespostaFiscal::ImpressaoFiscal},
    {"NumeroDocumento", tcStr, &TRespostaFiscal::NumeroDocumento},
};

// What a request reads back from a command document; the other fields stay cleared.
const Field<TEnviarPagamento> kEnviarPagamentoLido[] = {
    {"chaveAcessoValidador", tcStr, &TEnviarPagamento::ChaveAcessoValidador},
    {"chaveRequisicao", tcStr, &TEnviarPagamento::ChaveRequisicao},
    {"Estabelecimento", tcStr, &TEnviarPagamento::Estabelecimento},
    {"CNPJ", tcStr, &TEnviarPagamento::CNPJ},
    {"SerialPOS", tcStr, &TEnviarPagamento::SerialPOS},
    {"IcmsBase", tcDe2, &TEnviarPagamento::IcmsBase},
    {"ValorTotalVenda", tcDe2, &TEnviarPagamento::ValorTotalVenda},
};

const Field<TRespostaPagamento> kRespostaPagamento[] = {
    {"IDPagamento", tcInt, &TRespostaPagamento::IDPagamento},
    {"Mensagem", tcStr, &TRespostaPagamento::Mensagem},
    {"StatusPagamento", tcStr, &TRespostaPagamento::StatusPagamento},
    {"retorno", tcStr, &TRespostaPagamento::Retorno},
};

const Field<TRespostaVerificarStatusValidador> kRespostaVerificarStatusValidador[] = {
    {"CodigoAutorizacao", tcStr, &TRespostaVerificarStatusValidador::CodigoAutorizacao},
    {"Bin", tcStr, &TRespostaVerificarStatusValidador::Bin},
    {"DonoCartao", tcStr, &TRespostaVerificarStatusValidador::DonoCartao},
    {"DataExpiracao", tcStr, &TRespostaVerificarStatusValidador::DataExpiracao},
    {"InstituicaoFinanceira", tcStr, &TRespostaVerificarStatusValidador::InstituicaoFinanceira},
    {"Parcelas", tcInt, &TRespostaVerificarStatusValidador::Parcelas},
    {"UltimosQuatroDigitos", tcInt, &TRespostaVerificarStatusValidador::UltimosQuatroDigitos},
    {"CodigoPagamento", tcStr, &TRespostaVerificarStatusValidador::CodigoPagamento},
    {"ValorPagamento", tcDe2, &TRespostaVerificarStatusValidador::ValorPagamento},
    {"idFila", tcInt, &TRespostaVerificarStatusValidador::IDFila},
    {"Tipo", tcStr, &TRespostaVerificarStatusValidador::Tipo},
    {"retorno", tcStr, &TRespostaVerificarStatusValidador::Retorno},
};

template <class T, std::size_t N>
void ReadAll(T& message, const Field<T> (&fields)[N], const TLeitor& leitor) {
  for (const Field<T>& field : fields) ReadInto(message, field, leitor);
}

// A plain-text reply, one that holds neither a retorno element nor the status block, is the answer itself.
bool IsPlainReply(std::string_view xml) {
  const std::string upper = UpperLatin1(xml);
  return upper.find("RETORNO") == std::string::npos && upper.find("INTEGRADOR") == std::string::npos;
}

}  // namespace

bool GerarXml(const TEnviarPagamento& request, TGerador& gerador) {
  // A validator with a special key reads the total with a decimal comma, in its shortest form.
  if (request.ChaveAcessoValidador == request.ChaveValidadorEspecial) {
    const std::string total = FloatToString(request.ValorTotalVenda, ',', {});
    return WriteCommand(request, "EnviarPagamento", kEnviarPagamento, gerador, "ValorTotalVenda", total);
  }
  return WriteCommand(request, "EnviarPagamento", kEnviarPagamento, gerador);
}

bool GerarXml(const TStatusPagamento& request, TGerador& gerador) {
  return WriteCommand(request, "EnviarStatusPagamento", kStatusPagamento, gerador);
}

bool GerarXml(const TVerificarStatusValidador& request, TGerador& gerador) {
  return WriteCommand(request, "VerificarStatusValidador", kVerificarStatusValidador, gerador);
}

bool GerarXml(const TRespostaFiscal& request, TGerador& gerador) {
  return WriteCommand(request, "RespostaFiscal", kRespostaFiscal, gerador);
}

std::string TEnviarPagamento::AsXMLString() const { return CommandText(*this); }
std::string TStatusPagamento::AsXMLString() const { return CommandText(*this); }
std::string TVerificarStatusValidador::AsXMLString() const { return CommandText(*this); }
std::string TRespostaFiscal::AsXMLString() const { return CommandText(*this); }

void TEnviarPagamento::SetAsXMLString(std::string_view xml) {
  Clear();
  TLeitor leitor;
  leitor.SetArquivo(xml);
  const std::string identificador(Trim(leitor.rCampo(tcStr, "identificador").AsText()));
  int number = 0;
  const auto [end, error] = std::from_chars(identificador.data(), identificador.data() + identificador.size(), number);
  if (identificador.empty() || error != std::errc() || end != identificador.data() + identificador.size()) {
    throw EConvertError("'" + identificador + "' is not a valid integer value");
  }
  Identificador = number;
  ReadAll(*this, kEnviarPagamentoLido, leitor);
}

void TRespostaPagamento::SetAsXMLString(std::string_view xml) {
  Clear();
  XML = xml;
  TLeitor leitor;
  leitor.SetArquivo(XML);
  ReadAll(*this, kRespostaPagamento, leitor);
  IntegradorResposta.LerResposta(XML);
}

void TRespostaStatusPagamento::SetAsXMLString(std::string_view xml) {
  Clear();
  XML = xml;
  if (IsPlainReply(XML)) {
    Retorno = XML;
    return;
  }
  TLeitor leitor;
  leitor.SetArquivo(XML);
  Retorno = leitor.rCampo(tcStr, "retorno").AsText();
  IntegradorResposta.LerResposta(XML);
}

void TRespostaVerificarStatusValidador::SetAsXMLString(std::string_view xml) {
  Clear();
  XML = xml;
  TLeitor leitor;
  leitor.SetArquivo(XML);
  ReadAll(*this, kRespostaVerificarStatusValidador, leitor);
  IntegradorResposta.LerResposta(XML);
}

void TRetornoRespostaFiscal::SetAsXMLString(std::string_view xml) {
  Clear();
  XML = xml;
  if (IsPlainReply(XML)) {
    IdRespostaFiscal = XML;
    return;
  }
  TLeitor leitor;
  leitor.SetArquivo(XML);
  IdRespostaFiscal = leitor.rCampo(tcStr, "retorno").AsText();
  IntegradorResposta.LerResposta(XML);
}

}  // namespace tarvo
