// infCTeNorm with its modals.
#include <string>

#include "cte/document/reader.h"
#include "cte/document/reader_fields.h"

namespace tarvo::cte {

using namespace reading;

namespace {

// The element name is a parameter because the same shape, a number in nLacre, serves lacUnidCarga,
// lacUnidTransp, lacRodo and the lacre of a container. Going through ReadList, a call replaces the
// seals already in the list and leaves it empty when no child matches.
void ReadSeals(const XmlElement& parent, std::string_view name, TLacreCollection& seals) {
  ReadList(parent, name, seals,
           [](const XmlElement& item, TLacreCollectionItem& seal) { seal.nLacre = item.Text("nLacre"); });
}

// Serves two levels: ReadUnits calls it for the units directly under a document, and again for
// those inside each transport unit.
void ReadCargoUnits(const XmlElement& parent, TinfUnidCargaCollection& units) {
  ReadList(parent, "infUnidCarga", units, [](const XmlElement& item, TinfUnidCargaCollectionItem& unit) {
    unit.tpUnidCarga = item.Code("tpUnidCarga", kUnidadesCarga);
    unit.idUnidCarga = item.Text("idUnidCarga");
    ReadSeals(item, "lacUnidCarga", unit.lacUnidCarga);
    // Kept with the places it came with; the qtdRat of a transport unit is rounded to four in
    // ReadUnits.
    unit.qtdRat = Float(item, "qtdRat");
  });
}

// The units of a document: the cargo units directly under it and the transport units with theirs.
template <class Document>
void ReadUnits(const XmlElement& item, Document& document) {
  // Document only has to offer the lists infUnidCarga and infUnidTransp with these item types.
  // LerInfDoc relies on that to share this code between infNF, infNFe and infOutros.
  ReadCargoUnits(item, document.infUnidCarga);
  ReadList(item, "infUnidTransp", document.infUnidTransp,
           [](const XmlElement& group, TinfUnidTranspCollectionItem& unit) {
             unit.tpUnidTransp = group.Code("tpUnidTransp", kUnidadesTransporte);
             unit.idUnidTransp = group.Text("idUnidTransp");
             ReadSeals(group, "lacUnidTransp", unit.lacUnidTransp);
             ReadCargoUnits(group, unit.infUnidCarga);
             // Float4 rounds to four places, so 0.12346 is stored as 0.1235.
             unit.qtdRat = Float4(group, "qtdRat");
           });
}

// The position of the code in the enumeration; the first value for a number outside it.
TUnidMed UnitOfMeasure(const XmlElement& item) {
  // StrictInt throws before the range is looked at: an absent or non-numeric cUnid ends the read
  // with EConvertError, and only a whole number outside the range falls back to uM3.
  const int position = StrictInt(item, "cUnid");
  // The test must come before the cast, and it relies on uM3 and uMMBTU being the two ends of the
  // enumeration. A unit added after uMMBTU would read as uM3 until this bound is moved.
  return position >= uM3 && position <= uMMBTU ? static_cast<TUnidMed>(position) : uM3;
}

// For the vehicles of rodo only. The owner in rodoOS has a type of its own, TPropOS, which
// LerRodoOS fills field by field.
void ReadOwner(const XmlElement& group, TProp& prop) {
  prop.CNPJCPF = group.CnpjOrCpf();
  prop.RNTRC = group.Text("RNTRC");
  prop.xNome = group.Text("xNome");
  prop.IE = group.Text("IE");
  prop.UF = group.Text("UF");
  prop.tpProp = group.Code("tpProp", kTiposProprietario);
}

}  // namespace

// VersaoDF must be set before this runs, since peri, infCteSub, docAnt and parts of the modals are
// chosen by it. Groups behind an if leave the model's values alone when the element is absent,
// whereas an unguarded ReadList empties its list in that case.
void TCTeR::LerInfCTeNorm(const XmlElement& group) {
  TInfCTeNorm& norm = CTe.infCTeNorm;
  if (const XmlElement g = group.Child("infServico")) {
    norm.infServico.xDescServ = g.Text("xDescServ");
    // The quantity sits one level down, in infQ, which is not tested first: the chain relies on a
    // missing child still answering field reads.
    norm.infServico.qCarga = g.Child("infQ").Money("qCarga");
  }
  ReadList(group, "infDocRef", norm.infDocRef, [](const XmlElement& item, TinfDocRefCollectionItem& ref) {
    ref.nDoc = item.Field(tcEsp, "nDoc").AsText();
    ref.serie = item.Text("serie");
    ref.subserie = item.Text("subserie");
    ref.dEmi = item.Date("dEmi");
    ref.vDoc = item.Money("vDoc");
    ref.chBPe = item.Text("chBPe");
  });
  if (const XmlElement g = group.Child("infCarga")) {
    TInfCarga& carga = norm.infCarga;
    // Assigned only when the element is there, so a document without vCarga keeps the value the
    // model already holds. vCargaAverb below is assigned either way.
    if (g.Child("vCarga")) carga.vCarga = g.Money("vCarga");
    carga.proPred = g.Text("proPred");
    carga.xOutCat = g.Text("xOutCat");
    ReadList(g, "infQ", carga.infQ, [](const XmlElement& item, TInfQCollectionItem& q) {
      // One infQ with an unreadable unit aborts the whole read, not just this item.
      q.cUnid = UnitOfMeasure(item);
      q.tpMed = item.Text("tpMed");
      q.qCarga = item.Money("qCarga");
    });
    carga.vCargaAverb = g.Money("vCargaAverb");
  }
  if (const XmlElement g = group.Child("infDoc")) LerInfDoc(g);
  if (const XmlElement g = group.Child("docAnt")) LerDocAnt(g);
  ReadList(group, "seg", norm.seg, [](const XmlElement& item, TSegCollectionItem& seg) {
    seg.respSeg = item.Code("respSeg", kResponsaveisSeguro);
    seg.xSeg = item.Text("xSeg");
    seg.nApol = item.Text("nApol");
    seg.nAver = item.Text("nAver");
    seg.vCarga = item.Money("vCarga");
  });
  // Each modal fills its own part of the model. The dangerous goods found inside aereo belong to
  // norm.peri instead, which is why they are read below and not in LerAereo.
  LerModais(group);
  // Layout 2.00 keeps the dangerous goods here; later layouts inside aereo.
  if (const XmlElement aereo = group.Child("infModal").Child("aereo"); aereo && VersaoDF != ve200) {
    // Taken as soon as a 3.00 or 4.00 document has aereo; a peri directly under infCTeNorm is then
    // not looked at. This form keeps its totals in infTotAP and has no shipping name, risk class
    // or packing group to read.
    ReadList(aereo, "peri", norm.peri, [](const XmlElement& item, TPeriCollectionItem& peri) {
      peri.nONU = item.Text("nONU");
      peri.qTotEmb = item.Text("qTotEmb");
      const XmlElement total = item.Child("infTotAP");
      peri.qTotProd = total.Text("qTotProd");
      peri.uniAP = total.Code("uniAP", kUnidadesProdutoPerigoso);
    });
  } else if (group.Child("peri")) {
    // Reached in layout 2.00, and in later layouts when the modal is not aereo. Here qTotProd is a
    // direct field of peri, not part of infTotAP. With no peri at all neither branch runs and
    // norm.peri stays as it was.
    ReadList(group, "peri", norm.peri, [](const XmlElement& item, TPeriCollectionItem& peri) {
      peri.nONU = item.Text("nONU");
      peri.xNomeAE = item.Text("xNomeAE");
      peri.xClaRisco = item.Text("xClaRisco");
      peri.grEmb = item.Text("grEmb");
      peri.qTotProd = item.Text("qTotProd");
      peri.qVolTipo = item.Text("qVolTipo");
      peri.pontoFulgor = item.Text("pontoFulgor");
    });
  }
  ReadList(group, "veicNovos", norm.veicNovos, [](const XmlElement& item, TVeicNovosCollectionItem& veic) {
    veic.chassi = item.Text("chassi");
    veic.cCor = item.Text("cCor");
    veic.xCor = item.Text("xCor");
    veic.cMod = item.Text("cMod");
    veic.vUnit = item.Money("vUnit");
    veic.vFrete = item.Money("vFrete");
  });
  if (const XmlElement g = group.Child("cobr")) {
    // fat is not tested: a cobr that holds only dup gives an empty element here, and the four
    // fields are assigned from it all the same.
    const XmlElement fat = g.Child("fat");
    norm.cobr.fat.nFat = fat.Text("nFat");
    norm.cobr.fat.vOrig = fat.Money("vOrig");
    norm.cobr.fat.vDesc = fat.Money("vDesc");
    norm.cobr.fat.vLiq = fat.Money("vLiq");
    ReadList(g, "dup", norm.cobr.dup, [](const XmlElement& item, TDupCollectionItem& dup) {
      dup.nDup = item.Text("nDup");
      dup.dVenc = item.Date("dVenc");
      dup.vDup = item.Money("vDup");
    });
  }
  ReadList(group, "infGTVe", norm.infGTVe, [](const XmlElement& item, TinfGTVeCollectionItem& gtve) {
    gtve.chCTe = item.Text("chCTe");
    // The inner list belongs to the item just appended, so the components of one infGTVe do not
    // mix with those of the next.
    ReadList(item, "Comp", gtve.Comp, [](const XmlElement& c, TinfGTVeCompCollectionItem& comp) {
      comp.tpComp = c.Code("tpComp", kComponentesGTVe);
      comp.vComp = c.Money("vComp");
      comp.xComp = c.Text("xComp");
    });
  });
  norm.refCTeCanc = group.Text("refCTeCanc");
  if (const XmlElement g = group.Child("infCteSub")) {
    TInfCteSub& sub = norm.infCteSub;
    sub.chCte = g.Text("chCte");
    // Two elements have this name. This one, directly under infCteSub, is skipped for layout 2.00;
    // the one inside tomaNaoICMS is read below whatever the layout and goes to a different field.
    if (VersaoDF != ve200) sub.refCteAnu = g.Text("refCteAnu");
    if (const XmlElement toma = g.Child("tomaICMS")) {
      sub.tomaICMS.refNFe = toma.Text("refNFe");
      sub.tomaICMS.refCte = toma.Text("refCte");
      if (const XmlElement ref = toma.Child("refNF")) {
        TRefNF& nf = sub.tomaICMS.refNF;
        nf.CNPJCPF = ref.CnpjOrCpf();
        nf.modelo = ref.Text("mod");
        // Read as numbers here, so a series of "001" becomes 1, whereas the serie of infDocRef and
        // of infNF stays text.
        nf.serie = ref.Int("serie");
        nf.subserie = ref.Int("subserie");
        nf.nro = ref.Int("nro");
        nf.valor = ref.Money("valor");
        nf.dEmi = ref.Date("dEmi");
      }
    }
    sub.tomaNaoICMS.refCteAnu = g.Child("tomaNaoICMS").Text("refCteAnu");
    // The text is tested first so that an absent or empty flag never reaches FromCode, and
    // indAlteraToma keeps the value it had.
    if (const std::string flag = g.Text("indAlteraToma"); !flag.empty()) {
      sub.indAlteraToma = kIndicadores.FromCode(flag);
    }
  }
  if (const XmlElement g = group.Child("infGlobalizado")) norm.infGlobalizado.xObs = g.Text("xObs");
  if (const XmlElement g = group.Child("infServVinc")) {
    ReadList(g, "infCTeMultimodal", norm.infServVinc.infCTeMultimodal,
             [](const XmlElement& item, TinfCTeMultimodalCollectionItem& multimodal) {
               multimodal.chCTeMultimodal = item.Text("chCTeMultimodal");
             });
  }
}

// The three lists are read independently and each is replaced: a document that carries only infNFe
// ends with infNF and infOutros empty. All three pass their items to ReadUnits for the cargo and
// transport units.
void TCTeR::LerInfDoc(const XmlElement& group) {
  TInfDoc& doc = CTe.infCTeNorm.infDoc;
  ReadList(group, "infNF", doc.infNF, [](const XmlElement& item, TInfNFCollectionItem& nf) {
    nf.nRoma = item.Text("nRoma");
    nf.nPed = item.Text("nPed");
    nf.modelo = item.Code("mod", kModelosNF);
    nf.serie = item.Text("serie");
    nf.nDoc = item.Field(tcEsp, "nDoc").AsText();
    nf.dEmi = item.Date("dEmi");
    nf.vBC = item.Money("vBC");
    nf.vICMS = item.Money("vICMS");
    nf.vBCST = item.Money("vBCST");
    nf.vST = item.Money("vST");
    nf.vProd = item.Money("vProd");
    nf.vNF = item.Money("vNF");
    nf.nCFOP = item.Int("nCFOP");
    nf.nPeso = item.Money("nPeso");
    nf.PIN = item.Text("PIN");
    nf.dPrev = item.Date("dPrev");
    ReadUnits(item, nf);
  });
  ReadList(group, "infNFe", doc.infNFe, [](const XmlElement& item, TInfNFeCollectionItem& nfe) {
    nfe.chave = item.Text("chave");
    nfe.PIN = item.Text("PIN");
    nfe.dPrev = item.Date("dPrev");
    ReadUnits(item, nfe);
  });
  ReadList(group, "infOutros", doc.infOutros, [](const XmlElement& item, TInfOutrosCollectionItem& outro) {
    outro.tpDoc = item.Code("tpDoc", kTiposDocumento);
    outro.descOutros = item.Text("descOutros");
    outro.nDoc = item.Text("nDoc");
    outro.dEmi = item.Date("dEmi");
    outro.vDocFisc = item.Money("vDocFisc");
    outro.dPrev = item.Date("dPrev");
    ReadUnits(item, outro);
  });
}

// Three levels deep: the issuers, the idDocAnt groups of each issuer, and in each group one list
// of paper documents and one of electronic ones. The layout test is made once and captured by
// value, so the nested lambdas need no access to the reader.
void TCTeR::LerDocAnt(const XmlElement& group) {
  const bool v200 = VersaoDF == ve200;
  ReadList(group, "emiDocAnt", CTe.infCTeNorm.docAnt.emiDocAnt,
           [v200](const XmlElement& item, TEmiDocAntCollectionItem& emissor) {
             emissor.CNPJCPF = item.CnpjOrCpf();
             emissor.IE = item.Text("IE");
             emissor.UF = item.Text("UF");
             emissor.xNome = item.Text("xNome");
             ReadList(item, "idDocAnt", emissor.idDocAnt, [v200](const XmlElement& d, TIdDocAntCollectionItem& doc) {
               ReadList(d, "idDocAntPap", doc.idDocAntPap, [](const XmlElement& p, TIdDocAntPapCollectionItem& papel) {
                 papel.tpDoc = p.Code("tpDoc", kTiposDocumentoAnterior);
                 papel.serie = p.Text("serie");
                 papel.subser = p.Text("subser");
                 papel.nDoc = p.Text("nDoc");
                 papel.dEmi = p.Date("dEmi");
               });
               // Both the element and the model field change with the layout: 2.00 reads chave
               // into chave, later layouts read chCTe into chCTe. The other field is not touched,
               // so code that uses the key has to pick the field by version.
               ReadList(d, "idDocAntEle", doc.idDocAntEle,
                        [v200](const XmlElement& e, TIdDocAntEleCollectionItem& eletronico) {
                          (v200 ? eletronico.chave : eletronico.chCTe) = e.Text(v200 ? "chave" : "chCTe");
                        });
             });
           });
}

// The modals are tested one by one, not as alternatives, so each one present is read and nothing
// here enforces that there is a single one. When infModal is missing, modal is empty and no branch
// is taken.
void TCTeR::LerModais(const XmlElement& norm) {
  const XmlElement modal = norm.Child("infModal");
  if (const XmlElement g = modal.Child("rodo")) LerRodo(g);
  if (const XmlElement g = modal.Child("rodoOS")) LerRodoOS(g);
  if (const XmlElement g = modal.Child("aereo")) LerAereo(g);
  if (const XmlElement g = modal.Child("aquav")) LerAquav(g);
  if (const XmlElement g = modal.Child("ferrov")) LerFerrov(g);
  if (const XmlElement g = modal.Child("duto")) {
    TDuto& duto = CTe.infCTeNorm.duto;
    // Decimal accepts any number of places; the vTar of the air tariff in LerAereo goes through
    // Money instead.
    duto.vTar = g.Decimal("vTar");
    duto.dIni = g.Date("dIni");
    duto.dFim = g.Date("dFim");
  }
  if (const XmlElement g = modal.Child("multimodal")) {
    TMultimodal& multimodal = CTe.infCTeNorm.multimodal;
    multimodal.COTM = g.Text("COTM");
    multimodal.indNegociavel = g.Code("indNegociavel", kIndicadoresNegociavel);
    // The insurer's name and CNPJ are one level deeper, in infSeg, while the two numbers nApol and
    // nAver are direct fields of seg.
    const XmlElement seg = g.Child("seg");
    multimodal.xSeg = seg.Child("infSeg").Text("xSeg");
    multimodal.CNPJ = seg.Child("infSeg").Text("CNPJ");
    multimodal.nApol = seg.Text("nApol");
    multimodal.nAver = seg.Text("nAver");
  }
}

// Does not look at VersaoDF: every field is asked for in every layout, and those that the document
// does not carry are read as absent. The lists occ, valePed, veic, lacRodo and moto are replaced
// on each call.
void TCTeR::LerRodo(const XmlElement& group) {
  TRodo& rodo = CTe.infCTeNorm.rodo;
  rodo.RNTRC = group.Text("RNTRC");
  rodo.dPrev = group.Date("dPrev");
  rodo.lota = group.Code("lota", kLotacoes);
  rodo.CIOT = group.Text("CIOT");
  ReadList(group, "occ", rodo.occ, [](const XmlElement& item, TOccCollectionItem& occ) {
    occ.serie = item.Text("serie");
    occ.nOcc = item.Int("nOcc");
    occ.dEmi = item.Date("dEmi");
    const XmlElement emi = item.Child("emiOcc");
    occ.emiOcc.CNPJ = emi.Text("CNPJ");
    occ.emiOcc.cInt = emi.Text("cInt");
    occ.emiOcc.IE = emi.Text("IE");
    occ.emiOcc.UF = emi.Text("UF");
    occ.emiOcc.fone = emi.Text("fone");
  });
  ReadList(group, "valePed", rodo.valePed, [](const XmlElement& item, TValePedCollectionItem& vale) {
    vale.CNPJForn = item.Text("CNPJForn");
    vale.nCompra = item.Text("nCompra");
    vale.CNPJPg = item.Text("CNPJPg");
    vale.vValePed = item.Money("vValePed");
  });
  ReadList(group, "veic", rodo.veic, [](const XmlElement& item, TVeicCollectionItem& veic) {
    veic.cInt = item.Text("cInt");
    veic.RENAVAM = item.Text("RENAVAM");
    veic.placa = item.Text("placa");
    veic.tara = item.Int("tara");
    veic.capKG = item.Int("capKG");
    veic.capM3 = item.Int("capM3");
    // Not the same field as the tpProp that ReadOwner reads from prop: this one describes the
    // vehicle and is decoded with kTiposPropriedade, that one describes the owner and uses
    // kTiposProprietario.
    veic.tpProp = item.Code("tpProp", kTiposPropriedade);
    veic.tpVeic = item.Code("tpVeic", kTiposVeiculo);
    veic.tpRod = item.Code("tpRod", kTiposRodado);
    veic.tpCar = item.Code("tpCar", kTiposCarroceria);
    veic.UF = item.Text("UF");
    // A vehicle without prop keeps the Prop of the freshly appended item.
    if (const XmlElement prop = item.Child("prop")) ReadOwner(prop, veic.Prop);
  });
  ReadSeals(group, "lacRodo", rodo.lacRodo);
  ReadList(group, "moto", rodo.moto, [](const XmlElement& item, TMotoCollectionItem& moto) {
    moto.xNome = item.Text("xNome");
    moto.CPF = item.Text("CPF");
  });
}

// There is one vehicle here, not a list as in LerRodo, so veic is a guarded child and its absence
// leaves the model's vehicle unchanged.
void TCTeR::LerRodoOS(const XmlElement& group) {
  TRodoOS& rodo = CTe.infCTeNorm.rodoOS;
  rodo.TAF = group.Text("TAF");
  rodo.NroRegEstadual = group.Text("NroRegEstadual");
  if (const XmlElement veic = group.Child("veic")) {
    rodo.veic.placa = veic.Text("placa");
    rodo.veic.RENAVAM = veic.Text("RENAVAM");
    rodo.veic.UF = veic.Text("UF");
    if (const XmlElement prop = veic.Child("prop")) {
      // ReadOwner does not fit this type: the owner here carries TAF and NroRegEstadual where
      // TProp has RNTRC.
      TPropOS& owner = rodo.veic.prop;
      owner.CNPJCPF = prop.CnpjOrCpf();
      owner.TAF = prop.Text("TAF");
      owner.NroRegEstadual = prop.Text("NroRegEstadual");
      owner.xNome = prop.Text("xNome");
      owner.IE = prop.Text("IE");
      owner.UF = prop.Text("UF");
      owner.tpProp = prop.Code("tpProp", kTiposProprietario);
    }
  }
  if (const XmlElement g = group.Child("infFretamento")) {
    rodo.infFretamento.tpFretamento = g.Code("tpFretamento", kTiposFretamento);
    // The one field of the modals read with its time of day; the others use Date.
    rodo.infFretamento.dhViagem = g.DateAndTime("dhViagem");
  }
}

// Reads the flight data only. The peri elements inside the same group are handled by LerInfCTeNorm
// once the modals are done.
void TCTeR::LerAereo(const XmlElement& group) {
  TAereo& aereo = CTe.infCTeNorm.aereo;
  aereo.nMinu = group.Int("nMinu");
  aereo.nOCA = group.Text("nOCA");
  aereo.dPrevAereo = group.Date("dPrevAereo");
  aereo.xLAgEmi = group.Text("xLAgEmi");
  aereo.IdT = group.Text("IdT");
  if (const XmlElement g = group.Child("tarifa")) {
    aereo.tarifa.CL = g.Text("CL");
    aereo.tarifa.cTar = g.Text("cTar");
    aereo.tarifa.vTar = g.Money("vTar");
  }
  if (const XmlElement g = group.Child("natCarga")) {
    aereo.natCarga.xDime = g.Text("xDime");
    const bool v200 = VersaoDF == ve200;
    // cInfManu holds its code as its own text, hence Value and not a named field. Layout 2.00 has
    // a code table of its own, so the table must follow the version of the document being read.
    ReadList(g, "cInfManu", aereo.natCarga.cinfManu, [v200](const XmlElement& item, TpInfManuCollectionItem& manu) {
      manu.nInfManu = v200 ? kManuseiosV2.FromCode(item.Value()) : kManuseios.FromCode(item.Value());
    });
    aereo.natCarga.cIMP = g.Text("cIMP");
  }
}

void TCTeR::LerAquav(const XmlElement& group) {
  TAquav& aquav = CTe.infCTeNorm.aquav;
  aquav.vPrest = group.Money("vPrest");
  aquav.vAFRMM = group.Money("vAFRMM");
  aquav.nBooking = group.Text("nBooking");
  aquav.nCtrl = group.Text("nCtrl");
  aquav.xNavio = group.Text("xNavio");
  ReadList(group, "balsa", aquav.balsa,
           [](const XmlElement& item, TBalsaCollectionItem& balsa) { balsa.xBalsa = item.Text("xBalsa"); });
  aquav.nViag = group.Text("nViag");
  aquav.direc = group.Code("direc", kDirecoes);
  aquav.prtEmb = group.Text("prtEmb");
  aquav.prtTrans = group.Text("prtTrans");
  aquav.prtDest = group.Text("prtDest");
  aquav.tpNav = group.Code("tpNav", kTiposNavegacao);
  aquav.irin = group.Text("irin");
  ReadList(group, "detCont", aquav.detCont, [](const XmlElement& item, TdetContCollectionItem& cont) {
    cont.nCont = item.Text("nCont");
    ReadSeals(item, "lacre", cont.Lacre);
    // This infDoc belongs to the container and is kept apart from the documents that LerInfDoc
    // reads. A container without one gives an empty element, so neither list receives an item.
    const XmlElement doc = item.Child("infDoc");
    ReadList(doc, "infNF", cont.infDoc.infNF, [](const XmlElement& nf, TInfNFAquavCollectionItem& note) {
      note.serie = nf.Text("serie");
      note.nDoc = nf.Text("nDoc");
      note.unidRat = Float(nf, "unidRat");
    });
    ReadList(doc, "infNFe", cont.infDoc.infNFe, [](const XmlElement& nfe, TInfNFeAquavCollectionItem& note) {
      note.chave = nfe.Text("chave");
      note.unidRat = Float(nfe, "unidRat");
    });
  });
}

// Reads in two steps: the traffic data and the mutual traffic group first, then the freight and
// the railways from whichever element holds them in this layout.
void TCTeR::LerFerrov(const XmlElement& group) {
  TFerrov& ferrov = CTe.infCTeNorm.ferrov;
  ferrov.tpTraf = group.Code("tpTraf", kTiposTrafego);
  ferrov.fluxo = group.Text("fluxo");
  ferrov.idTrem = group.Text("idTrem");
  // Declared outside the if because it is used again below as the holder for layouts after 2.00.
  const XmlElement mutuo = group.Child("trafMut");
  if (mutuo) {
    ferrov.trafMut.respFat = mutuo.Code("respFat", kFerroviasTrafegoMutuo);
    ferrov.trafMut.ferrEmi = mutuo.Code("ferrEmi", kFerroviasTrafegoMutuo);
    ferrov.trafMut.chCTeFerroOrigem = mutuo.Text("chCTeFerroOrigem");
  }
  // Layout 2.00 holds the freight and the railways in ferrov; later layouts inside trafMut.
  const XmlElement holder = VersaoDF == ve200 ? group : mutuo;
  // Only later layouts can stop here, when trafMut is absent: in 2.00 the holder is ferrov itself,
  // which LerModais has already tested. Everything below is then left unread, wagons included.
  if (!holder) return;
  ferrov.vFrete = holder.Money("vFrete");
  ReadList(holder, "ferroEnv", ferrov.ferroEnv, [](const XmlElement& item, TFerroEnvCollectionItem& ferrovia) {
    ferrovia.xNome = item.Text("xNome");
    ferrovia.IE = item.Text("IE");
    ferrovia.CNPJ = item.Text("CNPJ");
    ferrovia.cInt = item.Text("cInt");
    // Not tested: a railway without enderFerro has its address fields assigned from an empty
    // element.
    const XmlElement address = item.Child("enderFerro");
    TEnderFerro& ender = ferrovia.enderFerro;
    ender.xLgr = address.Text("xLgr");
    ender.nro = address.Text("nro");
    ender.xCpl = address.Text("xCpl");
    ender.xBairro = address.Text("xBairro");
    ender.cMun = address.Int("cMun");
    ender.xMun = address.Text("xMun");
    ender.CEP = address.Int("CEP");
    ender.UF = address.Text("UF");
  });
  // Taken from ferrov itself, not from holder.
  ReadList(group, "detVag", ferrov.detVag, [](const XmlElement& item, TDetVagCollectionItem& vagao) {
    vagao.nVag = item.Int("nVag");
    vagao.cap = item.Money("cap");
    vagao.tpVag = item.Text("tpVag");
    vagao.pesoR = item.Money("pesoR");
    vagao.pesoBC = item.Money("pesoBC");
  });
}

}  // namespace tarvo::cte
