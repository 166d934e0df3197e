/*
 * Loads Brazil's states and municipalities as they are needed, searches them and keeps them in a
 * cache of text lines. A search empties Cidades, lets ObterCidades bring the wanted state into
 * ListaCidades, copies the matches over and ends with the event. Loading passes through ObterUFs,
 * which reads the cache first and asks the service when the state list is still incomplete. The
 * CidadesCarregadas flag of a state decides whether its municipalities are downloaded. A lookup
 * may reorder a list, so a position holds only until the next lookup or sort of that list.
 */
#include "foundation/municipalities/municipality_table.h"
#include "foundation/core/ascii.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <system_error>

#include "foundation/compression/compression.h"
#include "foundation/core/files.h"
#include "foundation/text/strings.h"
#include "foundation/text/utf8.h"
#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/file_system.h"

namespace tarvo {
namespace {

namespace fs = std::filesystem;

// ListaUFs counts as complete from this many entries on. A cache that brings fewer makes ObterUFs
// fetch the state list.
constexpr int kStates = 27;
// Codes put into one statistics request: a state with 60 municipalities takes requests of 25, 25
// and 10.
constexpr size_t kStatisticsBatch = 25;

std::string TwoDigits(int code) { return Poem_Zeros(code, 2); }

std::string Formatted(std::string_view text, std::string_view value) {
  return FastStringReplace(text, "%s", value, false);
}

// Puts a setting back when the scope ends, also by an exception.
class RestoreOnExit {
 public:
  // The value arrives as a copy, so a caller may pass the slot itself and change it afterwards.
  // The slot must outlive this object.
  RestoreOnExit(std::string& slot, std::string value) : slot_(slot), value_(std::move(value)) {}
  ~RestoreOnExit() { slot_ = std::move(value_); }

 private:
  std::string& slot_;
  std::string value_;
};

}  // namespace

std::string TZarqIBGE::CacheArquivo() const {
  if (cache_file_.empty() || cache_file_.find_first_of("\\/") != std::string::npos) return cache_file_;
  return ApplicationPath() + cache_file_;
}

void TZarqIBGE::SetIgnorarCaixaEAcentos(bool ignore) {
  if (ignore == ignore_case_and_accents_) return;
  ignore_case_and_accents_ = ignore;
  // Makes the next ObterUFs read the cache again; if that yields lines, both lists are emptied and
  // filled from them.
  cache_read_ = false;
  // The keys of what is loaded change at once, so that no search meets keys of the other rule.
  ListaCidades.Reindex();
}

// Accents go first because AsciiLowerCase changes ASCII letters only. Stored keys and searched
// names must both pass through here, or equal names would not meet.
std::string TZarqIBGE::SearchKey(std::string_view name) const {
  return ignore_case_and_accents_ ? AsciiLowerCase(TiraAcentos(name)) : std::string(name);
}

// Runs before the arguments are checked, so a search that raises leaves Cidades empty and not with
// the previous result.
void TZarqIBGE::StartSearch() {
  RespHTTP.clear();
  Cidades.Clear();
}

// The count is taken after the handler has run, so a handler that changes Cidades also changes the
// returned number. A search that raises never gets here and fires no event.
int TZarqIBGE::EndSearch() {
  if (OnBuscaEfetuada) OnBuscaEfetuada(*this);
  return Cidades.Count();
}

int TZarqIBGE::BuscarPorCodigo(int ACodMun) {
  StartSearch();
  // Zero is treated as a missing argument and raises, while other impossible codes below simply
  // find nothing.
  if (ACodMun == 0) throw EZarqIBGEException("Código do Município deve ser informado");
  // A code has seven digits, the first two its state's. Any other number is no municipality's, and its leading digits
  // would name another state.
  if (ACodMun < 1000000 || ACodMun > 9999999) return EndSearch();
  // The integer division leaves the state: 3550308 / 100000 = 35.
  ObterCidades(ACodMun / 100000);
  const int index = ListaCidades.Find(ACodMun);
  if (index >= 0) Cidades.Copy(ListaCidades[index]);
  return EndSearch();
}

int TZarqIBGE::BuscarPorcUF(int AcUF) {
  StartSearch();
  ObterCidades(AcUF);
  // Copying into Cidades leaves ListaCidades alone, so the positions stay valid throughout the
  // loop.
  for (int index : PositionsInState(AcUF)) Cidades.Copy(ListaCidades[index]);
  return EndSearch();
}

// An unknown abbreviation becomes -1, which ObterCidades then rejects with an exception.
int TZarqIBGE::BuscarPorUF(std::string_view AUF) { return BuscarPorcUF(UFToCodUF(Trim(AUF))); }

int TZarqIBGE::BuscarPorNome(std::string_view ACidade, std::string_view AUF, bool Exata) {
  StartSearch();
  if (Trim(ACidade).empty()) throw EZarqIBGEException("Nome do Município deve ser informado");
  int state = 0;
  if (const std::string_view uf = Trim(AUF); !uf.empty()) {
    state = UFToCodUF(uf);
    if (state < 1) throw EZarqIBGEException(Formatted("UF %s não encontrada", AUF));
    ObterCidades(state);
  } else {
    ObterCidades();
  }

  const std::string key = SearchKey(ACidade);
  // Only names that begin with the key (or, exactly, equal it) are found: the entry after them is another town.
  for (int index = ListaCidades.Find(key, Exata); index >= 0 && index < ListaCidades.Count(); ++index) {
    const TZarqIBGECidade& city = ListaCidades[index];
    // Entries are in key order here, so the matches lie side by side and the first mismatch ends
    // the search.
    if (Exata ? city.MunicipioIdx != key : !city.MunicipioIdx.starts_with(key)) break;
    // Skips and does not stop: towns of the same name in other states may stand between the
    // matches, also in an exact search.
    if (state != 0 && city.CodUF != state) continue;
    Cidades.Copy(city);
    if (Exata) break;
  }
  return EndSearch();
}

// Completes the state list. A cache holds just the states whose municipalities were saved, so
// after reading it the full list may still have to come from the service.
void TZarqIBGE::ObterUFs() {
  if (!cache_read_) CarregarCache();
  if (ListaUFs.Count() >= kStates) return;
  // The fresh entries start with CidadesCarregadas false. Without carrying the flags over, states
  // already in ListaCidades would be downloaded and added a second time.
  std::vector<std::string> loaded;
  for (const TZarqIBGEUF& uf : ListaUFs) {
    if (uf.CidadesCarregadas) loaded.push_back(uf.UF);
  }
  // Downloaded in full before the list changes: a failure leaves the list as it was.
  TZarqIBGEUFs fresh;
  fresh.AddFromJSonStr(Download("/api/v1/localidades/estados/", true));
  for (TZarqIBGEUF& uf : fresh) {
    uf.CidadesCarregadas = std::find(loaded.begin(), loaded.end(), uf.UF) != loaded.end();
  }
  ListaUFs = std::move(fresh);
}

// Replaces the whole municipality list with one download unless every state is loaded. Adding to
// the old list instead would duplicate the states already there.
void TZarqIBGE::ObterCidades() {
  ObterUFs();
  const bool all_loaded =
      std::all_of(ListaUFs.begin(), ListaUFs.end(), [](const TZarqIBGEUF& uf) { return uf.CidadesCarregadas; });
  if (all_loaded) return;
  TZarqIBGECidades fresh(*this);
  fresh.AddFromJSonStr(Download("/api/v1/localidades/municipios", false));
  ListaCidades = std::move(fresh);
  for (TZarqIBGEUF& uf : ListaUFs) uf.CidadesCarregadas = true;
  SalvarCache();
}

// Loads one state and appends it to what is there; an unknown code raises before anything is
// downloaded.
void TZarqIBGE::ObterCidades(int ACodUF) {
  ObterUFs();
  const int index = ListaUFs.Find(ACodUF);
  if (index < 0) throw EZarqIBGEException("Código da UF: " + std::to_string(ACodUF) + " inválido");
  TZarqIBGEUF& uf = ListaUFs[index];
  if (uf.CidadesCarregadas) return;
  ListaCidades.AddFromJSonStr(Download("/api/v1/localidades/estados/" + TwoDigits(ACodUF) + "/municipios", false));
  // Set only after the reply was read, so a failed download is tried again by the next call. The
  // reference is not used after SalvarCache, whose lookups may reorder ListaUFs.
  uf.CidadesCarregadas = true;
  SalvarCache();
}

void TZarqIBGE::ObterCidades(std::string_view AUF) {
  if (ListaUFs.Empty()) ObterUFs();
  const int code = UFToCodUF(AUF);
  if (code < 1) throw EZarqIBGEException(Formatted("UF: %s inválida", AUF));
  ObterCidades(code);
}

int TZarqIBGE::UFToCodUF(std::string_view AUF) {
  if (ListaUFs.Empty()) ObterUFs();
  const int index = ListaUFs.Find(AUF);
  return index < 0 ? -1 : ListaUFs[index].CodUF;
}

// Works on the states already in ListaUFs and loads none itself. Codes are joined by an encoded
// "|", as in "35%7C33%7C". The result is not written to the cache here.
void TZarqIBGE::ObterEstatisticasUF() {
  std::string codes;
  for (const TZarqIBGEUF& uf : ListaUFs) codes += TwoDigits(uf.CodUF) + "%7C";
  ListaUFs.ParseJSonStat(Download("/api/v1/pesquisas/indicadores/48980%7C48985/resultados/" + codes, true));
}

// A municipality that is not loaded yet is ignored, with no download.
void TZarqIBGE::ObterEstatisticasCidade(int ACodMunicipio) {
  if (ListaCidades.Find(ACodMunicipio) < 0) return;
  DownloadCityStatistics(std::to_string(ACodMunicipio) + "%7C");
  SalvarCache();
}

void TZarqIBGE::ObterEstatisticasCidadesUF(int ACodUF) {
  ObterCidades(ACodUF);
  // Codes are collected up front because positions would not survive a reordering of ListaCidades
  // between the batches.
  std::vector<int> codes;
  for (int index : PositionsInState(ACodUF)) codes.push_back(ListaCidades[index].CodMunicipio);
  {
    // No file is written between the batches; OnGravarCache still sees each of them.
    RestoreOnExit restore(cache_file_, cache_file_);
    cache_file_.clear();
    std::string batch;
    for (size_t i = 0; i < codes.size(); ++i) {
      batch += std::to_string(codes[i]) + "%7C";
      // Goes on collecting until the batch is full; a remainder is sent after the loop.
      if ((i + 1) % kStatisticsBatch != 0) continue;
      DownloadCityStatistics(batch);
      SalvarCache();
      batch.clear();
    }
    if (!batch.empty()) DownloadCityStatistics(batch);
  }
  // Stands outside the block because the file name must be back before this save can reach the
  // file.
  SalvarCache();
}

void TZarqIBGE::ObterEstatisticasCidadesUF(std::string_view AUF) {
  const int code = UFToCodUF(AUF);
  if (code >= 1) ObterEstatisticasCidadesUF(code);
}

// Sorting by code brings each state's municipalities together, and the state's line is written
// before the first of them. A state without loaded municipalities gets no line, which is why
// CarregarCache may mark every state it reads as loaded.
void TZarqIBGE::SalvarCidades(std::vector<std::string>& lines) {
  lines.clear();
  ListaCidades.SortByCodMunicipio();
  int state = -1;
  for (const TZarqIBGECidade& city : ListaCidades) {
    if (city.CodUF != state) {
      state = city.CodUF;
      if (const int index = ListaUFs.Find(state); index >= 0) lines.push_back(ListaUFs[index].AsString());
    }
    lines.push_back(city.AsString());
  }
}

void TZarqIBGE::SalvarCidades(std::ostream& stream) {
  std::vector<std::string> lines;
  SalvarCidades(lines);
  for (const std::string& line : lines) stream << platform::Utf8ToHost(line) << "\r\n";
}

void TZarqIBGE::SalvarCidades(std::string_view AFile, bool Overwrite) {
  if (Trim(AFile).empty()) throw EZarqIBGEException("Nome do Arquivo não informado");
  if (platform::FileExists(AFile) && !Overwrite) {
    throw EZarqIBGEException(Formatted("Arquivo %s já existente", AFile));
  }
  // The content is complete in memory before the target is touched, so an error while building it
  // leaves the old file alone.
  std::ostringstream bytes;
  SalvarCidades(bytes);
  try {
    platform::ReplaceFile(AFile, bytes.str());
  } catch (const std::system_error&) {
    throw EZarqIBGEException(Formatted("Erro gravando o arquivo %s", AFile));
  }
}

// Does nothing without a file and a handler. Otherwise both lists must be filled, so an empty
// table never replaces a good cache.
void TZarqIBGE::SaveCache(const std::string& file) {
  if (file.empty() && !OnGravarCache) return;
  if (ListaUFs.Empty()) throw EZarqIBGEException("Tabelas de UF não está na memória");
  if (ListaCidades.Empty()) throw EZarqIBGEException("Tabelas de Cidades não está na memória");
  std::vector<std::string> lines;
  SalvarCidades(lines);
  bool handled = false;
  if (OnGravarCache) OnGravarCache(lines, handled);
  // The lines are built again from the lists, so changes the handler made to its copy do not reach
  // the file.
  if (!handled && !file.empty()) SalvarCidades(file, true);
}

void TZarqIBGE::CarregarCache() {
  // Set before reading, so that an absent or empty cache is not looked for again on every call.
  cache_read_ = true;
  if (CacheArquivo().empty() && !OnLerCache) return;
  std::vector<std::string> lines;
  bool handled = false;
  if (OnLerCache) OnLerCache(lines, handled);
  // Unless the handler sets the flag, its lines are replaced by those of the file.
  if (!handled) lines = ReadCacheFile();
  // Without lines the lists keep what they hold; they are cleared only when there is something to
  // put in.
  if (lines.empty()) return;
  ListaUFs.Clear();
  ListaCidades.Clear();
  for (const std::string& line : lines) {
    try {
      // A first field of two characters, as in "35|", marks a state; any other line is read as a
      // municipality.
      if (line.find('|') == 2) {
        TZarqIBGEUF uf;
        uf.SetAsString(line);
        uf.CidadesCarregadas = true;
        ListaUFs.New(std::move(uf));
      } else {
        TZarqIBGECidade city;
        city.SetAsString(line);
        // The key follows the current setting, so a cache saved under the other rule can still be
        // searched.
        city.MunicipioIdx = SearchKey(city.Municipio);
        ListaCidades.New(std::move(city));
      }
    } catch (const Exception&) {
      // A damaged line costs only itself.
    }
  }
}

std::vector<std::string> TZarqIBGE::ReadCacheFile() const {
  const std::string file = CacheArquivo();
  if (file.empty() || !platform::FileExists(file)) return {};
  std::error_code error;
  const fs::path path = platform::PathFromUtf8(file);
  if (CacheDiasValidade > 0) {
    const auto written = std::chrono::file_clock::to_sys(fs::last_write_time(path, error));
    const auto age = std::chrono::milliseconds(platform::UtcNowMilliseconds()) -
                     std::chrono::duration_cast<std::chrono::milliseconds>(written.time_since_epoch());
    // Only whole days count: with a limit of 30, a file aged 30 days and 23 hours is still read,
    // and one aged 31 days is deleted. If the time could not be read, the file is kept and used.
    if (!error && std::chrono::floor<std::chrono::days>(age).count() > CacheDiasValidade) {
      fs::remove(path, error);
      return {};
    }
  }
  // Lines as they stand: a name may hold a double quote, which is no field delimiter here.
  const std::string bytes = platform::ReadWholeFile(file);
  std::vector<std::string> lines;
  for (std::string_view rest = bytes; !rest.empty();) {
    std::string_view line = rest.substr(0, rest.find('\n'));
    // The last line may lack its line feed; the minimum keeps the cut within the text.
    rest.remove_prefix(std::min(rest.size(), line.size() + 1));
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (!line.empty()) lines.push_back(platform::HostToUtf8(line));
  }
  return lines;
}

std::vector<int> TZarqIBGE::PositionsInState(int state_code) {
  std::vector<int> positions;
  // Starts at the lowest code the state could have: for 35 the first entry not below 3500000. The
  // state's entries follow one another in code order, so another state's code ends the run.
  for (int index = ListaCidades.Find(state_code * 100000, false); index >= 0 && index < ListaCidades.Count(); ++index) {
    if (ListaCidades[index].CodUF != state_code) break;
    positions.push_back(index);
  }
  return positions;
}

std::string TZarqIBGE::Download(const std::string& path, bool compressed) {
  if (compressed) {
    HTTPSend.Clear();
    HTTPSend.Headers.AddHeader("Accept-Encoding", "deflate, gzip");
    HTTPMethod("GET", URLBase + path);
  } else {
    HTTPGet(URLBase + path);
  }
  std::string body = HTTPSend.Document;
  // The bytes decide, not the headers, so a reply that comes uncompressed despite the request
  // passes through unchanged.
  if (body.size() >= 4 && DetectCompressType(body) != ctUnknown) body = DeCompress(body);
  const bool utf8 = AsciiLowerCase(HTTPSend.Headers.GetHeaderValue("Content-Type")).find("utf-8") != std::string::npos;
  return DecodeText(body, utf8);
}

void TZarqIBGE::DownloadCityStatistics(const std::string& codes) {
  ListaCidades.ParseJSonStat(Download("/api/v1/pesquisas/indicadores/29167%7C29171/resultados/" + codes, true));
}

}  // namespace tarvo
