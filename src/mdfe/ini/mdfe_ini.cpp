// The INI form of one MDF-e in its order: the identification, issuer, insurance, product, totals and trailing groups
// here, the modals and the unloading municipalities from sections_modals.cpp and sections_unloading.cpp.
#include "mdfe/ini/mdfe_ini.h"

#include <algorithm>

#include "foundation/core/errors.h"
#include "foundation/core/files.h"
#include "foundation/fiscal/access_key.h"
#include "foundation/fiscal/states.h"
#include "foundation/text/numbers.h"
#include "framework/ini/ini_form.h"
#include "mdfe/ini/sections.h"
#include "mdfe/services/errors.h"

namespace tarvo::mdfe {

using namespace tarvo::ini;
using namespace ini_sections;

namespace {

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
  IniFile ini(IniEscapes::kHex);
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
  m.Ide.cUF = IntValue(ini.ReadString("ide", "cUF"), uf);
  ReadRoad(ini, m.rodo);
  ReadOtherModals(ini, m);
  ReadUnloading(ini, m);
  // An insurance is there when its section holds a key or it has a first endorsement, and every one there is read,
  // whatever the gaps in the numbering: the list has no stop key.
  const int last_seg = std::max(ini.HighestNumbered("seg", 3), ini.HighestNumbered("aver", 6) / 1000);
  for (int i = 1; i <= last_seg; ++i) {
    const std::string sec = Numbered("seg", {{i}});
    if (ini.ReadSection(sec).empty() && ini.HighestNumbered(Name("aver", {i}), 3) == 0) continue;
    TSegCollectionItem& g = m.seg.New();
    ReadFields(ini, sec, g, SegFields());
    ReadNumbered(
        ini, 3, false,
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
      ini, 3, false, [&](int i) { return ini.ReadString(Numbered("lacres", {{i}}), "nLacre", kFim); },
      [&](int, const std::string& v) { m.lacres.New().nLacre = v; });
  ReadNumbered(
      ini, 2, true,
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
  IniFile ini(IniEscapes::kHex);
  LerIniArquivoOuString(ini_or_file, ini);
  IniToMDFe(ini, mdfe, settings);
}

}  // namespace tarvo::mdfe
