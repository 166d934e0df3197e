// Padding, cutting, searching, splitting and filtering of UTF-8 text.
//
// Lengths, padding and cuts count characters (code points). Positions that a routine takes or returns are byte
// positions counted from 1, with 0 for "not found", so they can be handed to std::string after subtracting one.
// Character classes hold ASCII only: no byte of a multi-byte character belongs to any of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

// Every message text passes through here before it is shown or raised; it comes back unchanged.
inline std::string ZarqStr(std::string_view AString) { return std::string(AString); }
// The text after a trip through code page 1252: characters that the code page lacks become "?".
std::string ZarqStrToAnsi(std::string_view AString);

// Filling never grows a value past its width: a text as long as `nLen` or longer is cut to its FIRST `nLen`
// characters, on either side. A width of 0 or less gives the empty text.
std::string PadRight(std::string_view AString, int nLen, char Caracter = ' ');
std::string PadLeft(std::string_view AString, int nLen, char Caracter = ' ');
// Justifies the text to `nLen` characters by widening each `Separador` into runs of `Caracter`; the remainder of
// the division goes one character each to the last separators. Without a separator it pads like PadRight.
std::string PadSpace(std::string_view AString, int nLen, std::string_view Separador, char Caracter = ' ',
                     bool RemoverEspacos = true);
// Trimmed, then PadLeft with "0": a longer value keeps its first `Tamanho` characters.
std::string Poem_Zeros(std::string_view Texto, int Tamanho);
// The decimal text of the number through the text form: -5 to 4 gives "00-5".
std::string Poem_Zeros(std::int64_t NumInteiro, int Tamanho);
inline std::string IntToStrZero(std::int64_t NumInteiro, int Tamanho) { return Poem_Zeros(NumInteiro, Tamanho); }
std::string Space(int Tamanho);
// Without its leading zeros but always its last character: "000" gives "0".
std::string RemoveZerosEsquerda(std::string_view ANumStr);

// The text after the first `Inicio` up to the next `Fim` (both excluded); empty when either is missing. With
// `IncluiInicioFim`, from `Inicio` through the end of the first `Fim` found from `Inicio` on, both included.
std::string RetornarConteudoEntre(std::string_view Frase, std::string_view Inicio, std::string_view Fim,
                                  bool IncluiInicioFim = false);
// The position of the last occurrence (which may overlap others), 0 when none.
std::size_t PosLast(std::string_view SubStr, std::string_view S);
// Occurrences counted one character apart, so "aaa" holds "aa" twice; 0 for an empty `SubStr`.
int CountStr(std::string_view AString, std::string_view SubStr);
// The position of `SubStr` at or after `Offset` (from 1), 0 when none or when `SubStr` is empty.
std::size_t PosExA(std::string_view SubStr, std::string_view S, std::size_t Offset = 1);
std::string RemoveString(std::string_view sSubStr, std::string_view sString);
// `DefaultValue` when `AValue` is empty (after trimming blanks and control characters, with `DoTrim`); otherwise
// `AValue` as it is.
std::string IfEmptyThen(std::string_view AValue, std::string_view DefaultValue, bool DoTrim = true);
// The first of `ADelimiters` (";,|" when empty), in that list's order, found anywhere in the text; else a blank.
char FindDelimiterInText(std::string_view AText, std::string_view ADelimiters = {});
// Fields separated by `ADelimiter`. A field that opens with `AQuoteChar` runs to its closing quote, a doubled quote
// inside standing for one, the quotes removed; a final delimiter yields a final empty field. Empty text, no fields.
int AddDelimitedTextToList(std::string_view AText, char ADelimiter, std::vector<std::string>& AStringList,
                           char AQuoteChar = '"');
std::vector<std::string> Split(char ADelimiter, std::string_view AString);

// Replaces `OldPattern` once or everywhere, optionally ignoring the case of ASCII and Latin-1 letters. One search,
// one allocation; the unchanged parts keep their case. An empty pattern replaces nothing.
std::string FastStringReplace(std::string_view S, std::string_view OldPattern, std::string_view NewPattern,
                              bool ReplaceAll = true, bool IgnoreCase = false);
// The same length in bytes, with ASCII letters and the Latin-1 letters of U+00E0 to U+00FE in upper case.
std::string UpperLatin1(std::string_view text);

constexpr bool CharIsAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool CharIsNum(char c) { return c >= '0' && c <= '9'; }
constexpr bool CharIsAlphaNum(char c) { return CharIsAlpha(c) || CharIsNum(c); }
constexpr bool CharIsHexa(char c) { return CharIsNum(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
constexpr bool CharIsBase64(char c) { return CharIsAlphaNum(c) || c == '+' || c == '/'; }
// True for the empty text.
bool StrIsAlphaNum(std::string_view AString);
bool StrIsHexa(std::string_view AString);
// False for the empty text.
bool StrIsNumber(std::string_view AString);
// Non-empty, a multiple of 4 long, at most two "=" at the end and Base64 characters before them.
bool StrIsBase64(std::string_view AString);
std::string OnlyNumber(std::string_view AValue);
std::string OnlyAlphaNum(std::string_view AValue);

// One code page 1252 byte without its accent (Ç to C, Ø to the digit 0, ß to B, ÷ to "/"); others unchanged.
char TiraAcento(char AChar);
// Accented letters to plain ones through TiraAcento, then every character but backspace, LF, CR and printable
// ASCII becomes a blank: the result is ASCII.
std::string TiraAcentos(std::string_view AString);

// CR LF and lone CR become LF, then every LF becomes `NewLineBreak` (unless that is LF). A text of blanks and
// control characters only comes back unchanged.
std::string ChangeLineBreak(std::string_view AText, std::string_view NewLineBreak = ";");
// The text as one line of a log: each CR and LF written as the two characters "\r" or "\n", so that a text from
// outside cannot start a line that reads like one of the log's own.
std::string LogLine(std::string_view text);
// Lines of at most `Colunas` characters, each ended by LF, never cut right after "<" or "</" (such a line runs two
// characters over). At most `NumMaxLinhas` lines (0: no limit); `PadLinhas` fills each line with blanks.
std::string AjustaLinhas(std::string_view Texto, int Colunas = 40, int NumMaxLinhas = 0, bool PadLinhas = false);

// Trimmed of blanks and control characters at both ends (bytes up to 32).
std::string_view Trim(std::string_view text);

}  // namespace tarvo
