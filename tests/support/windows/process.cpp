#include "support/process.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "support/tools.h"

namespace tarvo::test {
namespace {

// A program that tools/wine_broker.py runs for us on the Linux side. It stops the program when the request is gone.
class BrokeredProcess : public Process {
 public:
  BrokeredProcess(std::string request, std::string status) : request_(std::move(request)), status_(std::move(status)) {}
  ~BrokeredProcess() override { std::remove(request_.c_str()); }

  std::optional<int> Status() override {
    if (!Exists(status_)) return std::nullopt;
    return std::stoi(ReadBytes(status_));
  }

 private:
  std::string request_;
  std::string status_;
};

}  // namespace

std::unique_ptr<Process> Process::Start(const std::vector<std::string>& command, const std::string& folder) {
  const char* spool = std::getenv("TARVO_TOOL_SPOOL");
  if (!spool) throw std::runtime_error("run this program through tools/wine.sh");
  std::string fields = folder;
  for (std::string argument : command) {
    // The library writes "\" into the paths it builds; on the Linux side an absolute path needs "/" throughout.
    if (argument.starts_with('/')) std::replace(argument.begin(), argument.end(), '\\', '/');
    fields += '\0' + argument;
  }

  const std::string draft = spool + folder.substr(folder.rfind('/'));
  const std::string request = draft + ".request";
  WriteBytes(draft, fields);
  if (std::rename(draft.c_str(), request.c_str()) != 0) throw std::runtime_error("cannot start " + command[0]);
  return std::make_unique<BrokeredProcess>(request, folder + "/status");
}

void SetEnv(const std::string& name, const std::string& value) { _putenv_s(name.c_str(), value.c_str()); }

}  // namespace tarvo::test
