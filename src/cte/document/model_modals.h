// The body of a normal or substitute CT-e: its modal groups, all of which always exist, dangerous goods, new
// vehicles and billing, with the groups of model_cargo.h.
#pragma once

#include <string>

#include "cte/document/model_cargo.h"

namespace tarvo::cte {

// Road.
struct TEmiOCC {
  std::string CNPJ;
  std::string cInt;
  std::string IE;
  std::string UF;
  std::string fone;
};

// serie is text and keeps leading zeros, while nOcc is a number and drops them: "007" is held as
// 7.
struct TOccCollectionItem {
  std::string serie;
  int nOcc = 0;
  DateTime dEmi;
  TEmiOCC emiOcc;
};
using TOccCollection = TZarqObjectList<TOccCollectionItem>;

struct TValePedCollectionItem {
  std::string CNPJForn;
  std::string nCompra;
  std::string CNPJPg;
  Currency vValePed;
};
using TValePedCollection = TZarqObjectList<TValePedCollectionItem>;

// CNPJCPF holds either number in one field: a CNPJ has 14 characters and a CPF has 11, so the
// length tells them apart.
struct TProp {
  std::string CNPJCPF;
  std::string RNTRC;
  std::string xNome;
  std::string IE;
  std::string UF;
  TkfteProp tpProp = tpTACAgregado;
};

// Two members are called tpProp and have different types: this one is a TkfteTipoPropriedade of
// the vehicle, the one inside Prop is a TkfteProp of its owner. Prop is held by value, so it
// exists even for a vehicle that starts as tpProprio, and its presence does not mean that an owner
// was given.
struct TVeicCollectionItem {
  std::string cInt;
  std::string RENAVAM;
  std::string placa;
  int tara = 0;
  int capKG = 0;
  int capM3 = 0;
  TkfteTipoPropriedade tpProp = tpProprio;
  TkfteTipoVeiculo tpVeic = tvTracao;
  TkfteTipoRodado tpRod = trNaoAplicavel;
  TkfteTipoCarroceria tpCar = tcNaoAplicavel;
  std::string UF;
  TProp Prop;  // element prop
};
using TVeicCollection = TZarqObjectList<TVeicCollectionItem>;

struct TMotoCollectionItem {
  std::string xNome;
  std::string CPF;
};
using TMotoCollection = TZarqObjectList<TMotoCollectionItem>;

// This RNTRC is separate from the one in each vehicle's Prop; setting one does not fill the other.
struct TRodo {
  std::string RNTRC;
  DateTime dPrev;
  TkfteLotacao lota = ltNao;
  std::string CIOT;
  TOccCollection occ;
  TValePedCollection valePed;
  TVeicCollection veic;
  TLacreCollection lacRodo;
  TMotoCollection moto;
};

// Road, of a CT-e OS.
struct TPropOS {
  std::string CNPJCPF;
  std::string TAF;
  std::string NroRegEstadual;
  std::string xNome;
  std::string IE;
  std::string UF;
  TkfteProp tpProp = tpTACAgregado;
};

// A CT-e OS has one vehicle, held by value, where TRodo has a list. An unset vehicle therefore
// shows as empty strings, not as an empty list.
struct TVeicOS {
  std::string placa;
  std::string RENAVAM;
  std::string UF;
  TPropOS prop;
};

struct TinfFretamento {
  TtpFretamento tpFretamento = tfNenhum;
  DateTime dhViagem;
};

// TAF and NroRegEstadual occur here and again in veic.prop, as independent values.
struct TRodoOS {
  std::string NroRegEstadual;
  std::string TAF;
  TVeicOS veic;
  TinfFretamento infFretamento;
};

// Air.
struct TTarifa {
  std::string CL;
  std::string cTar;
  Currency vTar;
};

// A struct around one code, because the object list holds items and not bare enum values. A new
// item already carries imCEEAV, so adding one without setting nInfManu still states a code.
struct TpInfManuCollectionItem {
  TpInfManu nInfManu = imCEEAV;
};
using TpInfManuCollection = TZarqObjectList<TpInfManuCollectionItem>;

struct TNatCarga {
  std::string xDime;
  TpInfManuCollection cinfManu;  // one cInfManu element per item
  std::string cIMP;
};

struct TAereo {
  int nMinu = 0;
  std::string nOCA;
  DateTime dPrevAereo;
  std::string xLAgEmi;
  std::string IdT;
  TTarifa tarifa;
  TNatCarga natCarga;
};

// Waterway.
struct TBalsaCollectionItem {
  std::string xBalsa;
};
using TBalsaCollection = TZarqObjectList<TBalsaCollectionItem>;

struct TInfNFAquavCollectionItem {
  std::string serie;
  std::string nDoc;
  double unidRat = 0;
};
using TInfNFAquavCollection = TZarqObjectList<TInfNFAquavCollectionItem>;

struct TInfNFeAquavCollectionItem {
  std::string chave;
  double unidRat = 0;
};
using TInfNFeAquavCollection = TZarqObjectList<TInfNFeAquavCollectionItem>;

// The names infNF and infNFe repeat those of TInfDoc, but the item types differ: these carry only
// the identification and unidRat. The lists cannot be exchanged with those of the cargo.
struct TInfDocAquav {
  TInfNFAquavCollection infNF;
  TInfNFeAquavCollection infNFe;
};

// Each container owns its seals and its documents, so removing it from the list removes them too.
struct TdetContCollectionItem {
  std::string nCont;
  TLacreCollection Lacre;  // written as lacre groups
  TInfDocAquav infDoc;
};
using TdetContCollection = TZarqObjectList<TdetContCollectionItem>;

// A fresh object already holds drNorte and tnInterior, so these two values do not show whether
// anything was set.
struct TAquav {
  Currency vPrest;
  Currency vAFRMM;
  std::string nBooking;
  std::string nCtrl;
  std::string xNavio;
  TBalsaCollection balsa;
  std::string nViag;
  TkfteDirecao direc = drNorte;
  std::string prtEmb;
  std::string prtTrans;
  std::string prtDest;
  TTipoNavegacao tpNav = tnInterior;
  std::string irin;
  TdetContCollection detCont;
};

// Rail.
struct TTrafMut {
  TkfteTrafegoMutuo respFat = tmOrigem;
  TkfteTrafegoMutuo ferrEmi = tmOrigem;
  std::string chCTeFerroOrigem;
};

// CEP is a number and loses leading zeros: "01310100" is held as 1310100, and needs padding to
// eight digits to become text again.
struct TEnderFerro {
  std::string xLgr;
  std::string nro;
  std::string xCpl;
  std::string xBairro;
  int cMun = 0;
  std::string xMun;
  int CEP = 0;
  std::string UF;
};

struct TFerroEnvCollectionItem {
  std::string xNome;
  std::string IE;
  std::string CNPJ;
  std::string cInt;
  TEnderFerro enderFerro;
};
using TFerroEnvCollection = TZarqObjectList<TFerroEnvCollectionItem>;

// Currency carries the weights pesoR and pesoBC here, so the type alone does not mark an amount of
// money.
struct TDetVagCollectionItem {
  int nVag = 0;
  Currency cap;
  std::string tpVag;
  Currency pesoR;
  Currency pesoBC;
};
using TDetVagCollection = TZarqObjectList<TDetVagCollectionItem>;

// trafMut exists whatever tpTraf says; look at tpTraf, not at the presence of the group.
struct TFerrov {
  TkfteTipoTrafego tpTraf = ttProprio;
  TTrafMut trafMut;
  std::string fluxo;
  std::string idTrem;
  Currency vFrete;
  TFerroEnvCollection ferroEnv;
  TDetVagCollection detVag;
};

// Pipeline and multimodal.
struct TDuto {
  // vTar of TTarifa has the same name but is a Currency. Passing 0.123456 through that type would
  // lose its last digits.
  double vTar = 0;  // six decimals, more than Currency keeps
  DateTime dIni;
  DateTime dFim;
};

struct TMultimodal {
  std::string COTM;
  TkfnindNegociavel indNegociavel = inNaoNegociavel;
  // The insurance of the operation.
  std::string xSeg;
  // One policy for the operation, kept apart from the seg list of TInfCTeNorm.
  std::string CNPJ;
  std::string nApol;
  std::string nAver;
};

// Dangerous goods, new vehicles, billing.
struct TPeriCollectionItem {
  std::string nONU;
  std::string xNomeAE;
  std::string xClaRisco;
  std::string grEmb;
  // The quantities are text, so they keep the form in which they were written, and adding them up
  // needs a conversion first.
  std::string qTotProd;
  std::string qVolTipo;
  std::string pontoFulgor;
  std::string qTotEmb;
  TpUniMed uniAP = umKG;
};
using TPeriCollection = TZarqObjectList<TPeriCollectionItem>;

struct TVeicNovosCollectionItem {
  std::string chassi;
  std::string cCor;
  std::string xCor;
  std::string cMod;
  Currency vUnit;
  Currency vFrete;
};
using TVeicNovosCollection = TZarqObjectList<TVeicNovosCollectionItem>;

// The amounts are independent fields. With vOrig 100 and vDesc 10, vLiq stays at its own value
// until someone stores 90 in it.
struct TFat {
  std::string nFat;
  Currency vOrig;
  Currency vDesc;
  Currency vLiq;
};

struct TDupCollectionItem {
  std::string nDup;
  DateTime dVenc;
  Currency vDup;
};
using TDupCollection = TZarqObjectList<TDupCollectionItem>;

struct TCobr {
  TFat fat;
  TDupCollection dup;
};

// The modal groups stand side by side by value, and nothing in this struct says which one applies;
// the modal of the document is in the modal field of its ide group. The same holds for rodo and
// rodoOS, which are filled independently.
struct TInfCTeNorm {
  TInfCarga infCarga;
  TInfDoc infDoc;
  TDocAnt docAnt;
  TSegCollection seg;
  TRodo rodo;
  TRodoOS rodoOS;
  TAereo aereo;
  TAquav aquav;
  TFerrov ferrov;
  TDuto duto;
  TMultimodal multimodal;
  TPeriCollection peri;
  TVeicNovosCollection veicNovos;
  TCobr cobr;
  TInfCteSub infCteSub;
  TinfGlobalizado infGlobalizado;
  TinfServVinc infServVinc;
  TinfServico infServico;
  TinfDocRefCollection infDocRef;
  std::string refCTeCanc;
  TinfGTVeCollection infGTVe;
};

}  // namespace tarvo::cte
