// The requests and replies of the state's payment validator (VFP-e), which is reached through the integrator.
#pragma once

#include <string>
#include <string_view>

#include "foundation/xml/generator.h"
#include "framework/integrator/envelope.h"

namespace tarvo {

// Every request's AsXMLString() is its command document. Every reply's SetAsXMLString keeps the text in XML and reads
// it; a missing field reads as empty or 0.

struct TEnviarPagamento {
  int Identificador = 0;
  std::string ChaveAcessoValidador;
  std::string ChaveRequisicao;
  std::string Estabelecimento;
  std::string SerialPOS;
  std::string CNPJ;
  double IcmsBase = 0;
  double ValorTotalVenda = 0;
  bool HabilitarMultiplosPagamentos = false;
  bool HabilitarControleAntiFraude = false;
  std::string CodigoMoeda;
  bool EmitirCupomNFCE = false;
  std::string OrigemPagamento;

  // A setting, which Clear keeps: the validator with this access key wants ValorTotalVenda with a decimal comma.
  std::string ChaveValidadorEspecial = "7A41B0E2-C95D-4F18-B6E3-0D2E4C7A9F15";

  void Clear() { *this = {.ChaveValidadorEspecial = ChaveValidadorEspecial}; }
  std::string AsXMLString() const;
  // Reads elements named after the fields. Raises EConvertError unless "identificador" is a whole number.
  void SetAsXMLString(std::string_view xml);
};

struct TStatusPagamento {
  int Identificador = 0;
  std::string ChaveAcessoValidador;
  std::string CodigoAutorizacao;
  std::string Bin;
  std::string DonoCartao;
  std::string DataExpiracao;
  std::string InstituicaoFinanceira;
  int Parcelas = 0;
  std::string CodigoPagamento;
  double ValorPagamento = 0;
  int IDFila = 0;
  std::string Tipo;
  int UltimosQuatroDigitos = 0;

  void Clear() { *this = {}; }
  std::string AsXMLString() const;
};

struct TVerificarStatusValidador {
  int Identificador = 0;
  std::string ChaveAcessoValidador;
  int IDFila = 0;
  std::string CNPJ;

  void Clear() { *this = {}; }
  std::string AsXMLString() const;
};

struct TRespostaFiscal {
  int Identificador = 0;
  std::string ChaveAcessoValidador;
  int IDFila = 0;
  std::string ChaveAcesso;
  std::string Nsu;
  std::string NumerodeAprovacao;
  std::string Bandeira;
  std::string Adquirente;
  std::string CNPJ;
  std::string ImpressaoFiscal;
  std::string NumeroDocumento;

  void Clear() { *this = {}; }
  std::string AsXMLString() const;
};

struct TRespostaPagamento {
  TIntegradorResposta IntegradorResposta;
  int IDPagamento = 0;
  std::string Mensagem;
  std::string StatusPagamento;
  std::string XML;
  std::string Retorno;

  void Clear() { *this = {}; }
  void SetAsXMLString(std::string_view xml);
};

struct TRespostaStatusPagamento {
  TIntegradorResposta IntegradorResposta;
  std::string Retorno;  // the whole reply, when that is plain text
  std::string XML;

  void Clear() { *this = {}; }
  void SetAsXMLString(std::string_view xml);
};

struct TRespostaVerificarStatusValidador {
  TIntegradorResposta IntegradorResposta;
  std::string CodigoAutorizacao;
  std::string Bin;
  std::string DonoCartao;
  std::string DataExpiracao;
  std::string InstituicaoFinanceira;
  int Parcelas = 0;
  int UltimosQuatroDigitos = 0;
  std::string CodigoPagamento;
  double ValorPagamento = 0;
  int IDFila = 0;
  std::string Tipo;
  std::string XML;
  std::string Retorno;

  void Clear() { *this = {}; }
  void SetAsXMLString(std::string_view xml);
};

struct TRetornoRespostaFiscal {
  TIntegradorResposta IntegradorResposta;
  std::string IdRespostaFiscal;  // the whole reply, when that is plain text
  std::string XML;

  void Clear() { *this = {}; }
  void SetAsXMLString(std::string_view xml);
};

// Write a request's command document into `gerador`. False when the generator collected alerts, such as a value
// longer than 99 characters, which is written all the same.
bool GerarXml(const TEnviarPagamento& request, TGerador& gerador);
bool GerarXml(const TStatusPagamento& request, TGerador& gerador);
bool GerarXml(const TVerificarStatusValidador& request, TGerador& gerador);
bool GerarXml(const TRespostaFiscal& request, TGerador& gerador);

}  // namespace tarvo
