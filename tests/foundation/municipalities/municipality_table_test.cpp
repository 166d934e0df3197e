/*
 * Tests the municipality table against a scripted server: replies are queued before a call, and
 * the recorded requests show what was really downloaded. The table holds a list of states and a
 * list of towns, loads towns state by state when a search needs them, and mirrors both lists in a
 * cache file. A search leaves its hits in Cidades and returns their number. Replies are used up in
 * the order they were queued, so they must be queued in the order in which the table will ask.
 */
#include "foundation/municipalities/municipality_table.h"

#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>

#include "foundation/compression/compression.h"
#include "foundation/core/files.h"
#include "support/authoriser.h"

namespace tarvo {
namespace {

using test::Authoriser;
using test::Listener;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The two-digit code is also the start of each town code of that state: 3550308 belongs to 35.
struct State {
  int code;
  const char* abbreviation;
};
// All 27 units in ascending order of code. Tests rely on the count and on 11 and 12 being the
// first two in the request for the states' figures.
constexpr State kStates[] = {{11, "RO"}, {12, "AC"}, {13, "AM"}, {14, "RR"}, {15, "PA"}, {16, "AP"}, {17, "TO"},
                             {21, "MA"}, {22, "PI"}, {23, "CE"}, {24, "RN"}, {25, "PB"}, {26, "PE"}, {27, "AL"},
                             {28, "SE"}, {29, "BA"}, {31, "MG"}, {32, "ES"}, {33, "RJ"}, {35, "SP"}, {41, "PR"},
                             {42, "SC"}, {43, "RS"}, {50, "MS"}, {51, "MT"}, {52, "GO"}, {53, "DF"}};

std::string StatesJson() {
  std::string json = "[";
  for (const State& state : kStates) {
    // The text is longer than the opening bracket once an entry has been written, so a comma goes
    // before every entry but the first.
    if (json.size() > 1) json += ",";
    json += R"({"id":)" + std::to_string(state.code) + R"(,"sigla":")" + state.abbreviation + R"(","nome":"Estado )" +
            state.abbreviation + R"(","regiao":{"id":1,"sigla":"R","nome":"Região"}})";
  }
  return json + "]";
}

struct Town {
  int code;
  std::string name;
};

std::string TownsJson(const std::vector<Town>& towns) {
  std::string json = "[";
  for (const Town& town : towns) {
    // Integer division keeps the leading two digits: 3303302 / 100000 is 33, which the loop below
    // turns into RJ. A code of no listed state would get an empty abbreviation.
    const int state = town.code / 100000;
    const char* abbreviation = "";
    for (const State& s : kStates) {
      if (s.code == state) abbreviation = s.abbreviation;
    }
    if (json.size() > 1) json += ",";
    json += R"({"id":)" + std::to_string(town.code) + R"(,"nome":")" + town.name +
            R"(","microrregiao":{"id":1,"nome":"m","mesorregiao":{"id":2,"nome":"n","UF":{"id":)" +
            std::to_string(state) + R"(,"sigla":")" + abbreviation + R"(","nome":"x"}}}})";
  }
  return json + "]";
}

// Santos and Santo André share the prefix Santo, and a second Bom Jesus is served for PI; the
// searches by name depend on both.
const std::vector<Town> kSaoPaulo = {{3550308, "São Paulo"},
                                     {3548500, "Santos"},
                                     {3547809, "Santo André"},
                                     {3505708, "Barueri"},
                                     {3507100, "Bom Jesus"}};
const std::vector<Town> kRio = {{3304557, "Rio de Janeiro"}, {3303302, "Niterói"}};

// Points the table at the scripted server and at a cache file in a temporary folder before each
// test body runs. The order of the members matters: cache_ is initialised from folder_ and must
// follow it, and table_ comes last so that it is destroyed while the server and the folder still
// exist.
class TZarqIBGETest : public ::testing::Test {
 protected:
  TZarqIBGETest() {
    table_.URLBase = server_.Url("", Listener::kPublic);
    table_.TimeOut = 20000;
    table_.SetCacheArquivo(cache_);
  }

  // The UFs, compressed as the service may send them.
  void ServeStates() {
    server_.Then({.status = 200,
                  .body = GZipCompress(StatesJson()),
                  .headers = {"Content-Type: application/json; charset=utf-8"}});
  }
  // Towns go out uncompressed, with the charset in capitals and no blank before it, while the
  // states go out compressed. The table has to read both forms.
  void ServeTowns(const std::vector<Town>& towns) {
    server_.Then(
        {.status = 200, .body = TownsJson(towns), .headers = {"Content-Type: application/json;charset=UTF-8"}});
  }
  std::vector<std::string> Paths() const {
    std::vector<std::string> paths;
    for (const auto& request : server_.Requests()) paths.push_back(request.path);
    return paths;
  }
  // Joins name and state, as in Santos/SP. A search replaces the hits of the one before, so this
  // shows the latest search only.
  std::vector<std::string> Found() const {
    std::vector<std::string> names;
    for (const TZarqIBGECidade& city : table_.Cidades) names.push_back(city.Municipio + "/" + city.UF);
    return names;
  }

  Authoriser server_;
  test::TempDir folder_;
  std::string cache_ = folder_.File("cidades.txt");
  TZarqIBGE table_;
};

TEST_F(TZarqIBGETest, DownloadsStateByStateAndKeepsACache) {
  ServeStates();
  ServeTowns(kRio);
  // The code itself names the state: 3303302 leads to 33, so after the list of states only the
  // towns of RJ are fetched.
  EXPECT_EQ(table_.BuscarPorCodigo(3303302), 1);
  EXPECT_EQ(table_.Cidades[0].Municipio, "Niterói");
  EXPECT_EQ(table_.Cidades[0].UF, "RJ");
  EXPECT_EQ(table_.BuscarPorCodigo(3303303), 0);  // no town of RJ has it: nothing more is downloaded
  // Not seven digits: no municipality's code, whatever state its leading digits would name.
  for (const int code : {330330, 33033020, -3303302}) EXPECT_EQ(table_.BuscarPorCodigo(code), 0) << code;
  EXPECT_TRUE(table_.Cidades.Empty());
  EXPECT_THAT(Paths(), ElementsAre("/api/v1/localidades/estados/", "/api/v1/localidades/estados/33/municipios"));
  EXPECT_EQ(server_.Requests()[0].Header("Accept-Encoding"), "deflate, gzip");
  // The cache has one record per line, ended by CR LF, with fields split by a bar and letters in
  // code page 1252, where ã is the single byte E3. A state takes seven fields and a town six, the
  // last two being area and population. Only the state whose towns were loaded is written, and the
  // towns come out by ascending code although Rio de Janeiro was served first.
  EXPECT_EQ(test::ReadBytes(cache_),
            "33|RJ|Estado RJ|R|Regi\xE3o|0|0\r\n3303302|Niter\xF3i|33|RJ|0|0\r\n3304557|Rio de Janeiro|33|RJ|0|0\r\n");

  // A fresh table reads the cache: RJ needs no download, the 27 UFs do.
  TZarqIBGE again;
  again.URLBase = table_.URLBase;
  again.SetCacheArquivo(cache_);
  ServeStates();
  EXPECT_EQ(again.BuscarPorcUF(33), 2);
  EXPECT_EQ(again.ListaUFs.Count(), 27);
  // Two requests came from the first table and one from this one, for the states.
  EXPECT_EQ(server_.Requests().size(), 3u);
  int loaded = 0;
  // CidadesCarregadas adds 0 or 1, so the sum counts the states that have their towns. It stays 1
  // although the list has grown from one state to 27.
  for (const TZarqIBGEUF& uf : again.ListaUFs) loaded += uf.CidadesCarregadas;
  EXPECT_EQ(loaded, 1);
}

TEST_F(TZarqIBGETest, SearchesByNameFindOnlyTownsThatBeginWithIt) {
  ServeStates();
  ServeTowns(kSaoPaulo);
  table_.ObterCidades(35);
  ServeTowns({{2201903, "Bom Jesus"}, {2211001, "Teresina"}});
  table_.ObterCidades("PI");
  struct Case {
    const char* why;
    std::string name;
    std::string uf;
    bool exact;
    std::vector<std::string> expected;
  };
  // Results come in key order: the blank in Santo André sorts before the s of Santos. The state is
  // accepted in lower case, as the last row shows.
  const Case cases[] = {
      {"a prefix of several, in key order", "Santo", "SP", false, {"Santo André/SP", "Santos/SP"}},
      {"the next key is another town", "Santz", "SP", false, {}},
      {"nor when exact", "Santo", "SP", true, {}},
      {"the key is not trimmed", "Santos ", "SP", true, {}},
      {"after every key", "Zzz", "SP", false, {}},
      {"one name in two states", "Bom Jesus", "", false, {"Bom Jesus/PI", "Bom Jesus/SP"}},
      {"restricted to one of them", "Bom Jesus", "sp", true, {"Bom Jesus/SP"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    if (c.uf.empty()) {
      // Without a state every town is needed: the whole list comes in one request.
      std::vector<Town> all = kSaoPaulo;
      all.push_back({2201903, "Bom Jesus"});
      all.push_back({2211001, "Teresina"});
      ServeTowns(all);
    }
    EXPECT_EQ(table_.BuscarPorNome(c.name, c.uf, c.exact), static_cast<int>(c.expected.size()));
    EXPECT_EQ(Found(), c.expected);
  }
  // The four are the states, the towns of SP, the towns of PI and the whole list. The searches
  // within a state were answered from memory.
  EXPECT_EQ(server_.Requests().size(), 4u);
}

TEST_F(TZarqIBGETest, IgnoringCaseAndAccentsFindsTheAccentedName) {
  ServeStates();
  ServeTowns(kSaoPaulo);
  // With this option on, SAO PAULO equals São Paulo even in an exact search.
  table_.SetIgnorarCaixaEAcentos(true);
  EXPECT_EQ(table_.BuscarPorNome("SAO PAULO", "SP", true), 1);
  EXPECT_EQ(table_.Cidades[0].CodMunicipio, 3550308);
}

TEST_F(TZarqIBGETest, AFailedDownloadLeavesTheListsAsTheyWere) {
  test::WriteBytes(
      cache_,
      "35|SP|S\xE3o Paulo|SE|Sudeste|248219.5|46289333\r\n3550308|S\xE3o Paulo|35|SP|1521.1|0\r\n"
      "3548500|Santos|35|SP\r\n\"3548501|Santos|35|SP|1|1\r\n3547809|Santo Andr\xE9|35|SP|175.8|748919\r\n");
  server_.Then({.status = 500, .body = "fora do ar"});
  // The cache is loaded before the download is tried, which is why one state is in memory after
  // the error.
  EXPECT_THROW(table_.ObterUFs(), EZarqHTTPError);
  ASSERT_EQ(table_.ListaUFs.Count(), 1);
  EXPECT_EQ(table_.ListaUFs[0].Nome, "São Paulo");
  EXPECT_DOUBLE_EQ(table_.ListaUFs[0].Area, 248219.5);
  // The line of four fields and the one opening with a quote were skipped; the quote took no line after it along.
  EXPECT_EQ(table_.ListaCidades.Count(), 2);

  server_.Then({.status = 200, .body = "[{\"id\": 11,"});  // cut short
  // An answer has to be read whole before the old list is touched; replacing states one by one
  // would leave a half-filled list here.
  EXPECT_THROW(table_.ObterUFs(), Exception);
  EXPECT_EQ(table_.ListaUFs.Count(), 1);

  // A compressed answer that would inflate past the bound of a reply.
  server_.Then({.status = 200,
                .body = GZipCompress(std::string(kMaxDecompressedSize + 1, ' ')),
                .headers = {"Content-Type: application/json; charset=utf-8"}});
  // The body inflates to one byte more than kMaxDecompressedSize. As a run of blanks it is still
  // small when sent.
  EXPECT_THROW(table_.ObterUFs(), EDecompressedTooLarge);
  EXPECT_EQ(table_.ListaUFs.Count(), 1);

  ServeStates();
  EXPECT_EQ(table_.BuscarPorUF("SP"), 2);
  EXPECT_EQ(table_.Cidades[1].Municipio, "São Paulo");
  EXPECT_EQ(table_.Cidades[1].Area, 1521.1);
  // Three failed attempts and one good list of states. The towns of SP came from the cache and
  // were kept when the states were replaced, so no request for them follows.
  EXPECT_EQ(server_.Requests().size(), 4u);
}

TEST_F(TZarqIBGETest, AnExpiredCacheIsDeletedAndDownloadedAgain) {
  test::WriteBytes(cache_, "33|RJ|Rio|SE|Sudeste|0|0\r\n3304557|Rio de Janeiro|33|RJ|0|0\r\n");
  const auto path = std::filesystem::path(cache_);
  std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 6));
  // The file was dated six days back, so a validity of five days makes it expired. The state and
  // its town are then downloaded, hence the two requests below.
  table_.CacheDiasValidade = 5;
  ServeStates();
  ServeTowns(kRio);
  EXPECT_EQ(table_.BuscarPorcUF(33), 2);
  EXPECT_EQ(server_.Requests().size(), 2u);

  TZarqIBGE fresh;
  fresh.SetCacheArquivo(cache_);
  fresh.CacheDiasValidade = 7;
  // The search above wrote the file anew, so this table gets both towns from it without a search
  // of its own.
  fresh.CarregarCache();
  EXPECT_EQ(fresh.ListaCidades.Count(), 2);
}

TEST_F(TZarqIBGETest, StatisticsComeInBatchesOfTwentyFive) {
  std::vector<Town> rondonia;
  // The codes run from 1100015 to 1100275. i * 10 + 5 leaves i in front of the last digit, so
  // cutting that digit gives 110000 + i, the form used by the statistics.
  for (int i = 1; i <= 27; ++i) rondonia.push_back({1100000 + i * 10 + 5, "Cidade " + std::to_string(100 + i)});
  ServeStates();
  ServeTowns(rondonia);
  // Builds the figures of towns first to last for both indicators, naming each place by six
  // digits. The place is a string in one list and a number in the other, and the areas carry a
  // 2010 value beside the one for 2022, which is the one to be taken.
  const auto statistics = [](int first, int last) {
    std::string area = R"([{"id":29167,"res":[)", people = R"({"id":29171,"res":[)";
    for (int i = first; i <= last; ++i) {
      const std::string place = std::to_string(110000 + i);
      const std::string separator = i == first ? "" : ",";
      area += separator + R"({"localidade":")" + place + R"(","res":{"2010":"1","2022":")" + std::to_string(i) +
              R"(.75"}})";
      people += separator + R"({"localidade":)" + place + R"(,"res":{"2022":)" + std::to_string(i * 1000) + "}}";
    }
    return area + "]}," + people + "]}]";
  };
  server_.Then({.status = 200, .body = statistics(1, 25)});
  // The first reply covers 25 towns and this one the remaining two of the 27.
  server_.Then({.status = 200, .body = statistics(26, 27)});
  int saved = 0;
  // The handler only counts and leaves its arguments as they came; the file is still written, as
  // the check of cache_ below shows.
  table_.OnGravarCache = [&](std::vector<std::string>&, bool&) { ++saved; };
  table_.ObterEstatisticasCidadesUF("RO");

  const auto paths = Paths();
  ASSERT_EQ(paths.size(), 4u);
  // %7C is the escaped bar that separates the codes, and one also follows the last code.
  EXPECT_THAT(paths[2], HasSubstr("/api/v1/pesquisas/indicadores/29167%7C29171/resultados/1100015%7C1100025%7C"));
  EXPECT_THAT(paths[3], ::testing::EndsWith("1100265%7C1100275%7C"));
  EXPECT_EQ(saved, 3);  // after the towns, after the first batch, at the end
  const int last = table_.ListaCidades.Find(1100275);
  // The answer says 27.75: the fraction is cut off, since rounding would give 28. The state's
  // 237765.3 below becomes 237765 likewise.
  EXPECT_EQ(table_.ListaCidades[last].Area, 27);
  EXPECT_EQ(table_.ListaCidades[last].Populacao, 27000);
  EXPECT_THAT(test::ReadBytes(cache_), HasSubstr("1100275|Cidade 127|11|RO|27|27000\r\n"));

  // The states' figures come in one request for all of them; a place that is no state is ignored.
  server_.Then({.status = 200,
                .body = R"([{"id":48980,"res":[{"localidade":"11","res":{"2022":"237765.3"}},)"
                        R"({"localidade":"99","res":{"2022":"1"}}]},)"
                        R"({"id":48985,"res":[{"localidade":11,"res":{"2010":"1","2022":"1581196"}}]}])"});
  table_.ObterEstatisticasUF();
  EXPECT_THAT(Paths().back(),
              ::testing::StartsWith("/api/v1/pesquisas/indicadores/48980%7C48985/resultados/11%7C12%7C"));
  const TZarqIBGEUF& state = table_.ListaUFs[table_.ListaUFs.Find(11)];
  EXPECT_EQ(state.Area, 237765);
  EXPECT_EQ(state.Populacao, 1581196);
}

TEST(TZarqIBGECache, ABareNameLiesInTheHostsFolder) {
  TZarqIBGE table;
  EXPECT_EQ(table.CacheArquivo(), ApplicationPath() + "ZarqIBGE.txt");
  table.SetCacheArquivo("C:\\dados\\cidades.txt");
  EXPECT_EQ(table.CacheArquivo(), "C:\\dados\\cidades.txt");
  // An empty name stays empty and is not joined to the host's folder.
  table.SetCacheArquivo("");
  EXPECT_EQ(table.CacheArquivo(), "");
}

TEST_F(TZarqIBGETest, WrongArgumentsRaiseTheirMessages) {
  // The calls are stored here and run in this order on one shared table. SalvarCache has to come
  // before the entry that serves the states, because it expects none in memory, and the two
  // ObterCidades calls after that entry use the states it loaded. A code of zero raises an error,
  // whereas other malformed codes simply find nothing.
  const std::pair<std::function<void()>, std::string> cases[] = {
      {[&] { table_.BuscarPorCodigo(0); }, "Código do Município deve ser informado"},
      {[&] { table_.BuscarPorNome(" "); }, "Nome do Município deve ser informado"},
      {[&] { table_.SalvarCache(); }, "Tabelas de UF não está na memória"},
      {[&] { table_.SalvarCidades(" "); }, "Nome do Arquivo não informado"},
      {[&] { table_.SalvarCidades(folder_.Write("x.txt", ""), false); },
       "Arquivo " + folder_.File("x.txt") + " já existente"},
      {[&] { ServeStates(), table_.BuscarPorNome("Rio", "AC,AL"); }, "UF AC,AL não encontrada"},
      {[&] { table_.ObterCidades(99); }, "Código da UF: 99 inválido"},
      {[&] { table_.ObterCidades("XX"); }, "UF: XX inválida"},
  };
  for (const auto& [call, message] : cases) {
    try {
      call();
      ADD_FAILURE() << "no error for " << message;
    } catch (const EZarqIBGEException& error) {
      EXPECT_EQ(error.what(), message);
    }
  }
}

}  // namespace
}  // namespace tarvo
