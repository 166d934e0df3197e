// Money, rates and quantities: a fixed-point decimal with four places over a 64-bit integer.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvo {

// The value times 10,000, held exactly. Arithmetic on it is integer arithmetic: sums never drift, and nothing here
// formats money through a double. Overflow of the 64-bit range is the caller's concern, as with any integer.
class Currency {
 public:
  static constexpr std::int64_t kScale = 10000;
  static constexpr int kPlaces = 4;

  constexpr Currency() = default;

  static constexpr Currency FromScaled(std::int64_t scaled) { return Currency(scaled); }
  constexpr std::int64_t ToScaled() const { return scaled_; }

  // Whole units: FromInt(3) is 3.0000.
  static constexpr Currency FromInt(std::int64_t units) { return Currency(units * kScale); }

  // Rounded to the nearest 0.0001, halves away from zero, computed alike on both targets (SSE doubles).
  // Throws EConvertError for not-a-number, infinity, or a value outside the 64-bit range.
  static Currency FromDouble(double value);
  double ToDouble() const { return static_cast<double>(scaled_) / static_cast<double>(kScale); }

  // Decimal text: an optional sign, digits, at most one "." or "," and more digits; blanks around it are ignored.
  // Places past the fourth round halves away from zero. False, and `result` untouched, for anything else.
  static bool TryParse(std::string_view text, Currency& result);

  // Rounded to `places` (0 to 4) decimals, halves away from zero.
  Currency Rounded(int places) const;

  // Exactly `places` (0 to 4) decimals after rounding as Rounded does; a leading "-" when negative, at least one
  // integer digit, no grouping: Text(2) of 1234.5 is "1234.50".
  std::string Text(int places, char decimal_mark = '.') const;
  // Up to four decimals without trailing zeros, and no mark for a whole value: 1.5 is "1.5", 3 is "3".
  std::string PlainText(char decimal_mark = '.') const;

  constexpr Currency operator-() const { return Currency(-scaled_); }
  constexpr Currency operator+(Currency other) const { return Currency(scaled_ + other.scaled_); }
  constexpr Currency operator-(Currency other) const { return Currency(scaled_ - other.scaled_); }
  constexpr Currency& operator+=(Currency other) { return scaled_ += other.scaled_, *this; }
  constexpr Currency& operator-=(Currency other) { return scaled_ -= other.scaled_, *this; }
  constexpr Currency operator*(std::int64_t factor) const { return Currency(scaled_ * factor); }
  // The product rounded to four places, halves away from zero.
  Currency operator*(Currency other) const;
  // The quotient rounded to four places, halves away from zero; throws EConvertError for a zero divisor.
  Currency operator/(Currency other) const;

  constexpr bool IsZero() const { return scaled_ == 0; }
  constexpr auto operator<=>(const Currency&) const = default;

 private:
  constexpr explicit Currency(std::int64_t scaled) : scaled_(scaled) {}

  std::int64_t scaled_ = 0;
};

}  // namespace tarvo
