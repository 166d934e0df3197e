// The taxpayer-registry query and its reply. Every family sends them in the NF-e layout.
#pragma once

#include <string>

#include "foundation/core/object_list.h"
#include "foundation/values/date_time.h"
#include "foundation/xml/generator.h"
#include "foundation/xml/reader.h"

namespace tarvo {

// Asks by IE, else by CNPJ, else by CPF: the first one filled is the only one sent.
class TConsCad {
 public:
  TGerador Gerador;
  std::string UF;
  std::string IE;
  std::string CNPJ;
  std::string CPF;
  std::string Versao;

  // False when it raised alerts; the XML is written all the same.
  bool GerarXML();
};

struct TInfCadCollectionItem {
  std::string IE;
  std::string CNPJ;
  std::string CPF;
  std::string UF;
  int cSit = 0;
  int indCredNFe = 0;
  int indCredCTe = 0;
  std::string xNome;
  std::string xFant;
  std::string xRegApur;
  int CNAE = 0;
  DateTime dIniAtiv;
  DateTime dUltSit;
  DateTime dBaixa;
  std::string IEUnica;
  std::string IEAtual;
  std::string xLgr;
  std::string nro;
  std::string xCpl;
  std::string xBairro;
  int cMun = 0;
  std::string xMun;
  int CEP = 0;
};
using TInfCadCollection = TZarqObjectList<TInfCadCollectionItem>;

// One object reads one reply.
class TRetConsCad {
 public:
  TLeitor Leitor;
  std::string versao;
  std::string verAplic;
  int cStat = 0;
  std::string xMotivo;
  std::string UF;
  std::string IE;
  std::string CNPJ;  // of the query, zero-filled to 14 digits when shorter
  std::string CPF;   // of the query, zero-filled to 11 digits when shorter
  DateTime dhCons;
  int cUF = 0;
  // After a successful read it holds at least one record, empty when the reply had none.
  TInfCadCollection InfCad;

  // False without infCons or when reading failed; what was read before a failure stays.
  bool LerXML();
};

}  // namespace tarvo
