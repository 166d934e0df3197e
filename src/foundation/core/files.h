// File names, file search, writing and logging of byte files, and INI settings from a file or from text.
//
// Paths are UTF-8. Folders end with the system's delimiter ("\" on Windows, "/" elsewhere); both delimiters are
// recognised in what callers pass in. File errors throw std::system_error unless a routine says otherwise.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/core/ini_file.h"

namespace tarvo {

enum TFindFileSortType { fstNone, fstDateTime, fstFileName };
enum TFindFileSortDirection { fsdNone, fsdAscending, fsdDescending };

// The host executable's folder, with a trailing delimiter.
std::string ApplicationPath();
// Trimmed, with a trailing delimiter unless empty.
std::string PathWithDelim(std::string_view APath);
// The part after the last "/" or "\": the file's name with its extension.
inline std::string_view ExtractFileName(std::string_view APath) {
  const std::size_t delimiter = APath.find_last_of("/\\");
  return delimiter == std::string_view::npos ? APath : APath.substr(delimiter + 1);
}
// Folder (with its delimiter, or empty), name without the final extension, and that extension with its dot.
void ParseNomeArquivo(std::string_view ANome, std::string& APath, std::string& AName, std::string& AExt);
// The custom name (else the component's default), in its own folder or else `APath`, with its own extension or
// else `AExtensao`.
std::string DefinirNomeArquivo(std::string_view APath, std::string_view ANomePadraoComponente,
                               std::string_view ANomePersonalizado = {}, std::string_view AExtensao = {});
// Eight upper-case hexadecimal digits of the error code, or of the thread's last one when 0.
std::string GetLastErrorAsHexaStr(unsigned long WinErro = 0);
// major.minor.release.build of an executable; empty when it has no version resource.
std::string GetFileVersion(std::string_view AFile);

// Clears the list and fills it with the entries that match the mask's name part in its folder, with that folder in
// front when `IncludePath`. Sorted by name (case-insensitive) or by modification time then name, or left as the
// system lists them with fstNone; fsdDescending reverses a sort.
void FindFiles(std::string_view FileMask, std::vector<std::string>& AStringList, bool IncludePath = true,
               TFindFileSortType SortType = fstNone, TFindFileSortDirection SortDirection = fsdAscending);
bool FilesExists(std::string_view FileMask);

// Nothing for an empty name, or for an existing file and no bytes. Appends when `AppendIfExists` and the file
// exists; otherwise replaces the file through a temporary file. CR LF follows the bytes with `AddLineBreak`.
// `ForceDirectory` creates the missing folders.
void WriteToTXT(std::string_view ArqTXT, std::string_view ABinaryString, bool AppendIfExists = true,
                bool AddLineBreak = true, bool ForceDirectory = false);
// The file holds exactly these bytes afterwards.
void WriteToFile(std::string_view Arq, std::string_view ABinaryString, bool ForceDirectory = false);
// Appends the bytes (made readable with `Traduz`) and CR LF; never throws.
void WriteLog(std::string_view ArqTXT, std::string_view ABinaryString, bool Traduz = false);
// Decompressed bytes of gzip, zlib or zip data (DeCompress).
std::string UnZip(std::string_view ABinaryString);

// Holds both "<" and ">".
bool StringIsXML(std::string_view AString);
// Holds "[", "]" and "=".
bool StringIsINI(std::string_view AString);
// Not empty, neither XML nor INI, and shorter than 255 characters.
bool StringIsAFile(std::string_view AString);
// Text saved as UTF-16, as UTF-8 in `text`: with its byte-order mark, or without one when the bytes hold a zero
// byte, which no UTF-8 or code-page text has (the end with more of them at odd places is little endian). False,
// and `text` untouched, for other bytes.
bool DecodeUtf16(std::string_view bytes, std::string& text);

// Fills `AMemIni` from INI text or from the file it names, with the INI forms' escapes (IniEscapes::kHex, which it
// sets on `AMemIni`). A file is UTF-8 or UTF-16 by its byte-order mark, UTF-16 by its zero bytes without one, else
// UTF-8 when valid, else code page 1252;
// a text loses its byte-order mark, and a text without any line break is split at its escaped ones ("\x0D\x0A"). A
// missing file, and text that is neither, throw Exception.
void LerIniArquivoOuString(std::string_view IniArquivoOuString, IniFile& AMemIni);

}  // namespace tarvo
