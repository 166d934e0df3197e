// The groups of the normal CT-e: cargo, transported documents with their units, previous documents, insurance, the
// modals, new vehicles, billing, linked services, GTV-e references and substitution; the complement, voiding and
// GTV-e detail groups.
#include "cte/ini/sections.h"

namespace tarvo::cte::ini_sections {

using namespace tarvo::ini;

namespace {

const Fields<TInfCarga>& CargaFields() {
  using G = TInfCarga;
  static const Fields<G> f{Amount("vCarga", &G::vCarga), Text("proPred", &G::proPred), Text("xOutCat", &G::xOutCat),
                           Amount("vCargaAverb", &G::vCargaAverb)};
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
      3, false,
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
      3, false, [&](int k) { return ini.ReadString(name(k), "idUnidCarga", kFim); },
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
      3, false,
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
      3, false, [&](int i) { return ini.ReadString(Numbered(base, {{i}}), stop, kFim); },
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
      3, false, [&](int i) { return ini.ReadString(Numbered(emitter_base(i), {{i}}), "xNome", kFim); },
      [&](int i, const std::string&) {
        TEmiDocAntCollectionItem& e = cte.infCTeNorm.docAnt.emiDocAnt.New();
        ReadFields(ini, Numbered(emitter_base(i), {{i}}), e, EmiDocAntFields());
        if (ini.ReadString(Name(pap_base(i, 1), {i, 1}), "nDoc", kFim) != kFim) {
          TIdDocAntCollectionItem& g = e.idDocAnt.New();
          ReadNumbered(
              3, false,
              [&](int j) {
                return ini.ReadString(Name(pap_base(i, j), {i, j}), "nDoc", kFim);
              },
              [&](int j, const std::string&) {
                ReadFields(ini, Name(pap_base(i, j), {i, j}), g.idDocAntPap.New(), DocAntPapFields());
              });
        }
        if (ini.ReadString(Name("idDocAntEle", {i, 1}), "chCTe", kFim) != kFim) {
          TIdDocAntCollectionItem& g = e.idDocAnt.New();
          ReadNumbered(
              3, false,
              [&](int j) {
                return ini.ReadString(Name("idDocAntEle", {i, j}), "chCTe", kFim);
              },
              [&](int, const std::string& v) { g.idDocAntEle.New().chCTe = v; });
        }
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

const Fields<TRodo>& RodoFields() {
  using G = TRodo;
  static const Fields<G> f{Text("RNTRC", &G::RNTRC), Date("dPrev", &G::dPrev), Code("lota", &G::lota, kLotacoes),
                           Text("CIOT", &G::CIOT, {}, Side::kRead)};
  return f;
}

const Fields<TOccCollectionItem>& OccFields() {
  using G = TOccCollectionItem;
  static const Fields<G> f =
      Join<G>({{Text("serie", &G::serie), Int("nOcc", &G::nOcc), Date("dEmi", &G::dEmi)},
               Within(&G::emiOcc, Fields<TEmiOCC>{Text("CNPJ", &TEmiOCC::CNPJ), Text("cInt", &TEmiOCC::cInt),
                                                  Text("IE", &TEmiOCC::IE), Text("UF", &TEmiOCC::UF),
                                                  Text("fone", &TEmiOCC::fone)})});
  return f;
}

const Fields<TVeicCollectionItem>& VeicFields() {
  using G = TVeicCollectionItem;
  static const Fields<G> f{Text("cInt", &G::cInt),
                           Text("RENAVAM", &G::RENAVAM),
                           Text("placa", &G::placa),
                           Int("tara", &G::tara),
                           Int("capKG", &G::capKG),
                           Int("capM3", &G::capM3),
                           Code("tpProp", &G::tpProp, kTiposPropriedade),
                           Code("tpVeic", &G::tpVeic, kTiposVeiculo),
                           Code("tpRod", &G::tpRod, kTiposRodado),
                           Code("tpCar", &G::tpCar, kTiposCarroceria),
                           Text("UF", &G::UF)};
  return f;
}

void ReadRoad(const IniFile& ini, TCTe& cte) {
  TRodo& rodo = cte.infCTeNorm.rodo;
  if (ini.ReadString("Rodo", "RNTRC").empty()) return;
  ReadFields(ini, "Rodo", rodo, RodoFields());
  ReadNumbered(
      3, false, [&](int i) { return ini.ReadString(Numbered("Occ", {{i}}), "nOcc", kFim); },
      [&](int i, const std::string&) { ReadFields(ini, Numbered("Occ", {{i}}), rodo.occ.New(), OccFields()); });
  ReadNumbered(
      3, false, [&](int i) { return ini.ReadString(Numbered("valePed", {{i}}), "CNPJForn", kFim); },
      [&](int i, const std::string&) {
        const std::string s = Numbered("valePed", {{i}});
        TValePedCollectionItem& v = rodo.valePed.New();
        v.CNPJForn = ini.ReadString(s, "CNPJForn");
        v.nCompra = ini.ReadString(s, "nCompra");
        v.CNPJPg = ini.ReadString(s, "CNPJPg");
      });
  ReadNumbered(
      3, false, [&](int i) { return ini.ReadString(Numbered("veic", {{i}}), "RENAVAM", kFim); },
      [&](int i, const std::string&) {
        const std::string s = Numbered("veic", {{i}});
        TVeicCollectionItem& v = rodo.veic.New();
        ReadFields(ini, s, v, VeicFields());
        const std::string p = ini.SectionExists(Numbered("prop", {{i}})) ? Numbered("prop", {{i}}) : s;
        v.Prop.CNPJCPF = ini.ReadString(p, "CNPJ");
        v.Prop.RNTRC = ini.ReadString(p, "RNTRC");
        v.Prop.xNome = ini.ReadString(p, "xNome");
        v.Prop.IE = ini.ReadString(p, "IE");
        v.Prop.UF = ini.ReadString(p, "PropUF", v.UF);
        v.Prop.tpProp = kTiposProprietario.FromCode(ini.ReadString(p, "ProptpProp", ini.ReadString(p, "tpProp")));
      });
  ReadNumbered(
      3, false, [&](int i) { return ini.ReadString(Numbered("lacre", {{i}}), "nLacre", kFim); },
      [&](int, const std::string& v) { rodo.lacRodo.New().nLacre = v; });
  ReadNumbered(
      3, false, [&](int i) { return ini.ReadString(Numbered("moto", {{i}}), "xNome", kFim); },
      [&](int i, const std::string& v) {
        TMotoCollectionItem& m = rodo.moto.New();
        m.xNome = v;
        m.CPF = ini.ReadString(Numbered("moto", {{i}}), "CPF");
      });
}

void WriteRoadOS(IniFile& ini, const TRodoOS& os) {
  ini.WriteString("RodoOS", "TAF", os.TAF);
  ini.WriteString("RodoOS", "NroRegEstadual", os.NroRegEstadual);
  if (!os.veic.placa.empty()) {
    ini.WriteString("veic001", "placa", os.veic.placa);
    ini.WriteString("veic001", "RENAVAM", os.veic.RENAVAM);
    ini.WriteString("veic001", "UF", os.veic.UF);
    const TPropOS& p = os.veic.prop;
    ini.WriteString("prop001", "CNPJCPF", p.CNPJCPF);
    ini.WriteString("prop001", "TAF", p.TAF);
    ini.WriteString("prop001", "NroRegEstadual", p.NroRegEstadual);
    ini.WriteString("prop001", "xNome", p.xNome);
    ini.WriteString("prop001", "IE", p.IE);
    ini.WriteString("prop001", "UF", p.UF);
    ini.WriteString("prop001", "tpProp", kTiposProprietario.ToCode(p.tpProp));
  }
  ini.WriteString("infFretamento", "tpFretamento", kTiposFretamento.ToCode(os.infFretamento.tpFretamento));
  ini.WriteString("infFretamento", "dhViagem", DateTimeText(os.infFretamento.dhViagem));
}

void ReadRoadOS(const IniFile& ini, TRodoOS& os) {
  const std::string taf = ini.ReadString("RodoOS", "TAF", ini.ReadString("RodoOS", "NroRegEstadual"));
  if (taf.empty()) return;
  os.TAF = taf;
  os.NroRegEstadual = ini.ReadString("RodoOS", "NroRegEstadual");
  ReadNumbered(
      3, false, [&](int i) { return ini.ReadString(Numbered("veic", {{i}}), "placa", kFim); },
      [&](int i, const std::string&) {
        const std::string s = Numbered("veic", {{i}});
        os.veic.placa = ini.ReadString(s, "placa");
        os.veic.RENAVAM = ini.ReadString(s, "RENAVAM");
        os.veic.UF = ini.ReadString(s, "UF");
        const std::string p = ini.SectionExists(Numbered("prop", {{i}})) ? Numbered("prop", {{i}}) : s;
        TPropOS& prop = os.veic.prop;
        prop.CNPJCPF = ini.ReadString(p, "CNPJCPF");
        prop.TAF = ini.ReadString(p, "TAF");
        prop.NroRegEstadual = ini.ReadString(p, "NroRegEstadual");
        prop.xNome = ini.ReadString(p, "xNome");
        prop.IE = ini.ReadString(p, "IE");
        prop.UF = ini.ReadString(p, "propUF", ini.ReadString(p, "UF"));
        prop.tpProp = kTiposProprietario.FromCode(ini.ReadString(p, "ProptpProp", ini.ReadString(p, "tpProp")));
      });
  if (ini.SectionExists("infFretamento")) {
    os.infFretamento.tpFretamento = kTiposFretamento.FromCode(ini.ReadString("infFretamento", "tpFretamento", "1"));
    os.infFretamento.dhViagem = DateOf(ini.ReadString("infFretamento", "dhViagem", "0"));
  }
}

const Fields<TAereo>& AereoFields() {
  using G = TAereo;
  static const Fields<G> f = Join<G>(
      {{Int("nMinu", &G::nMinu), Text("nOCA", &G::nOCA), Date("dPrevAereo", &G::dPrevAereo),
        Text("xLAgEmi", &G::xLAgEmi), Text("IdT", &G::IdT)},
       Within(&G::tarifa,
              Fields<TTarifa>{Text("CL", &TTarifa::CL), Text("cTar", &TTarifa::cTar), Amount("vTar", &TTarifa::vTar)}),
       Within(&G::natCarga, Fields<TNatCarga>{Text("xDime", &TNatCarga::xDime), Text("cIMP", &TNatCarga::cIMP)})});
  return f;
}

const Fields<TAquav>& AquavFields() {
  using G = TAquav;
  static const Fields<G> f{Amount("vPrest", &G::vPrest),
                           Amount("vAFRMM", &G::vAFRMM),
                           Text("nBooking", &G::nBooking, "0"),
                           Text("nCtrl", &G::nCtrl),
                           Text("xNavio", &G::xNavio),
                           Text("nViag", &G::nViag),
                           Code("direc", &G::direc, kDirecoes),
                           Text("prtEmb", &G::prtEmb),
                           Text("prtTrans", &G::prtTrans),
                           Text("prtDest", &G::prtDest),
                           Code("tpNav", &G::tpNav, kTiposNavegacao),
                           Text("irin", &G::irin)};
  return f;
}

const Fields<TFerroEnvCollectionItem>& FerroEnvFields() {
  using G = TFerroEnvCollectionItem;
  static const Fields<G> f =
      Join<G>({{Text("CNPJ", &G::CNPJ), Text("IE", &G::IE), Text("xNome", &G::xNome)},
               Within(&G::enderFerro,
                      Fields<TEnderFerro>{Text("xLgr", &TEnderFerro::xLgr), Text("nro", &TEnderFerro::nro),
                                          Text("xCpl", &TEnderFerro::xCpl), Text("xBairro", &TEnderFerro::xBairro),
                                          Int("cMun", &TEnderFerro::cMun), Text("xMun", &TEnderFerro::xMun),
                                          Int("CEP", &TEnderFerro::CEP), Text("UF", &TEnderFerro::UF)})});
  return f;
}

void ReadOtherModals(const IniFile& ini, TCTe& cte, const CTeIniSettings& s) {
  TInfCTeNorm& n = cte.infCTeNorm;
  if (!ini.ReadString("aereo", "CL").empty()) {
    ReadFields(ini, "aereo", n.aereo, AereoFields());
    for (int i = 1; Fits({i}); ++i) {
      const std::string v = ini.ReadString("aereo", Numbered("cInfManu", {{i}}), kFim);
      if (v == kFim) break;
      n.aereo.natCarga.cinfManu.New().nInfManu = kManuseios.FromCode(v);
    }
  }
  if (!ini.ReadString("aquav", "xNavio").empty()) {
    ReadFields(ini, "aquav", n.aquav, AquavFields());
    ReadNumbered(
        3, false, [&](int i) { return ini.ReadString(Numbered("balsa", {{i}}), "xBalsa", kFim); },
        [&](int, const std::string& v) { n.aquav.balsa.New().xBalsa = v; });
  }
  if (!ini.ReadString("ferrov", "tpTraf").empty()) {
    TFerrov& f = n.ferrov;
    f.tpTraf = kTiposTrafego.FromCode(ini.ReadString("ferrov", "tpTraf"));
    f.fluxo = ini.ReadString("ferrov", "fluxo", "0");
    if (s.versao == ve200) f.idTrem = ini.ReadString("ferrov", "idTrem", "0");
    f.vFrete = AmountOf(ini.ReadString("ferrov", "vFrete"));
    f.trafMut.respFat = kFerroviasTrafegoMutuo.FromCode(ini.ReadString("ferrov", "respFat"));
    f.trafMut.ferrEmi = kFerroviasTrafegoMutuo.FromCode(ini.ReadString("ferrov", "ferrEmi"));
    if (s.versao != ve200) f.trafMut.chCTeFerroOrigem = ini.ReadString("ferrov", "chCTeFerroOrigem");
    ReadNumbered(
        3, false, [&](int i) { return ini.ReadString(Numbered("ferroEnv", {{i}}), "CNPJ", kFim); },
        [&](int i, const std::string&) {
          ReadFields(ini, Numbered("ferroEnv", {{i}}), f.ferroEnv.New(), FerroEnvFields());
        });
    if (s.versao == ve200) {
      ReadNumbered(
          3, false, [&](int i) { return ini.ReadString(Numbered("detVag", {{i}}), "nVag", kFim); },
          [&](int i, const std::string& v) {
            const std::string sec = Numbered("detVag", {{i}});
            TDetVagCollectionItem& d = f.detVag.New();
            const int nvag = IntOf(v, -1);
            if (nvag < 0 && v != "-1") throw EConvertError("'" + v + "' is not a valid integer value");
            d.nVag = nvag;
            d.cap = AmountOf(ini.ReadString(sec, "cap"));
            d.tpVag = ini.ReadString(sec, "tpVag");
            d.pesoR = AmountOf(ini.ReadString(sec, "pesoR"));
            d.pesoBC = AmountOf(ini.ReadString(sec, "pesoBC"));
          });
    }
  }
  if (!ini.ReadString("duto", "dIni").empty()) {
    n.duto.vTar = AmountOf(ini.ReadString("duto", "pesoRat"));
    n.duto.dIni = DateOf(ini.ReadString("duto", "dIni", "0"));
    n.duto.dFim = DateOf(ini.ReadString("duto", "dFim", "0"));
  }
  ReadNumbered(
      3, false, [&](int i) { return ini.ReadString(Numbered("peri", {{i}}), "nONU", kFim); },
      [&](int i, const std::string&) {
        const std::string sec = Numbered("peri", {{i}});
        TPeriCollectionItem& p = n.peri.New();
        p.nONU = ini.ReadString(sec, "nONU");
        p.xNomeAE = ini.ReadString(sec, "xNomeAE");
        p.xClaRisco = ini.ReadString(sec, "xClaRisco");
        p.grEmb = ini.ReadString(sec, "grEmb");
        p.qTotProd = ini.ReadString(sec, "qTotProd");
        p.qVolTipo = ini.ReadString(sec, "qVolTipo");
        p.pontoFulgor = ini.ReadString(sec, "pontoFulgor");
      });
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

const Fields<TEnderEmit>& PlaceFields() {
  using G = TEnderEmit;
  static const Fields<G> f{Text("xLgr", &G::xLgr),       Text("nro", &G::nro),  Text("xCpl", &G::xCpl),
                           Text("xBairro", &G::xBairro), Int("cMun", &G::cMun), Text("xMun", &G::xMun),
                           Int("CEP", &G::CEP),          Text("UF", &G::UF),    Text("fone", &G::fone)};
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
      3, stop_on_empty, [&](int i) { return ini.ReadString(Numbered(base, {{i}}), stop, kFim); },
      [&](int i, const std::string&) { ReadFields(ini, Numbered(base, {{i}}), list.New(), fields); });
}

}  // namespace

void WriteTribFed(IniFile& ini, const TCTe& cte);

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
  WriteList(ini, "occ", n.rodo.occ, OccFields());
  WriteDocList(ini, "infNF", n.infDoc.infNF, InfNFFields());
  WriteDocList(ini, "infNFe", n.infDoc.infNFe, InfNFeFields());
  WriteDocList(ini, "infOutros", n.infDoc.infOutros, InfOutrosFields());
  // A CT-e OS has its insurance in the "Seg" sections already; writing them twice would double them on reading.
  if (!os) WriteList(ini, "infSeg", n.seg, InfSegFields());
  if (!n.rodo.RNTRC.empty()) WriteFields(ini, "Rodo", n.rodo, RodoFields());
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
      3, false,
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
      3, true, [&](int i) { return ini.ReadString(Numbered("infCTeMultimodal", {{i}}), "chCTeMultimodal", kFim); },
      [&](int, const std::string& v) { n.infServVinc.infCTeMultimodal.New().chCTeMultimodal = v; });
  ReadNumbered(
      3, false, [&](int i) { return ini.ReadString(Numbered("infGTVe", {{i}}), "chCTe", kFim); },
      [&](int i, const std::string& v) {
        TinfGTVeCollectionItem& g = n.infGTVe.New();
        g.chCTe = v;
        ReadNumbered(
            3, false,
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
    sub.indAlteraToma = kIndicadores.FromCode(ini.ReadString("infCteSub", "indAlteraToma", "0"));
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
      2, true,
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
