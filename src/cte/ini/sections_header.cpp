// [ide], the takers, [compl], the parties, the values, the taxes, autXML, [infRespTec] and [procCTe].
#include <functional>

#include "cte/ini/sections.h"
#include "foundation/codes/tax_situation.h"
#include "foundation/fiscal/states.h"

namespace tarvo::cte::ini_sections {

using namespace tarvo::ini;

namespace {

template <typename G>
Fields<G> Address(std::string_view cpais_default, std::string_view xpais_default) {
  return {Text("xLgr", &G::xLgr),
          Text("nro", &G::nro),
          Text("xCpl", &G::xCpl),
          Text("xBairro", &G::xBairro),
          Int("cMun", &G::cMun),
          Text("xMun", &G::xMun),
          Int("CEP", &G::CEP),
          Text("UF", &G::UF),
          Int("cPais", &G::cPais, cpais_default),
          Text("xPais", &G::xPais, xpais_default)};
}

Fields<TEnderEmit> EmitAddress() {
  using G = TEnderEmit;
  return {Text("xLgr", &G::xLgr),       Text("nro", &G::nro),  Text("xCpl", &G::xCpl),
          Text("xBairro", &G::xBairro), Int("cMun", &G::cMun), Text("xMun", &G::xMun),
          Int("CEP", &G::CEP),          Text("UF", &G::UF),    Text("fone", &G::fone)};
}

Fields<TIde> IdeFields(const CTeIniSettings& s) {
  using G = TIde;
  Field<G> det_retira{"xDetRetira",
                      {},
                      Side::kBoth,
                      [](const G& g) { return g.xDetRetira; },
                      [](G& g, const std::string& v) {
                        if (!v.empty()) g.xDetRetira = v;
                      }};
  return {Int("cCT", &G::cCT),
          Int("CFOP", &G::CFOP),
          Text("natOp", &G::natOp),
          Code("forPag", &G::forPag, kFormasPagamento, "0"),
          Int("mod", &G::modelo, "55"),
          Int("serie", &G::serie, "1"),
          Int("nCT", &G::nCT),
          Stamp("dhEmi", &G::dhEmi),
          Code("tpImp", &G::tpImp, kTiposImpressao, "1"),
          Code("tpemis", &G::tpEmis, kTiposEmissao, std::to_string(s.forma_emissao_codigo)),
          Code("tpAmb", &G::tpAmb, kAmbientes, kAmbientes.ToCode(s.ambiente)),
          Code("procEmi", &G::procEmi, kProcessosEmissao, "0"),
          Text("verProc", &G::verProc, "ZarqCTe"),
          Stamp("dhCont", &G::dhCont),
          Text("xJust", &G::xJust),
          Code("tpCTe", &G::tpCTe, kTiposCTe, "0"),
          Text("refCTe", &G::refCTe),
          Int("cMunEnv", &G::cMunEnv),
          Text("xMunEnv", &G::xMunEnv),
          Text("UFEnv", &G::UFEnv),
          Code("modal", &G::modal, kModais, "01"),
          Code("tpServ", &G::tpServ, kTiposServico, "0"),
          Int("cMunIni", &G::cMunIni),
          Text("xMunIni", &G::xMunIni),
          Text("UFIni", &G::UFIni),
          Int("cMunFim", &G::cMunFim),
          Text("xMunFim", &G::xMunFim),
          Text("UFFim", &G::UFFim),
          Code("retira", &G::retira, kRetiras, "0"),
          det_retira,
          Code("indGlobalizado", &G::indGlobalizado, kIndicadores, "0"),
          Code("indIEToma", &G::indIEToma, kIndicadoresIE, "1"),
          Int("cUF", &G::cUF, "0", Side::kWrite)};
}

const Fields<TIde>& IdeGTVeFields() {
  static const Fields<TIde> f{Stamp("dhSaidaOrig", &TIde::dhSaidaOrig), Stamp("dhChegadaDest", &TIde::dhChegadaDest)};
  return f;
}

const Fields<TToma4>& Toma4Fields() {
  using G = TToma4;
  static const Fields<G> f =
      Join<G>({{Code("toma", &G::toma, kTomadores, "0"), Text("CNPJCPF", &G::CNPJCPF), Text("IE", &G::IE),
                Text("xNome", &G::xNome), Text("xFant", &G::xFant), Text("fone", &G::fone)},
               Within(&G::enderToma, Address<TEndereco>("0", "")),
               {Text("email", &G::email)}});
  return f;
}

const Fields<TToma>& TomaFields() {
  using G = TToma;
  static const Fields<G> f =
      Join<G>({{Text("CNPJCPF", &G::CNPJCPF), Text("IE", &G::IE), Text("xNome", &G::xNome), Text("xFant", &G::xFant),
                Text("email", &G::email, {}, Side::kRead), Text("fone", &G::fone)},
               Within(&G::enderToma, Address<TEndereco>("1058", ""))});
  return f;
}

const Fields<TCompl>& ComplHead() {
  using G = TCompl;
  static const Fields<G> f{Text("xCaracAd", &G::xCaracAd), Text("xCaracSer", &G::xCaracSer), Text("xEmi", &G::xEmi)};
  return f;
}

const Fields<TCompl>& ComplTail() {
  using G = TCompl;
  static const Fields<G> f{Text("origCalc", &G::origCalc), Text("destCalc", &G::destCalc), Text("xObs", &G::xObs)};
  return f;
}

// The delivery keys that the kinds of date and time choose.
Fields<TEntrega> DeliveryFields(const TEntrega& e) {
  using G = TEntrega;
  Fields<G> f{Code("TipoData", &G::TipoData, kTiposPeriodo, "0")};
  const auto per = [&](auto G::*group) {
    using S = std::remove_reference_t<decltype(std::declval<G>().*group)>;
    return Within(group, Fields<S>{Code("tpPer", &S::tpPer, kTiposPeriodo, "0")});
  };
  const auto add = [&f](const Fields<G>& more) { f.insert(f.end(), more.begin(), more.end()); };
  switch (e.TipoData) {
    case tdSemData:
      add(per(&G::semData));
      break;
    case tdNaData:
    case tdAteData:
    case tdApartirData:
      add(per(&G::comData));
      add(Within(&G::comData, Fields<TComData>{Date("dProg", &TComData::dProg)}));
      break;
    case tdNoPeriodo:
      add(per(&G::noPeriodo));
      add(Within(&G::noPeriodo,
                 Fields<TNoPeriodo>{Stamp("dIni", &TNoPeriodo::dIni), Stamp("dFim", &TNoPeriodo::dFim)}));
      break;
    default:
      break;
  }
  return f;
}

Fields<TEntrega> DeliveryTimeFields(const TEntrega& e) {
  using G = TEntrega;
  Fields<G> f{Code("TipoHora", &G::TipoHora, kTiposHorario, "0")};
  const auto add = [&f](const Fields<G>& more) { f.insert(f.end(), more.begin(), more.end()); };
  switch (e.TipoHora) {
    case thSemHorario:
      add(Within(&G::semHora, Fields<TSemHora>{Code("tpHor", &TSemHora::tpHor, kTiposHorario, "0")}));
      break;
    case thNoHorario:
    case thAteHorario:
    case thApartirHorario:
      add(Within(&G::comHora, Fields<TComHora>{Code("tpHor", &TComHora::tpHor, kTiposHorario, "0"),
                                               Time("hProg", &TComHora::hProg)}));
      break;
    case thNoIntervalo:
      add(Within(&G::noInter, Fields<TNoInter>{Code("tpHor", &TNoInter::tpHor, kTiposHorario, "0"),
                                               Time("hIni", &TNoInter::hIni), Time("hFim", &TNoInter::hFim)}));
      break;
    default:
      break;
  }
  return f;
}

const Fields<TEmit>& EmitFields() {
  using G = TEmit;
  static const Fields<G> f = Join<G>({{Text("CNPJ", &G::CNPJ), Text("IE", &G::IE), Text("xNome", &G::xNome),
                                       Text("xFant", &G::xFant), Code("CRT", &G::CRT, kRegimesTributarios)},
                                      Within(&G::enderEmit, EmitAddress())});
  return f;
}

const Fields<TRem>& RemFields() {
  using G = TRem;
  static const Fields<G> f = Join<G>({{Text("CNPJCPF", &G::CNPJCPF), Text("IE", &G::IE), Text("xNome", &G::xNome),
                                       Text("xFant", &G::xFant), Text("fone", &G::fone)},
                                      Within(&G::enderReme, Address<TEndereco>("1058", "BRASIL")),
                                      {Text("Email", &G::email)}});
  return f;
}

const Fields<TLocal>& LocalFields() {
  using G = TLocal;
  static const Fields<G> f{Text("CNPJCPF", &G::CNPJCPF), Text("xNome", &G::xNome), Text("xLgr", &G::xLgr),
                           Text("nro", &G::nro),         Text("xCpl", &G::xCpl),   Text("xBairro", &G::xBairro),
                           Int("cMun", &G::cMun),        Text("xMun", &G::xMun),   Text("UF", &G::UF)};
  return f;
}

// [Exped], [Receb] and [Dest] share their keys; the address member differs.
template <typename G>
Fields<G> PartyFields(TEndereco G::*address, bool with_isuf) {
  Fields<G> f{Text("CNPJCPF", &G::CNPJCPF), Text("IE", &G::IE), Text("xNome", &G::xNome), Text("fone", &G::fone),
              Text("email", &G::email, {}, Side::kRead)};
  if constexpr (requires(G g) { g.ISUF; }) {
    if (with_isuf) f.push_back(Text("ISUF", &G::ISUF, {}, Side::kRead));
  }
  return Join<G>({f, Within(address, Address<TEndereco>("1058", "BRASIL"))});
}

const Fields<TExped>& ExpedFields() {
  static const Fields<TExped> f = PartyFields(&TExped::enderExped, false);
  return f;
}
const Fields<TReceb>& RecebFields() {
  static const Fields<TReceb> f = PartyFields(&TReceb::enderReceb, false);
  return f;
}
const Fields<TDest>& DestFields() {
  static const Fields<TDest> f = PartyFields(&TDest::enderDest, true);
  return f;
}

const Fields<TVPrest>& VPrestFields() {
  static const Fields<TVPrest> f{Amount("vTPrest", &TVPrest::vTPrest), Amount("vRec", &TVPrest::vRec)};
  return f;
}

const Fields<TCompCollectionItem>& CompFields() {
  using G = TCompCollectionItem;
  static const Fields<G> f{Text("xNome", &G::xNome), Amount("vComp", &G::vComp)};
  return f;
}

// The ICMS variants: section, the situations that it stands for, and its keys after "CST".
struct IcmsSection {
  std::string_view name;
  std::function<bool(TkfnCSTIcms)> chosen_by;
  Fields<TICMS> fields;  // "CST" first
  bool outra_uf = false;
};

template <typename S>
Fields<TICMS> IcmsFields(S TICMS::*group, Fields<S> keys) {
  Fields<S> all{{"CST",
                 {},
                 Side::kBoth,
                 [](const S& g) { return CSTICMSToStr(g.CST); },
                 [](S& g, const std::string& v) { g.CST = CodeOf(kSituacoesICMS, "CST", v); }}};
  all.insert(all.end(), keys.begin(), keys.end());
  return Within(group, all);
}

const std::vector<IcmsSection>& IcmsSections() {
  static const std::vector<IcmsSection> s{
      {"ICMS00", [](TkfnCSTIcms c) { return c == cst00; },
       IcmsFields(&TICMS::ICMS00, Fields<TCST00>{Amount("vBC", &TCST00::vBC), Amount("pICMS", &TCST00::pICMS),
                                                 Amount("vICMS", &TCST00::vICMS)})},
      {"ICMS20", [](TkfnCSTIcms c) { return c == cst20; },
       IcmsFields(&TICMS::ICMS20, Fields<TCST20>{Amount("pRedBC", &TCST20::pRedBC), Amount("vBC", &TCST20::vBC),
                                                 Amount("pICMS", &TCST20::pICMS), Amount("vICMS", &TCST20::vICMS)})},
      {"ICMS45", [](TkfnCSTIcms c) { return c == cst40 || c == cst41 || c == cst51 || c == cst45; },
       IcmsFields(&TICMS::ICMS45, Fields<TCST45>{})},
      {"ICMS60", [](TkfnCSTIcms c) { return c == cst60; },
       IcmsFields(&TICMS::ICMS60,
                  Fields<TCST60>{Amount("vBCSTRet", &TCST60::vBCSTRet), Amount("vICMSSTRet", &TCST60::vICMSSTRet),
                                 Amount("pICMSSTRet", &TCST60::pICMSSTRet), Amount("vCred", &TCST60::vCred)})},
      {"ICMS90", [](TkfnCSTIcms c) { return c == cst90; },
       IcmsFields(&TICMS::ICMS90, Fields<TCST90>{Amount("pRedBC", &TCST90::pRedBC), Amount("vBC", &TCST90::vBC),
                                                 Amount("pICMS", &TCST90::pICMS), Amount("vICMS", &TCST90::vICMS),
                                                 Amount("vCred", &TCST90::vCred)})},
      {"ICMSOutraUF", [](TkfnCSTIcms c) { return c == cstICMSOutraUF; },
       IcmsFields(&TICMS::ICMSOutraUF, Fields<TICMSOutraUF>{Amount("pRedBCOutraUF", &TICMSOutraUF::pRedBCOutraUF),
                                                            Amount("vBCOutraUF", &TICMSOutraUF::vBCOutraUF),
                                                            Amount("pICMSOutraUF", &TICMSOutraUF::pICMSOutraUF),
                                                            Amount("vICMSOutraUF", &TICMSOutraUF::vICMSOutraUF)}),
       true},
  };
  return s;
}

const Fields<TICMSUFFim>& UFFimFields() {
  using G = TICMSUFFim;
  static const Fields<G> f{AmountF("vBCUFFim", &G::vBCUFFim),
                           AmountF("pFCPUFFim", &G::pFCPUFFim),
                           AmountF("pICMSUFFim", &G::pICMSUFFim),
                           AmountF("pICMSInter", &G::pICMSInter),
                           AmountF("pICMSInterPart", &G::pICMSInterPart),
                           AmountF("vFCPUFFim", &G::vFCPUFFim),
                           AmountF("vICMSUFFim", &G::vICMSUFFim),
                           AmountF("vICMSUFIni", &G::vICMSUFIni)};
  return f;
}

const Fields<TinfTribFed>& TribFedFields() {
  using G = TinfTribFed;
  static const Fields<G> f{Amount("vPIS", &G::vPIS), Amount("vCOFINS", &G::vCOFINS), Amount("vIR", &G::vIR),
                           Amount("vINSS", &G::vINSS), Amount("vCSLL", &G::vCSLL)};
  return f;
}

const Fields<TProcCTe>& ProcFields() {
  using G = TProcCTe;
  Field<G> recebido{"dhRecbto",
                    {},
                    Side::kBoth,
                    [](const G& g) { return DateTimeText(g.dhRecbto); },
                    [](G& g, const std::string& v) { g.dhRecbto = XmlOrLocalDateTimeOf(v); }};
  static const Fields<G> f{Code<G, TkfnTipoAmbiente, 2>("tpAmb", &G::tpAmb, kAmbientes),
                           Text<G>("verAplic", &G::verAplic),
                           Text<G>("chCTe", &G::chCTe),
                           recebido,
                           Text<G>("nProt", &G::nProt),
                           Text<G>("digVal", &G::digVal),
                           Int<G, int>("cStat", &G::cStat),
                           Text<G>("xMotivo", &G::xMotivo)};
  return f;
}

}  // namespace

const Fields<TEnderEmit>& PlaceFields() {
  static const Fields<TEnderEmit> f = EmitAddress();
  return f;
}

void WriteIde(IniFile& ini, const TCTe& cte, const CTeIniSettings& s) {
  WriteFields(ini, "ide", cte.ide, IdeFields(s));
  if (s.modelo == moCTeOS) {
    ForEachItem(cte.ide.infPercurso, [&](int i, const TinfPercursoCollectionItem& p) {
      ini.WriteString(Numbered("infPercurso", {{i}}), "UFPer", p.UFPer);
    });
  }
  if (s.modelo == moGTVe) WriteFields(ini, "ide", cte.ide, IdeGTVeFields());
  ini.WriteString("toma3", "toma", kTomadores.ToCode(cte.ide.toma03.Toma));
  WriteFields(ini, "toma4", cte.ide.toma4, Toma4Fields());
  if (s.modelo == moCTeOS) WriteFields(ini, "toma", cte.toma, TomaFields());
}

void WriteCompl(IniFile& ini, const TCTe& cte) {
  const TCompl& c = cte.compl_;
  WriteFields(ini, "compl", c, ComplHead());
  WriteFields(ini, "compl", c.Entrega, DeliveryFields(c.Entrega));
  WriteFields(ini, "compl", c.Entrega, DeliveryTimeFields(c.Entrega));
  WriteFields(ini, "compl", c, ComplTail());
  const auto obs = [&](std::string_view base, const TObsContCollection& list) {
    ForEachItem(list, [&](int i, const TObsContCollectionItem& o) {
      const std::string section = Numbered(base, {{i}});
      ini.WriteString(section, "xCampo", o.xCampo);
      ini.WriteString(section, "xTexto", o.xTexto);
    });
  };
  obs("ObsCont", c.ObsCont);
  obs("ObsFisco", c.ObsFisco);
}

void WriteParties(IniFile& ini, const TCTe& cte, const CTeIniSettings& s) {
  WriteFields(ini, "emit", cte.emit, EmitFields());
  WriteFields(ini, "rem", cte.rem, RemFields());
  WriteFields(ini, "Dest", cte.dest, DestFields());
  if (s.modelo == moGTVe) return;
  WriteFields(ini, "Exped", cte.exped, ExpedFields());
  WriteFields(ini, "Receb", cte.receb, RecebFields());
}

void WriteValues(IniFile& ini, const TCTe& cte) {
  WriteFields(ini, "vPrest", cte.vPrest, VPrestFields());
  ini.WriteString("Imp", "vTotTrib", AmountText(cte.imp.vTotTrib));
  ini.WriteString("Imp", "infAdFisco", cte.imp.infAdFisco);
  ForEachItem(cte.vPrest.Comp,
              [&](int i, const TCompCollectionItem& c) { WriteFields(ini, Numbered("Comp", {{i}}), c, CompFields()); });
  // One section, the one of the situation: the XML writer picks its variant the same way.
  const TICMS& icms = cte.imp.ICMS;
  for (const IcmsSection& sec : IcmsSections()) {
    if (sec.chosen_by(icms.SituTrib)) WriteFields(ini, sec.name, icms, sec.fields);
  }
  if (icms.SituTrib == cstICMSSN && icms.ICMSSN.indSN == 1) ini.WriteInteger("ICMSSN", "indSN", 1);
  WriteFields(ini, "ICMSUFFim", cte.imp.ICMSUFFim, UFFimFields());
}

void WriteTribFed(IniFile& ini, const TCTe& cte) {
  WriteFields(ini, "infTribFed", cte.imp.infTribFed, TribFedFields());
}

void WriteTrailer(IniFile& ini, const TCTe& cte) {
  ForEachItem(cte.autXML, [&](int i, const TautXMLCollectionItem& a) {
    ini.WriteString(Numbered("autXML", {{i, 2}}), "CNPJCPF", a.CNPJCPF);
  });
  WriteFields(ini, "infRespTec", cte.infRespTec, RespTecFields());
  if (cte.procCTe.cStat != 0) WriteFields(ini, "procCTe", cte.procCTe, ProcFields());
}

void ReadIdeStart(const IniFile& ini, TCTe& cte) {
  TIde& ide = cte.ide;
  ide.cCT = IntValue(ini.ReadString("ide", "cCT"), 0);
  ide.cUF = IntValue(ini.ReadString("ide", "cUF"), 0);
  ide.CFOP = IntValue(ini.ReadString("ide", "CFOP"), 0);
  ide.natOp = ini.ReadString("ide", "natOp");
  ide.forPag = CodeOf(kFormasPagamento, "forPag", ini.ReadString("ide", "forPag"), "0");
  ide.modelo = IntValue(ini.ReadString("ide", "mod"), 55);
}

void ReadIdeRest(const IniFile& ini, TCTe& cte, const CTeIniSettings& s) {
  Fields<TIde> rest;
  bool started = false;
  for (Field<TIde>& f : IdeFields(s)) {
    if (f.key == "mod") {
      started = true;
    } else if (started && f.key != "indGlobalizado" && f.key != "indIEToma") {
      rest.push_back(std::move(f));
    }
  }
  ReadFields(ini, "ide", cte.ide, rest);
  cte.ide.toma03.Toma = CodeOf(kTomadores, "toma", ini.ReadString("toma3", "toma"), "0");
  ReadFields(ini, "ide", cte.ide,
             Fields<TIde>{Code("indGlobalizado", &TIde::indGlobalizado, kIndicadores, "0"),
                          Code("indIEToma", &TIde::indIEToma, kIndicadoresIE, "1")});
  ReadFields(ini, "ide", cte.ide, IdeGTVeFields());
  ReadNumbered(
      ini, 3, true, [&](int i) { return ini.ReadString(Numbered("infPercurso", {{i}}), "UFPer", kFim); },
      [&](int, const std::string& v) { cte.ide.infPercurso.New().UFPer = v; });
  if (!ini.ReadString("toma4", "xNome").empty()) ReadFields(ini, "toma4", cte.ide.toma4, Toma4Fields());
}

void ReadCompl(const IniFile& ini, TCTe& cte) {
  TCompl& c = cte.compl_;
  ReadFields(ini, "compl", c, ComplHead());
  c.fluxo.xOrig = ini.ReadString("compl", "xOrig");
  c.fluxo.xDest = ini.ReadString("compl", "xDest");
  c.fluxo.xRota = ini.ReadString("compl", "xRota");
  ReadNumbered(
      ini, 3, true, [&](int i) { return ini.ReadString(Numbered("PASS", {{i}}), "xPass", kFim); },
      [&](int, const std::string& v) { c.fluxo.pass.New().xPass = v; });
  c.Entrega.TipoData = CodeOf(kTiposPeriodo, "TipoData", ini.ReadString("compl", "TipoData"), "0");
  ReadFields(ini, "compl", c.Entrega, DeliveryFields(c.Entrega));
  c.Entrega.TipoHora = CodeOf(kTiposHorario, "TipoHora", ini.ReadString("compl", "TipoHora"), "0");
  ReadFields(ini, "compl", c.Entrega, DeliveryTimeFields(c.Entrega));
  ReadFields(ini, "compl", c, ComplTail());
  const auto obs = [&](std::string_view base, TObsContCollection& list) {
    // "Campo" and "Texto" win over the keys that the writer writes.
    const auto campo = [&](const std::string& section) {
      return ini.ReadString(section, "Campo", ini.ReadString(section, "xCampo", kFim));
    };
    ReadNumbered(
        ini, 3, true, [&](int i) { return campo(Numbered(base, {{i}})); },
        [&](int i, const std::string& v) {
          const std::string section = Numbered(base, {{i}});
          TObsContCollectionItem& o = list.New();
          o.xCampo = v;
          o.xTexto = ini.ReadString(section, "Texto", ini.ReadString(section, "xTexto"));
        });
  };
  obs("ObsCont", c.ObsCont);
  obs("ObsFisco", c.ObsFisco);
}

void ReadEmit(const IniFile& ini, TCTe& cte) {
  ReadFields(ini, "emit", cte.emit, EmitFields());
  const int uf = UFparaCodigo(cte.emit.enderEmit.UF);
  cte.ide.cUF = IntValue(ini.ReadString("ide", "cUF"), uf);
}

void ReadSenderSide(const IniFile& ini, TCTe& cte) {
  ReadFields(ini, "rem", cte.rem, RemFields());
  ReadFields(ini, "locColeta", cte.rem.locColeta, LocalFields());
  ReadFields(ini, "origem", cte.origem, PlaceFields());
  ReadFields(ini, "destino", cte.destino, PlaceFields());
  if (!ini.ReadString("toma", "CNPJCPF").empty()) ReadFields(ini, "toma", cte.toma, TomaFields());
}

void ReadReceiverSideAndValues(const IniFile& ini, TCTe& cte) {
  ReadFields(ini, "Exped", cte.exped, ExpedFields());
  ReadFields(ini, "Receb", cte.receb, RecebFields());
  ReadFields(ini, "Dest", cte.dest, DestFields());
  ReadFields(ini, "locEnt", cte.dest.locEnt, LocalFields());
  ReadFields(ini, "vPrest", cte.vPrest, VPrestFields());
  ReadNumbered(
      ini, 3, false, [&](int i) { return ini.ReadString(Numbered("Comp", {{i}}), "xNome", kFim); },
      [&](int i, const std::string&) {
        ReadFields(ini, Numbered("Comp", {{i}}), cte.vPrest.Comp.New(), CompFields());
      });
  // An older document keeps these two in [ICMS].
  cte.imp.vTotTrib = AmountOf(ini.ReadString("Imp", "vTotTrib", ini.ReadString("ICMS", "vTotTrib")));
  cte.imp.infAdFisco = ini.ReadString("Imp", "infAdFisco", ini.ReadString("ICMS", "infAdFisco"));
  TICMS& icms = cte.imp.ICMS;
  for (const IcmsSection& sec : IcmsSections()) {
    if (ini.ReadString(sec.name, "CST").empty()) continue;
    ReadFields(ini, sec.name, icms, sec.fields);
    icms.SituTrib = sec.outra_uf ? cstICMSOutraUF : CodeOf(kSituacoesICMS, "CST", ini.ReadString(sec.name, "CST"));
  }
  if (IntValue(ini.ReadString("ICMSSN", "indSN"), 0) == 1) {
    icms.SituTrib = cstICMSSN;
    icms.ICMSSN.indSN = 1;
  }
  bool any = false;
  for (std::string_view key : {"pICMSInterPart", "vBCUFFim", "pFCPUFFim", "pICMSUFFim", "pICMSInter", "vFCPUFFim",
                               "vICMSUFFim", "vICMSUFIni"}) {
    if (!AmountOf(ini.ReadString("ICMSUFFim", key)).IsZero()) {
      any = true;
      break;
    }
  }
  if (any) ReadFields(ini, "ICMSUFFim", cte.imp.ICMSUFFim, UFFimFields());
  ReadFields(ini, "infTribFed", cte.imp.infTribFed, TribFedFields());
}

void ReadTrailer(const IniFile& ini, TCTe& cte) {
  ReadNumbered(
      ini, 2, true,
      [&](int i) {
        std::string v = ini.ReadString(Numbered("autXML", {{i, 2}}), "CNPJCPF", kFim);
        if (v == kFim || v.empty()) v = ini.ReadString(Numbered("autXML", {{i, 3}}), "CNPJCPF", kFim);
        return v;
      },
      [&](int, const std::string& v) { cte.autXML.New().CNPJCPF = v; });
  if (ini.SectionExists("infRespTec")) ReadFields(ini, "infRespTec", cte.infRespTec, RespTecFields());
  if (ini.SectionExists("procCTe")) {
    ReadFields(ini, "procCTe", cte.procCTe, ProcFields());
    // The processed XML states when the authority received the document; a protocol without that time would give
    // a receipt at 30/12/1899, which no schema takes.
    if (!Trim(cte.procCTe.nProt).empty() && cte.procCTe.dhRecbto.IsZero()) {
      throw EConvertError("O protocolo " + std::string(Trim(cte.procCTe.nProt)) + " em [procCTe] não informa dhRecbto");
    }
  }
}

}  // namespace tarvo::cte::ini_sections
