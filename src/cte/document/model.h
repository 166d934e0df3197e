// One CT-e, CT-e OS or GTV-e in memory: plain structs that mirror the groups of the national layout, versions 2.00,
// 3.00 and 4.00 at once. Every group and list exists from the start; fields carry the names of their elements and
// start at zero, empty or the first value of their enumeration, except where a field says otherwise. Which groups a
// document uses, and how, is up to the writer. Lists are TZarqObjectList: New appends an empty item and returns it,
// Items(i) throws EListError outside 0 to Count() - 1.
#pragma once

#include <string>

#include "cte/document/model_modals.h"
#include "cte/document/processed.h"
#include "foundation/xml/document_writer.h"
#include "foundation/xml/signature.h"

namespace tarvo::cte {

struct TInfCTe {
  std::string Id;  // "CTe" and the access key; set by the writer
  double versao = 0;

  // The version with two decimals, "2.00" when versao is not above zero; and the same as a whole attribute,
  // versao="4.00".
  std::string VersionText() const;
  std::string VersaoStr() const;
};

struct TinfPercursoCollectionItem {
  std::string UFPer;
};
using TinfPercursoCollection = TZarqObjectList<TinfPercursoCollectionItem>;

struct TEndereco {
  std::string xLgr;
  std::string nro;
  std::string xCpl;
  std::string xBairro;
  int cMun = 0;
  std::string xMun;
  int CEP = 0;
  std::string UF;
  int cPais = 0;  // 0 is Brazil: the writer makes it 1058
  std::string xPais;
};

struct TEnderEmit {
  std::string xLgr;
  std::string nro;
  std::string xCpl;
  std::string xBairro;
  int cMun = 0;
  std::string xMun;
  int CEP = 0;
  std::string UF;
  std::string fone;
};

// The pick-up and delivery places, which only a reader fills.
struct TLocal {
  std::string CNPJCPF;
  std::string xNome;
  std::string xLgr;
  std::string nro;
  std::string xCpl;
  std::string xBairro;
  int cMun = 0;
  std::string xMun;
  std::string UF;
};
using TLocColeta = TLocal;
using TLocEnt = TLocal;

// The taker by role.
struct TToma03 {
  TkfteTomador Toma = tmRemetente;
};

// A taker that is none of the parties.
struct TToma4 {
  TkfteTomador toma = tmRemetente;
  std::string CNPJCPF;
  std::string IE;
  std::string xNome;
  std::string xFant;
  std::string fone;
  TEndereco enderToma;
  std::string email;
};

struct TIde {
  int cUF = 0;
  int cCT = 0;  // replaced by the numeric code of the key at every write
  int CFOP = 0;
  std::string natOp;
  TkfteFormaPagamento forPag = fpPago;
  int modelo = 0;  // 57, 67 or 64 (element mod)
  int serie = 0;
  int nCT = 0;
  DateTime dhEmi;
  TkfnTipoImpressao tpImp = tiSemGeracao;
  TkfnTipoEmissao tpEmis = teNormal;
  int cDV = 0;  // replaced by the key's check digit at every write
  TkfnTipoAmbiente tpAmb = taProducao;
  TkfteTipoCTe tpCTe = tcNormal;
  TkfnProcessoEmissao procEmi = peAplicativoContribuinte;
  std::string verProc;
  TIndicador indGlobalizado = tiNao;
  std::string refCTe;  // element refCTE
  int cMunEnv = 0;
  std::string xMunEnv;
  std::string UFEnv;
  TkfteModal modal = mdRodoviario;
  TkfteTipoServico tpServ = tsNormal;
  int cMunIni = 0;
  std::string xMunIni;
  std::string UFIni;
  int cMunFim = 0;
  std::string xMunFim;
  std::string UFFim;
  TkfteRetira retira = rtSim;
  std::string xDetRetira;
  TkfnindIEDest indIEToma = inContribuinte;
  DateTime dhSaidaOrig;
  DateTime dhChegadaDest;
  TToma03 toma03;
  TToma4 toma4;
  TinfPercursoCollection infPercurso;
  DateTime dhCont;
  std::string xJust;
};

// The taker of a CT-e OS.
struct TToma {
  std::string CNPJCPF;
  std::string IE;
  std::string xNome;
  std::string xFant;
  std::string fone;
  TEndereco enderToma;
  std::string email;
};

struct TEmit {
  std::string CNPJ;
  std::string IE;
  std::string IEST;
  std::string xNome;
  std::string xFant;
  TEnderEmit enderEmit;
  TCRT CRT = crtNenhum;
};

struct TRem {
  std::string CNPJCPF;
  std::string IE;
  std::string xNome;
  std::string xFant;
  std::string fone;
  TEndereco enderReme;
  std::string email;
  TLocColeta locColeta;
};

struct TExped {
  std::string CNPJCPF;
  std::string IE;
  std::string xNome;
  std::string fone;
  TEndereco enderExped;
  std::string email;
};

struct TReceb {
  std::string CNPJCPF;
  std::string IE;
  std::string xNome;
  std::string fone;
  TEndereco enderReceb;
  std::string email;
};

struct TDest {
  std::string CNPJCPF;
  std::string IE;
  std::string xNome;
  std::string fone;
  std::string ISUF;
  TEndereco enderDest;
  std::string email;
  TLocEnt locEnt;
};

// Complement.
struct TPassCollectionItem {
  std::string xPass;
};
using TPassCollection = TZarqObjectList<TPassCollectionItem>;

struct TFluxo {
  std::string xOrig;
  TPassCollection pass;
  std::string xDest;
  std::string xRota;
};

struct TSemData {
  TkfteTipoDataPeriodo tpPer = tdSemData;
};
struct TComData {
  TkfteTipoDataPeriodo tpPer = tdSemData;
  DateTime dProg;
};
struct TNoPeriodo {
  TkfteTipoDataPeriodo tpPer = tdSemData;
  DateTime dIni;
  DateTime dFim;
};
struct TSemHora {
  TkfteTipoHorarioIntervalo tpHor = thSemHorario;
};
struct TComHora {
  TkfteTipoHorarioIntervalo tpHor = thSemHorario;
  DateTime hProg;
};
struct TNoInter {
  TkfteTipoHorarioIntervalo tpHor = thSemHorario;
  DateTime hIni;
  DateTime hFim;
};

// The delivery plan. TipoData and TipoHora choose which date group and which time group are meant; either at its
// "not informed" value leaves the plan out.
struct TEntrega {
  TkfteTipoDataPeriodo TipoData = tdSemData;
  TkfteTipoHorarioIntervalo TipoHora = thSemHorario;
  TSemData semData;
  TComData comData;
  TNoPeriodo noPeriodo;
  TSemHora semHora;
  TComHora comHora;
  TNoInter noInter;
};

struct TObsContCollectionItem {
  std::string xCampo;  // an attribute of the group
  std::string xTexto;
};
using TObsContCollection = TZarqObjectList<TObsContCollectionItem>;

struct TCompl {
  std::string xCaracAd;
  std::string xCaracSer;
  std::string xEmi;
  TFluxo fluxo;
  TEntrega Entrega;
  std::string origCalc;
  std::string destCalc;
  std::string xObs;
  TObsContCollection ObsCont;
  TObsContCollection ObsFisco;
};

// Values.
struct TCompCollectionItem {
  std::string xNome;
  Currency vComp;
};
using TCompCollection = TZarqObjectList<TCompCollectionItem>;

struct TVPrest {
  Currency vTPrest;
  Currency vRec;
  TCompCollection Comp;
};

// Taxes. Each ICMS variant starts with its own CST, which is what the writer writes.
struct TCST00 {
  TkfnCSTIcms CST = cst00;
  Currency vBC;
  Currency pICMS;
  Currency vICMS;
};
struct TCST20 {
  TkfnCSTIcms CST = cst00;
  Currency pRedBC;
  Currency vBC;
  Currency pICMS;
  Currency vICMS;
};
struct TCST45 {
  TkfnCSTIcms CST = cst00;
};
struct TCST60 {
  TkfnCSTIcms CST = cst00;
  Currency vBCSTRet;
  Currency vICMSSTRet;
  Currency pICMSSTRet;
  Currency vCred;
};
struct TCST90 {
  TkfnCSTIcms CST = cst00;
  Currency pRedBC;
  Currency vBC;
  Currency pICMS;
  Currency vICMS;
  Currency vCred;
};
struct TICMSOutraUF {
  TkfnCSTIcms CST = cst00;
  Currency pRedBCOutraUF;
  Currency vBCOutraUF;
  Currency pICMSOutraUF;
  Currency vICMSOutraUF;
};
struct TICMSSN {
  TkfnCSTIcms CST = cst00;
  int indSN = 0;
};

// SituTrib chooses the variant: cst40, cst41 and cst51 all mean ICMS45.
struct TICMS {
  TkfnCSTIcms SituTrib = cst00;
  TCST00 ICMS00;
  TCST20 ICMS20;
  TCST45 ICMS45;
  TCST60 ICMS60;
  TCST90 ICMS90;
  TICMSOutraUF ICMSOutraUF;
  TICMSSN ICMSSN;
};

struct TICMSUFFim {
  Currency vBCUFFim;
  Currency pFCPUFFim;
  Currency pICMSUFFim;
  Currency pICMSInter;
  Currency pICMSInterPart;  // read, never written
  Currency vFCPUFFim;
  Currency vICMSUFFim;
  Currency vICMSUFIni;
};

struct TinfTribFed {
  Currency vPIS;
  Currency vCOFINS;
  Currency vIR;
  Currency vINSS;
  Currency vCSLL;
};

struct TImp {
  TICMS ICMS;
  Currency vTotTrib;
  std::string infAdFisco;
  TICMSUFFim ICMSUFFim;
  TinfTribFed infTribFed;
};

// The whole document. A new document is a new TCTe: nothing clears one.
struct TCTe {
  TInfCTe infCTe;
  TIde ide;
  TCompl compl_;  // element compl, a reserved word in C++
  TEmit emit;
  TToma toma;
  TRem rem;
  TExped exped;
  TReceb receb;
  TDest dest;
  TVPrest vPrest;
  TImp imp;
  TInfCTeNorm infCTeNorm;
  TInfCteComp infCteComp;              // layouts before 4.00
  TInfCteCompCollection infCteComp10;  // layout 4.00, one infCteComp group each
  TInfCteAnu infCteAnu;                // layouts before 4.00
  TautXMLCollection autXML;
  TinfRespTec infRespTec;
  TinfCTeSupl infCTeSupl;
  TEnderEmit origem;   // of a GTV-e
  TEnderEmit destino;  // of a GTV-e
  TdetGTV detGTV;
  TProcCTe procCTe;      // written, with its wrapper, when nProt is set
  TSignature signature;  // written again when its values are set
};

// A CT-e OS of passengers or excess baggage whose taker is a company or abroad states its INSS, even a zero one.
bool InssObrigatorio(const TCTe& cte);

}  // namespace tarvo::cte
