/*
 * Keeps the lists of Brazilian states and municipalities, filled from pipe-separated lines or from
 * the JSON of the IBGE services. The lists are loaded first; the statistics replies then add area
 * and population to entries found by code. Lookups by code or by municipality name sort the list
 * before searching, so they can change the positions of its entries. Names of municipalities are
 * matched through MunicipioIdx, a key made by the owner's SearchKey.
 */
#include "foundation/municipalities/lists.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

#include "foundation/municipalities/municipality_table.h"
#include "foundation/text/numbers.h"
#include "foundation/text/strings.h"

namespace tarvo {
namespace {

using Json = nlohmann::ordered_json;

// Accepts surrounding blanks but nothing else: " 12 " gives 12, while "", "12a" and a number too
// large for int throw.
int ToInteger(std::string_view text) {
  text = Trim(text);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    throw EConvertError("'" + std::string(text) + "' não é um valor inteiro válido");
  }
  return value;
}

// Splits a line and insists on the exact number of fields, so the callers can index them without
// checking.
std::vector<std::string> Fields(std::string_view line, size_t expected, const char* message) {
  std::vector<std::string> fields = Split('|', line);
  if (fields.size() != expected) throw EZarqIBGEException(std::string(message) + std::string(line));
  return fields;
}

// The decimal point is fixed, whatever the locale, so that saved lines read back the same.
std::string AreaText(double area) { return FloatToString(area, '.'); }

// Both malformed JSON and a valid reply that is not a list, such as an error object, end in an
// Exception.
Json ParseArray(std::string_view json) {
  Json parsed;
  try {
    parsed = Json::parse(json);
  } catch (const Json::exception& error) {
    throw Exception(std::string("Resposta JSON inválida: ") + error.what());
  }
  if (!parsed.is_array()) throw Exception("Resposta JSON inválida: uma lista era esperada");
  return parsed;
}

// Null when the member is missing, is a JSON null or `object` is no object, so callers have one
// case to test. The pointer leads into `object` and is good only as long as that lives.
const Json* Member(const Json& object, const char* name) {
  if (!object.is_object()) return nullptr;
  const auto found = object.find(name);
  return found == object.end() || found->is_null() ? nullptr : &*found;
}

std::string TextOf(const Json& object, const char* name) {
  const Json* value = Member(object, name);
  if (!value) return {};
  // Other types give their JSON text: the number 35 becomes "35".
  return value->is_string() ? value->get<std::string>() : value->dump();
}

// An integer member, which the service may send as a number or as its text; a value with decimals is truncated.
int IntegerOf(const Json* value) {
  if (!value) return 0;
  if (value->is_number()) return static_cast<int>(std::trunc(value->get<double>()));
  if (value->is_string()) return static_cast<int>(std::trunc(StringToFloatDef(value->get<std::string>(), 0)));
  return 0;
}

// Calls `apply(indicator, locality, value)` for each result of a statistics reply: the value is that of the last
// member of the result's "res" object.
template <typename Apply>
void ForEachResult(std::string_view json, Apply apply) {
  // The parsed array lives until the loop ends, so the pointers taken into it below stay valid.
  for (const Json& indicator : ParseArray(json)) {
    const int id = IntegerOf(Member(indicator, "id"));
    const Json* results = Member(indicator, "res");
    if (!results || !results->is_array()) continue;
    for (const Json& result : *results) {
      const Json* values = Member(result, "res");
      if (!values || !values->is_object() || values->empty()) continue;
      // The ordered JSON type keeps members as they were sent: from {"2010": "5", "2021": "7"} the
      // value passed is 7.
      apply(id, IntegerOf(Member(result, "localidade")), IntegerOf(&values->back()));
    }
  }
}

}  // namespace

std::string TZarqIBGEUF::AsString() const {
  return std::to_string(CodUF) + "|" + UF + "|" + Nome + "|" + CodRegiao + "|" + Regiao + "|" + AreaText(Area) + "|" +
         std::to_string(Populacao);
}

// Reads into a fresh object and replaces this one at the end, so a bad field throws with the
// present values untouched.
void TZarqIBGEUF::SetAsString(std::string_view line) {
  const std::vector<std::string> fields = Fields(line, 7, "Linha de UF inválida: ");
  TZarqIBGEUF read;
  read.CodUF = ToInteger(fields[0]);
  read.UF = fields[1];
  read.Nome = fields[2];
  read.CodRegiao = fields[3];
  read.Regiao = fields[4];
  read.Area = StringToFloat(fields[5]);
  read.Populacao = ToInteger(fields[6]);
  // The line does not carry this mark, so the present one is kept.
  read.CidadesCarregadas = CidadesCarregadas;
  *this = std::move(read);
}

std::string TZarqIBGECidade::AsString() const {
  return std::to_string(CodMunicipio) + "|" + Municipio + "|" + std::to_string(CodUF) + "|" + UF + "|" +
         AreaText(Area) + "|" + std::to_string(Populacao);
}

void TZarqIBGECidade::SetAsString(std::string_view line) {
  const std::vector<std::string> fields = Fields(line, 6, "Linha de Cidade inválida: ");
  TZarqIBGECidade read;
  read.CodMunicipio = ToInteger(fields[0]);
  read.Municipio = fields[1];
  read.CodUF = ToInteger(fields[2]);
  read.UF = fields[3];
  read.Area = StringToFloat(fields[4]);
  read.Populacao = ToInteger(fields[5]);
  // The key is not part of the line and is not recomputed here; Copy and Reindex do that.
  read.MunicipioIdx = MunicipioIdx;
  *this = std::move(read);
}

// Copies everything except the search key, which belongs to the list that holds this entry.
void TZarqIBGECidade::Assign(const TZarqIBGECidade& source) {
  const std::string key = MunicipioIdx;
  *this = source;
  MunicipioIdx = key;
}

// Sorts first because the search relies on code order; indexes taken earlier may then point at
// other states.
int TZarqIBGEUFs::Find(int ACodUF) {
  if (Empty()) return -1;
  SortByCodUF();
  return FindObject(ACodUF, [](int code, const TZarqIBGEUF& uf) { return code - uf.CodUF; });
}

// Walks the list instead of sorting it, so positions stay as they are. The wanted text is put in
// upper case; the stored abbreviation is compared as it stands.
int TZarqIBGEUFs::Find(std::string_view AUF) const {
  const std::string wanted = UpperLatin1(AUF);
  for (int i = 0; i < Count(); ++i) {
    if ((*this)[i].UF == wanted) return i;
  }
  return -1;
}

void TZarqIBGEUFs::SortByCodUF() {
  Sort([](const TZarqIBGEUF& a, const TZarqIBGEUF& b) { return a.CodUF - b.CodUF; });
}

void TZarqIBGEUFs::SortByNome() {
  Sort([](const TZarqIBGEUF& a, const TZarqIBGEUF& b) { return a.Nome.compare(b.Nome); });
}

void TZarqIBGEUFs::AddFromJSonStr(std::string_view json) {
  // Collected aside first: if the reply cannot be parsed, the list gains nothing.
  std::vector<TZarqIBGEUF> read;
  for (const Json& item : ParseArray(json)) {
    TZarqIBGEUF& uf = read.emplace_back();
    uf.CodUF = IntegerOf(Member(item, "id"));
    uf.UF = TextOf(item, "sigla");
    uf.Nome = TextOf(item, "nome");
    if (const Json* region = Member(item, "regiao")) {
      uf.CodRegiao = TextOf(*region, "sigla");
      uf.Regiao = TextOf(*region, "nome");
    }
  }
  for (TZarqIBGEUF& uf : read) New(std::move(uf));
}

void TZarqIBGEUFs::ParseJSonStat(std::string_view json) {
  ForEachResult(json, [&](int indicator, int locality, int value) {
    const int index = Find(locality);
    // Results for a state that is not in the list are passed over.
    if (index < 0) return;
    if (indicator == 48980) (*this)[index].Area = value;
    if (indicator == 48985) (*this)[index].Populacao = value;
  });
}

// With Exact false the result may be a neighbouring entry or a position past the end, so the
// caller has to check it.
int TZarqIBGECidades::Find(int ACodMunicio, bool Exact) {
  if (Empty()) return -1;
  SortByCodMunicipio();
  return FindObject(
      ACodMunicio, [](int code, const TZarqIBGECidade& city) { return code - city.CodMunicipio; }, !Exact);
}

// The text is compared directly with MunicipioIdx, so it must already be in the form SearchKey
// gives.
int TZarqIBGECidades::Find(std::string_view AMunicipio, bool Exact) {
  if (Empty() || AMunicipio.empty()) return -1;
  SortByMunicipio();
  return FindObject(
      AMunicipio, [](std::string_view key, const TZarqIBGECidade& city) { return key.compare(city.MunicipioIdx); },
      !Exact);
}

void TZarqIBGECidades::SortByCodMunicipio() {
  // Both tests are needed: the list may be sorted, but by name. Skipping the sort matters when
  // ParseJSonStat searches once per result.
  if (IsSorted() && order_ == Order::kByCode) return;
  Sort([](const TZarqIBGECidade& a, const TZarqIBGECidade& b) { return a.CodMunicipio - b.CodMunicipio; });
  order_ = Order::kByCode;
}

void TZarqIBGECidades::SortByMunicipio() {
  if (IsSorted() && order_ == Order::kByName) return;
  Sort([](const TZarqIBGECidade& a, const TZarqIBGECidade& b) { return a.MunicipioIdx.compare(b.MunicipioIdx); });
  order_ = Order::kByName;
}

TZarqIBGECidade& TZarqIBGECidades::Copy(const TZarqIBGECidade& source) {
  TZarqIBGECidade& city = New();
  city.Assign(source);
  // Assign left the new entry's key alone, so it is made here from the copied name.
  city.MunicipioIdx = owner_->SearchKey(city.Municipio);
  return city;
}

void TZarqIBGECidades::Reindex() {
  for (TZarqIBGECidade& city : *this) city.MunicipioIdx = owner_->SearchKey(city.Municipio);
  // The keys have changed, so an earlier order by name no longer counts and the next search sorts
  // again.
  order_ = Order::kNone;
}

void TZarqIBGECidades::AddFromJSonStr(std::string_view json) {
  std::vector<TZarqIBGECidade> read;
  for (const Json& item : ParseArray(json)) {
    TZarqIBGECidade& city = read.emplace_back();
    city.CodMunicipio = IntegerOf(Member(item, "id"));
    city.Municipio = TextOf(item, "nome");
    // The state sits under the micro-region; the newest towns have only the immediate region.
    const Json* state = nullptr;
    if (const Json* micro = Member(item, "microrregiao")) {
      if (const Json* meso = Member(*micro, "mesorregiao")) state = Member(*meso, "UF");
    } else if (const Json* immediate = Member(item, "regiao-imediata")) {
      if (const Json* intermediate = Member(*immediate, "regiao-intermediaria")) state = Member(*intermediate, "UF");
    }
    // Without a state in the reply, the code's first two digits give it: 3550308 / 100000 is 35.
    // The abbreviation then stays empty.
    city.CodUF = state ? IntegerOf(Member(*state, "id")) : city.CodMunicipio / 100000;
    city.UF = state ? TextOf(*state, "sigla") : "";
    city.MunicipioIdx = owner_->SearchKey(city.Municipio);
  }
  // Nothing is added until the whole reply has been read.
  for (TZarqIBGECidade& city : read) New(std::move(city));
}

void TZarqIBGECidades::ParseJSonStat(std::string_view json) {
  ForEachResult(json, [&](int indicator, int locality, int value) {
    // The statistics give the code without its last digit. For 355030 the search is for 3550300,
    // which need not exist, so the nearest position is asked for, where 3550308 would stand.
    const int index = Find(locality * 10, false);
    // Confirms the neighbour: 3550308 / 10 is 355030, a match. Without this, figures for an
    // unlisted municipality would land on the one next to it.
    if (index < 0 || index >= Count() || (*this)[index].CodMunicipio / 10 != locality) return;
    if (indicator == 29167) (*this)[index].Area = value;
    if (indicator == 29171) (*this)[index].Populacao = value;
  });
}

}  // namespace tarvo
