/*
 * Builds filled manifests for tests: a minimal road one, a complete one for a chosen modal and
 * version, and extra documents added to an existing one. Small helpers each fill one group of a
 * shared TMDFe, and the public functions chain them in a fixed order. The modal, the issuer type
 * and the layout version decide which groups appear, because some exist in only one layout or sit
 * elsewhere in the other. FillComplete also runs the writer once, since the QR code and the
 * protocol need the key that writing produces.
 */
#include "manifests.h"

#include "mdfe/document/writer.h"

namespace tarvo::test {

using namespace mdfe;

namespace {

void FillIssuer(TMDFe& mdfe) {
  Temit& emit = mdfe.emit;
  emit.CNPJCPF = kIssuerCnpj;
  emit.IE = "123.456.789.110";
  // The ampersand has to be escaped in XML, so this name exercises that in any written output.
  emit.xNome = "TRANSPORTES EXEMPLO & FILHOS LTDA";
  emit.xFant = "EXEMPLO";
  emit.enderEmit.xLgr = "RUA DAS FLORES";
  emit.enderEmit.nro = "100";
  emit.enderEmit.xCpl = "SALA 2";
  emit.enderEmit.xBairro = "CENTRO";
  emit.enderEmit.cMun = kSaoPaulo;
  emit.enderEmit.xMun = "SAO PAULO";
  // The postal code is held as a number, so 01001000 loses its leading zero here and an
  // eight-digit output has to pad it.
  emit.enderEmit.CEP = 1001000;
  emit.enderEmit.UF = "SP";
  emit.enderEmit.fone = "(11) 3333-4444";
  emit.enderEmit.email = "fiscal@example.com";
}

void FillIde(TMDFe& mdfe, TModalMDFe modal, TVersaoMDFe version) {
  // The model keeps the version as a number, so ve300 is stored as 3.0.
  mdfe.infMDFe.versao = VersaoMDFeToDbl(version);
  TIde& ide = mdfe.Ide;
  ide.cUF = 35;
  ide.tpAmb = taHomologacao;
  ide.tpEmit = teTransportadora;
  ide.modelo = "58";
  ide.serie = 1;
  ide.nMDF = 77;
  ide.cMDF = 34567812;
  ide.modal = modal;
  // A fixed moment instead of the current time keeps the written output the same from run to run.
  ide.dhEmi = DateTime::Encode(2024, 5, 10, 14, 30, 0);
  ide.tpEmis = teNormal;
  ide.procEmi = peAplicativoContribuinte;
  ide.verProc = "Tarvo 1.0";
  ide.UFIni = "SP";
  ide.UFFim = "PR";
  // New adds an item to the collection and returns a reference to it, so the assignments that
  // follow fill the item inside the manifest.
  TinfMunCarregaCollectionItem& carrega = ide.infMunCarrega.New();
  carrega.cMunCarrega = kSaoPaulo;
  carrega.xMunCarrega = "SAO PAULO";
}

// Holds the vehicle data that the minimal and the complete road manifest share; FillRoad adds the
// owner, capacities and other fields afterwards.
void FillTractor(TveicTracao& veic) {
  veic.placa = "ABC1D23";
  veic.tara = 8000;
  TcondutorCollectionItem& condutor = veic.condutor.New();
  condutor.xNome = "JOSE DA SILVA";
  condutor.CPF = kCpf;
  veic.tpRod = trCavaloMecanico;
  veic.tpCar = tcFechada;
}

// Returns the new item so that callers can add transport units and other details. Every call uses
// the same key, so repeated calls give documents with equal keys.
TinfCTeCollectionItem& AddCte(TinfMunDescargaCollectionItem& mun) {
  TinfCTeCollectionItem& cte = mun.infCTe.New();
  cte.chCTe = kCteKey;
  return cte;
}

// Counts one CT-e, which suits the minimal manifest as it stands; FillComplete corrects the counts
// when it adds other kinds of document.
void FillTotals(TMDFe& mdfe) {
  mdfe.tot.qCTe = 1;
  mdfe.tot.vCarga = 15234.56;
  mdfe.tot.cUnid = uKG;
  mdfe.tot.qCarga = 1250.1234;
}

// Serves the unit lists of CT-e, NF-e, CT, NF and transported manifests alike, so all of them have
// to stay compatible with this collection type.
void FillTransportUnit(TinfUnidTranspCTeCollection& units) {
  TinfUnidTranspCollectionItem& unit = units.New();
  unit.tpUnidTransp = utRodoReboque;
  unit.idUnidTransp = "XYZ9K87";
  unit.lacUnidTransp.New().nLacre = "LT-001";
  TinfUnidCargaCollectionItem& cargo = unit.infUnidCarga.New();
  cargo.tpUnidCarga = ucContainer;
  cargo.idUnidCarga = "CONT1234567";
  cargo.lacUnidCarga.New().nLacre = "LC-002";
  // The cargo unit's share, 1.5, differs from the 2.25 of the transport unit around it, so a
  // mix-up of the two levels shows in the output.
  cargo.qtdRat = 1.5;
  unit.qtdRat = 2.25;
}

void FillDangerousGoods(TPeriCTeCollection& goods) {
  TPeriCollectionItem& peri = goods.New();
  peri.nONU = "1203";
  peri.xNomeAE = "GASOLINA";
  peri.xClaRisco = "3";
  peri.grEmb = "II";
  peri.qTotProd = "100 L";
  peri.qVolTipo = "2 TAMBORES";
}

void FillRoad(TMDFe& mdfe, bool layout3) {
  Trodo& rodo = mdfe.rodo;
  // The toll voucher sits under infANTT in layout 3 and directly under rodo in the older one.
  // Binding a reference once lets the lines below fill either place.
  TvalePed& vale = layout3 ? rodo.infANTT.valePed : rodo.valePed;
  TdispCollectionItem& disp = vale.disp.New();
  disp.CNPJForn = kOtherCnpj;
  // The payer is a person's number (CPF) in layout 3 and a company's (CNPJ) in the older layout,
  // so both lengths go through the same field.
  disp.CNPJPg = layout3 ? kOtherCpf : kThirdCnpj;
  disp.nCompra = "998877";
  if (layout3) {
    disp.vValePed = 45.9;
    disp.tpValePed = tvpTAG;
    vale.categCombVeic = tcVeicCom3Eixos;
    TinfANTT& antt = rodo.infANTT;
    antt.RNTRC = "12345678";
    TinfCIOTCollectionItem& ciot = antt.infCIOT.New();
    ciot.CIOT = "123456789012";
    ciot.CNPJCPF = kIssuerCnpj;
    TinfContratanteCollectionItem& contratante = antt.infContratante.New();
    contratante.xNome = "CONTRATANTE EXEMPLO";
    contratante.CNPJCPF = kThirdCnpj;
    contratante.infContrato.NroContrato = "CT-2024-01";
    contratante.infContrato.vContratoGlobal = 100000;
    // The second contractor has only a foreign identifier, which covers the case with neither CPF
    // nor CNPJ.
    antt.infContratante.New().idEstrangeiro = "EXT-998";
    TinfPagCollectionItem& pag = antt.infPag.New();
    pag.xNome = "CONTRATANTE EXEMPLO";
    pag.CNPJCPF = kThirdCnpj;
    // The amounts agree with each other: the single component of 2500 equals the contract value,
    // and the advance of 500 plus one instalment of 2000 gives 2500 again.
    TCompCollectionItem& comp = pag.Comp.New();
    comp.tpComp = tcOutros;
    comp.vComp = 2500;
    comp.xComp = "FRETE";
    pag.vContrato = 2500;
    // Has to be assigned, because a new payment starts with tiSim.
    pag.indAltoDesemp = tiNao;
    pag.indPag = ipPrazo;
    pag.vAdiant = 500;
    pag.indAntecipaAdiant = tiSim;
    TInfPrazoCollectionItem& prazo = pag.infPrazo.New();
    prazo.nParcela = 1;
    prazo.dVenc = DateTime::Encode(2024, 6, 10);
    prazo.vParcela = 2000;
    pag.tpAntecip = taPermiteAntecipar;
    pag.infBanc.codBanco = "001";
    pag.infBanc.codAgencia = "1234";
    // The second payment is settled by PIX instead of bank and agency, and keeps the defaults for
    // whatever is not set here.
    TinfPagCollectionItem& pix = antt.infPag.New();
    pix.CNPJCPF = kCpf;
    pix.Comp.New().vComp = 100;
    pix.vContrato = 100;
    pix.infBanc.PIX = "pix@example.com";
    rodo.lacRodo.New().nLacre = "LR-100";
  } else {
    // In the older layout these two are single fields of rodo; layout 3 holds them under infANTT,
    // with CIOT as a list.
    rodo.RNTRC = "12345678";
    rodo.CIOT = "123456789012";
  }
  TveicTracao& veic = rodo.veicTracao;
  FillTractor(veic);
  veic.cInt = "T01";
  veic.RENAVAM = "123456789";
  veic.capKG = 30000;
  veic.capM3 = 90;
  // The tractor's owner is identified by a CPF and the trailer's, below, by a CNPJ, so both forms
  // of owner are covered.
  veic.prop.CNPJCPF = kOtherCpf;
  veic.prop.RNTRC = "87654321";
  veic.prop.xNome = "PROPRIETARIO AUTONOMO";
  veic.prop.IE = "ISENTO";
  veic.prop.UF = "MG";
  veic.prop.tpProp = tpTACIndependente;
  veic.UF = "SP";
  TveicReboqueCollectionItem& reboque = rodo.veicReboque.New();
  reboque.cInt = "R01";
  reboque.placa = "DEF4G56";
  reboque.RENAVAM = "98765432101";
  reboque.tara = 6000;
  reboque.capKG = 25000;
  reboque.capM3 = 80;
  reboque.prop.CNPJCPF = kThirdCnpj;
  reboque.prop.RNTRC = "11223344";
  reboque.prop.xNome = "LOCADORA DE REBOQUES";
  reboque.prop.IE = "123456789";
  reboque.prop.UF = "PR";
  reboque.prop.tpProp = tpOutros;
  reboque.tpCar = tcGraneleira;
  reboque.UF = "PR";
  rodo.codAgPorto = "AG-77";
}

void FillAir(TMDFe& mdfe) {
  Taereo& aereo = mdfe.aereo;
  aereo.nac = "PR";
  aereo.matr = "ABC123";
  aereo.nVoo = "AB1234";
  aereo.cAerEmb = "SBGR";
  aereo.cAerDes = "SBCT";
  aereo.dVoo = DateTime::Encode(2024, 5, 11);
}

void FillWaterway(TMDFe& mdfe, bool layout3) {
  Taquav& aquav = mdfe.aquav;
  // The shipping agency's number is filled only for the older layout; the rest of the group is the
  // same in both.
  if (!layout3) aquav.CNPJAgeNav = kOtherCnpj;
  aquav.irin = "PP1234";
  aquav.tpEmb = "01";
  aquav.cEmbar = "EMB01";
  aquav.xEmbar = "NAVIO EXEMPLO";
  aquav.nViagem = "123";
  aquav.cPrtEmb = "BRSSZ";
  aquav.cPrtDest = "BRPNG";
  aquav.prtTrans = "ITAJAI";
  aquav.tpNav = tnCabotagem;
  TinfTermCarregCollectionItem& carreg = aquav.infTermCarreg.New();
  carreg.cTermCarreg = "T0001";
  carreg.xTermCarreg = "TERMINAL SUL";
  TinfTermDescarregCollectionItem& descarreg = aquav.infTermDescarreg.New();
  descarreg.cTermDescarreg = "T0002";
  descarreg.xTermDescarreg = "TERMINAL NORTE";
  TinfEmbCombCollectionItem& comb = aquav.infEmbComb.New();
  comb.cEmbComb = "B01";
  comb.xBalsa = "BALSA 1";
  TinfUnidCargaVaziaCollectionItem& carga = aquav.infUnidCargaVazia.New();
  carga.idUnidCargaVazia = "CONT0000001";
  carga.tpUnidCargaVazia = ucPallet;
  TinfUnidTranspVaziaCollectionItem& transp = aquav.infUnidTranspVazia.New();
  transp.idUnidTranspVazia = "GHI7J89";
  transp.tpUnidTranspVazia = utRodoReboque;
}

void FillRail(TMDFe& mdfe) {
  Tferrov& ferrov = mdfe.ferrov;
  ferrov.xPref = "K12";
  ferrov.dhTrem = DateTime::Encode(2024, 5, 11, 6, 0, 0);
  ferrov.xOri = "SPO";
  ferrov.xDest = "CWB";
  // Has to agree with the number of wagons added below, which is one.
  ferrov.qVag = 1;
  TvagCollectionItem& vag = ferrov.vag.New();
  vag.pesoBC = 55.5;
  vag.pesoR = 60.125;
  vag.tpVag = "HFE";
  vag.serie = "ABC";
  vag.nVag = 1234567;
  vag.nSeq = 1;
  vag.TU = 70;
}

void FillClosingGroups(TMDFe& mdfe, bool layout3) {
  // Insurance, main product and technical contact are filled only for layout 3. The seals,
  // authorised readers and additional information after this block are filled for both layouts.
  if (layout3) {
    TSegCollectionItem& seg = mdfe.seg.New();
    seg.respSeg = rsTomadorServico;
    seg.CNPJCPF = kThirdCnpj;
    seg.xSeg = "SEGURADORA EXEMPLO";
    seg.CNPJ = kOtherCnpj;
    seg.nApol = "APL-123";
    seg.aver.New().nAver = "AV-1";
    // A second entry under the same policy covers the repeated element.
    seg.aver.New().nAver = "AV-2";
    TprodPred& prod = mdfe.prodPred;
    prod.tpCarga = tcCargaGeral;
    prod.xProd = "PECAS AUTOMOTIVAS";
    prod.cEAN = "7891234567895";
    prod.NCM = "87089990";
    // Loading is located by postal code and unloading by coordinates, so each way of giving a
    // place occurs once. Both coordinates are negative, which covers the sign as well.
    prod.infLocalCarrega.CEP = 1001000;
    prod.infLocalDescarrega.latitude = -25.428954;
    prod.infLocalDescarrega.longitude = -49.267137;
    mdfe.infRespTec.CNPJ = kThirdCnpj;
    mdfe.infRespTec.xContato = "SUPORTE";
    mdfe.infRespTec.email = "suporte@example.com";
    mdfe.infRespTec.fone = "4133334444";
  }
  mdfe.lacres.New().nLacre = "LACRE-1";
  mdfe.autXML.New().CNPJCPF = kCpf;
  mdfe.infAdic.infAdFisco = "INFORMACAO AO FISCO";
  // The angle brackets are text, not markup, and have to come out escaped.
  mdfe.infAdic.infCpl = "Entregar <antes> das 18h";
}

// Assigns the signature fields directly, without signing anything, so the values do not follow
// changes in the manifest's content.
void FillSignature(TMDFe& mdfe) {
  mdfe.signature.DigestValue = "KSP2+jZhRYbqCbRCS0OJFcwbm2c=";
  mdfe.signature.SignatureValue = "bWFkZS11cCBzaWduYXR1cmUgdmFsdWUgZm9yIHRlc3RzLCBub3QgYSByZWFsIG9uZQ==";
  mdfe.signature.X509Certificate = "bWFkZS11cCBjZXJ0aWZpY2F0ZSBieXRlcw==";
}

// Leaves out chMDFe, because the key is not known until the manifest has been written;
// FillComplete sets it at its end.
void FillProtocol(TMDFe& mdfe) {
  TProcMDFe& prot = mdfe.procMDFe;
  prot.tpAmb = taHomologacao;
  prot.verAplic = "SVRS202405";
  prot.dhRecbto = DateTime::Encode(2024, 5, 10, 14, 31, 5);
  prot.nProt = "941240000012345";
  // The same text as DigestValue in FillSignature, so the two digests agree; change them together.
  prot.digVal = "KSP2+jZhRYbqCbRCS0OJFcwbm2c=";
  prot.cStat = 100;
  prot.xMotivo = "Autorizado o uso do MDF-e";
  prot.cMsg = 200;
  prot.xMsg = "Mensagem do Fisco & aviso";
}

}  // namespace

// Gives one road manifest with one city and one CT-e. It does not run the writer and sets no
// signature, QR code or protocol.
void FillMinimal(TMDFe& mdfe, TVersaoMDFe version) {
  FillIde(mdfe, moRodoviario, version);
  FillIssuer(mdfe);
  FillTractor(mdfe.rodo.veicTracao);
  TinfMunDescargaCollectionItem& mun = mdfe.infDoc.infMunDescarga.New();
  mun.cMunDescarga = kCuritiba;
  mun.xMunDescarga = "CURITIBA";
  AddCte(mun);
  FillTotals(mdfe);
}

void FillComplete(TMDFe& mdfe, TModalMDFe modal, TVersaoMDFe version, bool processed) {
  // Any version other than ve300 is treated as the older layout throughout.
  const bool layout3 = version == ve300;
  FillIde(mdfe, modal, version);
  TIde& ide = mdfe.Ide;
  ide.tpTransp = ttETC;
  ide.infPercurso.New().UFPer = "RJ";
  ide.dhIniViagem = DateTime::Encode(2024, 5, 11, 6, 0, 0);
  ide.indCanalVerde = tiSim;
  ide.indCarregaPosterior = tiSim;
  // The rail manifest is issued by the owner of the goods, so it carries NF-e.
  if (modal == moFerroviario) ide.tpEmit = teTranspCargaPropria;
  FillIssuer(mdfe);
  switch (modal) {
    case moRodoviario:
      FillRoad(mdfe, layout3);
      break;
    case moAereo:
      FillAir(mdfe);
      break;
    case moAquaviario:
      FillWaterway(mdfe, layout3);
      break;
    case moFerroviario:
      FillRail(mdfe);
      break;
  }

  TinfMunDescargaCollectionItem& mun = mdfe.infDoc.infMunDescarga.New();
  mun.cMunDescarga = kCuritiba;
  mun.xMunDescarga = "CURITIBA";
  // The issuer type set above decides between CT-e and NF-e. With the values used here, only the
  // rail modal takes the NF-e branch.
  if (ide.tpEmit == teTransportadora) {
    TinfCTeCollectionItem& cte = AddCte(mun);
    cte.SegCodBarra = "123456789012345678901234567890123456";
    cte.indReentrega = layout3 ? "1" : "";
    FillTransportUnit(cte.infUnidTransp);
    if (layout3) FillDangerousGoods(cte.peri);
    // Partial delivery, 4.5 out of 10, is filled only for air manifests in layout 3.
    if (layout3 && modal == moAereo) {
      cte.infEntregaParcial.qtdTotal = 10;
      cte.infEntregaParcial.qtdParcial = 4.5;
    }
    if (!layout3) {
      TinfCTCollectionItem& ct = mun.infCT.New();
      ct.nCT = "4455";
      ct.serie = 2;
      ct.subser = 1;
      ct.dEmi = DateTime::Encode(2024, 5, 9);
      ct.vCarga = 1000.5;
      FillTransportUnit(ct.infUnidTransp);
    }
  } else {
    TinfNFeCollectionItem& nfe = mun.infNFe.New();
    nfe.chNFe = kNfeKey;
    nfe.indReentrega = layout3 ? "1" : "";
    FillTransportUnit(nfe.infUnidTransp);
    if (layout3) FillDangerousGoods(nfe.peri);
    if (!layout3) {
      TinfNFCollectionItem& nf = mun.infNF.New();
      nf.CNPJ = kOtherCnpj;
      nf.UF = "SP";
      nf.nNF = 4567;
      nf.serie = 1;
      nf.dEmi = DateTime::Encode(2024, 5, 8);
      nf.vNF = 321.09;
      nf.PIN = 1234567;
      FillTransportUnit(nf.infUnidTransp);
    }
  }
  // Waterway manifests list a transported manifest in addition to the CT-e added above, so their
  // totals count one of each.
  if (modal == moAquaviario) {
    TinfMDFeTranspCollectionItem& transp = mun.infMDFeTransp.New();
    transp.chMDFe = kMdfeKey;
    transp.indReentrega = layout3 ? "1" : "";
    FillTransportUnit(transp.infUnidTransp);
    if (layout3) FillDangerousGoods(transp.peri);
  }

  FillTotals(mdfe);
  // FillTotals has already counted one CT-e, so a manifest that carries an NF-e moves that count
  // across. This has to come after FillTotals, which would otherwise set qCTe back to 1.
  if (ide.tpEmit != teTransportadora) {
    mdfe.tot.qCTe = 0;
    mdfe.tot.qNFe = 1;
  }
  if (modal == moAquaviario) mdfe.tot.qMDFe = 1;
  if (!layout3) {
    mdfe.tot.qCT = 1;
    mdfe.tot.qNF = 1;
  }
  FillClosingGroups(mdfe, layout3);
  FillSignature(mdfe);
  if (processed) FillProtocol(mdfe);
  // The QR code names the key, which the first write computes.
  TMDFeW writer(mdfe);
  // Run for its effect on the model: it sets infMDFe.Id. Dropping the first four characters of Id
  // leaves the bare key used below, and an Id shorter than that would make substr throw.
  writer.GerarXml();
  mdfe.infMDFeSupl.qrCodMDFe =
      "https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=" + mdfe.infMDFe.Id.substr(4) + "&tpAmb=2";
  // Taken from the same Id as the QR code, so the protocol, the QR code and the manifest all name
  // one key.
  if (processed) mdfe.procMDFe.chMDFe = mdfe.infMDFe.Id.substr(4);
}

void AddDocuments(TMDFe& mdfe, int count) {
  // Needs a manifest that already has an unloading city, so FillMinimal or FillComplete must run
  // first. A count of zero or less adds nothing, and the totals keep the values they had.
  TinfMunDescargaCollectionItem& mun = mdfe.infDoc.infMunDescarga[0];
  for (int i = 0; i < count; ++i) {
    // Both branches below set this pointer before it is used, which lets one call fill the units
    // of whichever document was added.
    TinfUnidTranspCTeCollection* units = nullptr;
    if (mdfe.Ide.tpEmit == teTransportadora) {
      TinfCTeCollectionItem& cte = AddCte(mun);
      units = &cte.infUnidTransp;
    } else {
      TinfNFeCollectionItem& nfe = mun.infNFe.New();
      nfe.chNFe = kNfeKey;
      units = &nfe.infUnidTransp;
    }
    FillTransportUnit(*units);
  }
}

}  // namespace tarvo::test
