// The operations that drive a whole exchange with the authorisers, and the printing and mailing around them.
#include <string>

#include "cte/services/calls/calls.h"
#include "cte/services/component.h"
#include "cte/services/events/events.h"
#include "cte/services/web_services.h"
#include "foundation/core/errors.h"
#include "foundation/text/strings.h"

namespace tarvo {

namespace {

// Enviar checks the document limits and EnviarEvento the event limit. The refusal texts spell the
// numbers out, so a changed limit needs its text changed too.
constexpr int kMaximoSincrono = 1;
constexpr int kMaximoLote = 50;
constexpr int kMaximoEventos = 20;

}  // namespace

// Both result objects are cleared before the count is checked, so a refused batch leaves no reply
// of an earlier one to be read as its own.
bool TZarqCTe::Enviar(std::string_view lote, bool imprimir, bool sincrono) {
  WebServices().Enviar().Clear();
  WebServices().Retorno().Clear();
  const int count = conhecimentos_.Count();
  // The limits' texts begin with "ERRO: " of their own, and the log handler adds another.
  // An error that the log handler takes ends the operation with false.
  if (count == 0) return Refuse("ERRO: Nenhum CT-e adicionado ao Lote");
  // The mode picks the limit: two documents are refused when synchronous but pass otherwise, where
  // 50 still pass and 51 are refused.
  if (sincrono && count > kMaximoSincrono) {
    return Refuse("ERRO: Conjunto de CT-e transmitidos (máximo de 1 CT-e) excedido. Quantidade atual: " +
                  std::to_string(count));
  }
  if (!sincrono && count > kMaximoLote) {
    return Refuse("ERRO: Conjunto de CT-e transmitidos (máximo de 50 CT-e) excedido. Quantidade atual: " +
                  std::to_string(count));
  }

  for (Conhecimento& item : conhecimentos_) item.FalhaAoGravar.clear();
  // Signing comes before validation, so that what is validated is the signed document that will be
  // sent.
  conhecimentos_.Assinar();
  conhecimentos_.Validar();

  const bool result = Configuracoes.Geral.ModeloDF() == cte::moCTeOS ? WebServices().EnviaOS(lote)
                                                                     : WebServices().Envia(lote, sincrono);
  // Each document's own confirmation decides, not `result`: after a batch that returned false,
  // those already confirmed are still printed.
  if (imprimir && DACTE()) {
    for (Conhecimento& item : conhecimentos_) {
      if (item.Confirmado()) item.Imprimir();
    }
  }
  return result;
}

// The version is checked before any call object is touched. The model is not a parameter: it comes
// from the configuration, so the range voided is that of the configured model.
bool TZarqCTe::Inutilizar(std::string_view cnpj, std::string_view justificativa, int ano, int serie, int num_inicial,
                          int num_final) {
  if (Configuracoes.Geral.VersaoDF >= cte::ve400) {
    return Refuse("A partir da versão 4.00 o serviço de Inutilizadação foi descontinuado.");
  }
  WebServices().Inutiliza(cnpj, justificativa, ano, Configuracoes.Geral.ModeloDFCodigo(), serie, num_inicial,
                          num_final);
  return true;
}

bool TZarqCTe::DistribuicaoDFe(int cuf_autor, std::string_view cnpj_cpf, std::string_view ult_nsu, std::string_view nsu,
                               std::string_view ch_nfe) {
  if (!ch_nfe.empty()) {
    return Refuse("Aguardando a SEFAZ implementar consulta pela chave, já existente para a NF-e.");
  }
  return Distribuicao(cuf_autor, cnpj_cpf, ult_nsu, nsu, {});
}

bool TZarqCTe::DistribuicaoDFePorUltNSU(int cuf_autor, std::string_view cnpj_cpf, std::string_view ult_nsu) {
  return Distribuicao(cuf_autor, cnpj_cpf, ult_nsu, {}, {});
}

bool TZarqCTe::DistribuicaoDFePorNSU(int cuf_autor, std::string_view cnpj_cpf, std::string_view nsu) {
  return Distribuicao(cuf_autor, cnpj_cpf, {}, nsu, {});
}

bool TZarqCTe::DistribuicaoDFePorChaveCTe(int /*cuf_autor*/, std::string_view /*cnpj_cpf*/,
                                          std::string_view /*ch_cte*/) {
  return Refuse("Aguardando a SEFAZ implementar esse recurso já existente para a NF-e.");
}

// Wraps the base class's mailing in the e-mail status. The TZarqDFe:: qualifier is needed, as
// without it the method would call itself.
void TZarqCTe::EnviarEmail(std::string_view para, std::string_view assunto, const std::vector<std::string>& mensagem,
                           const std::vector<std::string>& cc, const std::vector<std::string>& anexos,
                           std::optional<std::string_view> stream, std::string_view nome_arq,
                           const std::vector<std::string>& reply_to, const std::vector<std::string>& bcc) {
  SetStatus(cte::stCTeEmail);
  try {
    // Any exception must pass through the handler below, or the component would stay in the e-mail
    // status. The bare rethrow keeps the exception's type.
    TZarqDFe::EnviarEmail(para, assunto, mensagem, cc, anexos, stream, nome_arq, reply_to, bcc);
  } catch (...) {
    SetStatus(cte::stCTeIdle);
    throw;
  }
  SetStatus(cte::stCTeIdle);
}

// A given key takes precedence over the loaded documents; without one, each loaded document is
// queried in turn on the same call object, which afterwards holds the last reply.
bool TZarqCTe::Consultar(std::string_view chave, bool extrair_eventos) {
  if (conhecimentos_.Count() == 0 && chave.empty()) return Refuse("ERRO: Nenhum CT-e ou Chave Informada!");
  cte::TCTeConsulta& consulta = WebServices().Consulta();
  if (!chave.empty()) {
    // The container is emptied for a query by key, so a caller loses the documents it had loaded.
    conhecimentos_.Clear();
    consulta.SetCTeChave(chave);
    consulta.ExtrairEventos = extrair_eventos;
    consulta.Executar();
  } else {
    for (const Conhecimento& item : conhecimentos_) {
      consulta.SetCTeChave(item.NumID());
      consulta.ExtrairEventos = extrair_eventos;
      consulta.Executar();
    }
  }
  return true;
}

// Cancels the loaded documents one by one: query, build a single event, send it. An exception
// stops the loop, and the cancellations sent before it stand. All the sendings carry the same
// `lote`.
bool TZarqCTe::Cancelamento(std::string_view justificativa, std::int64_t lote) {
  if (conhecimentos_.Count() == 0) return Refuse("ERRO: Nenhum CT-e Informado!");
  cte::TCTeConsulta& consulta = WebServices().Consulta();
  for (const Conhecimento& item : conhecimentos_) {
    consulta.SetCTeChave(item.NumID());
    if (!consulta.Executar()) throw Exception(consulta.Msg);

    // The event list is shared with the rest of the component. Emptying it drops events that the
    // caller had prepared, and keeps the previous document's cancellation from being sent again.
    EventoCTe().Evento.Clear();
    auto& evento = EventoCTe().Evento.New();
    const std::string chave = consulta.CTeChave();
    evento.InfEvento.CNPJ = item.CTe().emit.CNPJ;
    int orgao = 0;
    // The first two digits of an access key are the state's code: a key starting with 35 gives 35.
    // The digit checks keep std::stoi from throwing; a short or non-numeric start leaves 0.
    if (chave.size() >= 2 && CharIsNum(chave[0]) && CharIsNum(chave[1])) orgao = std::stoi(chave.substr(0, 2));
    evento.InfEvento.cOrgao = orgao;
    evento.InfEvento.dhEvento = DateTime::Now();
    evento.InfEvento.tpEvento = teCancelamento;
    evento.InfEvento.chCTe = chave;
    // The protocol comes from the query just made. If it is empty, EnviarEvento looks for it in
    // the loaded document and then queries again.
    evento.InfEvento.detEvento.nProt = consulta.Protocolo;
    evento.InfEvento.detEvento.xJust = std::string(justificativa);
    try {
      EnviarEvento(lote);
    } catch (const std::exception& error) {
      // The authoriser's reason when it gave one; a signing, schema or transport failure keeps its own words.
      const std::string& reason = WebServices().EnvEvento().EventoRetorno.xMotivo;
      throw Exception(reason.empty() ? ErrorMessage(error) : reason);
    }
  }
  return true;
}

// Fills the gaps of each event from the loaded documents, then sends them all as one batch. The
// events are changed in place, so a refusal halfway leaves the earlier ones already filled.
bool TZarqCTe::EnviarEvento(std::int64_t id_lote) {
  auto& eventos = EventoCTe().Evento;
  if (eventos.Count() == 0) return Refuse("ERRO: Nenhum Evento adicionado ao Lote");
  if (eventos.Count() > kMaximoEventos) {
    return Refuse("ERRO: Conjunto de Eventos transmitidos (máximo de 20) excedido. Quantidade atual: " +
                  std::to_string(eventos.Count()));
  }
  cte::TCTeEnvEvento& envio = WebServices().EnvEvento();
  envio.idLote = id_lote;

  for (auto& evento : eventos) {
    auto& inf = evento.InfEvento;
    if (inf.nSeqEvento == 0) inf.nSeqEvento = 1;
    // The configured environment replaces whatever the event carried, whereas the sequence number
    // is set only when it is 0.
    inf.tpAmb = Configuracoes.WebServices.Ambiente;
    // With nothing loaded there is no source to fill from, so the event goes with the issuer, key
    // and protocol it already has.
    if (conhecimentos_.Count() == 0) continue;

    const std::string chave = OnlyNumber(inf.chCTe);
    // An event without a key is taken to belong to the first loaded document; one with a key must
    // match a document by its digits.
    Conhecimento* documento = &conhecimentos_[0];
    if (!chave.empty()) {
      documento = nullptr;
      for (Conhecimento& item : conhecimentos_) {
        if (item.NumID() == chave) {
          documento = &item;
          break;
        }
      }
      // An event that already names its issuer and key, and a cancellation its protocol, needs no loaded CT-e: a
      // letter prepared for another CT-e than the current one goes as it is.
      const bool completo =
          !Trim(inf.CNPJ).empty() && (inf.tpEvento != teCancelamento || !Trim(inf.detEvento.nProt).empty());
      if (!documento && completo) continue;
      if (!documento) return Refuse("Não existe CTe com a chave [" + chave + "] carregado");
    }
    if (Trim(inf.CNPJ).empty()) inf.CNPJ = documento->CTe().emit.CNPJ;
    if (chave.empty()) inf.chCTe = documento->NumID();
    // A cancellation's protocol is sought in three places, cheapest first: the event, the loaded
    // document, and a query to the authoriser. The key must be filled by then, because the query
    // uses it.
    if (Trim(inf.detEvento.nProt).empty() && inf.tpEvento == teCancelamento) {
      inf.detEvento.nProt = documento->CTe().procCTe.nProt;
      if (inf.detEvento.nProt.empty()) {
        cte::TCTeConsulta& consulta = WebServices().Consulta();
        consulta.SetCTeChave(inf.chCTe);
        if (!consulta.Executar()) return Refuse(consulta.Msg);
        inf.detEvento.nProt = consulta.Protocolo;
      }
    }
  }

  // Refuse runs only when the sending failed, and its result then becomes the method's.
  return envio.Executar() || Refuse(envio.Msg);
}

// All the distribution queries end here. Each field is assigned even when empty, because the call
// object is reused: an NSU left from an earlier query would otherwise go out with the next one.
bool TZarqCTe::Distribuicao(int cuf_autor, std::string_view cnpj_cpf, std::string_view ult_nsu, std::string_view nsu,
                            std::string_view ch_cte) {
  cte::TDistribuicaoDFe& distribuicao = WebServices().DistribuicaoDFe();
  distribuicao.cUFAutor = cuf_autor;
  distribuicao.CNPJCPF = std::string(cnpj_cpf);
  distribuicao.ultNSU = std::string(ult_nsu);
  distribuicao.NSU = std::string(nsu);
  distribuicao.chCTe = std::string(ch_cte);
  return distribuicao.Executar() || Refuse(distribuicao.Msg);
}

bool TZarqCTe::GravarStream(std::string& stream) {
  // The request is generated only when no text exists yet; an existing text is returned as it
  // stands.
  if (EventoCTe().Gerador.ArquivoFormatoXML.empty()) EventoCTe().GerarXML();
  stream = EventoCTe().Gerador.ArquivoFormatoXML;
  return true;
}

// Mails the events after they were sent: the processed texts come from the last sending, so
// EnviarEvento must have run first. The caller's attachments come before the printed reports.
void TZarqCTe::EnviarEmailEvento(std::string_view para, std::string_view assunto,
                                 const std::vector<std::string>& mensagem, const std::vector<std::string>& cc,
                                 const std::vector<std::string>& anexos, const std::vector<std::string>& reply_to) {
  auto& eventos = EventoCTe().Evento;
  if (eventos.Count() == 0) throw EZarqCTeException("Nenhum Evento adicionado ao Lote");
  // The recipient gets the event as the authoriser registered it: the processed event, never the bare request.
  const std::vector<std::string>& processados = WebServices().EnvEvento().ProcEventos;
  if (processados.empty()) throw EZarqCTeException("Nenhum evento processado para enviar");
  std::vector<std::string> anexos_envio = anexos;
  TZarqCTeDACTEClass& printer = DACTEAssociado();
  // Printing must precede ArquivosPDF, which lists the files that this run wrote.
  printer.ImprimirEVENTOPDF(nullptr);
  // One report an event: every file the printer wrote.
  const std::vector<std::string> printed = printer.ArquivosPDF();
  anexos_envio.insert(anexos_envio.end(), printed.begin(), printed.end());
  // The first processed event travels as the stream, and its file name takes the digits of the
  // first event's Id.
  EnviarEmail(para, assunto, mensagem, cc, anexos_envio, processados.front(),
              OnlyNumber(eventos[0].InfEvento.Id) + "-procEventoCTe.xml", reply_to);
}

// Printing -------------------------------------------------------------------------------------------------------

void TZarqCTe::ImprimirEvento() { DACTEAssociado().ImprimirEVENTO(nullptr); }
// The null argument names no CT-e, leaving the printer to find each event's document. A printer
// that does not override the operation throws.
void TZarqCTe::ImprimirEventoPDF() { DACTEAssociado().ImprimirEVENTOPDF(nullptr); }
void TZarqCTe::ImprimirInutilizacao() { DACTEAssociado().ImprimirINUTILIZACAO(nullptr); }
void TZarqCTe::ImprimirInutilizacaoPDF() { DACTEAssociado().ImprimirINUTILIZACAOPDF(nullptr); }

}  // namespace tarvo
