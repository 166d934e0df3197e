// Byte texts made readable, compared or scrambled.
#pragma once

#include <string>
#include <string_view>

namespace tarvo {

// Bytes 32 to 126 as they are, the usual control codes by name in brackets ("[CR]", "[LF]", "[TAB]"...), every
// other byte as its decimal value in brackets ("[200]").
std::string TranslateUnprintable(std::string_view ABinaryString);

// XORs the bytes with the repeated key, but leaves a byte that equals its key byte unchanged, so no zero byte
// appears; the same call undoes it for any text without zero bytes. An empty text or key changes nothing.
std::string StrCrypt(std::string_view AString, std::string_view StrChave);

// 0 for equal trimmed texts; otherwise positive when the first version is higher. Parts (split by `Delimiter`) are
// compared from the left, an earlier part outweighing the later ones; digits compare as numbers of up to nine
// digits, a missing part counts as zeros. 1.2.3 against 1.10.0 gives -9.
double CompareVersions(std::string_view VersionStr1, std::string_view VersionStr2, std::string_view Delimiter = ".");

}  // namespace tarvo
