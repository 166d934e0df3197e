#include "foundation/xml/signature.h"

namespace tarvo {
namespace {

constexpr std::string_view kC14n = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";
constexpr std::string_view kEnveloped = "http://www.w3.org/2000/09/xmldsig#enveloped-signature";
constexpr std::string_view kRsaSha1 = "http://www.w3.org/2000/09/xmldsig#rsa-sha1";
constexpr std::string_view kSha1 = "http://www.w3.org/2000/09/xmldsig#sha1";
constexpr std::string_view kRsaSha256 = "http://www.w3.org/2001/04/xmldsig-more#rsa-sha256";
constexpr std::string_view kSha256 = "http://www.w3.org/2001/04/xmlenc#sha256";
constexpr std::string_view kRsaSha512 = "http://www.w3.org/2001/04/xmldsig-more#rsa-sha512";
constexpr std::string_view kSha512 = "http://www.w3.org/2001/04/xmlenc#sha512";

// The tags after which the block's indentation steps back, so that it reads as the signers write it. The third item
// matches the canonicalisation transform but not the enveloped-signature one.
constexpr std::string_view kOutdentedTags =
    "|Reference URI|SignatureMethod|Transform Algorithm=\"http://www.w3.org/TR|/Transforms|/Reference|";

std::string SelfClosing(std::string_view name, std::string_view algorithm) {
  return XmlTag(name, {{"Algorithm", algorithm}}) + "/";
}

}  // namespace

void TSignature::Clear() {
  URI.clear();
  DigestValue.clear();
  SignatureValue.clear();
  X509Certificate.clear();
}

void TSignature::Assign(const TSignature& Source) {
  URI = Source.URI;
  DigestValue = Source.DigestValue;
  SignatureValue = Source.SignatureValue;
  X509Certificate = Source.X509Certificate;
}

void TSignature::ReadFrom(const XmlElement& parent) {
  const XmlElement signature = parent.Find("Signature");
  URI = signature.Find("Reference").Attribute("URI");
  DigestValue = signature.Find("DigestValue").Value();
  SignatureValue = signature.Find("SignatureValue").Value();
  X509Certificate = signature.Find("X509Certificate").Value();
}

bool TSignature::GerarXML() {
  TGerador& g = Gerador;
  g.ArquivoFormatoXML.clear();
  // The block's groups with attributes stay in the path after they close: each write starts the path afresh, or it
  // would grow with every write of the same document.
  g.ClearGroupPath();
  g.Opcoes.TagVaziaNoFormatoResumido = false;
  g.IgnorarTagIdentacao = kOutdentedTags;

  g.wGrupo(XmlTag("Signature", {{"xmlns", kXmlDsigNamespace}}), "XS01");
  g.wGrupo("SignedInfo", "XS02");
  g.wGrupo(SelfClosing("CanonicalizationMethod", kC14n), "XS03");
  g.wGrupo(SelfClosing("SignatureMethod", kRsaSha1), "XS05");
  g.wGrupo(XmlTag("Reference", {{"URI", URI}}), "XS07");
  g.wGrupo("Transforms", "XS10");
  g.wGrupo(SelfClosing("Transform", kEnveloped), "SX12");
  g.wGrupo(SelfClosing("Transform", kC14n), "SX12");
  g.wGrupo("/Transforms");
  g.wGrupo(SelfClosing("DigestMethod", kSha1), "XS15");
  g.wCampo(tcStr, "XS17", "DigestValue", 0, 999, 1, DigestValue, "Digest Value", false);
  g.wGrupo("/Reference");
  g.wGrupo("/SignedInfo");
  g.wCampo(tcStr, "XS18", "SignatureValue", 0, 999, 1, SignatureValue, "Signature Value", false);
  g.wGrupo("KeyInfo", "XS19");
  g.wGrupo("X509Data", "XS20");
  g.wCampo(tcStr, "XS21", "X509Certificate", 0, 999, 1, X509Certificate, "X509 Certificate", false);
  g.wGrupo("/X509Data");
  g.wGrupo("/KeyInfo");
  g.wGrupo("/Signature");
  return g.ListaDeAlertas.empty();
}

void TSignature::AppendTo(TGerador& document) {
  Gerador.Opcoes.IdentarXML = document.Opcoes.IdentarXML;
  GerarXML();
  document.wTexto(Gerador.ArquivoFormatoXML);
}

std::string SignatureElement(std::string_view URI, bool AddX509Data, std::string_view IdSignature, TSSLDgst Digest) {
  std::string_view method = kRsaSha1;
  std::string_view digest = kSha1;
  if (Digest == dgstSHA256) {
    method = kRsaSha256;
    digest = kSha256;
  } else if (Digest == dgstSHA512) {
    method = kRsaSha512;
    digest = kSha512;
  }
  const std::string reference = URI.empty() ? std::string() : "#" + std::string(URI);

  std::string xml = "<Signature xmlns=\"" + std::string(kXmlDsigNamespace) + "\"";
  xml += IdSignature;
  xml += "><SignedInfo>";
  xml += "<" + XmlTag("CanonicalizationMethod", {{"Algorithm", kC14n}}) + " />";
  xml += "<" + XmlTag("SignatureMethod", {{"Algorithm", method}}) + " />";
  xml += "<" + XmlTag("Reference", {{"URI", reference}}) + ">";
  xml += "<Transforms>";
  xml += "<" + XmlTag("Transform", {{"Algorithm", kEnveloped}}) + " />";
  xml += "<" + XmlTag("Transform", {{"Algorithm", kC14n}}) + " />";
  xml += "</Transforms>";
  xml += "<" + XmlTag("DigestMethod", {{"Algorithm", digest}}) + " />";
  xml += "<DigestValue></DigestValue></Reference></SignedInfo><SignatureValue></SignatureValue><KeyInfo>";
  if (AddX509Data) xml += "<X509Data><X509Certificate></X509Certificate></X509Data>";
  xml += "</KeyInfo></Signature>";
  return xml;
}

}  // namespace tarvo
