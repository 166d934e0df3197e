// What one MDF-e event says (cancellation, closing, driver or document inclusion, the payment events), the
// authoriser's answer to it, and the event request that writes the eventoMDFe XML.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/codes/codes.h"
#include "foundation/codes/event_types.h"
#include "foundation/core/errors.h"
#include "foundation/core/object_list.h"
#include "foundation/values/date_time.h"
#include "foundation/xml/generator.h"
#include "foundation/xml/signature.h"
#include "mdfe/document/codes.h"
#include "mdfe/document/payment.h"

namespace tarvo::mdfe {

class EventoException : public Exception {
 public:
  using Exception::Exception;
};

struct TInfDocEventoCollectionItem {
  int cMunDescarga = 0;
  std::string xMunDescarga;
  std::string chNFe;
};
using TInfDocEventoCollection = TZarqObjectList<TInfDocEventoCollectionItem>;

struct TInfViagens {
  int qtdViagens = 0;
  int nroViagem = 0;
};

// The detail of an event; which fields count depends on the event type.
struct TDetEvento {
  std::string descEvento;
  std::string nProt;  // the manifest's authorisation protocol
  DateTime dtEnc;     // closing date
  int cUF = 0;        // state of closing
  int cMun = 0;       // municipality of closing
  std::string xJust;  // reason of a cancellation
  std::string xNome;  // driver
  std::string CPF;
  int cMunCarrega = 0;
  std::string xMunCarrega;
  TInfDocEventoCollection infDoc;
  TInfViagens infViagens;
  TinfPagCollection infPag;
};

struct TInfEvento {
  std::string Id;  // computed by the writer
  TkfnTipoAmbiente tpAmb = taProducao;
  std::string CNPJCPF;  // the author
  int cOrgao = 0;       // 0: the state of the key (see Orgao)
  std::string chMDFe;
  DateTime dhEvento;
  TkfnTpEvento tpEvento = teNaoMapeado;
  int nSeqEvento = 0;
  std::string versaoEvento;
  TDetEvento detEvento;

  // cOrgao when set, else the first two digits of the key (0 when they are no number).
  int Orgao() const;
  // The six-digit code of the type; empty for a type without one.
  std::string TipoEvento() const;
  // The text written in descEvento, and the title of the event report.
  std::string DescEvento() const { return DescEventoDe(tpEvento); }
  static std::string DescEventoDe(TkfnTpEvento tipo);
  static std::string DescricaoTipoEvento(TkfnTpEvento tipo);
};

// The authoriser's answer to one event.
struct TRetInfEvento {
  std::string Id;
  TkfnTipoAmbiente tpAmb = taProducao;
  std::string verAplic;
  int cOrgao = 0;
  int cStat = 0;
  std::string xMotivo;
  std::string chMDFe;
  TkfnTpEvento tpEvento = teNaoMapeado;  // teNaoMapeado also for a code that the MDF-e does not know
  // The code as the answer writes it, trimmed (empty for an element without a value); none when it names no type.
  std::optional<std::string> tpEventoInformado;
  std::string xEvento;
  int nSeqEvento = 0;
  std::string CNPJDest;
  std::string emailDest;
  DateTime dhRegEvento;
  std::string nProt;
  std::string XML;  // the processed event
  std::string NomeArquivo;
};

struct TInfEventoCollectionItem {
  TInfEvento InfEvento;
  TRetInfEvento RetInfEvento;
  TSignature signature;
};
using TInfEventoCollection = TZarqObjectList<TInfEventoCollectionItem>;

// The detail of each event type that the MDF-e knows: its element and its schema; schErro and no element for
// any other type.
struct EventDetail {
  TkfnTpEvento tipo;
  std::string_view element;
  TSchemaMDFe schema;
};
const EventDetail* FindEventDetail(TkfnTpEvento tipo);

// The events of one request. Only the first is written: the component sends one at a time.
class TEventoMDFe {
 public:
  TGerador Gerador;
  std::int64_t idLote = 0;
  TInfEventoCollection Evento;
  std::string Versao;  // of the layout, written in the root; the event service sets it

  // Writes the first event into Gerador.ArquivoFormatoXML, without a declaration. Bad values become alerts and the
  // result is false, but the text is complete. Stores the computed Id in the event.
  bool GerarXML();
  // Appends one event read from a saved event or a processed one; the answer, when present, fills RetInfEvento.
  bool LerXML(const std::string& arquivo);
  bool LerXMLFromString(std::string_view xml);
  // Empties the list and fills it from INI text or an INI file (mdfe/ini/event_list_ini.h). Failures are thrown.
  bool LerFromIni(std::string_view AIniString);
  // The first event's key and a suffix by type; EventoException for a type without one.
  std::string ObterNomeArquivo(TkfnTpEvento tipo) const;

 private:
  void GerarDetalhe(const TInfEvento& evento);
};

}  // namespace tarvo::mdfe
