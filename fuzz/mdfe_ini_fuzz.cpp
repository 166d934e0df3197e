// The INI form of a manifest as a host hands it over: every section and key read into the model.
#include "foundation/core/ini_file.h"
#include "fuzz_input.h"
#include "mdfe/document/model.h"
#include "mdfe/ini/mdfe_ini.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tarvo::fuzz::Expected([&] {
    const tarvo::IniFile ini(tarvo::fuzz::Text(data, size));
    tarvo::mdfe::TMDFe mdfe;
    tarvo::mdfe::MDFeIniSettings settings;
    tarvo::mdfe::IniToMDFe(ini, mdfe, settings);
  });
  return 0;
}
