// The receipt query of an asynchronous reception, repeated while the authoriser still processes the lot.
#pragma once

#include <functional>

#include "framework/config/web_service_settings.h"

namespace tarvo {

// Waits AguardarConsultaRet, asks once, and asks again while `ask` answers true (the lot is in process), at most
// Tentativas more times, each after the longer of IntervaloTentativas and one second. The waits go through the
// platform's clock, which tests replace. Returns the last answer; what `ask` throws passes through.
bool PollWhileInProcess(const TWebServicesConf& settings, const std::function<bool()>& ask);

}  // namespace tarvo
