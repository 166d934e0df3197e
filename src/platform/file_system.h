// Files and folders, with UTF-8 paths on both targets. Failures throw std::system_error with the system's text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

// <windows.h> renames ReplaceFile to ReplaceFileW; this one is ours.
#ifdef ReplaceFile
#undef ReplaceFile
#endif

namespace tarvo::platform {

#ifdef _WIN32
inline constexpr char kPathDelimiter = '\\';
#else
inline constexpr char kPathDelimiter = '/';
#endif

// A UTF-8 path as the system wants it. Elsewhere than on Windows a "\" reads as "/", so that the folders that the
// library builds with backslashes work everywhere.
std::filesystem::path PathFromUtf8(std::string_view path);
std::string PathToUtf8(const std::filesystem::path& path);
// A path as this system writes it, for the texts that a host or a user reads: the library builds its folders with
// "\", which elsewhere than on Windows reads as "/", and joins names with separators of their own, of which a run
// reads as one.
std::string DisplayPath(std::string_view path);

#ifdef _WIN32
// The path in the system's extended form ("\\?\C:\..." or "\\?\UNC\server\share\..."), which takes paths longer
// than MAX_PATH: made absolute against the current folder, "/" read as "\", "." and ".." resolved, as the system
// resolves a path in its ordinary form. A path already in that form, or naming a device ("\\.\"), stays as given.
std::wstring ExtendedPath(std::string_view path);
#endif

// The folder of the running executable (the host's), without a trailing delimiter.
std::string ExecutableFolder();

bool FileExists(std::string_view path);
bool DirectoryExists(std::string_view path);
// Creates the folder and its missing parents.
void CreateDirectories(std::string_view folder);
// The file's bytes. A file that cannot be opened or read throws with the system's own error, the path as its subject.
std::string ReadWholeFile(std::string_view path);

// Replaces the file by exactly these bytes: they go to a temporary file in the same folder, reach the disk, and the
// temporary file is then renamed over the old one, so a reader sees the old content or the new, never a part.
void ReplaceFile(std::string_view path, std::string_view bytes);
// Appends to the file, creating it when missing. Other processes may read it meanwhile, not write it.
void AppendToFile(std::string_view path, std::string_view bytes);

struct DirectoryEntry {
  std::string name;                   // without its folder
  std::int64_t modified_unix_ms = 0;  // last modification, milliseconds since 1970 UTC
};
// Whether `name` matches `pattern`: "*" any run of characters, "?" any one, letter case ignored for A to Z.
bool NameMatches(std::string_view name, std::string_view pattern);
// The files and folders of `folder` whose names match `pattern` ("*" and "?", letter case ignored for A to Z), in
// the order the system lists them; "." and ".." never. A missing folder gives nothing.
std::vector<DirectoryEntry> ListDirectory(std::string_view folder, std::string_view pattern);

// The system's words for an error, in UTF-8 and without a closing period: on Windows those of the system's own
// message table, in the user's language, where the runtime would give them in the ANSI code page.
std::string SystemErrorMessage(const std::error_code& code);

// The calling thread's last system error code.
std::uint32_t LastErrorCode();
// major.minor.release.build from an executable's version resource; empty without one (always, outside Windows).
std::string FileVersion(std::string_view path);

}  // namespace tarvo::platform
