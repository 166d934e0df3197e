// The fully filled manifests of the writer's tests, through the INI form and back: the same XML, apart from what
// the form does not carry.
#include <gtest/gtest.h>

#include "mdfe/document/manifests.h"
#include "mdfe/document/writer.h"
#include "mdfe/ini/mdfe_ini.h"

namespace tarvo::mdfe {
namespace {

struct Case {
  const char* name;
  TModalMDFe modal;
  TVersaoMDFe version;
  bool processed;
};

const Case kCases[] = {
    {"road 3.00, processed", moRodoviario, ve300, true}, {"air 3.00", moAereo, ve300, false},
    {"waterway 3.00", moAquaviario, ve300, true},        {"rail 3.00", moFerroviario, ve300, false},
    {"road 1.00", moRodoviario, ve100, false},           {"waterway 1.00", moAquaviario, ve100, false},
};

// One element a line, so that a failure shows the elements that differ.
std::string Write(TMDFe& mdfe) {
  TMDFeW writer(mdfe);
  writer.GerarXml();
  std::string xml = writer.Gerador.ArquivoFormatoXML;
  for (std::size_t at = 0; (at = xml.find("><", at)) != std::string::npos; at += 2) xml.insert(++at, "\n");
  return xml;
}

// What the form leaves out by its own rules: the protocol (written, never read), the instalments of a payment in
// cash, a contract without both number and global value, the paper documents and the road groups of layout 1.00,
// the sub-groups of documents of different kinds that would share their sections, and the supplement, which the
// writer computes.
void DropWhatTheFormDoesNotCarry(TMDFe& m) {
  m.tot.qCT = m.tot.qNF = 0;
  m.rodo.RNTRC.clear();
  m.rodo.CIOT.clear();
  m.rodo.valePed = {};
  for (int i = 0; i < m.infDoc.infMunDescarga.Count(); ++i) {
    TinfMunDescargaCollectionItem& mun = m.infDoc.infMunDescarga[i];
    mun.infCT.Clear();
    mun.infNF.Clear();
    const int kinds = (mun.infCTe.Count() > 0) + (mun.infNFe.Count() > 0) + (mun.infMDFeTransp.Count() > 0);
    if (kinds < 2) continue;
    const auto bare = [](auto& docs) {
      for (int j = 0; j < docs.Count(); ++j) {
        docs[j].peri.Clear();
        docs[j].infUnidTransp.Clear();
      }
    };
    bare(mun.infCTe);
    bare(mun.infNFe);
    bare(mun.infMDFeTransp);
  }
  m.procMDFe = TProcMDFe();
  m.infMDFeSupl = {};
  for (int i = 0; i < m.rodo.infANTT.infPag.Count(); ++i) {
    TinfPagCollectionItem& p = m.rodo.infANTT.infPag[i];
    if (p.indPag != ipPrazo) p.infPrazo.Clear();
  }
  for (int i = 0; i < m.rodo.infANTT.infContratante.Count(); ++i) {
    TinfContrato& c = m.rodo.infANTT.infContratante[i].infContrato;
    if (c.NroContrato.empty() || c.vContratoGlobal == 0) c = {};
  }
}

TEST(MDFeIniRoundTrip, ModelToIniToModelWritesTheSameXml) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TMDFe original;
    test::FillComplete(original, c.modal, c.version, c.processed);
    Write(original);  // computes the key that the form requires
    DropWhatTheFormDoesNotCarry(original);
    const std::string expected = Write(original);

    const std::string ini = MDFeToIni(original);
    TMDFe copy;
    copy.signature = original.signature;
    copy.Ide.tpAmb = original.Ide.tpAmb;  // no key: a new item of the container takes the configured one
    MDFeIniSettings settings;
    settings.versao = c.version;  // the layout is not in the text: it stays the component's
    IniToMDFe(ini, copy, settings);
    EXPECT_EQ(settings.versao, c.version);
    EXPECT_EQ(Write(copy), expected);
  }
}

}  // namespace
}  // namespace tarvo::mdfe
