// The documents that a manifest carries (infDoc), by unloading municipality.
#pragma once

#include <string>

#include "foundation/core/object_list.h"
#include "foundation/values/date_time.h"
#include "mdfe/document/codes.h"

namespace tarvo::mdfe {

// A seal, wherever it stands.
struct TlacresCollectionItem {
  std::string nLacre;
};
using TlacresCollection = TZarqObjectList<TlacresCollectionItem>;

struct TinfUnidCargaCollectionItem {
  // A new item already states a container, so any other kind must be set explicitly.
  TkfnUnidCarga tpUnidCarga = ucContainer;
  std::string idUnidCarga;
  TlacresCollection lacUnidCarga;
  double qtdRat = 0;
};
using TinfUnidCargaCollection = TZarqObjectList<TinfUnidCargaCollectionItem>;

// Units nest: a document lists transport units, each of these lists its load units, and both
// levels carry seals of their own. A seal added to lacUnidTransp does not reach the load units
// inside.
struct TinfUnidTranspCollectionItem {
  TkfnUnidTransp tpUnidTransp = utRodoTracao;
  std::string idUnidTransp;
  TlacresCollection lacUnidTransp;
  TinfUnidCargaCollection infUnidCarga;
  double qtdRat = 0;
};
using TinfUnidTranspCTeCollection = TZarqObjectList<TinfUnidTranspCollectionItem>;

// Dangerous goods.
struct TPeriCollectionItem {
  std::string nONU;
  std::string xNomeAE;
  std::string xClaRisco;
  std::string grEmb;
  // Both quantities are text, unlike the double fields of this model, so whoever fills them also
  // decides their format.
  std::string qTotProd;
  std::string qVolTipo;
};
using TPeriCTeCollection = TZarqObjectList<TPeriCollectionItem>;

// Held by value, so it is present in each infCTe item; a delivery that is not partial simply
// leaves both amounts at zero.
struct TinfEntregaParcial {
  double qtdTotal = 0;
  double qtdParcial = 0;
};

struct TinfCTeCollectionItem {
  std::string chCTe;
  std::string SegCodBarra;
  // Text and not a TIndicador, so "" can stand for nothing stated.
  std::string indReentrega;
  TinfUnidTranspCTeCollection infUnidTransp;
  TPeriCTeCollection peri;
  TinfEntregaParcial infEntregaParcial;
};
using TinfCTeCollection = TZarqObjectList<TinfCTeCollectionItem>;

// Identified by number, series and date, where TinfCTeCollectionItem has a single key. The type
// names differ by one letter.
struct TinfCTCollectionItem {
  std::string nCT;
  int serie = 0;
  int subser = 0;
  DateTime dEmi;
  double vCarga = 0;
  TinfUnidTranspCTeCollection infUnidTransp;
};
using TinfCTCollection = TZarqObjectList<TinfCTCollectionItem>;

struct TinfNFeCollectionItem {
  std::string chNFe;
  std::string SegCodBarra;
  std::string indReentrega;
  TinfUnidTranspCTeCollection infUnidTransp;
  TPeriCTeCollection peri;
};
using TinfNFeCollection = TZarqObjectList<TinfNFeCollectionItem>;

// Like infCT, this has no key: issuer, number, series and date together name the document.
struct TinfNFCollectionItem {
  std::string CNPJ;
  std::string UF;
  int nNF = 0;
  int serie = 0;
  DateTime dEmi;
  double vNF = 0;
  int PIN = 0;
  TinfUnidTranspCTeCollection infUnidTransp;
};
using TinfNFCollection = TZarqObjectList<TinfNFCollectionItem>;

struct TinfMDFeTranspCollectionItem {
  std::string chMDFe;
  std::string indReentrega;
  TinfUnidTranspCTeCollection infUnidTransp;
  TPeriCTeCollection peri;
};
using TinfMDFeTranspCollection = TZarqObjectList<TinfMDFeTranspCollectionItem>;

// The five lists can all be filled, but issuer and modal decide which ones are written. A
// teTransportadora manifest by road writes infCTe and infCT; a teTranspCargaPropria one by
// waterway writes infNFe, infNF and infMDFeTransp. Documents put in a list that does not apply are
// left out.
struct TinfMunDescargaCollectionItem {
  int cMunDescarga = 0;
  std::string xMunDescarga;
  // Written for a carrier (teTransportadora) only.
  TinfCTeCollection infCTe;
  TinfCTCollection infCT;
  // Written for the other issuers only.
  TinfNFeCollection infNFe;
  TinfNFCollection infNF;
  // Written for the waterway modal only.
  TinfMDFeTranspCollection infMDFeTransp;
};
using TinfMunDescargaCollection = TZarqObjectList<TinfMunDescargaCollectionItem>;

struct TinfDoc {
  TinfMunDescargaCollection infMunDescarga;
};

}  // namespace tarvo::mdfe
