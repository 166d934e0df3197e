#include <windows.h>

#include <string>

#include "platform/code_page.h"
#include "platform/regional_formats.h"
#include "platform/regional_masks.h"

namespace tarvo::platform {
namespace {

std::string LocaleText(LCTYPE type) {
  wchar_t buffer[128] = {};
  const int size = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, buffer, 128);
  if (size <= 1) return {};
  return Utf16ToUtf8(
      std::u16string_view(reinterpret_cast<const char16_t*>(buffer), static_cast<std::size_t>(size - 1)));
}

void SetChar(char& target, LCTYPE type) {
  const std::string text = LocaleText(type);
  if (text.size() == 1) target = text[0];
}

void SetText(std::string& target, LCTYPE type) {
  std::string text = LocaleText(type);
  if (!text.empty()) target = std::move(text);
}

RegionalFormats Read() {
  RegionalFormats formats;
  SetChar(formats.decimal_separator, LOCALE_SDECIMAL);
  SetChar(formats.thousand_separator, LOCALE_STHOUSAND);
  SetChar(formats.date_separator, LOCALE_SDATE);
  SetChar(formats.time_separator, LOCALE_STIME);
  SetChar(formats.list_separator, LOCALE_SLIST);
  SetText(formats.currency_string, LOCALE_SCURRENCY);
  SetText(formats.time_am_string, LOCALE_S1159);
  SetText(formats.time_pm_string, LOCALE_S2359);
  std::string text = LocaleText(LOCALE_SSHORTDATE);
  if (!text.empty()) formats.short_date_format = DateMaskOfPicture(text);
  text = LocaleText(LOCALE_SLONGDATE);
  if (!text.empty()) formats.long_date_format = DateMaskOfPicture(text);
  text = LocaleText(LOCALE_STIMEFORMAT);
  if (!text.empty()) formats.long_time_format = TimeMaskOfPicture(text);
  text = LocaleText(LOCALE_SSHORTTIME);
  if (!text.empty()) formats.short_time_format = TimeMaskOfPicture(text);
  text = LocaleText(LOCALE_ICURRDIGITS);
  if (!text.empty() && text[0] >= '0' && text[0] <= '9') formats.currency_decimals = text[0] - '0';
  for (int i = 0; i < 12; ++i) {
    SetText(formats.long_month_names[i], static_cast<LCTYPE>(LOCALE_SMONTHNAME1 + i));
    SetText(formats.short_month_names[i], static_cast<LCTYPE>(LOCALE_SABBREVMONTHNAME1 + i));
  }
  // Windows counts days from Monday.
  for (int i = 0; i < 7; ++i) {
    SetText(formats.long_day_names[(i + 1) % 7], static_cast<LCTYPE>(LOCALE_SDAYNAME1 + i));
    SetText(formats.short_day_names[(i + 1) % 7], static_cast<LCTYPE>(LOCALE_SABBREVDAYNAME1 + i));
  }
  return formats;
}

}  // namespace

const RegionalFormats& UserRegionalFormats() {
  static const RegionalFormats formats = Read();
  return formats;
}

}  // namespace tarvo::platform
