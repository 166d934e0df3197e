// Escaping whole texts and tags. XML stays raw until a field is read, and each field is unescaped exactly once.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/text/xml_filter.h"

namespace tarvo {

// The text of a start tag without its angle brackets, with the attribute values escaped:
//   XmlTag("infCte", {{"versao", "4.00"}, {"Id", id}})  gives  infCte versao="4.00" Id="..."
std::string XmlTag(std::string_view name,
                   std::initializer_list<std::pair<std::string_view, std::string_view>> attributes);

// With `Decode`: decodes the bytes (UTF-8 when `IsUTF8` and valid, else the host's code page), then unescapes them
// in one pass as UnescapeXml does, and also the named accented letters that some senders write ("&aacute;",
// "&Ccedil;"). Without it: EscapeXml. Never decode XML that is still to be scanned: that is what
// TextForReader is for.
std::string ParseText(std::string_view Texto, bool Decode = true, bool IsUTF8 = true);

// Received bytes as a reader wants them: UTF-8 without a byte-order mark, entities untouched. Only a body that is
// itself escaped XML ("&lt;retCTe ...") or one CDATA section is unwrapped, by one level.
std::string TextForReader(std::string_view bytes);

}  // namespace tarvo
