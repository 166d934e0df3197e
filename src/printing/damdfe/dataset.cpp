/*
 * Stores records as rows of values parallel to the field list, so a field's index is also its
 * position in each record. Writes go through Slot, which checks name and kind and touches only the
 * last record; reads go through Value, which never throws for a bad index.
 */
#include "printing/damdfe/dataset.h"

#include "foundation/core/errors.h"
#include "foundation/text/utf8.h"

namespace tarvo::printing::damdfe {

int Dataset::FieldIndex(std::string_view field) const {
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    if (fields_[i].name == field) return static_cast<int>(i);
  }
  return -1;
}

void Dataset::Append() { records_.emplace_back(fields_.size()); }

// Accepts either of two kinds. Both checks precede the clearing of null, so a refused write leaves
// the record unchanged; having no record yet throws like an unknown field.
FieldValue& Dataset::Slot(std::string_view field, FieldKind a, FieldKind b) {
  const int index = FieldIndex(field);
  if (index < 0 || records_.empty()) throw Exception(name_ + ": campo " + std::string(field) + " inexistente");
  const FieldKind kind = fields_[static_cast<std::size_t>(index)].kind;
  if (kind != a && kind != b) throw Exception(name_ + ": tipo errado para o campo " + std::string(field));
  FieldValue& slot = records_.back()[static_cast<std::size_t>(index)];
  slot.null = false;
  return slot;
}

void Dataset::SetText(std::string_view field, std::string_view value) {
  const int index = FieldIndex(field);
  // An unknown field passes as kText only until Slot throws, so index is valid below.
  const FieldKind kind = index < 0 ? FieldKind::kText : fields_[static_cast<std::size_t>(index)].kind;
  const bool bytes = kind == FieldKind::kBlob || kind == FieldKind::kGraphic;
  FieldValue& slot = Slot(field, bytes ? kind : FieldKind::kText, bytes ? kind : FieldKind::kMemo);
  if (kind == FieldKind::kText) {
    // The limit counts characters, not bytes: size 3 keeps "AÇÃ" of "AÇÃO".
    slot.text = std::string(Utf8Left(value, static_cast<std::size_t>(fields_[static_cast<std::size_t>(index)].size)));
  } else {
    slot.text = std::string(value);
  }
}

void Dataset::SetInteger(std::string_view field, std::int64_t value) {
  Slot(field, FieldKind::kInteger, FieldKind::kInteger).integer = value;
}

void Dataset::SetCurrency(std::string_view field, Currency value) {
  Slot(field, FieldKind::kCurrency, FieldKind::kCurrency).currency = value;
}

void Dataset::SetDateTime(std::string_view field, DateTime value) {
  Slot(field, FieldKind::kDateTime, FieldKind::kDateTime).date = value;
}

const FieldValue& Dataset::Value(int record, int field) const {
  // Shared by all misses, including the -1 that FieldIndex gives for an unknown name.
  static const FieldValue kNull;
  if (record < 0 || record >= RecordCount() || field < 0 || field >= static_cast<int>(fields_.size())) return kNull;
  return records_[static_cast<std::size_t>(record)][static_cast<std::size_t>(field)];
}

}  // namespace tarvo::printing::damdfe
