// Reading an event back from an event document, or from a processed one with the authority's reply.
#include "cte/services/events/event_reply.h"
#include "cte/services/events/event_request.h"

namespace tarvo {

using namespace cte;  // NOLINT(google-build-using-namespace)

bool TEventoCTe::LerXML(const std::string& CaminhoArquivo) {
  TLeitor leitor;
  leitor.CarregarArquivo(CaminhoArquivo);
  return LerXMLFromString(leitor.Arquivo());
}

bool TEventoCTe::LerXMLFromString(std::string_view AXML) {
  XML = std::string(AXML);
  TRetEventoCTe reader;
  reader.Leitor.SetArquivo(AXML);
  const bool result = reader.LerXml();

  TInfEventoCollectionItem& item = Evento.New();
  TInfEvento& evento = item.InfEvento;
  const TInfEvento& lido = reader.InfEvento;
  evento.Id = lido.Id;
  evento.cOrgao = lido.getcOrgao();
  evento.tpAmb = lido.tpAmb;
  evento.CNPJ = lido.CNPJ;
  evento.chCTe = lido.chCTe;
  evento.dhEvento = lido.dhEvento;
  evento.tpEvento = lido.tpEvento;
  evento.nSeqEvento = lido.nSeqEvento;
  evento.versaoEvento = lido.versaoEvento;
  // The whole detail, lists included; the conditions of use are the fixed text whatever the document said.
  evento.detEvento = lido.detEvento;
  evento.detEvento.SetxCondUso({});

  item.signature.URI = reader.signature.URI;
  item.signature.DigestValue = reader.signature.DigestValue;
  item.signature.SignatureValue = reader.signature.SignatureValue;
  item.signature.X509Certificate = reader.signature.X509Certificate;

  if (!reader.retEvento.Empty()) {
    const std::string nome = item.RetInfEvento.NomeArquivo;
    item.RetInfEvento = reader.retEvento[0].RetInfEvento;
    item.RetInfEvento.NomeArquivo = nome;
  }
  return result;
}

}  // namespace tarvo
