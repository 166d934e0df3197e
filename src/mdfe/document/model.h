// One MDF-e in memory: plain structs that mirror the groups of the national layout, versions 1.00 and 3.00. Fields
// carry the names of their elements. What is written, when and how is up to the writer.
#pragma once

#include <string>

#include "foundation/xml/document_writer.h"
#include "foundation/xml/signature.h"
#include "mdfe/document/model_documents.h"
#include "mdfe/document/model_modals.h"
#include "mdfe/document/processed.h"

namespace tarvo::mdfe {

struct TinfMDFe {
  std::string Id;  // "MDFe" and the access key; set by the writer
  double versao = 0;

  // The version with two decimals, "1.00" when unset; and the same as a whole attribute: versao="3.00".
  std::string VersionText() const;
  std::string VersaoStr() const;
};

struct TinfMunCarregaCollectionItem {
  int cMunCarrega = 0;
  std::string xMunCarrega;
};
using TinfMunCarregaCollection = TZarqObjectList<TinfMunCarregaCollectionItem>;

struct TinfPercursoCollectionItem {
  std::string UFPer;
};
using TinfPercursoCollection = TZarqObjectList<TinfPercursoCollectionItem>;

struct TIde {
  int cUF = 0;
  TkfnTipoAmbiente tpAmb = taProducao;
  TTpEmitenteMDFe tpEmit = teTransportadora;
  TTransportadorMDFe tpTransp = ttNenhum;
  std::string modelo;  // element mod
  int serie = 0;
  int nMDF = 0;
  int cMDF = 0;  // 0 or -1: the writer draws one
  int cDV = 0;
  TModalMDFe modal = moRodoviario;
  DateTime dhEmi;
  TkfnTipoEmissao tpEmis = teNormal;
  TkfnProcessoEmissao procEmi = peAplicativoContribuinte;
  std::string verProc;
  std::string UFIni;
  std::string UFFim;
  TinfMunCarregaCollection infMunCarrega;
  TinfPercursoCollection infPercurso;
  DateTime dhIniViagem;
  TIndicador indCanalVerde = tiNao;
  TIndicador indCarregaPosterior = tiNao;
};

struct TenderEmit {
  std::string xLgr;
  std::string nro;
  std::string xCpl;
  std::string xBairro;
  int cMun = 0;
  std::string xMun;
  int CEP = 0;
  std::string UF;
  std::string fone;
  std::string email;
};

struct Temit {
  std::string CNPJCPF;
  std::string IE;
  std::string xNome;
  std::string xFant;
  TenderEmit enderEmit;
};

struct TAverCollectionItem {
  std::string nAver;
};
using TAverCollection = TZarqObjectList<TAverCollectionItem>;

struct TSegCollectionItem {
  TRspSegMDFe respSeg = rsEmitente;
  std::string CNPJCPF;  // of the responsible party
  std::string xSeg;
  std::string CNPJ;  // of the insurer
  std::string nApol;
  TAverCollection aver;
};
using TSegCollection = TZarqObjectList<TSegCollectionItem>;

struct TinfLocal {
  int CEP = 0;
  double latitude = 0;
  double longitude = 0;
};

struct TprodPred {
  TCarga tpCarga = tcGranelSolido;
  std::string xProd;
  std::string cEAN;
  std::string NCM;
  TinfLocal infLocalCarrega;
  TinfLocal infLocalDescarrega;
};

// Written as given: nothing counts the documents.
struct Ttot {
  int qCTe = 0;
  int qCT = 0;
  int qNFe = 0;
  int qNF = 0;
  int qMDFe = 0;
  double vCarga = 0;
  TUnidMed cUnid = uM3;
  double qCarga = 0;
};

struct TautXMLCollectionItem {
  std::string CNPJCPF;
};
using TautXMLCollection = TZarqObjectList<TautXMLCollectionItem>;

struct TinfAdic {
  std::string infAdFisco;
  std::string infCpl;
};

struct TinfMDFeSupl {
  std::string qrCodMDFe;
};

struct TMDFe {
  TinfMDFe infMDFe;
  TIde Ide;
  Temit emit;
  // All four modals are always there; the one that Ide.modal names is written.
  Trodo rodo;
  Taereo aereo;
  Taquav aquav;
  Tferrov ferrov;
  TinfDoc infDoc;
  TSegCollection seg;
  Ttot tot;
  TlacresCollection lacres;
  TautXMLCollection autXML;
  TinfAdic infAdic;
  TinfRespTec infRespTec;
  TinfMDFeSupl infMDFeSupl;
  TprodPred prodPred;
  TProcMDFe procMDFe;  // with a protocol number, the document is written inside mdfeProc
  TSignature signature;
};

}  // namespace tarvo::mdfe
