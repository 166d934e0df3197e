// The datasets that the templates read, filled from manifests and events.
#include "printing/damdfe/datasets.h"

#include <gtest/gtest.h>

#include "printing/damdfe/fixtures.h"
#include "support/tools.h"

namespace tarvo::printing::damdfe {
namespace {

// The dataset must exist, as the pointer from Find is used without a test. Records count from 0.
// Only the text of a value is returned, so numeric fields are read through `integer` or `currency`
// instead.
std::string Text(const DAMDFeDatasets& ds, std::string_view dataset, std::string_view field, int record = 0) {
  return ds.Find(dataset)->Value(record, field).text;
}

// Fills fresh datasets from the manifest as it stands now. A test that alters the manifest
// afterwards calls this again to see the change.
DAMDFeDatasets Loaded(const mdfe::TMDFe& m, ConfiguracaoDados config = {}) {
  DAMDFeDatasets ds;
  ds.CarregaDados(m, config);
  return ds;
}

TEST(DamdfeDatasets, IdentificationAndIssuer) {
  mdfe::TMDFe m = test::Manifesto();
  // The accents and the apostrophe must both go and the letters become capitals, which gives "SAO
  // JOAO DALIANCA" below.
  m.emit.enderEmit.xMun = "São João d'Aliança";
  m.infAdic.infCpl = "  primeira ;segunda;  terceira  ";
  const DAMDFeDatasets ds = Loaded(m);
  EXPECT_EQ(Text(ds, "Identificacao", "Id"), test::kChave);
  EXPECT_EQ(Text(ds, "Identificacao", "Chave"), "3526 1211 2223 3300 0181 5800 1000 0001 2311 2345 6780");
  EXPECT_EQ(Text(ds, "Identificacao", "serie"), "001");
  EXPECT_EQ(Text(ds, "Identificacao", "nMDF"), "000.000.123");
  EXPECT_EQ(ds.Find("Identificacao")->Value(0, "modal").integer, 1);
  EXPECT_EQ(Text(ds, "Identificacao", "Protocolo"), "935260000012345   28/12/2026 14:31:00");
  // The observations are cut at each semicolon and every piece is trimmed and closed with a line
  // break, the last one too. The seals in Lacres are joined differently, with "; " between them
  // and nothing after the last.
  EXPECT_EQ(Text(ds, "Identificacao", "OBS"), "primeira\r\nsegunda\r\nterceira\r\n");
  EXPECT_EQ(Text(ds, "Identificacao", "Lacres"), "LACRE-01; LACRE-02");
  EXPECT_EQ(Text(ds, "Identificacao", "qDescPeso"), "PESO TOTAL (Kg)");
  // Currency is scaled by 10,000: the fixture's 15432.10 becomes 154321000. Comparing the scaled
  // integer avoids any rounding of a floating-point value.
  EXPECT_EQ(ds.Find("Identificacao")->Value(0, "vCarga").currency, Currency::FromScaled(154321000));
  EXPECT_EQ(Text(ds, "Emitente", "CNPJ"), "11.222.333/0001-81");
  EXPECT_EQ(Text(ds, "Emitente", "xMun"), "SAO JOAO DALIANCA");
  EXPECT_EQ(Text(ds, "Emitente", "CEP"), "13015-000");
  EXPECT_EQ(Text(ds, "Parametros", "Versao"), "3.00");
  EXPECT_EQ(Text(ds, "Parametros", "Sistema"), kSistemaPadrao);
  EXPECT_EQ(ds.Find("MunCarrega")->RecordCount(), 2);
  EXPECT_EQ(Text(ds, "Percurso", "UFPer", 1), "SC");

  // The issuer's post code is optional: none prints blank, not "00000-000".
  m.emit.enderEmit.CEP = 0;
  EXPECT_EQ(Text(Loaded(m), "Emitente", "CEP"), "");
}

TEST(DamdfeDatasets, StatusTextFollowsTheFirstRuleThatApplies) {
  struct Case {
    const char* why;
    TkfnTipoEmissao tpEmis;
    std::string nProt;
    std::string protocolo;
    std::string expected;
  };
  // Taken together the cases give this order: contingency with neither protocol, then the
  // printer's own text if it is not empty, then the manifest's protocol with its date, and last
  // the notice of no authorisation. A text of three blanks counts as not empty, so it beats a real
  // protocol. The contingency text shows the issue time, 14:30:05, while the authorised one shows
  // the receipt time, 14:31:00.
  const Case cases[] = {
      {"contingency without any protocol", teContingencia, "", "",
       "Impressão em contingência. Obrigatória a autorização em 168 horas após esta impressão (28/12/2026 14:30:05)"},
      {"contingency once authorised", teContingencia, "935260000012345", "", "935260000012345   28/12/2026 14:31:00"},
      {"the printer's setting wins, blanks count", teNormal, "935260000012345", "   ", "   "},
      {"no authorisation", teNormal, "", "", "MDFe sem Autorização de Uso da SEFAZ"},
  };
  for (const Case& c : cases) {
    mdfe::TMDFe m = test::Manifesto();
    m.Ide.tpEmis = c.tpEmis;
    // Only the number is replaced; the fixture's receipt date and status 100 remain. The last case
    // thus shows that an empty nProt alone makes the manifest count as unauthorised.
    m.procMDFe.nProt = c.nProt;
    EXPECT_EQ(TextoProtocolo(m, c.protocolo), c.expected) << c.why;
  }
}

TEST(DamdfeDatasets, CollateBrFoldsTheMunicipalityName) {
  EXPECT_EQ(CollateBr("Mogi-Mirim"), "MOGI-MIRIM");
  EXPECT_EQ(CollateBr("Çaçapava ÑÝÿ"), "CACAPAVA NYY");
  EXPECT_EQ(CollateBr("Ø.x"), " X");  // O with stroke has no plain letter; the full stop is dropped
}

TEST(DamdfeDatasets, DocumentsTakeARecordPerFurtherUnit) {
  mdfe::TMDFe m = test::Manifesto();
  auto& cte = *m.infDoc.infMunDescarga.begin()->infCTe.begin();
  auto& first = *cte.infUnidTransp.begin();
  // The fixture's CONT0001 shares record 0 with the CT-e itself, so these two units become records
  // 1 and 2.
  first.infUnidCarga.New().idUnidCarga = "CONT0002";
  first.infUnidCarga.New().idUnidCarga = "CONT0003";
  cte.infUnidTransp.New().idUnidTransp = "XYZ9A87";
  auto& ct = m.infDoc.infMunDescarga.begin()->infCT.New();
  ct.serie = 3;
  ct.nCT = "778";
  const DAMDFeDatasets ds = Loaded(m);
  const Dataset& d = *ds.Find("Documentos");
  // The CT-e, its two further cargo units, its second transport unit, the second CT-e, the CT, the NF-e.
  ASSERT_EQ(d.RecordCount(), 7);
  EXPECT_EQ(d.Value(0, "idUnidTransp").text, "ABC1D23");
  EXPECT_EQ(d.Value(0, "idUnidCarga").text, "CONT0001");
  // A record added for a further unit leaves Tipo null, which tells it apart from the record that
  // opens a document.
  EXPECT_TRUE(d.Value(1, "Tipo").null);
  EXPECT_EQ(d.Value(1, "idUnidCarga").text, "CONT0002");
  EXPECT_EQ(d.Value(2, "idUnidCarga").text, "CONT0003");
  EXPECT_EQ(d.Value(3, "idUnidTransp").text, "XYZ9A87");
  EXPECT_TRUE(d.Value(3, "idUnidCarga").null);
  EXPECT_EQ(d.Value(4, "Tipo").text, "CTe");
  EXPECT_EQ(d.Value(5, "Tipo").text, "CT");
  // The CT is given no access key, so Chave is made up of the issuer's formatted CNPJ followed by
  // the series and number, here 3 and 778.
  EXPECT_EQ(d.Value(5, "Chave").text, "11.222.333/0001-81        3-778");
  EXPECT_EQ(d.Value(6, "Tipo").text, "NFe");
  EXPECT_EQ(d.Value(6, "cMunDescarga").integer, 4314902);
}

TEST(DamdfeDatasets, RoadModal) {
  mdfe::TMDFe m = test::Manifesto();
  const DAMDFeDatasets ds = Loaded(m);
  const Dataset& rodo = *ds.Find("ModalRodo");
  ASSERT_EQ(rodo.RecordCount(), 1);
  EXPECT_EQ(rodo.Value(0, "RNTRC").text, "12345678");
  // The tractor comes first and then the trailers, with a line break only between plates. The
  // driver columns end every entry with a break, so the two kinds of list do not finish alike.
  EXPECT_EQ(rodo.Value(0, "placa").text, "ABC-1D23 / SP\r\nXYZ-9A87 / PR");
  EXPECT_EQ(rodo.Value(0, "CPF").text, "123.456.789-09\r\n987.654.321-00\r\n");
  EXPECT_EQ(rodo.Value(0, "xNome").text, "JOAO DA SILVA\r\nMARIA SOUZA\r\n");
  // A trailer without an owner of its own shares the manifest's RNTRC, in layout 3.00 too.
  EXPECT_EQ(rodo.Value(0, "RNTRCProp").text, "12345678\r\n12345678");
  // The toll payer is a person here: a CPF stays a CPF.
  EXPECT_EQ(rodo.Value(0, "CNPJPg").text, "123.456.789-09\r\n");
  EXPECT_EQ(rodo.Value(0, "CNPJForn").text, "55.666.777/0001-40\r\n");
  EXPECT_EQ(rodo.Value(0, "vValePed").text, "1.234,50\r\n");
  // Every CIOT is kept, not only what would fit the first one's size.
  EXPECT_EQ(rodo.Value(0, "infCIOT_CIOT").text, "111111111111\r\n222222222222\r\n");
  EXPECT_EQ(rodo.Value(0, "infCIOT_CNPJCPF").text, "11.222.333/0001-81\r\n123.456.789-09\r\n");
  EXPECT_EQ(ds.Find("ModalAereo")->RecordCount(), 0);

  // An empty tractor plate still keeps its line, so the trailer stays on the second one. The
  // drivers are still in the manifest, but without that plate their CPF column becomes null and
  // not just empty.
  m.rodo.veicTracao.placa.clear();
  EXPECT_EQ(Loaded(m).Find("ModalRodo")->Value(0, "placa").text, "\r\nXYZ-9A87 / PR");
  EXPECT_TRUE(Loaded(m).Find("ModalRodo")->Value(0, "CPF").null);
}

TEST(DamdfeDatasets, LayoutListsAndOtherModals) {
  mdfe::TMDFe m = test::Manifesto(mdfe::moAquaviario);
  // This lands after the fixture's own contracting party, hence index 1 below. The party is listed
  // although the manifest travels by water, while ModalRodo gets no record: the modal governs
  // ModalRodo but not Contratantes.
  m.rodo.infANTT.infContratante.New().CNPJCPF = "12345678909";
  DAMDFeDatasets ds = Loaded(m);
  EXPECT_EQ(ds.Find("ModalAqua")->Value(0, "irin").text, "PS7021ABCD");
  EXPECT_EQ(ds.Find("ModalAqua")->Value(0, "CNPJAgeNav").text, "") << "a field of layout 1.00";
  m.aquav.CNPJAgeNav = "66777888000109";
  // The version is still 3.00 here, so the field is filled whenever the manifest holds a value and
  // is not suppressed by the layout.
  EXPECT_EQ(Loaded(m).Find("ModalAqua")->Value(0, "CNPJAgeNav").text, "66.777.888/0001-09");
  EXPECT_EQ(ds.Find("ModalRodo")->RecordCount(), 0);
  EXPECT_EQ(Text(ds, "InfUnidCargaVazia", "tpUnidCargaVazia"), "2 - ULD");
  EXPECT_EQ(Text(ds, "InfUnidTranspVazia", "tpUnidTranspVazia"), "2 - Carreta");
  EXPECT_EQ(Text(ds, "Contratantes", "CNPJCPF", 0), "44.555.666/0001-05");
  EXPECT_EQ(Text(ds, "Contratantes", "CNPJCPF", 1), "123.456.789-09");
  EXPECT_EQ(Text(ds, "Seg", "nAver"), "AVERB-0001\r\nAVERB-0002");
  EXPECT_EQ(ds.Find("Seg")->Value(0, "infResp_respSeg").integer, 1);
  EXPECT_EQ(Text(ds, "Peri", "Chave"), "35261211222333000181570010000004561000004561");

  // The manifest keeps its insurance, contracting parties and dangerous goods. Only the version
  // changes, and that alone must leave the three lists without records.
  m.infMDFe.versao = 1.0;
  ds = Loaded(m);
  for (const char* name : {"Seg", "Contratantes", "Peri"}) EXPECT_EQ(ds.Find(name)->RecordCount(), 0) << name;

  m.tot.cUnid = uTON;
  // Eleven digits in CNPJCPF select the CPF mask, although the dataset field is called CNPJ.
  m.emit.CNPJCPF = "12345678909";
  ds = Loaded(m);
  EXPECT_EQ(Text(ds, "Identificacao", "qDescPeso"), "PESO TOTAL (Ton)");
  EXPECT_EQ(Text(ds, "Emitente", "CNPJ"), "123.456.789-09");
}

// A number the manifest does not hold is empty, never a CNPJ of zeros: most insurers are named without one.
TEST(DamdfeDatasets, AbsentNumbersAreEmpty) {
  mdfe::TMDFe m = test::Manifesto(mdfe::moAquaviario);
  // The insurer's own CNPJ is removed while CNPJCPF of the responsible party stays, so the latter
  // must not slip into infSeg_CNPJ.
  m.seg.begin()->CNPJ.clear();
  m.aquav.CNPJAgeNav.clear();
  auto& foreign = m.rodo.infANTT.infContratante.New();
  // The foreign identifier does not stand in for the missing number: CNPJCPF is expected to be
  // empty for this party.
  foreign.idEstrangeiro = "AR-30712345678";
  const DAMDFeDatasets ds = Loaded(m);
  EXPECT_EQ(Text(ds, "Seg", "infSeg_CNPJ"), "");
  EXPECT_EQ(Text(ds, "Seg", "infSeg_xSeg"), "SEGURADORA EXEMPLO");
  EXPECT_EQ(Text(ds, "ModalAqua", "CNPJAgeNav"), "");
  EXPECT_EQ(Text(ds, "Contratantes", "CNPJCPF", 1), "") << "a foreign contracting party";
}

TEST(DamdfeDatasets, EventsAndTheirEnvironment) {
  DAMDFeDatasets ds;
  ds.CarregaDados(test::Manifesto(), {});
  mdfe::TEventoMDFe evento;
  test::AdicionaEncerramento(evento);
  EXPECT_TRUE(ds.CarregaDadosEventos(evento));
  // This reference is used again after both later fillings, so the datasets have to be refilled in
  // place and not replaced by new objects.
  const Dataset& e = *ds.Find("Eventos");
  // Model, series, number and month are cut out of the event's access key. It starts with state
  // 35, year and month 2612 and the issuer's 14 digits, followed by 58, 001 and 000000123, so the
  // month prints as "12/26".
  EXPECT_EQ(e.Value(0, "Modelo").text, "58");
  EXPECT_EQ(e.Value(0, "Serie").text, "001");
  EXPECT_EQ(e.Value(0, "Numero").text, "000000123");
  EXPECT_EQ(e.Value(0, "MesAno").text, "12/26");
  EXPECT_EQ(e.Value(0, "TipoEvento").text, "110112");
  EXPECT_EQ(e.Value(0, "cOrgao").integer, 35);  // the key's state, as no organ was given
  EXPECT_EQ(e.Value(0, "tpAmb").text, "HOMOLOGAÇÃO - SEM VALOR FISCAL");
  // The two protocols are easily swapped: nProt is the one the authority gave to the event,
  // nProtEvento the manifest's protocol that the event quotes.
  EXPECT_EQ(e.Value(0, "nProt").text, "935260000099999");
  EXPECT_EQ(e.Value(0, "nProtEvento").text, "935260000012345");
  EXPECT_TRUE(e.Value(0, "CPF").null);
  // A manifest filling leaves the events alone; an event list in production is no homologation.
  ds.CarregaDados(test::Manifesto(), {});
  EXPECT_EQ(e.RecordCount(), 1);
  mdfe::TEventoMDFe producao;
  test::AdicionaEncerramento(producao, taProducao);
  test::AdicionaEncerramento(producao, taProducao);
  EXPECT_FALSE(ds.CarregaDadosEventos(producao));
  // Two and not three: a new event list replaces the record loaded earlier.
  EXPECT_EQ(e.RecordCount(), 2);
}

TEST(DamdfeDatasets, LogoIsAFileOrThePictureItself) {
  tarvo::test::TempDir dir;
  // The length is passed explicitly so that a zero byte counts as content and does not end the
  // string.
  const std::string file = dir.Write("logo.jpg", std::string("\xFF\xD8\x00bytes", 8));
  ConfiguracaoDados config;
  config.Logo = file;
  DAMDFeDatasets ds = Loaded(test::Manifesto(), config);
  EXPECT_EQ(Text(ds, "Parametros", "Imagem"), file);
  EXPECT_EQ(Text(ds, "Parametros", "LogoCarregado"), std::string("\xFF\xD8\x00bytes", 8));
  // No file has this name, so the setting itself is taken as the picture data. Its UTF-8 letters
  // shrink to one byte each, "ã" to E3 and "é" to E9. With no logo set at all the field is null.
  config.Logo = "não é arquivo";
  ds = Loaded(test::Manifesto(), config);
  EXPECT_EQ(Text(ds, "Parametros", "LogoCarregado"), "n\xE3o \xE9 arquivo");  // as code page 1252 bytes
  EXPECT_TRUE(Loaded(test::Manifesto()).Find("Parametros")->Value(0, "LogoCarregado").null);
}

TEST(DamdfeDatasets, TextIsCutToItsFieldByCharacters) {
  mdfe::TMDFe m = test::Manifesto();
  // The field holds two characters. These three letters take six bytes in UTF-8, so a cut after
  // two bytes would leave only "Ã".
  m.Ide.UFIni = "ÃÉÍ";
  EXPECT_EQ(Text(Loaded(m), "Identificacao", "UFIni"), "ÃÉ");
}

}  // namespace
}  // namespace tarvo::printing::damdfe
