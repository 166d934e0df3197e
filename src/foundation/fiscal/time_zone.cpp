/*
 * Chooses the UTC offset written after a date-time and formats the two together. In
 * DateTimeWithTimeZone a stated offset wins; otherwise AjustarDataHoraParaUf asks the host's hook
 * or falls back to GetUTC, which picks the machine's offset, the state's or a fixed text by mode.
 * The state's offset gains an hour in daylight saving, whose limits are computed from Sundays and
 * Easter. The shared settings and the hook are process-wide statics handed out by reference, with
 * no lock.
 */
#include "foundation/fiscal/time_zone.h"

#include <cstdio>

#include "foundation/core/errors.h"
#include "foundation/fiscal/states.h"
#include "platform/clock.h"

namespace tarvo {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int TwoDigits(std::string_view text, std::size_t at) {
  if (!IsDigit(text[at]) || !IsDigit(text[at + 1])) return -1;
  return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

}  // namespace

void TTimeZoneConf::SetModoDeteccao(TTimeZoneModoDeteccao value) {
  if (value == modo_) return;
  modo_ = value;
  if (modo_ != tzManual) {
    time_zone_.clear();
  } else if (time_zone_.empty()) {
    time_zone_ = GetUTCSistema();
  }
}

void TTimeZoneConf::SetTimeZoneStr(std::string_view value) {
  if (value == time_zone_) return;
  if (modo_ != tzManual) {
    time_zone_.clear();
    return;
  }
  if (value.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    time_zone_ = GetUTCSistema();
    return;
  }
  if (value.size() != 6) throw Exception("Tamanho de TimeZone deve ser 6. Ex: -03:00");
  if (value[0] != '+' && value[0] != '-') throw Exception("Primeiro caractere deve ser \"+,-\". Ex: -03:00");
  if (value[3] != ':') throw Exception("Quarto caractere deve ser \":\". Ex: -03:00");
  const int hours = TwoDigits(value, 1);
  const int signed_hours = value[0] == '-' ? -hours : hours;
  // The value of hours is tested apart because a bad pair, read as -1, would turn into +1 after a
  // minus sign and pass the range.
  if (hours < 0 || signed_hours < -11 || signed_hours > 14) {
    throw Exception("Hora deve estar entre -11 a +14. Ex: -03:00");
  }
  const int minutes = TwoDigits(value, 4);
  if (minutes < 0 || minutes > 59) throw Exception("Minuto deve estar entre 0 a 59. Ex: -03:00");
  // Stored after the last check, so a refused value leaves the previous one in place.
  time_zone_ = std::string(value);
}

TTimeZoneConf& TimeZoneConf() {
  static TTimeZoneConf shared;
  return shared;
}

std::string FormatUtcOffset(int minutes) {
  const int magnitude = minutes < 0 ? -minutes : minutes;
  char text[16];
  // The sign comes from the whole value, since -30 / 60 is 0 and would lose it: -30 gives -00:30.
  std::snprintf(text, sizeof text, "%c%02d:%02d", minutes < 0 ? '-' : '+', magnitude / 60 % 100, magnitude % 60);
  return text;
}

std::string GetUTCSistema() { return FormatUtcOffset(platform::LocalOffsetMinutes(platform::UtcNowMilliseconds())); }

bool IsHorarioDeVerao(std::string_view UF, DateTime dataHora) {
  const StateInfo* state = FindState(UF);
  if (state == nullptr || !state->daylight_saving) return false;
  const DateTime::Parts parts = dataHora.Decode();
  // A season spans the new year, so January to September belong to the one begun the year before:
  // 2018-01-15 is tested against 2017-10-15 to 2018-02-18.
  const int start_year = parts.month <= 9 ? parts.year - 1 : parts.year;
  // From the 2019 season on, both limits are the zero date, so a later moment fails the second
  // test.
  return dataHora >= GetInicioDoHorarioDeVerao(start_year) && dataHora <= GetFimDoHorarioDeVerao(start_year + 1);
}

DateTime GetInicioDoHorarioDeVerao(int ano) {
  if (ano < 2018) return GetTerceiroDomingoDoMes(ano, 10);
  if (ano == 2018) return GetPrimeiroDomingoDoMes(ano, 11);
  return {};
}

DateTime GetFimDoHorarioDeVerao(int ano) {
  if (ano >= 2020) return {};
  const DateTime third_sunday = GetTerceiroDomingoDoMes(ano, 2);
  // Carnival is dated on its Tuesday, so two days earlier is its Sunday. In 2015 that was 15
  // February, also the third Sunday, which moves the end to the 22nd.
  const DateTime carnival_sunday = GetDataDoCarnaval(ano).AddDays(-2);
  return third_sunday == carnival_sunday ? third_sunday.AddDays(7) : third_sunday;
}

DateTime GetPrimeiroDomingoDoMes(int ano, int mes) {
  const DateTime first = DateTime::Encode(ano, mes, 1);
  return first.AddDays((7 - first.DayOfWeek()) % 7);
}

DateTime GetTerceiroDomingoDoMes(int ano, int mes) { return GetPrimeiroDomingoDoMes(ano, mes).AddDays(14); }

DateTime GetDataDoCarnaval(int ano) { return GetDataDaPascoa(ano).AddDays(-47); }

DateTime GetDataDaPascoa(int ano) {
  // Gauss's method with the constants for 1900 to 2099. For 2021, a, b and c are 7, 1 and 5, so d
  // is 7 and e is 6; their sum 13 exceeds 9 and gives 4 April.
  const int a = ano % 19, b = ano % 4, c = ano % 7;
  const int d = (19 * a + 24) % 30;
  const int e = (2 * b + 4 * c + 6 * d + 5) % 7;
  return d + e <= 9 ? DateTime::Encode(ano, 3, 22 + d + e) : DateTime::Encode(ano, 4, d + e - 9);
}

std::string GetUTCUF(std::string_view UF, DateTime dataHora) {
  if (UF.empty() || UF == "90" || UF == "91") UF = "DF";
  const StateInfo* state = FindState(UF);
  if (state == nullptr) return "-03:00";
  return FormatUtcOffset(state->offset_minutes + (IsHorarioDeVerao(UF, dataHora) ? 60 : 0));
}

std::string GetUTC(std::string_view UF, DateTime dataHora, const TTimeZoneConf& conf) {
  switch (conf.ModoDeteccao()) {
    case tzKFN:
      return GetUTCUF(UF, dataHora);
    case tzManual:
      return conf.TimeZoneStr();
    case tzSistema:
      break;
  }
  return GetUTCSistema();
}

TAjustarDataHoraParaUf& OnAjustarDataHoraParaUf() {
  static TAjustarDataHoraParaUf hook;
  return hook;
}

DateTime AjustarDataHoraParaUf(std::string_view UF, DateTime DataHora, std::string& offset, const TTimeZoneConf& conf) {
  // A hook takes over completely: conf is not consulted, and the hook itself must fill offset.
  if (const TAjustarDataHoraParaUf& hook = OnAjustarDataHoraParaUf()) return hook(UF, offset, DataHora);
  offset = GetUTC(UF, DataHora, conf);
  return DataHora;
}

std::string DateTimeTodh(DateTime DataHora) {
  const DateTime::Parts p = DataHora.Decode();
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute, p.second);
  return text;
}

std::string DateTimeTodhUTC(DateTime DataHora, std::string_view TZD) {
  return DateTimeTodh(DataHora) + std::string(TZD);
}

std::string DateTimeWithTimeZone(DateTime DataHora, std::string_view UF, const TTimeZoneConf& conf) {
  // A moment read with its offset is the document's data: it is written as it was stated.
  if (const std::optional<int> stated = DataHora.StatedOffset()) {
    return DateTimeTodhUTC(DataHora, FormatUtcOffset(*stated));
  }
  std::string offset;
  const DateTime adjusted = AjustarDataHoraParaUf(UF, DataHora, offset, conf);
  return DateTimeTodhUTC(adjusted, offset);
}

std::string DateTimeWithTimeZone(DateTime DataHora, int cUF, const TTimeZoneConf& conf) {
  // In tzKFN mode an unknown code becomes the empty text and counts as DF with its daylight
  // saving, whereas an unknown abbreviation gets a fixed -03:00.
  return DateTimeWithTimeZone(DataHora, CodigoParaUF(cUF), conf);
}

}  // namespace tarvo
