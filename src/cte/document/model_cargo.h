// The cargo of a CT-e, the documents it carries, previous transport documents, insurance, substitution and the
// references of a CT-e OS, and the annex groups of the root. Plain structs named after their elements; every list
// owns its items.
#pragma once

#include <optional>
#include <string>

#include "cte/document/codes.h"
#include "foundation/codes/codes.h"
#include "foundation/core/object_list.h"
#include "foundation/values/currency.h"
#include "foundation/values/date_time.h"

namespace tarvo::cte {

// Cargo.
struct TInfQCollectionItem {
  TUnidMed cUnid = uM3;
  std::string tpMed;
  Currency qCarga;
};
using TInfQCollection = TZarqObjectList<TInfQCollectionItem>;

struct TInfCarga {
  std::optional<Currency> vCarga;  // none: the document states no value of the goods (layout 4.00 allows it)
  std::string proPred;
  std::string xOutCat;
  TInfQCollection infQ;
  Currency vCargaAverb;
};

// Seals, of transport and cargo units, of the road modal and of a container.
struct TLacreCollectionItem {
  std::string nLacre;
};
using TLacreCollection = TZarqObjectList<TLacreCollectionItem>;

struct TinfUnidCargaCollectionItem {
  TkfnUnidCarga tpUnidCarga = ucContainer;
  std::string idUnidCarga;
  TLacreCollection lacUnidCarga;
  double qtdRat = 0;
};
using TinfUnidCargaCollection = TZarqObjectList<TinfUnidCargaCollectionItem>;

struct TinfUnidTranspCollectionItem {
  TkfnUnidTransp tpUnidTransp = utRodoTracao;
  std::string idUnidTransp;
  TLacreCollection lacUnidTransp;
  TinfUnidCargaCollection infUnidCarga;  // the cargo units inside this transport unit
  double qtdRat = 0;
};
// Invoices and other documents hold the same transport units under two list names.
using TinfUnidTranspNFCollection = TZarqObjectList<TinfUnidTranspCollectionItem>;
using TinfUnidTranspOutrosCollection = TinfUnidTranspNFCollection;

// Documents carried.
struct TInfNFCollectionItem {
  std::string nRoma;
  std::string nPed;
  TkfteModeloNF modelo = moNF011AAvulsa;  // element mod
  std::string serie;
  std::string nDoc;
  DateTime dEmi;
  Currency vBC;
  Currency vICMS;
  Currency vBCST;
  Currency vST;
  Currency vProd;
  Currency vNF;
  int nCFOP = 0;
  Currency nPeso;
  std::string PIN;
  DateTime dPrev;
  TinfUnidTranspNFCollection infUnidTransp;
  TinfUnidCargaCollection infUnidCarga;
};
using TInfNFCollection = TZarqObjectList<TInfNFCollectionItem>;

struct TInfNFeCollectionItem {
  std::string chave;
  std::string PIN;
  DateTime dPrev;
  TinfUnidTranspNFCollection infUnidTransp;
  TinfUnidCargaCollection infUnidCarga;
};
using TInfNFeCollection = TZarqObjectList<TInfNFeCollectionItem>;

struct TInfOutrosCollectionItem {
  TkfteTipoDocumento tpDoc = tdDeclaracao;
  std::string descOutros;
  std::string nDoc;
  DateTime dEmi;
  Currency vDocFisc;
  DateTime dPrev;
  TinfUnidTranspOutrosCollection infUnidTransp;
  TinfUnidCargaCollection infUnidCarga;
};
using TInfOutrosCollection = TZarqObjectList<TInfOutrosCollectionItem>;

struct TInfDoc {
  TInfNFCollection infNF;
  TInfNFeCollection infNFe;
  TInfOutrosCollection infOutros;
};

// Previous transport documents.
struct TIdDocAntPapCollectionItem {
  TkfteTipoDocumentoAnterior tpDoc = daCTRC;
  std::string serie;
  std::string subser;
  std::string nDoc;
  DateTime dEmi;
};
using TIdDocAntPapCollection = TZarqObjectList<TIdDocAntPapCollectionItem>;

struct TIdDocAntEleCollectionItem {
  std::string chave;  // layout 2.00
  std::string chCTe;  // layouts 3.00 and 4.00
};
using TIdDocAntEleCollection = TZarqObjectList<TIdDocAntEleCollectionItem>;

struct TIdDocAntCollectionItem {
  TIdDocAntPapCollection idDocAntPap;
  TIdDocAntEleCollection idDocAntEle;
};
using TIdDocAntCollection = TZarqObjectList<TIdDocAntCollectionItem>;

struct TEmiDocAntCollectionItem {
  std::string CNPJCPF;
  std::string IE;
  std::string UF;
  std::string xNome;
  TIdDocAntCollection idDocAnt;
};
using TEmiDocAntCollection = TZarqObjectList<TEmiDocAntCollectionItem>;

struct TDocAnt {
  TEmiDocAntCollection emiDocAnt;
};

// Insurance.
struct TSegCollectionItem {
  TkfteRspSeg respSeg = rsRemetente;
  std::string xSeg;
  std::string nApol;
  std::string nAver;
  Currency vCarga;
};
using TSegCollection = TZarqObjectList<TSegCollectionItem>;

// Substitution.
struct TRefNF {
  std::string CNPJCPF;
  std::string modelo;  // element mod
  int serie = 0;
  int subserie = 0;
  int nro = 0;
  Currency valor;
  DateTime dEmi;
};

struct TTomaICMS {
  std::string refNFe;
  TRefNF refNF;
  std::string refCte;
};

struct TTomaNaoICMS {
  std::string refCteAnu;
};

struct TInfCteSub {
  std::string chCte;
  std::string refCteAnu;
  TTomaICMS tomaICMS;
  TTomaNaoICMS tomaNaoICMS;
  TIndicador indAlteraToma = tiNao;  // written only as tiSim
};

struct TinfGlobalizado {
  std::string xObs;
};

struct TinfCTeMultimodalCollectionItem {
  std::string chCTeMultimodal;
};
using TinfCTeMultimodalCollection = TZarqObjectList<TinfCTeMultimodalCollectionItem>;

struct TinfServVinc {
  TinfCTeMultimodalCollection infCTeMultimodal;
};

// References of a CT-e OS.
struct TinfServico {
  std::string xDescServ;
  Currency qCarga;  // written inside infQ
};

struct TinfDocRefCollectionItem {
  std::string nDoc;
  std::string serie;
  std::string subserie;
  DateTime dEmi;
  Currency vDoc;
  std::string chBPe;
};
using TinfDocRefCollection = TZarqObjectList<TinfDocRefCollectionItem>;

struct TinfGTVeCompCollectionItem {
  TtpComp tpComp = tcCustodia;
  Currency vComp;
  std::string xComp;
};
using TinfGTVeCompCollection = TZarqObjectList<TinfGTVeCompCollectionItem>;

struct TinfGTVeCollectionItem {
  std::string chCTe;
  TinfGTVeCompCollection Comp;
};
using TinfGTVeCollection = TZarqObjectList<TinfGTVeCollectionItem>;

// Annex groups of the root.
struct TInfCteComp {
  std::string chave;  // element chave in layout 2.00, chCTe in 3.00
};

struct TInfCteCompCollectionItem {
  std::string chCTe;
};
using TInfCteCompCollection = TZarqObjectList<TInfCteCompCollectionItem>;

struct TInfCteAnu {
  std::string chCTe;  // element chCte
  DateTime dEmi;
};

struct TautXMLCollectionItem {
  std::string CNPJCPF;
};
using TautXMLCollection = TZarqObjectList<TautXMLCollectionItem>;

struct TinfCTeSupl {
  std::string qrCodCTe;
};

// The values carried by a GTV-e.
struct TinfEspecieCollectionItem {
  TEspecie tpEspecie = teNumerario;
  double vEspecie = 0;
  TtpNumerario tpNumerario = tnNacional;
  std::string xMoedaEstr;
};
using TinfEspecieCollection = TZarqObjectList<TinfEspecieCollectionItem>;

struct TinfVeiculoCollectionItem {
  std::string placa;
  std::string UF;
  std::string RNTRC;
};
using TinfVeiculoCollection = TZarqObjectList<TinfVeiculoCollectionItem>;

struct TdetGTV {
  double qCarga = 0;
  TinfEspecieCollection infEspecie;
  TinfVeiculoCollection infVeiculo;
};

}  // namespace tarvo::cte
