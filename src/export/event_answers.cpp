#include "export/event_answers.h"

#include "foundation/text/strings.h"
#include "framework/documents/status_codes.h"

namespace tarvo::exports {

bool AnswersEvent(const EventNames& names, int status, const EventNames& sent) {
  const std::string_view key = Trim(names.key);
  const bool registration = StatusIn(kStatusEventoRegistrado, status);
  if (key.empty() ? registration : key != Trim(sent.key)) return false;
  // A registration names the event it registers: its key and its type.
  if (names.type ? Trim(*names.type) != Trim(sent.type.value_or(std::string())) : registration) return false;
  return names.sequence == 0 || names.sequence == sent.sequence;
}

Exception NoAnswerForEvent(std::string_view document, const EventNames& sent,
                           const std::vector<std::string>& answered) {
  std::string answers;
  for (const std::string& text : answered) answers += (answers.empty() ? "" : "; ") + text;
  return Exception("A resposta da SEFAZ não é a do evento enviado (evento " + sent.type.value_or(std::string()) +
                   ", sequência " + std::to_string(sent.sequence) + ", do " + std::string(document) + " " + sent.key +
                   "): ela responde " + (answers.empty() ? std::string("sem nenhum evento") : answers) +
                   ". O evento não foi dado por registrado: consulte a situação do " + std::string(document) +
                   " antes de enviá-lo outra vez.");
}

}  // namespace tarvo::exports
