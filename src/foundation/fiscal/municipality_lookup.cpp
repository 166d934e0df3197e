/*
 * Finds municipalities by code or by name in one table shared by the whole process. Both lookups
 * go through GetZarqIBGE, which points the table at a cache file before handing it out, and then
 * read the first match from Cidades. The folder is set again on each call, so the path given last
 * is the one in force.
 */
#include <memory>

#include "foundation/core/errors.h"
#include "foundation/core/files.h"
#include "foundation/fiscal/document_helpers.h"
#include "foundation/fiscal/states.h"
#include "foundation/municipalities/municipality_table.h"
#include "foundation/text/strings.h"

namespace tarvo {

TZarqIBGE& GetZarqIBGE(std::string_view APathArqMun) {
  // Documents write names in capitals and without accents as often as not.
  static const std::unique_ptr<TZarqIBGE> table = [] {
    auto created = std::make_unique<TZarqIBGE>();
    created->SetIgnorarCaixaEAcentos(true);
    return created;
  }();
  std::string folder_part, name, extension;
  // The file name already configured is kept and the folder alone is replaced.
  ParseNomeArquivo(table->CacheArquivo(), folder_part, name, extension);
  name += extension;
  if (name.empty()) name = "ZarqIBGE.txt";
  const std::string folder = Trim(APathArqMun).empty() ? ApplicationPath() : PathWithDelim(APathArqMun);
  table->SetCacheArquivo(folder + name);
  return *table;
}

std::string ObterNomeMunicipio(int AcMun, std::string& AxUF, std::string_view APathArqMun, bool AGerarException) {
  AxUF.clear();
  const std::string code = std::to_string(AcMun);
  // Refusing an unknown state first means that such a code neither reaches the table nor moves its
  // cache file.
  if (code.size() < 2 || !ValidarCodigoUF(std::stoi(code.substr(0, 2)))) return {};
  try {
    TZarqIBGE& table = GetZarqIBGE(APathArqMun);
    if (table.BuscarPorCodigo(AcMun) < 1) return {};
    AxUF = table.Cidades[0].UF;
    return table.Cidades[0].Municipio;
  } catch (const std::exception& e) {
    // Copying the name may fail after AxUF was set, and a state must not be returned without its
    // municipality.
    AxUF.clear();
    if (AGerarException) throw EZarqDFeException(ErrorMessage(e));
    return {};
  }
}

int ObterCodigoMunicipio(std::string_view AxMun, std::string_view AxUF, std::string_view APathArqMun) {
  const std::string_view name = Trim(AxMun);
  if (name.empty()) return 0;
  TZarqIBGE& table = GetZarqIBGE(APathArqMun);
  // The whole name: a town whose name merely begins with it is another town.
  if (table.BuscarPorNome(name, AxUF, true) < 1) return 0;
  return table.Cidades[0].CodMunicipio;
}

}  // namespace tarvo
