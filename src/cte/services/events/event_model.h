// The data of one CT-e event: what identifies it, its detail (the union of the fields of every event type), and the
// authority's reply to it. Besides storage the model decides three things: the authority code an event carries, the
// description written into its detail, and the fixed conditions-of-use text of a correction letter.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cte/document/codes.h"
#include "cte/document/service_names.h"
#include "foundation/codes/event_types.h"
#include "foundation/core/object_list.h"
#include "foundation/values/currency.h"
#include "foundation/values/date_time.h"

namespace tarvo::cte {

// The conditions of use that every correction letter carries, word for word.
extern const std::string_view kCondicaoUsoCCe;

struct TInfCorrecaoCollectionItem {
  std::string grupoAlterado;
  std::string campoAlterado;
  std::string valorAlterado;
  int nroItemAlterado = 0;  // 0: not given
};
using TInfCorrecaoCollection = TZarqObjectList<TInfCorrecaoCollectionItem>;

struct TInfEspecieCollectionItem {
  TEspecie tpEspecie = teNumerario;
  Currency vEspecie;
};
using TInfEspecieCollection = TZarqObjectList<TInfEspecieCollectionItem>;

struct TInfRemDest {
  std::string CNPJCPF;
  std::string IE;
  std::string UF;
  std::string xNome;
};

struct TInfGTVCollectionItem {
  std::string nDoc;
  std::string id;
  std::string serie;
  std::string subserie;
  DateTime dEmi;
  int nDV = 0;
  Currency qCarga;
  TInfEspecieCollection infEspecie;
  TInfRemDest rem;
  TInfRemDest dest;
  std::string placa;
  std::string UF;
  std::string RNTRC;
};
using TInfGTVCollection = TZarqObjectList<TInfGTVCollectionItem>;

struct TInfEntregaCollectionItem {
  std::string chNFe;
};
using TInfEntregaCollection = TZarqObjectList<TInfEntregaCollectionItem>;

// The detail of an event. Each field serves the event types named beside it.
class TDetEvento {
 public:
  std::string descEvento;  // all; filled by readers, the writer writes the type's own description
  std::string nProt;  // cancellation, delivery proof and failure and their cancellations, disagreement cancellation
  std::string xJust;  // cancellation, EPEC
  std::string xOBS;   // service disagreement
  Currency vICMS, vICMSST, vTPrest, vCarga;  // EPEC
  TkfteTomador toma = tmRemetente;           // EPEC
  std::string UF;  // EPEC: the taker's state; delivery proof and failure: the state of their date-times' offset
  std::string CNPJCPF, IE;  // EPEC taker
  TkfteModal modal = mdRodoviario;
  std::string UFIni, UFFim;
  TkfteTipoCTe tpCTe = tcNormal;  // kept; the writer writes "0"
  DateTime dhEmi;
  std::string xRegistro;  // multimodal
  std::string nDoc;       // multimodal; delivery proof: the receiver's document
  TInfCorrecaoCollection infCorrecao;
  TInfGTVCollection infGTV;
  DateTime dhEntrega;
  std::string xNome;
  double latitude = 0;
  double longitude = 0;
  std::string hashEntrega;
  DateTime dhHashEntrega;
  TInfEntregaCollection infEntrega;
  std::string nProtCE;
  DateTime dhTentativaEntrega;
  int nTentativa = 0;
  TtpMotivo tpMotivo = tmNaoEncontrado;
  std::string xJustMotivo;
  std::string hashTentativaEntrega;
  DateTime dhHashTentativaEntrega;
  std::string nProtIE;

  const std::string& xCondUso() const { return cond_uso_; }
  // Installs the fixed text, whatever is given.
  void SetxCondUso(std::string_view /*value*/) { cond_uso_ = std::string(kCondicaoUsoCCe); }
  // The same corrections, in the same order (copies, so that each list owns its own).
  void SetinfCorrecao(const TInfCorrecaoCollection& value) { infCorrecao.Assign(value); }

 private:
  std::string cond_uso_;
};

// What identifies one event.
class TInfEvento {
 public:
  std::string Id;  // computed by the request writer
  TkfnTipoAmbiente tpAmb = taProducao;
  int cOrgao = 0;    // as set; getcOrgao gives what is written
  std::string CNPJ;  // of the author: 14 digits, or a CPF of 11
  std::string chCTe;
  DateTime dhEvento;
  TkfnTpEvento tpEvento = teNaoMapeado;
  int nSeqEvento = 0;
  std::string versaoEvento;  // as read back from an event document
  TDetEvento detEvento;

  // The authority code as written: for EPEC the contingency authoriser of the key's state, else the stored one, or
  // the key's state when none is stored.
  int getcOrgao() const;
  // What the writer puts into descEvento; empty for a type of another family.
  std::string DescEvento() const;
  // The six-digit code; empty when the type has none.
  std::string TipoEvento() const;
  // The caption of printed reports; "Não Definido" for a type of another family.
  static std::string DescricaoTipoEvento(TkfnTpEvento tipo);
};

// The authority's reply to one event.
struct TRetInfEvento {
  std::string Id;
  TkfnTipoAmbiente tpAmb = taProducao;
  std::string verAplic;
  int cOrgao = 0;
  int cStat = 0;
  std::string xMotivo;
  std::string chCTe;
  TkfnTpEvento tpEvento = teNaoMapeado;  // teNaoMapeado also for a code that the CT-e does not know
  // The code as the answer writes it, trimmed (empty for an element without a value); none when it names no type.
  std::optional<std::string> tpEventoInformado;
  std::string xEvento;
  int nSeqEvento = 0;
  std::string CNPJDest;
  std::string emailDest;
  DateTime dhRegEvento;
  std::string nProt;
  std::string XML;          // the processed event document
  std::string NomeArquivo;  // where it was saved
};

// The schema of an event type's detail; schErro for a type without a layout of its own.
TSchemaCTe SchemaDoEvento(TkfnTpEvento tipo);

}  // namespace tarvo::cte
