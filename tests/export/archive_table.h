// The table that crosses every route of a family's archive with the forms a reply may take and with what is stored
// before: what each row says is stored after and what the host is told, and the judging of a row. Each family's
// table names its own routes, its own forms and its rows.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace tarvo::exports::archive {

enum class Before {
  kNothingStored,
  kSigned,        // the signed document
  kProcessed,     // the processed document, the registration, the combined file with the event's own file
  kCombinedOnly,  // the combined file, the event's own file lost
};

enum class After {
  kNoFile,            // no file
  kAsBefore,          // exactly what was there before (nothing, when nothing was)
  kGenuineText,       // the genuine text, passing every judge
  kAsBeforeOrJudged,  // what was there before, or a text that passes every judge and holds the genuine signed part
};

enum class Told {
  kAuthority,  // the registered status and the reply's protocol, the authority's reason alone
  kWhy,        // the registered status and the reply's protocol, and why after the authority's reason
  kWhyIfKept,  // as kAuthority when the text was stored; as kWhy when what was there stays
  kMaybeWhy,   // the registered status and the reply's protocol; why may follow the authority's reason
  kNotTaken,   // not the reply's protocol as the registration of what was sent
};

// A row of a family's table, over the family's own routes and forms.
template <typename Route, typename Form>
struct Row {
  const char* name;  // why the row exists
  Route route;
  Form form;
  Before before;
  After after;
  Told told;
  const char* type = "";  // Form::kOtherType: the tpEvento of the answer
};

// What one row did.
struct Outcome {
  bool before_exists = false;
  std::string before;        // the bytes stored before the call
  std::string file;          // where the route stores
  std::string genuine_part;  // the signed element a genuine store holds (infCte, infMDFe, infEvento, infInut)
  std::string part_name;
  std::string schema;  // in the schema folder; empty: none applies
  // What the host got, as "status|reason|protocol", where the call's own answer gives other fields first.
  std::string status_reason_protocol;
  std::string result;  // what the host got
  std::string status;  // the registered status the reply states
  std::string protocol;
  std::string reason;  // the authority's reason
  // The distribution.
  bool distributed = false;
  bool listed = false;
  std::string failure;
  std::string expected;  // the text stored, as it was distributed
};

// What a family's rows are judged by.
struct Family {
  std::string_view ns;        // its namespace, in which the signed elements' Ids are looked for
  std::string_view protocol;  // the start of its protocol's tag ("<protCTe"), which marks a processed text
  std::string_view noun;      // what its distribution downloads ("document", "manifest")
  // Whether the host's "status|reason|protocol" is in Outcome::status_reason_protocol rather than in the result.
  bool fields_apart = false;
  std::string (*field)(const std::string& text, int index) = nullptr;  // a field of such a text
};

std::string ReadIfAny(const std::string& file);

// `file` as where the route stores, and what it holds before the call.
void Remember(Outcome& out, const std::string& file);

// Wherever below `folder` a file named `name` holds a processed document (its `protocol` element: "protCTe"), that
// file as where the route stored, and its protocol's number.
void TakeProcessed(Outcome& out, const std::string& folder, const std::string& name, const std::string& protocol);

// What every judge holds against a stored text; empty when each takes it.
std::string JudgesErrors(const Outcome& out, const std::string& text, std::string_view ns);

// What a row says, as far as the judging needs its form.
struct Said {
  Before before;
  After after;
  Told told;
  bool genuine;       // the reply as the authority wrote it
  bool other_number;  // only the authority's protocol number changed
};

// Judges what is stored after and what the host was told against what the row says.
void Judge(const Said& row, const Outcome& out, const Family& family);

template <typename Route, typename Form>
void JudgeRow(const Row<Route, Form>& row, Outcome& out, const Family& family) {
  // The library expands no entity of a reply's DOCTYPE: the host reads the authority's words as the reply wrote
  // them.
  if (row.form == Form::kDoctype && row.route != Route::kQueryEvent) out.reason = "&h;";
  Judge({.before = row.before,
         .after = row.after,
         .told = row.told,
         .genuine = row.form == Form::kGenuine,
         .other_number = row.form == Form::kOtherNumber},
        out, family);
}

// The place in `rows` of the row named `name`; -1 when none is.
template <typename Row, std::size_t N>
int IndexOf(const Row (&rows)[N], const char* name) {
  for (std::size_t i = 0; i < N; ++i) {
    if (std::string_view(rows[i].name) == name) return static_cast<int>(i);
  }
  return -1;
}

template <typename Row>
std::string RowName(const ::testing::TestParamInfo<Row>& info) {
  return std::string(info.param.name);
}

}  // namespace tarvo::exports::archive
