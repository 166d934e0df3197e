// The manifest services' replies without events, which promise never to throw: every one reads each input.
#include "foundation/xml/escape.h"
#include "fuzz_input.h"
#include "mdfe/document/query_replies.h"

namespace {

template <typename Reply>
void Read(const std::string& text) {
  Reply reply;
  reply.Leitor.SetArquivo(text);
  reply.LerXml();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = tarvo::TextForReader(tarvo::fuzz::Text(data, size));
  Read<tarvo::mdfe::TRetConsSitMDFe>(text);
  Read<tarvo::mdfe::TRetConsMDFeNaoEnc>(text);
  Read<tarvo::mdfe::TretEnvMDFe>(text);
  return 0;
}
