// From the raw content of an XML field to its typed value.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "foundation/values/currency.h"
#include "foundation/values/date_time.h"
#include "foundation/xml/field_type.h"

namespace tarvo {

// A value that was read. It converts to the model field it is assigned to:
//   cStat = leitor.rCampo(tcInt, "cStat");
// Text converts to a number only when it is one; every impossible conversion throws EConvertError.
class ReadValue {
 public:
  ReadValue() = default;
  explicit ReadValue(std::string text) : value_(std::move(text)) {}
  explicit ReadValue(std::int64_t number) : value_(number) {}
  explicit ReadValue(double number) : value_(number) {}
  explicit ReadValue(Currency amount) : value_(amount) {}
  explicit ReadValue(DateTime moment) : value_(moment) {}

  std::string AsText() const;
  int AsInt() const;
  std::int64_t AsInt64() const;
  double AsDouble() const;
  Currency AsCurrency() const;
  DateTime AsDateTime() const;

  template <class T>
  requires std::same_as<T, std::string> || std::same_as<T, int> || std::same_as<T, std::int64_t> ||
      std::same_as<T, double> || std::same_as<T, Currency> || std::same_as<T, DateTime>
  operator T() const {  // NOLINT(google-explicit-constructor)
    if constexpr (std::same_as<T, std::string>) {
      return AsText();
    } else if constexpr (std::same_as<T, int>) {
      return AsInt();
    } else if constexpr (std::same_as<T, std::int64_t>) {
      return AsInt64();
    } else if constexpr (std::same_as<T, double>) {
      return AsDouble();
    } else if constexpr (std::same_as<T, Currency>) {
      return AsCurrency();
    } else {
      return AsDateTime();
    }
  }

 private:
  std::variant<std::string, std::int64_t, double, Currency, DateTime> value_;
};

// Reads `content`, the raw text between the tags of field `tag`. Text is unescaped here, once. An integer is the
// digits of the content; an empty or unreadable number is zero; a time-zone offset is ignored. With
// `implied_decimals` a decimal has no separator. Throws EConvertError for an unreadable date or time, and Exception
// for a type that has no reading.
ReadValue ReadField(TkfnTipoCampo type, std::string_view tag, std::string_view content, bool implied_decimals = false);

// The process-wide hook, normally empty. When it sets `processed`, its `result` replaces the built-in reading.
// `tag` is in upper case.
using FieldReadHook = std::function<void(TkfnTipoCampo type, std::string_view tag, std::string_view content,
                                         bool& processed, ReadValue& result)>;
FieldReadHook& OnLeitorLerValorCampo();

}  // namespace tarvo
