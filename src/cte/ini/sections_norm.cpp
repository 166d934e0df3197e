// The groups of the normal CT-e: cargo, transported documents with their units, previous documents, insurance, new
// vehicles, billing, linked services, GTV-e references and substitution; the complement, voiding and GTV-e detail
// groups. The modals are in sections_modals.cpp.
#include "cte/ini/sections.h"

namespace tarvo::cte::ini_sections {

using namespace tarvo::ini;

namespace {

const Fields<TInfCarga>& CargaFields() {
  using G = TInfCarga;
  static const Fields<G> f{OptionalAmount("vCarga", &G::vCarga), Text("proPred", &G::proPred),
                           Text("xOutCat", &G::xOutCat), Amount("vCargaAverb", &G::vCargaAverb)};
  return f;
}

const Fields<TInfQCollectionItem>& InfQFields() {
  using G = TInfQCollectionItem;
  static const Fields<G> f{Code("cUnid", &G::cUnid, kUnidadesMedida), Text("tpMed", &G::tpMed),
                           Amount("qCarga", &G::qCarga)};
  return f;
}

const Fields<TInfNFCollectionItem>& InfNFFields() {
  using G = TInfNFCollectionItem;
  static const Fields<G> f{Text("nRoma", &G::nRoma),
                           Text("nPed", &G::nPed),
                           Code("mod", &G::modelo, kModelosNF, "01"),
                           Text("serie", &G::serie),
                           Text("nDoc", &G::nDoc),
                           Date("dEmi", &G::dEmi),
                           Amount("vBC", &G::vBC),
                           Amount("vICMS", &G::vICMS),
                           Amount("vBCST", &G::vBCST),
                           Amount("vST", &G::vST),
                           Amount("vProd", &G::vProd),
                           Amount("vNF", &G::vNF),
                           Int("nCFOP", &G::nCFOP),
                           Amount("nPeso", &G::nPeso),
                           Text("PIN", &G::PIN),
                           Date("dPrev", &G::dPrev, Side::kRead)};
  return f;
}

const Fields<TInfNFeCollectionItem>& InfNFeFields() {
  using G = TInfNFeCollectionItem;
  static const Fields<G> f{Text("chave", &G::chave), Text("PIN", &G::PIN), Date("dPrev", &G::dPrev)};
  return f;
}

const Fields<TInfOutrosCollectionItem>& InfOutrosFields() {
  using G = TInfOutrosCollectionItem;
  static const Fields<G> f{Code("tpDoc", &G::tpDoc, kTiposDocumento, "01"),
                           Text("descOutros", &G::descOutros),
                           Text("nDoc", &G::nDoc),
                           Date("dEmi", &G::dEmi),
                           AmountF("vDocFisc", &G::vDocFisc),
                           Date("dPrev", &G::dPrev)};
  return f;
}

const Fields<TinfUnidTranspCollectionItem>& UnidTranspFields() {
  using G = TinfUnidTranspCollectionItem;
  static const Fields<G> f{Code("tpUnidTransp", &G::tpUnidTransp, kUnidadesTransporte, "1"),
                           Text("idUnidTransp", &G::idUnidTransp), Float("qtdRat", &G::qtdRat)};
  return f;
}

const Fields<TinfUnidCargaCollectionItem>& UnidCargaFields() {
  using G = TinfUnidCargaCollectionItem;
  static const Fields<G> f{Code("tpUnidCarga", &G::tpUnidCarga, kUnidadesCarga, "1"),
                           Text("idUnidCarga", &G::idUnidCarga), Float("qtdRat", &G::qtdRat)};
  return f;
}

std::string Name(std::string_view base, const std::vector<int>& counters) {
  std::string name(base);
  for (int c : counters) name = Numbered(name, {{c}});
  return name;
}

void ReadSeals(const IniFile& ini, std::string_view base, std::vector<int> outer, TLacreCollection& l) {
  ReadNumbered(
      ini, 3, false,
      [&](int m) {
        outer.push_back(m);
        std::string v = ini.ReadString(Name(base, outer), "nLacre", kFim);
        outer.pop_back();
        return v;
      },
      [&](int, const std::string& v) { l.New().nLacre = v; });
}

void WriteCargoUnits(IniFile& ini, std::vector<int> outer, const TinfUnidCargaCollection& units, bool once) {
  ForEachItem(units, [&](int k, const TinfUnidCargaCollectionItem& u) {
    std::vector<int> c = outer;
    c.push_back(k);
    const std::string section = Name("infUnidCarga", c);
    if (once && ini.SectionExists(section)) return;
    WriteFields(ini, section, u, UnidCargaFields());
    for (int m = 0; m < u.lacUnidCarga.Count(); ++m) {
      std::vector<int> s = c;
      s.push_back(m + 1);
      ini.WriteString(Name("lacUnidCarga", s), "nLacre", u.lacUnidCarga[m].nLacre);
    }
  });
}

void ReadCargoUnits(const IniFile& ini, std::vector<int> outer, TinfUnidCargaCollection& units) {
  const auto name = [&](int k) {
    std::vector<int> c = outer;
    c.push_back(k);
    return Name("infUnidCarga", c);
  };
  ReadNumbered(
      ini, 3, false, [&](int k) { return ini.ReadString(name(k), "idUnidCarga", kFim); },
      [&](int k, const std::string&) {
        TinfUnidCargaCollectionItem& u = units.New();
        ReadFields(ini, name(k), u, UnidCargaFields());
        std::vector<int> c = outer;
        c.push_back(k);
        ReadSeals(ini, "lacUnidCarga", c, u.lacUnidCarga);
      });
}

// A document's units. Unit sections carry only the document's number, so the first kind written keeps them.
template <typename D>
void WriteUnits(IniFile& ini, int i, const D& doc) {
  WriteCargoUnits(ini, {i}, doc.infUnidCarga, true);
  ForEachItem(doc.infUnidTransp, [&](int j, const TinfUnidTranspCollectionItem& u) {
    const std::string section = Name("infUnidTransp", {i, j});
    if (ini.SectionExists(section)) return;
    WriteFields(ini, section, u, UnidTranspFields());
    for (int m = 0; m < u.lacUnidTransp.Count(); ++m) {
      ini.WriteString(Name("lacUnidTransp", {i, j, m + 1}), "nLacre", u.lacUnidTransp[m].nLacre);
    }
    WriteCargoUnits(ini, {i, j}, u.infUnidCarga, false);
  });
}

template <typename D>
void ReadUnits(const IniFile& ini, int i, D& doc) {
  ReadNumbered(
      ini, 3, false,
      [&](int j) {
        return ini.ReadString(Name("infUnidTransp", {i, j}), "idUnidTransp", kFim);
      },
      [&](int j, const std::string&) {
        TinfUnidTranspCollectionItem& u = doc.infUnidTransp.New();
        ReadFields(ini, Name("infUnidTransp", {i, j}), u, UnidTranspFields());
        ReadSeals(ini, "lacUnidTransp", {i, j}, u.lacUnidTransp);
        ReadCargoUnits(ini, {i, j}, u.infUnidCarga);
      });
  ReadCargoUnits(ini, {i}, doc.infUnidCarga);
}

template <typename D>
void WriteDocList(IniFile& ini, std::string_view base, const TZarqObjectList<D>& list, const Fields<D>& fields) {
  ForEachItem(list, [&](int i, const D& d) {
    WriteFields(ini, Numbered(base, {{i}}), d, fields);
    WriteUnits(ini, i, d);
  });
}

template <typename D>
void ReadDocList(const IniFile& ini, std::string_view base, std::string_view stop, TZarqObjectList<D>& list,
                 const Fields<D>& fields) {
  ReadNumbered(
      ini, 3, false, [&](int i) { return ini.ReadString(Numbered(base, {{i}}), stop, kFim); },
      [&](int i, const std::string&) {
        D& d = list.New();
        ReadFields(ini, Numbered(base, {{i}}), d, fields);
        ReadUnits(ini, i, d);
      });
}

const Fields<TEmiDocAntCollectionItem>& EmiDocAntFields() {
  using G = TEmiDocAntCollectionItem;
  static const Fields<G> f{Text("CNPJCPF", &G::CNPJCPF), Text("IE", &G::IE), Text("UF", &G::UF),
                           Text("xNome", &G::xNome)};
  return f;
}

const Fields<TIdDocAntPapCollectionItem>& DocAntPapFields() {
  using G = TIdDocAntPapCollectionItem;
  static const Fields<G> f{Code("tpDoc", &G::tpDoc, kTiposDocumentoAnterior), Text("serie", &G::serie),
                           Text("subser", &G::subser), Text("nDoc", &G::nDoc), Date("dEmi", &G::dEmi)};
  return f;
}

// Previous documents. The counter of a paper or electronic document runs across all groups of its emitter, so that
// the documents of a later group do not take the sections of an earlier one.
void WritePreviousDocuments(IniFile& ini, const TCTe& cte) {
  ForEachItem(cte.infCTeNorm.docAnt.emiDocAnt, [&](int i, const TEmiDocAntCollectionItem& e) {
    WriteFields(ini, Numbered("emiDocAnt", {{i}}), e, EmiDocAntFields());
    int pap = 0;
    int ele = 0;
    ForEachItem(e.idDocAnt, [&](int, const TIdDocAntCollectionItem& g) {
      ForEachItem(g.idDocAntPap, [&](int, const TIdDocAntPapCollectionItem& d) {
        WriteFields(ini, Name("idDocAntPap", {i, ++pap}), d, DocAntPapFields());
      });
      ForEachItem(g.idDocAntEle, [&](int, const TIdDocAntEleCollectionItem& d) {
        ini.WriteString(Name("idDocAntEle", {i, ++ele}), "chCTe", d.chCTe);
      });
    });
  });
}

void ReadPreviousDocuments(const IniFile& ini, TCTe& cte) {
  const auto emitter_base = [&](int i) {
    return ini.SectionExists(Numbered("emiDocAnt", {{i}})) ? "emiDocAnt" : "DocAnt";
  };
  const auto pap_base = [&](int i, int j) {
    return ini.SectionExists(Name("idDocAntPap", {i, j})) ? "idDocAntPap" : "idDocAnt";
  };
  ReadNumbered(
      ini, 3, false, [&](int i) { return ini.ReadString(Numbered(emitter_base(i), {{i}}), "xNome", kFim); },
      [&](int i, const std::string&) {
        TEmiDocAntCollectionItem& e = cte.infCTeNorm.docAnt.emiDocAnt.New();
        ReadFields(ini, Numbered(emitter_base(i), {{i}}), e, EmiDocAntFields());
        // The paper documents make one group and the electronic ones another, each there when it has an item.
        TIdDocAntCollectionItem* paper = nullptr;
        ReadNumbered(
            ini, 3, false,
            [&](int j) {
              return ini.ReadString(Name(pap_base(i, j), {i, j}), "nDoc", kFim);
            },
            [&](int j, const std::string&) {
              if (paper == nullptr) paper = &e.idDocAnt.New();
              ReadFields(ini, Name(pap_base(i, j), {i, j}), paper->idDocAntPap.New(), DocAntPapFields());
            });
        TIdDocAntCollectionItem* electronic = nullptr;
        ReadNumbered(
            ini, 3, false,
            [&](int j) {
              return ini.ReadString(Name("idDocAntEle", {i, j}), "chCTe", kFim);
            },
            [&](int, const std::string& v) {
              if (electronic == nullptr) electronic = &e.idDocAnt.New();
              electronic->idDocAntEle.New().chCTe = v;
            });
      });
}

const Fields<TSegCollectionItem>& SegFields() {
  using G = TSegCollectionItem;
  static const Fields<G> f{Code("respSeg", &G::respSeg, kResponsaveisSeguro), Text("xSeg", &G::xSeg),
                           Text("nApol", &G::nApol)};
  return f;
}

const Fields<TSegCollectionItem>& InfSegFields() {
  using G = TSegCollectionItem;
  static const Fields<G> f{Code("respSeg", &G::respSeg, kResponsaveisSeguro), Text("xSeg", &G::xSeg),
                           Text("nApol", &G::nApol), Text("nAver", &G::nAver), Amount("vCarga", &G::vCarga)};
  return f;
}

const Fields<TinfDocRefCollectionItem>& DocRefFields() {
  using G = TinfDocRefCollectionItem;
  static const Fields<G> f{Text("chBPe", &G::chBPe),       Text("nDoc", &G::nDoc), Text("serie", &G::serie),
                           Text("subserie", &G::subserie), Date("dEmi", &G::dEmi), Amount("vDoc", &G::vDoc)};
  return f;
}

const Fields<TVeicNovosCollectionItem>& VeicNovosFields() {
  using G = TVeicNovosCollectionItem;
  static const Fields<G> f{Text("chassi", &G::chassi), Text("cCor", &G::cCor),     Text("xCor", &G::xCor),
                           Text("cMod", &G::cMod),     Amount("vUnit", &G::vUnit), Amount("vFrete", &G::vFrete)};
  return f;
}

const Fields<TFat>& FatFields() {
  static const Fields<TFat> f{Text("nFat", &TFat::nFat), Amount("vOrig", &TFat::vOrig), Amount("vDesc", &TFat::vDesc),
                              Amount("vLiq", &TFat::vLiq)};
  return f;
}

const Fields<TDupCollectionItem>& DupFields() {
  using G = TDupCollectionItem;
  static const Fields<G> f{Text("nDup", &G::nDup), Date("dVenc", &G::dVenc), Amount("vDup", &G::vDup)};
  return f;
}

const Fields<TinfGTVeCompCollectionItem>& GTVeCompFields() {
  using G = TinfGTVeCompCollectionItem;
  static const Fields<G> f{Code("tpComp", &G::tpComp, kComponentesGTVe, "0"), Amount("vComp", &G::vComp),
                           Text("xComp", &G::xComp)};
  return f;
}

const Fields<TInfCteSub>& TomaICMSFields() {
  using G = TInfCteSub;
  static const Fields<G> f = Within(
      &G::tomaICMS,
      Join<TTomaICMS>(
          {{Text("refNFe", &TTomaICMS::refNFe)},
           Within(&TTomaICMS::refNF, Fields<TRefNF>{Text("CNPJ", &TRefNF::CNPJCPF), Text("mod", &TRefNF::modelo),
                                                    Int("serie", &TRefNF::serie), Int("subserie", &TRefNF::subserie),
                                                    Int("nro", &TRefNF::nro), AmountF("valor", &TRefNF::valor),
                                                    Stamp("dEmi", &TRefNF::dEmi)}),
           {Text("refCte", &TTomaICMS::refCte)}}));
  return f;
}

const Fields<TinfEspecieCollectionItem>& EspecieFields() {
  using G = TinfEspecieCollectionItem;
  static const Fields<G> f{Code("tpEspecie", &G::tpEspecie, kEspecies, "0"), FloatAsAmount("vEspecie", &G::vEspecie),
                           Code("tpNumerario", &G::tpNumerario, kTiposNumerario, "0"),
                           Text("xMoedaEstr", &G::xMoedaEstr)};
  return f;
}

const Fields<TinfVeiculoCollectionItem>& VeiculoFields() {
  using G = TinfVeiculoCollectionItem;
  static const Fields<G> f{Text("placa", &G::placa), Text("UF", &G::UF), Text("RNTRC", &G::RNTRC)};
  return f;
}

template <typename G>
void WriteList(IniFile& ini, std::string_view base, const TZarqObjectList<G>& list, const Fields<G>& fields) {
  ForEachItem(list, [&](int i, const G& g) { WriteFields(ini, Numbered(base, {{i}}), g, fields); });
}

template <typename G>
void ReadList(const IniFile& ini, std::string_view base, std::string_view stop, bool stop_on_empty,
              TZarqObjectList<G>& list, const Fields<G>& fields) {
  ReadNumbered(
      ini, 3, stop_on_empty, [&](int i) { return ini.ReadString(Numbered(base, {{i}}), stop, kFim); },
      [&](int i, const std::string&) { ReadFields(ini, Numbered(base, {{i}}), list.New(), fields); });
}

}  // namespace

void WriteNormStart(IniFile& ini, const TCTe& cte, const CTeIniSettings& s) {
  const TInfCTeNorm& n = cte.infCTeNorm;
  const bool os = s.modelo == moCTeOS;
  ini.WriteString("infCTeNorm", "refCTeCanc", n.refCTeCanc);
  WriteFields(ini, "infCarga", n.infCarga, CargaFields());
  if (os) WriteTribFed(ini, cte);
  WriteList(ini, "infQ", n.infCarga.infQ, InfQFields());
  WritePreviousDocuments(ini, cte);
  if (os) {
    ini.WriteString("infServico", "xDescServ", n.infServico.xDescServ);
    ini.WriteString("infServico", "qCarga", AmountText(n.infServico.qCarga));
    WriteList(ini, "infDocRef", n.infDocRef, DocRefFields());
    WriteList(ini, "Seg", n.seg, SegFields());
    if (!n.rodoOS.TAF.empty()) WriteRoadOS(ini, n.rodoOS);
  }
  WriteOccurrences(ini, n.rodo);
  WriteDocList(ini, "infNF", n.infDoc.infNF, InfNFFields());
  WriteDocList(ini, "infNFe", n.infDoc.infNFe, InfNFeFields());
  WriteDocList(ini, "infOutros", n.infDoc.infOutros, InfOutrosFields());
  // A CT-e OS has its insurance in the "Seg" sections already; writing them twice would double them on reading.
  if (!os) WriteList(ini, "infSeg", n.seg, InfSegFields());
  WriteRoad(ini, n.rodo);
  WriteList(ini, "veicNovos", n.veicNovos, VeicNovosFields());
  WriteFields(ini, "cobr", n.cobr.fat, FatFields());
  ForEachItem(n.infServVinc.infCTeMultimodal, [&](int i, const TinfCTeMultimodalCollectionItem& m) {
    ini.WriteString(Numbered("infCTeMultimodal", {{i}}), "chCTeMultimodal", m.chCTeMultimodal);
  });
  ForEachItem(n.infGTVe, [&](int i, const TinfGTVeCollectionItem& g) {
    ini.WriteString(Numbered("infGTVe", {{i}}), "chCTe", g.chCTe);
    ForEachItem(g.Comp, [&](int j, const TinfGTVeCompCollectionItem& c) {
      WriteFields(ini, Name("infGTVeComp", {i, j}), c, GTVeCompFields());
    });
  });
  WriteList(ini, "dup", n.cobr.dup, DupFields());
}

void WriteNormEnd(IniFile& ini, const TCTe& cte, const CTeIniSettings& s) {
  const TInfCteSub& sub = cte.infCTeNorm.infCteSub;
  if (sub.chCte.empty()) return;
  ini.WriteString("infCTeSub", "chCTe", sub.chCte);
  ini.WriteString("infCTeSub", "indAlteraToma", kIndicadores.ToCode(sub.indAlteraToma));
  if (s.versao == ve300) WriteFields(ini, "tomaICMS", sub, TomaICMSFields());
}

void WriteGTVeDetail(IniFile& ini, const TCTe& cte) {
  WriteFields(ini, "origem", cte.origem, PlaceFields());
  WriteFields(ini, "destino", cte.destino, PlaceFields());
  ini.WriteString("detGTV", "qCarga", AmountText(Currency::FromDouble(cte.detGTV.qCarga)));
  WriteList(ini, "infEspecie", cte.detGTV.infEspecie, EspecieFields());
  WriteList(ini, "infVeiculo", cte.detGTV.infVeiculo, VeiculoFields());
}

void WriteComplements(IniFile& ini, const TCTe& cte) {
  ForEachItem(cte.infCteComp10, [&](int i, const TInfCteCompCollectionItem& c) {
    ini.WriteString(Numbered("InfCteComp", {{i, 2}}), "chCTe", c.chCTe);
  });
}

void ReadDocuments(const IniFile& ini, TCTe& cte) {
  TInfCTeNorm& n = cte.infCTeNorm;
  n.refCTeCanc = ini.ReadString("infCTeNorm", "refCTeCanc");
  ReadDocList(ini, "infNF", "mod", n.infDoc.infNF, InfNFFields());
  ReadDocList(ini, "infNFe", "chave", n.infDoc.infNFe, InfNFeFields());
  ReadDocList(ini, "infOutros", "nDoc", n.infDoc.infOutros, InfOutrosFields());
}

void ReadNorm(const IniFile& ini, TCTe& cte, const CTeIniSettings& s) {
  TInfCTeNorm& n = cte.infCTeNorm;
  n.infServico.xDescServ = ini.ReadString("infServico", "xDescServ");
  n.infServico.qCarga = AmountOf(ini.ReadString("infServico", "qCarga"));
  ReadNumbered(
      ini, 3, false,
      [&](int i) {
        const std::string sec = Numbered("infDocRef", {{i}});
        return ini.ReadString(sec, "nDoc", ini.ReadString(sec, "chBPe", kFim));
      },
      [&](int i, const std::string& v) {
        const std::string sec = Numbered("infDocRef", {{i}});
        TinfDocRefCollectionItem& d = n.infDocRef.New();
        const std::string bpe = ini.ReadString(sec, "chBPe");
        if (!bpe.empty()) {
          d.chBPe = bpe;
          return;
        }
        d.nDoc = v;
        d.serie = ini.ReadString(sec, "serie");
        d.subserie = ini.ReadString(sec, "subserie");
        d.dEmi = DateOf(ini.ReadString(sec, "dEmi", "0"));
        d.vDoc = AmountOf(ini.ReadString(sec, "vDoc"));
      });
  ReadList(ini, "seg", "respSeg", false, n.seg, SegFields());
  ReadFields(ini, "infCarga", n.infCarga, CargaFields());
  ReadList(ini, "infQ", "cUnid", false, n.infCarga.infQ, InfQFields());
  ReadPreviousDocuments(ini, cte);
  ReadList(ini, "infSeg", "respSeg", false, n.seg, InfSegFields());
  ReadRoad(ini, cte);
  ReadRoadOS(ini, n.rodoOS);
  ReadOtherModals(ini, cte, s);
  ReadList(ini, "veicNovos", "chassi", false, n.veicNovos, VeicNovosFields());
  ReadFields(ini, "cobr", n.cobr.fat, FatFields());
  ReadNumbered(
      ini, 3, true, [&](int i) { return ini.ReadString(Numbered("infCTeMultimodal", {{i}}), "chCTeMultimodal", kFim); },
      [&](int, const std::string& v) { n.infServVinc.infCTeMultimodal.New().chCTeMultimodal = v; });
  ReadNumbered(
      ini, 3, false, [&](int i) { return ini.ReadString(Numbered("infGTVe", {{i}}), "chCTe", kFim); },
      [&](int i, const std::string& v) {
        TinfGTVeCollectionItem& g = n.infGTVe.New();
        g.chCTe = v;
        ReadNumbered(
            ini, 3, false,
            [&](int j) {
              return ini.ReadString(Name("infGTVeComp", {i, j}), "vComp", kFim);
            },
            [&](int j, const std::string&) {
              ReadFields(ini, Name("infGTVeComp", {i, j}), g.Comp.New(), GTVeCompFields());
            });
      });
  cte.detGTV.qCarga = FloatOf(ini.ReadString("detGTV", "qCarga"));
  ReadList(ini, "infEspecie", "vEspecie", false, cte.detGTV.infEspecie, EspecieFields());
  ReadList(ini, "infVeiculo", "placa", false, cte.detGTV.infVeiculo, VeiculoFields());
  ReadList(ini, "dup", "nDup", true, n.cobr.dup, DupFields());
  TInfCteSub& sub = n.infCteSub;
  if (!ini.ReadString("infCteSub", "chCte").empty()) {
    sub.chCte = ini.ReadString("infCteSub", "chCte");
    sub.indAlteraToma = CodeOf(kIndicadores, "indAlteraToma", ini.ReadString("infCteSub", "indAlteraToma"), "0");
    const char* from = ini.SectionExists("tomaICMS") ? "tomaICMS" : "infCteSub";
    ReadFields(ini, from, sub, TomaICMSFields());
    const std::string anu = ini.ReadString(from, "refCteAnu");
    sub.tomaNaoICMS.refCteAnu = anu;
    sub.refCteAnu = anu;
  }
  if (ini.SectionExists("infCteComp01")) {
    cte.infCteComp.chave = ini.ReadString("infCteComp01", "chCte", ini.ReadString("infCteComp01", "chave"));
  }
  ReadNumbered(
      ini, 2, true,
      [&](int i) {
        const std::string sec = Numbered("infCteComp", {{i, 2}});
        return ini.ReadString(sec, "chCte", ini.ReadString(sec, "chave", kFim));
      },
      [&](int, const std::string& v) { cte.infCteComp10.New().chCTe = v; });
  if (!ini.ReadString("infCteAnu", "chCte").empty()) {
    cte.infCteAnu.chCTe = ini.ReadString("infCteAnu", "chCte");
    cte.infCteAnu.dEmi = DateOf(ini.ReadString("infCteAnu", "dEmi", "0"));
  }
}

}  // namespace tarvo::cte::ini_sections
