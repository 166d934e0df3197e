// The four modal groups of a manifest: road, air, waterway and rail.
#pragma once

#include <string>

#include "mdfe/document/model_documents.h"
#include "mdfe/document/payment.h"

namespace tarvo::mdfe {

struct TinfCIOTCollectionItem {
  std::string CIOT;
  std::string CNPJCPF;
};
using TinfCIOTCollection = TZarqObjectList<TinfCIOTCollectionItem>;

struct TinfContrato {
  std::string NroContrato;
  double vContratoGlobal = 0;
};

struct TinfContratanteCollectionItem {
  std::string xNome;
  std::string CNPJCPF;
  std::string idEstrangeiro;  // when set, written instead of CNPJCPF
  TinfContrato infContrato;
};
using TinfContratanteCollection = TZarqObjectList<TinfContratanteCollectionItem>;

// One toll voucher.
struct TdispCollectionItem {
  std::string CNPJForn;
  std::string CNPJPg;  // the payer's CNPJ or CPF
  std::string nCompra;
  double vValePed = 0;
  TtpValePed tpValePed = tvpNenhum;
};
using TdispCollection = TZarqObjectList<TdispCollectionItem>;

// Used in two places: Trodo.valePed for layout 1.00 and TinfANTT.valePed for layout 3.00. Filling
// one does not fill the other.
struct TvalePed {
  TdispCollection disp;
  // tcNenhum has the empty code, so a category that was not set is written as "".
  TcategCombVeic categCombVeic = tcNenhum;
};

// Gathers for layout 3.00 what layout 1.00 keeps directly in Trodo. RNTRC and the toll vouchers
// keep their form, but the single CIOT string becomes a list whose items also name a CNPJ or CPF.
struct TinfANTT {
  std::string RNTRC;
  TinfCIOTCollection infCIOT;
  TinfContratanteCollection infContratante;
  TvalePed valePed;
  // Items of the type that WritePayment and ReadPayments handle; one entry is one whole infPag
  // group.
  TinfPagCollection infPag;
};

// The owner of a vehicle that is not the issuer's.
struct Tprop {
  std::string CNPJCPF;
  std::string RNTRC;
  std::string xNome;
  std::string IE;
  std::string UF;
  // The default is a real kind of owner, so this field alone cannot show whether an owner was
  // given.
  TkfteProp tpProp = tpTACAgregado;
};

// What tractor and trailers have in common.
struct Vehicle {
  // A base for sharing fields only. It has no virtual destructor, so a tractor or trailer must not
  // be deleted through a Vehicle pointer.
  std::string cInt;
  std::string placa;
  std::string RENAVAM;
  int tara = 0;
  int capKG = 0;
  int capM3 = 0;
  Tprop prop;
  TkfteTipoCarroceria tpCar = tcNaoAplicavel;
  std::string UF;
};

struct TcondutorCollectionItem {
  std::string xNome;
  std::string CPF;
};
using TcondutorCollection = TZarqObjectList<TcondutorCollectionItem>;

// Drivers and wheel type belong to the tractor alone; a field added to Vehicle instead would
// appear on trailers as well.
struct TveicTracao : Vehicle {
  TcondutorCollection condutor;
  TkfteTipoRodado tpRod = trNaoAplicavel;
};

// Adds no fields, but is a type of its own, so a tractor cannot be put in the trailer list by
// mistake.
struct TveicReboqueCollectionItem : Vehicle {};
using TveicReboqueCollection = TZarqObjectList<TveicReboqueCollectionItem>;

struct Trodo {
  std::string RNTRC;  // layout 1.00
  std::string CIOT;   // layout 1.00
  TinfANTT infANTT;   // layout 3.00
  TveicTracao veicTracao;
  TveicReboqueCollection veicReboque;
  TvalePed valePed;  // layout 1.00
  std::string codAgPorto;
  TlacresCollection lacRodo;  // layout 3.00
};

struct Taereo {
  std::string nac;
  std::string matr;
  std::string nVoo;
  std::string cAerEmb;
  std::string cAerDes;
  DateTime dVoo;
};

struct TinfTermCarregCollectionItem {
  std::string cTermCarreg;
  std::string xTermCarreg;
};
using TinfTermCarregCollection = TZarqObjectList<TinfTermCarregCollectionItem>;

// Same shape as the loading terminal but a separate type, so the compiler rejects a loading list
// where an unloading list is expected.
struct TinfTermDescarregCollectionItem {
  std::string cTermDescarreg;
  std::string xTermDescarreg;
};
using TinfTermDescarregCollection = TZarqObjectList<TinfTermDescarregCollectionItem>;

struct TinfEmbCombCollectionItem {
  std::string cEmbComb;
  std::string xBalsa;
};
using TinfEmbCombCollection = TZarqObjectList<TinfEmbCombCollectionItem>;

// Uses the same enumeration as a loaded unit in TinfUnidCargaCollectionItem, but has no seals and
// no apportioned quantity.
struct TinfUnidCargaVaziaCollectionItem {
  std::string idUnidCargaVazia;
  TkfnUnidCarga tpUnidCargaVazia = ucContainer;
};
using TinfUnidCargaVaziaCollection = TZarqObjectList<TinfUnidCargaVaziaCollectionItem>;

struct TinfUnidTranspVaziaCollectionItem {
  std::string idUnidTranspVazia;
  TkfnUnidTransp tpUnidTranspVazia = utRodoTracao;
};
using TinfUnidTranspVaziaCollection = TZarqObjectList<TinfUnidTranspVaziaCollectionItem>;

// The terminals, convoy vessels and empty units are independent lists, each empty until filled.
struct Taquav {
  std::string CNPJAgeNav;  // layout 1.00
  std::string irin;
  std::string tpEmb;
  std::string cEmbar;
  std::string xEmbar;
  std::string nViagem;  // element nViag
  std::string cPrtEmb;
  std::string cPrtDest;
  std::string prtTrans;
  TTipoNavegacao tpNav = tnInterior;
  TinfTermCarregCollection infTermCarreg;
  TinfTermDescarregCollection infTermDescarreg;
  TinfEmbCombCollection infEmbComb;
  TinfUnidCargaVaziaCollection infUnidCargaVazia;
  TinfUnidTranspVaziaCollection infUnidTranspVazia;
};

struct TvagCollectionItem {
  double pesoBC = 0;
  double pesoR = 0;
  std::string tpVag;
  std::string serie;
  int nVag = 0;
  int nSeq = 0;
  double TU = 0;
};
using TvagCollection = TZarqObjectList<TvagCollectionItem>;

struct Tferrov {
  // These five form the group trem.
  std::string xPref;
  DateTime dhTrem;
  std::string xOri;
  std::string xDest;
  // A plain number beside the list: adding a wagon to vag does not change it, so both must be set
  // together.
  int qVag = 0;
  TvagCollection vag;
};

}  // namespace tarvo::mdfe
