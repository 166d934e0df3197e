#include <windows.h>

#include <cstdint>

namespace tarvo::platform {

namespace {
// 1601-01-01 to 1970-01-01 in 100-nanosecond units.
constexpr std::uint64_t kUnixEpochInFileTime = 116444736000000000ull;
}  // namespace

int SystemLocalOffsetMinutes(std::int64_t utc_milliseconds) {
  const std::uint64_t ticks = kUnixEpochInFileTime + static_cast<std::uint64_t>(utc_milliseconds) * 10000u;
  FILETIME utc_file{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
  SYSTEMTIME utc{}, local{};
  if (!FileTimeToSystemTime(&utc_file, &utc) || !SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local)) return 0;
  FILETIME local_file{};
  if (!SystemTimeToFileTime(&local, &local_file)) return 0;
  const auto local_ticks = (static_cast<std::uint64_t>(local_file.dwHighDateTime) << 32) | local_file.dwLowDateTime;
  const auto difference = static_cast<std::int64_t>(local_ticks - ticks);
  return static_cast<int>(difference / 600000000);
}

}  // namespace tarvo::platform
