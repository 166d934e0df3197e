// Cutting a host's file of several documents into one text per document, for both families.
#include "framework/documents/document_split.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = tarvo::fuzz::Text(data, size);
  static const tarvo::DocumentTags kFamilies[] = {{"CTe", {"cteProc", "procCTe"}}, {"MDFe", {"mdfeProc", "procMDFe"}}};
  for (const tarvo::DocumentTags& tags : kFamilies) {
    (void)tarvo::SplitDocuments(text, tags);
  }
  return 0;
}
