#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <system_error>

#include "platform/clock.h"
#include "platform/file_system.h"

namespace tarvo::platform {
namespace {

[[noreturn]] void Fail(std::string_view what) {
  throw std::system_error(errno, std::generic_category(), std::string(what));
}

void WriteAll(int fd, std::string_view bytes, std::string_view path) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      const int saved = errno;
      ::close(fd);
      errno = saved;
      Fail(path);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

std::filesystem::path PathFromUtf8(std::string_view path) {
  std::string text(path);
  for (char& c : text) {
    if (c == '\\') c = '/';
  }
  return std::filesystem::path(text);
}

std::string ExecutableFolder() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? PathToUtf8(std::filesystem::current_path()) : PathToUtf8(self.parent_path());
}

void ReplaceFile(std::string_view path, std::string_view bytes) {
  const std::string target = PathFromUtf8(path).string();
  const std::string temporary = target + ".tmp" + std::to_string(RandomNumber());
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) Fail(path);
  try {
    WriteAll(fd, bytes, path);
  } catch (...) {
    // A full disk must not keep the part that was written.
    ::unlink(temporary.c_str());
    throw;
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    const int saved = errno;
    ::unlink(temporary.c_str());
    errno = saved;
    Fail(path);
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    const int saved = errno;
    ::unlink(temporary.c_str());
    errno = saved;
    Fail(path);
  }
}

std::string ReadWholeFile(std::string_view path) {
  const std::string source = PathFromUtf8(path).string();
  const int fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) Fail(path);
  std::string bytes;
  char buffer[1 << 16];
  while (true) {
    const ssize_t read = ::read(fd, buffer, sizeof buffer);
    if (read == 0) break;
    if (read < 0) {
      if (errno == EINTR) continue;
      const int saved = errno;
      ::close(fd);
      errno = saved;
      Fail(path);
    }
    bytes.append(buffer, static_cast<std::size_t>(read));
  }
  ::close(fd);
  return bytes;
}

void AppendToFile(std::string_view path, std::string_view bytes) {
  const std::string target = PathFromUtf8(path).string();
  const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) Fail(path);
  WriteAll(fd, bytes, path);
  if (::close(fd) != 0) Fail(path);
}

std::string SystemErrorMessage(const std::error_code& code) { return code.message(); }

std::uint32_t LastErrorCode() { return static_cast<std::uint32_t>(errno); }

std::string FileVersion(std::string_view) { return {}; }

bool FileExists(std::string_view path) {
  std::error_code error;
  return std::filesystem::is_regular_file(PathFromUtf8(path), error);
}

bool DirectoryExists(std::string_view path) {
  std::error_code error;
  return std::filesystem::is_directory(PathFromUtf8(path), error);
}

void CreateDirectories(std::string_view folder) { std::filesystem::create_directories(PathFromUtf8(folder)); }

std::vector<DirectoryEntry> ListDirectory(std::string_view folder, std::string_view pattern) {
  std::vector<DirectoryEntry> entries;
  std::error_code error;
  const std::filesystem::path base = PathFromUtf8(folder.empty() ? std::string_view(".") : folder);
  for (std::filesystem::directory_iterator it(base, error), end; !error && it != end; it.increment(error)) {
    const std::string name = PathToUtf8(it->path().filename());
    if (name == "." || name == ".." || !NameMatches(name, pattern)) continue;
    std::error_code time_error;
    const auto written = it->last_write_time(time_error);
    std::int64_t modified = 0;
    if (!time_error) {
      using namespace std::chrono;
      modified = duration_cast<milliseconds>(file_clock::to_sys(written).time_since_epoch()).count();
    }
    entries.push_back({name, modified});
  }
  return entries;
}

}  // namespace tarvo::platform
