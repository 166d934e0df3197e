// Windows' pictures of dates and times, as GetLocaleInfoEx gives them, in the library's mask letters
// (foundation/values/date_text.h). Portable, so that both builds test them.
#pragma once

#include <string>
#include <string_view>

namespace tarvo::platform {

// "M" (month) becomes "m"; "d", "y" and the separators stay. Text in single quotes stays as it stands.
std::string DateMaskOfPicture(std::string_view picture);
// "H" and "h" become "h" and minutes "m" become "n"; the AM/PM designator "tt" becomes "AM/PM" and "t" "A/P", which
// also make "h" count the hours from 1 to 12, as Windows' "h" does. Text in single quotes stays as it stands.
std::string TimeMaskOfPicture(std::string_view picture);

}  // namespace tarvo::platform
