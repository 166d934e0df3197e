/*
 * Starts programs with posix_spawnp, their standard streams tied to files of a folder, and follows
 * them through waitpid. Start hands back a ChildProcess that owns the process: Status polls it,
 * and the destructor ends it if no end has been seen.
 */
#include "support/process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "support/tools.h"

namespace tarvo::test {
namespace {

class ChildProcess : public Process {
 public:
  explicit ChildProcess(pid_t pid) : pid_(pid) {}

  ~ChildProcess() override {
    // A known status means the process was already reaped, and its pid may belong to another one
    // by now. Otherwise the wait after the kill keeps a zombie from being left behind.
    if (status_) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }

  std::optional<int> Status() override {
    int status = 0;
    if (!status_ && waitpid(pid_, &status, WNOHANG) == pid_) {
      // Kept because a process can be reaped just once. An exit code is stored as it is, a signal
      // as its negative: SIGKILL gives -9.
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }
    return status_;
  }

 private:
  pid_t pid_;
  std::optional<int> status_;
};

}  // namespace

std::unique_ptr<Process> Process::Start(const std::vector<std::string>& command, const std::string& folder) {
  std::vector<char*> arguments;
  arguments.reserve(command.size() + 1);
  for (const std::string& argument : command) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  // None of the three opens has O_CREAT, so the files must exist before the start.
  posix_spawn_file_actions_addopen(&files, STDIN_FILENO, (folder + "/in").c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, (folder + "/out").c_str(), O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, (folder + "/err").c_str(), O_WRONLY, 0);
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, arguments[0], &files, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (error) throw std::runtime_error("cannot start " + command[0]);
  return std::make_unique<ChildProcess>(pid);
}

void SetEnv(const std::string& name, const std::string& value) {
  if (value.empty()) {
    unsetenv(name.c_str());
  } else {
    setenv(name.c_str(), value.c_str(), 1);
  }
}

}  // namespace tarvo::test
