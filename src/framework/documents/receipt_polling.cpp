/*
 * Runs a caller's query once and repeats it, with pauses, while it answers true and tries remain.
 */
#include "framework/documents/receipt_polling.h"

#include <algorithm>
#include <cstdint>

#include "platform/clock.h"

namespace tarvo {

bool PollWhileInProcess(const TWebServicesConf& settings, const std::function<bool()>& ask) {
  if (settings.AguardarConsultaRet > 0) platform::SleepMilliseconds(static_cast<int>(settings.AguardarConsultaRet));
  // An interval of 200 is raised to 1000 ms, while 5000 stays as it is.
  const int pause = static_cast<int>(std::max<std::uint32_t>(1000, settings.IntervaloTentativas()));
  bool in_process = ask();
  for (int tries = 0; in_process && tries < settings.Tentativas(); ++tries) {
    platform::SleepMilliseconds(pause);
    in_process = ask();
  }
  return in_process;
}

}  // namespace tarvo
