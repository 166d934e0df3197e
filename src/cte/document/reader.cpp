/*
 * Turns the text of a CT-e, bare or inside a processed document, into the CTe model. LerXml
 * empties the model, takes Id and versao from infCte and then hands each part of the document to
 * one of the Ler methods. These methods share the model and the layout in VersaoDF, so both must
 * be ready before the first of them runs. A group that the text does not have leaves its part of
 * the model at the defaults. Signature, QR code text and protocol come last, and the signature
 * needs the model number that LerIde has read.
 */
#include "cte/document/reader.h"

#include <charconv>
#include <string>

#include "cte/document/reader_fields.h"
#include "cte/document/text.h"
#include "foundation/core/errors.h"

namespace tarvo::cte {

using namespace reading;

namespace {

// -1 for an attribute that is not a number.
double VersionNumber(std::string_view text) {
  text = Trim(text);
  double value = -1;
  // from_chars stops at the first character that does not fit and still reports success, so the
  // end of the parse is compared with the end of the text. "4.00" gives 4, while "4,00" stops at
  // the comma and gives -1. It also refuses leading blanks, hence the Trim before it.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return text.empty() || error != std::errc() || end != text.data() + text.size() ? -1 : value;
}

// What the takers and the parties share: number, registration, name, phone, address and e-mail.
template <class Party>
void ReadParty(const XmlElement& group, std::string_view address_tag, Party& party, TEndereco& address) {
  // A template because the party types are separate structs: a type fits when it has CNPJCPF, IE,
  // xNome, fone and email. The address comes as its own argument since both its element and its
  // member have a different name in each party, such as enderReme or enderDest.
  party.CNPJCPF = group.CnpjOrCpf();
  party.IE = group.Text("IE");
  party.xNome = group.Text("xNome");
  party.fone = group.Text("fone");
  ReadAddress(group.Child(address_tag), address);
  party.email = group.Text("email");
}

// The taker's code is read here as well as the party data; LerIde copies it on to toma03
// afterwards.
void ReadToma4(const XmlElement& group, TToma4& toma) {
  toma.toma = group.Code("toma", kTomadores);
  ReadParty(group, "enderToma", toma, toma.enderToma);
  toma.xFant = group.Text("xFant");
}

}  // namespace

// The result is true whenever the method returns; a missing Id or versao is reported by an
// exception instead. The earlier model is already gone by then, so a caller that catches the
// exception cannot go on using the previous document.
bool TCTeR::LerXml() {
  // Reading into a used model would mix two documents.
  CTe = TCTe();
  const XmlElement document = XmlElement::Document(Leitor.Arquivo());
  const XmlElement inf = document.Find("infCte");

  CTe.infCTe.Id = inf.Attribute("Id");
  // Only the digits count for this test: an Id of "CTe" with no number behind it is treated as
  // missing. The model keeps the Id whole, with its prefix.
  if (OnlyNumber(CTe.infCTe.Id).empty()) throw Exception("Não encontrei o atributo: Id");
  CTe.infCTe.versao = VersionNumber(inf.Attribute("versao"));
  // Comparing a double with == works here because -1 is the exact value VersionNumber returns, not
  // the result of arithmetic. An unreadable versao raises the same error as an absent one.
  if (CTe.infCTe.versao == -1) throw Exception("Não encontrei o atributo: versao");
  bool ok = false;
  // Must come before the Ler calls, which choose elements and element names by VersaoDF.
  VersaoDF = DblToVersaoCTe(ok, CTe.infCTe.versao);

  LerIde(inf.Child("ide"));
  LerCompl(inf.Child("compl"));
  LerParties(inf);
  LerValores(inf);
  // Complementary and annulment documents have no such group, so its absence is not an error.
  if (const XmlElement norm = inf.Child("infCTeNorm")) LerInfCTeNorm(norm);
  LerAnexos(inf);

  // The document's own signature, not one of a protocol or an event around it.
  const XmlElement root = XmlElement::Document(Leitor.Arquivo()).Find(ProcessedNames(CTe.ide.modelo).element);
  // LerIde must have run by now, since the model number picks the element name: 67 looks for
  // CTeOS, 64 for GTVe and other numbers for CTe. A text without that element falls back to the
  // whole document.
  CTe.signature.ReadFrom(root ? root : document);

  // Searched from the document and not from inf, because this group is a sibling of infCte.
  if (const XmlElement supl = document.Find("infCTeSupl")) {
    CTe.infCTeSupl.qrCodCTe = supl.Text("qrCodCTe");
  }
  // The protocol stands beside the CT-e in the processed document, so this search also starts at
  // the top. ReadProtocol returns the key, which is stored as chCTe; the Id is an attribute of
  // infProt and is read separately.
  if (const XmlElement protocol = document.Find("protCTe")) {
    CTe.procCTe.chCTe = CTe.procCTe.ReadProtocol("CTe", protocol);
    CTe.procCTe.Id = protocol.Child("infProt").Attribute("Id");
  }
  return true;
}

void TCTeR::LerIde(const XmlElement& group) {
  if (!group) return;
  TIde& ide = CTe.ide;
  ide.cUF = group.Int("cUF");
  ide.cCT = StrictInt(group, "cCT");
  ide.CFOP = StrictInt(group, "CFOP");
  ide.natOp = group.Text("natOp");
  // Read in layout 2.00 only. In other layouts the field keeps its default, even when the text has
  // the element.
  if (VersaoDF == ve200) ide.forPag = group.Code("forPag", kFormasPagamento);
  ide.modelo = StrictInt(group, "mod");
  ide.serie = group.Int("serie");
  ide.nCT = group.Int("nCT");
  ide.dhEmi = group.DateAndTime("dhEmi");
  ide.tpImp = group.Code("tpImp", kTiposImpressao);
  ide.tpEmis = group.Code("tpEmis", kTiposEmissao);
  ide.cDV = group.Int("cDV");
  ide.tpAmb = group.Code("tpAmb", kAmbientes);
  ide.tpCTe = group.Code("tpCTe", kTiposCTe);
  ide.procEmi = group.Code("procEmi", kProcessosEmissao);
  ide.verProc = group.Text("verProc");
  // Only the exact text "1" gives tiSim; an absent element or any other content gives tiNao.
  if (VersaoDF != ve200) ide.indGlobalizado = group.Text("indGlobalizado") == "1" ? tiSim : tiNao;
  // The element name ends in a capital E, unlike the member. The string is what the lookup uses,
  // so it must not be changed to match the member.
  ide.refCTe = group.Text("refCTE");
  ide.cMunEnv = group.Int("cMunEnv");
  ide.xMunEnv = group.Text("xMunEnv");
  ide.UFEnv = group.Text("UFEnv");
  ide.modal = group.Code("modal", kModais);
  ide.tpServ = group.Code("tpServ", kTiposServico);
  ide.cMunIni = group.Int("cMunIni");
  ide.xMunIni = group.Text("xMunIni");
  ide.UFIni = group.Text("UFIni");
  ide.cMunFim = group.Int("cMunFim");
  ide.xMunFim = group.Text("xMunFim");
  ide.UFFim = group.Text("UFFim");
  ide.retira = group.Code("retira", kRetiras);
  ide.xDetRetira = group.Text("xDetRetira");
  if (VersaoDF != ve200) ide.indIEToma = group.Code("indIEToma", kIndicadoresIE);
  ide.dhSaidaOrig = group.DateAndTime("dhSaidaOrig");
  ide.dhChegadaDest = group.DateAndTime("dhChegadaDest");
  ide.dhCont = group.DateAndTime("dhCont");
  ide.xJust = group.Text("xJust");
  ReadList(group, "infPercurso", ide.infPercurso,
           [](const XmlElement& item, TinfPercursoCollectionItem& percurso) { percurso.UFPer = item.Text("UFPer"); });

  // The group that names the taker by code alone has three possible names, and the first one found
  // wins. The code itself is in an element toma inside the group, so for the third name a toma is
  // read within a toma.
  for (const std::string_view name : {"toma03", "toma3", "toma"}) {
    if (const XmlElement toma = group.Child(name)) {
      ide.toma03.Toma = toma.Code("toma", kTomadores);
      break;
    }
  }
  // Runs after the loop above, so a full taker group overrides a code found there. Copying the
  // code into toma03.Toma lets callers ask one field who the taker is, whichever group the text
  // used.
  for (const std::string_view name : {"toma4", "tomaTerceiro"}) {
    if (const XmlElement toma = group.Child(name)) {
      ReadToma4(toma, ide.toma4);
      ide.toma03.Toma = ide.toma4.toma;
      break;
    }
  }
}

void TCTeR::LerCompl(const XmlElement& group) {
  TCompl& compl_ = CTe.compl_;
  // Without a delivery plan in the text there is none in the model, so that a rewrite adds none.
  TEntrega& entrega = compl_.Entrega;
  entrega.TipoData = tdNaoInformado;
  entrega.TipoHora = thNaoInformado;
  // This return has to stay below the two assignments: a document with no compl group has no
  // delivery plan either, and would otherwise keep the model's initial types.
  if (!group) return;
  compl_.xCaracAd = group.Text("xCaracAd");
  compl_.xCaracSer = group.Text("xCaracSer");
  compl_.xEmi = group.Text("xEmi");
  if (const XmlElement fluxo = group.Child("fluxo")) {
    compl_.fluxo.xOrig = fluxo.Text("xOrig");
    ReadList(fluxo, "pass", compl_.fluxo.pass,
             [](const XmlElement& item, TPassCollectionItem& pass) { pass.xPass = item.Text("xPass"); });
    compl_.fluxo.xDest = fluxo.Text("xDest");
    compl_.fluxo.xRota = fluxo.Text("xRota");
  }
  // Date and hour are chosen independently, one of three groups for each: comData with noInter
  // gives tdNaData and thNoIntervalo. TipoData and TipoHora tell which of the groups to use. The
  // checks do not exclude each other, so if a text held both semData and noPeriodo, both would be
  // filled and the later check would set tdNoPeriodo.
  if (const XmlElement plan = group.Child("Entrega")) {
    if (const XmlElement e = plan.Child("semData")) {
      entrega.TipoData = tdSemData;
      entrega.semData.tpPer = e.Code("tpPer", kTiposPeriodo);
    }
    if (const XmlElement e = plan.Child("comData")) {
      entrega.TipoData = tdNaData;
      entrega.comData.tpPer = e.Code("tpPer", kTiposPeriodo);
      entrega.comData.dProg = e.Date("dProg");
    }
    if (const XmlElement e = plan.Child("noPeriodo")) {
      entrega.TipoData = tdNoPeriodo;
      entrega.noPeriodo.tpPer = e.Code("tpPer", kTiposPeriodo);
      entrega.noPeriodo.dIni = e.Date("dIni");
      entrega.noPeriodo.dFim = e.Date("dFim");
    }
    if (const XmlElement e = plan.Child("semHora")) {
      entrega.TipoHora = thSemHorario;
      entrega.semHora.tpHor = e.Code("tpHor", kTiposHorario);
    }
    if (const XmlElement e = plan.Child("comHora")) {
      entrega.TipoHora = thNoHorario;
      entrega.comHora.tpHor = e.Code("tpHor", kTiposHorario);
      entrega.comHora.hProg = e.Field(tcHor, "hProg");
    }
    if (const XmlElement e = plan.Child("noInter")) {
      entrega.TipoHora = thNoIntervalo;
      entrega.noInter.tpHor = e.Code("tpHor", kTiposHorario);
      entrega.noInter.hIni = e.Field(tcHor, "hIni");
      entrega.noInter.hFim = e.Field(tcHor, "hFim");
    }
  }
  compl_.origCalc = group.Text("origCalc");
  compl_.destCalc = group.Text("destCalc");
  compl_.xObs = group.Text("xObs");
  // Shared by both lists below, which have the same item type. xCampo is an attribute of the item,
  // while xTexto is a child element.
  const auto obs = [](const XmlElement& item, TObsContCollectionItem& o) {
    o.xCampo = item.Attribute("xCampo");
    o.xTexto = item.Text("xTexto");
  };
  ReadList(group, "ObsCont", compl_.ObsCont, obs);
  ReadList(group, "ObsFisco", compl_.ObsFisco, obs);
}

void TCTeR::LerParties(const XmlElement& inf) {
  if (const XmlElement g = inf.Child("emit")) {
    // The issuer does not go through ReadParty: it is identified by CNPJ alone and has the extra
    // fields IEST and CRT.
    TEmit& emit = CTe.emit;
    emit.CNPJ = g.Text("CNPJ");
    emit.IE = g.Text("IE");
    emit.IEST = g.Text("IEST");
    emit.xNome = g.Text("xNome");
    emit.xFant = g.Text("xFant");
    ReadAddress(g.Child("enderEmit"), emit.enderEmit);
    emit.CRT = g.Code("CRT", kRegimesTributarios);
  }
  // This taker is a direct child of infCte and is stored in CTe.toma, apart from the takers that
  // LerIde reads from inside ide. Layout 2.00 is left out.
  if (const XmlElement g = inf.Child("toma"); g && VersaoDF != ve200) {
    ReadParty(g, "enderToma", CTe.toma, CTe.toma.enderToma);
    CTe.toma.xFant = g.Text("xFant");
  }
  if (const XmlElement g = inf.Child("rem")) {
    ReadParty(g, "enderReme", CTe.rem, CTe.rem.enderReme);
    CTe.rem.xFant = g.Text("xFant");
    ReadLocal(g.Child("locColeta"), CTe.rem.locColeta);
  }
  if (const XmlElement g = inf.Child("exped")) ReadParty(g, "enderExped", CTe.exped, CTe.exped.enderExped);
  if (const XmlElement g = inf.Child("receb")) ReadParty(g, "enderReceb", CTe.receb, CTe.receb.enderReceb);
  if (const XmlElement g = inf.Child("dest")) {
    ReadParty(g, "enderDest", CTe.dest, CTe.dest.enderDest);
    CTe.dest.ISUF = g.Text("ISUF");
    ReadLocal(g.Child("locEnt"), CTe.dest.locEnt);
  }
  // For these two the group is itself the address, so it is passed directly and not through a
  // child element.
  if (const XmlElement g = inf.Child("origem")) ReadAddress(g, CTe.origem);
  if (const XmlElement g = inf.Child("destino")) ReadAddress(g, CTe.destino);
}

void TCTeR::LerValores(const XmlElement& inf) {
  if (const XmlElement g = inf.Child("vPrest")) {
    CTe.vPrest.vTPrest = g.Money("vTPrest");
    CTe.vPrest.vRec = g.Money("vRec");
    ReadList(g, "Comp", CTe.vPrest.Comp, [](const XmlElement& item, TCompCollectionItem& comp) {
      comp.xNome = item.Text("xNome");
      comp.vComp = item.Money("vComp");
    });
  }
  const XmlElement imp = inf.Child("imp");
  // Ends the method, so anything that does not depend on imp has to be read above this line.
  if (!imp) return;
  TImp& tax = CTe.imp;
  TICMS& icms = tax.ICMS;
  if (const XmlElement g = imp.Child("ICMS")) {
    const auto cst = [](const XmlElement& variant) { return variant.Code("CST", kSituacoesICMS); };
    // A variant is taken only when its element name and its CST agree: an ICMS00 holding CST 20 is
    // skipped and leaves SituTrib as it was. SituTrib then tells readers of the model which of the
    // variant structs is filled. A valid document has one variant; with several, the last one
    // accepted here would decide SituTrib.
    if (const XmlElement v = g.Child("ICMS00"); v && v.Text("CST") == "00") {
      icms.SituTrib = cst00;
      icms.ICMS00.CST = cst(v);
      icms.ICMS00.vBC = v.Money("vBC");
      // Percentages are read with Money just like amounts, and nothing here divides them by 100.
      icms.ICMS00.pICMS = v.Money("pICMS");
      icms.ICMS00.vICMS = v.Money("vICMS");
    }
    if (const XmlElement v = g.Child("ICMS20"); v && v.Text("CST") == "20") {
      icms.SituTrib = cst20;
      icms.ICMS20.CST = cst(v);
      icms.ICMS20.pRedBC = v.Money("pRedBC");
      icms.ICMS20.vBC = v.Money("vBC");
      icms.ICMS20.pICMS = v.Money("pICMS");
      icms.ICMS20.vICMS = v.Money("vICMS");
    }
    // One element serves three codes, so SituTrib comes from the code that was read and not from a
    // constant. With CST 41, both fields get the value that kSituacoesICMS gives for 41.
    if (const XmlElement v = g.Child("ICMS45")) {
      const std::string code = v.Text("CST");
      if (code == "40" || code == "41" || code == "51") {
        icms.ICMS45.CST = cst(v);
        icms.SituTrib = icms.ICMS45.CST;
      }
    }
    if (const XmlElement v = g.Child("ICMS60"); v && v.Text("CST") == "60") {
      icms.SituTrib = cst60;
      icms.ICMS60.CST = cst(v);
      icms.ICMS60.vBCSTRet = v.Money("vBCSTRet");
      icms.ICMS60.vICMSSTRet = v.Money("vICMSSTRet");
      icms.ICMS60.pICMSSTRet = v.Money("pICMSSTRet");
      icms.ICMS60.vCred = v.Money("vCred");
    }
    if (const XmlElement v = g.Child("ICMS90"); v && v.Text("CST") == "90") {
      icms.SituTrib = cst90;
      icms.ICMS90.CST = cst(v);
      icms.ICMS90.pRedBC = v.Money("pRedBC");
      icms.ICMS90.vBC = v.Money("vBC");
      icms.ICMS90.pICMS = v.Money("pICMS");
      icms.ICMS90.vICMS = v.Money("vICMS");
      icms.ICMS90.vCred = v.Money("vCred");
    }
    // This variant carries CST 90 just as ICMS90 does, so only the element name separates them.
    // SituTrib therefore gets its own value, while the CST field keeps the code from the text.
    if (const XmlElement v = g.Child("ICMSOutraUF"); v && v.Text("CST") == "90") {
      icms.SituTrib = cstICMSOutraUF;
      icms.ICMSOutraUF.CST = cst(v);
      icms.ICMSOutraUF.pRedBCOutraUF = v.Money("pRedBCOutraUF");
      icms.ICMSOutraUF.vBCOutraUF = v.Money("vBCOutraUF");
      icms.ICMSOutraUF.pICMSOutraUF = v.Money("pICMSOutraUF");
      icms.ICMSOutraUF.vICMSOutraUF = v.Money("vICMSOutraUF");
    }
    // Accepted by its element name alone, with no test of the code. The CST is read only outside
    // layout 2.00, and in 2.00 the field keeps its default.
    if (const XmlElement v = g.Child("ICMSSN")) {
      icms.SituTrib = cstICMSSN;
      if (VersaoDF != ve200) icms.ICMSSN.CST = cst(v);
      icms.ICMSSN.indSN = v.Int("indSN");
    }
  }
  // These totals belong to imp itself and are read even when it has no ICMS group.
  tax.vTotTrib = imp.Money("vTotTrib");
  tax.infAdFisco = imp.Text("infAdFisco");
  if (const XmlElement g = imp.Child("ICMSUFFim")) {
    TICMSUFFim& uf = tax.ICMSUFFim;
    uf.vBCUFFim = g.Money("vBCUFFim");
    uf.pFCPUFFim = g.Money("pFCPUFFim");
    uf.pICMSUFFim = g.Money("pICMSUFFim");
    uf.pICMSInter = g.Money("pICMSInter");
    uf.pICMSInterPart = g.Money("pICMSInterPart");
    uf.vFCPUFFim = g.Money("vFCPUFFim");
    uf.vICMSUFFim = g.Money("vICMSUFFim");
    uf.vICMSUFIni = g.Money("vICMSUFIni");
  }
  if (const XmlElement g = imp.Child("infTribFed")) {
    TinfTribFed& fed = tax.infTribFed;
    fed.vPIS = g.Money("vPIS");
    fed.vCOFINS = g.Money("vCOFINS");
    fed.vIR = g.Money("vIR");
    fed.vINSS = g.Money("vINSS");
    fed.vCSLL = g.Money("vCSLL");
  }
}

void TCTeR::LerAnexos(const XmlElement& inf) {
  // Layout 4.00 may complement several documents, so its items go into the list infCteComp10.
  // Earlier layouts have a single group, kept in infCteComp. Only one of the two is filled, and
  // code that looks for the complemented keys has to choose by layout in the same way.
  if (VersaoDF == ve400) {
    ReadList(inf, "infCteComp", CTe.infCteComp10,
             [](const XmlElement& item, TInfCteCompCollectionItem& comp) { comp.chCTe = item.Text("chCTe"); });
  } else if (const XmlElement g = inf.Child("infCteComp")) {
    CTe.infCteComp.chave = g.Text(VersaoDF == ve200 ? "chave" : "chCTe");
  }
  if (const XmlElement g = inf.Child("infCteAnu")) {
    CTe.infCteAnu.chCTe = g.Text("chCte");
    CTe.infCteAnu.dEmi = g.Date("dEmi");
  }
  // CNPJ and CPF share one field, so an item does not record which of the two elements it came
  // from.
  ReadList(inf, "autXML", CTe.autXML,
           [](const XmlElement& item, TautXMLCollectionItem& aut) { aut.CNPJCPF = item.CnpjOrCpf(); });
  if (const XmlElement g = inf.Child("infRespTec")) CTe.infRespTec.ReadFrom(g);
  if (const XmlElement g = inf.Child("detGTV")) {
    TdetGTV& det = CTe.detGTV;
    ReadList(g, "infEspecie", det.infEspecie, [](const XmlElement& item, TinfEspecieCollectionItem& especie) {
      especie.tpEspecie = item.Code("tpEspecie", kEspecies);
      // vEspecie and qCarga are doubles in the model, hence Float here where other amounts use
      // Money.
      especie.vEspecie = Float(item, "vEspecie");
      especie.tpNumerario = item.Code("tpNumerario", kTiposNumerario);
      especie.xMoedaEstr = item.Text("xMoedaEstr");
    });
    det.qCarga = Float(g, "qCarga");
    ReadList(g, "infVeiculo", det.infVeiculo, [](const XmlElement& item, TinfVeiculoCollectionItem& veic) {
      veic.placa = item.Text("placa");
      veic.UF = item.Text("UF");
      veic.RNTRC = item.Text("RNTRC");
    });
  }
}

}  // namespace tarvo::cte
