/*
 * Fills a manifest document from its XML, with a function for each larger group under infMDFe. The
 * version is read first, because it yields the layout3 flag that decides which fields and groups
 * are looked for. A single group that is absent keeps the model's earlier values, and lists are
 * cleared before refilling because New appends. Signature, supplement and protocol come last and
 * are searched from the whole document, as they stand outside infMDFe. An exception leaves the
 * document with whatever was read before it.
 */
#include "mdfe/document/reader.h"

#include <charconv>
#include <optional>

#include "foundation/core/errors.h"
#include "foundation/xml/namespaces.h"
#include "mdfe/document/reader_groups.h"
#include "mdfe/document/writer_support.h"

namespace tarvo::mdfe {
namespace {

// An Id counts as present once it holds a digit: the bare prefix MDFe fails, MDFe followed by a
// key passes. Its length and check digit are not tested.
bool HasDigit(std::string_view text) { return text.find_first_of("0123456789") != std::string_view::npos; }

// A number with point or comma; nothing for anything else.
std::optional<double> Version(std::string text) {
  // from_chars knows only the point as decimal sign, whatever the locale, so 3,00 becomes 3.00
  // first.
  for (char& c : text) {
    if (c == ',') c = '.';
  }
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // The number must fill the whole text: 3.00 gives 3, while 3.00a stops early and a leading space
  // fails at once, and both give nothing.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

void ReadIde(const XmlElement& ide, TIde& model, bool layout3) {
  if (!ide) return;
  model.cUF = ide.Int("cUF");
  model.tpAmb = ide.Code("tpAmb", kAmbientes);
  model.tpEmit = ide.Code("tpEmit", kTiposEmitente);
  // In an older layout tpTransp is not looked for and keeps its earlier value.
  if (layout3) model.tpTransp = ide.Code("tpTransp", kTiposTransportador);
  model.modelo = ide.Text("mod");
  model.serie = ide.Int("serie");
  model.nMDF = ide.Int("nMDF");
  // The writer builds the access key from this code, so an absent or malformed one throws instead
  // of passing as zero.
  model.cMDF = RequiredInt(ide, "cMDF");
  model.cDV = ide.Int("cDV");
  model.modal = ide.Code("modal", kModaisMDFe);
  model.dhEmi = ide.DateAndTime("dhEmi");
  model.tpEmis = ide.Code("tpEmis", kTiposEmissao);
  model.procEmi = ide.Code("procEmi", kProcessosEmissao);
  model.verProc = ide.Text("verProc");
  model.UFIni = ide.Text("UFIni");
  model.UFFim = ide.Text("UFFim");
  model.dhIniViagem = ide.DateAndTime("dhIniViagem");
  if (layout3) {
    model.indCanalVerde = YesFlag(ide, "indCanalVerde");
    model.indCarregaPosterior = YesFlag(ide, "indCarregaPosterior");
  }
  model.infMunCarrega.Clear();
  for (const XmlElement& item : ide.Children("infMunCarrega")) {
    TinfMunCarregaCollectionItem& mun = model.infMunCarrega.New();
    mun.cMunCarrega = item.Int("cMunCarrega");
    mun.xMunCarrega = item.Text("xMunCarrega");
  }
  model.infPercurso.Clear();
  for (const XmlElement& item : ide.Children("infPercurso")) model.infPercurso.New().UFPer = item.Text("UFPer");
}

void ReadEmit(const XmlElement& emit, Temit& model) {
  if (!emit) return;
  model.CNPJCPF = emit.CnpjOrCpf();
  model.IE = emit.Text("IE");
  model.xNome = emit.Text("xNome");
  model.xFant = emit.Text("xFant");
  const XmlElement ender = emit.Child("enderEmit");
  // Without enderEmit the address keeps its earlier values, although the fields above have already
  // been replaced.
  if (!ender) return;
  TenderEmit& e = model.enderEmit;
  e.xLgr = ender.Text("xLgr");
  e.nro = ender.Text("nro");
  e.xCpl = ender.Text("xCpl");
  e.xBairro = ender.Text("xBairro");
  e.cMun = ender.Int("cMun");
  e.xMun = ender.Text("xMun");
  e.CEP = ender.Int("CEP");
  e.UF = ender.Text("UF");
  e.fone = ender.Text("fone");
  e.email = ender.Text("email");
}

void ReadAir(const XmlElement& aereo, Taereo& model) {
  if (!aereo) return;
  model.nac = aereo.Text("nac");
  model.matr = aereo.Text("matr");
  model.nVoo = aereo.Text("nVoo");
  model.cAerEmb = aereo.Text("cAerEmb");
  model.cAerDes = aereo.Text("cAerDes");
  model.dVoo = aereo.Date("dVoo");
}

void ReadWaterway(const XmlElement& aquav, Taquav& model) {
  if (!aquav) return;
  model.CNPJAgeNav = aquav.Text("CNPJAgeNav");
  model.irin = aquav.Text("irin");
  model.tpEmb = aquav.Text("tpEmb");
  model.cEmbar = aquav.Text("cEmbar");
  model.xEmbar = aquav.Text("xEmbar");
  model.nViagem = aquav.Text("nViag");
  model.cPrtEmb = aquav.Text("cPrtEmb");
  model.cPrtDest = aquav.Text("cPrtDest");
  model.prtTrans = aquav.Text("prtTrans");
  model.tpNav = aquav.Code("tpNav", kTiposNavegacao);
  model.infTermCarreg.Clear();
  for (const XmlElement& item : aquav.Children("infTermCarreg")) {
    TinfTermCarregCollectionItem& term = model.infTermCarreg.New();
    term.cTermCarreg = item.Text("cTermCarreg");
    term.xTermCarreg = item.Text("xTermCarreg");
  }
  model.infTermDescarreg.Clear();
  for (const XmlElement& item : aquav.Children("infTermDescarreg")) {
    TinfTermDescarregCollectionItem& term = model.infTermDescarreg.New();
    term.cTermDescarreg = item.Text("cTermDescarreg");
    term.xTermDescarreg = item.Text("xTermDescarreg");
  }
  model.infEmbComb.Clear();
  for (const XmlElement& item : aquav.Children("infEmbComb")) {
    TinfEmbCombCollectionItem& comb = model.infEmbComb.New();
    comb.cEmbComb = item.Text("cEmbComb");
    comb.xBalsa = item.Text("xBalsa");
  }
  model.infUnidCargaVazia.Clear();
  for (const XmlElement& item : aquav.Children("infUnidCargaVazia")) {
    TinfUnidCargaVaziaCollectionItem& unit = model.infUnidCargaVazia.New();
    unit.idUnidCargaVazia = item.Text("idUnidCargaVazia");
    unit.tpUnidCargaVazia = item.Code("tpUnidCargaVazia", kUnidadesCarga);
  }
  model.infUnidTranspVazia.Clear();
  for (const XmlElement& item : aquav.Children("infUnidTranspVazia")) {
    TinfUnidTranspVaziaCollectionItem& unit = model.infUnidTranspVazia.New();
    unit.idUnidTranspVazia = item.Text("idUnidTranspVazia");
    unit.tpUnidTranspVazia = item.Code("tpUnidTranspVazia", kUnidadesTransporte);
  }
}

void ReadRail(const XmlElement& ferrov, Tferrov& model) {
  if (!ferrov) return;
  // The wagons are children of ferrov, not of trem, so they are read even when trem is absent and
  // only its five fields keep their values.
  if (const XmlElement trem = ferrov.Child("trem")) {
    model.xPref = trem.Text("xPref");
    model.dhTrem = trem.DateAndTime("dhTrem");
    model.xOri = trem.Text("xOri");
    model.xDest = trem.Text("xDest");
    model.qVag = trem.Int("qVag");
  }
  model.vag.Clear();
  for (const XmlElement& item : ferrov.Children("vag")) {
    TvagCollectionItem& vag = model.vag.New();
    vag.pesoBC = item.Decimal("pesoBC");
    vag.pesoR = item.Decimal("pesoR");
    vag.tpVag = item.Text("tpVag");
    vag.serie = item.Text("serie");
    vag.nVag = item.Int("nVag");
    vag.nSeq = item.Int("nSeq");
    vag.TU = item.Decimal("TU");
  }
}

// Takes infMDFe itself, because each seg is its direct child. With no seg the list ends empty,
// unlike the single groups, which keep what they held.
void ReadInsurance(const XmlElement& inf, TSegCollection& model) {
  model.Clear();
  for (const XmlElement& group : inf.Children("seg")) {
    TSegCollectionItem& seg = model.New();
    seg.nApol = group.Text("nApol");
    for (const XmlElement& aver : group.Children("nAver")) seg.aver.New().nAver = aver.Value();
    // infResp and infSeg can each carry a CNPJ, so both are read through their own group: the
    // first goes to CNPJCPF, the second to CNPJ.
    const XmlElement resp = group.Child("infResp");
    seg.respSeg = resp.Code("respSeg", kResponsaveisSeguroMDFe);
    seg.CNPJCPF = resp.CnpjOrCpf();
    const XmlElement insurer = group.Child("infSeg");
    seg.xSeg = insurer.Text("xSeg");
    seg.CNPJ = insurer.Text("CNPJ");
  }
}

void ReadPlace(const XmlElement& place, TinfLocal& model) {
  if (!place) return;
  model.CEP = place.Int("CEP");
  model.latitude = place.Decimal("latitude");
  model.longitude = place.Decimal("longitude");
}

void ReadProduct(const XmlElement& prod, TprodPred& model) {
  if (!prod) return;
  model.tpCarga = prod.Code("tpCarga", kTiposCarga);
  model.xProd = prod.Text("xProd");
  model.cEAN = prod.Text("cEAN");
  model.NCM = prod.Text("NCM");
  // Both places are optional on their own: one that is absent keeps its earlier values while the
  // other is replaced.
  if (const XmlElement lotacao = prod.Child("infLotacao")) {
    ReadPlace(lotacao.Child("infLocalCarrega"), model.infLocalCarrega);
    ReadPlace(lotacao.Child("infLocalDescarrega"), model.infLocalDescarrega);
  }
}

void ReadTotals(const XmlElement& tot, Ttot& model) {
  if (!tot) return;
  // The counts are what the text states; they are not compared with the documents read into
  // infDoc.
  model.qCTe = tot.Int("qCTe");
  model.qCT = tot.Int("qCT");
  model.qNFe = tot.Int("qNFe");
  model.qNF = tot.Int("qNF");
  model.qMDFe = tot.Int("qMDFe");
  model.vCarga = tot.Decimal("vCarga");
  model.cUnid = tot.Code("cUnid", kUnidadesMedida);
  model.qCarga = tot.Decimal("qCarga");
}

}  // namespace

// Lives outside the anonymous namespace because the documents reader calls it as well.
int RequiredInt(const XmlElement& group, std::string_view name) { return TextToInt(group.Text(name)); }

bool TMDFeR::LerXml() {
  const XmlElement document = Leitor.Root();
  // Find searches below the root, so a bare MDFe and an mdfeProc around it both lead to the same
  // infMDFe.
  const XmlElement inf = document.Find("infMDFe");

  MDFe.infMDFe.Id = inf.Attribute("Id");
  if (!HasDigit(MDFe.infMDFe.Id)) throw Exception("Não encontrei o atributo: Id");
  const std::optional<double> versao = Version(inf.Attribute("versao"));
  // -1 stands for an absent or unreadable version, so a text of -1 is refused as well.
  MDFe.infMDFe.versao = versao.value_or(-1);
  if (MDFe.infMDFe.versao == -1) throw Exception("Não encontrei o atributo: versao");
  // Version 3.00 meets the limit exactly and counts as the new layout; 1.00 does not.
  const bool layout3 = MDFe.infMDFe.versao >= 3.0;

  ReadIde(inf.Child("ide"), MDFe.Ide, layout3);
  ReadEmit(inf.Child("emit"), MDFe.emit);
  const XmlElement modal = inf.Child("infModal");
  // All four modals are tried whatever Ide.modal says. The absent ones return without a change,
  // except that ReadRoad still empties its lists.
  ReadRoad(modal.Child("rodo"), MDFe.rodo, layout3);
  ReadAir(modal.Child("aereo"), MDFe.aereo);
  ReadWaterway(modal.Child("aquav"), MDFe.aquav);
  ReadRail(modal.Child("ferrov"), MDFe.ferrov);
  ReadDocuments(inf.Child("infDoc"), MDFe.infDoc, layout3);
  if (layout3) {
    ReadInsurance(inf, MDFe.seg);
    ReadProduct(inf.Child("prodPred"), MDFe.prodPred);
  }
  ReadTotals(inf.Child("tot"), MDFe.tot);
  MDFe.lacres.Clear();
  for (const XmlElement& item : inf.Children("lacres")) MDFe.lacres.New().nLacre = item.Text("nLacre");
  MDFe.autXML.Clear();
  for (const XmlElement& item : inf.Children("autXML")) MDFe.autXML.New().CNPJCPF = item.CnpjOrCpf();
  if (const XmlElement adic = inf.Child("infAdic")) {
    MDFe.infAdic.infAdFisco = adic.Text("infAdFisco");
    MDFe.infAdic.infCpl = adic.Text("infCpl");
  }
  if (const XmlElement resp = inf.Child("infRespTec")) MDFe.infRespTec.ReadFrom(resp);

  // Searched from the root: the signature follows infMDFe inside MDFe, as the writer places it,
  // and would not be found below inf.
  MDFe.signature.ReadFrom(document);
  if (const XmlElement supl = document.Find("infMDFeSupl")) {
    MDFe.infMDFeSupl.qrCodMDFe = supl.Text("qrCodMDFe");
  }
  if (const XmlElement prot = document.Find("protMDFe")) {
    // ReadProtocol fills the protocol's fields and returns the key; the Id is an attribute of
    // infProt and is taken separately.
    MDFe.procMDFe.chMDFe = MDFe.procMDFe.ReadProtocol("MDFe", prot);
    MDFe.procMDFe.Id = prot.Child("infProt").Attribute("Id");
    // The authority's own text, which the writer gives back while the fields still say what it says.
    MDFe.procMDFe.XML_Prot = ElementInItsNamespace(Leitor.Arquivo(), prot.Raw());
  }
  return true;
}

}  // namespace tarvo::mdfe
