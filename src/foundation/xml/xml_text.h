// The XML declaration, and cutting pieces out of XML or HTML text. Nothing here throws or unescapes: what is missing
// gives the empty text or the input unchanged.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

inline constexpr std::string_view kUtf8Declaration = R"(<?xml version="1.0" encoding="UTF-8"?>)";

// True when the first 50 characters declare UTF-8.
bool XmlEhUTF8(std::string_view AXML);
// The bytes to save or send: unchanged when they declare UTF-8, else under kUtf8Declaration instead of their own.
std::string ConverteXMLtoUTF8(std::string_view AXML);
// A text that declares UTF-8, decoded and without its declaration; any other unchanged.
std::string ConverteXMLtoNativeString(std::string_view AXML);

// The first "<?" through the next "?>".
std::string ObtemDeclaracaoXML(std::string_view AXML);
// Without the first occurrence of that text, or without all of them.
std::string RemoverDeclaracaoXML(std::string_view AXML, bool aTodas = false);
std::string InserirDeclaracaoXMLSeNecessario(std::string_view AXML, std::string_view ADeclaracao = kUtf8Declaration);

// The raw content of the first element `Chave`, or with `MantemChave` the whole element. With `PermitePrefixo`, an
// element with a namespace prefix serves when there is none without. This is a plain text search, which also looks
// inside CDATA sections; CutElement (element.h) goes by the structure.
std::string SeparaDados(std::string_view AString, std::string_view Chave, bool MantemChave = false,
                        bool PermitePrefixo = true, bool AIgnoreCase = true);
// The first non-blank result among the names, trimmed.
std::string SeparaDadosArray(const std::vector<std::string_view>& AArray, std::string_view AString,
                             bool MantemChave = false, bool PermitePrefixo = true, bool AIgnoreCase = true);
std::string LerTagXML(std::string_view AXML, std::string_view ATag, bool IgnoreCase = true);

// The next tag at or after `PosIni`, in lower case, and its position. Positions count bytes from 1; 0 means none.
void AcharProximaTag(std::string_view ABinaryString, std::size_t PosIni, std::string& ATag, std::size_t& PosTag);
// The text without its tags.
std::string StripHTML(std::string_view AHTMLString);

}  // namespace tarvo
