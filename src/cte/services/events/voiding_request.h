// The request that voids a range of CT-e numbers of a series (inutCTe, signed on infInut), the reader of its reply
// (retInutCTe), and the reader of a saved request or processed voiding.
#pragma once

#include <string>
#include <string_view>

#include "foundation/codes/codes.h"
#include "foundation/values/date_time.h"
#include "foundation/xml/generator.h"
#include "foundation/xml/reader.h"
#include "foundation/xml/signature.h"

namespace tarvo {

class TRetInutCTe {
 public:
  TLeitor Leitor;  // the caller gives it the text before LerXml
  std::string versao;
  std::string Id;
  TkfnTipoAmbiente tpAmb = taProducao;
  std::string verAplic;
  int cStat = 0;
  std::string xMotivo;
  std::string xJust;
  int cUF = 0;
  int ano = 0;
  std::string CNPJ;
  int Modelo = 0;
  int Serie = 0;
  int nCTIni = 0;
  int nCTFin = 0;
  DateTime dhRecbto;
  std::string nProt;

  // False when the text holds neither retInutCTe nor infInut; never throws. The range and protocol are read only
  // from a reply of 102 (voided).
  bool LerXml();
  // Copies the read fields, not the reader.
  void CopyFrom(const TRetInutCTe& other);
};

// In this namespace, where the component declares it.
class TinutCTe {
 public:
  TGerador Gerador;
  TLeitor Leitor;
  TkfnTipoAmbiente tpAmb = taProducao;
  int cUF = 0;
  int ano = 0;  // a full year is cut to its last two digits when written
  std::string CNPJ;
  int modelo = 0;
  int serie = 0;
  int nCTIni = 0;
  int nCTFin = 0;
  std::string xJust;
  std::string ID;
  TRetInutCTe RetInutCTe;
  std::string Versao;
  TSignature signature;

  // "ID", the state, the CNPJ's digits, model, series and both numbers, zero-filled.
  std::string GerarID() const;
  // Writes the request into Gerador.ArquivoFormatoXML and sets ID. True when no value raised an alert.
  bool GerarXML();
  // Fills the request and RetInutCTe from a saved request or processed voiding. Never throws: false on failure.
  bool LerXMLFromString(std::string_view AXML);
  // The same from a file, whose reading errors pass to the caller.
  bool LerXML(const std::string& CaminhoArquivo);
};

}  // namespace tarvo
