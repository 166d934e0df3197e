// The user's regional number and date formats, read once on first use and never changed afterwards.
#pragma once

#include <string>

namespace tarvo::platform {

// Date and time masks use the library's mask letters: d, m, y for the date, h, n, s, z for the time.
struct RegionalFormats {
  char decimal_separator = ',';
  char thousand_separator = '.';
  char date_separator = '/';
  char time_separator = ':';
  std::string short_date_format = "dd/mm/yyyy";
  std::string long_date_format = "dddd, d' de 'mmmm' de 'yyyy";
  std::string short_time_format = "hh:nn";
  std::string long_time_format = "hh:nn:ss";
  std::string currency_string = "R$";
  int currency_decimals = 2;
  char list_separator = ';';
  std::string time_am_string = "AM";
  std::string time_pm_string = "PM";
  int two_digit_year_century_window = 50;
  // January first, then Sunday first; UTF-8.
  std::string long_month_names[12] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                      "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
  std::string short_month_names[12] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                       "jul", "ago", "set", "out", "nov", "dez"};
  std::string long_day_names[7] = {"domingo",      "segunda-feira", "terça-feira", "quarta-feira",
                                   "quinta-feira", "sexta-feira",   "sábado"};
  std::string short_day_names[7] = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
};

// The user's formats on Windows; on other systems the Brazilian formats above, whatever the C locale says.
const RegionalFormats& UserRegionalFormats();

}  // namespace tarvo::platform
