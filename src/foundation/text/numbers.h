// Numbers to text and back with a chosen decimal mark, rounding, and hexadecimal byte text.
//
// Nothing here reads or changes the C locale: the results are the same on every machine and on both targets.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/values/currency.h"
#include "platform/regional_formats.h"

namespace tarvo {

// A copy of the user's regional formats as they were first read; later changes of the system's settings do not
// reach it.
inline platform::RegionalFormats CreateFormatSettings() { return platform::UserRegionalFormats(); }

// Accepts "." or "," as the decimal mark: every separator but the last is taken as grouping, so 1.234,56 and
// 1,234.56 and 1234.56 are one value. Blanks around the number are ignored; an exponent is allowed. Anything else,
// the empty text included, throws EConvertError.
double StringToFloat(std::string_view NumString);
// `DefaultValue` for the empty text (not trimmed first) and for whatever StringToFloat refuses.
double StringToFloatDef(std::string_view NumString, double DefaultValue);
// Digits with an implied decimal point `DecimalDigits` places from the right: ("5", 2) gives 0.05. Throws
// EConvertError for anything but a number.
double StringDecimalToFloat(std::string_view AValue, int DecimalDigits);

// Without `AFormat`: 15 significant digits, the shortest text, exponent form only below 0.00001 or from 10^15 on
// (1234.5 gives "1234.5", 0.000001 gives "1E-6"). With a mask as FormatFloatBr takes it. Either way no grouping and
// `SeparadorDecimal` as the decimal mark.
std::string FloatToString(double AValue, char SeparadorDecimal = '.', std::string_view AFormat = {});

// "0" below one decimal; else "0." and that many zeros, with "," in front when grouping is wanted (",0.00").
std::string FloatMask(int DecimalDigits = 2, bool UseThousandSeparator = true);

enum TFormatMask { msk4x2, msk7x2, msk9x2, msk10x2, msk13x2, msk15x2, msk6x3, msk6x4, mskAliq };
std::string_view FormatMaskText(TFormatMask mask);

// Masks: "0" a digit always written, "#" a digit written when significant, "." the decimal mark, "," before it
// switches on grouping; other characters are written as they stand. Rounded half away from zero to the mask's
// decimals, on the value's decimal digits (15 significant digits of a double; a Currency exactly). Writes "," as
// the decimal mark and "." for grouping whatever the locale. An empty mask means ",0.00".
std::string FormatFloatBr(double AValue, std::string_view AFormat = {});
std::string FormatFloatBr(TFormatMask AFormat, double AValue);
std::string FormatFloatBr(Currency AValue, std::string_view AFormat = {});
std::string FormatFloatBr(TFormatMask AFormat, Currency AValue);

// Half away from zero to a multiple of 10^ADigit (-37 to 37): (2.5, 0) gives 3, (-2.5, 0) gives -3.
double SimpleRoundToEX(double AValue, int ADigit = -2);
// Truncated toward zero after rounding at the ninth decimal: 2.9999999999 gives 3, 2.99999 gives 2.
std::int64_t TruncFix(double X);

// No trimming: blanks are content.
inline bool EstaVazio(std::string_view AValue) { return AValue.empty(); }
inline bool NaoEstaVazio(std::string_view AValue) { return !AValue.empty(); }
// Exact comparisons; not-a-number is not zero.
inline bool EstaZerado(std::int64_t AValue) { return AValue == 0; }
inline bool EstaZerado(int AValue) { return AValue == 0; }
inline bool EstaZerado(double AValue) { return AValue == 0.0; }
inline bool NaoEstaZerado(double AValue) { return !EstaZerado(AValue); }

// The bytes of pairs of hexadecimal digits, after trimming; a last odd character is ignored. A pair that is not
// hexadecimal throws EConvertError.
std::string HexToAscii(std::string_view HexStr);
bool TryHexToAscii(std::string_view HexStr, std::string& Value);
std::string HexToAsciiDef(std::string_view HexStr, std::string_view Default);
// Two upper-case hexadecimal digits per byte: "AB" gives "4142".
std::string AsciiToHex(std::string_view ABinaryString);
// The text as code page 1252 bytes in which every "\x" with two hexadecimal digits becomes that byte; an escape
// without two hexadecimal digits stays as it is. Never throws.
std::string StringToBinaryString(std::string_view AString);

}  // namespace tarvo
