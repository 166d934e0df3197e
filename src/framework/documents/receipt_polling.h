// Polling the receipt of an asynchronous batch, alike for the CT-e and the MDF-e.
#pragma once

#include <functional>

#include "framework/config/web_service_settings.h"

namespace tarvo {

// Waits AguardarConsultaRet, then asks; while `ask` answers true (the batch is still in processing) it waits the
// larger of 1000 ms and IntervaloTentativas and asks again, at most Tentativas more times. `stop`, when given, ends
// the polling after an answer, such as a failure that the log handler took. The waits go through the platform's
// replaceable sleep. Returns the last answer; whatever `ask` throws passes to the caller.
bool PollReceipt(const TWebServicesConf& settings, const std::function<bool()>& ask,
                 const std::function<bool()>& stop = {});

}  // namespace tarvo
