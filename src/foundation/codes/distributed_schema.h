// What kind of document the distribution service delivered.
#pragma once

#include <string_view>

namespace tarvo {

enum TSchemaDFe : int {
  schresNFe,
  schresEvento,
  schprocNFe,
  schprocEventoNFe,
  schresCTe,
  schprocCTe,
  schprocCTeOS,
  schprocEventoCTe,
  schresMDFe,
  schprocMDFe,
  schprocEventoMDFe,
  schresBPe,
  schprocBPe,
  schprocEventoBPe,
  schprocGTVe
};

// The kind named by a schema file name such as "procCTe_v3.00.xsd". Throws Exception for an unknown one.
TSchemaDFe StrToSchemaDFe(std::string_view s);

}  // namespace tarvo
