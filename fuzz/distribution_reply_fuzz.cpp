// The distribution reply, whose items are documents packed and in Base64. The first byte chooses: with its low bit
// clear the rest is the whole reply; with it set the rest is one item's document, which is packed into a reply here
// so that the readers of the unpacked documents are reached. Bit 1 chooses the family, bits 2-3 the item's schema.
#include <string>

#include "foundation/compression/compression.h"
#include "foundation/messages/distribution.h"
#include "fuzz_input.h"
#include "platform/base64.h"

namespace {

std::string ReplyAround(std::string_view document, const std::string& family, int schema) {
  static const char* const kSchemas[] = {"res", "proc", "procEvento", "resEvento"};
  return "<retDistDFeInt versao=\"1.00\"><tpAmb>2</tpAmb><cStat>138</cStat><ultNSU>000000000000001</ultNSU>"
         "<loteDistDFeInt><docZip NSU=\"000000000000001\" schema=\"" +
         std::string(kSchemas[schema]) + family + "_v4.00.xsd\">" +
         tarvo::platform::Base64Encode(tarvo::GZipCompress(document)) + "</docZip></loteDistDFeInt></retDistDFeInt>";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t options = data[0];
  const std::string_view rest = tarvo::fuzz::Text(data + 1, size - 1);
  const std::string family = (options & 2) != 0 ? "MDFe" : "CTe";
  tarvo::fuzz::Expected([&] {
    tarvo::TRetDistDFeInt reply(family);
    reply.Leitor.SetArquivo((options & 1) != 0 ? ReplyAround(rest, family, options >> 2 & 3) : std::string(rest));
    reply.LerXml();
  });
  return 0;
}
