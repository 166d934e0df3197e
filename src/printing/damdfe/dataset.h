// An in-memory dataset as the DAMDFE templates read it: a fixed list of typed fields and records appended in order.
// A text longer than its field's size is cut to that many characters; a field that nothing sets stays null.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/values/currency.h"
#include "foundation/values/date_time.h"

namespace tarvo::printing::damdfe {

enum class FieldKind { kText, kMemo, kInteger, kCurrency, kDateTime, kBlob, kGraphic };

struct FieldDef {
  std::string_view name;
  FieldKind kind;
  int size = 0;  // characters of a kText field
};

struct FieldValue {
  bool null = true;
  std::string text;  // kText, kMemo, kBlob (bytes), kGraphic
  std::int64_t integer = 0;
  Currency currency;
  DateTime date;
};

class Dataset {
 public:
  Dataset(std::string_view name, std::vector<FieldDef> fields) : name_(name), fields_(std::move(fields)) {}

  std::string_view Name() const { return name_; }
  const std::vector<FieldDef>& Fields() const { return fields_; }
  // The index of the field, or -1.
  int FieldIndex(std::string_view field) const;

  int RecordCount() const { return static_cast<int>(records_.size()); }
  void Clear() { records_.clear(); }
  // Appends an empty record, which the setters below then fill.
  void Append();
  // Set a field of the last record. Throws tarvo::Exception for a field that does not exist or has another kind.
  void SetText(std::string_view field, std::string_view value);
  void SetInteger(std::string_view field, std::int64_t value);
  void SetCurrency(std::string_view field, Currency value);
  void SetDateTime(std::string_view field, DateTime value);

  // The value of a field in a record; null for a record or field out of range.
  const FieldValue& Value(int record, int field) const;
  const FieldValue& Value(int record, std::string_view field) const { return Value(record, FieldIndex(field)); }

 private:
  FieldValue& Slot(std::string_view field, FieldKind a, FieldKind b);

  std::string name_;
  std::vector<FieldDef> fields_;
  std::vector<std::vector<FieldValue>> records_;
};

}  // namespace tarvo::printing::damdfe
