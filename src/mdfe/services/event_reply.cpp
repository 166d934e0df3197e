#include "mdfe/services/event_reply.h"

#include <exception>

#include "foundation/xml/element.h"
#include "foundation/xml/namespaces.h"
#include "mdfe/document/codes.h"
#include "mdfe/document/processed.h"

namespace tarvo::mdfe {

namespace {

TkfnTpEvento EventType(const XmlElement& parent) {
  bool ok = false;
  return StrToTpEventoMDFe(ok, parent.Text("tpEvento"));
}

void ReadRequest(const XmlElement& inf, TInfEvento& evento) {
  evento.Id = inf.Attribute("Id");
  evento.cOrgao = inf.Int("cOrgao");
  evento.tpAmb = inf.Code("tpAmb", kAmbientes);
  // The author is infEvento's own field: a CNPJ inside the detail (a payee) is never taken for it.
  evento.CNPJCPF = inf.CnpjOrCpf();
  evento.chMDFe = inf.Text("chMDFe");
  evento.dhEvento = inf.DateAndTime("dhEvento");
  evento.tpEvento = EventType(inf);
  evento.nSeqEvento = inf.Int("nSeqEvento");

  const XmlElement det = inf.Child("detEvento");
  if (!det) return;
  evento.versaoEvento = det.Attribute("versaoEvento");
  // The detail's body is the one child of detEvento, whatever the event type names it.
  const XmlElement body = det.Child();
  TDetEvento& d = evento.detEvento;
  const XmlElement condutor = body.Child("condutor");
  d.descEvento = body.Text("descEvento");
  d.nProt = body.Text("nProt");
  d.dtEnc = body.Date("dtEnc");
  d.cUF = body.Int("cUF");
  d.cMun = body.Int("cMun");
  d.xJust = body.Text("xJust");
  d.xNome = condutor ? condutor.Text("xNome") : body.Text("xNome");
  d.CPF = condutor ? condutor.Text("CPF") : body.Text("CPF");
  d.cMunCarrega = body.Int("cMunCarrega");
  d.xMunCarrega = body.Text("xMunCarrega");
  if (const XmlElement viagens = body.Child("infViagens")) {
    d.infViagens.qtdViagens = viagens.Int("qtdViagens");
    d.infViagens.nroViagem = viagens.Int("nroViagem");
  }
  d.infDoc.Clear();
  for (const XmlElement& doc : body.Children("infDoc")) {
    TInfDocEventoCollectionItem& item = d.infDoc.New();
    item.cMunDescarga = doc.Int("cMunDescarga");
    item.xMunDescarga = doc.Text("xMunDescarga");
    item.chNFe = doc.Text("chNFe");
  }
  d.infPag.Clear();
  ReadPayments(body, d.infPag, PaymentIn::kEvent);
}

// `processed`: the processed event that holds the answer, when the text read is one; the answer stands for it.
void ReadAnswer(const XmlElement& inf, std::string_view processed, TRetInfEvento& ret) {
  ret.XML = processed.empty() ? std::string(inf.Raw()) : std::string(processed);
  ret.Id = inf.Attribute("Id");
  ret.tpAmb = inf.Code("tpAmb", kAmbientes);
  ret.verAplic = inf.Text("verAplic");
  ret.cOrgao = inf.Int("cOrgao");
  ret.cStat = inf.Int("cStat");
  ret.xMotivo = inf.Text("xMotivo");
  ret.chMDFe = inf.Text("chMDFe");
  ret.tpEvento = EventType(inf);
  // An element present and empty states a type too: only an absent one names none.
  const XmlElement stated =
      XmlElements(inf.Content(), "tpEvento", XmlElements::kChildren, XmlElements::kAnyCase).Next();
  if (stated) ret.tpEventoInformado = stated.Value();
  ret.xEvento = inf.Text("xEvento");
  ret.nSeqEvento = inf.Int("nSeqEvento");
  ret.CNPJDest = inf.Text("CNPJDest");
  ret.emailDest = inf.Text("emailDest");
  ret.dhRegEvento = inf.DateAndTime("dhRegEvento");
  ret.nProt = inf.Text("nProt");
}

}  // namespace

bool TRetEventoMDFe::LerXml() {
  try {
    bool result = false;
    const XmlElement root = Leitor.Root();
    // A processed event read back (a stored file, or one of a situation reply's): its answer is that whole document,
    // the signed event with the authority's answer, never the answer's fragment alone.
    std::string processed;
    const XmlElement proc = root.Find("procEventoMDFe");
    if (proc && proc.Child("eventoMDFe"))
      processed = StandaloneElement(ElementInItsNamespace(Leitor.Arquivo(), proc.Raw()), kMDFeNamespace);
    if (const XmlElement evento = root.Find("eventoMDFe")) {
      if (const XmlElement inf = evento.Child("infEvento")) ReadRequest(inf, InfEvento);
      signature.ReadFrom(evento);
      result = true;
    }
    XmlElement reply = root.Find("retEnvEvento");
    if (!reply) reply = root.Find("retEventoMDFe");
    if (reply) {
      versao = reply.Attribute("versao");
      bool any = false;
      for (const XmlElement& inf : reply.Children("infEvento")) {
        TRetInfEvento& ret = retEvento.New().RetInfEvento;
        ReadAnswer(inf, processed, ret);
        tpAmb = ret.tpAmb;
        cStat = ret.cStat;
        xMotivo = ret.xMotivo;
        any = true;
      }
      if (!any) retEvento.New();
      result = true;
    }
    return result;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace tarvo::mdfe
