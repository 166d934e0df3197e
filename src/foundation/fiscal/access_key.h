// The 44-digit access key of a fiscal document: building it, its check digit, its checks and its fields.
//
// Layout: state (2), year and month YYMM (4), CNPJ or zero-filled CPF (14), model (2), series (3), number (9),
// emission type (1), numeric code (8, or a site of authorisation and 7 digits), check digit (1).
#pragma once

#include <string>
#include <string_view>

#include "foundation/fiscal/time_zone.h"
#include "foundation/values/date_time.h"

namespace tarvo {

// The code differs from the document number and from the 20 forbidden codes of its width (7 or 8): zero, the
// repeated digits and the ascending sequences.
bool ValidarCodigoDFe(int AcDF, int AnDF, int ADigitos = 8);
// A random code that ValidarCodigoDFe accepts, from the platform's generator.
int GerarCodigoDFe(int AnDF, int ADigitos = 8);

// Each part is zero-filled to its width, and a longer part keeps its FIRST digits. A code of 0 or -1 is drawn by
// GerarCodigoDFe, one below -1 is written as zeros. With a site of authorisation other than -1 the code takes 7
// digits after it. The month comes from AjustarDataHoraParaUf for the state.
std::string GerarChaveAcesso(int AUF, DateTime ADataEmissao, std::string_view ACNPJ, int ASerie, int ANumero,
                             int AtpEmi, int ACodigo, int AModelo = 55, int ASiteAutorizador = -1,
                             const TTimeZoneConf& conf = TimeZoneConf());

// The digits in groups of four joined by one blank (the last group may be shorter).
std::string FormatarChaveAcesso(std::string_view AValue);

// The check digit of the first 43 digits of `chave` (other characters ignored) in `Digito`. False, with `Digito`
// still computed, when the digits are not exactly 43; false and 0 when there are fewer.
bool GerarDigito(int& Digito, std::string_view chave);
// 44 digits whose check digit, state code, YYMM and issuer CNPJ or CPF are all valid; separators are ignored.
bool ValidarChave(std::string_view chave);
// Four digits whose last two are a month.
bool ValidarAAMM(std::string_view AAMM);

// The fields of a key. All but the model read the key's digits only; what does not convert gives 0.
std::string ExtrairModeloChaveAcesso(std::string_view AChave);
int ExtrairUFChaveAcesso(std::string_view AChave);
int ExtrairSerieChaveAcesso(std::string_view AChave);
int ExtrairCodigoChaveAcesso(std::string_view AChave);
int ExtrairTipoEmissaoChaveAcesso(std::string_view AChave);
int ExtrairDigitoChaveAcesso(std::string_view AChave);
// The issuer's CNPJ (14 digits) or CPF (11), by the model's rule; empty unless the key has 44 digits.
std::string ExtrairCNPJCPFChaveAcesso(std::string_view AChave);

}  // namespace tarvo
