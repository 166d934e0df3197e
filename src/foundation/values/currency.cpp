/*
 * Carries out the Currency operations that round or can fail: conversion from double, parsing,
 * text, multiplication and division. Products, quotients and Rounded go through MulDiv, which
 * multiplies into 128 bits and divides once, so the intermediate product cannot overflow. It works
 * on magnitudes and restores the sign last, which sends halves away from zero on both sides. Text
 * builds on Rounded, and PlainText on Text.
 */
#include "foundation/values/currency.h"

#include <cmath>
#include <limits>

#include "foundation/core/errors.h"

namespace tarvo {
namespace {

// Indexed by the number of decimals to drop, 0 to 4.
constexpr std::int64_t kPowers[] = {1, 10, 100, 1000, 10000};

// An unsigned 128-bit number in two halves: the 32-bit target has no native type for it.
struct Wide {
  std::uint64_t high = 0;
  std::uint64_t low = 0;
};

Wide Multiply(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t a_lo = a & 0xFFFFFFFFu, a_hi = a >> 32, b_lo = b & 0xFFFFFFFFu, b_hi = b >> 32;
  const std::uint64_t lo_lo = a_lo * b_lo, hi_lo = a_hi * b_lo, lo_hi = a_lo * b_hi, hi_hi = a_hi * b_hi;
  // The sum cannot overflow: two terms below 2^32 plus a product of two 32-bit halves reach at
  // most 2^64 - 1.
  const std::uint64_t middle = (lo_lo >> 32) + (hi_lo & 0xFFFFFFFFu) + lo_hi;
  return {hi_hi + (hi_lo >> 32) + (middle >> 32), (middle << 32) | (lo_lo & 0xFFFFFFFFu)};
}

// Quotient and remainder by shift and subtract; the quotient must fit 64 bits.
std::uint64_t Divide(Wide n, std::uint64_t d, std::uint64_t& remainder) {
  // A high half below the divisor is exactly the condition for a 64-bit quotient. It also refuses
  // a zero divisor.
  if (n.high >= d) throw EConvertError("Currency overflow");
  std::uint64_t rest = n.high, quotient = 0;
  for (int bit = 63; bit >= 0; --bit) {
    const bool carry = (rest >> 63) != 0;
    rest = (rest << 1) | ((n.low >> bit) & 1u);
    quotient <<= 1;
    // A carry means the true remainder is 2^64 more than `rest`, hence above the divisor; the
    // unsigned subtraction wraps to the right value.
    if (carry || rest >= d) {
      rest -= d;
      quotient |= 1u;
    }
  }
  remainder = rest;
  return quotient;
}

std::uint64_t Magnitude(std::int64_t v) {
  // Negating in unsigned arithmetic also works for the lowest int64 value, whose magnitude 2^63
  // has no signed form.
  return v < 0 ? ~static_cast<std::uint64_t>(v) + 1u : static_cast<std::uint64_t>(v);
}

// a * b / d rounded halves away from zero.
std::int64_t MulDiv(std::int64_t a, std::int64_t b, std::int64_t d) {
  if (d == 0) throw EConvertError("Division by zero");
  const bool negative = ((a < 0) != (b < 0)) != (d < 0);
  const std::uint64_t divisor = Magnitude(d);
  std::uint64_t remainder = 0;
  std::uint64_t quotient = Divide(Multiply(Magnitude(a), Magnitude(b)), divisor, remainder);
  // Tests twice the remainder against the divisor without doubling it, which could overflow. For
  // 12350 / 100 the remainder 50 meets 50, so 123 becomes 124.
  if (remainder >= divisor - remainder) ++quotient;
  if (quotient > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
    throw EConvertError("Currency overflow");
  }
  const auto value = static_cast<std::int64_t>(quotient);
  return negative ? -value : value;
}

// Keeps the index into kPowers within the table.
void CheckPlaces(int places) {
  if (places < 0 || places > Currency::kPlaces) throw EConvertError("Invalid number of decimal places");
}

}  // namespace

Currency Currency::FromDouble(double value) {
  const double scaled = std::round(value * static_cast<double>(kScale));
  // 2^63 is exact as a double; anything at or past it does not fit.
  if (!std::isfinite(scaled) || scaled >= 9223372036854775808.0 || scaled < -9223372036854775808.0) {
    throw EConvertError("Invalid floating point operation");
  }
  return Currency(static_cast<std::int64_t>(scaled));
}

bool Currency::TryParse(std::string_view text, Currency& result) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  std::uint64_t units = 0;
  std::int64_t fraction = 0;
  int places = 0;
  bool digits = false, mark = false, round_up = false;
  for (const char c : text) {
    if (c == '.' || c == ',') {
      if (mark) return false;
      mark = true;
    } else if (c >= '0' && c <= '9') {
      digits = true;
      if (!mark) {
        units = units * 10 + static_cast<unsigned>(c - '0');
        // Checked at each digit, so `units` cannot wrap on long input, and the scaled value below
        // still fits with a full fraction and the rounding unit added.
        if (units >= 922337203685477u) return false;
      } else if (places < kPlaces) {
        fraction = fraction * 10 + (c - '0');
        ++places;
      } else if (places++ == kPlaces) {
        // Only the fifth decimal decides the rounding; later ones are checked to be digits and
        // otherwise ignored.
        round_up = c >= '5';
      }
    } else {
      return false;
    }
  }
  // Refuses empty text, a lone sign and a lone mark, while "5." and ".5" pass.
  if (!digits) return false;
  while (places < kPlaces) fraction *= 10, ++places;
  // The rounding unit may carry into the integer part: "0.99995" gives 9999 + 1, which is 1.0000.
  // The sign is applied afterwards, so negative halves also move away from zero.
  const std::int64_t scaled = static_cast<std::int64_t>(units) * kScale + fraction + (round_up ? 1 : 0);
  result = Currency(negative ? -scaled : scaled);
  return true;
}

Currency Currency::Rounded(int places) const {
  CheckPlaces(places);
  const std::int64_t step = kPowers[kPlaces - places];
  // With two places the step is 100, so 1.2350 goes from 12350 to 124 steps and back to 12400.
  return Currency(MulDiv(scaled_, 1, step) * step);
}

std::string Currency::Text(int places, char decimal_mark) const {
  const std::int64_t rounded = Rounded(places).scaled_;
  const std::uint64_t magnitude = Magnitude(rounded);
  std::string text = std::to_string(magnitude / kScale);
  if (places > 0) {
    // Adding kScale keeps the leading zeros: 50 becomes "10050" and then "0050". The digits cut
    // off next are zeros, as the value is already rounded.
    const std::string fraction = std::to_string(kScale + magnitude % kScale).substr(1);
    text += decimal_mark;
    text += fraction.substr(0, static_cast<std::size_t>(places));
  }
  // The sign is taken from the rounded value, so -0.001 with two places gives "0.00" without a
  // minus.
  return rounded < 0 ? "-" + text : text;
}

std::string Currency::PlainText(char decimal_mark) const {
  std::string text = Text(kPlaces, decimal_mark);
  while (text.back() == '0') text.pop_back();
  // The mark stops the loop above, so zeros of the integer part survive: "100.0000" becomes "100."
  // and then "100".
  if (text.back() == decimal_mark) text.pop_back();
  return text;
}

// Both operands carry the scale, so it is divided out once: 1.5 * 2.25 is 15000 * 22500 / 10000 =
// 33750, or 3.375.
Currency Currency::operator*(Currency other) const { return Currency(MulDiv(scaled_, other.scaled_, kScale)); }

// The scales would cancel, so the dividend is scaled once more: 2 / 3 is 20000 * 10000 / 30000,
// rounded to 6667, or 0.6667.
Currency Currency::operator/(Currency other) const { return Currency(MulDiv(scaled_, kScale, other.scaled_)); }

}  // namespace tarvo
