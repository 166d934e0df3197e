// The CT-e reader over received bytes: a document, signed or processed, as any issuer may have written it.
#include "cte/document/model.h"
#include "cte/document/reader.h"
#include "foundation/xml/escape.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tarvo::fuzz::Expected([&] {
    tarvo::cte::TCTe cte;
    tarvo::cte::TCTeR reader(cte);
    reader.Leitor.SetArquivo(tarvo::TextForReader(tarvo::fuzz::Text(data, size)));
    reader.LerXml();
  });
  return 0;
}
