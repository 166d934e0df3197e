/*
 * Turns the XML of an event document, of the authority's reply, or of a processed document holding
 * both into the fields of one TRetEventoCTe. LerXml reads the event part first and then the reply,
 * and either one is enough for success. Both parts share Leitor, whose current group each
 * successful rExtrai narrows, so plain fields have to be read before the groups nested beside
 * them. The first number given to rExtrai is the nesting level: 1 for the event or reply, 2 for
 * infEvento or Signature, 3 for detEvento, 4 and 5 for the lists inside it.
 */
#include "cte/services/events/event_reply.h"

#include "foundation/xml/element.h"
#include "foundation/xml/xml_text.h"

namespace tarvo::cte {

namespace {

// The ok flag ends here, so a caller cannot tell an unknown code from a known one; it gets
// whatever value convert returns.
template <class Enum, class Convert>
Enum Code(const TLeitor& leitor, std::string_view tag, Convert convert) {
  bool ok = false;
  return convert(ok, leitor.rCampo(tcStr, tag).AsText());
}

// The code of an answer's field as written, trimmed; none when the group has no such element.
std::optional<std::string> StatedCode(const TLeitor& leitor, std::string_view tag) {
  const XmlElement field = XmlElement::Document(leitor.Grupo()).FindField(tag);
  if (!field) return std::nullopt;
  return field.Value();
}

}  // namespace

bool TRetEventoCTe::LerXml() {
  bool result = false;
  try {
    Leitor.SetGrupo(Leitor.Arquivo());
    // The second name is tried only when the first finds nothing. The match stays the level 1
    // group, which ReadEvent takes as its starting point.
    if (!Leitor.rExtrai(1, "eventoCTe").empty() || !Leitor.rExtrai(1, "evento").empty()) {
      ReadEvent();
      result = true;
    }
    // A text without a reply does not undo the success of the event part: a bare eventoCTe gives
    // true.
    if (ReadReply()) result = true;
  } catch (const std::exception&) {
    result = false;
  }
  return result;
}

void TRetEventoCTe::ReadEvent() {
  if (!Leitor.rExtrai(2, "infEvento").empty()) {
    InfEvento.Id = Leitor.rAtributo("Id", "infEvento");
    InfEvento.cOrgao = Leitor.rCampo(tcInt, "cOrgao");
    InfEvento.tpAmb = Code<TkfnTipoAmbiente>(Leitor, "tpAmb", StrToTpAmb);
    InfEvento.CNPJ = Leitor.rCampoCNPJCPF();
    InfEvento.chCTe = Leitor.rCampo(tcStr, "chCTe").AsText();
    InfEvento.dhEvento = Leitor.rCampo(tcDatHor, "dhEvento");
    InfEvento.tpEvento = Code<TkfnTpEvento>(Leitor, "tpEvento", StrToTpEventoCTe);
    InfEvento.nSeqEvento = Leitor.rCampo(tcInt, "nSeqEvento");
    if (!Leitor.rExtrai(3, "detEvento").empty()) {
      InfEvento.versaoEvento = Leitor.rAtributo("versaoEvento", "detEvento");
      ReadDetail();
    }
  }
  // Back to level 2, since Signature stands beside infEvento. Without one the URI stays empty, and
  // that is what TEventoCTe::GerarXML tests before it writes a signature.
  if (!Leitor.rExtrai(2, "Signature").empty()) {
    signature.URI = Leitor.rAtributo("URI", "Reference");
    signature.DigestValue = Leitor.rCampo(tcStr, "DigestValue").AsText();
    signature.SignatureValue = Leitor.rCampo(tcStr, "SignatureValue").AsText();
    signature.X509Certificate = Leitor.rCampo(tcStr, "X509Certificate").AsText();
  }
}

// Asks for the tags of the different event layouts in one pass, whatever tpEvento says. The
// detEvento group must be current on entry.
void TRetEventoCTe::ReadDetail() {
  TDetEvento& det = InfEvento.detEvento;
  const TLeitor& l = Leitor;
  det.descEvento = l.rCampo(tcStr, "descEvento").AsText();
  det.nProt = l.rCampo(tcStr, "nProt").AsText();
  det.xJust = l.rCampo(tcStr, "xJust").AsText();
  det.vICMS = l.rCampo(tcDe2, "vICMS");
  det.vICMSST = l.rCampo(tcDe2, "vICMSST");
  det.vTPrest = l.rCampo(tcDe2, "vTPrest");
  det.vCarga = l.rCampo(tcDe2, "vCarga");
  det.toma = Code<TkfteTomador>(l, "toma", StrToTpTomador);
  det.UF = l.rCampo(tcStr, "UF").AsText();
  det.CNPJCPF = l.rCampoCNPJCPF();
  det.IE = l.rCampo(tcStr, "IE").AsText();
  det.modal = Code<TkfteModal>(l, "modal", StrToTpModal);
  det.UFIni = l.rCampo(tcStr, "UFIni").AsText();
  det.UFFim = l.rCampo(tcStr, "UFFim").AsText();
  det.xOBS = l.rCampo(tcStr, "xOBS").AsText();
  det.dhEntrega = l.rCampo(tcDatHor, "dhEntrega");
  det.nDoc = l.rCampo(tcStr, "nDoc").AsText();
  det.xNome = l.rCampo(tcStr, "xNome").AsText();
  det.latitude = l.rCampo(tcDe6, "latitude");
  det.longitude = l.rCampo(tcDe6, "longitude");
  det.hashEntrega = l.rCampo(tcStr, "hashEntrega").AsText();
  det.dhHashEntrega = l.rCampo(tcDatHor, "dhHashEntrega");
  det.nProtCE = l.rCampo(tcStr, "nProtCE").AsText();
  det.dhTentativaEntrega = l.rCampo(tcDatHor, "dhTentativaEntrega");
  det.nTentativa = l.rCampo(tcInt, "nTentativa");
  det.tpMotivo = Code<TtpMotivo>(l, "tpMotivo", StrTotpMotivo);
  det.xJustMotivo = l.rCampo(tcStr, "xJustMotivo").AsText();
  det.hashTentativaEntrega = l.rCampo(tcStr, "hashTentativaEntrega").AsText();
  det.dhHashTentativaEntrega = l.rCampo(tcDatHor, "dhHashTentativaEntrega");
  det.nProtIE = l.rCampo(tcStr, "nProtIE").AsText();

  // Occurrences count from 1 and the first empty result ends the loop. The lists follow the plain
  // fields because l is the same reader, so rExtrai moves its group too.
  for (int i = 1; !Leitor.rExtrai(4, "infCorrecao", {}, i).empty(); ++i) {
    TInfCorrecaoCollectionItem& correcao = det.infCorrecao.New();
    correcao.grupoAlterado = l.rCampo(tcStr, "grupoAlterado").AsText();
    correcao.campoAlterado = l.rCampo(tcStr, "campoAlterado").AsText();
    correcao.valorAlterado = l.rCampo(tcStr, "valorAlterado").AsText();
    correcao.nroItemAlterado = l.rCampo(tcInt, "nroItemAlterado");
  }
  for (int i = 1; !Leitor.rExtrai(4, "infGTV", {}, i).empty(); ++i) {
    TInfGTVCollectionItem& gtv = det.infGTV.New();
    gtv.nDoc = l.rCampo(tcStr, "nDoc").AsText();
    gtv.id = l.rCampo(tcStr, "id").AsText();
    gtv.serie = l.rCampo(tcStr, "serie").AsText();
    gtv.subserie = l.rCampo(tcStr, "subserie").AsText();
    gtv.dEmi = l.rCampo(tcDat, "dEmi");
    gtv.nDV = l.rCampo(tcInt, "nDV");
    gtv.qCarga = l.rCampo(tcDe4, "qCarga");
    gtv.placa = l.rCampo(tcStr, "placa").AsText();
    // The guide's own state follows its parties, which carry states of their own.
    const std::string_view grupo = l.Grupo();
    // With SP in rem, RJ in dest and MG after them, a search of the whole guide would meet SP
    // first; cut at the last closing dest tag, it finds MG. A guide without dest is searched
    // whole.
    const std::size_t after_parties = grupo.rfind("</dest>");
    gtv.UF = SeparaDados(after_parties == std::string_view::npos ? grupo : grupo.substr(after_parties), "UF");
    gtv.RNTRC = l.rCampo(tcStr, "RNTRC").AsText();
    for (int j = 1; !Leitor.rExtrai(5, "infEspecie", {}, j).empty(); ++j) {
      TInfEspecieCollectionItem& especie = gtv.infEspecie.New();
      especie.tpEspecie = Code<TEspecie>(l, "tpEspecie", StrToTEspecie);
      especie.vEspecie = l.rCampo(tcDe2, "vEspecie");
    }
    for (auto [tag, parte] : {std::pair{"rem", &gtv.rem}, std::pair{"dest", &gtv.dest}}) {
      if (Leitor.rExtrai(5, tag).empty()) continue;
      parte->CNPJCPF = l.rCampoCNPJCPF();
      parte->IE = l.rCampo(tcStr, "IE").AsText();
      parte->UF = l.rCampo(tcStr, "UF").AsText();
      parte->xNome = l.rCampo(tcStr, "xNome").AsText();
    }
  }
  for (int i = 1; !Leitor.rExtrai(4, "infEntrega", {}, i).empty(); ++i) {
    det.infEntrega.New().chNFe = l.rCampo(tcStr, "chNFe").AsText();
  }
}

bool TRetEventoCTe::ReadReply() {
  Leitor.SetGrupo(Leitor.Arquivo());
  std::string_view root;
  // The batch name comes first because a batch wraps its replies: starting from an inner retEvento
  // would lose the others and take versao from the wrong element.
  for (std::string_view name : {"retEnvEvento", "retEventoCTe", "retEvento"}) {
    if (!Leitor.rExtrai(1, name).empty()) {
      root = name;
      break;
    }
  }
  if (root.empty()) return false;
  versao = Leitor.rAtributo("versao", root);
  bool any = false;
  // Level 2 searches inside the reply chosen above, so in a processed document the request's own
  // infEvento is not counted.
  for (int i = 1;; ++i) {
    const std::string_view element = Leitor.rExtrai(2, "infEvento", {}, i);
    if (element.empty()) break;
    any = true;
    TRetInfEvento& item = retEvento.New().RetInfEvento;
    item.XML = std::string(element);
    item.Id = Leitor.rAtributo("Id", "infEvento");
    item.tpAmb = Code<TkfnTipoAmbiente>(Leitor, "tpAmb", StrToTpAmb);
    item.verAplic = Leitor.rCampo(tcStr, "verAplic").AsText();
    item.cOrgao = Leitor.rCampo(tcInt, "cOrgao");
    item.cStat = Leitor.rCampo(tcInt, "cStat");
    item.xMotivo = Leitor.rCampo(tcStr, "xMotivo").AsText();
    item.chCTe = Leitor.rCampo(tcStr, "chCTe").AsText();
    item.tpEvento = Code<TkfnTpEvento>(Leitor, "tpEvento", StrToTpEventoCTe);
    // Keeps the code as the authority wrote it, even when the conversion above does not know it.
    item.tpEventoInformado = StatedCode(Leitor, "tpEvento");
    item.xEvento = Leitor.rCampo(tcStr, "xEvento").AsText();
    item.nSeqEvento = Leitor.rCampo(tcInt, "nSeqEvento");
    item.CNPJDest = Leitor.rCampo(tcStr, "CNPJDest").AsText();
    item.emailDest = Leitor.rCampo(tcStr, "emailDest").AsText();
    item.dhRegEvento = Leitor.rCampo(tcDatHor, "dhRegEvento");
    item.nProt = Leitor.rCampo(tcStr, "nProt").AsText();
    tpAmb = item.tpAmb;
    cStat = item.cStat;
    xMotivo = item.xMotivo;
  }
  // LerXMLFromString then finds the list filled and copies this blank reply like any other.
  if (!any) retEvento.New();
  return true;
}

}  // namespace tarvo::cte
