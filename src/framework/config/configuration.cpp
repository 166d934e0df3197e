/*
 * Copies a whole configuration group by group, hands the writers their options, and loads a
 * service table from a file into WebServices.
 */
#include "framework/config/configuration.h"

#include "foundation/core/errors.h"
#include "foundation/fiscal/time_zone.h"
#include "platform/file_system.h"

namespace tarvo {

void TConfiguracoes::Assign(const TConfiguracoes& source) {
  Geral.Assign(source.Geral);
  WebServices.Assign(source.WebServices);
  Certificados.Assign(source.Certificados);
  Arquivos.Assign(source.Arquivos);
  RespTec.Assign(source.RespTec);
}

void TConfiguracoes::ApplyTo(TGeradorOpcoes& options) const {
  options.FormatoAlerta = Geral.FormatoAlerta();
  options.RetirarAcentos = Geral.RetirarAcentos;
  options.RetirarEspacos = Geral.RetirarEspacos;
  options.IdentarXML = Geral.IdentarXML;
  options.QuebraLinha = WebServices.QuebradeLinha;
  // The other options go to this one writer, but this changes a shared object, so the
  // configuration applied last decides it.
  TimeZoneConf().Assign(WebServices.TimeZoneConf);
}

void TConfiguracoes::LerParams(std::string_view nome_arq_params) {
  const std::string file(nome_arq_params);
  // Checked first, so a missing file leaves the present Params untouched.
  if (!platform::FileExists(file)) throw EZarqDFeException("Arquivo de Parâmetro não encontrado: " + file);
  WebServices.SetParamsText(platform::ReadWholeFile(file));
}

}  // namespace tarvo
