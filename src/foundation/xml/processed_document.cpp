#include "foundation/xml/processed_document.h"

#include "foundation/fiscal/access_key.h"
#include "foundation/fiscal/time_zone.h"
#include "foundation/text/strings.h"
#include "foundation/xml/namespaces.h"
#include "foundation/xml/reader.h"
#include "platform/file_system.h"

namespace tarvo {
namespace {

bool FileExists(const std::string& path) { return !path.empty() && platform::FileExists(path); }

std::string LoadText(const std::string& path) {
  TLeitor file;
  file.CarregarArquivo(path);
  return std::string(file.Arquivo());
}

void AppendField(std::string& xml, std::string_view tag, std::string_view value) {
  xml += '<';
  xml += tag;
  xml += '>';
  xml += EscapeXml(value);
  xml += "</";
  xml += tag;
  xml += '>';
}

// The first element `tag` inside `source` (any prefix), its content copied as it stands, its tags written even when
// the reply lacks it.
void CopyField(std::string& xml, std::string_view tag, const XmlElement& source) {
  xml += "<" + std::string(tag) + ">";
  xml += source.Find(tag).Content();
  xml += "</" + std::string(tag) + ">";
}

// The access key of a document of `family`: the Id of its information group without the family's prefix, however
// the attribute is quoted or spaced.
std::string DocumentKey(std::string_view document, std::string_view family) {
  const std::string info = family == "CTe" ? "infCte" : "inf" + std::string(family);
  const std::string id = XmlElement::Document(document).Find(info).Attribute("Id");
  return id.starts_with(family) ? id.substr(family.size()) : std::string();
}

std::string ProtocolStart(std::string_view family, std::string_view version, std::string_view id) {
  std::string xml = "<" + XmlTag("prot" + std::string(family), {{"versao", version}}) + ">";
  xml += id.empty() ? "<infProt>" : "<" + XmlTag("infProt", {{"Id", id}}) + ">";
  return xml;
}

// The protocol of a situation reply from `part`, its infProt or infCanc, with its fields and Id; the values are
// copied as they stand. The reply's own status (a manifest since closed answers 132) is never the protocol's.
std::string SituationProtocol(const ProcessedLayout& layout, std::string_view version, const XmlElement& part) {
  const std::string family(layout.family);
  std::string protocol = ProtocolStart(family, version, part.Attribute("Id"));
  for (const std::string& field :
       {std::string("tpAmb"), std::string("verAplic"), "ch" + family, std::string("dhRecbto"), std::string("nProt"),
        std::string("digVal"), std::string("cStat"), std::string("xMotivo")}) {
    CopyField(protocol, field, part);
  }
  protocol += "</infProt>";
  if (!part.Find("cMsg").Content().empty()) {
    protocol += "<infFisco>";
    CopyField(protocol, "cMsg", part);
    CopyField(protocol, "xMsg", part);
    protocol += "</infFisco>";
  }
  protocol += "</prot" + family + ">";
  return protocol;
}

}  // namespace

std::string ProcessedDocument::ProtocolXml(std::string_view family, std::string_view version, std::string_view key,
                                           std::string_view received) const {
  std::string xml = ProtocolStart(family, version, Id);
  AppendField(xml, "tpAmb", TpAmbToStr(tpAmb));
  AppendField(xml, "verAplic", verAplic);
  AppendField(xml, "ch" + std::string(family), key);
  AppendField(xml, "dhRecbto", received.empty() ? DateTimeTodh(dhRecbto) : std::string(received));
  AppendField(xml, "nProt", nProt);
  AppendField(xml, "digVal", digVal);
  AppendField(xml, "cStat", std::to_string(cStat));
  AppendField(xml, "xMotivo", xMotivo);
  xml += "</infProt>";
  if (cMsg > 0 || !xMsg.empty()) {
    xml += "<infFisco>";
    AppendField(xml, "cMsg", std::to_string(cMsg));
    AppendField(xml, "xMsg", xMsg);
    xml += "</infFisco>";
  }
  xml += "</prot" + std::string(family) + ">";
  return xml;
}

std::string ProcessedDocument::ReadProtocol(std::string_view family, const XmlElement& protocol) {
  const XmlElement info = protocol.Name() == "infProt" ? protocol : protocol.Child("infProt");
  tpAmb = info.Code("tpAmb", kAmbientes);
  verAplic = info.Text("verAplic");
  dhRecbto = info.DateAndTime("dhRecbto");
  nProt = info.Text("nProt");
  digVal = info.Text("digVal");
  cStat = info.Int("cStat");
  xMotivo = info.Text("xMotivo");
  // The authority's message comes in its own group, or among the protocol's fields.
  const XmlElement message = protocol.Child("infFisco") ? protocol.Child("infFisco") : info;
  cMsg = message.Int("cMsg");
  xMsg = message.Text("xMsg");
  return info.Text("ch" + std::string(family));
}

bool ProcessedDocument::Build(const ProcessedLayout& layout, const Sources& sources) {
  TGerador& g = Gerador;
  g.ListaDeAlertas.clear();
  const std::string family(layout.family);

  if (sources.document.empty() && sources.protocol.empty()) {
    // From files: the document, and its protocol from a reply or from the fields above.
    const std::string kept_protocol_number = nProt;
    nProt.clear();
    std::string document;
    std::string protocol;
    if (!FileExists(sources.document_path)) {
      g.wAlerta("XR04", family, family, kAlertFileNotFound);
    } else {
      document = LoadText(sources.document_path);
    }
    sources.key = DocumentKey(document, family);
    if (Trim(sources.key).empty()) g.wAlerta("XR01", "ID/" + family, "Numero da chave do " + family, kAlertNoValue);

    const bool receipt = !sources.receipt_reply_path.empty();
    const bool situation = !sources.situation_reply_path.empty();
    if (!receipt && !situation) {
      if (sources.key.empty()) {
        g.wAlerta("XR06", "RECIBO/SITUAÇÃO", "RECIBO/SITUAÇÃO", kAlertFileNotFound);
      } else {
        nProt = kept_protocol_number;
        // The receipt as the schemas take it: with its offset, the stated one or that of the key's state.
        protocol =
            ProtocolXml(family, Versao, sources.key, DateTimeWithTimeZone(dhRecbto, ExtrairUFChaveAcesso(sources.key)));
      }
    } else if (receipt && !situation) {
      if (!FileExists(sources.receipt_reply_path)) {
        g.wAlerta("XR06", "PROTOCOLO", "PROTOCOLO", kAlertFileNotFound);
      } else {
        TLeitor reply;
        reply.CarregarArquivo(sources.receipt_reply_path);
        const std::string group = "prot" + family;
        for (int item = 1;; ++item) {
          const std::string_view found = reply.rExtrai(1, group, {}, item);
          if (found.empty()) break;
          if (reply.rCampo(tcStr, "ch" + family).AsText() == sources.key) nProt = reply.rCampo(tcStr, "nProt").AsText();
          if (Trim(nProt).empty()) {
            g.wAlerta("XR01", "PROTOCOLO/" + family, "Numero do protocolo", kAlertNoValue);
            continue;
          }
          protocol = ElementInItsNamespace(reply.Arquivo(), found);
          g.ListaDeAlertas.clear();
          break;
        }
      }
    } else if (situation && !receipt) {
      if (!FileExists(sources.situation_reply_path)) {
        g.wAlerta("XR06", "SITUAÇÃO", "SITUAÇÃO", kAlertFileNotFound);
      } else {
        // Read by the structure, so that a reply written with a namespace prefix gives its fields too.
        const std::string text = LoadText(sources.situation_reply_path);
        const XmlElement reply = XmlElement::Document(text);
        XmlElement part;
        if (Trim(reply.Find("cStat").Content()) == "101") part = reply.Find("infCanc");
        if (!part) part = reply.Find("infProt");
        if (!part) {
          // A reply without a protocol (a document the authority does not know) has nothing to join.
          g.wAlerta("XR01", "PROTOCOLO/" + family, "Numero do protocolo", kAlertNoValue);
        } else {
          protocol = SituationProtocol(layout, Versao, part);
        }
      }
    }
    // A number found in a reply wins; otherwise the caller's stays.
    if (nProt.empty()) nProt = kept_protocol_number;
    sources.document = std::move(document);
    sources.protocol = std::move(protocol);
  }

  // A document without its protocol, or the reverse, is nothing to build: a failure, never an empty success.
  if (g.ListaDeAlertas.empty() && sources.document.empty()) g.wAlerta("XR01", family, family, kAlertNoValue);
  if (g.ListaDeAlertas.empty() && sources.protocol.empty()) {
    g.wAlerta("XR01", "prot" + family, "Protocolo do " + family, kAlertNoValue);
  }
  if (!g.ListaDeAlertas.empty()) return false;

  sources.key = DocumentKey(sources.document, family);
  const ProcessedLayout::Names names = layout.names(sources.key);
  // The document element exactly as signed, whatever surrounded it.
  std::string element(CutElement(sources.document, names.element));
  if (element.empty()) {
    g.ArquivoFormatoXML.clear();
    g.wAlerta("XR02", names.element, names.element, kAlertInvalid);
    return false;
  }
  // A protocol text must hold the protocol: a reply without one, or a foreign text, would pass for it and be saved.
  const std::string_view protocol = CutElement(sources.protocol, "prot" + family);
  if (protocol.empty()) {
    g.ArquivoFormatoXML.clear();
    g.wAlerta("XR02", "prot" + family, "Protocolo do " + family, kAlertInvalid);
    return false;
  }
  // A protocol of another document (another key, or a digest that is not the one the document's own signature
  // states) would make a processed document that attests what the authority never received.
  const XmlElement info = XmlElement::Document(protocol).Child().Child("infProt");
  const std::string protocol_key = info.Text("ch" + family);
  if (!protocol_key.empty() && protocol_key != sources.key) {
    g.ArquivoFormatoXML.clear();
    g.wAlerta("XR07", "ch" + family, "Chave do protocolo (" + protocol_key + ") não é a do " + family, kAlertInvalid);
    return false;
  }
  const std::string dig_val = info.Text("digVal");
  // A protocol that names neither a key nor a digest attests nothing of this document.
  if (protocol_key.empty() && dig_val.empty()) {
    g.ArquivoFormatoXML.clear();
    g.wAlerta("XR07", "prot" + family, "Protocolo sem ch" + family + " e sem digVal: não é o do " + family,
              kAlertInvalid);
    return false;
  }
  const std::string own_digest = XmlElement::Document(element)
                                     .Child()
                                     .Child("Signature")
                                     .Child("SignedInfo")
                                     .Child("Reference")
                                     .Text("DigestValue");
  if (!dig_val.empty() && dig_val != own_digest) {
    g.ArquivoFormatoXML.clear();
    g.wAlerta("XR07", "digVal", "Digest do protocolo não é o da assinatura do " + family, kAlertInvalid);
    return false;
  }
  const std::size_t name_end = element.find_first_of(" \t\r\n/>");
  if (element.substr(0, element.find('>')).find("xmlns=") == std::string::npos) {
    // Cut out of a wrapper that declared the namespace for it.
    element.insert(name_end, " xmlns=\"" + EscapeXml(layout.xmlns) + "\"");
  }
  g.ArquivoFormatoXML.clear();
  g.wGrupo(R"(?xml version="1.0" encoding="UTF-8"?)", {}, false);
  g.wGrupo(XmlTag(names.wrapper, {{"versao", Versao}, {"xmlns", layout.xmlns}}));
  g.wTexto(element);
  g.wTexto(protocol);
  g.CloseGroup(names.wrapper);
  return g.ListaDeAlertas.empty();
}

}  // namespace tarvo
