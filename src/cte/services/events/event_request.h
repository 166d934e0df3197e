// TEventoCTe: the request that carries one CT-e event to the authority. It holds a list of events but writes only the
// first, since the authority takes one event per request; it also reads an event back from an event document.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "cte/services/events/event_model.h"
#include "foundation/core/errors.h"
#include "foundation/xml/document_writer.h"
#include "foundation/xml/generator.h"
#include "foundation/xml/signature.h"

namespace tarvo::cte {

class EventoCTeException : public Exception {
 public:
  using Exception::Exception;
};

struct TInfEventoCollectionItem {
  TInfEvento InfEvento;
  TRetInfEvento RetInfEvento;  // the authority's answer, filled by the event service
  TSignature signature;
};
using TInfEventoCollection = TZarqObjectList<TInfEventoCollectionItem>;

struct TEventoCTeOpcoes {
  bool AjustarTagNro = true;
  bool NormatizarMunicipios = false;
  TkfnTagAssinatura GerarTagAssinatura = taSomenteSeAssinada;
  std::string PathArquivoMunicipios;
  bool ValidarInscricoes = false;  // the only one the writer reads: state registrations of GTV parties
  bool ValidarListaServicos = false;
};

}  // namespace tarvo::cte

namespace tarvo {

// In this namespace, where the component declares it.
class TEventoCTe {
 public:
  TGerador Gerador;
  cte::TEventoCTeOpcoes Opcoes;
  std::int64_t idLote = 0;
  cte::TInfEventoCollection Evento;
  std::string Versao;  // "3.00", "4.00": written into versao and versaoEvento
  std::string XML;     // the last text given to LerXMLFromString
  cte::TVersaoCTe VersaoDF = cte::ve200;

  // Writes the eventoCTe document of the first event into Gerador.ArquivoFormatoXML and stores its Id. True when
  // the values raised no alert; the document is written in any case. Alerts of an earlier run are forgotten.
  // Throws EListError when the list is empty.
  bool GerarXML();
  // Appends one event read from an event document, or from a processed one with the authority's reply, and gives
  // the reader's verdict (the event is appended also when reading failed).
  bool LerXMLFromString(std::string_view AXML);
  // The same from a file; a file that cannot be read throws.
  bool LerXML(const std::string& CaminhoArquivo);
  // Empties the list and fills it from INI text or an INI file (cte/ini/event_list_ini.h). Failures are thrown.
  bool LerFromIni(std::string_view AIniString);
  // The file name of a request of that type: correction letters, cancellations and EPEC only, else
  // EventoCTeException.
  std::string ObterNomeArquivo(TkfnTpEvento tpEvento) const;

 private:
  void GerarInfEvento(cte::TInfEvento& evento);
  void GerarDetalhe(const cte::TInfEvento& evento);
  void GerarEPEC(const cte::TDetEvento& det);
  void GerarGTV(const cte::TDetEvento& det);
  void GerarParte(const cte::TInfRemDest& parte, std::string_view grupo, const std::string_view (&ids)[5]);
  void GerarEntregas(const cte::TDetEvento& det, std::string_view id);
  void GerarIE(std::string_view ie, std::string_view uf, std::string_view id, int ocorrencia, bool validar);
  // A date-time with the offset of the detail's state.
  void GerarDataHora(std::string_view tag, std::string_view id, DateTime value, std::string_view uf);
};

}  // namespace tarvo
