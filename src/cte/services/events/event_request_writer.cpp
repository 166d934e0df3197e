// The eventoCTe document: identification, then the detail layout of the event's type.
#include <cstdio>

#include "cte/services/events/event_request.h"
#include "foundation/fiscal/access_key.h"
#include "foundation/fiscal/fiscal_checks.h"
#include "foundation/fiscal/states.h"
#include "foundation/fiscal/time_zone.h"
#include "foundation/text/strings.h"
#include "foundation/xml/escape.h"

namespace tarvo {

using namespace cte;  // NOLINT(google-build-using-namespace)

namespace {

// The precision sets a minimum of digits, padded with zeros, and never cuts: 1 gives "01" for two
// digits and "001" for three, while 123 stays "123" for two.
std::string SequenceText(int sequence, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%.*d", digits, sequence);
  return text;
}

}  // namespace

// Works from the outside in: the root element, then infEvento with the detail through
// GerarInfEvento, then the signature. VersaoDF has to be set from Versao before that, because the
// helpers choose the sequence width, the date format and some element names by it. Problems with
// the values become alerts in Gerador, which the return value sums up.
bool TEventoCTe::GerarXML() {
  bool ok = false;
  VersaoDF = StrToVersaoCTe(ok, Versao);
  Gerador.Clear();
  TInfEventoCollectionItem& item = Evento[0];
  Gerador.wGrupo(XmlTag("eventoCTe", {{"xmlns", kNamespaceCTe}, {"versao", Versao}}));
  GerarInfEvento(item.InfEvento);
  // An unsigned event has an empty URI and gets no signature. GerarInfEvento has already closed
  // infEvento, so the signature lands beside it inside the root, with the same indentation
  // setting.
  if (!item.signature.URI.empty()) {
    item.signature.Gerador.Opcoes.IdentarXML = Gerador.Opcoes.IdentarXML;
    item.signature.GerarXML();
    Gerador.wTexto(item.signature.Gerador.ArquivoFormatoXML);
  }
  Gerador.wGrupo("/eventoCTe");
  return Gerador.ListaDeAlertas.empty();
}

void TEventoCTe::GerarInfEvento(TInfEvento& evento) {
  // The parts are 2 letters, 6 digits of event type, 44 of the key and the sequence: 54 characters
  // with a two-digit sequence, 55 with the three digits of ve400. The new Id replaces any the
  // event had.
  evento.Id = "ID" + evento.TipoEvento() + OnlyNumber(evento.chCTe) +
              SequenceText(evento.nSeqEvento, VersaoDF == ve400 ? 3 : 2);
  Gerador.wGrupo(XmlTag("infEvento", {{"Id", evento.Id}}));
  // One digit missing from the key with a two-digit sequence gives 53 and raises the alert;
  // writing goes on.
  if (evento.Id.size() < 54) Gerador.wAlerta("EP04", "ID", "", "ID de Evento inválido");

  Gerador.wCampo(tcInt, "EP05", "cOrgao", 1, 2, 1, evento.getcOrgao());
  Gerador.wCampo(tcStr, "EP06", "tpAmb", 1, 1, 1, TpAmbToStr(evento.tpAmb), "Identificação do Ambiente");
  // Punctuation is dropped before the length decides the tag: 14 digits go out as CNPJ and 11 as
  // CPF. Any other length writes neither element.
  const std::string autor = OnlyNumber(evento.CNPJ);
  if (autor.size() == 14) {
    Gerador.wCampo(tcStr, "EP07", "CNPJ", 14, 14, 1, autor, "CNPJ(MF)");
    Gerador.CheckContent(ValidarCNPJ(autor), "HP10", "CNPJ", "CNPJ(MF)");
  } else if (autor.size() == 11) {
    Gerador.wCampo(tcStr, "EP07", "CPF", 11, 11, 1, autor, "CPF");
    Gerador.CheckContent(ValidarCPF(autor), "HP11", "CPF", "CPF");
  }
  Gerador.wCampo(tcStr, "EP08", "chCTe", 44, 44, 1, evento.chCTe, "Chave do DFe");
  if (!ValidarChave(evento.chCTe)) Gerador.wAlerta("EP08", "chCTe", "Chave do DFe", "Chave de CTe inválida");
  // Version 2.00 takes the bare date-time. The others append the offset of the state behind the
  // cOrgao code, at the moment of the event.
  if (VersaoDF == ve200) {
    Gerador.wCampo(tcStr, "EP09", "dhEvento", 1, 27, 1, DateTimeTodh(evento.dhEvento));
  } else {
    const std::string dh = DateTimeTodh(evento.dhEvento) + GetUTC(CodigoParaUF(evento.getcOrgao()), evento.dhEvento);
    Gerador.wCampo(tcStr, "EP09", "dhEvento", 1, 27, 1, dh, "Data de emissão");
  }
  Gerador.wCampo(tcInt, "EP10", "tpEvento", 6, 6, 1, evento.TipoEvento());
  Gerador.wCampo(tcInt, "EP11", "nSeqEvento", 1, VersaoDF == ve400 ? 3 : 2, 1, evento.nSeqEvento);

  // The version comes from the request, not from the versaoEvento an event may have kept from
  // being read back.
  Gerador.wGrupo(XmlTag("detEvento", {{"versaoEvento", Versao}}));
  GerarDetalhe(evento);
  Gerador.wGrupo("/detEvento");
  Gerador.wGrupo("/infEvento");
}

// The fixed 25 is 19 characters of date-time plus 6 of offset, such as -03:00. The detail's UF
// must therefore be filled even for layouts that never write it, like the proof of delivery.
void TEventoCTe::GerarDataHora(std::string_view tag, std::string_view id, DateTime value, std::string_view uf) {
  Gerador.wCampo(tcStr, id, tag, 25, 25, 1, DateTimeTodh(value) + GetUTC(uf, value), "Data de emissão");
}

// The event type gives a schema, whose name is also the element that wraps the detail. descEvento
// opens each layout; the switch adds the rest. The order of the calls is the order of the elements
// in the document, while the EP and IP codes only label the fields.
void TEventoCTe::GerarDetalhe(const TInfEvento& evento) {
  const TDetEvento& det = evento.detEvento;
  const bool cancels_proof = evento.tpEvento == teCancComprEntrega || evento.tpEvento == teCancInsucessoEntregaCTe;
  const TSchemaCTe schema = SchemaDoEvento(evento.tpEvento);
  // A type without a schema leaves detEvento empty, without even descEvento; the caller still
  // closes the element.
  if (schema == schErro) return;
  const std::string layout = SchemaCTeToStr(schema);
  Gerador.wGrupo(layout);
  Gerador.wCampo(tcStr, cancels_proof ? "IP02" : "EP02", "descEvento", 1, 100, 1, evento.DescEvento());
  switch (evento.tpEvento) {
    case teCCe:
      for (const TInfCorrecaoCollectionItem& correcao : det.infCorrecao) {
        Gerador.wGrupo("infCorrecao");
        Gerador.wCampo(tcStr, "EP04", "grupoAlterado", 1, 20, 1, correcao.grupoAlterado);
        Gerador.wCampo(tcStr, "EP05", "campoAlterado", 1, 20, 1, correcao.campoAlterado);
        Gerador.wCampo(tcStr, "EP06", "valorAlterado", 1, 500, 1, correcao.valorAlterado);
        Gerador.wCampo(tcInt, "EP07", "nroItemAlterado", 2, 2, 0, correcao.nroItemAlterado);
        Gerador.wGrupo("/infCorrecao");
      }
      Gerador.wCampo(tcStr, "EP08", "xCondUso", 1, 5000, 1, det.xCondUso());
      break;
    case teCancelamento:
      Gerador.wCampo(tcStr, "EP03", "nProt", 15, 15, 1, det.nProt);
      Gerador.wCampo(tcStr, "EP04", "xJust", 15, 255, 1, det.xJust);
      break;
    case teEPEC:
      GerarEPEC(det);
      break;
    case teMultiModal:
      Gerador.wCampo(tcStr, "EP03", "xRegistro", 15, 1000, 1, det.xRegistro);
      Gerador.wCampo(tcStr, "EP04", "nDoc", 1, 44, 0, det.nDoc);
      break;
    case tePrestDesacordo:
      Gerador.wCampo(tcStr, "EP03", "indDesacordoOper", 1, 1, 1, "1");
      Gerador.wCampo(tcStr, "EP04", "xObs", 15, 255, 1, det.xOBS);
      break;
    case teCancPrestDesacordo:
      // Here nProt holds the protocol of the event being cancelled, so it goes out under a tag of
      // its own.
      Gerador.wCampo(tcStr, "EP03", "nProtEvPrestDes", 1, 15, 1, det.nProt);
      break;
    case teGTV:
      GerarGTV(det);
      break;
    case teComprEntrega:
      Gerador.wCampo(tcStr, "EP03", "nProt", 15, 15, 1, det.nProt);
      // EP05 stands before EP04 on purpose: the element order counts, not the codes.
      GerarDataHora("dhEntrega", "EP05", det.dhEntrega, det.UF);
      Gerador.wCampo(tcStr, "EP04", "nDoc", 2, 20, 1, det.nDoc);
      Gerador.wCampo(tcStr, "EP06", "xNome", 2, 60, 1, det.xNome);
      Gerador.wCampo(tcDe6, "EP07", "latitude", 1, 10, 0, det.latitude);
      Gerador.wCampo(tcDe6, "EP08", "longitude", 1, 11, 0, det.longitude);
      Gerador.wCampo(tcStr, "EP09", "hashEntrega", 28, 28, 1, det.hashEntrega);
      GerarDataHora("dhHashEntrega", "EP10", det.dhHashEntrega, det.UF);
      GerarEntregas(det, "EP12");
      break;
    case teCancComprEntrega:
      Gerador.wCampo(tcStr, "IP03", "nProt", 15, 15, 1, det.nProt);
      Gerador.wCampo(tcStr, "IP04", "nProtCE", 15, 15, 1, det.nProtCE);
      break;
    case teInsucessoEntregaCTe:
      Gerador.wCampo(tcStr, "EP03", "nProt", 15, 15, 1, det.nProt);
      GerarDataHora("dhTentativaEntrega", "EP05", det.dhTentativaEntrega, det.UF);
      Gerador.wCampo(tcInt, "EP04", "nTentativa", 3, 3, 0, det.nTentativa);
      Gerador.wCampo(tcStr, "EP06", "tpMotivo", 1, 1, 1, tpMotivoToStr(det.tpMotivo));
      Gerador.wCampo(tcStr, "EP07", "xJustMotivo", 25, 250, 0, det.xJustMotivo);
      Gerador.wCampo(tcDe6, "EP08", "latitude", 1, 10, 0, det.latitude);
      Gerador.wCampo(tcDe6, "EP09", "longitude", 1, 11, 0, det.longitude);
      Gerador.wCampo(tcStr, "EP10", "hashTentativaEntrega", 28, 28, 1, det.hashTentativaEntrega);
      GerarDataHora("dhHashTentativaEntrega", "EP11", det.dhHashTentativaEntrega, det.UF);
      GerarEntregas(det, "EP12");
      break;
    case teCancInsucessoEntregaCTe:
      Gerador.wCampo(tcStr, "IP03", "nProt", 15, 15, 1, det.nProt);
      Gerador.wCampo(tcStr, "IP04", "nProtIE", 15, 15, 1, det.nProtIE);
      break;
    // A type that has a schema but no case here gets descEvento alone.
    default:
      break;
  }
  Gerador.CloseGroup(layout);
}

// Shared by the proof of delivery and the failed delivery; an empty list writes nothing.
void TEventoCTe::GerarEntregas(const TDetEvento& det, std::string_view id) {
  for (const TInfEntregaCollectionItem& entrega : det.infEntrega) {
    Gerador.wGrupo("infEntrega");
    Gerador.wCampo(tcStr, id, "chNFe", 44, 44, 1, entrega.chNFe);
    Gerador.wGrupo("/infEntrega");
  }
}

void TEventoCTe::GerarIE(std::string_view ie, std::string_view uf, std::string_view id, int ocorrencia, bool validar) {
  const std::string trimmed(Trim(ie));
  // The exemption word survives only in this exact spelling, spaces around it aside. Other text is
  // cut to its digits: "123.456" becomes "123456".
  const std::string value = trimmed == "ISENTO" ? trimmed : OnlyNumber(ie);
  Gerador.wCampo(tcStr, id, "IE", 0, 14, ocorrencia, value, "Inscrição Estadual");
  // The check gets the text as given, not the cleaned value, and the state, since the rules for
  // registrations differ by state.
  if (validar) Gerador.CheckContent(ValidarIE(ie, uf), id, "IE", "Inscrição Estadual");
}

void TEventoCTe::GerarEPEC(const TDetEvento& det) {
  Gerador.wCampo(tcStr, "EP04", "xJust", 15, 255, 1, det.xJust);
  Gerador.wCampo(tcDe2, "EP05", "vICMS", 1, 15, 1, det.vICMS, "Valor do ICMS");
  Gerador.wCampo(tcDe2, "EP05", "vICMSST", 1, 15, 0, det.vICMSST, "Valor do ICMS");
  Gerador.wCampo(tcDe2, "EP06", "vTPrest", 1, 15, 1, det.vTPrest, "Valor total da prestação do serviço");
  Gerador.wCampo(tcDe2, "EP07", "vCarga", 1, 15, 1, det.vCarga, "Valor total da mercadoria");
  // The group's name depends on the version, so it is kept for the closing call as well.
  const std::string grupo = VersaoDF == ve200 ? "toma04" : "toma4";
  Gerador.wGrupo(grupo);
  Gerador.wCampo(tcStr, "EP09", "toma", 1, 1, 1, TpTomadorToStr(det.toma), "Tomador do Serviço");
  Gerador.wCampo(tcStr, "EP10", "UF", 2, 2, 1, det.UF, "Sigla da UF");
  Gerador.CheckContent(ValidarUF(det.UF), "EP10", "UF", "Sigla da UF");
  Gerador.wCampoCNPJCPF("EP11", "EP12", det.CNPJCPF);
  // The registration is optional here but is checked whenever present; for the parties of a GTV
  // the check depends on Opcoes.ValidarInscricoes.
  if (!det.IE.empty()) GerarIE(det.IE, det.UF, "EP13", 0, true);
  Gerador.CloseGroup(grupo);
  Gerador.wCampo(tcStr, "EP14", "modal", 2, 2, 1, TpModalToStr(det.modal), "Tipo de Modal");
  Gerador.wCampo(tcStr, "EP15", "UFIni", 2, 2, 1, det.UFIni, "Sigla da UF");
  Gerador.CheckContent(ValidarUF(det.UFIni), "EP15", "UFIni", "Sigla da UF");
  Gerador.wCampo(tcStr, "EP16", "UFFim", 2, 2, 1, det.UFFim, "Sigla da UF");
  Gerador.CheckContent(ValidarUF(det.UFFim), "EP16", "UFFim", "Sigla da UF");
  // From here on the layout differs by version: 2.00 ends with UFFim.
  if (VersaoDF != ve200) {
    Gerador.wCampo(tcStr, "EP17", "tpCTe", 1, 1, 1, "0", "Tipo do Conhecimento");
    GerarDataHora("dhEmi", "EP18", det.dhEmi, det.UF);
  }
}

// The five ids follow the order of use: CNPJ, CPF, IE, UF, xNome. Taking the array by reference
// makes the compiler refuse one of another size.
void TEventoCTe::GerarParte(const TInfRemDest& parte, std::string_view grupo, const std::string_view (&ids)[5]) {
  Gerador.wGrupo(grupo);
  Gerador.wCampoCNPJCPF(ids[0], ids[1], parte.CNPJCPF);
  // A registration of spaces alone counts as absent, and its element is left out.
  if (!Trim(parte.IE).empty()) GerarIE(parte.IE, parte.UF, ids[2], 1, Opcoes.ValidarInscricoes);
  Gerador.wCampo(tcStr, ids[3], "UF", 2, 2, 1, parte.UF, "Sigla da UF");
  Gerador.wCampo(tcStr, ids[4], "xNome", 2, 60, 1, parte.xNome, "Razão Social ou Nome");
  Gerador.CloseGroup(grupo);
}

void TEventoCTe::GerarGTV(const TDetEvento& det) {
  static constexpr std::string_view kRem[5] = {"EP15", "EP16", "EP17", "EP18", "EP19"};
  static constexpr std::string_view kDest[5] = {"EP21", "EP22", "EP23", "EP24", "EP25"};
  for (const TInfGTVCollectionItem& gtv : det.infGTV) {
    Gerador.wGrupo("infGTV");
    Gerador.wCampo(tcStr, "EP04", "nDoc", 1, 20, 1, gtv.nDoc);
    Gerador.wCampo(tcStr, "EP05", "id", 1, 20, 1, gtv.id);
    Gerador.wCampo(tcStr, "EP06", "serie", 1, 3, 0, gtv.serie);
    Gerador.wCampo(tcStr, "EP07", "subserie", 1, 3, 0, gtv.subserie);
    Gerador.wCampo(tcDat, "EP08", "dEmi", 10, 10, 1, gtv.dEmi);
    Gerador.wCampo(tcInt, "EP09", "nDV", 1, 1, 1, gtv.nDV);
    Gerador.wCampo(tcDe4, "EP10", "qCarga", 1, 15, 1, gtv.qCarga);
    for (const TInfEspecieCollectionItem& especie : gtv.infEspecie) {
      Gerador.wGrupo("infEspecie");
      Gerador.wCampo(tcStr, "EP12", "tpEspecie", 1, 1, 1, TEspecieToStr(especie.tpEspecie));
      Gerador.wCampo(tcDe2, "EP13", "vEspecie", 1, 15, 0, especie.vEspecie);
      Gerador.wGrupo("/infEspecie");
    }
    GerarParte(gtv.rem, "rem", kRem);
    GerarParte(gtv.dest, "dest", kDest);
    Gerador.wCampo(tcStr, "EP26", "placa", 1, 7, 0, gtv.placa, "Placa do Veículo");
    // This must stay after dest: ReadDetail looks for the guide's own state behind the last
    // closing dest tag, and would otherwise pick up another one.
    Gerador.wCampo(tcStr, "EP27", "UF", 2, 2, 0, gtv.UF, "Sigla da UF");
    Gerador.wCampo(tcStr, "EP28", "RNTRC", 6, 8, 0, gtv.RNTRC,
                   "Registro Nacional de Transportadores Rodoviários de Carga");
    Gerador.wGrupo("/infGTV");
  }
}

// The name follows the argument, not the type stored in the event. A correction letter uses the
// batch number, so idLote 7 gives "7-cce.xml" and the list may be empty; the other two take the
// key of the first event and need one in the list.
std::string TEventoCTe::ObterNomeArquivo(TkfnTpEvento tpEvento) const {
  switch (tpEvento) {
    case teCCe:
      return std::to_string(idLote) + "-cce.xml";
    case teCancelamento:
      return Evento[0].InfEvento.chCTe + "-can-eve.xml";
    case teEPEC:
      return Evento[0].InfEvento.chCTe + "-ped-epec.xml";
    default:
      throw EventoCTeException("Obter nome do arquivo de Evento não Implementado!");
  }
}

}  // namespace tarvo
