#include "foundation/core/ini_file.h"

#include <algorithm>
#include <charconv>

#include "foundation/core/ascii.h"

namespace tarvo {
namespace {

std::string Folded(std::string_view name) {
  std::string folded(name);
  std::transform(folded.begin(), folded.end(), folded.begin(), AsciiUpper);
  return folded;
}

std::string_view Stripped(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  return first == text.npos ? std::string_view() : text.substr(first, text.find_last_not_of(" \t") + 1 - first);
}

std::string OnOneLine(std::string_view value) {
  std::string line;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value.substr(i, 2) == "\r\n") ++i;
    line += value[i] == '\r' || value[i] == '\n' ? ' ' : value[i];
  }
  return line;
}

auto HasKey(std::string_view key) {
  return [key](const IniFile::Entry& entry) { return SameText(entry.key, key); };
}

}  // namespace

void IniFile::SetText(std::string_view text) {
  Clear();
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<Entry>* entries = nullptr;
  while (!text.empty()) {
    const auto end = std::min(text.find_first_of("\r\n"), text.size());
    const std::string_view line = Stripped(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.starts_with('[') && line.ends_with(']')) {
      const std::string_view name = Stripped(line.substr(1, line.size() - 2));
      entries = SectionExists(name) ? nullptr : &OpenSection(name);
    } else if (const auto equals = line.find('='); entries && equals != line.npos && !line.starts_with(';')) {
      entries->push_back(
          {std::string(Stripped(line.substr(0, equals))), std::string(Stripped(line.substr(equals + 1)))});
    }
  }
}

std::string IniFile::Text() const {
  std::string text;
  for (const Section& section : sections_) {
    text += '[' + section.name + "]\r\n";
    for (const Entry& entry : section.entries) text += entry.key + '=' + entry.value + "\r\n";
    text += "\r\n";
  }
  return text;
}

void IniFile::Clear() {
  sections_.clear();
  positions_.clear();
}

bool IniFile::SectionExists(std::string_view section) const { return positions_.contains(Folded(section)); }

bool IniFile::ValueExists(std::string_view section, std::string_view key) const { return Find(section, key); }

std::vector<std::string> IniFile::ReadSections() const {
  std::vector<std::string> names;
  names.reserve(sections_.size());
  for (const Section& section : sections_) names.push_back(section.name);
  return names;
}

const std::vector<IniFile::Entry>& IniFile::ReadSection(std::string_view section) const {
  static const std::vector<Entry> kNone;
  const auto position = positions_.find(Folded(section));
  return position == positions_.end() ? kNone : sections_[position->second].entries;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const {
  const Entry* entry = Find(section, key);
  return entry ? entry->value : std::string(fallback);
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int fallback) const {
  const Entry* entry = Find(section, key);
  if (!entry) return fallback;
  std::string_view text = entry->value;
  if (text.starts_with('+')) text.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
  return ReadInteger(section, key, fallback) != 0;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  std::vector<Entry>& entries = OpenSection(section);
  const auto entry = std::find_if(entries.begin(), entries.end(), HasKey(key));
  if (entry == entries.end()) {
    entries.push_back({std::string(key), OnOneLine(value)});
  } else {
    entry->value = OnOneLine(value);
  }
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
  WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteInteger(section, key, value);
}

void IniFile::DeleteKey(std::string_view section, std::string_view key) {
  if (SectionExists(section)) std::erase_if(OpenSection(section), HasKey(key));
}

std::vector<IniFile::Entry>& IniFile::OpenSection(std::string_view name) {
  const auto [position, added] = positions_.try_emplace(Folded(name), sections_.size());
  if (added) sections_.push_back({std::string(name), {}});
  return sections_[position->second].entries;
}

const IniFile::Entry* IniFile::Find(std::string_view section, std::string_view key) const {
  const std::vector<Entry>& entries = ReadSection(section);
  const auto entry = std::find_if(entries.begin(), entries.end(), HasKey(key));
  return entry == entries.end() ? nullptr : &*entry;
}

}  // namespace tarvo
