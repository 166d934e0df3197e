#include "cte/services/calls/voiding.h"

#include "cte/services/events/voiding_request.h"
#include "foundation/core/errors.h"
#include "foundation/core/files.h"
#include "foundation/fiscal/states.h"
#include "foundation/text/strings.h"
#include "foundation/text/utf8.h"
#include "foundation/xml/element.h"
#include "foundation/xml/escape.h"
#include "foundation/xml/namespaces.h"
#include "foundation/xml/xml_text.h"

namespace tarvo::cte {

void TCTeInutilizacao::Clear() {
  TCTeWebService::Clear();
  SetStatus(stCTeInutilizacao);
  SetLayout(LayCTeInutilizacao);
  ArqEnv = "ped-inu";
  ArqResp = "inu";
  verAplic.clear();
  xMotivo.clear();
  versao.clear();
  XML_procInutCTe.clear();
  ID.clear();
  Protocolo.clear();
  NomeArquivo.clear();
  FalhaAoGravar.clear();
  cStat = 0;
  dhRecbto = {};
  TpAmb = Config().WebServices.Ambiente;
  cUF = Config().WebServices.UFCodigo();
}

void TCTeInutilizacao::SetJustificativa(std::string_view value) {
  const std::string texto(Trim(value));
  // Stored first, so that a failure the handler takes leaves the text given.
  justificativa_ = texto;
  if (texto.empty()) {
    GerarException("Informar uma Justificativa para Inutilização de numeração do Conhecimento Eletronico");
  } else if (Utf8Length(texto) < 15) {  // characters, not bytes: accents are two bytes each
    GerarException(
        "A Justificativa para Inutilização de numeração do Conhecimento Eletronico deve ter no minimo 15 caracteres");
  }
}

void TCTeInutilizacao::DefinirURL() {
  AplicarRegraCabecalho();
  bool ok = false;
  const TModeloCTe modelo = StrToModeloCTe(ok, std::to_string(Modelo));
  if (!ok) throw EZarqCTeException("Modelo Inválido: " + std::to_string(Modelo));
  LerServico(modelo, Config().WebServices.UF(), Config().WebServices.Ambiente, VersaoCTeToDbl(VersaoDFConfig()));
}

void TCTeInutilizacao::DefinirServicoEAction() {
  Servico = GetUrlWsd() + "CteInutilizacao";
  SoapAction = Servico + "/cteInutilizacaoCT";
}

void TCTeInutilizacao::DefinirDadosMsg() {
  TinutCTe request;
  request.tpAmb = Config().WebServices.Ambiente;
  request.cUF = Config().WebServices.UFCodigo();
  request.ano = Ano;
  request.CNPJ = CNPJ;
  request.modelo = Modelo;
  request.serie = Serie;
  request.nCTIni = NumeroInicial;
  request.nCTFin = NumeroFinal;
  request.xJust = justificativa_;
  request.Versao = VersaoServico;
  AjustarOpcoes(request.Gerador.Opcoes);
  request.GerarXML();
  ID = request.ID;
  AssinarXML(request.Gerador.ArquivoFormatoXML, "inutCTe", "infInut", "Falha ao assinar Inutilização de numeração.");
}

bool TCTeInutilizacao::TratarResposta() {
  RetWS = ReplyContent(RetornoWS, "cteInutilizacaoCTResult");
  const std::string text = TextForReader(RetWS);
  TRetInutCTe reply;
  reply.Leitor.SetArquivo(text);
  ExigirResposta(reply.LerXml());
  versao = reply.versao;
  TpAmb = reply.tpAmb;
  verAplic = reply.verAplic;
  cStat = reply.cStat;
  xMotivo = reply.xMotivo;
  cUF = reply.cUF;
  dhRecbto = reply.dhRecbto;
  Protocolo = reply.nProt;
  Msg = reply.xMotivo;
  if (cStat == 102 || cStat == 682) {
    // The answer as the authority wrote it, unescaped and in its own namespaces, so that its signature holds.
    const std::string_view answer = CutElement(text, "retInutCTe");
    const std::string resposta =
        answer.empty() ? std::string(RemoverDeclaracaoXML(text)) : ElementInItsNamespace(text, answer);
    XML_procInutCTe = std::string(kUtf8Declaration) + "<" +
                      XmlTag("ProcInutCTe", {{"versao", VersaoServico}, {"xmlns", kNamespaceCTe}}) + ">" +
                      std::string(RemoverDeclaracaoXML(DadosMsg)) + resposta + "</ProcInutCTe>";
    // The authority voided the range: a folder or file that cannot be written must not pass for a refusal.
    try {
      const std::string pasta = GerarPathPorCNPJ();
      const std::string nome = GerarPrefixoArquivo() + "-procInutCTe.xml";
      NomeArquivo = pasta + nome;
      if (Config().Arquivos.Salvar && !Owner().Gravar(nome, XML_procInutCTe, pasta)) {
        FalhaAoGravar = "Erro ao salvar.";
        NomeArquivo.clear();
      }
    } catch (const std::exception& e) {
      FalhaAoGravar = ErrorMessage(e);
      NomeArquivo.clear();
    }
  }
  return cStat == 102;
}

std::string TCTeInutilizacao::GerarPathPorCNPJ() {
  const std::string cnpj = Config().Arquivos.SepararPorCNPJ ? CNPJ : std::string();
  return PathWithDelim(Config().Arquivos.GetPathInu(cnpj, {}, DateTime::Now()));
}

std::string TCTeInutilizacao::GerarMsgLog() {
  return LogLines({{"Versão Layout: %s ", versao},
                   {"Ambiente: %s ", TpAmbToStr(TpAmb)},
                   {"Versão Aplicativo: %s ", verAplic},
                   {"Status Código: %s ", std::to_string(cStat)},
                   {"Status Descrição: %s ", xMotivo},
                   {"UF: %s ", CodigoParaUF(cUF)},
                   {"Recebimento: %s ", LogDate(dhRecbto)}});
}

}  // namespace tarvo::cte
