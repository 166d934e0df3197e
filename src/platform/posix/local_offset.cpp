#include <cstdint>
#include <ctime>

namespace tarvo::platform {

int SystemLocalOffsetMinutes(std::int64_t utc_milliseconds) {
  std::time_t seconds = static_cast<std::time_t>(utc_milliseconds / 1000);
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr) return 0;
  return static_cast<int>(local.tm_gmtoff / 60);
}

}  // namespace tarvo::platform
