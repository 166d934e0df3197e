// What becomes of a document that the authority processed when it cannot be stored: the authority's answer still
// reaches the host, with the reason after it, and the call goes on.
#pragma once

#include <functional>
#include <string>

namespace tarvo {

// Runs `store`, which joins and stores a processed document and reports a failure through the component
// (GerarException), and returns why nothing was stored: the message of what it threw, or "Erro ao salvar." when the
// log handler took the report and `store` gave false. Empty when it stored, or kept what was there.
std::string StoringFailure(const std::function<bool()>& store);

}  // namespace tarvo
