#include "mdfe/document/query_replies.h"

#include "foundation/core/errors.h"
#include "foundation/xml/field_reading.h"
#include "foundation/xml/namespaces.h"

namespace tarvo::mdfe {
namespace {

// The status block that every reply begins with.
template <class Reply>
void ReadStatus(const XmlElement& root, Reply& reply) {
  reply.versao = root.Attribute("versao");
  reply.tpAmb = root.Code("tpAmb", kAmbientes);
  reply.verAplic = root.Text("verAplic");
  reply.cStat = root.Int("cStat");
  reply.xMotivo = root.Text("xMotivo");
  reply.cUF = root.Int("cUF");
}

// A field at any depth below `root`.
ReadValue DeepField(const XmlElement& root, TkfnTipoCampo type, std::string_view name) {
  return ReadField(type, name, root.FindField(name).Content());
}

// Status codes whose reply carries the manifest's protocol; 150 is an authorisation out of time.
bool CarriesProtocol(int cStat) { return cStat == 100 || cStat == 101 || cStat == 132 || cStat == 150; }

// The situation reply's schema makes protMDFe and procEventoMDFe wrappers that hold the element itself (any element,
// which is the signed protMDFe or procEventoMDFe); other replies, and other authorities, give the element flat. The
// element meant, in either form.
XmlElement Unwrapped(const XmlElement& element) {
  const XmlElement inner = element.Child(element.Name());
  return inner ? inner : element;
}

}  // namespace

bool TRetConsSitMDFe::LerXml() {
  try {
    const XmlElement root = Leitor.Root().Find("retConsSitMDFe");
    if (!root) return false;
    ReadStatus(root, *this);
    if (CarriesProtocol(cStat)) {
      if (const XmlElement prot = Unwrapped(root.Find("protMDFe"))) {
        // Ready for the processed document, with the namespaces it took from the reply.
        XMLprotMDFe = ElementInItsNamespace(Leitor.Arquivo(), prot.Raw());
        if (const XmlElement info = prot.Child("infProt")) {
          protMDFe.chMDFe = protMDFe.ReadProtocol("MDFe", prot);
          protMDFe.Id = info.Attribute("Id");
          chMDFe = protMDFe.chMDFe;
        }
      }
    }
    procEventoMDFe.Clear();
    for (const XmlElement& event : Leitor.Root().FindAll("procEventoMDFe")) {
      procEventoMDFe.New().XML = ElementInItsNamespace(Leitor.Arquivo(), Unwrapped(event).Raw());
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool TRetConsMDFeNaoEnc::LerXml() {
  try {
    const XmlElement root = Leitor.Root().Find("retConsMDFeNaoEnc");
    if (!root) return false;
    ReadStatus(root, *this);
    InfMDFe.Clear();
    for (const XmlElement& item : root.Children("infMDFe")) {
      TRetInfMDFeCollectionItem& open = InfMDFe.New();
      open.chMDFe = item.Text("chMDFe");
      open.nProt = item.Text("nProt");
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool TretEnvMDFe::LerXml() {
  try {
    const XmlElement root = Leitor.Root().Find("retEnviMDFe");
    if (!root) return false;
    ReadStatus(root, *this);
    infRec.nRec = DeepField(root, tcStr, "nRec").AsText();
    infRec.dhRecbto = DeepField(root, tcDatHor, "dhRecbto").AsDateTime();
    infRec.tMed = DeepField(root, tcInt, "tMed").AsInt();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace tarvo::mdfe
