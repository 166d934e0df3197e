// The INI forms of the documents, events and settings: one table of keys per section, read by both the writer and
// the reader, and one rule for numbered sections.
//
// A row names its key, the field it holds (through a getter and a setter over text), the text that stands for a
// missing key and the side that uses it. Values take the process's regional formats: the decimal mark of numbers,
// the short date and the long time. Reading a date, time, amount or float that is no such value throws
// EConvertError with its text, as does an int's, and an empty one is zero (an int's default); a code that is none of
// its enumeration's throws EConvertError naming its key, and an empty one is the key's default.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/core/code_table.h"
#include "foundation/core/ini_file.h"
#include "foundation/text/strings.h"
#include "foundation/values/currency.h"
#include "foundation/values/date_time.h"
#include "foundation/xml/document_writer.h"

namespace tarvo::ini {

enum class Side { kBoth, kRead, kWrite };

// The text forms.
std::string AmountText(Currency value);  // up to four decimals, no trailing zeros
std::string FloatText(double value);     // general notation, 15 significant digits
std::string DateText(DateTime value);
std::string DateTimeText(DateTime value);  // with the offset the value states, "29/12/2026 10:20:30-04:00"
std::string TimeText(DateTime value);
int IntOf(std::string_view text, int fallback);  // decimal, or hexadecimal after "0x"
// Digits with an optional sign; the last "." or "," is the decimal mark and any earlier ones are dropped. Nothing
// else (no currency sign, blank inside, comment or exponent), and at most 900 trillion either way.
Currency AmountOf(std::string_view text);
double FloatOf(std::string_view text);   // StringToFloat: an exponent is allowed
DateTime DateOf(std::string_view text);  // "0" and empty give no date; a trailing offset is kept as stated
DateTime TimeOf(std::string_view text);

template <typename G>
struct Field {
  std::string_view key;
  std::string fallback;
  Side side = Side::kBoth;
  std::function<std::string(const G&)> get;
  std::function<void(G&, const std::string&)> set;
};

template <typename G>
using Fields = std::vector<Field<G>>;

template <typename G>
void WriteFields(IniFile& ini, std::string_view section, const G& group, const Fields<G>& fields) {
  for (const Field<G>& f : fields) {
    if (f.side != Side::kRead) ini.WriteString(section, f.key, f.get(group));
  }
}

template <typename G>
void ReadFields(const IniFile& ini, std::string_view section, G& group, const Fields<G>& fields) {
  for (const Field<G>& f : fields) {
    if (f.side != Side::kWrite) f.set(group, ini.ReadString(section, f.key, f.fallback));
  }
}

// Row makers. `m` is a member pointer of the group.
template <typename G>
Field<G> Text(std::string_view key, std::string G::*m, std::string_view fallback = {}, Side side = Side::kBoth) {
  return {key, std::string(fallback), side, [m](const G& g) { return g.*m; },
          [m](G& g, const std::string& v) { g.*m = v; }};
}

// An empty value gives the fallback; a value that is no integer throws EConvertError.
int IntValue(std::string_view text, int fallback);
std::int64_t Int64Value(std::string_view text, std::int64_t fallback);

// A date and time as the XML states it ("2024-05-06T09:39:10-03:00", a fraction of a second, "Z" or no offset), or
// else in the regional form as DateOf reads it. Anything else throws EConvertError with its text.
DateTime XmlOrLocalDateTimeOf(std::string_view text);

// Throws EConvertError: `text` is none of the `codes` that `key` takes.
[[noreturn]] void RefuseCode(std::string_view key, std::string_view text, const std::vector<std::string_view>& codes);

// The value of `text` in `table`. An empty text gives the value of `fallback` (the empty code when there is none, or
// the table's first value); a text that is no code of the table throws EConvertError naming `key`.
template <typename E, std::size_t N>
E CodeOf(const CodeTable<E, N>& table, std::string_view key, std::string_view text, std::string_view fallback = {}) {
  if (text.empty()) return table.FromCode(fallback);
  bool ok = false;
  const E value = table.FromCode(ok, text);
  if (!ok) {
    std::vector<std::string_view> codes;
    for (const CodeEntry<E>& e : table.entries) {
      if (!e.code.empty() && std::find(codes.begin(), codes.end(), e.code) == codes.end()) codes.push_back(e.code);
    }
    RefuseCode(key, text, codes);
  }
  return value;
}

template <typename G, typename I>
Field<G> Int(std::string_view key, I G::*m, std::string_view fallback = "0", Side side = Side::kBoth) {
  const int def = IntOf(fallback, 0);
  return {key, std::string(fallback), side, [m](const G& g) { return std::to_string(g.*m); },
          [m, def](G& g, const std::string& v) { g.*m = static_cast<I>(IntValue(v, def)); }};
}

template <typename G>
Field<G> Amount(std::string_view key, Currency G::*m, Side side = Side::kBoth) {
  return {key,
          {},
          side,
          [m](const G& g) { return AmountText(g.*m); },
          [m](G& g, const std::string& v) { g.*m = AmountOf(v); }};
}

// An amount the group may not hold: an empty or missing key is none, and none is written empty.
template <typename G>
Field<G> OptionalAmount(std::string_view key, std::optional<Currency> G::*m, Side side = Side::kBoth) {
  return {key,
          {},
          side,
          [m](const G& g) { return g.*m ? AmountText(*(g.*m)) : std::string(); },
          [m](G& g, const std::string& v) {
            if (Trim(v).empty()) {
              g.*m = std::nullopt;
            } else {
              g.*m = AmountOf(v);
            }
          }};
}

// An amount written through a binary float, as some sections of the form have it.
template <typename G>
Field<G> AmountF(std::string_view key, Currency G::*m, Side side = Side::kBoth) {
  return {key,
          {},
          side,
          [m](const G& g) { return FloatText((g.*m).ToDouble()); },
          [m](G& g, const std::string& v) { g.*m = AmountOf(v); }};
}

template <typename G>
Field<G> Float(std::string_view key, double G::*m, Side side = Side::kBoth) {
  return {key,
          {},
          side,
          [m](const G& g) { return FloatText(g.*m); },
          [m](G& g, const std::string& v) { g.*m = FloatOf(v); }};
}

// A float field written as a four-decimal amount.
template <typename G>
Field<G> FloatAsAmount(std::string_view key, double G::*m, Side side = Side::kBoth) {
  return {key,
          {},
          side,
          [m](const G& g) { return AmountText(Currency::FromDouble(g.*m)); },
          [m](G& g, const std::string& v) { g.*m = FloatOf(v); }};
}

template <typename G>
Field<G> Date(std::string_view key, DateTime G::*m, Side side = Side::kBoth) {
  return {key, "0", side, [m](const G& g) { return DateText(g.*m); },
          [m](G& g, const std::string& v) { g.*m = DateOf(v); }};
}

template <typename G>
Field<G> Stamp(std::string_view key, DateTime G::*m, Side side = Side::kBoth) {
  return {key, "0", side, [m](const G& g) { return DateTimeText(g.*m); },
          [m](G& g, const std::string& v) { g.*m = DateOf(v); }};
}

template <typename G>
Field<G> Time(std::string_view key, DateTime G::*m, Side side = Side::kBoth) {
  return {key, "0", side, [m](const G& g) { return TimeText(g.*m); },
          [m](G& g, const std::string& v) { g.*m = TimeOf(v); }};
}

template <typename G, typename E, std::size_t N>
Field<G> Code(std::string_view key, E G::*m, const CodeTable<E, N>& table, std::string_view fallback = {},
              Side side = Side::kBoth) {
  const CodeTable<E, N>* t = &table;
  return {key, std::string(fallback), side, [m, t](const G& g) { return t->ToCode(g.*m); },
          [m, t, key, fallback = std::string(fallback)](G& g, const std::string& v) {
            g.*m = CodeOf(*t, key, v, fallback);
          }};
}

// A code read through a conversion that reports unknown texts, as the event types have it: an unknown text gives
// `unknown`. Read only.
template <typename G, typename E>
Field<G> Converted(std::string_view key, E G::*m, E (*convert)(bool&, std::string_view), E unknown) {
  return {key,
          {},
          Side::kRead,
          [](const G&) { return std::string(); },
          [m, convert, unknown](G& g, const std::string& v) {
            bool ok = false;
            const E value = convert(ok, v);
            g.*m = ok ? value : unknown;
          }};
}

// The rows of a sub-group, as rows of the group that holds it.
template <typename G, typename S>
Fields<G> Within(S G::*m, const Fields<S>& inner) {
  Fields<G> out;
  for (const Field<S>& f : inner) {
    out.push_back({f.key, f.fallback, f.side, [m, get = f.get](const G& g) { return get(g.*m); },
                   [m, set = f.set](G& g, const std::string& v) { set(g.*m, v); }});
  }
  return out;
}

template <typename G>
Fields<G> Join(std::initializer_list<Fields<G>> parts) {
  Fields<G> out;
  for (const Fields<G>& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Numbered sections: the base and one zero-padded counter per nesting level, outermost first ("infNF001",
// "infUnidCarga001002"). A counter that does not fit its width would give another item's name; the writer refuses
// it with EZarqDFeException, and so does the reader when such an item is there.
struct Counter {
  int value;
  int width = 3;
};
bool Fits(Counter c);
std::string Numbered(std::string_view base, std::initializer_list<Counter> counters);

// Writes each item of a list; `write(section_counter, item)` gets the item's 1-based number.
template <typename L, typename Fn>
void ForEachItem(const L& list, Fn&& write) {
  for (int i = 0; i < list.Count(); ++i) write(i + 1, list[i]);
}

// The reader's rule for a list: for i = 1, 2, ... while i fits its width, `stop(i)` gives the stop value (read with
// "FIM" as default), and `read(i, value)` runs for each item. The empty text ends the list when `stop_on_empty`;
// "FIM" marks an item that is not there, and the list goes on past it while `ini` holds a section numbered further
// under any name that `stop` looked in for it (made by Numbered), so that a list with a gap, or without its first
// item, keeps every item present. An item numbered past the width (the 1000th of a three-digit list) throws
// EZarqDFeException, as the writer does.
void ReadNumbered(const IniFile& ini, int width, bool stop_on_empty, const std::function<std::string(int)>& stop,
                  const std::function<void(int, const std::string&)>& read);

// The largest counter of `width` digits that follows `prefix` (letter case aside) to make the whole name of a key of
// `section`, for a list numbered in the keys of one section; 0 when there is none.
int HighestNumberedKey(const IniFile& ini, std::string_view section, std::string_view prefix, int width = 3);

// The INI object's text without empty lines: every CR LF CR LF becomes CR LF, in one pass from the start.
std::string CompactText(const IniFile& ini);

inline constexpr char kFim[] = "FIM";

// Appends an item to `list` (New with `args`) and fills it; when filling throws, the item is taken out again, so
// that no half-read document stays in a container.
template <typename L, typename Fill, typename... Args>
void FillNewItem(L& list, Fill&& fill, Args&&... args) {
  auto& item = list.New(std::forward<Args>(args)...);
  try {
    fill(item);
  } catch (...) {
    list.Delete(list.Count() - 1);
    throw;
  }
}

// [infRespTec], the technical contact, alike in every document kind: CNPJ, xContato, email and fone.
const Fields<TinfRespTec>& RespTecFields();

}  // namespace tarvo::ini
