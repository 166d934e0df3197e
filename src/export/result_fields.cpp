/*
 * Prepares texts for results split on "|". XML keeps its meaning through a character reference,
 * while other text, a failure's message included, gets a dash. The reason builders append a
 * storing failure to the authority's reason and replace no bar themselves, so what they return
 * still has to pass through TextField before it joins a field list.
 */
#include "export/result_fields.h"

#include <algorithm>

namespace tarvo::exports {

std::string XmlField(std::string_view xml) {
  constexpr std::string_view kOpen = "<![CDATA[", kClose = "]]>";
  std::string field;
  field.reserve(xml.size());
  std::size_t at = 0;
  while (at < xml.size()) {
    if (xml.compare(at, kOpen.size(), kOpen) == 0) {
      // A reference inside a section would be text of its own: the section ends before the bar and starts again.
      const std::size_t end = xml.find(kClose, at + kOpen.size());
      // A section with no end mark runs to the end of the text, so the bars in it are still
      // treated as section content.
      const std::size_t stop = end == std::string_view::npos ? xml.size() : end + kClose.size();
      for (const char c : xml.substr(at, stop - at)) {
        // A section holding a|b comes out as two sections, a and b, with the reference between
        // them.
        field += c == '|' ? "]]>&#124;<![CDATA[" : std::string(1, c);
      }
      at = stop;
      continue;
    }
    field += xml[at] == '|' ? "&#124;" : std::string(1, xml[at]);
    ++at;
  }
  return field;
}

std::string TextField(std::string_view text) {
  std::string field(text);
  std::replace(field.begin(), field.end(), '|', '-');
  return field;
}

std::string FailureText(std::exception_ptr failure) { return TextField(FailureMessage(failure)); }

std::string RegisteredEventReason(std::string_view reason, std::string_view saving_failure) {
  if (saving_failure.empty()) return std::string(reason);
  return std::string(reason) + " - O evento registrado não foi gravado: " + std::string(saving_failure);
}

std::string QueryReason(std::string_view reason, std::string_view saving_failures) {
  if (saving_failures.empty()) return std::string(reason);
  return std::string(reason) + " - " + std::string(saving_failures);
}

std::string ProcessedDocumentReason(std::string_view reason, std::string_view saving_failure) {
  if (saving_failure.empty()) return std::string(reason);
  return std::string(reason) + " - O documento processado não foi gravado: " + std::string(saving_failure);
}

}  // namespace tarvo::exports
