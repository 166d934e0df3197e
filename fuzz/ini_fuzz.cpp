// INI text as hosts hand it over, and INI files in any encoding: read, then written and read again, which must give
// the same sections and values.
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "foundation/core/files.h"
#include "foundation/core/ini_file.h"
#include "fuzz_input.h"

namespace {

// Every value that can be read back, as one text.
std::string Contents(const tarvo::IniFile& ini) {
  std::string out;
  for (const std::string& section : ini.ReadSections()) {
    out += "[" + section + "]\n";
    for (const tarvo::IniFile::Entry& entry : ini.ReadSection(section)) {
      out += entry.key + "=" + ini.ReadString(section, entry.key) + "\n";
      (void)ini.ReadInteger(section, entry.key, -1);
      (void)ini.ReadBool(section, entry.key, false);
    }
  }
  return out;
}

std::string FileWith(std::string_view bytes) {
  static const std::string path = "/tmp/tarvo-fuzz-ini-" + std::to_string(getpid()) + ".ini";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) std::abort();
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text = tarvo::fuzz::Text(data + 1, size - 1);
  tarvo::IniFile ini;
  if ((data[0] & 1) != 0) {
    tarvo::LerIniArquivoOuString(FileWith(text), ini);
  } else if (tarvo::StringIsINI(text)) {
    // Text that is no INI would be taken for a file name; that path is the one above.
    tarvo::LerIniArquivoOuString(text, ini);
  } else {
    ini.SetText(text);
  }
  const std::string before = Contents(ini);
  tarvo::IniFile again(ini.Escapes());
  again.SetText(ini.Text());
  if (Contents(again) != before) std::abort();
  return 0;
}
