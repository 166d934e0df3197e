// The clock, sleeping and random numbers, each replaceable by tests so that they never wait or guess.
#pragma once

#include <cstdint>
#include <functional>

namespace tarvo::platform {

// Milliseconds since 1970-01-01 00:00 UTC.
std::int64_t UtcNowMilliseconds();
// Minutes that, added to universal time, give the machine's local time at that moment, daylight saving included
// (-180 for Brasília).
int LocalOffsetMinutes(std::int64_t utc_milliseconds);
// Blocks the calling thread.
void SleepMilliseconds(int milliseconds);
// A uniform 32-bit pseudo-random number from a generator seeded once per process.
std::uint32_t RandomNumber();

// What a test puts in place of the system. An empty member keeps the system's own. Not thread-safe: set it before
// the code under test runs, from one thread.
struct SystemServices {
  std::function<std::int64_t()> utc_now;
  std::function<int(std::int64_t)> local_offset;
  std::function<void(int)> sleep;
  std::function<std::uint32_t()> random;
};

// Installs `replacement` for its lifetime and puts the previous services back afterwards.
class ScopedSystemServices {
 public:
  explicit ScopedSystemServices(SystemServices replacement);
  ScopedSystemServices(const ScopedSystemServices&) = delete;
  ScopedSystemServices& operator=(const ScopedSystemServices&) = delete;
  ~ScopedSystemServices();

 private:
  SystemServices previous_;
};

}  // namespace tarvo::platform
