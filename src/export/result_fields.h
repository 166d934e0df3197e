// The fields of a result joined by "|": a host splits the result on "|", so a field must hold none, or every field
// after it shifts.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "export/boundary.h"

namespace tarvo::exports {

// A field that holds XML: every "|" is written as the character reference "&#124;" (a CDATA section is closed
// around it), which any parser reads as the same XML.
std::string XmlField(std::string_view xml);
// Any other field, a failure's message included: every "|" becomes "-".
std::string TextField(std::string_view text);

// A failure's message in place of a field list: a host tells it from the fields by the absence of "|", and the
// message may quote what a server sent.
std::string FailureText(std::exception_ptr failure);

// Guard, for the exports whose result is a field list.
template <class Work>
TarvoText FieldsGuard(Work&& work) noexcept {
  try {
    return ReturnText(work());
  } catch (...) {
    return ReturnText(FailureText(std::current_exception()));
  }
}

// The reason of a registered event's answer: the authority's, and after it why its processed event was not stored
// when it was not (`saving_failure`), so that the host does not send the event again.
std::string RegisteredEventReason(std::string_view reason, std::string_view saving_failure);
// The same for an answer that brought a processed document (an authorisation, a denial) that was not stored.
std::string ProcessedDocumentReason(std::string_view reason, std::string_view saving_failure);

// The reason of a situation query's answer: the authority's, and after it why something the reply carried (an
// event, the combined file) was not stored, when it was not.
std::string QueryReason(std::string_view reason, std::string_view saving_failures);

}  // namespace tarvo::exports
