#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Files and outside programs for tests, alike on both targets. Under Wine the programs run on the Linux side, and a
// path such as "/tmp/a" names the same file on both sides. Whatever cannot be done throws std::runtime_error.
namespace tarvo::test {

// A fresh folder, removed with its content at the end.
class TempDir {
 public:
  TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();

  // Without a trailing separator.
  const std::string& Path() const { return path_; }
  std::string File(std::string_view name) const { return path_ + '/' + std::string(name); }
  // Writes a file, creating its folders, and gives its path.
  std::string Write(std::string_view name, std::string_view bytes) const;
  // Every file below the folder, as sorted relative paths with "/".
  std::vector<std::string> Files() const;

 private:
  std::string path_;
};

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, std::string_view bytes);
bool Exists(const std::string& path);

// An empty value removes the variable. Tools started under Wine do not see it: run them through "env".
void SetEnv(const std::string& name, const std::string& value);

std::string SourcePath(std::string_view relative);
std::string BuildPath(std::string_view relative);
// The folder named by TARVO_DFE_SCHEMAS, with CTe/ and MDFe/ below it; empty when there is none.
std::string NationalSchemas();

// Debian's interpreter, which sees the modules that apt installs.
inline constexpr char kPython[] = "/usr/bin/python3";

struct ToolResult {
  int status = -1;
  std::string out;
  std::string err;
};

// A program, found on PATH and started without a shell, that is stopped at the end if it still runs.
class BackgroundTool {
 public:
  explicit BackgroundTool(const std::vector<std::string>& command, std::string_view input = {});
  ~BackgroundTool();

  // Waits for the first line of standard output, such as a server's port, and gives it without its end.
  std::string FirstLine();
  // Waits for the program's end.
  ToolResult Wait();

 private:
  TempDir folder_;
  std::unique_ptr<class Process> process_;
};

ToolResult RunTool(const std::vector<std::string>& command, std::string_view input = {});

// The file's SHA-256 in lower-case hexadecimal, as Python's hashlib computes it.
std::string Sha256OfFile(const std::string& path);

// Whether this Windows program runs under Wine, which lacks some of the system's paths (tests say which).
bool UnderWine();

}  // namespace tarvo::test
