// The modals of the normal CT-e in the INI form: road ([Rodo] with its lists), the CT-e OS road modal ([RodoOS] with
// its one vehicle and its chartering), and the air, waterway, rail and pipeline groups, which are only read.
#include "cte/ini/sections.h"

namespace tarvo::cte::ini_sections {

using namespace tarvo::ini;

namespace {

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

// The owner's type, under its older key "ProptpProp" or under "tpProp".
TkfteProp OwnerType(const IniFile& ini, const std::string& section) {
  const char* key = ini.ValueExists(section, "ProptpProp") ? "ProptpProp" : "tpProp";
  return CodeOf(kTiposProprietario, key, ini.ReadString(section, key));
}

}  // namespace

void WriteRoad(IniFile& ini, const TRodo& rodo) {
  if (!rodo.RNTRC.empty()) WriteFields(ini, "Rodo", rodo, RodoFields());
}

void WriteOccurrences(IniFile& ini, const TRodo& rodo) {
  ForEachItem(rodo.occ,
              [&](int i, const TOccCollectionItem& o) { WriteFields(ini, Numbered("occ", {{i}}), o, OccFields()); });
}

void ReadRoad(const IniFile& ini, TCTe& cte) {
  TRodo& rodo = cte.infCTeNorm.rodo;
  if (ini.ReadString("Rodo", "RNTRC").empty()) return;
  ReadFields(ini, "Rodo", rodo, RodoFields());
  ReadNumbered(
      ini, 3, false, [&](int i) { return ini.ReadString(Numbered("Occ", {{i}}), "nOcc", kFim); },
      [&](int i, const std::string&) { ReadFields(ini, Numbered("Occ", {{i}}), rodo.occ.New(), OccFields()); });
  ReadNumbered(
      ini, 3, false, [&](int i) { return ini.ReadString(Numbered("valePed", {{i}}), "CNPJForn", kFim); },
      [&](int i, const std::string&) {
        const std::string s = Numbered("valePed", {{i}});
        TValePedCollectionItem& v = rodo.valePed.New();
        v.CNPJForn = ini.ReadString(s, "CNPJForn");
        v.nCompra = ini.ReadString(s, "nCompra");
        v.CNPJPg = ini.ReadString(s, "CNPJPg");
      });
  ReadNumbered(
      ini, 3, false, [&](int i) { return ini.ReadString(Numbered("veic", {{i}}), "RENAVAM", kFim); },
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
        v.Prop.tpProp = OwnerType(ini, p);
      });
  ReadNumbered(
      ini, 3, false, [&](int i) { return ini.ReadString(Numbered("lacre", {{i}}), "nLacre", kFim); },
      [&](int, const std::string& v) { rodo.lacRodo.New().nLacre = v; });
  ReadNumbered(
      ini, 3, false, [&](int i) { return ini.ReadString(Numbered("moto", {{i}}), "xNome", kFim); },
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
      ini, 3, false, [&](int i) { return ini.ReadString(Numbered("veic", {{i}}), "placa", kFim); },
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
        prop.tpProp = OwnerType(ini, p);
      });
  if (ini.SectionExists("infFretamento")) {
    os.infFretamento.tpFretamento =
        CodeOf(kTiposFretamento, "tpFretamento", ini.ReadString("infFretamento", "tpFretamento"), "1");
    os.infFretamento.dhViagem = DateOf(ini.ReadString("infFretamento", "dhViagem", "0"));
  }
}

namespace {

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

}  // namespace

void ReadOtherModals(const IniFile& ini, TCTe& cte, const CTeIniSettings& s) {
  TInfCTeNorm& n = cte.infCTeNorm;
  if (!ini.ReadString("aereo", "CL").empty()) {
    ReadFields(ini, "aereo", n.aereo, AereoFields());
    // Keys numbered inside the section: every one present is an item, whatever the gaps between them.
    for (int i = 1; i <= HighestNumberedKey(ini, "aereo", "cInfManu"); ++i) {
      const std::string key = Numbered("cInfManu", {{i}});
      const std::string v = ini.ReadString("aereo", key);
      if (!v.empty()) n.aereo.natCarga.cinfManu.New().nInfManu = CodeOf(kManuseios, key, v);
    }
  }
  if (!ini.ReadString("aquav", "xNavio").empty()) {
    ReadFields(ini, "aquav", n.aquav, AquavFields());
    ReadNumbered(
        ini, 3, false, [&](int i) { return ini.ReadString(Numbered("balsa", {{i}}), "xBalsa", kFim); },
        [&](int, const std::string& v) { n.aquav.balsa.New().xBalsa = v; });
  }
  if (!ini.ReadString("ferrov", "tpTraf").empty()) {
    TFerrov& f = n.ferrov;
    f.tpTraf = CodeOf(kTiposTrafego, "tpTraf", ini.ReadString("ferrov", "tpTraf"));
    f.fluxo = ini.ReadString("ferrov", "fluxo", "0");
    if (s.versao == ve200) f.idTrem = ini.ReadString("ferrov", "idTrem", "0");
    f.vFrete = AmountOf(ini.ReadString("ferrov", "vFrete"));
    f.trafMut.respFat = CodeOf(kFerroviasTrafegoMutuo, "respFat", ini.ReadString("ferrov", "respFat"));
    f.trafMut.ferrEmi = CodeOf(kFerroviasTrafegoMutuo, "ferrEmi", ini.ReadString("ferrov", "ferrEmi"));
    if (s.versao != ve200) f.trafMut.chCTeFerroOrigem = ini.ReadString("ferrov", "chCTeFerroOrigem");
    ReadNumbered(
        ini, 3, false, [&](int i) { return ini.ReadString(Numbered("ferroEnv", {{i}}), "CNPJ", kFim); },
        [&](int i, const std::string&) {
          ReadFields(ini, Numbered("ferroEnv", {{i}}), f.ferroEnv.New(), FerroEnvFields());
        });
    if (s.versao == ve200) {
      ReadNumbered(
          ini, 3, false, [&](int i) { return ini.ReadString(Numbered("detVag", {{i}}), "nVag", kFim); },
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
    n.duto.vTar = FloatOf(ini.ReadString("duto", "pesoRat"));
    n.duto.dIni = DateOf(ini.ReadString("duto", "dIni", "0"));
    n.duto.dFim = DateOf(ini.ReadString("duto", "dFim", "0"));
  }
  ReadNumbered(
      ini, 3, false, [&](int i) { return ini.ReadString(Numbered("peri", {{i}}), "nONU", kFim); },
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

}  // namespace tarvo::cte::ini_sections
