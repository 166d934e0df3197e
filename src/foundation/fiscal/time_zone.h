// UTC offsets of written date-times: how they are chosen, the states' historical daylight saving, and the layouts'
// date-time texts.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "foundation/values/date_time.h"

namespace tarvo {

enum TTimeZoneModoDeteccao { tzSistema, tzKFN, tzManual };

// How the offset of written date-times is chosen: the machine's own (tzSistema), the state table with its
// daylight saving (tzKFN), or a fixed text (tzManual). Each configuration holds one and passes it in.
class TTimeZoneConf {
 public:
  TTimeZoneModoDeteccao ModoDeteccao() const { return modo_; }
  // Leaving tzManual clears TimeZoneStr; entering it fills an empty one with the machine's offset.
  void SetModoDeteccao(TTimeZoneModoDeteccao value);

  // Empty unless the mode is tzManual.
  const std::string& TimeZoneStr() const { return time_zone_; }
  // Outside tzManual any value stores the empty text. In tzManual a blank value stores the machine's offset and
  // anything else must be a sign, two hour digits from -11 to +14, ":" and two minute digits from 00 to 59; a value
  // that is not throws Exception saying which part is wrong.
  void SetTimeZoneStr(std::string_view value);

  // Copies both settings as they are, without checks.
  void Assign(const TTimeZoneConf& source) { *this = source; }

 private:
  TTimeZoneModoDeteccao modo_ = tzSistema;
  std::string time_zone_;
};

// The process-wide settings that writers consult when none are passed in: the last configuration that assigned
// itself here decides. Not locked: assign it on the thread that writes.
TTimeZoneConf& TimeZoneConf();

// "-03:00" for -180 minutes.
std::string FormatUtcOffset(int minutes);

// The machine's current offset, daylight saving included, whatever date is being written.
std::string GetUTCSistema();
// The state's offset at that moment, with the daylight saving it observed until February 2019. An empty state,
// "90" and "91" count as DF; an unknown one as -03:00.
std::string GetUTCUF(std::string_view UF, DateTime dataHora);
// The offset as `conf` chooses it.
std::string GetUTC(std::string_view UF, DateTime dataHora, const TTimeZoneConf& conf = TimeZoneConf());

// The daylight-saving calendar. A season starts on the third Sunday of October (the first of November in 2018; none
// from 2019) and ends on the third Sunday of February, a week later when that is the Carnival Sunday (none from
// 2020). "None" is the zero date.
bool IsHorarioDeVerao(std::string_view UF, DateTime dataHora);
DateTime GetInicioDoHorarioDeVerao(int ano);
DateTime GetFimDoHorarioDeVerao(int ano);
DateTime GetPrimeiroDomingoDoMes(int ano, int mes);
DateTime GetTerceiroDomingoDoMes(int ano, int mes);
// The Carnival Tuesday, 47 days before Easter.
DateTime GetDataDoCarnaval(int ano);
DateTime GetDataDaPascoa(int ano);

// A host's hook that may move a date-time to a state's clock and name its offset; empty unless the host sets it.
using TAjustarDataHoraParaUf = std::function<DateTime(std::string_view UF, std::string& offset, DateTime dataHora)>;
TAjustarDataHoraParaUf& OnAjustarDataHoraParaUf();

// The hook's answer when set; otherwise the date-time unchanged with the offset GetUTC gives.
DateTime AjustarDataHoraParaUf(std::string_view UF, DateTime DataHora, std::string& offset,
                               const TTimeZoneConf& conf = TimeZoneConf());

// YYYY-MM-DDThh:mm:ss.
std::string DateTimeTodh(DateTime DataHora);
std::string DateTimeTodhUTC(DateTime DataHora, std::string_view TZD);
// The local clock time followed by the state's offset: 2021-03-05T14:07:09-03:00.
std::string DateTimeWithTimeZone(DateTime DataHora, std::string_view UF, const TTimeZoneConf& conf = TimeZoneConf());
std::string DateTimeWithTimeZone(DateTime DataHora, int cUF, const TTimeZoneConf& conf = TimeZoneConf());

}  // namespace tarvo
