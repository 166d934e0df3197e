// The values that the CT-e forms print, worked out from the CT-e alone: masks, parties, the protocol area, the
// status stamp, the observations and the rows of the originating documents. Kept apart from the layout so that each
// rule can be checked without drawing a page.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cte/document/model.h"
#include "foundation/values/currency.h"
#include "foundation/values/date_time.h"

namespace tarvo {
class TZarqCTe;
}

namespace tarvo::printing::dacte {

// An integer through a mask of "0" digits such as "000" or "000,000,000": the mask sets the least number of digits
// (and the grouping); a longer value keeps every digit.
std::string Mascara(std::int64_t value, std::string_view mask);
// "000.000.123": at least nine digits with thousands separators.
std::string Numero9(int value);
// The sheet field: "01/03".
std::string Folha(int page, int total);
// "DD/MM/YYYY hh:nn:ss", or "DD/MM/YYYY"; an unset date prints blank.
std::string DataHora(DateTime value);
std::string Data(DateTime value);
// FormatFloatBr with a mask.
std::string Valor(Currency value, std::string_view mask);
std::string Valor(double value, std::string_view mask);
// Nothing for a value the document does not hold.
std::string Valor(const std::optional<Currency>& value, std::string_view mask);
// Nothing for a zero: an optional value the document does not hold.
std::string ValorNaoNulo(Currency value, std::string_view mask);

inline constexpr std::string_view kM0 = "#,##0.00";
inline constexpr std::string_view kM2 = "###,###,##0.00";
inline constexpr std::string_view kM3 = "#,###,###,##0.00";
inline constexpr std::string_view kM4 = "#,###,###,###,##0.00";
inline constexpr std::string_view kM5 = "###,###,###,###,##0.00";
inline constexpr std::string_view kM7 = ",0.0000";

// A post code as "00000-000"; none (0) prints blank.
std::string Cep(int cep);

// The digits of infCTe.Id: the 44 of the access key.
std::string Chave(const cte::TCTe& cte);

// One party of the CT-e as its block prints it: a part the document leaves out prints blank (no post code of zeros,
// no separator without the parts it separates), and a party it leaves out prints an empty block.
struct Party {
  std::string nome, endereco1, endereco2, cep, municipio, cnpjcpf, ie, pais, fone, uf;
};
Party Remetente(const cte::TCTe& cte);
Party Destinatario(const cte::TCTe& cte);
Party Expedidor(const cte::TCTe& cte);
Party Recebedor(const cte::TCTe& cte);
// The service taker: toma4 when it has a name, else the party toma03 names (none for tmOutros); a CT-e OS's toma.
// The taker's address prints in one line (endereco1).
Party Tomador(const cte::TCTe& cte);
// The taker's name alone, for the receipt stub's summary.
std::string NomeTomador(const cte::TCTe& cte);

// Authorised (100, 150), cancelled (101, 151, 155), denied (110, 301, 302).
bool Autorizado(int cStat);
bool Cancelado(int cStat);
bool Denegado(int cStat);
// Whether the protocol status is one that settles the document (authorised, cancelled or denied).
bool StatusConhecido(int cStat);

// The protocol area of the header.
struct ProtocolArea {
  bool consulta = true;       // the two lines on the national portal
  bool contingencia = false;  // the contingency barcode in their place
  std::string caption = "N. PROTOCOLO";
  std::string linha;               // the protocol, or the contingency key in groups of four
  std::string chave_contingencia;  // digits, when the barcode shows
};
// A non-empty `protocolo` replaces the protocol line built from the CT-e. The contingency key is `componente`'s.
ProtocolArea Protocolo(const cte::TCTe& cte, std::string_view protocolo = {}, const TZarqCTe* componente = nullptr);

// The contingency key that a DACTE issued in contingency carries: the CT-e component's GerarChaveContingencia, of
// `componente` when the printer is linked to one.
std::string ChaveContingencia(const cte::TCTe& cte, const TZarqCTe* componente = nullptr);

// The observations memo and the large status stamp over it (empty: none).
struct Observations {
  std::vector<std::string> lines;
  std::string stamp;
};
Observations Observacoes(const cte::TCTe& cte, bool cancelada, bool epec_enviado);

// "&lt;BR&gt;" (any case) to a line break, then ";" to a line break: the lines of a free text.
std::vector<std::string> TextLines(std::string_view text);

// One row of the originating documents: two documents side by side.
struct DocumentRow {
  std::string tipo1, cnpjcpf1, documento1, tipo2, cnpjcpf2, documento2;
};
struct Documents {
  std::string emitente_caption;  // over the issuer column of both halves
  std::string numero_caption;    // over the number column
  std::vector<DocumentRow> rows;
};
Documents Documentos(const cte::TCTe& cte);
// The printed kind of a paper previous document; empty for a bill of lading.
std::string TipoDocAnterior(cte::TkfteTipoDocumentoAnterior tipo);
// The issuer's address block under its name: street and number (none for "0"), complement, district, post code
// and town, CNPJ, registration and phone, one a line.
std::string EnderecoEmitente(const cte::TCTe& cte);

// The fixed texts of the receipt stubs.
inline constexpr char kDeclaracaoRecebimento[] =
    "DECLARO QUE RECEBI OS VOLUMES DESTE CONHECIMENTO EM PERFEITO ESTADO PELO QUE DOU POR CUMPRIDO O PRESENTE "
    "CONTRATO DE TRANSPORTE";
inline constexpr char kLegislacaoAerea[] =
    "O Transporte coberto por este conhecimento se rege pelo código Brasileiro de Aeronáutica (Lei 7.565 de "
    "19/12/1986), especificamente pelas regras relativas a responsabilidade Civil prevista nos artigos 193, 241, 244, "
    "262 e 264, de cujo teor o Expedidor / Remetente declara concordar e ter plena ciência. O Expedidor / Remetente "
    "aceita como corretas todas as especificações impressas, manuscritas, datilografadas ou carimbadas neste "
    "conhecimento, certificando que os artigos perigosos descritos pela regulamentação da I.C.A.O. foram devidamente "
    "informados e acondicionados para transporte Aéreo.";
inline constexpr char kPlaceholderHora[] = "__/__/__    __:__";

// The quantity columns of the cargo band, in the order of the captions.
struct Quantities {
  std::vector<std::string> bruto, base, aferido, cubagem, volumes;
};
Quantities Quantidades(const cte::TInfCarga& carga);

// One insurance of the CT-e: the responsible party (empty where the document names none), the insurer, the policy
// and the endorsement. From infCTeNorm.seg (whose respSeg is a code), and for a multimodal CT-e also from its
// multimodal group, where layout 4.00 keeps the operation's insurance.
struct Insurance {
  std::string responsavel, seguradora, apolice, averbacao;
};
std::vector<Insurance> Seguros(const cte::TCTe& cte);

// The tax cells of the values band.
struct TaxCells {
  std::string situacao, base, aliquota, valor, reducao, st;
};
TaxCells Impostos(const cte::TCTe& cte);

// The summary of the CT-e for its receipt stub; `valor` is vRec as the printer formats unit values.
std::string ResumoCanhoto(const cte::TCTe& cte, std::string_view valor);

// Lines joined by line breaks, and the lines `line` gives for each item of a list.
std::string JoinLines(const std::vector<std::string>& lines);
template <typename List, typename F>
std::string Lines(const List& list, F&& line) {
  std::vector<std::string> lines;
  for (const auto& item : list) lines.push_back(line(item));
  return JoinLines(lines);
}

// Layout version 3.00 or later.
bool Layout300(const cte::TCTe& cte);

}  // namespace tarvo::printing::dacte
