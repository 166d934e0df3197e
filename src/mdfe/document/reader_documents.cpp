// Reading the documents of each unloading municipality.
#include <cmath>

#include "mdfe/document/reader_groups.h"

namespace tarvo::mdfe {
namespace {

// Appends without clearing, so it may only be given the list of an item just made by New, as both
// callers do.
void ReadSeals(const XmlElement& parent, std::string_view tag, TlacresCollection& model) {
  for (const XmlElement& item : parent.Children(tag)) model.New().nLacre = item.Text("nLacre");
}

// The quantity is kept to four decimals.
double Quantity(const XmlElement& group, std::string_view name) {
  // For example 0.12346 becomes 1234.6, rounds to 1235 and is returned as 0.1235; halves round
  // away from zero.
  return std::round(group.Decimal(name) * 10000) / 10000;
}

// Shared by all five document kinds. It nests three levels: the transport units, the seals and
// cargo units in each, and the seals of each cargo unit. Like ReadSeals it appends, so the
// document must be new.
void ReadTransportUnits(const XmlElement& doc, TinfUnidTranspCTeCollection& model) {
  for (const XmlElement& item : doc.Children("infUnidTransp")) {
    TinfUnidTranspCollectionItem& unit = model.New();
    unit.tpUnidTransp = item.Code("tpUnidTransp", kUnidadesTransporte);
    unit.idUnidTransp = item.Text("idUnidTransp");
    // A direct child: the cargo units' own qtdRat lie deeper.
    unit.qtdRat = Quantity(item, "qtdRat");
    ReadSeals(item, "lacUnidTransp", unit.lacUnidTransp);
    for (const XmlElement& sub : item.Children("infUnidCarga")) {
      TinfUnidCargaCollectionItem& cargo = unit.infUnidCarga.New();
      cargo.tpUnidCarga = sub.Code("tpUnidCarga", kUnidadesCarga);
      cargo.idUnidCarga = sub.Text("idUnidCarga");
      cargo.qtdRat = sub.Decimal("qtdRat");
      ReadSeals(sub, "lacUnidCarga", cargo.lacUnidCarga);
    }
  }
}

void ReadDangerousGoods(const XmlElement& doc, TPeriCTeCollection& model) {
  for (const XmlElement& item : doc.Children("peri")) {
    TPeriCollectionItem& peri = model.New();
    peri.nONU = item.Text("nONU");
    peri.xNomeAE = item.Text("xNomeAE");
    peri.xClaRisco = item.Text("xClaRisco");
    peri.grEmb = item.Text("grEmb");
    // Both quantities stay text, so no conversion can alter or reject them.
    peri.qTotProd = item.Text("qTotProd");
    peri.qVolTipo = item.Text("qVolTipo");
  }
}

// Each document kind is read in a pass of its own, so documents of different kinds may be mixed in
// the XML; how the kinds were interleaved is not kept.
void ReadMunicipality(const XmlElement& group, TinfMunDescargaCollectionItem& mun, bool layout3) {
  mun.cMunDescarga = group.Int("cMunDescarga");
  mun.xMunDescarga = group.Text("xMunDescarga");
  for (const XmlElement& item : group.Children("infCTe")) {
    TinfCTeCollectionItem& doc = mun.infCTe.New();
    doc.chCTe = item.Text("chCTe");
    doc.SegCodBarra = item.Text("SegCodBarra");
    if (layout3) doc.indReentrega = item.Text("indReentrega");
    ReadTransportUnits(item, doc.infUnidTransp);
    // Dangerous goods and partial delivery belong to layout 3.00 and later. Before it the item
    // keeps its initial values for them, as it does for indReentrega.
    if (!layout3) continue;
    ReadDangerousGoods(item, doc.peri);
    if (const XmlElement partial = item.Child("infEntregaParcial")) {
      doc.infEntregaParcial.qtdTotal = partial.Decimal("qtdTotal");
      doc.infEntregaParcial.qtdParcial = partial.Decimal("qtdParcial");
    }
  }
  for (const XmlElement& item : group.Children("infCT")) {
    TinfCTCollectionItem& doc = mun.infCT.New();
    doc.nCT = item.Text("nCT");
    doc.serie = item.Int("serie");
    doc.subser = item.Int("subser");
    doc.dEmi = item.Date("dEmi");
    doc.vCarga = item.Decimal("vCarga");
    ReadTransportUnits(item, doc.infUnidTransp);
  }
  for (const XmlElement& item : group.Children("infNFe")) {
    TinfNFeCollectionItem& doc = mun.infNFe.New();
    doc.chNFe = item.Text("chNFe");
    doc.SegCodBarra = item.Text("SegCodBarra");
    if (layout3) doc.indReentrega = item.Text("indReentrega");
    ReadTransportUnits(item, doc.infUnidTransp);
    if (layout3) ReadDangerousGoods(item, doc.peri);
  }
  for (const XmlElement& item : group.Children("infNF")) {
    TinfNFCollectionItem& doc = mun.infNF.New();
    doc.CNPJ = item.Text("CNPJ");
    doc.UF = item.Text("UF");
    // An absent or malformed number throws EConvertError and ends the whole read; the
    // municipalities and documents already added stay in the model.
    doc.nNF = RequiredInt(item, "nNF");
    doc.serie = item.Int("serie");
    doc.dEmi = item.Date("dEmi");
    doc.vNF = item.Decimal("vNF");
    doc.PIN = item.Int("PIN");
    ReadTransportUnits(item, doc.infUnidTransp);
  }
  for (const XmlElement& item : group.Children("infMDFeTransp")) {
    TinfMDFeTranspCollectionItem& doc = mun.infMDFeTransp.New();
    doc.chMDFe = item.Text("chMDFe");
    if (layout3) doc.indReentrega = item.Text("indReentrega");
    ReadTransportUnits(item, doc.infUnidTransp);
    if (layout3) ReadDangerousGoods(item, doc.peri);
  }
}

}  // namespace

void ReadDocuments(const XmlElement& infDoc, TinfDoc& model, bool layout3) {
  // Cleared even when infDoc is absent, so no documents of an earlier read remain. New hands
  // ReadMunicipality an empty item, which its appending passes rely on.
  model.infMunDescarga.Clear();
  for (const XmlElement& group : infDoc.Children("infMunDescarga")) {
    ReadMunicipality(group, model.infMunDescarga.New(), layout3);
  }
}

}  // namespace tarvo::mdfe
