#include "foundation/core/ini_file.h"

#include <algorithm>
#include <charconv>

#include "foundation/core/ascii.h"
#include "platform/code_page.h"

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

bool EscapeAt(std::string_view text, std::size_t at) {
  return text.substr(at, 2) == "\\x" && at + 3 < text.size() && AsciiHexValue(text[at + 2]) >= 0 &&
         AsciiHexValue(text[at + 3]) >= 0;
}

std::string Unescaped(std::string_view value) {
  if (value.find("\\x") == std::string_view::npos) return std::string(value);
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (EscapeAt(value, i)) {
      const char byte = static_cast<char>(AsciiHexValue(value[i + 2]) * 16 + AsciiHexValue(value[i + 3]));
      out += platform::Cp1252ToUtf8(std::string_view(&byte, 1));
      i += 3;
    } else {
      out += value[i];
    }
  }
  return out;
}

std::string Escaped(std::string_view value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    const bool at_end = i == 0 || i + 1 == value.size();
    if (c == '\r') {
      out += "\\x0D";
    } else if (c == '\n') {
      out += "\\x0A";
    } else if (at_end && c == ' ') {
      out += "\\x20";
    } else if (at_end && c == '\t') {
      out += "\\x09";
    } else if (EscapeAt(value, i)) {
      out += "\\x5C";
    } else {
      out += c;
    }
  }
  return out;
}

// "[name]", then nothing or a comment.
bool IsHeader(std::string_view line, std::string_view& name) {
  if (!line.starts_with('[')) return false;
  const std::size_t close = line.find(']');
  if (close == line.npos) return false;
  const std::string_view rest = Stripped(line.substr(close + 1));
  if (!rest.empty() && !rest.starts_with(';')) return false;
  name = Stripped(line.substr(1, close - 1));
  return true;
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
    std::string_view name;
    if (IsHeader(line, name)) {
      entries = &OpenSection(name);
    } else if (const auto equals = line.find('='); entries && equals != line.npos && !line.starts_with(';')) {
      const std::string_view value = Stripped(line.substr(equals + 1));
      entries->push_back({std::string(Stripped(line.substr(0, equals))),
                          escapes_ == IniEscapes::kHex ? Unescaped(value) : std::string(value)});
    }
  }
}

std::string IniFile::Text() const {
  std::string text;
  for (const Section& section : sections_) {
    text += '[' + section.name + "]\r\n";
    for (const Entry& entry : section.entries) {
      text += entry.key + '=' + (escapes_ == IniEscapes::kHex ? Escaped(entry.value) : entry.value) + "\r\n";
    }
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

int IniFile::HighestNumbered(std::string_view prefix, int width) const {
  int highest = 0;
  const std::size_t size = prefix.size() + static_cast<std::size_t>(width);
  for (const Section& section : sections_) {
    const std::string_view name = section.name;
    if (name.size() != size || !SameText(name.substr(0, prefix.size()), prefix)) continue;
    int value = 0;
    for (const char c : name.substr(prefix.size())) {
      if (c < '0' || c > '9') {
        value = 0;
        break;
      }
      value = value * 10 + (c - '0');
    }
    highest = std::max(highest, value);
  }
  return highest;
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
  std::string stored = escapes_ == IniEscapes::kHex ? std::string(value) : OnOneLine(value);
  if (entry == entries.end()) {
    entries.push_back({std::string(key), std::move(stored)});
  } else {
    entry->value = std::move(stored);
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
