/*
 * Builds complete CT-e models in memory for the form tests. RoadCTe fills the common base; the
 * air, water and service documents start from a copy of it and change or add what their kind
 * needs, so whatever they do not touch is still the road CT-e's. SetKey runs last in each, because
 * the Id and the QR code text are worked out from the number and model set before it.
 */
#include "printing/dacte/sample_documents.h"

#include "foundation/fiscal/access_key.h"
#include "foundation/values/date_time.h"

namespace tarvo::printing::dacte::test {

using namespace tarvo::cte;

// Only the number, model and tpEmis vary, so a test can work out a key again and look for it in
// the print: SampleKey(1003, 55) is the last document of RoadCTe. State, CNPJ and series match
// that CT-e's issuer and ide.
std::string SampleKey(int numero, int modelo, int tpEmis) {
  return GerarChaveAcesso(35, DateTime::Encode(2026, 12, 28), "11222333000181", 1, numero, tpEmis, 12345678, modelo);
}

// Call it again after changing nCT or modelo, as the Id and the QR text hold copies of the key. A
// model still at 0 counts as 57.
void SetKey(TCTe& cte, int tpEmis) {
  const std::string key = SampleKey(cte.ide.nCT, cte.ide.modelo == 0 ? 57 : cte.ide.modelo, tpEmis);
  cte.infCTe.Id = "CTe" + key;
  cte.infCTeSupl.qrCodCTe = "https://nfe.fazenda.sp.gov.br/CTeConsulta/qrCode?chCTe=" + key + "&tpAmb=1";
}

namespace {

// The address is passed apart from the party because its member has another name in each party
// type (enderReme, enderDest and so on). Only name, document, city and UF differ between the
// parties filled here; a search for the street or phone cannot tell them apart.
template <typename Party, typename Address>
void Fill(Party& party, Address& address, std::string name, std::string doc, std::string city, std::string uf) {
  party.xNome = std::move(name);
  party.CNPJCPF = std::move(doc);
  party.IE = "123456789012";
  party.fone = "1133334444";
  address.xLgr = "RUA DAS ACÁCIAS";
  address.nro = "120";
  address.xCpl = "GALPÃO 3";
  address.xBairro = "DISTRITO INDUSTRIAL";
  address.cMun = 3550308;
  address.xMun = std::move(city);
  // Held as a number, so the leading zero is missing: 1310100 is printed as 01310-100.
  address.CEP = 1310100;
  address.UF = std::move(uf);
  address.xPais = "BRASIL";
}

}  // namespace

TCTe RoadCTe() {
  TCTe cte;
  cte.infCTe.versao = 4.00;
  TIde& ide = cte.ide;
  ide.cUF = 35;
  ide.CFOP = 5353;
  ide.natOp = "PRESTAÇÃO DE SERVIÇO DE TRANSPORTE";
  ide.modelo = 57;
  ide.serie = 1;
  ide.nCT = 4321;
  ide.dhEmi = DateTime::Encode(2026, 12, 28, 14, 7, 9);
  ide.tpEmis = teNormal;
  ide.tpAmb = taProducao;
  ide.modal = mdRodoviario;
  ide.cMunIni = 3550308, ide.xMunIni = "SÃO PAULO", ide.UFIni = "SP";
  ide.cMunFim = 3304557, ide.xMunFim = "RIO DE JANEIRO", ide.UFFim = "RJ";
  // The sender takes the service, so the road CT-e needs no taker of its own.
  ide.toma03.Toma = tmRemetente;

  cte.emit.CNPJ = "11222333000181";
  cte.emit.IE = "111222333444";
  cte.emit.xNome = "TRANSPORTADORA EXEMPLO DE CARGAS LTDA";
  TEnderEmit& ender = cte.emit.enderEmit;
  ender.xLgr = "AVENIDA DOS TRANSPORTES";
  ender.nro = "1500";
  ender.xBairro = "VILA LOGÍSTICA";
  ender.cMun = 3550308, ender.xMun = "SÃO PAULO", ender.CEP = 2011000, ender.UF = "SP";
  ender.fone = "1140028922";

  Fill(cte.rem, cte.rem.enderReme, "INDÚSTRIA DE MÓVEIS PAULISTA S.A.", "22333444000172", "SÃO PAULO", "SP");
  Fill(cte.dest, cte.dest.enderDest, "COMÉRCIO CARIOCA DE DECORAÇÃO LTDA", "33444555000163", "RIO DE JANEIRO", "RJ");
  Fill(cte.exped, cte.exped.enderExped, "ARMAZÉNS GERAIS DO VALE LTDA", "44555666000154", "JUNDIAÍ", "SP");
  // An 11-digit CPF in the field where the other parties have a 14-digit CNPJ, so one document
  // exercises both formats.
  Fill(cte.receb, cte.receb.enderReceb, "CENTRO DE DISTRIBUIÇÃO NITERÓI", "12345678909", "NITERÓI", "RJ");

  cte.vPrest.vTPrest = Currency::FromDouble(1532.75);
  cte.vPrest.vRec = Currency::FromDouble(1532.75);
  // The components add up to the total above: 1200.00 + 82.75 + 250.00 = 1532.75. Change them
  // together.
  for (const auto& [name, value] :
       {std::pair{"FRETE PESO", 1200.0}, std::pair{"PEDÁGIO", 82.75}, std::pair{"GRIS", 250.0}}) {
    TCompCollectionItem& comp = cte.vPrest.Comp.Add();
    comp.xNome = name;
    comp.vComp = Currency::FromDouble(value);
  }
  cte.imp.ICMS.SituTrib = cst00;
  cte.imp.ICMS.ICMS00.vBC = Currency::FromDouble(1532.75);
  cte.imp.ICMS.ICMS00.pICMS = Currency::FromDouble(12);
  // 12% of the base: 1532.75 x 0.12 = 183.93.
  cte.imp.ICMS.ICMS00.vICMS = Currency::FromDouble(183.93);

  TInfCarga& carga = cte.infCTeNorm.infCarga;
  carga.vCarga = Currency::FromDouble(48750.9);
  carga.proPred = "MÓVEIS DE MADEIRA";
  carga.xOutCat = "EMBALADOS EM CAIXAS";
  for (const auto& [unit, kind, value] : {std::tuple{uKG, "PESO BRUTO", 1830.5}, std::tuple{uM3, "CUBAGEM", 12.4},
                                          std::tuple{uUNIDADE, "CAIXAS", 64.0}}) {
    TInfQCollectionItem& q = carga.infQ.Add();
    q.cUnid = unit;
    q.tpMed = kind;
    q.qCarga = Currency::FromDouble(value);
  }
  // Numbers 1000 to 1003, all of model 55. Tests that need more documents add theirs from 2000 up,
  // so the keys do not repeat.
  for (int i = 0; i < 4; ++i) cte.infCTeNorm.infDoc.infNFe.Add().chave = SampleKey(1000 + i, 55);
  cte.infCTeNorm.rodo.RNTRC = "12345678";
  cte.compl_.xObs = "ENTREGA AGENDADA;RECEBIMENTO DAS 8H ÀS 17H";
  TObsContCollectionItem& field = cte.compl_.ObsCont.Add();
  field.xCampo = "PEDIDO";
  field.xTexto = "PC-2026-0815";

  cte.procCTe.cStat = 100;
  cte.procCTe.xMotivo = "Autorizado o uso do CT-e";
  cte.procCTe.nProt = "135260000012345";
  cte.procCTe.dhRecbto = DateTime::Encode(2026, 12, 28, 14, 8, 30);
  SetKey(cte);
  return cte;
}

TCTe AirCTe() {
  TCTe cte = RoadCTe();
  cte.ide.modal = mdAereo;
  TAereo& aereo = cte.infCTeNorm.aereo;
  aereo.nMinu = 123456;
  aereo.nOCA = "98765432101";
  aereo.xLAgEmi = "AGÊNCIA GUARULHOS";
  aereo.IdT = "CC-778";
  aereo.tarifa.CL = "G";
  aereo.tarifa.cTar = "0042";
  aereo.tarifa.vTar = Currency::FromDouble(3.8);
  cte.compl_.fluxo.xOrig = "GRU";
  // One stop between the ends, giving the route GRU, BSB, GIG.
  cte.compl_.fluxo.pass.Add().xPass = "BSB";
  cte.compl_.fluxo.xDest = "GIG";
  cte.compl_.xCaracAd = "CARGA FRÁGIL";
  cte.compl_.xCaracSer = "ENTREGA EXPRESSA";
  // Neither the number nor the model has changed, so this gives the road CT-e's key again.
  SetKey(cte);
  return cte;
}

TCTe WaterCTe() {
  TCTe cte = RoadCTe();
  cte.ide.modal = mdAquaviario;
  TAquav& aquav = cte.infCTeNorm.aquav;
  aquav.prtEmb = "SANTOS";
  aquav.prtDest = "MANAUS";
  aquav.xNavio = "NAVIO ESTRELA DO NORTE";
  // Two barges, so that a form has a list to print and not a single name.
  aquav.balsa.Add().xBalsa = "BALSA 1";
  aquav.balsa.Add().xBalsa = "BALSA 2";
  aquav.vPrest = Currency::FromDouble(1500);
  aquav.vAFRMM = Currency::FromDouble(375);
  aquav.tpNav = tnCabotagem;
  aquav.direc = drNorte;
  SetKey(cte);
  return cte;
}

TCTe ServiceCTe() {
  TCTe cte = RoadCTe();
  // The model is part of the key, so this document's key differs from the road CT-e's although the
  // number is the same.
  cte.ide.modelo = 67;
  cte.ide.CFOP = 5357;
  cte.ide.natOp = "TRANSPORTE DE PESSOAS";
  cte.ide.infPercurso.Add().UFPer = "MG";
  cte.ide.infPercurso.Add().UFPer = "RJ";
  // The sender and recipient copied from RoadCTe stay in the model beside this taker. The A5 test
  // relies on that: it checks that their names are not printed for model 67.
  Fill(cte.toma, cte.toma.enderToma, "ASSOCIAÇÃO DE TURISMO DO LITORAL", "55666777000145", "SANTOS", "SP");
  cte.infCTeNorm.infServico.xDescServ = "FRETAMENTO EVENTUAL DE ÔNIBUS PARA EXCURSÃO";
  cte.infCTeNorm.infServico.qCarga = Currency::FromInt(42);
  cte.infCTeNorm.rodoOS.TAF = "123456789012";
  cte.infCTeNorm.rodoOS.veic.placa = "ABC1D23";
  cte.infCTeNorm.rodoOS.veic.RENAVAM = "12345678901";
  cte.imp.infTribFed.vPIS = Currency::FromDouble(9.96);
  cte.imp.infTribFed.vCOFINS = Currency::FromDouble(45.98);
  // This insurance goes into the general `seg` list, not into the multimodal group.
  TSegCollectionItem& seg = cte.infCTeNorm.seg.Add();
  seg.respSeg = rsEmitenteCTe;
  seg.xSeg = "SEGURADORA MODELO S.A.";
  seg.nApol = "AP-2026-77";
  SetKey(cte);
  return cte;
}

}  // namespace tarvo::printing::dacte::test
