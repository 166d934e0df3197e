// The document distribution request and its reply: the documents and events that concern a party, each gzip-packed
// and in Base64. The family is a parameter: tag names in the request, the family name ("CTe") in the reply.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/codes/codes.h"
#include "foundation/codes/distributed_schema.h"
#include "foundation/codes/event_types.h"
#include "foundation/core/object_list.h"
#include "foundation/values/currency.h"
#include "foundation/values/date_time.h"
#include "foundation/xml/generator.h"
#include "foundation/xml/reader.h"

namespace tarvo {

// Asks for one NSU, else for one access key, else for everything after ultNSU.
class TDistDFeInt {
 public:
  // `AtagGrupoMsg` names an element that wraps the request (may be empty); the other two the key's group and field.
  TDistDFeInt(std::string AVersao, std::string ANameSpace, std::string AtagGrupoMsg, std::string AtagconsChDFe,
              std::string AtagchDFe, bool AGerarcUFAutor)
      : Versao(std::move(AVersao)),
        NameSpace(std::move(ANameSpace)),
        tagGrupoMsg(std::move(AtagGrupoMsg)),
        tagconsChDFe(std::move(AtagconsChDFe)),
        tagchDFe(std::move(AtagchDFe)),
        GerarcUFAutor(AGerarcUFAutor) {}

  TGerador Gerador;
  TkfnTipoAmbiente tpAmb = taProducao;
  int cUFAutor = 0;
  std::string CNPJCPF;
  std::string ultNSU;  // NSUs are written as 15 digits; one that is no number counts as 0
  std::string NSU;
  std::string Chave;
  const std::string Versao;
  const std::string NameSpace;
  const std::string tagGrupoMsg;
  const std::string tagconsChDFe;
  const std::string tagchDFe;
  const bool GerarcUFAutor;

  // False when it raised alerts, such as an access key that fails its check; the XML is written all the same. An NSU
  // of more than 15 digits cannot be written: EZarqDFeException says so, and nothing is written.
  bool GerarXML();
  // yyyymmddhhnnss-con-dist-dfe.xml
  std::string ObterNomeArquivo() const;
};

// Every access key below is one of 44 digits, or empty when the document held anything else: callers name files
// after them.
struct TresDFe {
  std::string chDFe;
  std::string CNPJCPF;
  std::string xNome;
  std::string IE;
  DateTime dhEmi;
  TkfnTipoNFe tpNF = tnEntrada;
  Currency vNF;
  std::string digVal;
  DateTime dhRecbto;
  std::string nProt;
  TSituacaoDFe cSitDFe = snAutorizado;
};

struct TresEvento {
  int cOrgao = 0;
  std::string CNPJCPF;
  std::string chDFe;
  DateTime dhEvento;
  TkfnTpEvento tpEvento = teNaoMapeado;
  std::int8_t nSeqEvento = 0;
  std::string xEvento;
  DateTime dhRecbto;
  std::string nProt;
};

struct TDetEventoCTe {
  std::string chCTe;
  TkfteModal modal = mdRodoviario;
  DateTime dhEmi;
  std::string nProt;
  DateTime dhRecbto;
};

struct TDetEventoEmit {
  std::string CNPJ;
  std::string IE;
  std::string xNome;
};

struct TitensAverbadosCollectionItem {
  DateTime dhEmbarque;
  DateTime dhAverbacao;
  std::string nDue;
  int nItem = 0;
  int nItemDue = 0;
  int qItem = 0;
  int motAlteracao = 0;
};
using TitensAverbadosCollection = TZarqObjectList<TitensAverbadosCollectionItem>;

struct TprocEvento_DetEvento {
  std::string versao;
  std::string descEvento;
  std::string nProt;
  std::string xJust;
  std::string xCorrecao;
  int tpAutor = 0;
  std::string verAplic;
  TDetEventoCTe CTe;
  TDetEventoEmit emit;
  TitensAverbadosCollection itensAverbados;
};

struct TprocEvento_RetInfEvento {
  std::string Id;
  TkfnTipoAmbiente tpAmb = taProducao;
  std::string verAplic;
  int cOrgao = 0;
  int cStat = 0;
  std::string xMotivo;
  std::string chDFe;
  TkfnTpEvento tpEvento = teNaoMapeado;
  std::string xEvento;
  int nSeqEvento = 0;
  std::string CNPJDest;
  std::string emailDest;  // not in the distributed layout: stays empty
  int cOrgaoAutor = 0;    // likewise
  DateTime dhRegEvento;
  std::string nProt;
};

struct TprocEvento {
  std::string Id;
  int cOrgao = 0;
  TkfnTipoAmbiente tpAmb = taProducao;
  std::string CNPJ;
  std::string chDFe;
  DateTime dhEvento;
  TkfnTpEvento tpEvento = teNaoMapeado;
  int nSeqEvento = 0;
  std::string verEvento;
  TprocEvento_DetEvento detEvento;
  TprocEvento_RetInfEvento RetinfEvento;
};

struct TdocZipCollectionItem {
  std::string NSU;
  TSchemaDFe schema = schresNFe;
  std::string InfZip;  // Base64 of the packed document: the element's text, unescaped
  TresDFe resDFe;
  TresEvento resEvento;
  TprocEvento procEvento;
  std::string XML;      // the unpacked element of the kind recognised, under an XML declaration
  std::string NomeArq;  // left to whoever saves the item
  // Why whoever saves the item could not store it (it is then named in no list of files); empty when it was stored
  // or kept.
  std::string FalhaAoGravar;
};
using TdocZipCollection = TZarqObjectList<TdocZipCollectionItem>;

// The most that one distributed item may inflate to: many times the longest document or event an authority takes,
// which stays below a megabyte.
inline constexpr std::size_t kMaxDistributedItemSize = std::size_t{4} << 20;
// The most that the items of one reply may inflate to together, so that a reply of many small items that each
// inflate to the item's bound cannot take the memory of a 32-bit host.
inline constexpr std::size_t kMaxDistributedBatchSize = std::size_t{64} << 20;

// One object reads one reply.
class TRetDistDFeInt {
 public:
  explicit TRetDistDFeInt(std::string AtpDFe) : tpDFe(std::move(AtpDFe)) {}

  TLeitor Leitor;
  std::string versao;
  TkfnTipoAmbiente tpAmb = taProducao;
  std::string verAplic;
  int cStat = 0;
  std::string xMotivo;
  DateTime dhResp;
  std::string ultNSU;
  std::string maxNSU;
  std::string XML;  // the reply as read
  TdocZipCollection docZip;
  // One line for each item left out of docZip because its schema names no kind this system knows.
  std::vector<std::string> Ignorados;
  const std::string tpDFe;

  // False without retDistDFeInt. An item of an unknown schema is left out and named in Ignorados, and so is one that
  // would inflate past kMaxDistributedItemSize, or past what kMaxDistributedBatchSize leaves after the items before
  // it: inflating stops at the bound. An item that cannot be unpacked or read raises Exception with the reason; the
  // items before it stay, and it stays half filled.
  bool LerXml();
  // Reads the file into Leitor (by its byte-order mark, UTF-8 without one), then LerXml.
  bool LerXMLFromFile(const std::string& CaminhoArquivo);

 private:
  // `inflated` counts the bytes that the batch's items inflated to.
  void ReadItem(TdocZipCollectionItem& item, std::string_view element, std::size_t& inflated);
};

// The log line for a distributed item that carries no key to be saved under; such an item is not saved.
std::string ItemSemChave(const TdocZipCollectionItem& item);
// The log line for a distributed item of file name `nome` that could not be stored, for its FalhaAoGravar.
std::string ItemNaoSalvo(const TdocZipCollectionItem& item, const std::string& nome);

}  // namespace tarvo
