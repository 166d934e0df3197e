// The integrator's replies, which another program leaves in a folder: the status block, the payment validator's
// answers, and the masking of their secrets before a reply reaches the log.
#include <string>

#include "framework/integrator/envelope.h"
#include "framework/integrator/log_masking.h"
#include "framework/integrator/payment_messages.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = tarvo::fuzz::Text(data, size);
  tarvo::TIntegradorResposta status;
  status.LerResposta(text);
  (void)tarvo::MaskValidatorSecrets(text);

  tarvo::fuzz::Expected([&] { tarvo::TEnviarPagamento().SetAsXMLString(text); });
  tarvo::TRespostaPagamento().SetAsXMLString(text);
  tarvo::TRespostaStatusPagamento().SetAsXMLString(text);
  tarvo::TRespostaVerificarStatusValidador().SetAsXMLString(text);
  tarvo::TRetornoRespostaFiscal().SetAsXMLString(text);
  return 0;
}
