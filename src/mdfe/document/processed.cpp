#include "mdfe/document/processed.h"

#include "foundation/xml/element.h"

namespace tarvo::mdfe {
namespace {

ProcessedLayout::Names ManifestNames(std::string_view /*key*/) { return {"mdfeProc", "MDFe"}; }

constexpr ProcessedLayout kLayout{"MDFe", kMDFeNamespace, ManifestNames, true};

}  // namespace

// Whatever is given must hold a manifest and its protocol, each found by name: an empty or foreign text would
// otherwise pass for a processed document and be saved as one.
bool TProcMDFe::GerarXML() {
  Gerador.ArquivoFormatoXML.clear();
  if (XML_MDFe.empty() && XML_Prot.empty()) {
    return Build(kLayout, {PathMDFe, PathRetConsReciMDFe, PathRetConsSitMDFe, chMDFe, XML_MDFe, XML_Prot});
  }
  Gerador.ListaDeAlertas.clear();
  std::string protocol(CutElement(XML_Prot, "protMDFe"));
  if (CutElement(XML_MDFe, "MDFe").empty()) Gerador.wAlerta("XR02", "MDFe", "MDFe", kAlertInvalid);
  if (protocol.empty()) Gerador.wAlerta("XR02", "protMDFe", "Protocolo do MDFe", kAlertInvalid);
  if (!Gerador.ListaDeAlertas.empty()) return false;
  return Build(kLayout, {PathMDFe, PathRetConsReciMDFe, PathRetConsSitMDFe, chMDFe, XML_MDFe, protocol});
}

}  // namespace tarvo::mdfe
