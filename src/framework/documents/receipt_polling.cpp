#include "framework/documents/receipt_polling.h"

#include <algorithm>
#include <cstdint>

#include "platform/clock.h"

namespace tarvo {

bool PollReceipt(const TWebServicesConf& settings, const std::function<bool()>& ask,
                 const std::function<bool()>& stop) {
  if (settings.AguardarConsultaRet > 0) platform::SleepMilliseconds(static_cast<int>(settings.AguardarConsultaRet));
  const int interval = static_cast<int>(std::max<std::uint32_t>(1000, settings.IntervaloTentativas()));
  bool in_processing = ask();
  for (int tries = 0; in_processing && !(stop && stop()) && tries < settings.Tentativas(); ++tries) {
    platform::SleepMilliseconds(interval);
    in_processing = ask();
  }
  return in_processing;
}

}  // namespace tarvo
