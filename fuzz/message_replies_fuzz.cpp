// The replies that every document family shares: service status, lot receipt and taxpayer registry. Their readers
// report a reply they cannot read as false and never throw.
#include <string>

#include "foundation/messages/receipt_query.h"
#include "foundation/messages/service_status.h"
#include "foundation/messages/taxpayer_registry.h"
#include "foundation/xml/escape.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = tarvo::TextForReader(tarvo::fuzz::Text(data, size));
  for (const char* family : {"CTe", "MDFe"}) {
    tarvo::TRetConsStatServ status(family);
    status.Leitor.SetArquivo(text);
    status.LerXml();
    tarvo::TRetConsReciDFe receipt(family);
    receipt.Leitor.SetArquivo(text);
    receipt.LerXML();
  }
  tarvo::TRetConsCad registry;
  registry.Leitor.SetArquivo(text);
  registry.LerXML();
  return 0;
}
