/*
 * Asks for the outcome of a batch by its receipt number and reads the answer. The request is
 * written into Gerador; the reply must be in Leitor before LerXML runs. Both sides build their
 * element names from tagGrupoMsg, so an object serves one family.
 */
#include "foundation/messages/receipt_query.h"

#include "foundation/messages/message_frame.h"
#include "foundation/text/strings.h"
#include "foundation/xml/namespaces.h"

namespace tarvo {
namespace {

constexpr int kBatchProcessed = 104;

TkfnTipoAmbiente Environment(const TLeitor& leitor) {
  bool known = false;
  return StrToTpAmb(known, leitor.rCampo(tcStr, "tpAmb").AsText());
}

}  // namespace

bool TConsReciDFe::GerarXML() {
  Gerador.ArquivoFormatoXML.clear();
  // Kept without attributes because the closing tag needs the bare name.
  const std::string root = "consReci" + tagGrupoMsg;
  Gerador.wGrupo(MessageRootTag(root, NameSpace, Versao));
  Gerador.wCampo(tcStr, "BP03", "tpAmb", 1, 1, 1, TpAmbToStr(tpAmb), "Identificação do Ambiente");
  Gerador.wCampo(tcEsp, "BP04", "nRec", 15, 15, 1, nRec, "Numero do recibo");
  Gerador.wGrupo("/" + root);
  return Gerador.ListaDeAlertas.empty();
}

// Punctuation is dropped: a receipt typed as "35-12" gives "3512-ped-rec.xml".
std::string TConsReciDFe::ObterNomeArquivo() const { return OnlyNumber(nRec) + "-ped-rec.xml"; }

bool TRetConsReciDFe::LerXML() {
  return ReadSwallowingErrors([&] {
    Leitor.SetGrupo(Leitor.Arquivo());
    if (Leitor.rExtrai(1, "retConsReci" + tagGrupoMsg).empty()) return false;
    versao = Leitor.rAtributo("versao");
    tpAmb = Environment(Leitor);
    verAplic = Leitor.rCampo(tcStr, "verAplic").AsText();
    nRec = Leitor.rCampo(tcStr, "nRec").AsText();
    cStat = Leitor.rCampo(tcInt, "cStat");
    xMotivo = Leitor.rCampo(tcStr, "xMotivo").AsText();
    cUF = Leitor.rCampo(tcInt, "cUF");
    cMsg = Leitor.rCampo(tcInt, "cMsg");
    xMsg = Leitor.rCampo(tcStr, "xMsg").AsText();
    // A batch in any other state is still a successful read, with no protocols added.
    if (cStat != kBatchProcessed) return true;

    const std::string protocol = "prot" + tagGrupoMsg;
    for (int i = 1;; ++i) {
      // Sought at level 1 again, which moves the reader off the root, so the root's fields are
      // read before this loop.
      const std::string_view element = Leitor.rExtrai(1, protocol, {}, i);
      if (element.empty()) break;
      TProtDFeCollectionItem& item = ProtDFe.New();
      // Ready for the processed document, with the namespaces it took from the reply.
      item.XMLprotDFe = ElementInItsNamespace(Leitor.Arquivo(), element);
      // A protocol without infProt stays in the list with its XML and default values.
      if (Leitor.rExtrai(2, "infProt").empty()) continue;
      item.Id = Leitor.rAtributo("Id");
      item.tpAmb = Environment(Leitor);
      item.verAplic = Leitor.rCampo(tcStr, "verAplic").AsText();
      item.chDFe = Leitor.rCampo(tcStr, "ch" + tagGrupoMsg).AsText();
      item.dhRecbto = Leitor.rCampo(tcDatHor, "dhRecbto");
      item.nProt = Leitor.rCampo(tcStr, "nProt").AsText();
      item.digVal = Leitor.rCampo(tcStr, "digVal").AsText();
      item.cStat = Leitor.rCampo(tcInt, "cStat");
      item.xMotivo = Leitor.rCampo(tcStr, "xMotivo").AsText();
      item.cMsg = Leitor.rCampo(tcInt, "cMsg");
      item.xMsg = Leitor.rCampo(tcStr, "xMsg").AsText();
    }
    return true;
  });
}

}  // namespace tarvo
