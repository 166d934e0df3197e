// Which national schema a text follows, and which file validates it.
#include <array>
#include <string>
#include <utility>

#include "cte/services/component.h"
#include "foundation/codes/event_types.h"
#include "foundation/core/files.h"
#include "foundation/text/strings.h"

namespace tarvo {

namespace {

// The modal elements, in the order in which their opening tags are looked for inside infModal.
constexpr std::array<std::pair<std::string_view, cte::TSchemaCTe>, 7> kSchemasModais{{
    {"rodo", cte::schcteModalRodoviario},
    {"rodoOS", cte::schcteModalRodoviarioOS},
    {"aereo", cte::schcteModalAereo},
    {"aquav", cte::schcteModalAquaviario},
    {"duto", cte::schcteModalDutoviario},
    {"ferrov", cte::schcteModalFerroviario},
    {"multimodal", cte::schcteMultiModal},
}};

// The event types that the event schema covers.
constexpr std::array<TkfnTpEvento, 9> kEventosComSchema{teCCe,          teCancelamento,     teEPEC,
                                                        teMultiModal,   tePrestDesacordo,   teGTV,
                                                        teComprEntrega, teCancComprEntrega, teCancPrestDesacordo};

}  // namespace

// Goes from service to layout to schema name. A service with no layout gives an empty text, which
// GerarNomeArqSchema takes as nothing to look for.
std::string TZarqCTe::NomeServicoToNomeSchema(std::string_view nome_servico) const {
  bool ok = false;
  const cte::TLayOutCTe layout = cte::ServicoToLayOut(ok, nome_servico);
  return ok ? cte::SchemaCTeToStr(cte::LayOutToSchema(layout)) : std::string();
}

std::string TZarqCTe::GerarNomeArqSchema(cte::TLayOutCTe layout, double versao_servico) {
  const std::string nome_schema = NomeServicoToNomeSchema(cte::LayOutToServico(layout));
  if (nome_schema.empty()) return {};
  std::string arq_schema;
  // The search hands its answer back through `arq_schema`, which starts empty.
  AchaArquivoSchema(nome_schema, versao_servico, arq_schema);
  return arq_schema;
}

namespace {

// Builds the path without looking whether the file exists. Version 0 gives an empty path instead
// of a name with a meaningless version.
std::string SchemaFile(const TArquivosConf& arquivos, cte::TSchemaCTe schema, double versao) {
  if (versao == 0) return {};
  return PathWithDelim(arquivos.PathSchemas()) + cte::SchemaCTeToStr(schema) + "_v" + VersionText(versao) + ".xsd";
}

}  // namespace

std::string TZarqCTe::GerarNomeArqSchemaModal(std::string_view xml, double versao_servico) const {
  return SchemaFile(Configuracoes.Arquivos, IdentificaSchemaModal(xml), versao_servico);
}

std::string TZarqCTe::GerarNomeArqSchemaEvento(cte::TSchemaCTe schema_evento, double versao_servico) const {
  return SchemaFile(Configuracoes.Arquivos, schema_evento, versao_servico);
}

// Recognises a text by the opening of its signed element, not by its root, so a wrapped document
// is recognised too. The openings lack the closing bracket because attributes follow.
cte::TSchemaCTe TZarqCTe::IdentificaSchema(std::string_view xml) const {
  if (xml.find("<infCte") != std::string_view::npos) {
    // The text does not decide between these three: the configured model does, so it must be set
    // to match the document.
    switch (Configuracoes.Geral.ModeloDF()) {
      case cte::moCTeOS:
        return cte::schCTeOS;
      case cte::moGTVe:
        return cte::schGTVe;
      default:
        return cte::schCTe;
    }
  }
  if (xml.find("<infInut") != std::string_view::npos) return cte::schInutCTe;
  if (xml.find("<infEvento") != std::string_view::npos) {
    bool ok = false;
    const TkfnTpEvento tipo = StrToTpEventoCTe(ok, Trim(RetornarConteudoEntre(xml, "<tpEvento>", "</tpEvento>")));
    // An event whose type is unreadable or outside the list falls through to schErro, just like an
    // unknown text.
    for (TkfnTpEvento com_schema : kEventosComSchema) {
      if (ok && tipo == com_schema) return cte::schEventoCTe;
    }
  }
  return cte::schErro;
}

cte::TSchemaCTe TZarqCTe::IdentificaSchemaModal(std::string_view xml) {
  // The opening is given without its bracket, so that attributes of infModal do not prevent the
  // match.
  const std::string modal(Trim(RetornarConteudoEntre(xml, "<infModal", "</infModal>")));
  for (const auto& [tag, schema] : kSchemasModais) {
    // The closing bracket makes the tag exact: looking for "<rodo>" does not match "<rodoOS>",
    // although rodo comes first in the list.
    if (modal.find("<" + std::string(tag) + ">") != std::string::npos) return schema;
  }
  return cte::schErro;
}

// The reverse of IdentificaSchemaModal, over the same table. A schema that is not a modal gives an
// empty view. The view points to a literal, so it stays valid after the call.
std::string_view ElementoDoModal(cte::TSchemaCTe schema) {
  for (const auto& [tag, modal] : kSchemasModais) {
    if (modal == schema) return tag;
  }
  return {};
}

}  // namespace tarvo
