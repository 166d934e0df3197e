/*
 * Fills one TCTe from a DocumentCase and tells which schema files and modal element go with that
 * case. Fill passes the same document through the section helpers; the cargo, modal and OS helpers
 * work on its shared infCTeNorm. Most groups are filled whatever the case says, so selectors such
 * as SituTrib, TipoData and modal tell which of them count. Lists grow through New(), so Fill
 * needs a fresh TCTe: a second run would append every item again while plain fields are just
 * overwritten. The schema and element lookups at the end depend on their arguments alone.
 */
#include "cte/document/documents.h"

namespace tarvo::cte::test {

namespace {

// Currency is also the type of weights, percentages and capacities in the model, so the helper
// wraps those too and not just amounts of money.
Currency Money(double value) { return Currency::FromDouble(value); }

// Number, complement, district, postal code and country are the same for every caller, so two
// addresses differ only in street, city, city code and state. The street names the party, which
// makes an address in the wrong group easy to recognise.
void FillAddress(TEndereco& address, std::string_view street, int cMun, std::string_view xMun, std::string_view uf) {
  address.xLgr = street;
  address.nro = "100";
  address.xCpl = "SALA 2";
  address.xBairro = "CENTRO";
  address.cMun = cMun;
  address.xMun = xMun;
  // The postal code is a number, so a leading zero is lost: 01310100 is held as 1310100.
  address.CEP = 1310100;
  address.UF = uf;
  address.cPais = 1058;
  address.xPais = "BRASIL";
}

// Used for the origin and destination of model 64. The reader test expects this phone in
// cte.origem after a round trip, so the two have to change together.
void FillPlace(TEnderEmit& address, std::string_view street) {
  address.xLgr = street;
  address.nro = "12";
  address.xCpl = "FUNDOS";
  address.xBairro = "VILA NOVA";
  address.cMun = 4106902;
  address.xMun = "CURITIBA";
  address.CEP = 80010000;
  address.UF = "PR";
  address.fone = "4133334444";
}

// A document holds either cargo units or transport units, which hold cargo units of their own.
void FillUnits(TinfUnidTranspNFCollection& transport) {
  TinfUnidTranspCollectionItem& unit = transport.New();
  unit.tpUnidTransp = utRodoReboque;
  unit.idUnidTransp = "ABC1D23";
  unit.lacUnidTransp.New().nLacre = "L-100";
  unit.lacUnidTransp.New().nLacre = "L-101";
  // Only lists nested inside unit grow from here on, never the list that holds it, so unit can
  // still be used for qtdRat at the end.
  TinfUnidCargaCollectionItem& inner = unit.infUnidCarga.New();
  inner.tpUnidCarga = ucPallet;
  inner.idUnidCarga = "PAL7";
  inner.lacUnidCarga.New().nLacre = "P-1";
  inner.qtdRat = 2;
  unit.qtdRat = 1.5;
}

// The collection type selects the overload: infUnidTransp goes to the one above, infUnidCarga
// comes here.
void FillUnits(TinfUnidCargaCollection& cargo) {
  TinfUnidCargaCollectionItem& loose = cargo.New();
  loose.tpUnidCarga = ucContainer;
  loose.idUnidCarga = "CONT9";
  loose.lacUnidCarga.New().nLacre = "C-1";
  loose.qtdRat = 3;
}

void FillHeader(TCTe& cte, const DocumentCase& c) {
  // The model keeps the layout version as a double, not as the enumerator, so it is converted
  // here.
  cte.infCTe.versao = VersaoCTeToDbl(c.versao);
  TIde& ide = cte.ide;
  ide.cUF = 35;
  // This number, the issue month, series, document number and issuer reappear inside the literal
  // key of the QR code text in FillAnnexes.
  ide.cCT = 10293847;
  ide.CFOP = 5353;
  ide.natOp = "PRESTACAO DE SERVICO DE TRANSPORTE";
  ide.forPag = fpAPagar;
  ide.modelo = c.modelo;
  ide.serie = 1;
  ide.nCT = 4321;
  ide.dhEmi = DateTime::Encode(2026, 12, 28, 10, 30, 15);
  ide.tpImp = tiRetrato;
  ide.tpEmis = teNormal;
  ide.tpAmb = taHomologacao;
  ide.tpCTe = c.tipo;
  ide.procEmi = peAplicativoContribuinte;
  ide.verProc = "TARVO 1.0";
  // The conjunction binds before the conditional, so model 57 with tcNormal gives tiSim, while
  // model 67 with tcNormal or model 57 with another type gives tiNao.
  ide.indGlobalizado = c.modelo == 57 && c.tipo == tcNormal ? tiSim : tiNao;
  ide.refCTe = kChaveCTe2;
  ide.cMunEnv = 3550308;
  ide.xMunEnv = "SAO PAULO";
  ide.UFEnv = "SP";
  ide.modal = c.modal;
  ide.tpServ = c.servico;
  ide.cMunIni = 3550308;
  ide.xMunIni = "SAO PAULO";
  ide.UFIni = "SP";
  ide.cMunFim = 3304557;
  ide.xMunFim = "RIO DE JANEIRO";
  ide.UFFim = "RJ";
  ide.retira = rtNao;
  ide.xDetRetira = "RETIRA NA FILIAL CENTRO";
  ide.indIEToma = inContribuinte;
  ide.dhSaidaOrig = DateTime::Encode(2026, 12, 28, 11, 0, 0);
  ide.dhChegadaDest = DateTime::Encode(2026, 12, 28, 15, 45, 0);
  // Set for every case. When FillParties also describes a taker in toma4, this field keeps its
  // value, so both are then present.
  ide.toma03.Toma = c.modelo == 64 ? tmRemetente : tmDestinatario;
  // Other models leave the list of route states empty.
  if (c.modelo == 67) {
    ide.infPercurso.New().UFPer = "MG";
    ide.infPercurso.New().UFPer = "RJ";
  }
}

// tmOutros goes together with the details: it marks the taker as none of the document's named
// parties, so name, number and address have to be given here.
void FillTaker(TToma4& toma) {
  toma.toma = tmOutros;
  toma.CNPJCPF = kCnpjTomador;
  toma.IE = "ISENTO";
  toma.xNome = "TOMADOR DE SERVICOS LTDA";
  toma.xFant = "TOMADOR";
  // The other phones in these documents are digits only; this one has punctuation, so a case with
  // this taker also depends on how the writer treats it.
  toma.fone = "(11) 3030-4040";
  FillAddress(toma.enderToma, "RUA DO TOMADOR", 3550308, "SAO PAULO", "SP");
  toma.email = "fiscal@tomador.example";
}

// Sender, dispatcher, receiver and recipient each get their own number, name and street, so a
// value that lands in a neighbouring group shows up in a comparison.
void FillParties(TCTe& cte, const DocumentCase& c) {
  // compl is an alternative token for the ~ operator in C++ and can't be an identifier, hence the
  // trailing underscore.
  TCompl& compl_ = cte.compl_;
  compl_.xCaracAd = "FRAGIL";
  compl_.xCaracSer = "ENTREGA EXPRESSA";
  compl_.xEmi = "ANA";
  // Holds for model 57 in every layout and for other models outside 4.00; a model 64 case of 4.00
  // therefore goes without a flow as well.
  if (c.modelo == 57 || c.versao != ve400) {  // the CT-e OS of layout 4.00 has no flow
    compl_.fluxo.xOrig = "SP1";
    compl_.fluxo.pass.New().xPass = "CPS";
    compl_.fluxo.xDest = "RJ1";
    compl_.fluxo.xRota = "R12";
  }
  // The kind of date is stored twice, as the selector TipoData and inside the selected group, and
  // the two must agree. The hour below works the same way.
  compl_.Entrega.TipoData = tdNoPeriodo;
  compl_.Entrega.noPeriodo.tpPer = tdNoPeriodo;
  compl_.Entrega.noPeriodo.dIni = DateTime::Encode(2026, 12, 29);
  compl_.Entrega.noPeriodo.dFim = DateTime::Encode(2026, 12, 31);
  compl_.Entrega.TipoHora = thNoIntervalo;
  compl_.Entrega.noInter.tpHor = thNoIntervalo;
  // A time without a date is placed on 1899-12-30, the zero day of Delphi-style date values, so
  // only the hour and minute carry meaning.
  compl_.Entrega.noInter.hIni = DateTime::Encode(1899, 12, 30, 8, 0, 0);
  compl_.Entrega.noInter.hFim = DateTime::Encode(1899, 12, 30, 17, 30, 0);
  // Only the selectors move: noPeriodo and noInter stay filled from above, so a reader of the
  // model has to go by TipoData and TipoHora and not by which group has content.
  if (c.versao == ve300) {  // a planned day and hour instead of a period and an interval
    compl_.Entrega.TipoData = tdAteData;
    compl_.Entrega.comData = {tdAteData, DateTime::Encode(2026, 12, 30)};
    compl_.Entrega.TipoHora = thAteHorario;
    compl_.Entrega.comHora = {thAteHorario, DateTime::Encode(1899, 12, 30, 18, 0, 0)};
  }
  compl_.origCalc = "SAO PAULO";
  compl_.destCalc = "RIO DE JANEIRO";
  // The ampersand, angle brackets and quotes make this valid XML only once escaped. The reader's
  // free-text test looks for this element in the written document, so the field has to stay
  // filled.
  compl_.xObs = "Carga & descarga <com> \"cuidado\"";
  TObsContCollectionItem& obs = compl_.ObsCont.New();
  // xCampo ends up as an XML attribute, where the double quote has to be escaped too or it would
  // end the value.
  obs.xCampo = "Pedido \"A&B\"";
  obs.xTexto = "12345 <urgente>";
  TObsContCollectionItem& fisco = compl_.ObsFisco.New();
  fisco.xCampo = "Regime";
  fisco.xTexto = "Especial";

  TEmit& emit = cte.emit;
  emit.CNPJ = kCnpjEmitente;
  emit.IE = "123456789012";
  emit.IEST = "";
  emit.xNome = "TRANSPORTADORA EXEMPLO LTDA";
  emit.xFant = "EXEMPLO";
  emit.enderEmit.xLgr = "AVENIDA DAS CARGAS";
  emit.enderEmit.nro = "1500";
  emit.enderEmit.xBairro = "DISTRITO INDUSTRIAL";
  emit.enderEmit.cMun = 3550308;
  emit.enderEmit.xMun = "SAO PAULO";
  emit.enderEmit.CEP = 4567000;
  emit.enderEmit.UF = "SP";
  emit.enderEmit.fone = "1140041234";
  emit.CRT = crtRegimeNormal;

  // A member of its own, apart from ide.toma4, and filled for every case. It shares the taker's
  // CNPJ, but its name, street and email differ, so the two can be told apart.
  TToma& toma = cte.toma;
  toma.CNPJCPF = kCnpjTomador;
  toma.IE = "110042490114";
  toma.xNome = "CONTRATANTE DO FRETAMENTO SA";
  toma.xFant = "CONTRATANTE";
  toma.fone = "11987654321";
  FillAddress(toma.enderToma, "RUA DO CONTRATANTE", 3550308, "SAO PAULO", "SP");
  toma.email = "contato@contratante.example";

  TRem& rem = cte.rem;
  rem.CNPJCPF = kCnpjRemetente;
  rem.IE = "ISENTO";
  rem.xNome = "REMETENTE";
  rem.xFant = "REMETENTE FANTASIA";
  rem.fone = "1133221100";
  FillAddress(rem.enderReme, "RUA DO REMETENTE", 3550308, "SAO PAULO", "SP");
  rem.email = "rem@remetente.example";

  TExped& exped = cte.exped;
  exped.CNPJCPF = kCnpjExpedidor;
  exped.IE = "987654321098";
  exped.xNome = "EXPEDIDOR";
  exped.fone = "1155556666";
  FillAddress(exped.enderExped, "RUA DO EXPEDIDOR", 3550308, "SAO PAULO", "SP");
  exped.email = "exped@expedidor.example";

  TReceb& receb = cte.receb;
  receb.CNPJCPF = kCnpjRecebedor;
  // Of the four cargo parties this one alone has an empty IE and no email, which covers the case
  // of optional values left out.
  receb.IE = "";
  receb.xNome = "RECEBEDOR";
  receb.fone = "2133334444";
  FillAddress(receb.enderReceb, "RUA DO RECEBEDOR", 3304557, "RIO DE JANEIRO", "RJ");

  TDest& dest = cte.dest;
  dest.CNPJCPF = kCnpjDestinatario;
  dest.IE = "77889900";
  dest.xNome = "DESTINATARIO";
  dest.fone = "2144445555";
  dest.ISUF = "123456789";
  FillAddress(dest.enderDest, "RUA DO DESTINATARIO", 3304557, "RIO DE JANEIRO", "RJ");
  dest.email = "dest@destinatario.example";

  // DocumentCase has no flag for a fully described taker; model 57 with cst20 turns it on. A table
  // row with that pair therefore changes the taker as well as the tax group.
  if (c.modelo == 57 && c.icms == cst20) FillTaker(cte.ide.toma4);
  if (c.modelo == 64) {
    FillPlace(cte.origem, "RUA DA ORIGEM");
    FillPlace(cte.destino, "RUA DO DESTINO");
  }
}

void FillValues(TCTe& cte, const DocumentCase& c) {
  // The components below add up to this total: 1000 + 234.5 = 1234.5. The taxes are worked out
  // from it too, so a new total means new tax figures.
  cte.vPrest.vTPrest = Money(1234.5);
  cte.vPrest.vRec = Money(1200);
  TCompCollectionItem& frete = cte.vPrest.Comp.New();
  frete.xNome = "FRETE PESO";
  frete.vComp = Money(1000);
  TCompCollectionItem& pedagio = cte.vPrest.Comp.New();
  pedagio.xNome = "PEDAGIO";
  pedagio.vComp = Money(234.5);

  TImp& imp = cte.imp;
  TICMS& icms = imp.ICMS;
  // Names the group that applies. All groups below are filled in any case, so a wrong choice by
  // the writer yields plausible figures of another group and not an empty one.
  icms.SituTrib = c.icms;
  // Brace lists follow the field order of the model, so swapping two fields of the same type there
  // would silently swap values here. The tax is 12% of 1234.5, which is 148.14.
  icms.ICMS00 = {cst00, Money(1234.5), Money(12), Money(148.14)};
  // The base is 1234.5 less 10%, or 1111.05, and 12% of that is 133.326, rounded to 133.33.
  icms.ICMS20 = {cst20, Money(10), Money(1111.05), Money(12), Money(133.33)};
  // One group serves three codes, so the case's own code is kept for cst40, cst41 and cst51. For
  // others, such as cst20, the group still gets a code that belongs to it, cst41.
  icms.ICMS45.CST = c.icms == cst40 || c.icms == cst41 || c.icms == cst51 ? c.icms : cst41;
  icms.ICMS60 = {cst60, Money(1234.5), Money(148.14), Money(12), Money(10)};
  // The base is 1234.5 less 5%, 1172.775 rounded to 1172.78; 12% of it is 140.73, and the 7% of
  // the next group gives 82.09.
  icms.ICMS90 = {cst90, Money(5), Money(1172.78), Money(12), Money(140.73), Money(20)};
  icms.ICMSOutraUF = {cst90, Money(5), Money(1172.78), Money(7), Money(82.09)};
  icms.ICMSSN = {cst90, 1};
  imp.vTotTrib = Money(250.4);
  imp.infAdFisco = "Informacao ao fisco";
  // 2% of 1234.5 is 24.69. The gap between 18% and 12% is 6%, or 74.07, and the whole of it goes
  // to one side, which leaves 0 for the other.
  imp.ICMSUFFim = {Money(1234.5), Money(2), Money(18), Money(12), Money(100), Money(24.69), Money(74.07), Money(0)};
  // The three amounts that aren't zero are 0.65%, 3% and 1% of 1234.5, rounded to cents: 8.02,
  // 37.04 and 12.35.
  imp.infTribFed = {Money(8.02), Money(37.04), Money(0), Money(0), Money(12.35)};
}

void FillCargo(TInfCTeNorm& norm) {
  TInfCarga& carga = norm.infCarga;
  carga.vCarga = Money(50000);
  carga.proPred = "ELETRONICOS";
  carga.xOutCat = "CAIXAS";
  TInfQCollectionItem& peso = carga.infQ.New();
  peso.cUnid = uKG;
  peso.tpMed = "PESO BRUTO";
  peso.qCarga = Money(1520.125);
  TInfQCollectionItem& volumes = carga.infQ.New();
  volumes.cUnid = uUNIDADE;
  volumes.tpMed = "VOLUMES";
  volumes.qCarga = Money(42);
  carga.vCargaAverb = Money(50000);

  TInfNFeCollectionItem& nfe = norm.infDoc.infNFe.New();
  nfe.chave = kChaveNFe;
  nfe.PIN = "12345678";
  nfe.dPrev = DateTime::Encode(2026, 12, 30);
  FillUnits(nfe.infUnidTransp);
  // nfe isn't used after this point, because New() on the same list may move its items. The two
  // notes differ in kind: the first holds transport units, the second loose cargo units.
  TInfNFeCollectionItem& second = norm.infDoc.infNFe.New();
  second.chave = kChaveNFe2;
  FillUnits(second.infUnidCarga);

  TEmiDocAntCollectionItem& anterior = norm.docAnt.emiDocAnt.New();
  anterior.CNPJCPF = kCnpjExpedidor;
  anterior.IE = "987654321098";
  anterior.UF = "SP";
  anterior.xNome = "TRANSPORTADOR ANTERIOR";
  TIdDocAntCollectionItem& docs = anterior.idDocAnt.New();
  docs.idDocAntEle.New().chCTe = kChaveCTe;
  // Last() is the element just appended, so a single element carries the key in both of its
  // fields.
  docs.idDocAntEle.Last().chave = kChaveCTe;

  TSegCollectionItem& seg = norm.seg.New();
  seg.respSeg = rsEmitenteCTe;
  seg.xSeg = "SEGURADORA EXEMPLO";
  seg.nApol = "AP-2026-1";
  seg.nAver = "AV-99";
  seg.vCarga = Money(50000);

  TVeicNovosCollectionItem& novo = norm.veicNovos.New();
  novo.chassi = "9BWZZZ377VT004251";
  novo.cCor = "1";
  novo.xCor = "BRANCO";
  novo.cMod = "123456";
  novo.vUnit = Money(85000);
  novo.vFrete = Money(900);

  // The gross 1234.5 less the discount 34.5 leaves 1200, which the single instalment below covers
  // in full and which equals vRec in FillValues.
  norm.cobr.fat = {"FAT-1", Money(1234.5), Money(34.5), Money(1200)};
  TDupCollectionItem& dup = norm.cobr.dup.New();
  dup.nDup = "001";
  dup.dVenc = DateTime::Encode(2027, 1, 28);
  dup.vDup = Money(1200);

  norm.infGlobalizado.xObs = "PROCEDIMENTO EFETUADO CONFORME RESOLUCAO";
  norm.infServVinc.infCTeMultimodal.New().chCTeMultimodal = kChaveCTe2;
}

// Fills the group of every modal, not just the one in c.modal; the case is consulted here for its
// version only.
void FillModals(TInfCTeNorm& norm, const DocumentCase& c) {
  TRodo& rodo = norm.rodo;
  rodo.RNTRC = "12345678";
  rodo.dPrev = DateTime::Encode(2026, 12, 30);
  rodo.lota = ltSim;
  rodo.CIOT = "123456789012";
  TOccCollectionItem& occ = rodo.occ.New();
  occ.serie = "1";
  occ.nOcc = 321;
  occ.dEmi = DateTime::Encode(2026, 12, 27);
  occ.emiOcc = {kCnpjRemetente, "C1", "110042490114", "SP", "1133221100"};
  TValePedCollectionItem& vale = rodo.valePed.New();
  vale.CNPJForn = kCnpjSeguradora;
  vale.nCompra = "VP-77";
  vale.CNPJPg = kCnpjTomador;
  vale.vValePed = Money(45.6);
  TVeicCollectionItem& veic = rodo.veic.New();
  veic.cInt = "V1";
  veic.RENAVAM = "123456789";
  veic.placa = "ABC1234";
  veic.tara = 8000;
  veic.capKG = 20000;
  veic.capM3 = 90;
  veic.tpProp = tpTerceiro;
  veic.tpVeic = tvReboque;
  veic.tpRod = trTruck;
  veic.tpCar = tcFechada;
  veic.UF = "SP";
  // The owner's data goes with tpTerceiro above; a fresh vehicle starts as tpProprio with an empty
  // owner.
  veic.Prop = {kCpfMotorista, "87654321", "PROPRIETARIO DO VEICULO", "ISENTO", "SP", tpTACIndependente};
  rodo.lacRodo.New().nLacre = "R-1";
  TMotoCollectionItem& moto = rodo.moto.New();
  moto.xNome = "MOTORISTA EXEMPLO";
  moto.CPF = kCpfMotorista;

  TRodoOS& os = norm.rodoOS;
  os.TAF = "123456789012";
  os.NroRegEstadual = "";
  os.veic.placa = "DEF5678";
  os.veic.RENAVAM = "987654321";
  os.veic.UF = "RJ";
  os.veic.prop = {kCnpjTomador, "",      "1234567890123456789012345", "LOCADORA DE ONIBUS SA", "110042490114",
                  "SP",         tpOutros};
  os.infFretamento.tpFretamento = tfEventual;
  os.infFretamento.dhViagem = DateTime::Encode(2027, 1, 5, 7, 0, 0);

  TAereo& aereo = norm.aereo;
  aereo.nMinu = 123456789;
  aereo.nOCA = "12345678901";
  aereo.dPrevAereo = DateTime::Encode(2026, 12, 29);
  // Only layout 2.00 gets values here, in IdT and in the railway's idTrem; other versions hold
  // empty text.
  aereo.xLAgEmi = c.versao == ve200 ? "AGENTE" : "";
  aereo.IdT = c.versao == ve200 ? "T-1" : "";
  aereo.tarifa = {"G", "1234", Money(350.75)};
  aereo.natCarga.xDime = "120X080X050";
  aereo.natCarga.cinfManu.New().nInfManu = imSAC;
  aereo.natCarga.cinfManu.New().nInfManu = imOUTRO;
  aereo.natCarga.cIMP = "GEN";
  // Dangerous goods belong to norm and not to the air group, so they are there for every modal.
  // The brace list replaces the whole fresh item, its default unit umKG included.
  TPeriCollectionItem& peri = norm.peri.New();
  peri = {"1203", "GASOLINA", "3", "II", "200", "10 TAMBORES", "-43", "10", umLitros};

  TAquav& aquav = norm.aquav;
  aquav.vPrest = Money(1234.5);
  aquav.vAFRMM = Money(308.62);
  aquav.nBooking = "BK1";
  aquav.nCtrl = "CT1";
  aquav.xNavio = "NAVIO EXEMPLO";
  aquav.balsa.New().xBalsa = "BALSA 1";
  aquav.nViag = "2026";
  aquav.direc = drSul;
  aquav.prtEmb = "SANTOS";
  aquav.prtTrans = "PARANAGUA";
  aquav.prtDest = "RIO GRANDE";
  aquav.tpNav = tnCabotagem;
  aquav.irin = "PP1234";
  TdetContCollectionItem& cont = aquav.detCont.New();
  cont.nCont = "MSCU1234567";
  cont.Lacre.New().nLacre = "C-9";
  // A container carries paper or electronic notes, not both.
  TInfNFeAquavCollectionItem& nfe = cont.infDoc.infNFe.New();
  nfe.chave = kChaveNFe;
  nfe.unidRat = 2.5;
  TdetContCollectionItem& paper = aquav.detCont.New();
  paper.nCont = "MSCU7654321";
  TInfNFAquavCollectionItem& nf = paper.infDoc.infNF.New();
  nf.serie = "1";
  nf.nDoc = "5566";
  nf.unidRat = 1.25;

  TFerrov& ferrov = norm.ferrov;
  ferrov.tpTraf = ttMutuo;
  ferrov.trafMut = {tmOrigem, tmDestino, kChaveCTe};
  ferrov.fluxo = "FLX123";
  ferrov.idTrem = c.versao == ve200 ? "TREM1" : "";
  ferrov.vFrete = Money(9000);
  TFerroEnvCollectionItem& ferrovia = ferrov.ferroEnv.New();
  ferrovia.xNome = "FERROVIA PARCEIRA SA";
  ferrovia.IE = "123456789012";
  ferrovia.CNPJ = kCnpjSeguradora;
  ferrovia.cInt = "F2";
  ferrovia.enderFerro = {"RUA DOS TRILHOS", "1", "KM 2", "ESTACAO", 3304557, "RIO DE JANEIRO", 20010000, "RJ"};
  TDetVagCollectionItem& vagao = ferrov.detVag.New();
  vagao.nVag = 12345678;
  vagao.cap = Money(80);
  vagao.tpVag = "HFE";
  vagao.pesoR = Money(75.5);
  vagao.pesoBC = Money(76);

  // The tariff has six decimals and is passed as a plain number, not through Money.
  norm.duto = {12.345678, DateTime::Encode(2026, 12, 28), DateTime::Encode(2026, 12, 30)};
  // This insurance is the modal's own and is separate from norm.seg, which FillCargo fills; the
  // reader test checks that the two aren't mixed up.
  norm.multimodal = {"COTM-2026-1", inNegociavel, "SEGURADORA EXEMPLO", kCnpjSeguradora, "AP-9", "AV-9"};
}

void FillOS(TInfCTeNorm& norm) {
  norm.infServico.xDescServ = "FRETAMENTO DE ONIBUS";
  norm.infServico.qCarga = Money(44);
  TinfDocRefCollectionItem& papel = norm.infDocRef.New();
  papel.nDoc = "778899";
  papel.serie = "1";
  papel.subserie = "2";
  papel.dEmi = DateTime::Encode(2026, 12, 20);
  papel.vDoc = Money(500);
  // The second reference is a separate item with nothing but a key, while the first is identified
  // by number, series, date and value.
  norm.infDocRef.New().chBPe = kChaveBPe;
  norm.refCTeCanc = kChaveCTe2;
  TinfGTVeCollectionItem& gtve = norm.infGTVe.New();
  gtve.chCTe = kChaveCTe;
  TinfGTVeCompCollectionItem& comp = gtve.Comp.New();
  comp.tpComp = tcAdValorem;
  comp.vComp = Money(15.5);
  comp.xComp = "AD VALOREM";
}

void FillAnnexes(TCTe& cte, const DocumentCase& c) {
  TInfCteSub& sub = cte.infCTeNorm.infCteSub;
  sub.chCte = kChaveCTe;
  sub.indAlteraToma = c.modelo == 57 ? tiSim : tiNao;  // the CT-e OS has no such flag
  // Just one of the two references is set, so the other stays empty: the paper note for layout
  // 2.00, the key of an electronic note otherwise.
  if (c.versao == ve200) {
    sub.tomaICMS.refNF = {kCnpjTomador, "01", 1, 2, 4455, Money(321.5), DateTime::Encode(2026, 11, 30)};
  } else {
    sub.tomaICMS.refNFe = kChaveNFe;
  }
  // The model has both a single complement and a list of them. Both are filled, and the list gets
  // two keys so that more than one entry is covered.
  cte.infCteComp.chave = kChaveCTe;
  cte.infCteComp10.New().chCTe = kChaveCTe;
  cte.infCteComp10.New().chCTe = kChaveCTe2;
  cte.infCteAnu.chCTe = kChaveCTe2;
  cte.infCteAnu.dEmi = DateTime::Encode(2026, 12, 1);
  // The same field takes a CPF of 11 digits and a CNPJ of 14, so the length tells which of the two
  // it is.
  cte.autXML.New().CNPJCPF = kCpfAutorizado;
  cte.autXML.New().CNPJCPF = kCnpjResponsavel;
  cte.infRespTec = {kCnpjResponsavel, "RESPONSAVEL TECNICO", "suporte@software.example", "1130304050", 0, ""};
  // The key is a literal made of FillHeader's values: 35, 2612, the issuer's CNPJ, 57, 001,
  // 000004321, 1, 10293847 and the check digit 4. A change to one of them calls for a new key
  // here.
  cte.infCTeSupl.qrCodCTe = "https://qrcode.example/cte?chCTe=35261252601815000120570010000043211102938474&tpAmb=2";

  TdetGTV& gtv = cte.detGTV;
  TinfEspecieCollectionItem& especie = gtv.infEspecie.New();
  especie.tpEspecie = teNumerario;
  especie.vEspecie = 150000;
  especie.tpNumerario = tnEstrangeiro;
  especie.xMoedaEstr = "DOLAR";
  gtv.qCarga = 12.5;
  TinfVeiculoCollectionItem& carro = gtv.infVeiculo.New();
  carro.placa = "GHI9J87";
  carro.UF = "SP";
  carro.RNTRC = "12345678";

  if (c.signed_) {
    cte.signature.DigestValue = "AAAAAAAAAAAAAAAAAAAAAAAAAAA=";
    cte.signature.SignatureValue = "AAAA";
    cte.signature.X509Certificate = "AAAA";
  }
  if (c.processed) {
    TProcCTe& proc = cte.procCTe;
    proc.tpAmb = taHomologacao;
    proc.verAplic = "SP-CTe-2026";
    proc.chCTe = kChaveCTe;
    // 47 seconds after dhEmi, so the receipt follows the issue.
    proc.dhRecbto = DateTime::Encode(2026, 12, 28, 10, 31, 2);
    proc.nProt = "135260000012345";
    // The same text as the DigestValue of a signed case, so document and protocol agree; change
    // both together.
    proc.digVal = "AAAAAAAAAAAAAAAAAAAAAAAAAAA=";
    proc.cStat = 100;
    proc.xMotivo = "Autorizado o uso do CT-e";
    // CTe followed by the protocol number in nProt.
    proc.Id = "CTe135260000012345";
  }
}

}  // namespace

// Each list is filled by just one helper, so the order of these calls doesn't affect the order of
// items.
void Fill(TCTe& cte, const DocumentCase& c) {
  FillHeader(cte, c);
  FillParties(cte, c);
  FillValues(cte, c);
  FillCargo(cte.infCTeNorm);
  FillModals(cte.infCTeNorm, c);
  FillOS(cte.infCTeNorm);
  FillAnnexes(cte, c);
}

// Model 64 is tested first, so processed has no effect on it. Any model other than 64 and 67 is
// taken as the plain CT-e, and versao isn't consulted.
std::string SchemaOf(const DocumentCase& c) {
  if (c.modelo == 64) return "CTe/GTVe_v4.00.xsd";
  if (c.modelo == 67) return c.processed ? "CTe/procCTeOS_v4.00.xsd" : "CTe/cteOS_v4.00.xsd";
  return c.processed ? "CTe/procCTe_v4.00.xsd" : "CTe/cte_v4.00.xsd";
}

// Only the road modal has a schema of its own for model 67; the others ignore the model.
std::string ModalSchemaOf(TkfteModal modal, int modelo) {
  switch (modal) {
    case mdRodoviario:
      return modelo == 67 ? "CTe/cteModalRodoviarioOS_v4.00.xsd" : "CTe/cteModalRodoviario_v4.00.xsd";
    case mdAereo:
      return "CTe/cteModalAereo_v4.00.xsd";
    case mdAquaviario:
      return "CTe/cteModalAquaviario_v4.00.xsd";
    case mdFerroviario:
      return "CTe/cteModalFerroviario_v4.00.xsd";
    case mdDutoviario:
      return "CTe/cteModalDutoviario_v4.00.xsd";
    case mdMultimodal:
      return "CTe/cteMultiModal_v4.00.xsd";
  }
  // Reached only for a value that no case names; the empty text then means no schema.
  return {};
}

// Has to stay in step with ModalSchemaOf: both split the road modal on model 67 and return empty
// text for an unnamed value.
std::string ModalElementOf(TkfteModal modal, int modelo) {
  switch (modal) {
    case mdRodoviario:
      return modelo == 67 ? "rodoOS" : "rodo";
    case mdAereo:
      return "aereo";
    case mdAquaviario:
      return "aquav";
    case mdFerroviario:
      return "ferrov";
    case mdDutoviario:
      return "duto";
    case mdMultimodal:
      return "multimodal";
  }
  return {};
}

}  // namespace tarvo::cte::test
