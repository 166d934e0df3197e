/*
 * Checks file operations on real folders, above all their errors and very long paths. Failures
 * must arrive as std::system_error with the system's own code and a message that begins with the
 * path as the caller wrote it. On Windows, ExtendedPath turns a path into the form that passes the
 * classic length limit, and the deep folder test then takes reading, writing, listing and creating
 * through several spellings of one path. What the temporary folder can't remove there is removed
 * by TreeRemoval.
 */
#ifdef _WIN32
#include <windows.h>
#endif

#include "platform/file_system.h"  // after <windows.h>: it takes back the name ReplaceFile

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "support/tools.h"

#ifndef _WIN32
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
  // Two error codes are equal only if their categories are equal too. Windows errors belong to the
  // system category; the errno values below are compared in the generic one.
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
      // With a start of 0, rfind can match only at the beginning, so this asks whether the message
      // starts with the path.
      EXPECT_EQ(std::string(error.what()).rfind(c.path, 0), 0u) << c.why << ": " << error.what();
    }
  }
#ifndef _WIN32
  // Only where permissions bind the test.
  std::filesystem::permissions(file, std::filesystem::perms::none);
  // Root reads a file whatever its permission bits say, so the refusal can be expected only of
  // another user.
  if (::geteuid() != 0) {
    try {
      ReadWholeFile(file);
      ADD_FAILURE() << "a file that may not be read: read";
    } catch (const std::system_error& error) {
      EXPECT_EQ(error.code(), std::error_code(EACCES, system)) << error.what();
    }
  }
  // The permissions come back before the last read, which shows that the failures left the file as
  // it was.
  std::filesystem::permissions(file, std::filesystem::perms::owner_all);
#endif
  EXPECT_EQ(ReadWholeFile(file), "<a/>");
}

#ifdef _WIN32
// The test's temporary folder cleans up with paths of the ordinary form, which a deep folder passes.
void RemoveTree(const std::string& folder) {
  // Contents go before their folder, since RemoveDirectoryW removes only an empty one. The
  // recursion relies on ListDirectory leaving out "." and "..".
  for (const DirectoryEntry& entry : ListDirectory(folder, "*")) {
    const std::string path = folder + "\\" + entry.name;
    if (DirectoryExists(path)) {
      RemoveTree(path);
    } else {
      DeleteFileW(ExtendedPath(path).c_str());
    }
  }
  RemoveDirectoryW(ExtendedPath(folder).c_str());
}

// Cleans up in its destructor, so the tree goes even when an exception ends the test.
struct TreeRemoval {
  std::string folder;
  ~TreeRemoval() { RemoveTree(folder); }
};

// The extended form resolves what it would not resolve itself, and a network path keeps its share.
TEST(ExtendedPath, ResolvesThePathAsTheSystemWould) {
  // Windows doesn't interpret a path that begins with \\?\, so slashes, doubled separators, "."
  // and ".." have to be resolved before the prefix is added. In the first case ".." takes away CTe
  // and "." disappears. A path that already has the prefix stays untouched, ".." included.
  const struct {
    const char* given;
    const wchar_t* extended;
  } cases[] = {
      {"C:/dados/CTe/../MDFe/./a.xml", L"\\\\?\\C:\\dados\\MDFe\\a.xml"},
      {"C:\\dados\\\\CTe\\a.xml", L"\\\\?\\C:\\dados\\CTe\\a.xml"},
      {"\\\\servidor\\arquivos\\CTe\\..\\a.xml", L"\\\\?\\UNC\\servidor\\arquivos\\a.xml"},
      {"//servidor/arquivos/CTe/a.xml", L"\\\\?\\UNC\\servidor\\arquivos\\CTe\\a.xml"},
      {"\\\\?\\C:\\dados\\..\\a.xml", L"\\\\?\\C:\\dados\\..\\a.xml"},
  };
  for (const auto& c : cases) EXPECT_EQ(ExtendedPath(c.given), c.extended) << c.given;
  const std::wstring here = std::filesystem::current_path().wstring();
  EXPECT_EQ(ExtendedPath("CTe/a.xml"), L"\\\\?\\" + here + L"\\CTe\\a.xml");
}
#endif

// A folder deeper than the system's classic limit of 260 characters takes every operation, whether its path is
// written with "\" or "/", holds "." and "..", or is relative; a failure names the path as it was given.
TEST(FileSystem, ADeepFolderTakesEveryOperationHoweverItsPathIsWritten) {
  const test::TempDir root;
  // Each round adds a folder whose name ends in the length so far: 0, 25, 51 and so on. The loop
  // stops at 319 characters, past the limit even without the root, while each name stays short.
  std::string below;
  while (below.size() < 300) below += "\\documentos-do-emitente-" + std::to_string(below.size());
  const std::string deep = root.Path() + below;
#ifdef _WIN32
  // Searching from 1 skips the leading separator and finds the second, so this is the topmost
  // created folder. Declared after `root`, it is destroyed first and leaves `root` a folder it can
  // remove.
  const TreeRemoval removal{root.Path() + below.substr(0, below.find('\\', 1))};
#endif
  const std::string name = "35250111222333000181570010000000071000000070-cte.xml";
  const std::string file = deep + "\\" + name;
  CreateDirectories(deep);
  // A folder that already exists, written with a trailing separator, is no error.
  CreateDirectories(deep + "\\");
  EXPECT_TRUE(DirectoryExists(deep));
  ReplaceFile(file, "<a/>");
  ReplaceFile(file, "<b/>");
  AppendToFile(file, "<c/>");
  // The second ReplaceFile left nothing of "<a/>", and the append kept what was there.
  EXPECT_EQ(ReadWholeFile(file), "<b/><c/>");
  EXPECT_TRUE(FileExists(file));
  EXPECT_FALSE(DirectoryExists(file));
  EXPECT_FALSE(FileExists(deep));
  // The mask is in capitals and the file's name isn't: matching ignores case.
  const std::vector<DirectoryEntry> listed = ListDirectory(deep, "*-CTE.xml");
  EXPECT_EQ(listed.size(), 1u);
  for (const DirectoryEntry& entry : listed) {
    EXPECT_EQ(entry.name, name);
    // The bound tells milliseconds from seconds; a time in seconds would be about a thousand times
    // too small.
    EXPECT_GT(entry.modified_unix_ms, 1700000000000);
  }

  std::string slashes = file;
  for (char& c : slashes) {
    if (c == '\\') c = '/';
  }
  const std::string last = deep.substr(deep.rfind('\\') + 1);
  const std::filesystem::path before = std::filesystem::current_path();
  // The relative form below starts at `root`, so that has to be the current folder. The u8string
  // marks the bytes as UTF-8; Windows would read a plain string in its own code page.
  std::filesystem::current_path(std::filesystem::path(std::u8string(root.Path().begin(), root.Path().end())));
  // The same file with slashes, with a step out of its folder and back in, and relative to `root`.
  const std::string forms[] = {slashes, deep + "\\.\\..\\" + last + "\\" + name, below.substr(1) + "\\" + name};
  for (const std::string& form : forms) {
    EXPECT_TRUE(FileExists(form)) << form;
    // The file receives the spelling it was written through. Reading that back by the original
    // path proves that both lead to the same file.
    ReplaceFile(form, form);
    EXPECT_EQ(ReadWholeFile(file), form);
    const std::string folder = form.substr(0, form.size() - name.size() - 1);
    EXPECT_TRUE(DirectoryExists(folder)) << folder;
    EXPECT_EQ(ListDirectory(folder, name).size(), 1u) << folder;
    CreateDirectories(folder + "\\nova");
    EXPECT_TRUE(DirectoryExists(deep + "\\nova")) << folder;
  }
  // Restored before `root` is cleaned up, because Windows doesn't remove a folder that is a
  // process's current one.
  std::filesystem::current_path(before);

  const std::string missing = deep + "\\nenhum.xml";
  try {
    ReadWholeFile(missing);
    ADD_FAILURE() << "a missing file: read";
  } catch (const std::system_error& error) {
    // The message has to show the caller's path, without the prefix of the extended form.
    EXPECT_EQ(std::string(error.what()).rfind(missing, 0), 0u) << error.what();
  }
  EXPECT_THROW(CreateDirectories(file + "\\dentro"), std::system_error);
#ifdef _WIN32
  // The line above has settled that this throws; the call is repeated to look at its message.
  try {
    CreateDirectories(file + "\\dentro");
  } catch (const std::system_error& error) {
    EXPECT_EQ(std::string(error.what()).rfind(file + "\\dentro", 0), 0u) << error.what();
  }
#endif
}

}  // namespace
}  // namespace tarvo::platform
