/*
 * Gives the time, the local offset, sleep and random numbers, each from a replacement function
 * when one is installed and from the system otherwise. All four look at one process-wide object,
 * held by Installed(), on every call. ScopedSystemServices changes that object and restores it at
 * its end, so nested ones must end in reverse order, as local variables do.
 */
#include "platform/clock.h"

#include <chrono>
#include <random>
#include <thread>
#include <utility>

namespace tarvo::platform {

int SystemLocalOffsetMinutes(std::int64_t utc_milliseconds);  // posix/ or windows/

namespace {

SystemServices& Installed() {
  static SystemServices services;
  return services;
}

std::uint32_t SystemRandom() {
  // Seeded once, on first use rather than while the library loads.
  static std::mt19937 generator{std::random_device{}()};
  return static_cast<std::uint32_t>(generator());
}

}  // namespace

std::int64_t UtcNowMilliseconds() {
  if (Installed().utc_now) return Installed().utc_now();
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int LocalOffsetMinutes(std::int64_t utc_milliseconds) {
  if (Installed().local_offset) return Installed().local_offset(utc_milliseconds);
  return SystemLocalOffsetMinutes(utc_milliseconds);
}

void SleepMilliseconds(int milliseconds) {
  if (Installed().sleep) return Installed().sleep(milliseconds);
  // Zero or less returns at once; a replacement gets the number unchanged.
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::uint32_t RandomNumber() { return Installed().random ? Installed().random() : SystemRandom(); }

// The copy is taken before the members change. A nested scope that sets only the clock keeps the
// outer one's sleep.
ScopedSystemServices::ScopedSystemServices(SystemServices replacement) : previous_(Installed()) {
  SystemServices& current = Installed();
  if (replacement.utc_now) current.utc_now = std::move(replacement.utc_now);
  if (replacement.local_offset) current.local_offset = std::move(replacement.local_offset);
  if (replacement.sleep) current.sleep = std::move(replacement.sleep);
  if (replacement.random) current.random = std::move(replacement.random);
}

ScopedSystemServices::~ScopedSystemServices() { Installed() = std::move(previous_); }

}  // namespace tarvo::platform
