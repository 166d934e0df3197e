// The modals in the MDF-e INI form: road ([rodo] with its ANTT group, vehicles and lists) and the air, waterway
// and rail groups, of which only the document's own modal is written.
#include "mdfe/ini/payment_ini.h"
#include "mdfe/ini/sections.h"

namespace tarvo::mdfe::ini_sections {

using namespace tarvo::ini;

namespace {

// ---- road

const Fields<TinfCIOTCollectionItem>& CiotFields() {
  using G = TinfCIOTCollectionItem;
  static const Fields<G> f{Text("CIOT", &G::CIOT), Text("CNPJCPF", &G::CNPJCPF)};
  return f;
}

const Fields<TdispCollectionItem>& DispFields() {
  using G = TdispCollectionItem;
  static const Fields<G> f{Text("CNPJForn", &G::CNPJForn), Text("CNPJPg", &G::CNPJPg), Text("nCompra", &G::nCompra),
                           Float("vValePed", &G::vValePed), Code("tpValePed", &G::tpValePed, kTiposValePedagio)};
  return f;
}

const Fields<TinfContratanteCollectionItem>& ContratanteFields() {
  using G = TinfContratanteCollectionItem;
  static const Fields<G> f{Text("CNPJCPF", &G::CNPJCPF), Text("idEstrangeiro", &G::idEstrangeiro),
                           Text("xNome", &G::xNome)};
  return f;
}

const Fields<TinfContrato>& ContratoFields() {
  static const Fields<TinfContrato> f{Text("NroContrato", &TinfContrato::NroContrato),
                                      Float("vContratoGlobal", &TinfContrato::vContratoGlobal)};
  return f;
}

// The vehicle keys; the tractor has "tpRod" too.
template <typename V>
Fields<V> VehicleFields(bool tractor) {
  Fields<V> f{Text<V>("cInt", &V::cInt),     Text<V>("placa", &V::placa),     Text<V>("RENAVAM", &V::RENAVAM),
              Int<V, int>("tara", &V::tara), Int<V, int>("capKG", &V::capKG), Int<V, int>("capM3", &V::capM3)};
  if constexpr (requires(V v) { v.tpRod; }) {
    if (tractor) f.push_back(Code("tpRod", &V::tpRod, kTiposRodado, "01"));
  }
  f.push_back(Code<V, TkfteTipoCarroceria, 6>("tpCar", &V::tpCar, kTiposCarroceria, "00"));
  f.push_back(Text<V>("UF", &V::UF));
  return f;
}

template <typename V>
Fields<V> OwnerFields(std::string_view ie_default) {
  using P = Tprop;
  return Within<V, Tprop>(&V::prop,
                          Fields<P>{Text("CNPJCPF", &P::CNPJCPF), Text("RNTRC", &P::RNTRC), Text("xNome", &P::xNome),
                                    Text("IE", &P::IE, ie_default), Text("UFProp", &P::UF),
                                    Code("tpProp", &P::tpProp, kTiposProprietario, "0")});
}

template <typename V>
void ReadVehicle(const IniFile& ini, std::string_view section, V& v, bool tractor, std::string_view ie_default) {
  if (!tractor || !ini.ReadString(section, "placa").empty()) ReadFields(ini, section, v, VehicleFields<V>(tractor));
  if (!ini.ReadString(section, "CNPJCPF").empty()) ReadFields(ini, section, v, OwnerFields<V>(ie_default));
}

}  // namespace

void WriteRoad(IniFile& ini, const Trodo& rodo) {
  const TinfANTT& antt = rodo.infANTT;
  ini.WriteString("Rodo", "codAgPorto", rodo.codAgPorto);
  ini.WriteString("infANTT", "RNTRC", antt.RNTRC);
  WriteList(ini, "infCIOT", 3, antt.infCIOT, CiotFields());
  ini.WriteString("valePed", "categCombVeic", kCategoriasVeiculo.ToCode(antt.valePed.categCombVeic));
  WriteList(ini, "disp", 3, antt.valePed.disp, DispFields());
  ForEachItem(antt.infContratante, [&](int i, const TinfContratanteCollectionItem& c) {
    const std::string s = Numbered("infContratante", {{i}});
    WriteFields(ini, s, c, ContratanteFields());
    if (!c.infContrato.NroContrato.empty() && c.infContrato.vContratoGlobal != 0) {
      WriteFields(ini, s, c.infContrato, ContratoFields());
    }
  });
  WritePaymentsIni(ini, antt.infPag);
  const TveicTracao& t = rodo.veicTracao;
  if (!t.placa.empty()) {
    WriteFields(ini, "veicTracao", t, VehicleFields<TveicTracao>(true));
    WriteFields(ini, "veicTracao", t, OwnerFields<TveicTracao>("ISENTO"));
  }
  ForEachItem(t.condutor, [&](int i, const TcondutorCollectionItem& c) {
    ini.WriteString(Numbered("moto", {{i}}), "CPF", c.CPF);
    ini.WriteString(Numbered("moto", {{i}}), "xNome", c.xNome);
  });
  ForEachItem(rodo.veicReboque, [&](int i, const TveicReboqueCollectionItem& r) {
    const std::string s = Numbered("reboque", {{i, 2}});
    WriteFields(ini, s, r, VehicleFields<TveicReboqueCollectionItem>(false));
    WriteFields(ini, s, r, OwnerFields<TveicReboqueCollectionItem>({}));
  });
  ForEachItem(rodo.lacRodo, [&](int i, const TlacresCollectionItem& l) {
    ini.WriteString(Numbered("lacRodo", {{i}}), "nLacre", l.nLacre);
  });
}

void ReadRoad(const IniFile& ini, Trodo& rodo) {
  TinfANTT& antt = rodo.infANTT;
  rodo.codAgPorto = ini.ReadString("Rodo", "codAgPorto");
  const std::string rntrc = ini.ReadString("infANTT", "RNTRC");
  if (!rntrc.empty() || ini.HighestNumbered("infCIOT", 3) > 0 || ini.HighestNumbered("valePed", 3) > 0 ||
      ini.HighestNumbered("infContratante", 3) > 0) {
    antt.RNTRC = rntrc;
    ReadList(ini, "infCIOT", 3, "CNPJCPF", false, antt.infCIOT, CiotFields());
    ReadNumbered(
        ini, 3, false,
        [&](int i) {
          const std::string s = Numbered("infContratante", {{i}});
          return ini.ReadString(s, "CNPJCPF", ini.ReadString(s, "idEstrangeiro", kFim));
        },
        [&](int i, const std::string&) {
          const std::string s = Numbered("infContratante", {{i}});
          TinfContratanteCollectionItem& c = antt.infContratante.New();
          ReadFields(ini, s, c, ContratanteFields());
          ReadFields(ini, s, c.infContrato, ContratoFields());
        });
  }
  // Toll vouchers and payments stand on their own: a file that has them but no other ANTT key still carries them.
  antt.valePed.categCombVeic = CodeOf(kCategoriasVeiculo, "categCombVeic", ini.ReadString("valePed", "categCombVeic"));
  const auto disp = [&](int i) {
    const std::string s = Numbered("disp", {{i}});
    return ini.SectionExists(s) ? s : Numbered("valePed", {{i}});
  };
  ReadNumbered(
      ini, 3, false, [&](int i) { return ini.ReadString(disp(i), "CNPJForn", kFim); },
      [&](int i, const std::string&) { ReadFields(ini, disp(i), antt.valePed.disp.New(), DispFields()); });
  ReadPaymentsIni(ini, antt.infPag, true);
  ReadVehicle(ini, "veicTracao", rodo.veicTracao, true, "ISENTO");
  ReadNumbered(
      ini, 3, false, [&](int i) { return ini.ReadString(Numbered("moto", {{i}}), "xNome", kFim); },
      [&](int i, const std::string& v) {
        TcondutorCollectionItem& c = rodo.veicTracao.condutor.New();
        c.xNome = v;
        c.CPF = ini.ReadString(Numbered("moto", {{i}}), "CPF");
      });
  ReadNumbered(
      ini, 2, false,
      [&](int i) {
        return ini.ReadString(Numbered("reboque", {{i, 2}}), "placa", kFim);
      },
      [&](int i, const std::string&) {
        ReadVehicle(ini, Numbered("reboque", {{i, 2}}), rodo.veicReboque.New(), false, {});
      });
  ReadNumbered(
      ini, 3, false, [&](int i) { return ini.ReadString(Numbered("lacRodo", {{i}}), "nLacre", kFim); },
      [&](int, const std::string& v) { rodo.lacRodo.New().nLacre = v; });
}

namespace {

// ---- air, water and rail

const Fields<Taereo>& AereoFields() {
  using G = Taereo;
  static const Fields<G> f{Text("matr", &G::matr), Text("nVoo", &G::nVoo), Text("cAerEmb", &G::cAerEmb),
                           Text("cAerDes", &G::cAerDes), Date("dVoo", &G::dVoo)};
  return f;
}

const Fields<Taquav>& AquavFields() {
  using G = Taquav;
  static const Fields<G> f{Text("tpEmb", &G::tpEmb),       Text("cEmbar", &G::cEmbar),
                           Text("xEmbar", &G::xEmbar),     Text("nViag", &G::nViagem),
                           Text("cPrtEmb", &G::cPrtEmb),   Text("cPrtDest", &G::cPrtDest),
                           Text("prtTrans", &G::prtTrans), Code("tpNav", &G::tpNav, kTiposNavegacao, "0")};
  return f;
}

const Fields<TinfTermCarregCollectionItem>& TermCarregFields() {
  using G = TinfTermCarregCollectionItem;
  static const Fields<G> f{Text("cTermCarreg", &G::cTermCarreg), Text("xTermCarreg", &G::xTermCarreg)};
  return f;
}
const Fields<TinfTermDescarregCollectionItem>& TermDescarregFields() {
  using G = TinfTermDescarregCollectionItem;
  static const Fields<G> f{Text("cTermDescarreg", &G::cTermDescarreg), Text("xTermDescarreg", &G::xTermDescarreg)};
  return f;
}
const Fields<TinfEmbCombCollectionItem>& EmbCombFields() {
  using G = TinfEmbCombCollectionItem;
  static const Fields<G> f{Text("cEmbComb", &G::cEmbComb), Text("xBalsa", &G::xBalsa)};
  return f;
}
const Fields<TinfUnidCargaVaziaCollectionItem>& CargaVaziaFields() {
  using G = TinfUnidCargaVaziaCollectionItem;
  static const Fields<G> f{Text("idUnidCargaVazia", &G::idUnidCargaVazia),
                           Code("tpUnidCargaVazia", &G::tpUnidCargaVazia, kUnidadesCarga, "1")};
  return f;
}
const Fields<TinfUnidTranspVaziaCollectionItem>& TranspVaziaFields() {
  using G = TinfUnidTranspVaziaCollectionItem;
  static const Fields<G> f{Text("idUnidTranspVazia", &G::idUnidTranspVazia),
                           Code("tpUnidTranspVazia", &G::tpUnidTranspVazia, kUnidadesTransporte, "1")};
  return f;
}

const Fields<Tferrov>& FerrovFields() {
  using G = Tferrov;
  static const Fields<G> f{Stamp("dhTrem", &G::dhTrem), Text("xOri", &G::xOri), Text("xDest", &G::xDest),
                           Int("qVag", &G::qVag)};
  return f;
}

const Fields<TvagCollectionItem>& VagFields() {
  using G = TvagCollectionItem;
  static const Fields<G> f{Text("serie", &G::serie), Int("nVag", &G::nVag),       Int("nSeq", &G::nSeq),
                           Float("TU", &G::TU),      Float("pesoBC", &G::pesoBC), Float("pesoR", &G::pesoR),
                           Text("tpVag", &G::tpVag)};
  return f;
}

}  // namespace

void WriteOtherModal(IniFile& ini, const TMDFe& m) {
  switch (m.Ide.modal) {
    case moAereo:
      ini.WriteString("aereo", "nac", m.aereo.nac);
      WriteFields(ini, "aereo", m.aereo, AereoFields());
      break;
    case moAquaviario:
      ini.WriteString("aquav", "CNPJAgeNav", m.aquav.CNPJAgeNav);
      ini.WriteString("aquav", "irin", m.aquav.irin);
      WriteFields(ini, "aquav", m.aquav, AquavFields());
      WriteList(ini, "infTermCarreg", 1, m.aquav.infTermCarreg, TermCarregFields());
      WriteList(ini, "infTermDescarreg", 1, m.aquav.infTermDescarreg, TermDescarregFields());
      WriteList(ini, "infEmbComb", 2, m.aquav.infEmbComb, EmbCombFields());
      WriteList(ini, "infUnidCargaVazia", 3, m.aquav.infUnidCargaVazia, CargaVaziaFields());
      WriteList(ini, "infUnidTranspVazia", 3, m.aquav.infUnidTranspVazia, TranspVaziaFields());
      break;
    case moFerroviario:
      ini.WriteString("ferrov", "xPref", m.ferrov.xPref);
      WriteFields(ini, "ferrov", m.ferrov, FerrovFields());
      WriteList(ini, "vag", 3, m.ferrov.vag, VagFields());
      break;
    default:
      break;
  }
}

void ReadOtherModals(const IniFile& ini, TMDFe& m) {
  m.aereo.nac = ini.ReadString("aereo", "nac");
  if (!m.aereo.nac.empty()) ReadFields(ini, "aereo", m.aereo, AereoFields());
  m.aquav.CNPJAgeNav = ini.ReadString("aquav", "CNPJAgeNav");
  m.aquav.irin = ini.ReadString("aquav", "irin");
  if (!m.aquav.CNPJAgeNav.empty() || !m.aquav.irin.empty()) {
    ReadFields(ini, "aquav", m.aquav, AquavFields());
    ReadList(ini, "infTermCarreg", 1, "cTermCarreg", false, m.aquav.infTermCarreg, TermCarregFields());
    ReadList(ini, "infTermDescarreg", 1, "cTermDescarreg", false, m.aquav.infTermDescarreg, TermDescarregFields());
    ReadList(ini, "infEmbComb", 2, "cEmbComb", false, m.aquav.infEmbComb, EmbCombFields());
    ReadList(ini, "infUnidCargaVazia", 3, "idUnidCargaVazia", false, m.aquav.infUnidCargaVazia, CargaVaziaFields());
    ReadList(ini, "infUnidTranspVazia", 3, "idUnidTranspVazia", false, m.aquav.infUnidTranspVazia, TranspVaziaFields());
  }
  m.ferrov.xPref = ini.ReadString("ferrov", "xPref");
  if (!m.ferrov.xPref.empty()) {
    ReadFields(ini, "ferrov", m.ferrov, FerrovFields());
    ReadList(ini, "vag", 3, "serie", false, m.ferrov.vag, VagFields());
  }
}

}  // namespace tarvo::mdfe::ini_sections
