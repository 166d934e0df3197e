/*
 * Asks Windows for this process's peak working set in bytes, and gives 0 when the query fails.
 */
#include "support/memory.h"

#include <windows.h>
// After windows.h.
#include <psapi.h>

namespace tarvo::test {

std::size_t PeakResidentBytes() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return 0;
  return counters.PeakWorkingSetSize;
}

}  // namespace tarvo::test
