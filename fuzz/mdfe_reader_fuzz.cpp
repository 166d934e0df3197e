// The manifest reader over received bytes: a bare MDFe, or any wrapper with its protocol.
#include "foundation/xml/escape.h"
#include "fuzz_input.h"
#include "mdfe/document/model.h"
#include "mdfe/document/reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tarvo::fuzz::Expected([&] {
    tarvo::mdfe::TMDFe mdfe;
    tarvo::mdfe::TMDFeR reader(mdfe);
    reader.Leitor.SetArquivo(tarvo::TextForReader(tarvo::fuzz::Text(data, size)));
    reader.LerXml();
  });
  return 0;
}
