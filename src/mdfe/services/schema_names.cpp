// Which schema file checks a service's message, a document, its modal part or an event's detail.
#include "foundation/core/files.h"
#include "foundation/text/numbers.h"
#include "foundation/text/strings.h"
#include "mdfe/services/component.h"
#include "mdfe/services/event_model.h"

namespace tarvo::mdfe {

// An unknown service name gives empty text, which GerarNomeArqSchema takes as having no schema to
// look for.
std::string TZarqMDFe::NomeServicoToNomeSchema(std::string_view nome_servico) const {
  bool ok = false;
  const TLayOutMDFe layout = ServicoToLayOut(ok, nome_servico);
  return ok ? SchemaMDFeToStr(LayOutToSchema(layout)) : std::string();
}

std::string TZarqMDFe::GerarNomeArqSchema(TLayOutMDFe layout, double versao_servico) {
  const std::string nome = NomeServicoToNomeSchema(LayOutToServico(layout));
  if (nome.empty()) return {};
  std::string arquivo;
  // The result comes back through arquivo, which stays empty if the search does not fill it.
  AchaArquivoSchema(nome, versao_servico, arquivo);
  return arquivo;
}

std::string TZarqMDFe::GerarNomeArqSchemaModal(std::string_view xml, double versao_servico) {
  // Zero stands for no version known, so no file name is built from it.
  if (versao_servico == 0) return {};
  return PathWithDelim(Configuracoes.Arquivos.PathSchemas()) + SchemaMDFeToStr(IdentificaSchemaModal(xml)) + "_v" +
         VersionText(versao_servico) + ".xsd";
}

std::string TZarqMDFe::GerarNomeArqSchemaEvento(TSchemaMDFe schema_evento, double versao_servico) {
  if (versao_servico == 0) return {};
  return PathWithDelim(Configuracoes.Arquivos.PathSchemas()) + SchemaMDFeToStr(schema_evento) + "_v" +
         VersionText(versao_servico) + ".xsd";
}

TSchemaMDFe TZarqMDFe::IdentificaSchemaModal(std::string_view xml) {
  // The mark is left open because the element may carry attributes. The content then starts with
  // them, which does no harm to the searches below, as they look for a tag anywhere in it.
  const std::string inf_modal = RetornarConteudoEntre(xml, "<infModal", "</infModal>");
  const std::string_view modal = Trim(inf_modal);
  if (modal.find("<rodo>") != std::string::npos) return schmdfeModalRodoviario;
  if (modal.find("<aereo>") != std::string::npos) return schmdfeModalAereo;
  if (modal.find("<aquav>") != std::string::npos) return schmdfeModalAquaviario;
  if (modal.find("<ferrov>") != std::string::npos) return schmdfeModalFerroviario;
  // With no modal element found, the caller gets schErro instead of a guess.
  return schErro;
}

TSchemaMDFe TZarqMDFe::IdentificaSchema(std::string_view xml) {
  // A manifest is recognised before an event is looked for, and a text with neither mark is taken
  // as a manifest too. The event type is therefore read solely from a text that has infEvento and
  // lacks infMDFe.
  if (xml.find("<infMDFe") != std::string_view::npos) return schMDFe;
  if (xml.find("<infEvento") == std::string_view::npos) return schMDFe;
  bool ok = false;
  const TkfnTpEvento tipo = StrToTpEventoMDFe(ok, Trim(RetornarConteudoEntre(xml, "<tpEvento>", "</tpEvento>")));
  // Each event type has a detail schema of its own.
  const EventDetail* detail = FindEventDetail(tipo);
  // A type without an entry among the event details gives schErro.
  return detail ? detail->schema : schErro;
}

}  // namespace tarvo::mdfe
