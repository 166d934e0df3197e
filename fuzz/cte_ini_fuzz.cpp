// The INI form of a CT-e as a host hands it over: every section and key read into the model.
#include "cte/document/model.h"
#include "cte/ini/cte_ini.h"
#include "foundation/core/ini_file.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tarvo::fuzz::Expected([&] {
    const tarvo::IniFile ini(tarvo::fuzz::Text(data, size));
    tarvo::cte::TCTe cte;
    tarvo::cte::CTeIniSettings settings;
    tarvo::cte::IniToCTe(ini, cte, settings);
  });
  return 0;
}
