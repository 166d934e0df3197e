/*
 * Builds one complete manifest and one closing event in memory for the DAMDFE tests. Manifesto
 * returns a fresh value on each call, so a test may change it freely, while AdicionaEncerramento
 * appends to the list it is given, and two calls leave two events. The two fit together through
 * kChave and through the manifest's protocol, which the event quotes. Tests compare many of these
 * values literally, so a change here has to be carried into their expected texts.
 */
#include "printing/damdfe/fixtures.h"

namespace tarvo::printing::damdfe::test {

// The data for road, air, water and rail is set whatever the modal is. `modal` decides only
// whether the water and rail lists are filled as well. A water manifest therefore still has
// plates, drivers and contracting parties, which lets a test check that unrelated modal data stays
// off the form.
mdfe::TMDFe Manifesto(mdfe::TModalMDFe modal) {
  mdfe::TMDFe m;
  m.infMDFe.Id = std::string("MDFe") + kChave;
  m.infMDFe.versao = 3.0;
  m.Ide.cUF = 35;
  m.Ide.tpAmb = taProducao;
  m.Ide.modelo = "58";
  m.Ide.serie = 1;
  m.Ide.nMDF = 123;
  m.Ide.modal = modal;
  m.Ide.dhEmi = DateTime::Encode(2026, 12, 28, 14, 30, 5);
  m.Ide.dhIniViagem = DateTime::Encode(2026, 12, 28, 16, 0, 0);
  m.Ide.UFIni = "SP";
  m.Ide.UFFim = "RS";
  m.Ide.infMunCarrega.New().xMunCarrega = "CAMPINAS";
  m.Ide.infMunCarrega.New().xMunCarrega = "JUNDIAI";
  m.Ide.infPercurso.New().UFPer = "PR";
  m.Ide.infPercurso.New().UFPer = "SC";
  m.emit.CNPJCPF = "11222333000181";
  m.emit.IE = "111222333444";
  m.emit.xNome = "TRANSPORTADORA EXEMPLO LTDA";
  m.emit.xFant = "EXEMPLO CARGAS";
  // The values are matched by position, so their order must follow the members of the address
  // type.
  m.emit.enderEmit = {"RUA DAS FLORES", "100",    "GALPAO 2", "CENTRO",     3509502,
                      "Campinas",       13015000, "SP",       "1932345678", "contato@exemplo.test"};

  auto& descarga = m.infDoc.infMunDescarga.New();
  descarga.cMunDescarga = 4314902;
  descarga.xMunDescarga = "PORTO ALEGRE";
  // This CT-e carries a transport unit, a cargo unit and dangerous goods; the second CT-e and the
  // NF-e have keys only. Unchanged, the three documents make three records in Documentos.
  auto& cte = descarga.infCTe.New();
  cte.chCTe = "35261211222333000181570010000004561000004561";
  auto& transp = cte.infUnidTransp.New();
  transp.idUnidTransp = "ABC1D23";
  transp.infUnidCarga.New().idUnidCarga = "CONT0001";
  auto& peri = cte.peri.New();
  peri.nONU = "1203";
  peri.xNomeAE = "GASOLINA";
  peri.xClaRisco = "3";
  peri.grEmb = "II";
  peri.qTotProd = "1000 L";
  peri.qVolTipo = "5 tambores";
  descarga.infCTe.New().chCTe = "35261211222333000181570010000004571000004572";
  descarga.infNFe.New().chNFe = "35261299888777000166550010000012341000012345";
  // These counts are typed in, not derived, and must be kept equal to the documents added above.
  m.tot.qCTe = 2;
  m.tot.qNFe = 1;
  m.tot.vCarga = 15432.10;
  m.tot.cUnid = uKG;
  m.tot.qCarga = 12500.5;
  m.lacres.New().nLacre = "LACRE-01";
  m.lacres.New().nLacre = "LACRE-02";
  m.infAdic.infCpl = "Carga fragil; Entregar em horario comercial";
  m.infMDFeSupl.qrCodMDFe = kQrCode;

  auto& seg = m.seg.New();
  seg.respSeg = mdfe::rsEmitente;
  // This is the responsible party's number, here the issuer's own, while CNPJ two lines below
  // belongs to the insurer.
  seg.CNPJCPF = "11222333000181";
  seg.xSeg = "SEGURADORA EXEMPLO";
  seg.CNPJ = "33444555000172";
  seg.nApol = "APOL-778899";
  seg.aver.New().nAver = "AVERB-0001";
  seg.aver.New().nAver = "AVERB-0002";

  mdfe::Trodo& rodo = m.rodo;
  rodo.infANTT.RNTRC = "12345678";
  rodo.infANTT.infCIOT.New() = {"111111111111", "11222333000181"};
  // One CIOT has a 14-digit holder and the other an 11-digit one, so both the CNPJ and the CPF
  // mask are put to use.
  rodo.infANTT.infCIOT.New() = {"222222222222", "12345678909"};
  rodo.infANTT.infContratante.New().CNPJCPF = "44555666000105";
  auto& vale = rodo.infANTT.valePed.disp.New();
  vale.CNPJForn = "55666777000140";
  vale.CNPJPg = "12345678909";
  vale.nCompra = "COMPRA-42";
  vale.vValePed = 1234.5;
  rodo.veicTracao.placa = "ABC1D23";
  rodo.veicTracao.RENAVAM = "12345678901";
  rodo.veicTracao.UF = "SP";
  rodo.veicTracao.condutor.New() = {"JOAO DA SILVA", "12345678909"};
  rodo.veicTracao.condutor.New() = {"MARIA SOUZA", "98765432100"};
  // The trailer has no owner of its own, so its RNTRC on the form comes from the manifest's
  // 12345678.
  auto& reboque = rodo.veicReboque.New();
  reboque.placa = "XYZ9A87";
  reboque.RENAVAM = "98765432109";
  reboque.UF = "PR";

  m.aereo = {"BR", "PTABC", "AB1234", "GRU", "POA", DateTime::Encode(2026, 12, 29)};
  m.aquav.irin = "PS7021ABCD";
  m.aquav.tpEmb = "01";
  m.aquav.cEmbar = "EMB001";
  m.aquav.xEmbar = "NAVIO EXEMPLO";
  m.aquav.nViagem = "V2026";
  m.aquav.cPrtEmb = "BRSSZ";
  m.aquav.cPrtDest = "BRRIG";
  if (modal == mdfe::moAquaviario) {
    m.aquav.infTermCarreg.New() = {"T0001", "TERMINAL SANTOS"};
    m.aquav.infTermDescarreg.New() = {"T0002", "TERMINAL RIO GRANDE"};
    m.aquav.infEmbComb.New().cEmbComb = "BALSA01";
    m.aquav.infUnidCargaVazia.New() = {"CV0001", ucULD};
    m.aquav.infUnidTranspVazia.New() = {"TV0001", utRodoReboque};
  }
  m.ferrov.xPref = "TR01";
  m.ferrov.dhTrem = DateTime::Encode(2026, 12, 28, 18, 0, 0);
  m.ferrov.xOri = "CPS";
  m.ferrov.xDest = "POA";
  m.ferrov.qVag = 2;
  if (modal == mdfe::moFerroviario) {
    auto& vag = m.ferrov.vag.New();
    vag.serie = "HFE";
    vag.nVag = 401;
    vag.nSeq = 1;
    vag.TU = 60.5;
    // The second wagon gets a number and nothing else, leaving its other fields at their defaults.
    // With it the list matches qVag, which is 2 even when no wagons are listed.
    m.ferrov.vag.New().nVag = 402;
  }

  m.procMDFe.nProt = "935260000012345";
  m.procMDFe.cStat = 100;
  m.procMDFe.dhRecbto = DateTime::Encode(2026, 12, 28, 14, 31, 0);
  return m;
}

void AdicionaEncerramento(mdfe::TEventoMDFe& evento, TkfnTipoAmbiente ambiente) {
  mdfe::TInfEventoCollectionItem& item = evento.Evento.New();
  mdfe::TInfEvento& e = item.InfEvento;
  // The Id repeats the event type, the key and the sequence number, so it has to change along with
  // tpEvento, chMDFe and nSeqEvento.
  e.Id = std::string("ID110112") + kChave + "01";
  e.tpEvento = teEncerramento;
  e.chMDFe = kChave;
  e.tpAmb = ambiente;
  e.dhEvento = DateTime::Encode(2026, 12, 30, 9, 15, 0);
  e.nSeqEvento = 1;
  e.versaoEvento = "3.00";
  e.detEvento.nProt = "935260000012345";
  e.detEvento.dtEnc = DateTime::Encode(2026, 12, 30);
  // The closing state is 43, but no issuing organ is set on the event. The dataset then falls back
  // on the key's state, 35, and the difference shows which of the two was used.
  e.detEvento.cUF = 43;
  e.detEvento.cMun = 4314902;
  item.RetInfEvento.cStat = 135;
  item.RetInfEvento.xMotivo = "Evento registrado e vinculado a MDF-e";
  // This differs from the manifest's protocol in detEvento, so a form that mixed up the two would
  // be noticed.
  item.RetInfEvento.nProt = "935260000099999";
  item.RetInfEvento.dhRegEvento = DateTime::Encode(2026, 12, 30, 9, 15, 30);
}

}  // namespace tarvo::printing::damdfe::test
