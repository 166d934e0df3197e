#pragma once

namespace tarvo {

class IniFile;
class TConfiguracoes;
class TDFeSSL;
class TZarqDFe;

// What the groups of a configuration share: the way up to the component that owns them.
class SettingsGroup {
 public:
  explicit SettingsGroup(TConfiguracoes& configuration) : configuration_(configuration) {}
  SettingsGroup(const SettingsGroup&) = delete;
  SettingsGroup& operator=(const SettingsGroup&) = delete;
  virtual ~SettingsGroup() = default;

 protected:
  TConfiguracoes& Configuration() const { return configuration_; }
  // Both are null in a configuration without an owner.
  TZarqDFe* Component() const;
  TDFeSSL* Facade() const;

 private:
  TConfiguracoes& configuration_;
};

}  // namespace tarvo
