#include "foundation/core/files.h"

#include <algorithm>
#include <cstdio>

#include "foundation/compression/compression.h"
#include "foundation/core/ascii.h"
#include "foundation/core/errors.h"
#include "foundation/text/byte_text.h"
#include "foundation/text/numbers.h"
#include "foundation/text/strings.h"
#include "foundation/text/utf8.h"
#include "foundation/values/date_text.h"
#include "platform/file_system.h"

namespace tarvo {
namespace {

bool IsDelimiter(char c) { return c == '\\' || c == '/'; }

std::size_t LastDelimiter(std::string_view path) {
  const std::size_t at = path.find_last_of("\\/");
  return at == std::string_view::npos ? 0 : at + 1;
}

// Case-insensitive order of A to Z, then byte order.
bool TextLess(const std::string& a, const std::string& b) {
  const std::string ua = UpperLatin1(a), ub = UpperLatin1(b);
  return ua != ub ? ua < ub : a < b;
}

// A file's text as UTF-8: the byte-order mark picks UTF-8 or UTF-16, zero bytes tell UTF-16 without one; else the
// bytes are UTF-8 when they are valid UTF-8 (as the library's own output is), else code page 1252.
std::string DecodeFile(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return std::string(bytes.substr(3));
  if (std::string text; DecodeUtf16(bytes, text)) return text;
  return DecodeUtf8OrCp1252(bytes);
}

// A host that cannot put line breaks into its text writes them as escapes: a text without any line break is split
// at its escaped ones, and every other escape stays for the values.
std::string WithEscapedLineBreaks(std::string_view text) {
  if (text.find_first_of("\r\n") != std::string_view::npos) return std::string(text);
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::string_view rest = text.substr(i);
    const bool cr = rest.size() >= 4 && rest.starts_with("\\x") && rest[2] == '0' && (rest[3] == 'D' || rest[3] == 'd');
    const bool lf = rest.size() >= 4 && rest.starts_with("\\x") && rest[2] == '0' && (rest[3] == 'A' || rest[3] == 'a');
    if (cr || lf) {
      out += cr ? '\r' : '\n';
      i += 3;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

bool DecodeUtf16(std::string_view bytes, std::string& text) {
  bool little = bytes.substr(0, 2) == "\xFF\xFE";
  const bool big = bytes.substr(0, 2) == "\xFE\xFF";
  std::size_t start = 2;
  if (!little && !big) {
    // Text in UTF-8 or in a code page holds no zero byte; in UTF-16 every ASCII character has one, after its other
    // byte in little endian and before it in big endian.
    std::size_t even = 0, odd = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] == '\0') ++(i % 2 == 0 ? even : odd);
    }
    if (even + odd == 0) return false;
    little = odd >= even;
    start = 0;
  }
  std::u16string units;
  units.reserve(bytes.size() / 2);
  for (std::size_t i = start; i + 1 < bytes.size(); i += 2) {
    const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
    units += static_cast<char16_t>(little ? (b << 8 | a) : (a << 8 | b));
  }
  text = Utf16ToUtf8(units);
  return true;
}

std::string ApplicationPath() { return PathWithDelim(platform::ExecutableFolder()); }

std::string PathWithDelim(std::string_view APath) {
  std::string path(Trim(APath));
  if (!path.empty() && !IsDelimiter(path.back())) path += platform::kPathDelimiter;
  return path;
}

void ParseNomeArquivo(std::string_view ANome, std::string& APath, std::string& AName, std::string& AExt) {
  const std::size_t folder_end = LastDelimiter(ANome);
  APath = std::string(ANome.substr(0, folder_end));
  const std::string_view file = ANome.substr(folder_end);
  const std::size_t dot = file.rfind('.');
  AExt = dot == std::string_view::npos ? std::string() : std::string(file.substr(dot));
  AName = std::string(file.substr(0, dot));
}

std::string DefinirNomeArquivo(std::string_view APath, std::string_view ANomePadraoComponente,
                               std::string_view ANomePersonalizado, std::string_view AExtensao) {
  const std::string folder = PathWithDelim(APath);
  std::string_view name = Trim(ANomePersonalizado);
  if (name.empty()) name = Trim(ANomePadraoComponente);
  std::string own_folder, own_name, own_extension;
  ParseNomeArquivo(name, own_folder, own_name, own_extension);
  return (own_folder.empty() ? folder : own_folder) + own_name +
         (own_extension.empty() ? std::string(AExtensao) : own_extension);
}

std::string GetLastErrorAsHexaStr(unsigned long WinErro) {
  const unsigned long code = WinErro != 0 ? WinErro : platform::LastErrorCode();
  char text[16];
  std::snprintf(text, sizeof text, "%08lX", code & 0xFFFFFFFFul);
  return text;
}

std::string GetFileVersion(std::string_view AFile) {
  try {
    return platform::FileVersion(AFile);
  } catch (const std::exception&) {
    return {};
  }
}

void FindFiles(std::string_view FileMask, std::vector<std::string>& AStringList, bool IncludePath,
               TFindFileSortType SortType, TFindFileSortDirection SortDirection) {
  AStringList.clear();
  const std::size_t folder_end = LastDelimiter(FileMask);
  const std::string folder(FileMask.substr(0, folder_end));
  struct Found {
    std::string sort_key;
    std::string entry;
  };
  std::vector<Found> found;
  for (const platform::DirectoryEntry& e : platform::ListDirectory(folder, FileMask.substr(folder_end))) {
    const std::string entry = IncludePath ? folder + e.name : e.name;
    const std::string key =
        SortType == fstDateTime ? DTtoS(DateTime::FromUnixMilliseconds(e.modified_unix_ms)) + "|" + entry : entry;
    found.push_back({key, entry});
  }
  if (SortType != fstNone) {
    std::stable_sort(found.begin(), found.end(),
                     [](const Found& a, const Found& b) { return TextLess(a.sort_key, b.sort_key); });
    if (SortDirection == fsdDescending) std::reverse(found.begin(), found.end());
  }
  for (Found& f : found) AStringList.push_back(std::move(f.entry));
}

bool FilesExists(std::string_view FileMask) {
  const std::size_t folder_end = LastDelimiter(FileMask);
  return !platform::ListDirectory(FileMask.substr(0, folder_end), FileMask.substr(folder_end)).empty();
}

void WriteToTXT(std::string_view ArqTXT, std::string_view ABinaryString, bool AppendIfExists, bool AddLineBreak,
                bool ForceDirectory) {
  if (ArqTXT.empty()) return;
  const bool exists = platform::FileExists(ArqTXT);
  if (exists && ABinaryString.empty()) return;
  if (!exists && ForceDirectory) {
    const std::size_t folder_end = LastDelimiter(ArqTXT);
    if (folder_end > 0) platform::CreateDirectories(ArqTXT.substr(0, folder_end));
  }
  std::string bytes(ABinaryString);
  if (AddLineBreak) bytes += "\r\n";
  if (AppendIfExists && exists) {
    platform::AppendToFile(ArqTXT, bytes);
  } else {
    platform::ReplaceFile(ArqTXT, bytes);
  }
}

void WriteToFile(std::string_view Arq, std::string_view ABinaryString, bool ForceDirectory) {
  WriteToTXT(Arq, ABinaryString, false, false, ForceDirectory);
}

void WriteLog(std::string_view ArqTXT, std::string_view ABinaryString, bool Traduz) {
  if (ArqTXT.empty()) return;
  try {
    WriteToTXT(ArqTXT, Traduz ? TranslateUnprintable(ABinaryString) : std::string(ABinaryString), true, true);
  } catch (...) {
    // A log line is never worth a failure of the work it records.
  }
}

std::string UnZip(std::string_view ABinaryString) { return DeCompress(ABinaryString); }

bool StringIsXML(std::string_view AString) {
  return AString.find('<') != std::string_view::npos && AString.find('>') != std::string_view::npos;
}

bool StringIsINI(std::string_view AString) {
  return AString.find('[') != std::string_view::npos && AString.find(']') != std::string_view::npos &&
         AString.find('=') != std::string_view::npos;
}

bool StringIsAFile(std::string_view AString) {
  return !AString.empty() && !StringIsXML(AString) && !StringIsINI(AString) && Utf8Length(AString) < 255;
}

void LerIniArquivoOuString(std::string_view IniArquivoOuString, IniFile& AMemIni) {
  std::string text;
  if (StringIsINI(IniArquivoOuString)) {
    text = WithEscapedLineBreaks(DecodeUtf8OrCp1252(WithoutUtf8Bom(IniArquivoOuString)));
  } else if (StringIsAFile(IniArquivoOuString)) {
    if (!platform::FileExists(IniArquivoOuString)) {
      throw Exception(ZarqStr("Arquivo: " + std::string(IniArquivoOuString) + " não encontrado."));
    }
    text = DecodeFile(platform::ReadWholeFile(IniArquivoOuString));
  } else {
    throw Exception(ZarqStr("String INI informada não é válida."));
  }
  AMemIni.SetEscapes(IniEscapes::kHex);
  AMemIni.SetText(text);
}

}  // namespace tarvo
