// Dates, numbers and integers inside the host's texts, and date-times inside result texts, in the user's regional
// formats as the library first read them.
#pragma once

#include <string>
#include <string_view>

#include "foundation/values/currency.h"
#include "foundation/values/date_time.h"

namespace tarvo::exports {

// A date optionally followed by a blank and a time. Every text that is no date-time, the empty text included, throws
// EConvertError; so does one that ends in a UTC offset or "Z", which the regional format does not hold.
DateTime HostDateTime(std::string_view text);
// The date part of HostDateTime.
DateTime HostDate(std::string_view text);
// A decimal number as the user writes one, kept to the four places of a Currency (ties to the even neighbour): blanks
// around it, a sign, digits with the regional decimal separator and no grouping, an exponent. Anything else, the
// empty text included, throws EConvertError.
Currency HostDecimal(std::string_view text);
// A decimal integer, optionally signed and surrounded by blanks; throws EConvertError for anything else.
int HostInteger(std::string_view text);
// The same conversions of an export's argument: the message of a text that does not convert names the argument
// before the conversion's own ("xPIN: 'a' is not a valid integer value").
DateTime HostDateTime(std::string_view argument, std::string_view text);
DateTime HostDate(std::string_view argument, std::string_view text);
Currency HostDecimal(std::string_view argument, std::string_view text);
int HostInteger(std::string_view argument, std::string_view text);
// A double argument kept as a Currency, as CurrencyFromDouble keeps it.
Currency HostCurrency(std::string_view argument, double value);
// An optional number: the empty text (blanks only included) is none, given as zero, which the writer leaves out.
Currency HostOptionalDecimal(std::string_view argument, std::string_view text);
int HostOptionalInteger(std::string_view argument, std::string_view text);

// The short date, a blank and the long time; the date alone at exactly midnight.
std::string ResultDateTime(DateTime value);

}  // namespace tarvo::exports
