// A typed value on its way into an XML field, and its text form.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "foundation/values/currency.h"
#include "foundation/values/date_time.h"
#include "foundation/xml/field_type.h"

namespace tarvo {

// Made implicitly from any model field. Text is borrowed, so a FieldValue is a parameter and is never stored.
// An enumeration is refused at compile time: write its code.
class FieldValue {
 public:
  using Variant = std::variant<std::string_view, std::int64_t, double, Currency, DateTime, bool>;

  // NOLINTBEGIN(google-explicit-constructor)
  FieldValue(std::string_view text) : value_(text) {}
  FieldValue(const std::string& text) : value_(std::string_view(text)) {}
  FieldValue(const char* text) : value_(std::string_view(text)) {}
  template <std::integral T>
  FieldValue(T number) : value_(static_cast<std::conditional_t<std::same_as<T, bool>, bool, std::int64_t>>(number)) {}
  template <std::floating_point T>
  FieldValue(T number) : value_(static_cast<double>(number)) {}
  FieldValue(Currency amount) : value_(amount) {}
  FieldValue(DateTime moment) : value_(moment) {}
  // NOLINTEND(google-explicit-constructor)

  // The value when it is a T, else null.
  template <class T>
  const T* As() const {
    return std::get_if<T>(&value_);
  }

  // The value as text, whatever the field's type: what alerts quote.
  std::string PlainText() const;

 private:
  Variant value_;
};

struct FieldFormat {
  TkfnTipoCampo type = tcStr;
  int min_size = 0;  // numbers are zero-filled to it
  bool optional = false;
  char decimal_mark = '.';
  bool suppress_decimals = false;
};

struct FieldContent {
  std::string_view text;  // not yet escaped
  bool empty = false;     // counts as "no value" for the occurrence rules
  bool invalid = false;   // not digits, or not a number, where the type needs that
};

// The content of a field. Its text points into `value` or into `buffer`, which is overwritten.
// Throws EConvertError when a date, time or boolean field is given a value of another kind.
FieldContent FormatField(const FieldFormat& format, const FieldValue& value, std::string& buffer);

}  // namespace tarvo
