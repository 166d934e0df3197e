// The frame of the manifest, its identification and its issuer.
#include "mdfe/document/writer.h"

#include <fmt/format.h>

#include "foundation/fiscal/time_zone.h"
#include "foundation/xml/element.h"
#include "mdfe/document/writer_support.h"

namespace tarvo::mdfe {
namespace {

constexpr std::string_view kIgnoredGroups = "|?xml version|MDFe xmlns|infMDFe versao|";

// Whether the protocol element the manifest was read with still says what its fields say, so that the authority's
// own bytes (its offsets, its signature, its prefixes) can be written in place of ours.
bool ProtocolTextHolds(const TProcMDFe& prot) {
  // The stored text is parsed and compared field by field, so differences of prefix or layout do
  // not matter, but one edited field does: a changed xMotivo makes this false and the protocol is
  // then written from the fields.
  const XmlElement element = XmlElement::Document(prot.XML_Prot).Child();
  if (element.Name() != "protMDFe") return false;
  TProcMDFe read;
  const std::string key = read.ReadProtocol("MDFe", element);
  return key == prot.chMDFe && element.Child("infProt").Attribute("Id") == prot.Id && read.tpAmb == prot.tpAmb &&
         read.verAplic == prot.verAplic && read.dhRecbto == prot.dhRecbto && read.nProt == prot.nProt &&
         read.digVal == prot.digVal && read.cStat == prot.cStat && read.xMotivo == prot.xMotivo &&
         read.cMsg == prot.cMsg && read.xMsg == prot.xMsg;
}

}  // namespace

TMDFeW::TMDFeW(TMDFe& AOwner) : DocumentWriter(kIgnoredGroups), MDFe(AOwner) {}

// Writes the whole manifest into Gerador. An alert does not stop it, so the text is finished even
// when the result is false. Besides writing, it changes the document: ComputeKey replaces Id, cDV
// and cMDF.
bool TMDFeW::GerarXml() {
  Gerador.Clear();
  DocumentosNaoGerados.clear();
  bool known = false;
  // Set before any group is written, because GerarInfModal derives versaoModal from it.
  VersaoDF = DblToVersaoMDFe(known, MDFe.infMDFe.versao);
  // Has to precede the infMDFe tag, which carries the Id, and GerarIde, which writes the code and
  // the check digit.
  ComputeKey();

  const TinfMDFe& inf = MDFe.infMDFe;
  // The protocol number alone decides: without nProt the result is a bare MDFe, even if XML_Prot
  // holds text.
  const bool processed = !MDFe.procMDFe.nProt.empty();
  if (processed) Gerador.wGrupo(XmlTag("mdfeProc", {{"versao", inf.VersionText()}, {"xmlns", kMDFeNamespace}}));
  Gerador.wGrupo(XmlTag("MDFe", {{"xmlns", kMDFeNamespace}}));
  Gerador.wGrupo(XmlTag("infMDFe", {{"versao", inf.VersionText()}, {"Id", inf.Id}}));
  GerarInfMDFe();
  Gerador.CloseGroup("infMDFe");
  // Supplement and signature are siblings of infMDFe, so they follow its closing tag and precede
  // that of MDFe.
  WriteSupplement();
  WriteSignature(MDFe.signature, inf.Id);
  Gerador.CloseGroup("MDFe");
  if (processed) {
    // Layout 3.00 wants every moment with its offset, the receipt's too.
    const TProcMDFe& prot = MDFe.procMDFe;
    if (ProtocolTextHolds(prot)) {
      Gerador.wTexto(prot.XML_Prot);
    } else {
      // The issuer's state gives the offset. The text stays empty for an older layout or when no
      // receipt moment is known.
      const std::string received =
          Layout3() && !prot.dhRecbto.IsZero() ? DateTimeWithTimeZone(prot.dhRecbto, MDFe.Ide.cUF) : std::string();
      Gerador.wTexto(prot.ProtocolXml("MDFe", inf.VersionText(), prot.chMDFe, received));
    }
    Gerador.CloseGroup("mdfeProc");
  }
  Gerador.gtAjustarRegistros(inf.Id);
  return Gerador.ListaDeAlertas.empty();
}

// A random code drawn here lands in the document, so that writing again gives the same key.
void TMDFeW::ComputeKey() {
  TIde& ide = MDFe.Ide;
  // TextToInt throws EConvertError for a modelo that is not a number, so such a document stops
  // here, before any text is written.
  key_ = GerarChaveAcesso(ide.cUF, ide.dhEmi, MDFe.emit.CNPJCPF, ide.serie, ide.nMDF,
                          TextToInt(TpEmisToStr(ide.tpEmis)), ide.cMDF, TextToInt(ide.modelo), -1);
  MDFe.infMDFe.Id = "MDFe" + key_;
  // Both are read back from the key, so that the fields cannot disagree with it: a key ending in
  // 123456789 gives cMDF 12345678 and cDV 9.
  ide.cDV = ExtrairDigitoChaveAcesso(key_);
  ide.cMDF = ExtrairCodigoChaveAcesso(key_);
}

// The groups come in a fixed sequence. TMDFeR finds them by name and would accept another order,
// but a schema that lists them in sequence would not.
void TMDFeW::GerarInfMDFe() {
  GerarIde();
  GerarEmit();
  GerarInfModal();
  GerarInfDoc();
  if (Layout3()) {
    GerarInfSeg();
    GerarProdPred();
  }
  GerarTot();
  GerarLacres();
  GerarautXML();
  GerarInfAdic();
  if (Layout3()) GerarinfRespTec();
}

void TMDFeW::GerarIde() {
  const TIde& ide = MDFe.Ide;
  TGerador& g = Gerador;
  g.wGrupo("ide", "#004");
  g.wCampo(tcInt, "#005", "cUF", 2, 2, 1, ide.cUF, "Código do UF (Unidade da Federação)");
  // wCampo covers the length; this adds an alert for a code that has two digits but belongs to no
  // state.
  g.CheckContent(ValidarCodigoUF(ide.cUF), "#005", "cUF", "Código do UF (Unidade da Federação)");
  g.wCampo(tcStr, "#006", "tpAmb", 1, 1, 1, TpAmbToStr(ide.tpAmb), "Identificação do Ambiente");
  g.wCampo(tcStr, "#007", "tpEmit", 1, 1, 1, TpEmitenteToStr(ide.tpEmit), "Tipo do Emitente");
  if (Layout3() && ide.tpTransp != ttNenhum) {
    g.wCampo(tcStr, "#007", "tpTransp", 1, 1, 0, TTransportadorToStr(ide.tpTransp), "Tipo de Transportador");
  }
  g.wCampo(tcInt, "#008", "mod", 2, 2, 1, TextToInt(ide.modelo), "Modelo");
  g.wCampo(tcInt, "#009", "serie", 1, 3, 1, ide.serie, "Série do Documento Fiscal");
  g.wCampo(tcInt, "#010", "nMDF", 1, 9, 1, ide.nMDF, "Número do Manifesto");
  // Padded to the eight digits the key uses: 1234 goes out as 00001234. It is written as text,
  // because a number would carry no leading zeros.
  g.wCampo(tcStr, "#011", "cMDF", 8, 8, 1, fmt::format("{:08d}", ExtrairCodigoChaveAcesso(key_)),
           "Código numérico que compõe a Chave de Acesso");
  g.wCampo(tcInt, "#012", "cDV", 1, 1, 1, ide.cDV, "Digito Verificador");
  g.wCampo(tcStr, "#013", "modal", 1, 1, 1, ModalToStr(ide.modal), "Tipo de Modal");
  WriteDateTime("#014", "dhEmi", 1, ide.dhEmi, Layout3(), ide.cUF, "Data de emissão");
  g.wCampo(tcStr, "#015", "tpEmis", 1, 1, 1, TpEmisToStr(ide.tpEmis), "Forma de Emissão do DF-e");
  g.wCampo(tcStr, "#016", "procEmi", 1, 1, 1, procEmiToStr(ide.procEmi), "Processo de emissão do DF-e");
  g.wCampo(tcStr, "#017", "verProc", 1, 20, 1, ide.verProc, "Versão do Processo de emissão do DF-e");
  g.wCampo(tcStr, "#018", "UFIni", 2, 2, 1, ide.UFIni, "Sigla da UF");
  g.CheckContent(ValidarUF(ide.UFIni), "#018", "UFIni", "Sigla da UF");
  g.wCampo(tcStr, "#019", "UFFim", 2, 2, 1, ide.UFFim, "Sigla da UF");
  g.CheckContent(ValidarUF(ide.UFFim), "#019", "UFFim", "Sigla da UF");
  GerarinfMunCarrega();
  GerarinfPercurso();
  WriteDateTime("#024a", "dhIniViagem", 0, ide.dhIniViagem, Layout3(), ide.cUF,
                "Data e Hora previstas de Inicio da Viagem");
  // These two test the number, not the layout.
  if (MDFe.infMDFe.versao >= 3.0 && ide.indCanalVerde == tiSim) {
    // Only yes is ever written. No is shown by leaving the element out, which YesFlag reads back
    // as tiNao.
    g.wCampo(tcStr, "#027", "indCanalVerde", 1, 1, 0, "1", "Indicador de Canal Verde");
  }
  if (MDFe.infMDFe.versao >= 3.0 && ide.indCarregaPosterior == tiSim) {
    g.wCampo(tcStr, "#028", "indCarregaPosterior", 1, 1, 0, "1", "Indicador de Carregamento Posterior");
  }
  g.CloseGroup("ide");
}

void TMDFeW::GerarinfMunCarrega() {
  Gerador.wLista({"infMunCarrega", "#020", 50}, MDFe.Ide.infMunCarrega, [&](const TinfMunCarregaCollectionItem& item) {
    Gerador.wCampo(tcInt, "#021", "cMunCarrega", 7, 7, 1, item.cMunCarrega, "Código do Município de Carregamento");
    Gerador.wCampo(tcStr, "#022", "xMunCarrega", 2, 60, 1, item.xMunCarrega, "Nome do Município de Carregamento");
  });
}

void TMDFeW::GerarinfPercurso() {
  Gerador.wLista({"infPercurso", "#023", 25}, MDFe.Ide.infPercurso, [&](const TinfPercursoCollectionItem& item) {
    Gerador.wCampo(tcStr, "#024", "UFPer", 2, 2, 1, item.UFPer, "Sigla da UF do percurso do veículo");
  });
}

void TMDFeW::GerarEmit() {
  const Temit& emit = MDFe.emit;
  TGerador& g = Gerador;
  g.wGrupo("emit", "#025");
  g.wCampoCNPJCPF("#026", "026a", emit.CNPJCPF);
  g.wCampo(tcStr, "#027", "IE", 2, 14, 1, OnlyNumber(emit.IE), "Inscrição Estadual");
  // The rules for an IE differ from state to state, so the check needs the UF of the address; with
  // the option off just the field's own limits apply.
  if (Opcoes.ValidarInscricoes) {
    g.CheckContent(ValidarIE(emit.IE, emit.enderEmit.UF), "#027", "IE", "Inscrição Estadual");
  }
  g.wCampo(tcStr, "#028", "xNome", 2, 60, 1, emit.xNome, "Razão Social ou Nome");
  g.wCampo(tcStr, "#029", "xFant", 1, 60, 0, emit.xFant, "Nome de Fantasia");
  GerarEnderEmit();
  g.CloseGroup("emit");
}

void TMDFeW::GerarEnderEmit() {
  const TenderEmit& ender = MDFe.emit.enderEmit;
  // Code, name and state are all written from this result, so they agree with each other; the
  // document itself is not changed.
  const AddressMunicipality place = AjustarMunicipioUF(kCountryBrazil, ender.UF, ender.xMun, ender.cMun);
  TGerador& g = Gerador;
  g.wGrupo("enderEmit", "#030");
  g.wCampo(tcStr, "#031", "xLgr", 2, 60, 1, ender.xLgr, "Logradouro");
  g.wCampo(tcStr, "#032", "nro", 1, 60, 1, ender.nro, "Número");
  g.wCampo(tcStr, "#033", "xCpl", 1, 60, 0, ender.xCpl, "Complemento (Endereço)");
  g.wCampo(tcStr, "#034", "xBairro", 2, 60, 1, ender.xBairro, "Bairro");
  g.wCampo(tcInt, "#035", "cMun", 7, 7, 1, place.cMun, "Código do Município");
  g.CheckContent(ValidarMunicipio(ender.cMun), "#035", "cMun", "Código do Município");
  g.wCampo(tcStr, "#036", "xMun", 2, 60, 1, place.xMun, "Nome do Município");
  g.wCampo(tcInt, "#037", "CEP", 8, 8, 0, ender.CEP, "CEP");
  g.wCampo(tcStr, "#038", "UF", 2, 2, 1, place.UF, "Sigla da UF");
  g.CheckContent(ValidarUF(place.UF), "#038", "UF", "Sigla da UF");
  // Punctuation is dropped before the length is measured: (11) 3333-4444 gives 1133334444, ten
  // digits within the limits of 7 and 12.
  g.wCampo(tcStr, "#039", "fone", 7, 12, 0, OnlyNumber(ender.fone), "Telefone");
  g.wCampo(tcStr, "#040", "email", 6, 60, 0, ender.email, "Endereço de Email");
  g.CloseGroup("enderEmit");
}

void TMDFeW::GerarInfModal() {
  Gerador.wGrupo(XmlTag("infModal", {{"versaoModal", GetVersaoModalMDFe(VersaoDF, MDFe.Ide.modal)}}), "#041");
  // Only the group of the chosen modal is written: road data left in a document whose modal is
  // moAereo does not reach the text.
  switch (MDFe.Ide.modal) {
    case moRodoviario:
      GerarRodo();
      break;
    case moAereo:
      GerarAereo();
      break;
    case moAquaviario:
      GerarAquav();
      break;
    case moFerroviario:
      GerarFerrov();
      break;
  }
  Gerador.CloseGroup("infModal");
}

// The QR code goes out in a CDATA section, unescaped.
void TMDFeW::WriteSupplement() {
  const std::string& qrCode = MDFe.infMDFeSupl.qrCodMDFe;
  if (qrCode.empty()) return;
  Gerador.wGrupo("infMDFeSupl");
  // The final false turns escaping off. With it on, an ampersand in the code would become an
  // entity, which CDATA shows literally, and the section's own marks would be destroyed.
  Gerador.wCampo(tcStr, "#196", "qrCodMDFe", 50, 1000, 1, "<![CDATA[" + qrCode + "]]>",
                 "Texto com o QR-Code impresso no DAMDFE", false);
  Gerador.CloseGroup("infMDFeSupl");
}

}  // namespace tarvo::mdfe
