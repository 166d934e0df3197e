#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "foundation/core/component.h"
#include "foundation/validation/check_digit.h"

namespace tarvo {

enum TZarqValTipoDocto : int {
  docCPF,
  docCNPJ,
  docUF,
  docInscEst,
  docNumCheque,
  docPIS,
  docCEP,
  docCartaoCredito,
  docSuframa,
  docGTIN,
  docRenavam,
  docEmail,
  docCNH,
  docPrefixoGTIN,
  docCAEPF,
  docPlacaMercosul,
  docCNS,
};

using TZarqValidadorMsg = std::function<void(const std::string& mensagem)>;

// Each of these answers the first problem found, or the empty text for a valid document. Points, slashes and hyphens
// are ignored; an empty document is invalid. They may run on several threads at once. (The functions of the same names
// in `tarvo` answer only yes or no.)
namespace validador {

std::string ValidarDocumento(TZarqValTipoDocto tipo_docto, std::string_view documento,
                             std::string_view complemento = {});
std::string ValidarCPF(std::string_view documento);
std::string ValidarCNPJ(std::string_view documento);
std::string ValidarIE(std::string_view ie, std::string_view uf);

}  // namespace validador

// Checks and formats the identification numbers of Brazilian documents.
class TZarqValidador : public TZarqComponent {
 public:
  TZarqValTipoDocto TipoDocto = docCPF;
  std::string Complemento;          // the state, for docInscEst and docCEP
  bool ExibeDigitoCorreto = false;  // a check-digit message also tells the right digit
  std::string IgnorarChar = "./-";  // characters dropped from the document
  bool AjustarTamanho = false;      // fill with zeros on the left, or cut, to the kind's length
  bool PermiteVazio = false;        // an empty document is valid
  bool RaiseExcept = false;         // Validar throws Exception instead of returning false
  TZarqValidadorMsg OnMsgErro;      // called when Validar fails, before it throws
  TZarqCalcDigito Modulo;           // holds the last calculation made with running weights

  const std::string& Documento() const { return documento_; }
  // A new value discards the last validation.
  void SetDocumento(std::string_view value);

  // True when the document is valid; otherwise MsgErro tells the first problem. Throws for an unknown TipoDocto.
  bool Validar();
  // The cleaned document with the punctuation of its kind. Does not validate.
  std::string Formatar() const;
  // The text trimmed and, unless it is an e-mail address, in upper case and without the characters of IgnorarChar.
  std::string LimpaDocto(std::string_view text) const;

  // The text that the rule looked at, with any zeros it put in front.
  const std::string& DoctoValidado() const { return docto_; }
  const std::string& MsgErro() const { return msg_erro_; }
  // The check digits of the last validation, for the kinds that report them.
  const std::string& DigitoCalculado() const { return digito_calculado_; }

 private:
  struct Kind;
  static const Kind* FindKind(TZarqValTipoDocto tipo_docto);

  // The rules. Each answers the first problem of `docto_`, or the empty text.
  std::string ValidarCPF();
  std::string ValidarCNPJ();
  std::string ValidarCAEPF();
  std::string ValidarIE();
  std::string ValidarCheque();
  std::string ValidarPIS();
  std::string ValidarCEP();
  std::string ValidarCartaoCredito();
  std::string ValidarSuframa();
  std::string ValidarGTIN();
  std::string ValidarPrefixoGTIN();
  std::string ValidarRenavam();
  std::string ValidarEmail();
  std::string ValidarCNH();
  std::string ValidarPlaca();
  std::string ValidarCNS();
  std::string ValidarUF();
  // Exact membership of the 27 states and "EX" (abroad): no part of a list passes.
  static std::string ValidarUF(std::string_view uf);

  // Under AjustarTamanho, fills `docto_` with zeros on the left, or cuts it, to `length` characters.
  void AdjustLength(std::size_t length);
  // `docto_` has exactly `count` characters, all digits.
  bool HasDigits(std::size_t count) const;
  // The two check digits that follow the first `count` digits, the second covering the first.
  std::string DigitPair(std::size_t count, const CheckDigitRule& rule);
  // Records `computed` and answers `message` unless the document holds it at `position`. Under ExibeDigitoCorreto,
  // `hint` and the digits follow the message.
  std::string CompareDigits(std::string computed, std::size_t position, std::string_view message,
                            std::string_view hint);

  std::string documento_;
  std::string docto_;
  std::string msg_erro_;
  std::string digito_calculado_;
};

}  // namespace tarvo
