#include "platform/file_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

#include "support/tools.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>

#include <cerrno>
#endif

namespace tarvo::platform {
namespace {

// A file that cannot be read is told by the system's own error, the path with it: a folder is no missing file.
TEST(ReadWholeFile, FailsWithTheSystemsOwnError) {
  const test::TempDir folder;
  const std::string file = folder.Write("documento.xml", "<a/>");
  std::filesystem::create_directories(folder.File("pasta"));
#ifdef _WIN32
  const std::error_category& system = std::system_category();
  const int missing = ERROR_FILE_NOT_FOUND, a_folder = ERROR_ACCESS_DENIED, below_a_file = ERROR_PATH_NOT_FOUND;
#else
  const std::error_category& system = std::generic_category();
  const int missing = ENOENT, a_folder = EISDIR, below_a_file = ENOTDIR;
#endif
  const struct {
    const char* why;
    std::string path;
    int code;
  } cases[] = {
      {"a missing file", folder.File("nenhum.xml"), missing},
      {"a folder", folder.File("pasta"), a_folder},
      {"a path below a file", file + "/dentro.xml", below_a_file},
  };
  for (const auto& c : cases) {
    try {
      ReadWholeFile(c.path);
      ADD_FAILURE() << c.why << ": read";
    } catch (const std::system_error& error) {
      EXPECT_EQ(error.code(), std::error_code(c.code, system)) << c.why << ": " << error.what();
      EXPECT_EQ(std::string(error.what()).rfind(c.path, 0), 0u) << c.why << ": " << error.what();
    }
  }
#ifndef _WIN32
  // Only where permissions bind the test.
  std::filesystem::permissions(file, std::filesystem::perms::none);
  if (::geteuid() != 0) {
    try {
      ReadWholeFile(file);
      ADD_FAILURE() << "a file that may not be read: read";
    } catch (const std::system_error& error) {
      EXPECT_EQ(error.code(), std::error_code(EACCES, system)) << error.what();
    }
  }
  std::filesystem::permissions(file, std::filesystem::perms::owner_all);
#endif
  EXPECT_EQ(ReadWholeFile(file), "<a/>");
}

}  // namespace
}  // namespace tarvo::platform
