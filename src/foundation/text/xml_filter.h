// Escaping of XML text and the filter that makes a field's text safe for an element, with its reverse.
#pragma once

#include <string>
#include <string_view>

namespace tarvo {

// Ampersand, less-than, greater-than, double quote and apostrophe as "&amp;", "&lt;", "&gt;", "&quot;", "&#39;".
std::string EscapeXml(std::string_view text);
// One pass over the text, so "&amp;lt;" gives "&lt;" and never "<": the five entities above (and "&apos;"), and
// every character reference, decimal "&#231;" or hexadecimal "&#xE7;", as its character. A reference that names no
// character XML allows (no digits, zero, a surrogate, past U+10FFFF, a control other than TAB, LF and CR) stays as
// it stands, as do other entities, so the result is always valid UTF-8 when the text is.
std::string UnescapeXml(std::string_view text);

// A field's text made safe for an element, in this order: accents removed when `RetirarAcentos`; characters that
// code page 1252 lacks replaced by "?"; control characters that XML forbids blanked; escaped; runs of blanks
// collapsed when `RetirarEspacos`; CR LF, CR and LF replaced by `QuebraLinha` when `SubstituirQuebrasLinha` (an
// empty `QuebraLinha` removes them); trimmed.
std::string FiltrarTextoXML(bool RetirarEspacos, std::string_view aTexto, bool RetirarAcentos = true,
                            bool SubstituirQuebrasLinha = true, std::string_view QuebraLinha = ";");

// What a reader makes of a field's raw content, as XML defines it: each CDATA section's text as it stands, comments
// left out, and everything else unescaped once by UnescapeXml, so that "&amp; <![CDATA[&amp;]]>" reads "& &amp;".
// Trimmed.
std::string ReverterFiltroTextoXML(std::string_view aTexto);

}  // namespace tarvo
