// Which answer of the event service's reply is the one to the event that was sent. A reply may answer another
// document or another event of it; its first answer is then no answer of the event sent, which was not registered
// by it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/codes/event_types.h"
#include "foundation/core/errors.h"

namespace tarvo::exports {

// An event as sent, or an answer as the reply names it: the document's key, the event's type and sequence.
struct EventNames {
  std::string key;
  // The type's six-digit code: as sent, or as the answer writes it (a code that this library does not know, or the
  // empty text of an element without a value, is still a type other than the one sent); none in an answer without
  // tpEvento.
  std::optional<std::string> type;
  int sequence = 0;  // 0 in an answer that names none
};

// True when an answer with `names` and status `status` answers `sent`: the key it names is the event's, and so are
// the type and sequence that it names. A refusal may name none of the three, as the layout allows; a registration
// (134 to 136) names its key and its type.
bool AnswersEvent(const EventNames& names, int status, const EventNames& sent);

// The failure of a reply none of whose answers is for `sent`, with what each answered (`answered`, one text each);
// `document` names the family ("CT-e").
Exception NoAnswerForEvent(std::string_view document, const EventNames& sent, const std::vector<std::string>& answered);

// The answer to `sent` among the reply items `answers` (a TRetInfEventoCollection of either family); `key_of` gives
// an answer's key. Throws NoAnswerForEvent when none is for `sent`.
template <class Answers, class KeyOf>
auto& AnswerTo(Answers& answers, const EventNames& sent, KeyOf key_of, std::string_view document) {
  std::vector<std::string> answered;
  for (auto& item : answers) {
    auto& answer = item.RetInfEvento;
    const EventNames names{std::string(key_of(answer)), answer.tpEventoInformado, answer.nSeqEvento};
    if (AnswersEvent(names, answer.cStat, sent)) return answer;
    answered.push_back(std::to_string(answer.cStat) + " - " + answer.xMotivo +
                       (names.key.empty() ? std::string() : ", do " + std::string(document) + " " + names.key) +
                       (!names.type           ? std::string()
                        : names.type->empty() ? std::string(", evento sem código")
                                              : ", evento " + *names.type) +
                       (names.sequence == 0 ? std::string() : ", sequência " + std::to_string(names.sequence)));
  }
  throw NoAnswerForEvent(document, sent, answered);
}

}  // namespace tarvo::exports
