/*
 * Validates and formats documents from one table that ties each kind to a name, a rule and an
 * optional formatter. Validar cleans the stored document into docto_, finds its kind and runs the
 * rule, which may refill docto_ before judging it and answers a message or the empty text.
 * Formatar uses the same table but cleans the document anew, so it does not depend on an earlier
 * Validar. The free functions at the end run a new validator for each call.
 */
#include "foundation/validation/validator.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "foundation/core/errors.h"
#include "foundation/text/strings.h"
#include "foundation/text/utf8.h"
#include "foundation/validation/formatters.h"

namespace tarvo {

struct TZarqValidador::Kind {
  TZarqValTipoDocto tipo;
  std::string_view name;  // put before " não pode ser vazio."
  std::string (TZarqValidador::*rule)();
  std::string (*format)(std::string_view docto, std::string_view complemento);  // null: the text as it is
};

namespace {

// Gives a one-argument formatter the two-argument shape of Kind::format by dropping the
// complement. The parameter's type also picks the string_view overload of FormatarCEP over the int
// one.
template <std::string (*F)(std::string_view)>
std::string Plain(std::string_view docto, std::string_view) {
  return F(docto);
}

std::string StateRegistration(std::string_view docto, std::string_view uf) { return FormatarIE(docto, uf); }

}  // namespace

// Answers null for a kind without a row, which Validar and Formatar treat differently. The table
// is static, so the pointer stays valid after the call.
const TZarqValidador::Kind* TZarqValidador::FindKind(TZarqValTipoDocto tipo_docto) {
  static const Kind kKinds[] = {
      {docCPF, "CPF", &TZarqValidador::ValidarCPF, Plain<FormatarCPF>},
      {docCNPJ, "CNPJ", &TZarqValidador::ValidarCNPJ, Plain<FormatarCNPJ>},
      {docUF, "UF", &TZarqValidador::ValidarUF, nullptr},
      {docInscEst, "Inscrição Estadual", &TZarqValidador::ValidarIE, StateRegistration},
      {docNumCheque, "Número de Cheque", &TZarqValidador::ValidarCheque, Plain<FormatarCheque>},
      {docPIS, "PIS", &TZarqValidador::ValidarPIS, Plain<FormatarPIS>},
      {docCEP, "CEP", &TZarqValidador::ValidarCEP, Plain<FormatarCEP>},
      {docCartaoCredito, "Número de Cartão", &TZarqValidador::ValidarCartaoCredito, nullptr},
      {docSuframa, "SUFRAMA", &TZarqValidador::ValidarSuframa, Plain<FormatarSUFRAMA>},
      {docGTIN, "GTIN", &TZarqValidador::ValidarGTIN, nullptr},
      {docRenavam, "Renavam", &TZarqValidador::ValidarRenavam, nullptr},
      {docEmail, "E-Mail", &TZarqValidador::ValidarEmail, nullptr},
      {docCNH, "Carteira Nacional de Habilitação", &TZarqValidador::ValidarCNH, nullptr},
      {docPrefixoGTIN, "Prefixo do Código GTIN", &TZarqValidador::ValidarPrefixoGTIN, nullptr},
      {docCAEPF, "CAEPF", &TZarqValidador::ValidarCAEPF, Plain<FormatarCAEPF>},
      {docPlacaMercosul, "Placa", &TZarqValidador::ValidarPlaca, Plain<FormatarPlaca>},
      {docCNS, "Número Cartão Nacional do SUS", &TZarqValidador::ValidarCNS, nullptr},
  };
  const auto* found = std::ranges::find(kKinds, tipo_docto, &Kind::tipo);
  return found != std::end(kKinds) ? found : nullptr;
}

void TZarqValidador::SetDocumento(std::string_view value) {
  // Setting the same text again keeps the last result and docto_, even if TipoDocto or another
  // setting has changed; Validar must be called to apply the change.
  if (value == documento_) return;
  documento_ = value;
  msg_erro_ = "Função Validar não foi chamada";
  digito_calculado_.clear();
  docto_ = LimpaDocto(value);
}

std::string TZarqValidador::LimpaDocto(std::string_view text) const {
  // An e-mail keeps its points, hyphens and letter case, since they are part of the address.
  if (TipoDocto == docEmail) return std::string(Trim(text));
  std::string cleaned;
  while (!text.empty()) {
    // Goes by whole UTF-8 characters, so a multi-byte character is kept or dropped in one piece
    // and never matches part of another in IgnorarChar.
    const std::string_view c = Utf8Left(text, 1);
    text.remove_prefix(c.size());
    if (IgnorarChar.find(c) == std::string::npos) cleaned.append(c);
  }
  // Trimming comes last because dropping characters can expose blanks: "- 123" becomes " 123" and
  // then "123".
  return std::string(Trim(UpperLatin1(cleaned)));
}

bool TZarqValidador::Validar() {
  msg_erro_.clear();
  // Starts again from documento_, because an earlier rule may have filled or cut docto_ and the
  // public settings may have changed since SetDocumento.
  docto_ = LimpaDocto(documento_);
  digito_calculado_.clear();

  const Kind* kind = FindKind(TipoDocto);
  // Emptiness is settled before the kind is checked, so an empty document of an unknown kind gets
  // the general "Documento" message, or passes under PermiteVazio, and does not throw here.
  if (docto_.empty()) {
    if (PermiteVazio) return true;
    msg_erro_ = std::string(kind ? kind->name : "Documento") + " não pode ser vazio.";
  } else {
    if (!kind) throw Exception("Tipo de documento informado inválido!");
    msg_erro_ = (this->*kind->rule)();
  }

  if (msg_erro_.empty()) return true;
  // msg_erro_ is already set here, so the handler can also read it through MsgErro.
  if (OnMsgErro) OnMsgErro(msg_erro_);
  if (RaiseExcept) throw Exception(msg_erro_);
  return false;
}

std::string TZarqValidador::Formatar() const {
  const std::string cleaned = LimpaDocto(documento_);
  const Kind* kind = FindKind(TipoDocto);
  return kind && kind->format ? kind->format(cleaned, Complemento) : cleaned;
}

void TZarqValidador::AdjustLength(std::size_t length) {
  if (AjustarTamanho) docto_ = PadLeft(docto_, static_cast<int>(length), '0');
}

bool TZarqValidador::HasDigits(std::size_t count) const { return docto_.size() == count && StrIsNumber(docto_); }

// The second digit is worked out over the computed first digit, not the one in the document, so
// the pair depends on the first `count` digits alone. For the CPF 123456789 the digits are 0 and
// then 9, giving "09".
std::string TZarqValidador::DigitPair(std::size_t count, const CheckDigitRule& rule) {
  std::string digits = docto_.substr(0, count);
  const int first = Modulo.Calcular(digits, rule);
  digits += static_cast<char>('0' + first);
  const int second = Modulo.Calcular(digits, rule);
  return {static_cast<char>('0' + first), static_cast<char>('0' + second)};
}

std::string TZarqValidador::CompareDigits(std::string computed, std::size_t position, std::string_view message,
                                          std::string_view hint) {
  // Recorded before the comparison, so DigitoCalculado is filled for a valid document too. The
  // comparison is on text, which keeps a leading zero significant; `position` must lie within
  // docto_, which the callers ensure with HasDigits.
  digito_calculado_ = std::move(computed);
  if (docto_.compare(position, digito_calculado_.size(), digito_calculado_) == 0) return {};
  std::string problem(message);
  if (ExibeDigitoCorreto) problem.append(hint).append(digito_calculado_);
  return problem;
}

std::string TZarqValidador::ValidarCPF() {
  // Must precede the length check: under AjustarTamanho "191" becomes "00000000191" and can then
  // pass HasDigits.
  AdjustLength(11);
  if (!HasDigits(11)) return "CPF deve ter 11 dígitos. (Apenas números)";
  // Numbers such as 11111111111 have matching check digits, so they have to be refused separately.
  if (std::ranges::all_of(docto_, [&](char c) { return c == docto_.front(); })) return "CPF inválido !";
  // The weights run up to 11 because the second digit covers ten digits, weighed 2 to 11 without
  // starting over.
  return CompareDigits(DigitPair(9, {2, 11, frModulo11}), 9, "CPF inválido.", ".. Dígito calculado: ");
}

std::string TZarqValidador::ValidarCNPJ() {
  AdjustLength(14);
  if (!HasDigits(14)) return "CNPJ deve ter 14 dígitos. (Apenas números)";
  // Fourteen zeros would satisfy the check digits, as their weighted sum is zero.
  if (docto_ == std::string(14, '0')) return "CNPJ inválido.";
  return CompareDigits(DigitPair(12, {}), 12, "CNPJ inválido.", ".. Digito calculado: ");
}

std::string TZarqValidador::ValidarCAEPF() {
  AdjustLength(14);
  if (!HasDigits(14)) return "CAEPF deve ter 14 dígitos. (Apenas números)";
  if (docto_ == std::string(14, '0')) return "CAEPF inválido.";
  // The pair of a CNPJ over the same twelve digits, plus 12, kept to two digits.
  const std::string pair = DigitPair(12, {});
  // A pair of 95 gives 107, which is kept as 7 and compared as "07".
  int digits = (pair[0] - '0') * 10 + (pair[1] - '0') + 12;
  if (digits > 99) digits -= 100;
  // Replaces the result that DigitPair's last calculation left in the public Modulo with the
  // shifted pair.
  Modulo.digito_final_ = digits;
  return CompareDigits(PadLeft(std::to_string(digits), 2, '0'), 12, "CAEPF inválido.", ".. Digito calculado: ");
}

namespace validador {

// Messages come back as text because RaiseExcept is off, but a non-empty document of an unknown
// kind still throws from Validar. Complemento may be set after the document, since it is read only
// during validation.
std::string ValidarDocumento(TZarqValTipoDocto tipo_docto, std::string_view documento, std::string_view complemento) {
  TZarqValidador validador;
  validador.RaiseExcept = false;
  validador.PermiteVazio = false;
  validador.TipoDocto = tipo_docto;
  validador.SetDocumento(documento);
  validador.Complemento = complemento;
  return validador.Validar() ? std::string() : validador.MsgErro();
}

std::string ValidarCPF(std::string_view documento) { return ValidarDocumento(docCPF, documento); }
std::string ValidarCNPJ(std::string_view documento) { return ValidarDocumento(docCNPJ, documento); }
std::string ValidarIE(std::string_view ie, std::string_view uf) { return ValidarDocumento(docInscEst, ie, uf); }

}  // namespace validador

}  // namespace tarvo
