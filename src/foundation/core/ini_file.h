#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tarvo {

// An INI document in memory. Sections and keys keep their order and spelling and are found whatever their letter
// case. The format has no escapes: a value is the rest of its line, without the blanks around it.
class IniFile {
 public:
  struct Entry {
    std::string key;
    std::string value;
  };

  IniFile() = default;
  explicit IniFile(std::string_view text) { SetText(text); }

  // Replaces the content. Lines that begin with ";" are comments. Of a repeated section or key, the first counts.
  void SetText(std::string_view text);
  // Lines end with CR LF, and an empty line follows each section.
  std::string Text() const;
  void Clear();

  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view key) const;
  std::vector<std::string> ReadSections() const;
  // Empty for a missing section. Valid until the document changes.
  const std::vector<Entry>& ReadSection(std::string_view section) const;

  // `fallback` stands for a missing key; a key with an empty value reads as empty.
  std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback = {}) const;
  // `fallback` also stands for a value that is no integer.
  int ReadInteger(std::string_view section, std::string_view key, int fallback) const;
  bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;

  // A line break in the value becomes a blank, so that no value can add keys.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int value);
  void WriteBool(std::string_view section, std::string_view key, bool value);
  void DeleteKey(std::string_view section, std::string_view key);

 private:
  struct Section {
    std::string name;
    std::vector<Entry> entries;
  };

  std::vector<Entry>& OpenSection(std::string_view name);
  const Entry* Find(std::string_view section, std::string_view key) const;

  std::vector<Section> sections_;
  std::unordered_map<std::string, std::size_t> positions_;  // by upper-cased name
};

}  // namespace tarvo
