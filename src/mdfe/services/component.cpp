/*
 * Runs the manifest operations of the component: they prepare the loaded documents or the event
 * request, then hand the work to an object of the web-service set. The container, the event
 * request and the web-service objects keep their state between calls, so one operation can use
 * what another left, as the event mail does with the last event's reply. Cancelamento builds one
 * event per document and passes it to EnviarEvento, which completes it through DocumentOfEvent.
 * The printer link has two sides, and SetDAMDFE and the destructor keep them in step.
 */
#include "mdfe/services/component.h"

#include <exception>

#include "foundation/core/errors.h"
#include "foundation/core/files.h"
#include "foundation/fiscal/states.h"
#include "foundation/text/numbers.h"
#include "foundation/text/strings.h"
#include "framework/documents/status_codes.h"
#include "mdfe/document/processed.h"
#include "mdfe/services/printer.h"
#include "mdfe/services/web_services.h"

namespace tarvo::mdfe {

// The type_identity argument names the configuration class, which the header's static_cast of
// Configuracoes relies on. web_services_ is declared before damdfe_ and status_, so the
// TWebServices constructor receives a component whose last two members are not initialised yet and
// must not use them.
TZarqMDFe::TZarqMDFe()
    : TZarqDFe(std::type_identity<TConfiguracoesMDFe>{}, kMDFeNamespace),
      web_services_(std::make_unique<TWebServices>(*this)) {}

TZarqMDFe::~TZarqMDFe() {
  // A printer may outlive the component; clearing its back pointer keeps it from pointing at a
  // destroyed object.
  if (TZarqMDFeDAMDFeClass* printer = damdfe_.get()) printer->zarq_mdfe_ = nullptr;
}

std::string TZarqMDFe::GetNameSpaceURI() const { return std::string(kMDFeNamespace); }

void TZarqMDFe::SetDAMDFE(TZarqMDFeDAMDFeClass* value) {
  TZarqMDFeDAMDFeClass* old = damdfe_.get();
  if (old == value) return;
  // Stored before the printer is told, so that a call back into SetDAMDFE with the same printer
  // ends at the equality test above instead of recursing.
  damdfe_ = value;
  // The old printer's field is cleared directly, and only if it still points here; one already
  // linked to another component keeps that link.
  if (old && old->ZarqMDFe() == this) old->zarq_mdfe_ = nullptr;
  if (value && value->ZarqMDFe() != this) value->SetZarqMDFe(this);
}

TZarqMDFeDAMDFeClass& TZarqMDFe::Printer() const {
  TZarqMDFeDAMDFeClass* printer = damdfe_.get();
  if (!printer) throw EZarqMDFeException("Componente DAMDFE não associado.");
  return *printer;
}

void TZarqMDFe::SetStatus(TStatusZarqMDFe value) {
  if (value == status_) return;
  // Stored before the handler runs, so a handler that reads Status() sees the new value.
  status_ = value;
  if (OnStatusChange) OnStatusChange(*this);
}

bool TZarqMDFe::cStatConfirmado(int value) { return StatusIn(kStatusConfirmado, value); }
bool TZarqMDFe::cStatProcessado(int value) { return StatusIn(kStatusProcessado, value); }
bool TZarqMDFe::cStatCancelado(int value) { return StatusIn(kStatusCancelado, value); }

void TZarqMDFe::LerServicoDeParams(TLayOutMDFe layout, double& versao, std::string& url) {
  versao = VersaoMDFeToDbl(Configuracoes.Geral.VersaoDF);
  // Emptied first, so that the caller is not left with an address from an earlier lookup if this
  // one throws.
  url.clear();
  LerServicoDeParams(GetNomeModeloDFe(), Configuracoes.WebServices.UF(), Configuracoes.WebServices.Ambiente,
                     LayOutToServico(layout), versao, url);
}

std::string TZarqMDFe::LerVersaoDeParams(TLayOutMDFe layout) {
  const double versao =
      LerVersaoDeParams(GetNomeModeloDFe(), Configuracoes.WebServices.UF(), Configuracoes.WebServices.Ambiente,
                        LayOutToServico(layout), VersaoMDFeToDbl(Configuracoes.Geral.VersaoDF));
  return VersionText(versao);
}

std::string TZarqMDFe::GetURLQRCode(int cuf, TkfnTipoAmbiente tipo_ambiente, TkfnTipoEmissao tipo_emissao,
                                    std::string_view chave_mdfe, double /*versao*/) {
  std::string url = LerURLDeParams(GetNomeModeloDFe(), CodigoParaUF(cuf), tipo_ambiente, "URL-QRCode", 0);
  // A page stored without a question mark gets one, and a page that already ends in it is left
  // alone, so the query can be appended directly.
  if (url.find('?') == std::string::npos) url += '?';
  const std::string chave = OnlyNumber(chave_mdfe);
  std::string query = "chMDFe=" + chave + "&tpAmb=" + TpAmbToStr(tipo_ambiente);
  if (tipo_emissao == teContingencia) {
    // Only contingency needs the certificate, so other codes can be built without one. It has to
    // be loaded before CalcHash signs the digits of the key.
    SSL.CarregarCertificadoSeNecessario();
    query += "&sign=" + SSL.CalcHash(chave, dgstSHA1, outBase64, true);
  }
  return url + query;
}

std::string TZarqMDFe::GetURLConsulta(int cuf, TkfnTipoAmbiente tipo_ambiente, double /*versao*/) {
  return LerURLDeParams(GetNomeModeloDFe(), CodigoParaUF(cuf), tipo_ambiente, "URL-ConsultaMDFe", 0);
}

// Sending ---------------------------------------------------------------------------------------------------------

bool TZarqMDFe::Enviar(std::string_view lote, bool imprimir, bool sincrono) {
  TWebServices& web_services = WebServices();
  // Earlier results are dropped before the checks, so a refused call does not leave the previous
  // sending's reply to be read as its own.
  web_services.Enviar.Clear();
  web_services.Retorno.Clear();
  if (Manifestos.Count() == 0) GerarException("ERRO: Nenhum MDF-e adicionado ao Lote");
  if (Manifestos.Count() > 1) {
    GerarException("ERRO: Conjunto de MDF-e transmitidos (máximo de 1 MDF-e) excedido. Quantidade atual: " +
                   std::to_string(Manifestos.Count()));
  }
  for (Manifesto& item : Manifestos) item.FalhaAoGravar.clear();
  // Signing adds to the XML, so it has to come before the validation that checks what will be
  // sent.
  Manifestos.Assinar();
  Manifestos.Validar();
  const bool result = web_services.Envia(lote, sincrono);
  // Printing follows the sending and does not change the result. Without a linked printer it is
  // skipped quietly, whereas printing an event goes through Printer() and throws.
  if (damdfe_.get() && imprimir) {
    for (Manifesto& item : Manifestos) {
      if (item.Confirmado()) item.Imprimir();
    }
  }
  return result;
}

// Completes `evento` in place. The key is reduced to its digits before the search, so "12 34" is
// looked up as "1234"; a key without digits counts as not given and selects the first document.
// With an empty container the event is left untouched.
Manifesto* TZarqMDFe::DocumentOfEvent(TInfEvento& evento) {
  if (Manifestos.Count() == 0) return nullptr;
  evento.chMDFe = OnlyNumber(evento.chMDFe);
  const bool key_given = !evento.chMDFe.empty();
  Manifesto* item = key_given ? Manifestos.Find(evento.chMDFe) : &Manifestos[0];
  if (!item) {
    GerarException("Não existe MDFe com a chave [" + evento.chMDFe + "] carregado");
    return nullptr;
  }
  // A CNPJ or CPF set by the caller is kept; only a blank one is taken from the issuer of the
  // document.
  if (Trim(evento.CNPJCPF).empty()) evento.CNPJCPF = item->MDFe().emit.CNPJCPF;
  if (!key_given) evento.chMDFe = item->NumID();
  return item;
}

bool TZarqMDFe::EnviarEvento(std::int64_t id_lote) {
  const int count = EventoMDFe.Evento.Count();
  if (count == 0) GerarException("ERRO: Nenhum Evento adicionado ao Lote");
  if (count > 1) {
    GerarException("ERRO: Conjunto de Eventos transmitidos (máximo de 1) excedido. Quantidade atual: " +
                   std::to_string(count));
  }
  TWebServices& web_services = WebServices();
  web_services.EnvEvento.idLote = id_lote;
  for (TInfEventoCollectionItem& item : EventoMDFe.Evento) {
    TInfEvento& evento = item.InfEvento;
    if (evento.nSeqEvento == 0) evento.nSeqEvento = 1;
    // The configured environment replaces whatever the event carried, whereas a sequence number is
    // filled in only when it is 0.
    evento.tpAmb = Configuracoes.WebServices.Ambiente;
    Manifesto* document = DocumentOfEvent(evento);
    // Only a cancellation without a protocol number goes further, and only with a loaded document
    // to take it from.
    if (!document || evento.tpEvento != teCancelamento || !Trim(evento.detEvento.nProt).empty()) continue;
    // The protocol stored with the document is tried first, which saves a query; the authoriser is
    // asked only when it is empty.
    evento.detEvento.nProt = document->MDFe().procMDFe.nProt;
    if (evento.detEvento.nProt.empty()) {
      TMDFeConsulta& consulta = web_services.Consulta;
      consulta.SetMDFeChave(evento.chMDFe);
      if (!consulta.Executar()) {
        GerarException(consulta.Msg);
        continue;
      }
      evento.detEvento.nProt = consulta.Protocolo;
    }
  }
  const bool result = web_services.EnvEvento.Executar();
  if (!result) GerarException(web_services.EnvEvento.Msg);
  return result;
}

// Queries even when the document already holds a protocol, so the event uses the key and protocol
// of the fresh answer. A failure stops the loop, and documents handled before it stay cancelled.
bool TZarqMDFe::Cancelamento(std::string_view justificativa, std::int64_t lote) {
  if (Manifestos.Count() == 0) GerarException("ERRO: Nenhum MDF-e Informado!");
  TWebServices& web_services = WebServices();
  for (Manifesto& item : Manifestos) {
    TMDFeConsulta& consulta = web_services.Consulta;
    consulta.SetMDFeChave(item.NumID());
    if (!consulta.Executar()) throw Exception(consulta.Msg);

    // EnviarEvento accepts a single event, so the request is emptied for each document. Afterwards
    // it holds the event of the last one only.
    EventoMDFe.Evento.Clear();
    TInfEvento& evento = EventoMDFe.Evento.New().InfEvento;
    evento.CNPJCPF = item.MDFe().emit.CNPJCPF;
    evento.chMDFe = consulta.MDFeChave();
    evento.cOrgao = evento.Orgao();
    evento.dhEvento = DateTime::Now();
    evento.tpEvento = teCancelamento;
    // With a protocol filled in here, EnviarEvento has no need to query again.
    evento.detEvento.nProt = consulta.Protocolo;
    evento.detEvento.xJust = justificativa;
    try {
      EnviarEvento(lote);
    } catch (const std::exception& error) {
      // The authoriser's reason when it gave one; a signing, schema or transport failure keeps its own words.
      const std::string& reason = web_services.EnvEvento.EventoRetorno->xMotivo;
      throw Exception(reason.empty() ? ErrorMessage(error) : reason);
    }
  }
  return true;
}

bool TZarqMDFe::Consultar(std::string_view chave, bool extrair_eventos) {
  if (Manifestos.Count() == 0 && chave.empty()) GerarException("ERRO: Nenhum MDF-e ou Chave Informada!");
  TMDFeConsulta& consulta = WebServices().Consulta;
  if (!chave.empty()) {
    // The container is emptied before the query, so documents loaded until then are lost even if
    // the query fails.
    Manifestos.Clear();
    consulta.SetMDFeChave(chave);
    consulta.ExtrairEventos = extrair_eventos;
    consulta.Executar();
  } else {
    for (Manifesto& item : Manifestos) {
      consulta.SetMDFeChave(item.NumID());
      consulta.ExtrairEventos = extrair_eventos;
      consulta.Executar();
    }
  }
  return true;
}

bool TZarqMDFe::ConsultarMDFeNaoEnc(std::string_view cnpj_cpf) { return WebServices().ConsultaMDFeNaoEnc(cnpj_cpf); }

bool TZarqMDFe::Distribuicao(std::string_view cnpj_cpf, std::string_view ult_nsu, std::string_view nsu,
                             std::string_view ch_mdfe) {
  TDistribuicaoDFe& distribuicao = WebServices().DistribuicaoDFe;
  // All four criteria are assigned on each call, blanks included, so none survives from an earlier
  // search. The wrappers below rely on this when they pass {} for what they do not use.
  distribuicao.CNPJCPF = cnpj_cpf;
  distribuicao.ultNSU = ult_nsu;
  distribuicao.NSU = nsu;
  distribuicao.chMDFe = ch_mdfe;
  const bool result = distribuicao.Executar();
  if (!result) GerarException(distribuicao.Msg);
  return result;
}

bool TZarqMDFe::DistribuicaoDFePorUltNSU(std::string_view cnpj_cpf, std::string_view ult_nsu) {
  return Distribuicao(cnpj_cpf, ult_nsu, {}, {});
}

bool TZarqMDFe::DistribuicaoDFePorNSU(std::string_view cnpj_cpf, std::string_view nsu) {
  return Distribuicao(cnpj_cpf, {}, nsu, {});
}

bool TZarqMDFe::DistribuicaoDFePorChaveMDFe(std::string_view /*cnpj_cpf*/, std::string_view /*ch_mdfe*/) {
  GerarException("Aguardando a SEFAZ implementar esse recurso já existente para a NF-e.");
  return false;
}

// Mail and printing -----------------------------------------------------------------------------------------------

void TZarqMDFe::EnviarEmail(std::string_view para, std::string_view assunto, const std::vector<std::string>& mensagem,
                            const std::vector<std::string>& cc, const std::vector<std::string>& anexos,
                            std::optional<std::string_view> stream, std::string_view nome_arq,
                            const std::vector<std::string>& reply_to, const std::vector<std::string>& bcc) {
  SetStatus(stMDFeEmail);
  try {
    TZarqDFe::EnviarEmail(para, assunto, mensagem, cc, anexos, stream, nome_arq, reply_to, bcc);
  } catch (...) {
    // Both ways out return to idle, not to the status before the call; the exception itself goes
    // on to the caller unchanged.
    SetStatus(stMDFeIdle);
    throw;
  }
  SetStatus(stMDFeIdle);
}

void TZarqMDFe::EnviarEmailEvento(std::string_view para, std::string_view assunto,
                                  const std::vector<std::string>& mensagem, const std::vector<std::string>& cc,
                                  const std::vector<std::string>& anexos, const std::vector<std::string>& reply_to) {
  std::vector<std::string> attachments = anexos;
  // The processed event is what the recipient can verify; the bare request only when none came back.
  std::string stream;
  // Only the first event is mailed. Without one the pointer is null, and the name of the
  // attachment starts at its hyphen.
  const TInfEventoCollectionItem* first = EventoMDFe.Evento.Count() > 0 ? &EventoMDFe.Evento[0] : nullptr;
  if (first && !first->RetInfEvento.XML.empty()) {
    stream = first->RetInfEvento.XML;
  } else {
    GravarStream(stream);
  }
  // The PDF has to be produced before ArquivosPDF is read. Both steps need a linked printer, so
  // without one this throws before anything is mailed.
  ImprimirEventoPDF();
  const std::vector<std::string> printed = Printer().ArquivosPDF();
  attachments.insert(attachments.end(), printed.begin(), printed.end());
  // An Id such as "ID12" gives the attachment name "12-procEventoMDFe.xml".
  const std::string id = first ? OnlyNumber(first->InfEvento.Id) : std::string();
  EnviarEmail(para, assunto, mensagem, cc, attachments, stream, id + "-procEventoMDFe.xml", reply_to);
}

bool TZarqMDFe::GravarStream(std::string& stream) {
  // XML generated earlier is reused as it stands, so an event changed since then needs GerarXML
  // before this call.
  if (EventoMDFe.Gerador.ArquivoFormatoXML.empty()) EventoMDFe.GerarXML();
  stream = EventoMDFe.Gerador.ArquivoFormatoXML;
  return true;
}

void TZarqMDFe::ImprimirEvento() { Printer().ImprimirEVENTO(nullptr); }
void TZarqMDFe::ImprimirEventoPDF() { Printer().ImprimirEVENTOPDF(nullptr); }

}  // namespace tarvo::mdfe
