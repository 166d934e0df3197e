/*
 * Requests a batch of distributed documents and events and turns the usable items of the reply
 * into files. DefinirURL has to run before DefinirDadosMsg, because the request is built with the
 * VersaoServico it sets. TratarResposta reads the reply into ret_, names the items by their
 * digits, takes their folder from GerarPathDistribuicao and hands them to the store. An item that
 * cannot be stored is logged and marked through FalhaAoGravar without failing the call.
 * GerarMsgLog reads the same ret_ afterwards.
 */
#include "cte/services/calls/distribution.h"

#include "foundation/core/errors.h"
#include "foundation/core/files.h"
#include "foundation/text/strings.h"
#include "foundation/values/date_text.h"
#include "foundation/xml/namespaces.h"
#include "foundation/xml/xml_text.h"
#include "framework/documents/downloaded_document.h"
#include "framework/documents/registered_store.h"

namespace tarvo::cte {

namespace {

// A schema added here is filed, named "-cte.xml" and stored as a document, because both
// GerarPathDistribuicao and TratarResposta branch on this test.
bool ProcessedDocument(TSchemaDFe schema) {
  return schema == schprocCTe || schema == schprocCTeOS || schema == schprocGTVe;
}

}  // namespace

TDistribuicaoDFe::TDistribuicaoDFe(TZarqCTe& owner)
    : TCTeWebService(owner), ret_(std::make_unique<TRetDistDFeInt>("CTe")) {}

void TDistribuicaoDFe::Clear() {
  TCTeWebService::Clear();
  SetStatus(stCTeDistDFeInt);
  SetLayout(LayCTeDistDFeInt);
  ArqEnv = "con-dist-dfe";
  ArqResp = "dist-dfe";
  BodyElement = "cteDistDFeInteresse";
  HeaderElement.clear();
  // A new reader leaves no item or status of the former reply behind, and a reference taken
  // earlier from retDistDFeInt() is dead from here on. ListaArqs is emptied with it because
  // TratarResposta only appends.
  ret_ = std::make_unique<TRetDistDFeInt>("CTe");
  ListaArqs.clear();
}

void TDistribuicaoDFe::DefinirURL() {
  AplicarRegraCabecalho();
  VersaoServico.clear();
  URL.clear();
  double versao = VersaoCTeToDbl(VersaoDFConfig());
  // The section is the fixed "AN", not a state, so cUFAutor has no part in choosing the address.
  Owner().TZarqDFe::LerServicoDeParams(Owner().GetNomeModeloDFe(), "AN", Config().WebServices.Ambiente,
                                       "CTeDistribuicaoDFe", versao, URL);
  VersaoServico = VersionText(versao);
}

void TDistribuicaoDFe::DefinirServicoEAction() {
  Servico = GetUrlWsd() + "CTeDistribuicaoDFe";
  SoapAction = Servico + "/cteDistDFeInteresse";
}

void TDistribuicaoDFe::DefinirDadosMsg() {
  TDistDFeInt request(VersaoServico, std::string("xmlns=\"") + kNamespaceCTe + "\"", "cteDadosMsg", "consChCTe",
                      "chCTe", true);
  request.tpAmb = Config().WebServices.Ambiente;
  request.cUFAutor = cUFAutor;
  request.CNPJCPF = CNPJCPF;
  request.ultNSU = ultNSU;
  request.NSU = NSU;
  request.Chave = std::string(Trim(chCTe));
  AjustarOpcoes(request.Gerador.Opcoes);
  try {
    request.GerarXML();
  } catch (const EZarqDFeException& refused) {
    AbortCall(refused.what());
  }
  DadosMsg = request.Gerador.ArquivoFormatoXML;
}

std::string TDistribuicaoDFe::GerarPathDistribuicao(const TdocZipCollectionItem& item) {
  TArquivosConfCTe& arquivos = Config().Arquivos;
  DateTime data = DateTime::Now();
  // The folder's date is today unless EmissaoPathCTe is set. Then it is the issue date, or the
  // event's own date when the item carries no dhEmi.
  if (arquivos.EmissaoPathCTe) data = item.resDFe.dhEmi.IsZero() ? item.procEvento.dhEvento : item.resDFe.dhEmi;
  if (ProcessedDocument(item.schema)) {
    return PathWithDelim(arquivos.GetPathDownload(item.resDFe.xNome, item.resDFe.CNPJCPF, item.resDFe.IE, data));
  }
  if (item.schema == schprocEventoCTe) {
    return PathWithDelim(arquivos.GetPathDownloadEvento(item.procEvento.tpEvento, item.resDFe.xNome,
                                                        item.procEvento.CNPJ, item.resDFe.IE, data));
  }
  // TratarResposta skips these schemas before asking for a folder; an empty one would leave a bare
  // file name.
  return {};
}

bool TDistribuicaoDFe::TratarResposta() {
  RetWS = ReplyContent(RetornoWS, "cteDistDFeInteresseResult");
  ret_->Leitor.SetArquivo(TextForReader(RetWS));
  ExigirResposta(ret_->LerXml());
  for (const std::string& ignorado : ret_->Ignorados) FazerLog(ignorado);
  for (TdocZipCollectionItem& item : ret_->docZip) {
    if (item.XML.empty()) continue;
    // Names come from the reply: only their digits may reach the file system.
    std::string chave;
    std::string sufixo;
    if (ProcessedDocument(item.schema)) {
      chave = DigitsForFileName(item.resDFe.chDFe);
      sufixo = "-cte.xml";
    } else if (item.schema == schprocEventoCTe) {
      chave = DigitsForFileName(item.procEvento.Id);
      sufixo = "-procEventoCTe.xml";
    } else {
      continue;
    }
    // Without a key every such item of the batch would be written over the one before.
    if (chave.empty()) {
      FazerLog(ItemSemChave(item));
      continue;
    }
    const std::string nome = chave + sufixo;
    // Each item alone: one that cannot be stored is named, and the rest of the batch is stored and answered.
    try {
      // The name is set even when Salvar is off, so the item and ListaArqs then name a file that
      // was not written.
      item.NomeArq = GerarPathDistribuicao(item) + nome;
      if (Config().Arquivos.Salvar) {
        // The folder of downloads may be that of the carrier's own files: what the authority registered stays.
        item.FalhaAoGravar = ProcessedDocument(item.schema)
                                 ? StoreDownloadedDocument(Owner(), item.NomeArq, item.XML, kStoredCTe)
                                 : StoreDownloadedEvent(Owner(), item.NomeArq, item.XML,
                                                        {kEventoCTe, {}, Config().Arquivos.PathSchemas()});
      }
    } catch (const std::exception& e) {
      // An exception, from the folder lookup too, becomes the same failure text that the store
      // functions return, so one test below covers both.
      item.FalhaAoGravar = ErrorMessage(e);
    }
    if (!item.FalhaAoGravar.empty()) {
      // A cleared NomeArq keeps the item from pointing at a file that the store did not accept.
      item.NomeArq.clear();
      FazerLog(ItemNaoSalvo(item, nome));
      continue;
    }
    ListaArqs.push_back(nome);
  }
  Msg = ret_->xMotivo;
  // Any other status makes the call fail, but only after the items that came with it have been
  // handled.
  return ret_->cStat == 137 || ret_->cStat == 138;
}

std::string TDistribuicaoDFe::GerarMsgLog() {
  return LogLines({{"Versão Layout: %s ", ret_->versao},
                   {"Ambiente: %s ", TpAmbToStr(ret_->tpAmb)},
                   {"Versão Aplicativo: %s ", ret_->verAplic},
                   {"Status Código: %s ", std::to_string(ret_->cStat)},
                   {"Status Descrição: %s ", ret_->xMotivo},
                   {"Resposta: %s ", LogDate(ret_->dhResp)},
                   {"Último NSU: %s ", ret_->ultNSU},
                   {"Máximo NSU: %s ", ret_->maxNSU}});
}

std::string TDistribuicaoDFe::GerarMsgErro(const std::exception& /*cause*/) {
  return ZarqStr("WebService Distribuição de DFe:\r\n- Inativo ou Inoperante tente novamente.");
}

}  // namespace tarvo::cte
