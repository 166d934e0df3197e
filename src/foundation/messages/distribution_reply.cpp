/*
 * Turns a distribution reply into a list of items. LerXml reads the root's fields and walks the
 * packed elements. ReadItem decodes each one from Base64, inflates it and reads the result with a
 * reader of its own, as a summary, an event summary, a processed document or a processed event. A
 * running total of inflated bytes passes between the two, so that the whole batch shares one
 * bound. An unknown schema or an oversized item costs just that item and leaves a note in
 * Ignorados; other errors end the reading with an Exception.
 */
#include <algorithm>

#include "foundation/compression/compression.h"
#include "foundation/core/ascii.h"
#include "foundation/core/errors.h"
#include "foundation/core/files.h"
#include "foundation/messages/distribution.h"
#include "foundation/text/strings.h"
#include "foundation/xml/escape.h"
#include "foundation/xml/xml_text.h"
#include "platform/base64.h"

namespace tarvo {
namespace {

// Keys end up in file names: anything but 44 digits is dropped.
std::string AccessKey(std::string_view text) {
  const bool digits = text.size() == 44 && std::all_of(text.begin(), text.end(), [](char c) { return CharIsNum(c); });
  return digits ? std::string(text) : std::string();
}

std::string Text(const TLeitor& leitor, std::string_view tag) { return leitor.rCampo(tcStr, tag).AsText(); }

// The `known` flag is not looked at: the result is whatever StrToTpAmb gives for the text, even a
// missing one.
TkfnTipoAmbiente Environment(const TLeitor& leitor) {
  bool known = false;
  return StrToTpAmb(known, Text(leitor, "tpAmb"));
}

TkfnTpEvento EventType(const TLeitor& leitor, std::string_view family) {
  bool known = false;
  return StrToTpEventoDFe(known, Text(leitor, "tpEvento"), family);
}

// Maps a protocol's status to the document's situation. A code outside the list, such as 999,
// gives back `current`, so it does not overwrite the situation the item already had.
TSituacaoDFe SituationOfStatus(int cStat, TSituacaoDFe current) {
  switch (cStat) {
    case 100:
      return snAutorizado;
    case 101:
    case 151:  // cancelled out of time
    case 155:  // cancelled after the deadline
      return snCancelado;
    case 110:
    case 301:  // denied for the issuer's irregularity
    case 302:  // denied for the recipient's irregularity
      return snDenegado;
    case 132:
      return snEncerrado;
    default:
      return current;
  }
}

}  // namespace

// False means that the root is absent. Later failures throw instead, and the fields read up to
// then stay in the object.
bool TRetDistDFeInt::LerXml() {
  XML = Leitor.Arquivo();
  Leitor.SetGrupo(Leitor.Arquivo());
  if (Leitor.rExtrai(1, "retDistDFeInt").empty()) return false;
  try {
    versao = Leitor.rAtributo("versao");
    tpAmb = Environment(Leitor);
    verAplic = Text(Leitor, "verAplic");
    cStat = Leitor.rCampo(tcInt, "cStat");
    xMotivo = Text(Leitor, "xMotivo");
    dhResp = Leitor.rCampo(tcDatHor, "dhResp");
    ultNSU = Text(Leitor, "ultNSU");
    maxNSU = Text(Leitor, "maxNSU");
    std::size_t inflated = 0;  // by the items read so far
    // Occurrences count from 1 and are sought inside the root extracted at level 1; the first
    // empty result ends the list. A skipped item still advances `i`.
    for (int i = 1;; ++i) {
      const std::string_view element = Leitor.rExtrai(2, "docZip", {}, i);
      if (element.empty()) break;
      // A kind this system does not know is left out, so that the documents around it are still delivered and the
      // next query goes on past them.
      const std::string nsu = Leitor.rAtributo("NSU");
      // Settled before the item is created, so an unknown kind leaves nothing to remove from
      // docZip.
      TSchemaDFe schema;
      try {
        schema = StrToSchemaDFe(Leitor.rAtributo("schema"));
      } catch (const Exception& unknown) {
        Ignorados.push_back("docZip NSU " + nsu + " ignorado: " + unknown.what());
        continue;
      }
      // The item joins the list before it is read, which is why the size handler has to delete the
      // last one.
      TdocZipCollectionItem& item = docZip.New();
      item.NSU = nsu;
      item.schema = schema;
      // Just the size error is handled per item. Invalid Base64, for one, goes on to the outer
      // handler and ends the reading of the reply.
      try {
        ReadItem(item, element, inflated);
      } catch (const EDecompressedTooLarge& bomb) {
        // Inflating stopped at the bound: the item is left out and the rest of the batch read.
        docZip.Delete(docZip.Count() - 1);
        // The limit in force was the smaller of the item bound and what the batch had left. With
        // an item bound of 100 and 30 left it is 30, below 100, so the batch is named as the
        // cause; with 100 or more left, the error's own text is used.
        Ignorados.push_back("docZip NSU " + nsu + " ignorado: " +
                            (bomb.Limit() < kMaxDistributedItemSize
                                 ? "os itens do lote passam do limite de " + std::to_string(kMaxDistributedBatchSize) +
                                       " bytes descompactados."
                                 : std::string(bomb.what())));
      }
    }
  } catch (const std::exception& error) {
    // Callers meet one exception type, whatever was thrown while reading.
    throw Exception(ErrorMessage(error));
  }
  // Also true when items were left out; Ignorados tells which ones and why.
  return true;
}

std::string ItemSemChave(const TdocZipCollectionItem& item) {
  return "docZip NSU " + item.NSU + " sem chave: não foi salvo";
}

std::string ItemNaoSalvo(const TdocZipCollectionItem& item, const std::string& nome) {
  return "docZip NSU " + item.NSU + " (" + nome + ") não foi salvo: " + item.FalhaAoGravar;
}

// A failure to load the file is raised outside LerXml, so it does not pass through the conversion
// to Exception there.
bool TRetDistDFeInt::LerXMLFromFile(const std::string& CaminhoArquivo) {
  Leitor.CarregarArquivo(CaminhoArquivo);
  return LerXml();
}

// Fills `item` from one docZip element and adds its size to `inflated`. The four document shapes
// are tried in turn, not as alternatives: a later match replaces item.XML, and with no match it
// stays as it was.
void TRetDistDFeInt::ReadItem(TdocZipCollectionItem& item, std::string_view element, std::size_t& inflated) {
  // The Base64 is the element's text as XML defines it: a sender may write it in CDATA or with character references.
  item.InfZip = XmlElement::Document(element).Child("docZip").Value();
  const std::optional<std::string> packed = platform::Base64Decode(item.InfZip);
  if (!packed) throw Exception("Conteúdo Base64 inválido no docZip NSU " + item.NSU);
  // The bound is handed to the inflater itself, so an oversized item stops while inflating instead
  // of being measured afterwards.
  const std::string document =
      TextForReader(DeCompress(*packed, std::min(kMaxDistributedItemSize, kMaxDistributedBatchSize - inflated)));
  // Reached when inflating succeeded: an item refused for its size uses up none of the batch, and
  // a smaller one after it may still fit.
  inflated += document.size();

  // A separate reader, because Leitor must keep its place in the reply for the next docZip.
  TLeitor doc;
  doc.SetArquivo(document);
  const auto keep = [&](std::string_view found) { item.XML = InserirDeclaracaoXMLSeNecessario(found); };

  // The family completes the names: with tpDFe "CTe" the element is resCTe and its key chCTe.
  if (const std::string_view summary = doc.rExtrai(1, "res" + tpDFe); !summary.empty()) {
    TresDFe& res = item.resDFe;
    res.chDFe = AccessKey(Text(doc, "ch" + tpDFe));
    res.CNPJCPF = doc.rCampoCNPJCPF();
    res.xNome = Text(doc, "xNome");
    res.IE = Text(doc, "IE");
    res.dhEmi = doc.rCampo(tcDatHor, "dhEmi");
    bool known = false;
    res.tpNF = StrToTpNF(known, Text(doc, "tpNF"));
    res.vNF = doc.rCampo(tcDe2, "vNF");
    res.digVal = Text(doc, "digVal");
    res.dhRecbto = doc.rCampo(tcDatHor, "dhRecbto");
    res.nProt = Text(doc, "nProt");
    res.cSitDFe = StrToSituacaoDFe(known, Text(doc, "cSitNFe"));
    keep(summary);
  }

  // This element's name is the same for each family; the family shows in the key's tag and in how
  // the event type is looked up.
  if (const std::string_view summary = doc.rExtrai(1, "resEvento"); !summary.empty()) {
    TresEvento& res = item.resEvento;
    res.cOrgao = doc.rCampo(tcInt, "cOrgao");
    res.CNPJCPF = doc.rCampoCNPJCPF();
    res.chDFe = AccessKey(Text(doc, "ch" + tpDFe));
    res.dhEvento = doc.rCampo(tcDatHor, "dhEvento");
    res.tpEvento = EventType(doc, tpDFe);
    res.nSeqEvento = static_cast<std::int8_t>(doc.rCampo(tcInt, "nSeqEvento").AsInt());
    res.xEvento = Text(doc, "xEvento");
    res.dhRecbto = doc.rCampo(tcDatHor, "dhRecbto");
    res.nProt = Text(doc, "nProt");
    keep(summary);
  }

  // For "CTe" the names tried are cteProc, cteOSProc and GTVeProc, in that order; the first one
  // found is used.
  const std::string family = AsciiLowerCase(tpDFe);
  std::string_view processed = doc.rExtrai(1, family + "Proc");
  if (processed.empty()) processed = doc.rExtrai(1, family + "OSProc");
  if (processed.empty()) processed = doc.rExtrai(1, "GTVeProc");
  if (!processed.empty()) {
    TresDFe& res = item.resDFe;
    // The key follows the family's prefix in the information group's Id, however the attribute is quoted.
    if (!doc.rExtrai(1, tpDFe == "CTe" ? "infCte" : "inf" + tpDFe).empty()) {
      const std::string id = doc.rAtributo("Id");
      // For "CTe" the key is the 44 characters from position 3 of the Id. An Id with another
      // prefix leaves chDFe alone, and a remainder that is too short gives an empty key.
      if (id.starts_with(tpDFe)) res.chDFe = AccessKey(std::string_view(id).substr(tpDFe.size(), 44));
    }
    // The reader is narrowed to the issuer first, since other parties of the document carry tags
    // of the same names.
    if (!doc.rExtrai(1, "emit").empty()) {
      res.CNPJCPF = doc.rCampoCNPJCPF();
      res.xNome = Text(doc, "xNome");
      res.IE = Text(doc, "IE");
    }
    if (!doc.rExtrai(1, "ide").empty()) {
      res.dhEmi = doc.rCampo(tcDatHor, "dhEmi");
      // A document without dhEmi may give the date alone in dEmi.
      if (res.dhEmi == DateTime()) res.dhEmi = doc.rCampo(tcDat, "dEmi");
      bool known = false;
      res.tpNF = StrToTpNF(known, Text(doc, "tpNF"));
    }
    doc.rExtrai(1, "total");
    res.vNF = doc.rCampo(tcDe2, "vNF");
    // A zero vNF sends the reader to the freight total, where a transport document has its value.
    if (res.vNF == Currency()) {
      doc.rExtrai(1, "vPrest");
      res.vNF = doc.rCampo(tcDe2, "vTPrest");
    }
    if (!doc.rExtrai(1, "infProt").empty()) {
      res.digVal = Text(doc, "digVal");
      res.dhRecbto = doc.rCampo(tcDatHor, "dhRecbto");
      res.nProt = Text(doc, "nProt");
      // The protocol's status decides the situation; one that SituationOfStatus does not list
      // leaves the present value.
      res.cSitDFe = SituationOfStatus(doc.rCampo(tcInt, "cStat"), res.cSitDFe);
    }
    keep(processed);
  }

  if (const std::string_view event = doc.rExtrai(1, "procEvento" + tpDFe); !event.empty()) {
    TprocEvento& proc = item.procEvento;
    proc.Id = doc.rAtributo("Id");
    proc.cOrgao = doc.rCampo(tcInt, "cOrgao");
    proc.tpAmb = Environment(doc);
    proc.CNPJ = Text(doc, "CNPJ");
    proc.chDFe = AccessKey(Text(doc, "ch" + tpDFe));
    proc.dhEvento = doc.rCampo(tcDatHor, "dhEvento");
    proc.tpEvento = EventType(doc, tpDFe);
    proc.nSeqEvento = doc.rCampo(tcInt, "nSeqEvento");
    proc.verEvento = Text(doc, "verEvento");

    if (!doc.rExtrai(2, "detEvento").empty()) {
      TprocEvento_DetEvento& detail = proc.detEvento;
      detail.versao = doc.rAtributo("versao");
      detail.nProt = Text(doc, "nProt");
      detail.xJust = Text(doc, "xJust");
      detail.xCorrecao = Text(doc, "xCorrecao");
      detail.descEvento = Text(doc, "descEvento");
      detail.tpAutor = doc.rCampo(tcInt, "tpAutor");
      detail.verAplic = Text(doc, "verAplic");
      // This moves the reader into the nested group, so the detail's own fields had to be read
      // above: nProt there belongs to the event's detail, nProt below to the CTe.
      if (!doc.rExtrai(3, "CTe").empty()) {
        detail.CTe.chCTe = AccessKey(Text(doc, "chCTe"));
        bool known = false;
        detail.CTe.modal = StrToTpModal(known, Text(doc, "modal"));
        detail.CTe.dhEmi = doc.rCampo(tcDatHor, "dhEmi");
        detail.CTe.nProt = Text(doc, "nProt");
        detail.CTe.dhRecbto = doc.rCampo(tcDatHor, "dhRecbto");
      }
      if (!doc.rExtrai(3, "emit").empty()) {
        detail.emit.CNPJ = Text(doc, "CNPJ");
        detail.emit.IE = Text(doc, "IE");
        detail.emit.xNome = Text(doc, "xNome");
      }
      for (int j = 1; !doc.rExtrai(3, "itensAverbados", {}, j).empty(); ++j) {
        TitensAverbadosCollectionItem& averbado = detail.itensAverbados.New();
        averbado.dhEmbarque = doc.rCampo(tcDatHor, "dhEmbarque");
        averbado.dhAverbacao = doc.rCampo(tcDatHor, "dhAverbacao");
        averbado.nDue = Text(doc, "nDue");
        averbado.nItem = doc.rCampo(tcInt, "nItem");
        averbado.nItemDue = doc.rCampo(tcInt, "nItemDue");
        averbado.qItem = doc.rCampo(tcInt, "qItem");
        averbado.motAlteracao = doc.rCampo(tcInt, "motAlteracao");
      }
    }

    // The answer is sought at level 2, beside the event and not inside detEvento. Its name may or
    // may not carry the family, as in retEvento and retEventoCTe.
    std::string_view answer = doc.rExtrai(2, "retEvento");
    if (answer.empty()) answer = doc.rExtrai(2, "retEvento" + tpDFe);
    if (!answer.empty()) {
      TprocEvento_RetInfEvento& ret = proc.RetinfEvento;
      ret.Id = doc.rAtributo("Id");
      ret.tpAmb = Environment(doc);
      ret.verAplic = Text(doc, "verAplic");
      ret.cOrgao = doc.rCampo(tcInt, "cOrgao");
      ret.cStat = doc.rCampo(tcInt, "cStat");
      ret.xMotivo = Text(doc, "xMotivo");
      ret.chDFe = AccessKey(Text(doc, "ch" + tpDFe));
      ret.tpEvento = EventType(doc, tpDFe);
      ret.xEvento = Text(doc, "xEvento");
      ret.nSeqEvento = doc.rCampo(tcInt, "nSeqEvento");
      ret.CNPJDest = Text(doc, "CNPJDest");
      ret.dhRegEvento = doc.rCampo(tcDatHor, "dhRegEvento");
      ret.nProt = Text(doc, "nProt");
    }
    // `event` still covers the whole processed element, request and answer, although the reader
    // has since moved into its parts.
    keep(event);
  }
}

}  // namespace tarvo
