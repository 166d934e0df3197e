/*
 * Builds the opening text of a request's root group and the time-based file names.
 */
#include "foundation/messages/message_frame.h"

#include "foundation/text/xml_filter.h"
#include "foundation/values/date_text.h"
#include "foundation/values/date_time.h"

namespace tarvo {

std::string MessageRootTag(std::string_view name, std::string_view name_space, std::string_view version) {
  std::string tag(name);
  if (!name_space.empty()) tag += " " + std::string(name_space);
  // The version alone is escaped: the namespace is already markup, with quotes of its own.
  return tag + " versao=\"" + EscapeXml(version) + "\"";
}

std::string TimestampedFileName(std::string_view suffix) { return DTtoS(DateTime::Now()) + std::string(suffix); }

}  // namespace tarvo
