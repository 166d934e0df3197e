#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/http/http_component.h"
#include "foundation/municipalities/lists.h"

namespace tarvo {

// Receives or supplies the cache lines; setting `Tratado` keeps the file out of it.
using TZarqIBGELerGravarCache = std::function<void(std::vector<std::string>& ConteudoCache, bool& Tratado)>;

// The table of states and municipalities. It is downloaded state by state as searches need it, and kept in a cache
// file. Wrong arguments raise EZarqIBGEException and failed downloads EZarqHTTPError; the lists then stay as they were.
class TZarqIBGE : public TZarqHTTP {
 public:
  TZarqIBGE() { HTTPSend.SSLType = LT_TLSv1_2; }

  std::string URLBase = "https://servicodados.ibge.gov.br";
  int CacheDiasValidade = 0;  // 0: the cache file never expires
  std::function<void(TZarqIBGE& Sender)> OnBuscaEfetuada;
  TZarqIBGELerGravarCache OnGravarCache;
  TZarqIBGELerGravarCache OnLerCache;

  TZarqIBGEUFs ListaUFs;
  TZarqIBGECidades ListaCidades{*this};  // every municipality loaded
  TZarqIBGECidades Cidades{*this};       // copies of what the last search found

  // A name without a folder lies in the host executable's folder; the empty name means no file.
  std::string CacheArquivo() const;
  void SetCacheArquivo(std::string_view path) { cache_file_ = path; }
  bool IgnorarCaixaEAcentos() const { return ignore_case_and_accents_; }
  void SetIgnorarCaixaEAcentos(bool ignore);
  // What a name is compared by.
  std::string SearchKey(std::string_view name) const;

  // The searches fill Cidades and return how many they found.
  // A code that is not of seven digits finds nothing, and loads nothing.
  int BuscarPorCodigo(int ACodMun);
  int BuscarPorcUF(int AcUF);
  int BuscarPorUF(std::string_view AUF);
  // Every name that begins with `ACidade`, or with `Exata` the first that equals it; in any state for an empty `AUF`.
  int BuscarPorNome(std::string_view ACidade, std::string_view AUF = {}, bool Exata = false);

  // These load what is missing, from the cache or the service.
  void ObterUFs();
  void ObterCidades();
  void ObterCidades(int ACodUF);
  void ObterCidades(std::string_view AUF);
  // -1 for an abbreviation that no state has.
  int UFToCodUF(std::string_view AUF);

  // These download area and population.
  void ObterEstatisticasUF();
  void ObterEstatisticasCidade(int ACodMunicipio);
  void ObterEstatisticasCidadesUF(int ACodUF);
  void ObterEstatisticasCidadesUF(std::string_view AUF);

  // The cache lines; for the stream and the file, in the host's code page.
  void SalvarCidades(std::vector<std::string>& lines);
  void SalvarCidades(std::ostream& stream);
  void SalvarCidades(std::string_view AFile, bool Overwrite = true);
  void SalvarCache() { SaveCache(CacheArquivo()); }
  void CarregarCache();

 private:
  void StartSearch();
  int EndSearch();
  std::vector<int> PositionsInState(int state_code);
  void SaveCache(const std::string& file);
  std::vector<std::string> ReadCacheFile() const;
  std::string Download(const std::string& path, bool compressed);
  void DownloadCityStatistics(const std::string& codes);

  std::string cache_file_ = "ZarqIBGE.txt";
  bool cache_read_ = false;
  bool ignore_case_and_accents_ = false;
};

}  // namespace tarvo
