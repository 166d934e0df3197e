// The rules behind what the DACTE prints, checked without drawing: status stamp, protocol area, document rows,
// quantities, taxes and the contingency key.
#include "printing/dacte/dacte_values.h"

#include <gtest/gtest.h>

#include <functional>

#include "cte/services/component.h"
#include "foundation/fiscal/access_key.h"
#include "foundation/text/xml_filter.h"
#include "printing/dacte/dacte_a5_form.h"
#include "printing/dacte/sample_documents.h"

namespace tarvo::printing::dacte {
namespace {

using namespace tarvo::cte;

// Each row sets the environment, the status, the protocol number and the printer's cancelled flag,
// and expects one stamp. Homologation outranks the status: its rows name the environment whether
// or not the CT-e was sent, while in production the status or the flag decides.
TEST(DacteValues, StatusStampByEnvironmentAndStatus) {
  struct Case {
    TkfnTipoAmbiente ambiente;
    int cStat;
    std::string nProt;
    bool cancelada;
    std::string stamp;
    const char* why;
  };
  // The cancelled flag is enough by itself: the row with cStat 100 and the flag set expects the
  // same stamp as 101, 151 and 155, where the document's own status says it was cancelled.
  const std::vector<Case> cases = {
      {taHomologacao, 100, "1352", false, "CT-e SEM VALOR FISCAL - AMBIENTE DE HOMOLOGAÇÃO", "homologation, sent"},
      {taHomologacao, 0, "", false, "CT-e NÃO ENVIADO, SEM VALOR FISCAL - HOMOLOGAÇÃO", "homologation, not sent"},
      {taProducao, 0, "", false, "CT-e NÃO ENVIADO, SEM VALOR FISCAL", "never sent"},
      {taProducao, 100, "1352", false, "", "authorised"},
      {taProducao, 150, "1352", false, "", "authorised after the deadline"},
      {taProducao, 100, "1352", true, "CT-e CANCELADO", "cancelled by the printer's setting"},
      {taProducao, 101, "1352", false, "CT-e CANCELADO", "cancelled"},
      {taProducao, 151, "1352", false, "CT-e CANCELADO", "cancelled after the deadline"},
      {taProducao, 155, "1352", false, "CT-e CANCELADO", "cancelled after the deadline, other form"},
      {taProducao, 110, "1352", false, "CT-e DENEGADO", "denied"},
      {taProducao, 301, "1352", false, "CT-e DENEGADO", "denied for the issuer's irregularity"},
      {taProducao, 302, "1352", false, "CT-e DENEGADO", "denied for the recipient's irregularity"},
      {taProducao, 204, "", false, "Rejeição: Duplicidade", "rejected: the reason"},
  };
  for (const Case& c : cases) {
    TCTe cte = test::RoadCTe();
    cte.ide.tpAmb = c.ambiente;
    cte.procCTe.cStat = c.cStat;
    cte.procCTe.nProt = c.nProt;
    // The same reason text goes into every row, so the rows that expect another stamp also prove
    // that the reason does not leak into them; 204 is the row that prints it.
    cte.procCTe.xMotivo = "Rejeição: Duplicidade";
    EXPECT_EQ(Observacoes(cte, c.cancelada, false).stamp, c.stamp) << c.why;
  }
}

TEST(DacteValues, ObservationLinesAndContingencySentences) {
  TCTe cte = test::RoadCTe();
  // The escaped marker holds semicolons of its own, and a semicolon also separates lines. The
  // marker has to be recognised before that split: cutting at semicolons first would give four
  // lines, "PRIMEIRA&lt", "br&gt", "SEGUNDA" and "TERCEIRA", instead of three.
  cte.compl_.xObs = "PRIMEIRA&lt;br&gt;SEGUNDA;TERCEIRA";
  EXPECT_EQ(Observacoes(cte, false, false).lines, (std::vector<std::string>{"PRIMEIRA", "SEGUNDA", "TERCEIRA"}));
  // The capital B shows that the marker is matched without regard to case.
  cte.compl_.xObs = "PRIMEIRA<Br>SEGUNDA";
  EXPECT_EQ(Observacoes(cte, false, false).lines, (std::vector<std::string>{"PRIMEIRA", "SEGUNDA"}))
      << "the marker as a document read from its XML holds it";
  cte.compl_.xObs = ReverterFiltroTextoXML("Frete &amp; seguro <![CDATA[(ver anexo)]]>");
  EXPECT_EQ(Observacoes(cte, false, false).lines, (std::vector<std::string>{"Frete & seguro (ver anexo)"}))
      << "a field read from CDATA and escaped text holds no entity to be cut at its semicolon";
  cte.compl_.xObs = "PRIMEIRA&lt;br&gt;SEGUNDA;TERCEIRA";
  // The text is the one that gave three lines at the start, so the environment alone accounts for
  // the three more that make six.
  cte.ide.tpAmb = taHomologacao;
  EXPECT_EQ(Observacoes(cte, false, false).lines.size(), 6u) << "padded for the stamp";

  // A fresh sample drops the homologation environment set above, whose padding would add lines to
  // the exact list compared next.
  cte = test::RoadCTe();
  cte.compl_.xObs.clear();
  cte.ide.tpEmis = teDPEC;
  // Emptied so that no authorisation is left in the document; with one, the contingency sentences
  // would go, as the last check here shows.
  cte.procCTe = {};
  EXPECT_EQ(Observacoes(cte, false, true).lines,
            (std::vector<std::string>{"DACTE em Contingência - Impresso em decorrência de problemas técnicos.",
                                      "EPEC regularmente recebida pela Receita Federal do Brasil"}));
  cte.ide.tpEmis = teContingencia;
  // The emission type is still a contingency one, so it is the status 100 that removes the
  // sentences.
  cte.procCTe.cStat = 100;
  EXPECT_TRUE(Observacoes(cte, false, true).lines.empty()) << "authorised: no longer in contingency";
}

// Emission type and status choose the area together. teFSDA prints the contingency data with
// status 0 but the protocol with 100 or 302, whereas teDPEC stays with the contingency data even
// at 100.
TEST(DacteValues, ProtocolAreaByEmissionAndStatus) {
  struct Case {
    TkfnTipoEmissao tpEmis;
    int cStat;
    std::string caption;
    bool contingencia;
  };
  for (const Case& c : std::vector<Case>{{teNormal, 100, "PROTOCOLO DE AUTORIZAÇÃO DE USO", false},
                                         {teNormal, 135, "N. PROTOCOLO", false},
                                         {teNormal, 155, "PROTOCOLO DE HOMOLOGAÇÃO DE CANCELAMENTO", false},
                                         {teSVCSP, 110, "PROTOCOLO DE DENEGAÇÃO DE USO", false},
                                         {teFSDA, 302, "PROTOCOLO DE DENEGAÇÃO DE USO", false},
                                         {teFSDA, 100, "PROTOCOLO DE AUTORIZAÇÃO DE USO", false},
                                         {teFSDA, 0, "DADOS DO CT-E", true},
                                         {teDPEC, 100, "DADOS DO CT-E", true}}) {
    TCTe cte = test::RoadCTe();
    cte.ide.tpEmis = c.tpEmis;
    cte.procCTe.cStat = c.cStat;
    const ProtocolArea area = Protocolo(cte);
    EXPECT_EQ(area.caption, c.caption) << c.tpEmis << " " << c.cStat;
    EXPECT_EQ(area.contingencia, c.contingencia) << c.tpEmis << " " << c.cStat;
    // The two flags exclude each other: an area offers either the consultation or the contingency
    // data.
    EXPECT_EQ(area.consulta, !c.contingencia);
    if (!c.contingencia) {
      // Protocol number and time, three spaces apart, both from the sample. Contingency rows are
      // left out because their line holds the formatted contingency key.
      EXPECT_EQ(area.linha, "135260000012345   28/12/2026 14:08:30");
    }
    // A protocol text set on the form replaces only the protocol line, never the contingency key.
    EXPECT_EQ(Protocolo(cte, "PROTOCOLO DADO").linha == "PROTOCOLO DADO", !c.contingencia) << c.tpEmis;
  }
}

// Compares the key with parts written out by hand: 35 digits of content and one check digit. The
// sample's 1532.75 enters in cents, without a separator and padded to 14 digits, as
// 00000000153275, and the issue date enters as its day alone.
TEST(DacteValues, ContingencyKey) {
  TCTe cte = test::RoadCTe();  // taken by the sender, SP, 1532.75, ICMS 00 only, issued on the 28th
  cte.ide.tpEmis = teFSDA;
  const std::string key = ChaveContingencia(cte);
  const std::string body =
      "35"
      "5"
      "22333444000172"
      "00000000153275"
      "1"
      "2"
      "28";
  // Has to stop the test on failure, since key[35] is read below.
  ASSERT_EQ(key.size(), 36u);
  EXPECT_EQ(key.substr(0, 35), body);
  // Modulus 11 with weights 2 to 9 from the right.
  int sum = 0, weight = 2;
  for (auto digit = body.rbegin(); digit != body.rend(); ++digit) {
    sum += (*digit - '0') * weight;
    // Eight weights are in use, so the ninth digit from the right weighs 2 again.
    weight = weight == 9 ? 2 : weight + 1;
  }
  // For this body the weighted sum is 380; 380 % 11 is 6, and 11 - 6 gives the check digit 5.
  const int rest = sum % 11;
  // Rests 0 and 1 would give 11 and 10, which do not fit in one digit, so both become 0.
  EXPECT_EQ(key[35] - '0', rest < 2 ? 0 : 11 - rest);
}

// Both forms print the key the CT-e component gives, also where a copy of its rule would differ.
TEST(DacteValues, ContingencyKeyIsTheComponents) {
  struct Case {
    const char* why;
    // Applied to a new sample for each case, so no change carries over into the next.
    std::function<void(TCTe&)> change;
  };
  const Case cases[] = {
      {"taken by the sender", [](TCTe&) {}},
      {"a taker of its own with a CNPJ and no name",
       [](TCTe& c) {
         // The name stays unset on purpose: code that looked for this taker by its name would miss
         // it and build the key from another party.
         c.ide.toma4.CNPJCPF = "55666777000190";
         c.ide.toma4.enderToma.cMun = 4106902;
         c.ide.toma4.enderToma.UF = "PR";
       }},
      {"a taker of another role", [](TCTe& c) { c.ide.toma03.Toma = tmOutros; }},
      {"a sender without a state", [](TCTe& c) { c.rem.enderReme.UF.clear(); }},
  };
  const TZarqCTe component;
  for (const Case& c : cases) {
    TCTe cte = test::RoadCTe();
    cte.ide.tpEmis = teFSDA;
    // With an authorised status, teFSDA would print the protocol and no contingency key would be
    // there to compare.
    cte.procCTe = {};
    c.change(cte);
    const std::string key = component.GerarChaveContingencia(cte);
    const ProtocolArea a4 = Protocolo(cte);
    EXPECT_EQ(a4.chave_contingencia, key) << c.why;
    // The area keeps the bare key beside the printed line, which is the same key in its grouped
    // form.
    EXPECT_EQ(a4.linha, FormatarChaveAcesso(key)) << c.why;
    EXPECT_EQ(ProtocoloA5(cte, &component).linha, FormatarChaveAcesso(key)) << c.why;
  }
}

// Each paper kind prints its own name on both forms; a bill of lading prints none.
TEST(DacteValues, PreviousDocumentKindsByTheirEnumeration) {
  struct Kind {
    TkfteTipoDocumentoAnterior tipo;
    std::string name;
  };
  const Kind kinds[] = {{daCTRC, "CTRC"}, {daNF27, "NF M27"}, {daTIF, "TIF"}, {daBL, ""}, {daOutros, "Outros"}};
  TCTe cte;
  TEmiDocAntCollectionItem& issuer = cte.infCTeNorm.docAnt.emiDocAnt.Add();
  issuer.CNPJCPF = "66777888000136";
  // All five papers sit under one issuer and one identification, so they pair with each other
  // across kinds.
  TIdDocAntCollectionItem& id = issuer.idDocAnt.Add();
  for (const Kind& kind : kinds) {
    TIdDocAntPapCollectionItem& paper = id.idDocAntPap.Add();
    paper.tpDoc = kind.tipo;
    paper.serie = "1";
    // The kind's name doubles as the number, so a paper that lands in the wrong half betrays
    // itself by its own text, such as "1-TIF".
    paper.nDoc = kind.name;
  }
  const std::vector<DocumentRow> a4 = Documentos(cte).rows, a5 = DocumentosA5(cte);
  for (const auto* rows : {&a4, &a5}) {
    ASSERT_EQ(rows->size(), 3u);
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
      // Two papers share a row: index 2 is the left half of row 1, index 3 its right half, and
      // index 4 starts row 2.
      const DocumentRow& row = (*rows)[i / 2];
      EXPECT_EQ(i % 2 ? row.tipo2 : row.tipo1, kinds[i].name) << kinds[i].tipo << (rows == &a4 ? " A4" : " A5");
      EXPECT_EQ(i % 2 ? row.documento2 : row.documento1, "1-" + kinds[i].name);
    }
  }
}

// Two paper invoices fill one row and three NF-e take two more, the last of them half used: three
// rows in all.
TEST(DacteValues, DocumentsPairWithinEachList) {
  TCTe cte;
  cte.rem.CNPJCPF = "22333444000172";
  for (const char* n : {"11", "12"}) {
    TInfNFCollectionItem& nf = cte.infCTeNorm.infDoc.infNF.Add();
    nf.serie = "1";
    nf.nDoc = n;
  }
  // The number comes back out of the key: 500 in a model 55 key is printed as "NF-E 000000500".
  for (int i = 0; i < 3; ++i) cte.infCTeNorm.infDoc.infNFe.Add().chave = test::SampleKey(500 + i, 55);
  const Documents docs = Documentos(cte);
  EXPECT_EQ(docs.emitente_caption, "CHAVE DO DF-e");
  EXPECT_EQ(docs.numero_caption, "");
  ASSERT_EQ(docs.rows.size(), 3u);
  EXPECT_EQ(docs.rows[0].documento1, "1-11");
  EXPECT_EQ(docs.rows[0].documento2, "1-12");
  // The CNPJ beside a paper invoice is the sender's, set at the top of the test and formatted for
  // print.
  EXPECT_EQ(docs.rows[0].cnpjcpf1, "22.333.444/0001-72");
  EXPECT_EQ(docs.rows[1].tipo1, "NF-E 000000500");
  EXPECT_EQ(docs.rows[1].tipo2, "NF-E 000000501");
  EXPECT_EQ(docs.rows[2].tipo1, "NF-E 000000502");
  EXPECT_EQ(docs.rows[2].tipo2, "") << "the last of an odd list stands alone";
}

// Each quantity goes to a cell by its unit and kind, and prints with four decimals, a decimal
// comma and a dot for thousands.
TEST(DacteValues, QuantitiesByUnitAndKind) {
  TInfCarga carga;
  const auto add = [&](TUnidMed unit, const char* kind, double value) {
    TInfQCollectionItem& q = carga.infQ.Add();
    q.cUnid = unit;
    q.tpMed = kind;
    q.qCarga = Currency::FromDouble(value);
  };
  // Tonnes are turned into kilograms, 1.5 becoming "1.500,0000", and the kind is matched despite
  // its lower case and outer spaces.
  add(uTON, "  peso bruto ", 1.5);
  add(uKG, "PESO BC", 20);
  add(uKG, "PESO REAL", 30);
  add(uM3, "M3", 2.25);
  // A unit that is neither weight nor volume joins the volumes cell, with its kind in front and
  // its unit behind.
  add(uUNIDADE, "CAIXAS", 12);
  const Quantities q = Quantidades(carga);
  EXPECT_EQ(q.bruto, std::vector<std::string>{"1.500,0000"});
  EXPECT_EQ(q.base, std::vector<std::string>{"20,0000"});
  EXPECT_EQ(q.aferido, std::vector<std::string>{"30,0000"});
  EXPECT_EQ(q.cubagem, std::vector<std::string>{"2,2500"});
  EXPECT_EQ(q.volumes, std::vector<std::string>{"CAIXAS: 12,0000 UND"});
}

// The ICMS retained earlier moves between cells with the layout: to valor at 4.00, to st at 2.00.
// Only these two versions are pinned, not the point where the rule changes.
TEST(DacteValues, RetainedIcmsByLayout) {
  TCTe cte;
  cte.imp.ICMS.SituTrib = cst60;
  cte.imp.ICMS.ICMS60.vBCSTRet = Currency::FromDouble(1000);
  cte.imp.ICMS.ICMS60.pICMSSTRet = Currency::FromDouble(12);
  cte.imp.ICMS.ICMS60.vICMSSTRet = Currency::FromDouble(120);
  cte.infCTe.versao = 4.00;
  TaxCells tax = Impostos(cte);
  EXPECT_EQ(tax.valor, "120,00");
  EXPECT_EQ(tax.st, "");
  // Nothing but the version changes, so the move of "120,00" comes from the layout alone.
  cte.infCTe.versao = 2.00;
  tax = Impostos(cte);
  EXPECT_EQ(tax.valor, "");
  EXPECT_EQ(tax.st, "120,00");
  EXPECT_EQ(tax.base, "1.000,00");
}

TEST(DacteValues, UnsetDatesPrintBlank) {
  EXPECT_EQ(DataHora(DateTime{}), "");
  EXPECT_EQ(Data(DateTime{}), "");
  // Padded with zeros to nine digits, then grouped in threes.
  EXPECT_EQ(Numero9(4321), "000.004.321");
}

}  // namespace
}  // namespace tarvo::printing::dacte
