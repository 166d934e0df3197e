// infCTeNorm and its groups but the modals, the substitution and the GTV-e list.
#include "cte/document/text.h"
#include "cte/document/writer.h"
#include "cte/document/writer_support.h"

namespace tarvo::cte {

namespace {

// Builds infCTeNorm, the part of the XML that a normal or a substitute document has, by appending
// elements to the shared Gerador while reading CTe.infCTeNorm. GerarInfCTeNorm is the entry point
// and picks the groups by model, layout version, service type and modal. The order of the calls is
// the order of the elements in the text, so moving a call moves its group. Fields go out through
// wCampo, and the content checks on keys, states and SUFRAMA numbers follow the field they
// concern. The three kinds of goods documents share WriteUnits and WriteCargoUnits and differ
// there by a table of ids.
bool Positive(Currency value) { return value > Currency(); }

}  // namespace

// The IDs of the unit structures of one kind of document: the cargo units (group, tpUnidCarga, idUnidCarga,
// lacUnidCarga, nLacre, qtdRat), the transport units (group, tpUnidTransp, idUnidTransp, lacUnidTransp, nLacre and
// qtdRat), and the cargo units inside a transport unit.
struct TCTeW::UnitIds {
  // Position matters here: slot 0 is the group id and slot 5 the qtdRat id, with the fields
  // between them in the order they are written.
  std::string_view cargo[6];
  std::string_view transport[6];
  // Has the same slot order as cargo, which lets WriteCargoUnits take either array.
  std::string_view nested[6];
};

// A complement or an annulment leaves at the first test and gets no infCTeNorm; GerarInfCTeComp
// and GerarInfCTeAnu write the references of those types. VersaoDF must be set before the call,
// because this method and several it calls branch on it.
void TCTeW::GerarInfCTeNorm() {
  const TkfteTipoCTe tipo = CTe.ide.tpCTe;
  if (tipo != tcNormal && tipo != tcSubstituto) return;
  const TInfCTeNorm& norm = CTe.infCTeNorm;
  const int modelo = Modelo();
  const TkfteTipoServico servico = CTe.ide.tpServ;

  Gerador.wGrupo("infCTeNorm", "#252");
  // From layout 3.00 on, model 67 describes a service instead of goods. In 2.00 the same model
  // takes the else branch together with 57 and 64. So a 67 in 3.00 starts with infServico,
  // infDocRef and seg, while a 67 in 2.00 starts with infCarga.
  if (modelo == 67 && From300()) {
    GerarinfServico();
    GerarinfDocRef();
    GerarInfSeg();
  } else {
    GerarinfCarga();
    // These two service types get no infDoc. They can still name other transport documents through
    // docAnt below or, for model 57 from 3.00 on, through infServVinc.
    if (servico != tsIntermediario && servico != tsMultimodal) GerarinfDoc();
    // GerarDocAnt opens its group without looking at the list, so this test is what keeps an empty
    // docAnt out of the text.
    if (!norm.docAnt.emiDocAnt.Empty()) GerarDocAnt();
    // In this branch seg belongs to 2.00 alone: a model 57 in 3.00 or 4.00 has none, and model 67
    // has already had it written above.
    if (VersaoDF == ve200) GerarInfSeg();
  }
  // Model 57 gets a modal group whatever its modal is. Model 67 gets one for road transport,
  // except when it carries valuables, and model 64 gets none.
  if (modelo == 57 || (modelo == 67 && CTe.ide.modal == mdRodoviario && servico != tsTranspValores)) {
    GerarInfModal();
  }
  if (modelo == 57) {
    if (VersaoDF == ve200) GerarPeri();
    GerarVeicNovos();
    GerarCobr();
    // Called for normal documents too; the method itself returns unless the type is tcSubstituto.
    GerarInfCTeSub();
    if (From300()) {
      GerarInfGlobalizado();
      GerarInfServVinc();
    }
  } else if (modelo == 67) {
    GerarInfCTeSub();
    // An empty key is left out: the element is optional.
    if (servico == tsTranspValores && !Blank(norm.refCTeCanc)) {
      Gerador.wCampo(tcEsp, "#", "refCTeCanc", 44, 44, 0, OnlyNumber(norm.refCTeCanc), "Chave do CTe");
      // The check receives the key as stored, while the element above receives its digits.
      CheckKey("#", "refCTeCanc", norm.refCTeCanc, "Chave de acesso das NF-e referenciadas");
    }
    // For model 67 the billing group follows the substitution group; for model 57 it comes before
    // it. The two sequences cannot be merged without changing the order of the elements.
    GerarCobr();
    GerarInfGTVe();
  }
  Gerador.CloseGroup("infCTeNorm");
}

// xDescServ is required and is passed on even when empty. The quantity is optional as a whole
// group: a qCarga of 0 leaves infQ out, and a qCarga of 15 opens infQ with that one field.
void TCTeW::GerarinfServico() {
  const TinfServico& servico = CTe.infCTeNorm.infServico;
  Gerador.wGrupo("infServico", "#132");
  Gerador.wCampo(tcStr, "#133", "xDescServ", 1, 30, 1, servico.xDescServ, "Descrição do Serviço");
  if (Positive(servico.qCarga)) {
    Gerador.wGrupo("infQ", "#134");
    Gerador.wCampo(tcDe4, "#135", "qCarga", 1, 15, 1, servico.qCarga, "Quantidade de Carga");
    Gerador.CloseGroup("infQ");
  }
  Gerador.CloseGroup("infServico");
}

void TCTeW::GerarinfDocRef() {
  Gerador.wLista({"infDocRef", "#136", 990, "Informações de quantidades da Carga"}, CTe.infCTeNorm.infDocRef,
                 [&](const TinfDocRefCollectionItem& item) {
                   // An item is either a paper document or a BP-e, and the key decides. Once chBPe
                   // holds anything, the number, series, date and value of the item are ignored.
                   // The test is empty(), not Blank(), so a key made of spaces still selects the
                   // BP-e form.
                   if (item.chBPe.empty()) {
                     Gerador.wCampo(tcEsp, "#137", "nDoc", 1, 20, 1, OnlyNumber(item.nDoc), "Número da Nota Fiscal");
                     Gerador.wCampo(tcStr, "#138", "serie", 1, 3, 0, item.serie, "Série do Documento Fiscal");
                     Gerador.wCampo(tcStr, "#139", "subserie", 1, 3, 0, item.subserie, "Série do Documento Fiscal");
                     Gerador.wCampo(tcDat, "#140", "dEmi", 10, 10, 1, item.dEmi, "Data de emissão");
                     Gerador.wCampo(tcDe2, "#141", "vDoc", 1, 15, 0, item.vDoc, "Valor Total do DF-e");
                   } else {
                     Gerador.wCampo(tcStr, "#137", "chBPe", 44, 44, 1, OnlyNumber(item.chBPe), "Chave do BP-e");
                   }
                   CheckKey("#137", "chBPe", item.chBPe, "Chave do BP-e");
                 });
}

void TCTeW::GerarinfCarga() {
  const TInfCarga& carga = CTe.infCTeNorm.infCarga;
  Gerador.wGrupo("infCarga", "#253");
  // Layout 4.00 lets the value of the goods out; the earlier layouts always state one.
  if (carga.vCarga || VersaoDF != ve400) {
    // An unset value becomes zero in 2.00 and 3.00. In 4.00 unset and zero differ: unset skips the
    // field, while a value explicitly set to 0 still reaches wCampo as a required one.
    Gerador.wCampo(tcDe2, "#254", "vCarga", 1, 15, 1, carga.vCarga.value_or(Currency()), "Valor total da mercadoria");
  }
  Gerador.wCampo(tcStr, "#255", "proPred", 1, 60, 1, carga.proPred, "Produto predominante");
  Gerador.wCampo(tcStr, "#256", "xOutCat", 1, 30, 0, carga.xOutCat, "Outras características da carga");
  // Each measured quantity has its own unit and measure type, so one cargo can be stated by weight
  // and by volume side by side.
  Gerador.wLista(
      {"infQ", "#257", 990, "Informações de quantidades da Carga"}, carga.infQ, [&](const TInfQCollectionItem& item) {
        Gerador.wCampo(tcStr, "#258", "cUnid", 2, 2, 1, UnidMedToStr(item.cUnid), "Código da unidade de medida");
        Gerador.wCampo(tcStr, "#259", "tpMed", 1, 20, 1, item.tpMed, "Tipo da Medida");
        Gerador.wCampo(tcDe4, "#260", "qCarga", 1, 15, 1, item.qCarga, "Quantidade");
      });
  // vCargaAverb has no place in layout 2.00, so a value set there is passed over without an alert
  // from this method.
  if (From300()) {
    Gerador.wCampo(tcDe2, "#250", "vCargaAverb", 1, 15, 0, carga.vCargaAverb, "Valor total da mercadoria");
  }
  Gerador.CloseGroup("infCarga");
}

void TCTeW::GerarinfDoc() {
  // The transport ids jump from #283 to #290 because the nested cargo units, #284 to #289, are
  // written between the seals and the qtdRat of a transport unit. The other two tables have the
  // same gap, at #305 to #312 and at #330 to #337.
  static constexpr UnitIds kNF{{"#291", "#292", "#293", "#294", "#295", "#296"},
                               {"#279", "#280", "#281", "#282", "#283", "#290"},
                               {"#284", "#285", "#286", "#287", "#288", "#289"}};
  static constexpr UnitIds kNFe{{"#313", "#314", "#315", "#316", "#317", "#318"},
                                {"#301", "#302", "#303", "#304", "#305", "#312"},
                                {"#306", "#307", "#308", "#309", "#310", "#311"}};
  static constexpr UnitIds kOutros{{"#338", "#339", "#340", "#341", "#342", "#343"},
                                   {"#326", "#327", "#328", "#329", "#330", "#337"},
                                   {"#331", "#332", "#333", "#334", "#335", "#336"}};
  const TInfDoc& doc = CTe.infCTeNorm.infDoc;
  // Shared by infNF and infNFe. The number is checked only when ValidarInscricoes is on and the
  // field is not blank, so a document without a PIN raises no alert from the check.
  const auto pin = [&](std::string_view id, const std::string& value) {
    Gerador.wCampo(tcStr, id, "PIN", 2, 9, 0, value, "Inscrição na SUFRAMA");
    if (Opcoes.ValidarInscricoes && !Blank(value)) {
      Gerador.CheckContent(ValidarISUF(value), id, "PIN", "Inscrição na SUFRAMA");
    }
  };

  // The group is opened without looking at the three lists; whether infDoc belongs in the document
  // at all is decided by the caller, from the service type.
  Gerador.wGrupo("infDoc", "#261");
  Gerador.wLista({"infNF", "#262", 990, "Informações da Nota Fiscal"}, doc.infNF, [&](const TInfNFCollectionItem& nf) {
    Gerador.wCampo(tcStr, "#263", "nRoma", 1, 20, 0, nf.nRoma, "Numero do Romaneio");
    Gerador.wCampo(tcStr, "#264", "nPed", 1, 20, 0, nf.nPed, "Numero do Pedido");
    Gerador.wCampo(tcStr, "#265", "mod", 2, 2, 1, ModeloNFToStr(nf.modelo), "Modelo");
    Gerador.wCampo(tcStr, "#266", "serie", 1, 3, 1, nf.serie, "Série do Documento Fiscal");
    Gerador.wCampo(tcEsp, "#267", "nDoc", 1, 20, 1, OnlyNumber(nf.nDoc), "Número da Nota Fiscal");
    Gerador.wCampo(tcDat, "#268", "dEmi", 10, 10, 1, nf.dEmi, "Data de emissão");
    Gerador.wCampo(tcDe2, "#269", "vBC", 1, 15, 1, nf.vBC, "BC do ICMS");
    Gerador.wCampo(tcDe2, "#270", "vICMS", 1, 15, 1, nf.vICMS, "Valor do ICMS");
    Gerador.wCampo(tcDe2, "#271", "vBCST", 1, 15, 1, nf.vBCST, "Valor da BC do ICMS ST");
    Gerador.wCampo(tcDe2, "#272", "vST", 1, 15, 1, nf.vST, "Valor TOTAL Icms substituição Tributária");
    Gerador.wCampo(tcDe2, "#273", "vProd", 1, 15, 1, nf.vProd, "Valor Total Bruto dos Produtos ou Serviços");
    Gerador.wCampo(tcDe2, "#274", "vNF", 1, 15, 1, nf.vNF, "Valor Total do DF-e");
    Gerador.wCampo(tcInt, "#275", "nCFOP", 4, 4, 1, nf.nCFOP, "CFOP");
    Gerador.wCampo(tcDe3, "#276", "nPeso", 1, 15, 0, nf.nPeso, "Peso");
    pin("#277", nf.PIN);
    Gerador.wCampo(tcDat, "#278", "dPrev", 10, 10, 0, nf.dPrev, "Data prevista de entrega");
    WriteUnits(kNF, nf.infUnidCarga, nf.infUnidTransp);
  });
  Gerador.wLista({"infNFe", "#297", 990, "Informações da Nota Fiscal Eletrônica"}, doc.infNFe,
                 [&](const TInfNFeCollectionItem& nfe) {
                   // The digits alone are written, so a key stored with spaces or dots between its
                   // groups still comes out at 44 characters.
                   Gerador.wCampo(tcEsp, "#298", "chave", 44, 44, 1, OnlyNumber(nfe.chave),
                                  "Chave de acesso das NF-e referenciadas");
                   CheckKey("#298", "chave", nfe.chave, "Chave de acesso das NF-e referenciadas");
                   pin("#299", nfe.PIN);
                   Gerador.wCampo(tcDat, "#300", "dPrev", 10, 10, 0, nfe.dPrev, "Data prevista de entrega");
                   WriteUnits(kNFe, nfe.infUnidCarga, nfe.infUnidTransp);
                 });
  Gerador.wLista({"infOutros", "#319", 990, "informações dos demais documentos"}, doc.infOutros,
                 [&](const TInfOutrosCollectionItem& outro) {
                   Gerador.wCampo(tcStr, "#320", "tpDoc", 2, 2, 1, TpDocumentoToStr(outro.tpDoc),
                                  "Tipo de documento originário");
                   Gerador.wCampo(tcStr, "#321", "descOutros", 1, 100, 0, outro.descOutros, "Descrição");
                   // Unlike nDoc of infNF, which is reduced to digits, this number is passed as
                   // stored and may hold letters or separators.
                   Gerador.wCampo(tcStr, "#322", "nDoc", 1, 20, 0, outro.nDoc, "Número");
                   Gerador.wCampo(tcDat, "#323", "dEmi", 10, 10, 0, outro.dEmi, "Data de emissão");
                   Gerador.wCampo(tcDe2, "#324", "vDocFisc", 1, 15, 0, outro.vDocFisc, "Valor do documento");
                   Gerador.wCampo(tcDat, "#325", "dPrev", 10, 10, 0, outro.dPrev, "Data prevista de entrega");
                   WriteUnits(kOutros, outro.infUnidCarga, outro.infUnidTransp);
                 });
  Gerador.CloseGroup("infDoc");
}

// One routine for the units of every kind of document, their seals and the cargo units inside transport units.
void TCTeW::WriteUnits(const UnitIds& ids, const TinfUnidCargaCollection& cargo,
                       const TinfUnidTranspNFCollection& transport) {
  // Cargo units that belong directly to the document come before the transport units; those loaded
  // in a transport unit are written inside it, further down.
  WriteCargoUnits(ids.cargo, cargo);
  for (const TinfUnidTranspCollectionItem& unit : transport) {
    Gerador.wGrupo("infUnidTransp", ids.transport[0]);
    Gerador.wCampo(tcStr, ids.transport[1], "tpUnidTransp", 1, 1, 1, UnidTranspToStr(unit.tpUnidTransp),
                   "Tipo de Unidade de Transporte");
    Gerador.wCampo(tcStr, ids.transport[2], "idUnidTransp", 1, 20, 1, unit.idUnidTransp,
                   "Identificação da Unidade de Transporte");
    Gerador.wLista({"lacUnidTransp", ids.transport[3]}, unit.lacUnidTransp, [&](const TLacreCollectionItem& seal) {
      Gerador.wCampo(tcStr, ids.transport[4], "nLacre", 1, 20, 1, seal.nLacre, "Número dos Lacres");
    });
    // Must stay between the seals and qtdRat, where the ids of the nested table fall.
    WriteCargoUnits(ids.nested, unit.infUnidCarga);
    // The type follows VersaoDF: qtdRat goes out as tcDe3 in 4.00 and as tcDe2 in the earlier
    // layouts. The cargo units use the same rule, so both levels keep the same precision.
    Gerador.wCampo(DefineArredondamentoQtdRat(), ids.transport[5], "qtdRat", 1, 5, 0, unit.qtdRat,
                   "Quantidade Rateada");
    Gerador.CloseGroup("infUnidTransp");
  }
}

// ids must point to at least six entries, because slots 0 to 5 are read and the pointer carries no
// length. WriteUnits calls this once for the units of the document and once more for each
// transport unit.
void TCTeW::WriteCargoUnits(const std::string_view* ids, const TinfUnidCargaCollection& cargo) {
  Gerador.wLista({"infUnidCarga", ids[0]}, cargo, [&](const TinfUnidCargaCollectionItem& unit) {
    Gerador.wCampo(tcStr, ids[1], "tpUnidCarga", 1, 1, 1, UnidCargaToStr(unit.tpUnidCarga), "Tipo de Unidade de Carga");
    Gerador.wCampo(tcStr, ids[2], "idUnidCarga", 1, 20, 1, unit.idUnidCarga, "Identificação da Unidade de Carga");
    Gerador.wLista({"lacUnidCarga", ids[3]}, unit.lacUnidCarga, [&](const TLacreCollectionItem& seal) {
      Gerador.wCampo(tcStr, ids[4], "nLacre", 1, 20, 1, seal.nLacre, "Número dos Lacres");
    });
    Gerador.wCampo(DefineArredondamentoQtdRat(), ids[5], "qtdRat", 1, 5, 0, unit.qtdRat, "Quantidade Rateada");
  });
}

// Writes three levels: the issuer of the earlier documents, up to two idDocAnt blocks for that
// issuer, and in each block the paper documents followed by the electronic ones. The caller has
// already made sure that there is at least one issuer.
void TCTeW::GerarDocAnt() {
  Gerador.wGrupo("docAnt", "#344");
  Gerador.wLista(
      {"emiDocAnt", "#345", 990, "Emissor do documento anterior"}, CTe.infCTeNorm.docAnt.emiDocAnt,
      [&](const TEmiDocAntCollectionItem& emissor) {
        Gerador.wCampoCNPJCPF("#346", "#347", emissor.CNPJCPF, true, true);
        // The state registration is written before the UF element but needs the state as well, so
        // emissor.UF is passed along here.
        WriteIE("#348", emissor.IE, emissor.UF, true);
        Gerador.wCampo(tcStr, "#349", "UF", 2, 2, 1, emissor.UF, "Sigla da UF");
        CheckUF("#349", "UF", emissor.UF, "Sigla da UF");
        Gerador.wCampo(tcStr, "#350", "xNome", 1, 60, 1, emissor.xNome, "Razão Social ou Nome");
        Gerador.wLista(
            {"idDocAnt", "#351", 2, "Documentos de transporte anterior", {}, "02"}, emissor.idDocAnt,
            [&](const TIdDocAntCollectionItem& doc) {
              Gerador.wLista(
                  {"idDocAntPap", "#352", 990, "Documentos de transporte anterior de Papel"}, doc.idDocAntPap,
                  [&](const TIdDocAntPapCollectionItem& papel) {
                    Gerador.wCampo(tcStr, "#353", "tpDoc", 2, 2, 1, TpDocumentoAnteriorToStr(papel.tpDoc),
                                   "Tipo do Documento Fiscal");
                    Gerador.wCampo(tcStr, "#354", "serie", 1, 3, 1, papel.serie, "Série do Documento Fiscal");
                    Gerador.wCampo(tcStr, "#355", "subser", 1, 2, 0, papel.subser, "Série do Documento Fiscal");
                    Gerador.wCampo(tcStr, "#356", "nDoc", 1, 30, 1, papel.nDoc, "Número do Documento Fiscal");
                    Gerador.wCampo(tcDat, "#357", "dEmi", 10, 10, 1, papel.dEmi, "Data de emissão");
                  });
              Gerador.wLista({"idDocAntEle", "#358", 990, "Documentos de transporte anterior eletrônicos"},
                             doc.idDocAntEle, [&](const TIdDocAntEleCollectionItem& eletronico) {
                               // The layout selects both the tag and the field it is read from.
                               // From 3.00 on the key comes from chCTe, and a key held only in
                               // chave is not used; in 2.00 it is the reverse. Tag and field have
                               // to change together.
                               const std::string_view tag = From300() ? "chCTe" : "chave";
                               const std::string& key = From300() ? eletronico.chCTe : eletronico.chave;
                               Gerador.wCampo(tcStr, "#359", tag, 44, 44, 1, OnlyNumber(key), "Chave do CTe");
                               CheckKey("#359", tag, key, "Chave de acesso do CT-e referenciado");
                             });
            });
      });
  Gerador.CloseGroup("docAnt");
}

// Reached by model 67 in any layout, and by the other models in 2.00 only.
void TCTeW::GerarInfSeg() {
  const bool cte = Modelo() == 57;
  Gerador.wLista(
      {"seg", "#360", 990, "Informações de seguro da carga"}, CTe.infCTeNorm.seg, [&](const TSegCollectionItem& seg) {
        Gerador.wCampo(tcStr, "#361", "respSeg", 1, 1, 1, TpRspSeguroToStr(seg.respSeg), "Responsável pelo Seguro");
        Gerador.wCampo(tcStr, "#362", "xSeg", 1, 30, 0, seg.xSeg, "Nome da Seguradora");
        Gerador.wCampo(tcStr, "#363", "nApol", 1, 20, 0, seg.nApol, "Número da Apólice");
        // The endorsement number and the insured value belong to model 57; for 67 and 64 they are
        // skipped even when filled in.
        if (cte) {
          Gerador.wCampo(tcStr, "#364", "nAver", 1, 20, 0, seg.nAver, "Número da Averbação");
          Gerador.wCampo(tcDe2, "#365", "vCarga", 1, 15, 0, seg.vCarga, "Valor da mercadoria para efeito de averbação");
        }
      });
}

// Written for model 57 in every layout. A chassis number has to be exactly 17 characters long, and
// the colour, model and value fields are all required.
void TCTeW::GerarVeicNovos() {
  Gerador.wLista({"veicNovos", "#377", 990, "Veículos Novos"}, CTe.infCTeNorm.veicNovos,
                 [&](const TVeicNovosCollectionItem& veic) {
                   Gerador.wCampo(tcStr, "#378", "chassi", 17, 17, 1, veic.chassi, "Número do chassi");
                   Gerador.wCampo(tcStr, "#379", "cCor", 1, 4, 1, veic.cCor, "Cor do Veículo");
                   Gerador.wCampo(tcStr, "#380", "xCor", 1, 40, 1, veic.xCor, "Descrição da Cor");
                   Gerador.wCampo(tcStr, "#381", "cMod", 1, 6, 1, veic.cMod, "Modelo do Veículo");
                   Gerador.wCampo(tcDe2, "#382", "vUnit", 1, 15, 1, veic.vUnit, "Valor Unitário do Veículo");
                   Gerador.wCampo(tcDe2, "#383", "vFrete", 1, 15, 1, veic.vFrete, "Frete Unitário");
                 });
}

void TCTeW::GerarCobr() {
  const TCobr& cobr = CTe.infCTeNorm.cobr;
  // An invoice counts as present when it has a number or at least one amount above zero. With a
  // blank nFat and a vOrig of 100.00 the fat group is written; with nothing but zeros it is not.
  const bool fat =
      !Blank(cobr.fat.nFat) || Positive(cobr.fat.vOrig) || Positive(cobr.fat.vDesc) || Positive(cobr.fat.vLiq);
  // Without an invoice and without instalments the whole cobr group is left out, so no empty
  // element appears.
  if (!fat && cobr.dup.Empty()) return;
  Gerador.wGrupo("cobr", "#384");
  if (fat) {
    Gerador.wGrupo("fat", "#385");
    Gerador.wCampo(tcStr, "#386", "nFat", 1, 60, 0, cobr.fat.nFat, "Número da fatura");
    Gerador.wCampo(tcDe2, "#387", "vOrig", 1, 15, 0, cobr.fat.vOrig, "Valor Original da Fatura");
    Gerador.wCampo(tcDe2, "#388", "vDesc", 1, 15, 0, cobr.fat.vDesc, "Valor do desconto");
    Gerador.wCampo(tcDe2, "#389", "vLiq", 1, 15, 0, cobr.fat.vLiq, "Valor Líquido da Fatura");
    Gerador.CloseGroup("fat");
  }
  // Instalments do not depend on the invoice: a document with dup items alone gives a cobr that
  // holds no fat.
  Gerador.wLista({"dup", "#390"}, cobr.dup, [&](const TDupCollectionItem& dup) {
    Gerador.wCampo(tcStr, "#391", "nDup", 1, 60, 0, dup.nDup, "Número da duplicata");
    Gerador.wCampo(tcDat, "#392", "dVenc", 10, 10, 0, dup.dVenc, "Data de vencimento");
    Gerador.wCampo(tcDe2, "#393", "vDup", 1, 15, 0, dup.vDup, "Valor da duplicata");
  });
  Gerador.CloseGroup("cobr");
}

// The note decides whether the group exists. A note that is present but shorter than 15 characters
// still opens the group, and its length is left to wCampo to judge.
void TCTeW::GerarInfGlobalizado() {
  const TinfGlobalizado& global = CTe.infCTeNorm.infGlobalizado;
  if (Blank(global.xObs)) return;
  Gerador.wGrupo("infGlobalizado", "#386");
  Gerador.wCampo(tcStr, "#387", "xObs", 15, 256, 1, global.xObs, "Observações Gerais");
  Gerador.CloseGroup("infGlobalizado");
}

// The list is tested first because the wrapper group is opened by hand and would otherwise stand
// empty. The keys are passed as stored.
void TCTeW::GerarInfServVinc() {
  const TinfServVinc& vinc = CTe.infCTeNorm.infServVinc;
  if (vinc.infCTeMultimodal.Empty()) return;
  Gerador.wGrupo("infServVinc", "#388");
  Gerador.wLista({"infCTeMultimodal", "#389", 999, "Informações do CT-e Multimodal"}, vinc.infCTeMultimodal,
                 [&](const TinfCTeMultimodalCollectionItem& item) {
                   Gerador.wCampo(tcStr, "#390", "chCTeMultimodal", 44, 44, 1, item.chCTeMultimodal,
                                  "Chave do CT-e Multimodal");
                 });
  Gerador.CloseGroup("infServVinc");
}

}  // namespace tarvo::cte
