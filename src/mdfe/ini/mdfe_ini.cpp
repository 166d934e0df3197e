#include "mdfe/ini/mdfe_ini.h"

#include <algorithm>

#include "foundation/core/errors.h"
#include "foundation/core/files.h"
#include "foundation/fiscal/access_key.h"
#include "foundation/fiscal/states.h"
#include "foundation/text/numbers.h"
#include "framework/ini/ini_form.h"
#include "mdfe/ini/payment_ini.h"
#include "mdfe/services/errors.h"

namespace tarvo::mdfe {

using namespace tarvo::ini;

namespace {

std::string Name(std::string_view base, std::initializer_list<int> counters) {
  std::string name(base);
  for (int c : counters) name = Numbered(name, {{c}});
  return name;
}

std::string Name(std::string_view base, const std::vector<int>& counters) {
  std::string name(base);
  for (int c : counters) name = Numbered(name, {{c}});
  return name;
}

template <typename G>
void WriteList(IniFile& ini, std::string_view base, int width, const TZarqObjectList<G>& list,
               const Fields<G>& fields) {
  ForEachItem(list, [&](int i, const G& g) { WriteFields(ini, Numbered(base, {{i, width}}), g, fields); });
}

template <typename G>
void ReadList(const IniFile& ini, std::string_view base, int width, std::string_view stop, bool stop_on_empty,
              TZarqObjectList<G>& list, const Fields<G>& fields) {
  ReadNumbered(
      width, stop_on_empty,
      [&](int i) {
        return ini.ReadString(Numbered(base, {{i, width}}), stop, kFim);
      },
      [&](int i, const std::string&) {
        ReadFields(ini, Numbered(base, {{i, width}}), list.New(), fields);
      });
}

// ---- identification and issuer

Fields<TIde> IdeFields(const MDFeIniSettings& s) {
  using G = TIde;
  return {Int("cUF", &G::cUF, "0", Side::kWrite),
          Code("tpEmit", &G::tpEmit, kTiposEmitente, "1"),
          Code("tpTransp", &G::tpTransp, kTiposTransportador, "1"),
          Text("mod", &G::modelo, "58"),
          Int("serie", &G::serie, "1"),
          Int("nMDF", &G::nMDF),
          Int("cMDF", &G::cMDF),
          Code("modal", &G::modal, kModaisMDFe, "1"),
          Stamp("dhEmi", &G::dhEmi),
          Code("tpEmis", &G::tpEmis, kTiposEmissao, kTiposEmissao.ToCode(s.forma_emissao)),
          Code("procEmi", &G::procEmi, kProcessosEmissao, "0"),
          Text("verProc", &G::verProc, "ZarqMDFe"),
          Text("UFIni", &G::UFIni),
          Text("UFFim", &G::UFFim)};
}

const Fields<TIde>& IdeTail() {
  using G = TIde;
  static const Fields<G> f{Stamp("dhIniViagem", &G::dhIniViagem),
                           Code("indCanalVerde", &G::indCanalVerde, kIndicadores, "0"),
                           Code("indCarregaPosterior", &G::indCarregaPosterior, kIndicadores, "0")};
  return f;
}

const Fields<Temit>& EmitFields() {
  using G = Temit;
  using E = TenderEmit;
  static const Fields<G> f =
      Join<G>({{Text("CNPJ", &G::CNPJCPF, {}, Side::kWrite), Text("IE", &G::IE), Text("xNome", &G::xNome),
                Text("xFant", &G::xFant)},
               Within(&G::enderEmit, Fields<E>{Text("xLgr", &E::xLgr), Text("nro", &E::nro), Text("xCpl", &E::xCpl),
                                               Text("xBairro", &E::xBairro), Int("cMun", &E::cMun),
                                               Text("xMun", &E::xMun), Int("CEP", &E::CEP), Text("UF", &E::UF),
                                               Text("fone", &E::fone), Text("email", &E::email)})});
  return f;
}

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
  if (!rntrc.empty() || ini.SectionExists("infCIOT001") || ini.SectionExists("valePed001") ||
      ini.SectionExists("infContratante001")) {
    antt.RNTRC = rntrc;
    ReadList(ini, "infCIOT", 3, "CNPJCPF", false, antt.infCIOT, CiotFields());
    ReadNumbered(
        3, false,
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
  antt.valePed.categCombVeic = kCategoriasVeiculo.FromCode(ini.ReadString("valePed", "categCombVeic"));
  const auto disp = [&](int i) {
    const std::string s = Numbered("disp", {{i}});
    return ini.SectionExists(s) ? s : Numbered("valePed", {{i}});
  };
  ReadNumbered(
      3, false, [&](int i) { return ini.ReadString(disp(i), "CNPJForn", kFim); },
      [&](int i, const std::string&) { ReadFields(ini, disp(i), antt.valePed.disp.New(), DispFields()); });
  ReadPaymentsIni(ini, antt.infPag, true);
  ReadVehicle(ini, "veicTracao", rodo.veicTracao, true, "ISENTO");
  ReadNumbered(
      3, false, [&](int i) { return ini.ReadString(Numbered("moto", {{i}}), "xNome", kFim); },
      [&](int i, const std::string& v) {
        TcondutorCollectionItem& c = rodo.veicTracao.condutor.New();
        c.xNome = v;
        c.CPF = ini.ReadString(Numbered("moto", {{i}}), "CPF");
      });
  ReadNumbered(
      2, false,
      [&](int i) {
        return ini.ReadString(Numbered("reboque", {{i, 2}}), "placa", kFim);
      },
      [&](int i, const std::string&) {
        ReadVehicle(ini, Numbered("reboque", {{i, 2}}), rodo.veicReboque.New(), false, {});
      });
  ReadNumbered(
      3, false, [&](int i) { return ini.ReadString(Numbered("lacRodo", {{i}}), "nLacre", kFim); },
      [&](int, const std::string& v) { rodo.lacRodo.New().nLacre = v; });
}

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

// ---- unloading municipalities and their documents

const Fields<TPeriCollectionItem>& PeriFields() {
  using G = TPeriCollectionItem;
  static const Fields<G> f{Text("nONU", &G::nONU),   Text("xNomeAE", &G::xNomeAE),   Text("xClaRisco", &G::xClaRisco),
                           Text("grEmb", &G::grEmb), Text("qTotProd", &G::qTotProd), Text("qVolTipo", &G::qVolTipo)};
  return f;
}

const Fields<TinfUnidTranspCollectionItem>& UnidTranspFields() {
  using G = TinfUnidTranspCollectionItem;
  static const Fields<G> f{Text("idUnidTransp", &G::idUnidTransp), Float("qtdRat", &G::qtdRat),
                           Code("tpUnidTransp", &G::tpUnidTransp, kUnidadesTransporte, "1")};
  return f;
}

const Fields<TinfUnidCargaCollectionItem>& UnidCargaFields() {
  using G = TinfUnidCargaCollectionItem;
  static const Fields<G> f{Text("idUnidCarga", &G::idUnidCarga), Float("qtdRat", &G::qtdRat),
                           Code("tpUnidCarga", &G::tpUnidCarga, kUnidadesCarga, "1")};
  return f;
}

void WriteSeals(IniFile& ini, std::string_view base, std::vector<int> at, const TlacresCollection& seals) {
  ForEachItem(seals, [&](int m, const TlacresCollectionItem& l) {
    at.push_back(m);
    ini.WriteString(Name(base, at), "nLacre", l.nLacre);
    at.pop_back();
  });
}

void ReadSeals(const IniFile& ini, std::string_view base, std::vector<int> at, TlacresCollection& seals) {
  ReadNumbered(
      3, false,
      [&](int m) {
        at.push_back(m);
        std::string v = ini.ReadString(Name(base, at), "nLacre", kFim);
        at.pop_back();
        return v;
      },
      [&](int, const std::string& v) { seals.New().nLacre = v; });
}

// Sub-sections carry the municipality's and the document's counters only: a CT-e, an NF-e and an MDF-e of the same
// number would all read the sub-groups of each. A municipality where that would happen is refused rather than
// written into sections that mix its documents.
template <typename D>
bool HasParts(const TZarqObjectList<D>& docs, int j) {
  return j < docs.Count() && (docs[j].peri.Count() > 0 || docs[j].infUnidTransp.Count() > 0);
}

void CheckSharedParts(int i, const TinfMunDescargaCollectionItem& mun) {
  const int most = std::max({mun.infCTe.Count(), mun.infNFe.Count(), mun.infMDFeTransp.Count()});
  for (int j = 0; j < most; ++j) {
    const int kinds = (j < mun.infCTe.Count()) + (j < mun.infNFe.Count()) + (j < mun.infMDFeTransp.Count());
    if (kinds > 1 && (HasParts(mun.infCTe, j) || HasParts(mun.infNFe, j) || HasParts(mun.infMDFeTransp, j))) {
      throw EZarqDFeException("O município de descarregamento " + std::to_string(i) +
                              " tem documentos de tipos diferentes na posição " + std::to_string(j + 1) +
                              " com produtos perigosos ou unidades de transporte, que o INI não separa");
    }
  }
}

template <typename D>
void WriteDocumentParts(IniFile& ini, int i, int j, const D& doc) {
  ForEachItem(doc.peri, [&](int k, const TPeriCollectionItem& p) {
    WriteFields(ini, Name("peri", {i, j, k}), p, PeriFields());
  });
  if constexpr (requires { doc.infEntregaParcial; }) {
    const std::string s = Name("infEntregaParcial", {i, j});
    ini.WriteString(s, "qtdTotal", FloatText(doc.infEntregaParcial.qtdTotal));
    ini.WriteString(s, "qtdParcial", FloatText(doc.infEntregaParcial.qtdParcial));
  }
  ForEachItem(doc.infUnidTransp, [&](int k, const TinfUnidTranspCollectionItem& u) {
    WriteFields(ini, Name("infUnidTransp", {i, j, k}), u, UnidTranspFields());
    WriteSeals(ini, "lacUnidTransp", {i, j, k}, u.lacUnidTransp);
    ForEachItem(u.infUnidCarga, [&](int l, const TinfUnidCargaCollectionItem& c) {
      WriteFields(ini, Name("infUnidCarga", {i, j, k, l}), c, UnidCargaFields());
      WriteSeals(ini, "lacUnidCarga", {i, j, k, l}, c.lacUnidCarga);
    });
  });
}

template <typename D>
void ReadDocumentParts(const IniFile& ini, int i, int j, D& doc) {
  ReadNumbered(
      3, false,
      [&](int k) {
        return ini.ReadString(Name("peri", {i, j, k}), "nONU", kFim);
      },
      [&](int k, const std::string&) {
        ReadFields(ini, Name("peri", {i, j, k}), doc.peri.New(), PeriFields());
      });
  if constexpr (requires { doc.infEntregaParcial; }) {
    const std::string s = Name("infEntregaParcial", {i, j});
    if (ini.SectionExists(s)) {
      doc.infEntregaParcial.qtdTotal = FloatOf(ini.ReadString(s, "qtdTotal"));
      doc.infEntregaParcial.qtdParcial = FloatOf(ini.ReadString(s, "qtdParcial"));
    }
  }
  ReadNumbered(
      3, false,
      [&](int k) {
        return ini.ReadString(Name("infUnidTransp", {i, j, k}), "idUnidTransp", kFim);
      },
      [&](int k, const std::string&) {
        TinfUnidTranspCollectionItem& u = doc.infUnidTransp.New();
        ReadFields(ini, Name("infUnidTransp", {i, j, k}), u, UnidTranspFields());
        ReadSeals(ini, "lacUnidTransp", {i, j, k}, u.lacUnidTransp);
        ReadNumbered(
            3, false,
            [&](int l) {
              return ini.ReadString(Name("infUnidCarga", {i, j, k, l}), "idUnidCarga", kFim);
            },
            [&](int l, const std::string&) {
              TinfUnidCargaCollectionItem& c = u.infUnidCarga.New();
              ReadFields(ini, Name("infUnidCarga", {i, j, k, l}), c, UnidCargaFields());
              ReadSeals(ini, "lacUnidCarga", {i, j, k, l}, c.lacUnidCarga);
            });
      });
}

const Fields<TinfCTeCollectionItem>& InfCTeFields() {
  using G = TinfCTeCollectionItem;
  static const Fields<G> f{Text("chCTe", &G::chCTe), Text("SegCodBarra", &G::SegCodBarra),
                           Text("indReentrega", &G::indReentrega)};
  return f;
}
const Fields<TinfNFeCollectionItem>& InfNFeFields() {
  using G = TinfNFeCollectionItem;
  static const Fields<G> f{Text("chNFe", &G::chNFe), Text("SegCodBarra", &G::SegCodBarra),
                           Text("indReentrega", &G::indReentrega)};
  return f;
}
const Fields<TinfMDFeTranspCollectionItem>& InfMDFeFields() {
  using G = TinfMDFeTranspCollectionItem;
  static const Fields<G> f{Text("chMDFe", &G::chMDFe), Text("indReentrega", &G::indReentrega)};
  return f;
}

template <typename D>
void WriteDocuments(IniFile& ini, std::string_view base, int i, const TZarqObjectList<D>& docs, const Fields<D>& f) {
  ForEachItem(docs, [&](int j, const D& d) {
    WriteFields(ini, Name(base, {i, j}), d, f);
    WriteDocumentParts(ini, i, j, d);
  });
}

template <typename D>
void ReadDocuments(const IniFile& ini, std::string_view base, std::string_view stop, int i, TZarqObjectList<D>& docs,
                   const Fields<D>& f) {
  ReadNumbered(
      3, false,
      [&](int j) {
        return ini.ReadString(Name(base, {i, j}), stop, kFim);
      },
      [&](int j, const std::string&) {
        D& d = docs.New();
        ReadFields(ini, Name(base, {i, j}), d, f);
        ReadDocumentParts(ini, i, j, d);
      });
}

void WriteUnloading(IniFile& ini, const TMDFe& m) {
  ForEachItem(m.infDoc.infMunDescarga, [&](int i, const TinfMunDescargaCollectionItem& mun) {
    CheckSharedParts(i, mun);
    const std::string s = Numbered("DESC", {{i}});
    ini.WriteInteger(s, "cMunDescarga", mun.cMunDescarga);
    ini.WriteString(s, "xMunDescarga", mun.xMunDescarga);
    WriteDocuments(ini, "infCTe", i, mun.infCTe, InfCTeFields());
    WriteDocuments(ini, "infNFe", i, mun.infNFe, InfNFeFields());
    WriteDocuments(ini, "infMDFeTransp", i, mun.infMDFeTransp, InfMDFeFields());
  });
}

void ReadUnloading(const IniFile& ini, TMDFe& m) {
  ReadNumbered(
      3, true, [&](int i) { return ini.ReadString(Numbered("DESC", {{i}}), "xMunDescarga", kFim); },
      [&](int i, const std::string& v) {
        TinfMunDescargaCollectionItem& mun = m.infDoc.infMunDescarga.New();
        mun.cMunDescarga = IntOf(ini.ReadString(Numbered("DESC", {{i}}), "cMunDescarga", "0"), 0);
        mun.xMunDescarga = v;
        ReadDocuments(ini, "infCTe", "chCTe", i, mun.infCTe, InfCTeFields());
        ReadDocuments(ini, "infNFe", "chNFe", i, mun.infNFe, InfNFeFields());
        ReadDocuments(ini, "infMDFeTransp", "chMDFe", i, mun.infMDFeTransp, InfMDFeFields());
      });
}

// ---- insurance, product, totals and the trailing groups

const Fields<TSegCollectionItem>& SegFields() {
  using G = TSegCollectionItem;
  static const Fields<G> f{Code("respSeg", &G::respSeg, kResponsaveisSeguroMDFe, "1"), Text("CNPJCPF", &G::CNPJCPF),
                           Text("xSeg", &G::xSeg), Text("CNPJ", &G::CNPJ), Text("nApol", &G::nApol)};
  return f;
}

const Fields<TprodPred>& ProdPredFields() {
  using G = TprodPred;
  static const Fields<G> f{Code("tpCarga", &G::tpCarga, kTiposCarga, "01"), Text("xProd", &G::xProd),
                           Text("cEAN", &G::cEAN), Text("NCM", &G::NCM)};
  return f;
}

const Fields<TinfLocal>& LocalFields() {
  static const Fields<TinfLocal> f{Int("CEP", &TinfLocal::CEP), Float("latitude", &TinfLocal::latitude),
                                   Float("longitude", &TinfLocal::longitude)};
  return f;
}

const Fields<Ttot>& TotFields() {
  using G = Ttot;
  static const Fields<G> f{Int("qCTe", &G::qCTe),
                           Int("qNFe", &G::qNFe),
                           Int("qMDFe", &G::qMDFe),
                           Float("vCarga", &G::vCarga),
                           Float("qCarga", &G::qCarga),
                           Code("cUnid", &G::cUnid, kUnidadesMedida, "01"),
                           Int("qCT", &G::qCT, "0", Side::kRead),
                           Int("qNF", &G::qNF, "0", Side::kRead)};
  return f;
}

const Fields<TinfRespTec>& RespTecFields() {
  using G = TinfRespTec;
  static const Fields<G> f{Text("CNPJ", &G::CNPJ), Text("xContato", &G::xContato), Text("email", &G::email),
                           Text("fone", &G::fone)};
  return f;
}

void WriteProtocol(IniFile& ini, const TProcMDFe& p) {
  const std::string_view s = "procMDFe";
  ini.WriteString(s, "tpAmb", kAmbientes.ToCode(p.tpAmb));
  ini.WriteString(s, "verAplic", p.verAplic);
  ini.WriteString(s, "chMDFe", p.chMDFe);
  ini.WriteString(s, "dhRecbto", DateTimeText(p.dhRecbto));
  ini.WriteString(s, "nProt", p.nProt);
  ini.WriteString(s, "digVal", p.digVal);
  ini.WriteInteger(s, "cStat", p.cStat);
  ini.WriteString(s, "xMotivo", p.xMotivo);
}

}  // namespace

std::string MDFeToIni(const TMDFe& m) {
  if (!ValidarChave(m.infMDFe.Id)) throw EZarqMDFeException("MDFe Inconsistente para gerar INI. Chave Inválida.");
  IniFile ini;
  const MDFeIniSettings s;
  WriteFields(ini, "ide", m.Ide, IdeFields(s));
  WriteFields(ini, "ide", m.Ide, IdeTail());
  ForEachItem(m.Ide.infMunCarrega, [&](int i, const TinfMunCarregaCollectionItem& c) {
    ini.WriteInteger(Numbered("CARR", {{i}}), "cMunCarrega", c.cMunCarrega);
    ini.WriteString(Numbered("CARR", {{i}}), "xMunCarrega", c.xMunCarrega);
  });
  ForEachItem(m.Ide.infPercurso, [&](int i, const TinfPercursoCollectionItem& p) {
    ini.WriteString(Numbered("PERC", {{i}}), "UFPer", p.UFPer);
  });
  WriteFields(ini, "emit", m.emit, EmitFields());
  if (m.Ide.modal == moRodoviario) WriteRoad(ini, m.rodo);
  WriteOtherModal(ini, m);
  WriteUnloading(ini, m);
  ForEachItem(m.seg, [&](int i, const TSegCollectionItem& g) {
    WriteFields(ini, Numbered("seg", {{i}}), g, SegFields());
    ForEachItem(g.aver, [&](int j, const TAverCollectionItem& a) {
      ini.WriteString(Name("aver", {i, j}), "nAver", a.nAver);
    });
  });
  WriteFields(ini, "prodPred", m.prodPred, ProdPredFields());
  WriteFields(ini, "infLocalCarrega", m.prodPred.infLocalCarrega, LocalFields());
  WriteFields(ini, "infLocalDescarrega", m.prodPred.infLocalDescarrega, LocalFields());
  WriteFields(ini, "tot", m.tot, TotFields());
  ForEachItem(m.lacres, [&](int i, const TlacresCollectionItem& l) {
    ini.WriteString(Numbered("lacres", {{i}}), "nLacre", l.nLacre);
  });
  ForEachItem(m.autXML, [&](int i, const TautXMLCollectionItem& a) {
    ini.WriteString(Numbered("autXML", {{i, 2}}), "CNPJCPF", a.CNPJCPF);
  });
  ini.WriteString("infAdic", "infAdFisco", m.infAdic.infAdFisco);
  ini.WriteString("infAdic", "infCpl", m.infAdic.infCpl);
  WriteFields(ini, "infRespTec", m.infRespTec, RespTecFields());
  WriteProtocol(ini, m.procMDFe);
  return CompactText(ini);
}

void IniToMDFe(const IniFile& ini, TMDFe& target, MDFeIniSettings& s) {
  TMDFe m = target;  // a failure leaves the document as it was
  m.infMDFe.versao = FloatOf(ini.ReadString("infMDFe", "versao", VersaoMDFeToStr(s.versao)));
  bool ok = false;
  s.versao = StrToVersaoMDFe(ok, FloatToString(m.infMDFe.versao, '.', "0.00"));
  if (!ok) s.versao = ve100;
  ReadFields(ini, "ide", m.Ide, IdeFields(s));
  ReadList(ini, "CARR", 3, "xMunCarrega", true, m.Ide.infMunCarrega,
           Fields<TinfMunCarregaCollectionItem>{Int("cMunCarrega", &TinfMunCarregaCollectionItem::cMunCarrega),
                                                Text("xMunCarrega", &TinfMunCarregaCollectionItem::xMunCarrega)});
  ReadList(ini, "PERC", 3, "UFPer", true, m.Ide.infPercurso,
           Fields<TinfPercursoCollectionItem>{Text("UFPer", &TinfPercursoCollectionItem::UFPer)});
  ReadFields(ini, "ide", m.Ide, IdeTail());
  ReadFields(ini, "emit", m.emit, EmitFields());
  m.emit.CNPJCPF = ini.ReadString("emit", "CNPJCPF", ini.ReadString("emit", "CNPJ"));
  const int uf = UFparaCodigo(m.emit.enderEmit.UF);
  m.Ide.cUF = IntOf(ini.ReadString("ide", "cUF", std::to_string(uf)), uf);
  ReadRoad(ini, m.rodo);
  ReadOtherModals(ini, m);
  ReadUnloading(ini, m);
  for (int i = 1; Fits({i}); ++i) {
    const std::string sec = Numbered("seg", {{i}});
    if (ini.ReadString(sec, "xSeg").empty() && ini.ReadString(sec, "nApol").empty() &&
        !ini.SectionExists(Name("aver", {i, 1}))) {
      break;
    }
    TSegCollectionItem& g = m.seg.New();
    ReadFields(ini, sec, g, SegFields());
    ReadNumbered(
        3, false,
        [&](int j) {
          return ini.ReadString(Name("aver", {i, j}), "nAver", kFim);
        },
        [&](int, const std::string& v) { g.aver.New().nAver = v; });
  }
  if (ini.SectionExists("prodPred")) {
    ReadFields(ini, "prodPred", m.prodPred, ProdPredFields());
    if (ini.SectionExists("infLocalCarrega")) {
      ReadFields(ini, "infLocalCarrega", m.prodPred.infLocalCarrega, LocalFields());
    }
    if (ini.SectionExists("infLocalDescarrega")) {
      ReadFields(ini, "infLocalDescarrega", m.prodPred.infLocalDescarrega, LocalFields());
    }
  }
  ReadFields(ini, "tot", m.tot, TotFields());
  ReadNumbered(
      3, false, [&](int i) { return ini.ReadString(Numbered("lacres", {{i}}), "nLacre", kFim); },
      [&](int, const std::string& v) { m.lacres.New().nLacre = v; });
  ReadNumbered(
      2, true,
      [&](int i) {
        std::string v = ini.ReadString(Numbered("autXML", {{i, 2}}), "CNPJCPF", kFim);
        if (v == kFim || v.empty()) v = ini.ReadString(Numbered("autXML", {{i, 3}}), "CNPJCPF", kFim);
        return v;
      },
      [&](int, const std::string& v) { m.autXML.New().CNPJCPF = v; });
  m.infAdic.infAdFisco = ini.ReadString("infAdic", "infAdFisco");
  m.infAdic.infCpl = ini.ReadString("infAdic", "infCpl");
  if (ini.SectionExists("infRespTec")) ReadFields(ini, "infRespTec", m.infRespTec, RespTecFields());
  target = std::move(m);
}

void IniToMDFe(std::string_view ini_or_file, TMDFe& mdfe, MDFeIniSettings& settings) {
  IniFile ini;
  LerIniArquivoOuString(ini_or_file, ini);
  IniToMDFe(ini, mdfe, settings);
}

}  // namespace tarvo::mdfe
