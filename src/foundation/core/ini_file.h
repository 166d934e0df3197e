#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tarvo {

// How a value stands in the text.
enum class IniEscapes {
  // A value is the rest of its line, without the blanks around it; a line break written into one becomes a blank.
  kNone,
  // The INI forms' rule: "\x" and two hexadecimal digits stand for that character of code page 1252, decoded in a
  // value once the text is split into lines, so that an escaped line break stays inside its value. Written values
  // escape their line breaks, the blanks at their ends and any backslash that would read as such an escape, and
  // nothing else, so "C:\Dados" is written as it stands and "C:\xDados" as "C:\x5CxDados".
  kHex,
};

// An INI document in memory. Sections and keys keep their order and spelling and are found whatever their letter
// case.
class IniFile {
 public:
  struct Entry {
    std::string key;
    std::string value;
  };

  IniFile() = default;
  explicit IniFile(IniEscapes escapes) : escapes_(escapes) {}
  explicit IniFile(std::string_view text) { SetText(text); }

  // Replaces the content. Lines that begin with ";" are comments, and so is what follows a section's header on its
  // line ("[vPrest] ; valores"). A section named twice is one section holding the keys of both; of a repeated key,
  // the first counts.
  void SetText(std::string_view text);
  // Lines end with CR LF, and an empty line follows each section.
  std::string Text() const;
  void Clear();
  IniEscapes Escapes() const { return escapes_; }
  void SetEscapes(IniEscapes escapes) { escapes_ = escapes; }

  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view key) const;
  std::vector<std::string> ReadSections() const;
  // The largest number of exactly `width` digits that follows `prefix` (letter case aside) to make a section's whole
  // name: 3 for "infNF" and 3 with sections "infNF001" and "INFNF003"; 0 when there is none.
  int HighestNumbered(std::string_view prefix, int width) const;
  // Empty for a missing section. Valid until the document changes.
  const std::vector<Entry>& ReadSection(std::string_view section) const;

  // `fallback` stands for a missing key; a key with an empty value reads as empty.
  std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback = {}) const;
  // `fallback` also stands for a value that is no integer.
  int ReadInteger(std::string_view section, std::string_view key, int fallback) const;
  bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;

  // Without escapes a line break in the value becomes a blank, so that no value can add keys.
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

  IniEscapes escapes_ = IniEscapes::kNone;
  std::vector<Section> sections_;
  std::unordered_map<std::string, std::size_t> positions_;  // by upper-cased name
};

}  // namespace tarvo
