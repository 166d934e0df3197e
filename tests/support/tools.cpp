/*
 * Gives tests files and outside programs through plain UTF-8 path strings. A tool gets a temporary
 * folder of its own, where "in" holds its input and "out" and "err" are read back while it runs or
 * after it ends. Waiting is done by polling, and RunTool() is a start followed at once by Wait().
 */
#include "support/tools.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "support/process.h"

namespace tarvo::test {
namespace {

namespace fs = std::filesystem;

// Going through u8string makes the path UTF-8 on Windows too, where a plain string would be read
// in the active code page.
fs::path Native(const std::string& path) { return std::u8string(path.begin(), path.end()); }

// The condition may throw to end the wait early, as FirstLine() does.
template <typename Condition>
void WaitUntil(Condition done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("a tool did not answer in time");
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
  }
}

}  // namespace

TempDir::TempDir() {
  std::random_device random;
  do {
    // create_directory gives false when the name is already taken, so the loop draws another
    // number; other errors throw.
    path_ = "/tmp/tarvo-test-" + std::to_string(random());
  } while (!fs::create_directory(Native(path_)));
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code overload does not throw for a file that cannot be removed; an exception leaving
  // a destructor would end the process.
  fs::remove_all(Native(path_), ignored);
}

std::string TempDir::Write(std::string_view name, std::string_view bytes) const {
  std::string path = File(name);
  fs::create_directories(Native(path).parent_path());
  WriteBytes(path, bytes);
  return path;
}

std::vector<std::string> TempDir::Files() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(Native(path_))) {
    if (!entry.is_regular_file()) continue;
    const std::u8string name = entry.path().lexically_relative(Native(path_)).generic_u8string();
    names.emplace_back(name.begin(), name.end());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream file(Native(path), std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

void WriteBytes(const std::string& path, std::string_view bytes) {
  std::ofstream file(Native(path), std::ios::binary);
  // Flushing brings a write error out before the check below; in the destructor it would go
  // unnoticed.
  file << bytes << std::flush;
  if (!file) throw std::runtime_error("cannot write " + path);
}

bool Exists(const std::string& path) { return fs::exists(Native(path)); }

std::string SourcePath(std::string_view relative) { return TARVO_SOURCE_DIR "/" + std::string(relative); }

std::string BuildPath(std::string_view relative) { return TARVO_BINARY_DIR "/" + std::string(relative); }

std::string NationalSchemas() {
  const char* folder = std::getenv("TARVO_DFE_SCHEMAS");
  return folder ? folder : "";
}

BackgroundTool::BackgroundTool(const std::vector<std::string>& command, std::string_view input) {
  folder_.Write("in", input);
  // Both files exist from the start because ReadBytes() throws on a missing one, and FirstLine()
  // may read before the tool has written.
  folder_.Write("out", "");
  folder_.Write("err", "");
  process_ = Process::Start(command, folder_.Path());
}

// Defined here, where Process is a complete type. process_ is destroyed before folder_, so the
// process object goes before its files.
BackgroundTool::~BackgroundTool() = default;

std::string BackgroundTool::FirstLine() {
  std::string out;
  WaitUntil([&] {
    // Asked before reading the output: a tool that writes its line and ends between the two steps
    // is then read once more, not reported as having no line.
    const bool ended = process_->Status().has_value();
    out = ReadBytes(folder_.File("out"));
    if (out.find('\n') != out.npos) return true;
    if (ended) throw std::runtime_error("a tool ended without a line: " + ReadBytes(folder_.File("err")));
    return false;
  });
  return out.substr(0, out.find('\n'));
}

ToolResult BackgroundTool::Wait() {
  WaitUntil([&] { return process_->Status().has_value(); });
  return {*process_->Status(), ReadBytes(folder_.File("out")), ReadBytes(folder_.File("err"))};
}

ToolResult RunTool(const std::vector<std::string>& command, std::string_view input) {
  return BackgroundTool(command, input).Wait();
}

std::string Sha256OfFile(const std::string& path) {
  // The 64 characters are the digest, 256 bits at 4 per digit, without print's line end.
  return RunTool({kPython, "-c", "import hashlib,sys;print(hashlib.sha256(open(sys.argv[1],'rb').read()).hexdigest())",
                  path})
      .out.substr(0, 64);
}

}  // namespace tarvo::test
