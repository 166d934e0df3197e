/*
 * Writes the situation request for one access key and reads the authority's reply into plain
 * fields. Both directions work on XML text: the request is left in the generator, while the reader
 * walks the element tree of the text its caller has set. Besides the parsed values, the reader
 * keeps the protocol and each event as XML text, which TCTeConsulta uses for storing.
 */
#include "cte/services/calls/situation_messages.h"

#include "cte/document/codes.h"
#include "foundation/fiscal/access_key.h"
#include "foundation/text/strings.h"
#include "foundation/xml/element.h"
#include "foundation/xml/escape.h"
#include "foundation/xml/namespaces.h"

namespace tarvo::cte {

bool TConsSitCTe::GerarXML() {
  Gerador.Clear();
  Gerador.wGrupo(XmlTag("consSitCTe", {{"xmlns", kNamespaceCTe}, {"versao", Versao}}));
  Gerador.wCampo(tcStr, "EP03", "tpAmb", 1, 1, 1, TpAmbToStr(tpAmb), "Identificação do Ambiente");
  Gerador.wCampo(tcStr, "EP04", "xServ", 9, 9, 1, "CONSULTAR", "Descrição do serviço");
  Gerador.wCampo(tcEsp, "EP05", "chCTe", 44, 44, 1, OnlyNumber(chCTe), "Chave do CTe");
  // The check sees the key as it was set, while the field above is written with its digits only.
  if (!ValidarChave(chCTe)) Gerador.wAlerta("EP05", "chCTe", "Chave do CTe", "Chave do CTe inválida");
  Gerador.wGrupo("/consSitCTe");
  return Gerador.ListaDeAlertas.empty();
}

bool TRetConsSitCTe::LerXml() {
  // Zeroed before parsing, so that an early false leaves no code from a previous read.
  // TCTeConsulta takes a retCancCTe.cStat above zero as a cancellation.
  cStat = 0;
  protCTe.cStat = 0;
  retCancCTe.cStat = 0;
  try {
    const std::string_view reply = Leitor.Arquivo();
    const XmlElement root = XmlElement::Document(reply).Find("retConsSitCTe");
    if (!root) return false;
    versao = root.Attribute("versao");
    tpAmb = root.Code("tpAmb", kAmbientes);
    verAplic = root.Text("verAplic");
    cStat = root.Int("cStat");
    xMotivo = root.Text("xMotivo");
    cUF = root.Int("cUF");

    // The protocol is read whatever the status says: a late authorisation (150) or a cancellation (101, 151, 155)
    // comes with it too.
    if (const XmlElement prot = root.Find("protCTe")) {
      // Ready for the processed document, with the namespaces it took from the reply.
      XMLprotCTe = ElementInItsNamespace(reply, prot.Raw());
      if (const XmlElement info = prot.Find("infProt")) {
        protCTe.Id = info.Attribute("Id");
        protCTe.chCTe = protCTe.ReadProtocol("CTe", prot);
        chCTe = protCTe.chCTe;
      }
    }
    // Only 101 is read from infCanc. With 151 or 155 retCancCTe.cStat stays 0, and TCTeConsulta
    // recognises the cancellation by its event instead.
    if (cStat == 101) {
      if (const XmlElement canc = root.Find("infCanc")) {
        retCancCTe.Id = canc.Attribute("Id");
        retCancCTe.tpAmb = canc.Code("tpAmb", kAmbientes);
        retCancCTe.verAplic = canc.Text("verAplic");
        retCancCTe.cStat = canc.Int("cStat");
        retCancCTe.xMotivo = canc.Text("xMotivo");
        retCancCTe.cUF = canc.Int("cUF");
        retCancCTe.chCTe = canc.Text("chCTe");
        retCancCTe.dhRecbto = canc.DateAndTime("dhRecbto");
        retCancCTe.nProt = canc.Text("nProt");
        chCTe = retCancCTe.chCTe;
      }
    }
    procEventoCTe.Clear();
    for (const XmlElement& evento : root.FindAll("procEventoCTe")) {
      TRetEventoCTe& item = procEventoCTe.New().RetEventoCTe;
      // The event is parsed from its own copy, so the stored text and the fields come from the
      // same XML.
      item.XML = ElementInItsNamespace(reply, evento.Raw());
      item.Leitor.SetArquivo(item.XML);
      item.LerXml();
    }
    return true;
  } catch (const std::exception&) {
    // Fields assigned before the exception keep their new values, so callers must check the result
    // first, as TCTeConsulta does through ExigirResposta.
    return false;
  }
}

}  // namespace tarvo::cte
