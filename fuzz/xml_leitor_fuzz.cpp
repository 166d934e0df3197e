// TLeitor over any text, cutting groups level by level as the readers of the older layouts do, with names taken from
// the text itself. The first byte chooses the options; with its top bit the text comes from a file, to read its
// byte-order mark.
#include <unistd.h>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/xml/markup.h"
#include "foundation/xml/reader.h"
#include "fuzz_input.h"

namespace {

std::vector<std::string> NamesIn(std::string_view text) {
  std::vector<std::string> names;
  for (auto tag = tarvo::markup::NextTag(text, 0); tag && names.size() < 12;
       tag = tarvo::markup::NextTag(text, tag->end)) {
    if (tag->kind != tarvo::markup::Tag::kEnd) names.emplace_back(tag->name);
  }
  return names;
}

void LoadFromFile(tarvo::TLeitor& leitor, std::string_view bytes) {
  static const std::string path = "/tmp/tarvo-fuzz-leitor-" + std::to_string(getpid()) + ".xml";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return;
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  leitor.CarregarArquivo(path);
}

void ReadGroup(const tarvo::TLeitor& leitor, const std::vector<std::string>& names) {
  int type = 0;
  for (const std::string& name : names) {
    tarvo::fuzz::Expected([&] {
      (void)leitor.rCampo(static_cast<tarvo::TkfnTipoCampo>(type++ % (tarvo::tcDatBol + 1)), name, names.front());
    });
    (void)leitor.rAtributo(name);
    (void)leitor.rAtributo("Id=", name);
  }
  (void)leitor.rCampoCNPJCPF();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t options = data[0];
  const std::string_view text = tarvo::fuzz::Text(data + 1, size - 1);
  tarvo::fuzz::Expected([&] {
    tarvo::TLeitor leitor;
    leitor.FloatIsIntString = (options & 1) != 0;
    if ((options & 0x80) != 0) {
      LoadFromFile(leitor, text);
    } else {
      leitor.SetArquivo(text);
    }
    const std::vector<std::string> names = NamesIn(leitor.Arquivo());
    if (names.empty()) return;
    ReadGroup(leitor, names);
    // Level by level down the names, each several items deep, and once with a different closing tag.
    for (std::size_t i = 0; i < names.size() && i < 10; ++i) {
      const int level = static_cast<int>(i) + 1;
      for (int item = 1; item <= 3; ++item) {
        if (leitor.rExtrai(level, names[i], {}, item).empty()) break;
        ReadGroup(leitor, names);
      }
      leitor.GroupStore();
      (void)leitor.rExtrai(level, names[i], names.back());
      leitor.GroupRestore((options & 2) != 0);
      (void)leitor.rExtrai(level, names[i]);
    }
  });
  return 0;
}
