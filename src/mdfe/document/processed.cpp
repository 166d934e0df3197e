/*
 * Wraps a manifest and its protocol in one mdfeProc text through the inherited Build, and moves
 * the protocol of a reply into the one a manifest holds.
 */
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

void TProcMDFe::TakeProtocol(const TProcMDFe& protocol, const std::string& key, const std::string& text) {
  tpAmb = protocol.tpAmb;
  verAplic = protocol.verAplic;
  // The key comes from the argument, so protocol.chMDFe is not used; XML_MDFe and the paths stay
  // as they were.
  chMDFe = key;
  dhRecbto = protocol.dhRecbto;
  nProt = protocol.nProt;
  digVal = protocol.digVal;
  cStat = protocol.cStat;
  xMotivo = protocol.xMotivo;
  cMsg = protocol.cMsg;
  xMsg = protocol.xMsg;
  Id = protocol.Id;
  XML_Prot = text;
}

}  // namespace tarvo::mdfe
