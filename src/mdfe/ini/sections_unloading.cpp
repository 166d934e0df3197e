// The unloading municipalities of the MDF-e INI form, with their CT-e, NF-e and MDF-e and, under each document,
// its dangerous goods, partial delivery, transport units, cargo units and seals.
#include <string>
#include <vector>

#include "foundation/core/errors.h"
#include "foundation/text/numbers.h"
#include "mdfe/ini/sections.h"

namespace tarvo::mdfe::ini_sections {

using namespace tarvo::ini;

namespace {

// ---- unloading municipalities and their documents

const Fields<TPeriCollectionItem>& PeriFields() {
  using G = TPeriCollectionItem;
  // Built once, on the first call, and shared by writing and reading, so a key renamed or added
  // here changes both directions together.
  static const Fields<G> f{Text("nONU", &G::nONU),   Text("xNomeAE", &G::xNomeAE),   Text("xClaRisco", &G::xClaRisco),
                           Text("grEmb", &G::grEmb), Text("qTotProd", &G::qTotProd), Text("qVolTipo", &G::qVolTipo)};
  return f;
}

const Fields<TinfUnidTranspCollectionItem>& UnidTranspFields() {
  using G = TinfUnidTranspCollectionItem;
  static const Fields<G> f{Text("idUnidTransp", &G::idUnidTransp), Float("qtdRat", &G::qtdRat),
                           Code("tpUnidTransp", &G::tpUnidTransp, kUnidadesTransporte, "1")};
  return f;
}

const Fields<TinfUnidCargaCollectionItem>& UnidCargaFields() {
  using G = TinfUnidCargaCollectionItem;
  static const Fields<G> f{Text("idUnidCarga", &G::idUnidCarga), Float("qtdRat", &G::qtdRat),
                           Code("tpUnidCarga", &G::tpUnidCarga, kUnidadesCarga, "1")};
  return f;
}

// The path `at` is taken by value, so the counter added for a seal never reaches the caller's
// list. Under {1, 2, 3}, seal 4 is named from {1, 2, 3, 4}, and pop_back restores the parent's
// path for the next one.
void WriteSeals(IniFile& ini, std::string_view base, std::vector<int> at, const TlacresCollection& seals) {
  ForEachItem(seals, [&](int m, const TlacresCollectionItem& l) {
    at.push_back(m);
    ini.WriteString(Name(base, at), "nLacre", l.nLacre);
    at.pop_back();
  });
}

// The probe returns the seal number itself, so the second callback stores it without reading the
// section again. A missing nLacre yields kFim, the default given to ReadString.
void ReadSeals(const IniFile& ini, std::string_view base, std::vector<int> at, TlacresCollection& seals) {
  ReadNumbered(
      ini, 3, false,
      [&](int m) {
        at.push_back(m);
        std::string v = ini.ReadString(Name(base, at), "nLacre", kFim);
        // The counter has to be gone before the next probe, or the path would grow by one level
        // with each seal.
        at.pop_back();
        return v;
      },
      [&](int, const std::string& v) { seals.New().nLacre = v; });
}

// Sub-sections carry the municipality's and the document's counters only: a CT-e, an NF-e and an MDF-e of the same
// number would all read the sub-groups of each. A municipality where that would happen is refused rather than
// written into sections that mix its documents.
template <typename D>
bool HasParts(const TZarqObjectList<D>& docs, int j) {
  // The bounds test comes first because the three lists of a municipality may differ in length
  // while j runs to the end of the longest. Here j counts from 0.
  return j < docs.Count() && (docs[j].peri.Count() > 0 || docs[j].infUnidTransp.Count() > 0);
}

// Walks the three lists side by side. With two CT-e and one NF-e, position 0 holds two kinds and
// is refused if either document has parts; position 1 holds a CT-e alone and passes whatever it
// carries.
void CheckSharedParts(int i, const TinfMunDescargaCollectionItem& mun) {
  const int most = std::max({mun.infCTe.Count(), mun.infNFe.Count(), mun.infMDFeTransp.Count()});
  for (int j = 0; j < most; ++j) {
    // Each comparison counts as 0 or 1, so the sum is the number of kinds that have a document at
    // this position.
    const int kinds = (j < mun.infCTe.Count()) + (j < mun.infNFe.Count()) + (j < mun.infMDFeTransp.Count());
    if (kinds > 1 && (HasParts(mun.infCTe, j) || HasParts(mun.infNFe, j) || HasParts(mun.infMDFeTransp, j))) {
      throw EZarqDFeException("O município de descarregamento " + std::to_string(i) +
                              " tem documentos de tipos diferentes na posição " + std::to_string(j + 1) +
                              " com produtos perigosos ou unidades de transporte, que o INI não separa");
    }
  }
}

// Each level adds its counter after those of its parents: transport unit 1 of document 2 in
// municipality 3 uses {3, 2, 1}, and its cargo unit 4 uses {3, 2, 1, 4}. ReadDocumentParts has to
// build the same names in the same order.
template <typename D>
void WriteDocumentParts(IniFile& ini, int i, int j, const D& doc) {
  ForEachItem(doc.peri, [&](int k, const TPeriCollectionItem& p) {
    WriteFields(ini, Name("peri", {i, j, k}), p, PeriFields());
  });
  // Decided at compile time: for a document type without infEntregaParcial the block is dropped.
  // For a type that has it, the section is written for each document, even when both quantities
  // are zero.
  if constexpr (requires { doc.infEntregaParcial; }) {
    const std::string s = Name("infEntregaParcial", {i, j});
    ini.WriteString(s, "qtdTotal", FloatText(doc.infEntregaParcial.qtdTotal));
    ini.WriteString(s, "qtdParcial", FloatText(doc.infEntregaParcial.qtdParcial));
  }
  ForEachItem(doc.infUnidTransp, [&](int k, const TinfUnidTranspCollectionItem& u) {
    WriteFields(ini, Name("infUnidTransp", {i, j, k}), u, UnidTranspFields());
    WriteSeals(ini, "lacUnidTransp", {i, j, k}, u.lacUnidTransp);
    ForEachItem(u.infUnidCarga, [&](int l, const TinfUnidCargaCollectionItem& c) {
      WriteFields(ini, Name("infUnidCarga", {i, j, k, l}), c, UnidCargaFields());
      WriteSeals(ini, "lacUnidCarga", {i, j, k, l}, c.lacUnidCarga);
    });
  });
}

template <typename D>
void ReadDocumentParts(const IniFile& ini, int i, int j, D& doc) {
  // The probe only looks for nONU; the entry is created in the second callback, so probing alone
  // adds nothing to the list.
  ReadNumbered(
      ini, 3, false,
      [&](int k) {
        return ini.ReadString(Name("peri", {i, j, k}), "nONU", kFim);
      },
      [&](int k, const std::string&) {
        ReadFields(ini, Name("peri", {i, j, k}), doc.peri.New(), PeriFields());
      });
  if constexpr (requires { doc.infEntregaParcial; }) {
    const std::string s = Name("infEntregaParcial", {i, j});
    // Without the section the quantities keep the values the document already had, instead of
    // being overwritten by the conversion of a missing text.
    if (ini.SectionExists(s)) {
      doc.infEntregaParcial.qtdTotal = FloatOf(ini.ReadString(s, "qtdTotal"));
      doc.infEntregaParcial.qtdParcial = FloatOf(ini.ReadString(s, "qtdParcial"));
    }
  }
  ReadNumbered(
      ini, 3, false,
      [&](int k) {
        return ini.ReadString(Name("infUnidTransp", {i, j, k}), "idUnidTransp", kFim);
      },
      [&](int k, const std::string&) {
        // The reference stays usable during the nested reads because they append to lists inside
        // `u`, not to doc.infUnidTransp.
        TinfUnidTranspCollectionItem& u = doc.infUnidTransp.New();
        ReadFields(ini, Name("infUnidTransp", {i, j, k}), u, UnidTranspFields());
        ReadSeals(ini, "lacUnidTransp", {i, j, k}, u.lacUnidTransp);
        ReadNumbered(
            ini, 3, false,
            [&](int l) {
              return ini.ReadString(Name("infUnidCarga", {i, j, k, l}), "idUnidCarga", kFim);
            },
            [&](int l, const std::string&) {
              TinfUnidCargaCollectionItem& c = u.infUnidCarga.New();
              ReadFields(ini, Name("infUnidCarga", {i, j, k, l}), c, UnidCargaFields());
              ReadSeals(ini, "lacUnidCarga", {i, j, k, l}, c.lacUnidCarga);
            });
      });
}

const Fields<TinfCTeCollectionItem>& InfCTeFields() {
  using G = TinfCTeCollectionItem;
  // chCTe is also the key ReadUnloading passes as `stop`. Renaming it in one place only would make
  // the reader probe for a key the writer no longer writes.
  static const Fields<G> f{Text("chCTe", &G::chCTe), Text("SegCodBarra", &G::SegCodBarra),
                           Text("indReentrega", &G::indReentrega)};
  return f;
}
const Fields<TinfNFeCollectionItem>& InfNFeFields() {
  using G = TinfNFeCollectionItem;
  static const Fields<G> f{Text("chNFe", &G::chNFe), Text("SegCodBarra", &G::SegCodBarra),
                           Text("indReentrega", &G::indReentrega)};
  return f;
}
const Fields<TinfMDFeTranspCollectionItem>& InfMDFeFields() {
  using G = TinfMDFeTranspCollectionItem;
  static const Fields<G> f{Text("chMDFe", &G::chMDFe), Text("indReentrega", &G::indReentrega)};
  return f;
}

template <typename D>
void WriteDocuments(IniFile& ini, std::string_view base, int i, const TZarqObjectList<D>& docs, const Fields<D>& f) {
  // The document's own section has its kind in the name through `base`, so a CT-e and an NF-e with
  // equal counters stay apart at this level.
  ForEachItem(docs, [&](int j, const D& d) {
    WriteFields(ini, Name(base, {i, j}), d, f);
    WriteDocumentParts(ini, i, j, d);
  });
}

template <typename D>
void ReadDocuments(const IniFile& ini, std::string_view base, std::string_view stop, int i, TZarqObjectList<D>& docs,
                   const Fields<D>& f) {
  // Only the presence of the `stop` key matters to the probe. Its value is ignored by the second
  // callback and read again through the field table.
  ReadNumbered(
      ini, 3, false,
      [&](int j) {
        return ini.ReadString(Name(base, {i, j}), stop, kFim);
      },
      [&](int j, const std::string&) {
        D& d = docs.New();
        ReadFields(ini, Name(base, {i, j}), d, f);
        ReadDocumentParts(ini, i, j, d);
      });
}

}  // namespace

void WriteUnloading(IniFile& ini, const TMDFe& m) {
  ForEachItem(m.infDoc.infMunDescarga, [&](int i, const TinfMunDescargaCollectionItem& mun) {
    // Checked before anything of this municipality is written. Those handled earlier are already
    // in `ini` if this throws.
    CheckSharedParts(i, mun);
    const std::string s = Numbered("DESC", {{i}});
    ini.WriteInteger(s, "cMunDescarga", mun.cMunDescarga);
    ini.WriteString(s, "xMunDescarga", mun.xMunDescarga);
    WriteDocuments(ini, "infCTe", i, mun.infCTe, InfCTeFields());
    WriteDocuments(ini, "infNFe", i, mun.infNFe, InfNFeFields());
    WriteDocuments(ini, "infMDFeTransp", i, mun.infMDFeTransp, InfMDFeFields());
  });
}

void ReadUnloading(const IniFile& ini, TMDFe& m) {
  // The name, not the code, shows that a municipality exists, and the probed text is stored as it
  // was read. A section with cMunDescarga but no xMunDescarga therefore gives kFim.
  ReadNumbered(
      ini, 3, true, [&](int i) { return ini.ReadString(Numbered("DESC", {{i}}), "xMunDescarga", kFim); },
      [&](int i, const std::string& v) {
        TinfMunDescargaCollectionItem& mun = m.infDoc.infMunDescarga.New();
        mun.cMunDescarga = IntValue(ini.ReadString(Numbered("DESC", {{i}}), "cMunDescarga"), 0);
        mun.xMunDescarga = v;
        ReadDocuments(ini, "infCTe", "chCTe", i, mun.infCTe, InfCTeFields());
        ReadDocuments(ini, "infNFe", "chNFe", i, mun.infNFe, InfNFeFields());
        ReadDocuments(ini, "infMDFeTransp", "chMDFe", i, mun.infMDFeTransp, InfMDFeFields());
      });
}

}  // namespace tarvo::mdfe::ini_sections
