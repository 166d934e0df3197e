#include "cte/services/calls/generic_send.h"

#include "foundation/text/strings.h"
#include "foundation/text/utf8.h"
#include "foundation/xml/namespaces.h"
#include "foundation/xml/reader.h"
#include "foundation/xml/xml_text.h"

namespace tarvo::cte {

void TCTeEnvioWebService::Clear() {
  TCTeWebService::Clear();
  SetStatus(stCTeEnvioWebService);
  versao_.clear();
}

void TCTeEnvioWebService::DefinirServicoEAction() {
  // The action goes whole into the HTTP header; the messages take the service's namespace, without the operation.
  Servico = ServiceOfSoapAction(SoapActionEnvio);
  SoapAction = SoapActionEnvio;
}

void TCTeEnvioWebService::DefinirDadosMsg() {
  TLeitor leitor;
  leitor.SetArquivo(XMLEnvio);
  versao_ = leitor.rAtributo("versao");
  // The text may come from a file: its byte-order mark and declaration would stand inside the envelope, which is
  // then no XML.
  DadosMsg = RemoverDeclaracaoXML(WithoutUtf8Bom(XMLEnvio));
}

bool TCTeEnvioWebService::TratarResposta() {
  // Whatever prefix the answer gives the envelope's namespace.
  RetWS = ReplyContent(RetornoWS, "Body");
  return true;
}

std::string TCTeEnvioWebService::GerarMsgErro(const std::exception& /*cause*/) {
  return ZarqStr("WebService: " + Servico + "\r\n- Inativo ou Inoperante tente novamente.");
}

}  // namespace tarvo::cte
