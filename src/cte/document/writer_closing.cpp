// Substitution, the GTV-e list of a CT-e OS, complement, annulment, authorised downloaders, technical responsible,
// route states, and the GTV-e groups.
#include "cte/document/text.h"
#include "cte/document/writer.h"
#include "cte/document/writer_support.h"

namespace tarvo::cte {

namespace {

// Writes the groups that refer to other documents or close the text: substitution, the GTV-e list,
// complement, annulment, downloaders, route states and the GTV-e details. The methods are separate
// steps that append to the shared Gerador, and several test the document type or layout
// themselves, so a caller may call them without asking first. References go out as digits and are
// mostly followed by CheckKey. GerarautXML differs from the rest in that it also changes the
// document while writing it.
constexpr std::string_view kChaveNFe = "Chave de acesso das NF-e referenciadas";

}  // namespace

// GerarInfCTeNorm calls this for normal documents as well, so the type test has to stay here.
// After the key of the replaced document, the layout decides what follows: 3.00 and 2.00 name
// either an annulment or a document of the service taker, and 4.00 names neither.
void TCTeW::GerarInfCTeSub() {
  if (CTe.ide.tpCTe != tcSubstituto) return;
  const TInfCteSub& sub = CTe.infCTeNorm.infCteSub;
  Gerador.wGrupo("infCteSub", "#394");
  Gerador.wCampo(tcEsp, "#395", "chCte", 44, 44, 1, OnlyNumber(sub.chCte), "Chave do CTe");
  CheckKey("#395", "chCte", sub.chCte, kChaveNFe);
  // The annulment key has a different home in each layout: directly in infCteSub for 3.00, and
  // inside the tomaNaoICMS group for 2.00. In both, a blank key leads to GerarTomaICMS instead.
  if (VersaoDF == ve300) {
    if (!Blank(sub.refCteAnu)) {
      Gerador.wCampo(tcEsp, "#372", "refCteAnu", 44, 44, 1, OnlyNumber(sub.refCteAnu), "Chave do CTe");
      CheckKey("#372", "refCteAnu", sub.refCteAnu, kChaveNFe);
    } else {
      GerarTomaICMS();
    }
  } else if (VersaoDF == ve200) {
    const std::string& anulacao = sub.tomaNaoICMS.refCteAnu;
    if (!Blank(anulacao)) {
      Gerador.wGrupo("tomaNaoICMS", "#408");
      Gerador.wCampo(tcEsp, "#409", "refCteAnu", 44, 44, 1, OnlyNumber(anulacao), "Chave do CTe");
      CheckKey("#409", "refCteAnu", anulacao, kChaveNFe);
      Gerador.CloseGroup("tomaNaoICMS");
    } else {
      GerarTomaICMS();
    }
  }
  // The flag is written only when it is set; any other value leaves the element out.
  if (From300() && sub.indAlteraToma == tiSim) {
    Gerador.wCampo(tcStr, "#385", "indAlteraToma", 1, 1, 0, TIndicadorToStr(sub.indAlteraToma),
                   "Indicador de alteração de Tomador");
  }
  Gerador.CloseGroup("infCteSub");
}

void TCTeW::GerarTomaICMS() {
  const TTomaICMS& toma = CTe.infCTeNorm.infCteSub.tomaICMS;
  Gerador.wGrupo("tomaICMS", "#396");
  // One reference is written, and the first one found wins: refNFe, then refNF if it has a CNPJ or
  // CPF, then refCte. With both refNFe and refNF filled in, refNF is ignored.
  if (!Blank(toma.refNFe)) {
    Gerador.wCampo(tcEsp, "#397", "refNFe", 44, 44, 1, OnlyNumber(toma.refNFe), "Chave do DFe");
    CheckKey("#397", "refNFe", toma.refNFe, kChaveNFe);
  } else if (!Blank(toma.refNF.CNPJCPF)) {
    const TRefNF& ref = toma.refNF;
    Gerador.wGrupo("refNF", "#398");
    Gerador.wCampoCNPJCPF("#399", "#400", ref.CNPJCPF, true, true);
    Gerador.wCampo(tcStr, "#401", "mod", 2, 2, 1, ref.modelo, "Modelo");
    Gerador.wCampo(tcInt, "#402", "serie", 1, 3, 1, ref.serie, "Série do Documento Fiscal");
    Gerador.wCampo(tcInt, "#403", "subserie", 1, 3, 0, ref.subserie, "Série do Documento Fiscal");
    Gerador.wCampo(tcInt, "#404", "nro", 1, 6, 1, ref.nro, "Número do Documento Fiscal");
    Gerador.wCampo(tcDe2, "#405", "valor", 1, 15, 1, ref.valor, "Valor do documento");
    Gerador.wCampo(tcDat, "#406", "dEmi", 10, 10, 1, ref.dEmi, "Data de emissão");
    Gerador.CloseGroup("refNF");
  } else {
    // Also the path taken when nothing was filled in: the field is then passed as required with an
    // empty key.
    Gerador.wCampo(tcEsp, "#407", "refCte", 44, 44, 1, OnlyNumber(toma.refCte), "Chave do CTe");
    CheckKey("#407", "refCte", toma.refCte, kChaveNFe);
  }
  Gerador.CloseGroup("tomaICMS");
}

// Lists the GTV-e documents covered by a CT-e OS, each with the components of its value.
// GerarInfCTeNorm calls it for model 67 alone.
void TCTeW::GerarInfGTVe() {
  Gerador.wLista({"infGTVe", "#", 999, "Informações do GTVe"}, CTe.infCTeNorm.infGTVe,
                 [&](const TinfGTVeCollectionItem& gtve) {
                   Gerador.wCampo(tcStr, "#", "chCTe", 44, 44, 1, gtve.chCTe, "Chave do CTe");
                   Gerador.wLista({"Comp", "#"}, gtve.Comp, [&](const TinfGTVeCompCollectionItem& comp) {
                     Gerador.wCampo(tcStr, "#", "tpComp", 1, 1, 1, tpCompToStr(comp.tpComp), "Tipo de Componente");
                     Gerador.wCampo(tcDe2, "#", "vComp", 1, 15, 1, comp.vComp, "Valor do Componente");
                     Gerador.wCampo(tcStr, "#", "xComp", 1, 15, 0, comp.xComp, "Descrição do Componente");
                   });
                 });
}

void TCTeW::GerarInfCTeComp() {
  if (CTe.ide.tpCTe != tcComplemento) return;
  // Layout 4.00 reads the list infCteComp10, with a limit of ten, and repeats the group for each
  // key. The earlier layouts read the single infCteComp, so a caller has to fill the one that
  // matches the version being written.
  if (VersaoDF == ve400) {
    Gerador.wLista({"infCteComp", "#382", 10}, CTe.infCteComp10, [&](const TInfCteCompCollectionItem& item) {
      const std::string key = OnlyNumber(item.chCTe);
      Gerador.wCampo(tcEsp, "#383", "chCTe", 44, 44, 1, key, "Chave do CTe");
      CheckKey("#383", "chCTe", key, kChaveNFe);
    });
    return;
  }
  // Only the tag changes between 2.00 and 3.00; the key comes from infCteComp.chave in both.
  const std::string_view tag = VersaoDF == ve200 ? "chave" : "chCTe";
  const std::string key = OnlyNumber(CTe.infCteComp.chave);
  Gerador.wGrupo("infCteComp", "#410");
  Gerador.wCampo(tcEsp, "#411", tag, 44, 44, 1, key, "Chave do CTe");
  CheckKey("#411", tag, key, kChaveNFe);
  Gerador.CloseGroup("infCteComp");
}

// Depends on the document type alone and does not look at the layout. The tag is spelled chCte,
// although the field is chCTe.
void TCTeW::GerarInfCTeAnu() {
  if (CTe.ide.tpCTe != tcAnulacao) return;
  const TInfCteAnu& anu = CTe.infCteAnu;
  Gerador.wGrupo("infCteAnu", "#412");
  Gerador.wCampo(tcEsp, "#413", "chCte", 44, 44, 1, OnlyNumber(anu.chCTe), "Chave do CTe");
  CheckKey("#413", "chCte", anu.chCTe, kChaveNFe);
  Gerador.wCampo(tcDat, "#414", "dEmi", 10, 10, 1, anu.dEmi, "Data de emissão");
  Gerador.CloseGroup("infCteAnu");
}

// A downloader who is already one of the parties is dropped from the document, not only from the text.
void TCTeW::GerarautXML() {
  TautXMLCollection& list = CTe.autXML;
  // These are views, not copies, so the party strings must not change while the loop runs. Numbers
  // are compared as text after trimming: " 123 " matches "123", but a number with punctuation does
  // not match its bare digits. A blank downloader matches any party without a number and is
  // removed too.
  const std::string_view parties[] = {Trim(CTe.rem.CNPJCPF), Trim(CTe.dest.CNPJCPF), Trim(CTe.exped.CNPJCPF),
                                      Trim(CTe.receb.CNPJCPF), Trim(CTe.toma.CNPJCPF)};
  int index = 0;
  while (index < list.Count()) {
    const std::string_view number = Trim(list[index].CNPJCPF);
    bool repeated = false;
    for (const std::string_view party : parties) repeated = repeated || party == number;
    if (repeated) {
      // The index stays where it is, because the next item moves into the freed place. With A, B
      // and C where B repeats a party, deleting index 1 brings C to index 1. number is a view into
      // the deleted item and must not be used after this.
      list.Delete(index);
      continue;
    }
    Gerador.wGrupo("autXML", "#415");
    Gerador.wCampoCNPJCPF("#416", "#417", list[index].CNPJCPF, true, true);
    Gerador.CloseGroup("autXML");
    ++index;
  }
  // Counted after the loop, so removed items do not use up the limit: twelve items with two
  // repeated leave ten, which fits.
  Gerador.CheckLimit({"autXML", "#415", 10, "Autorizados para download do XML do DF-e"},
                     static_cast<std::size_t>(list.Count()));
}

// The shared group, with the hash of the writer's code and this document's key.
void TCTeW::GerarinfRespTec() { WriteRespTec(CTe.infRespTec, ChaveCTe); }

void TCTeW::GerarinfPercurso() {
  // The states come from the ide data, one group for each, with a limit of 25.
  Gerador.wLista({"infPercurso", "#023", 25}, CTe.ide.infPercurso, [&](const TinfPercursoCollectionItem& item) {
    Gerador.wCampo(tcStr, "#024", "UFPer", 2, 2, 1, item.UFPer, "Sigla da UF do percurso do veículo");
  });
}

// origem and destino of a GTV-e.
void TCTeW::GerarLocal(std::string_view tag, int id, const TEnderEmit& address) {
  // The street decides whether the place is written: with an empty xLgr the whole address is left
  // out, even if the other fields are filled in.
  if (!address.xLgr.empty()) WriteBrazilianAddress(tag, id, address);
}

// Writes the kinds of valuables, then the quantity, then the vehicles. The detGTV group is opened
// without testing the lists, and the foreign currency name is optional whatever tpNumerario says.
void TCTeW::GerardetGTV() {
  const TdetGTV& det = CTe.detGTV;
  Gerador.wGrupo("detGTV", "#137");
  Gerador.wLista({"infEspecie", "#138", 999}, det.infEspecie, [&](const TinfEspecieCollectionItem& especie) {
    Gerador.wCampo(tcStr, "#139", "tpEspecie", 1, 1, 1, TEspecieToStr(especie.tpEspecie), "Tipo de Espécie");
    Gerador.wCampo(tcDe2, "#140", "vEspecie", 1, 15, 1, especie.vEspecie, "Valor em Espécie");
    Gerador.wCampo(tcStr, "#141", "tpNumerario", 1, 1, 1, tpNumerarioToStr(especie.tpNumerario), "Tipo de Numerário");
    Gerador.wCampo(tcStr, "#142", "xMoedaEstr", 2, 60, 0, especie.xMoedaEstr, "Nome da Moeda Estrangeira");
  });
  Gerador.wCampo(tcDe4, "#143", "qCarga", 1, 15, 1, det.qCarga, "Logradouro");
  Gerador.wLista({"infVeiculo", "#144", 999, {}, "#148"}, det.infVeiculo, [&](const TinfVeiculoCollectionItem& veic) {
    Gerador.wCampo(tcStr, "#145", "placa", 1, 7, 1, veic.placa, "Placa do Veículo");
    Gerador.wCampo(tcStr, "#146", "UF", 2, 2, 0, veic.UF, "Sigla da UF");
    Gerador.wCampo(tcStr, "#147", "RNTRC", 8, 8, 0, veic.RNTRC,
                   "Registro Nacional de Transportadores Rodoviários de Carga");
  });
  Gerador.CloseGroup("detGTV");
}

}  // namespace tarvo::cte
