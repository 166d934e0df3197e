#include "mdfe/document/processed.h"

namespace tarvo::mdfe {
namespace {

ProcessedLayout::Names ManifestNames(std::string_view /*key*/) { return {"mdfeProc", "MDFe"}; }

constexpr ProcessedLayout kLayout{"MDFe", kMDFeNamespace, ManifestNames};

}  // namespace

bool TProcMDFe::GerarXML() {
  Gerador.ArquivoFormatoXML.clear();
  return Build(kLayout, {PathMDFe, PathRetConsReciMDFe, PathRetConsSitMDFe, chMDFe, XML_MDFe, XML_Prot});
}

}  // namespace tarvo::mdfe
