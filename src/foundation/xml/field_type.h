// The field types of the fiscal layouts, and the one table from which fields are both written and read.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace tarvo {

enum TkfnTipoCampo : int {
  tcStr,
  tcInt,
  tcDat,
  tcDatHor,
  tcEsp,
  tcDe2,
  tcDe3,
  tcDe4,
  tcDe5,
  tcDe6,
  tcDe7,
  tcDe8,
  tcDe10,
  tcHor,
  tcDatCFe,
  tcHorCFe,
  tcDatVcto,
  tcDatHorCFe,
  tcBoolStr,
  tcStrOrig,
  tcNumStr,
  tcInt64,
  tcDe1,
  tcDatBol,
};

enum class FieldKind {
  kText,        // trimmed
  kVerbatim,    // not trimmed
  kDigits,      // trimmed; anything but digits is alerted
  kPaddedText,  // trimmed, then zero-filled to the minimum size
  kInt32,
  kInt64,
  kDecimal,
  kMoment,  // a date, a time or both
  kBoolean,
};

struct FieldType {
  TkfnTipoCampo type;
  FieldKind kind;
  int decimals = 0;
  // Of a moment: Y, M, D, h, m and s each stand for one digit, anything else for itself.
  std::string_view pattern = {};
  bool readable = true;
};

inline constexpr std::array<FieldType, 24> kFieldTypes{{
    {tcStr, FieldKind::kText},
    {tcInt, FieldKind::kInt32},
    {tcDat, FieldKind::kMoment, 0, "YYYY-MM-DD"},
    {tcDatHor, FieldKind::kMoment, 0, "YYYY-MM-DDThh:mm:ss"},
    {tcEsp, FieldKind::kDigits},
    {tcDe2, FieldKind::kDecimal, 2},
    {tcDe3, FieldKind::kDecimal, 3},
    {tcDe4, FieldKind::kDecimal, 4},
    {tcDe5, FieldKind::kDecimal, 5},
    {tcDe6, FieldKind::kDecimal, 6},
    {tcDe7, FieldKind::kDecimal, 7},
    {tcDe8, FieldKind::kDecimal, 8},
    {tcDe10, FieldKind::kDecimal, 10},
    {tcHor, FieldKind::kMoment, 0, "hh:mm:ss"},
    {tcDatCFe, FieldKind::kMoment, 0, "YYYYMMDD"},
    {tcHorCFe, FieldKind::kMoment, 0, "hhmmss"},
    {tcDatVcto, FieldKind::kMoment, 0, "DD/MM/YYYY"},
    {tcDatHorCFe, FieldKind::kMoment, 0, "YYYYMMDDhhmmss"},
    {tcBoolStr, FieldKind::kBoolean, 0, {}, false},
    {tcStrOrig, FieldKind::kVerbatim, 0, {}, false},
    {tcNumStr, FieldKind::kPaddedText, 0, {}, false},
    {tcInt64, FieldKind::kInt64},
    {tcDe1, FieldKind::kDecimal, 1, {}, false},
    {tcDatBol, FieldKind::kMoment, 0, "DDMMYYYY"},
}};

constexpr const FieldType& FieldTypeOf(TkfnTipoCampo type) { return kFieldTypes.at(static_cast<std::size_t>(type)); }

static_assert(
    [] {
      for (const FieldType& row : kFieldTypes) {
        if (&FieldTypeOf(row.type) != &row) return false;
      }
      return true;
    }(),
    "kFieldTypes is indexed by ordinal");

}  // namespace tarvo
