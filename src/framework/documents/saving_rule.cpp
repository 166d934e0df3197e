#include "framework/documents/saving_rule.h"

#include <exception>
#include <string>

#include "platform/file_system.h"

namespace tarvo {

bool HoldsProtocol(std::string_view xml, std::string_view protocol_element) {
  const std::string open = "<" + std::string(protocol_element);
  for (std::size_t at = xml.find(open); at != std::string_view::npos; at = xml.find(open, at + 1)) {
    const std::size_t next = at + open.size();
    if (next < xml.size() && (xml[next] == '>' || xml[next] == ' ')) return true;
  }
  return false;
}

bool MayReplaceDocument(std::string_view path, std::string_view new_text, std::string_view protocol_element) {
  if (HoldsProtocol(new_text, protocol_element)) return true;
  if (path.empty() || !platform::FileExists(path)) return true;
  try {
    return !HoldsProtocol(platform::ReadWholeFile(path), protocol_element);
  } catch (const std::exception&) {
    return true;
  }
}

}  // namespace tarvo
