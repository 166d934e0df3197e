#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/core/errors.h"
#include "foundation/core/files.h"
#include "platform/file_system.h"
#include "support/tools.h"

namespace tarvo {
namespace {

const std::string kSep(1, platform::kPathDelimiter);

TEST(Files, NamesAndFolders) {
  std::string path, name, ext;
  ParseNomeArquivo("c:\\a\\b.tar.gz", path, name, ext);
  EXPECT_EQ(path, "c:\\a\\");
  EXPECT_EQ(name, "b.tar");
  EXPECT_EQ(ext, ".gz");
  ParseNomeArquivo("x.pdf-copia.pdf", path, name, ext);
  EXPECT_EQ(path + "|" + name + "|" + ext, "|x.pdf-copia|.pdf");
  ParseNomeArquivo("/tmp/semext", path, name, ext);
  EXPECT_EQ(path + "|" + name + "|" + ext, "/tmp/|semext|");
  EXPECT_EQ(PathWithDelim("  /tmp/a  "), "/tmp/a" + kSep);
  EXPECT_EQ(PathWithDelim("c:\\a\\"), "c:\\a\\");
  EXPECT_EQ(PathWithDelim(""), "");
  EXPECT_EQ(DefinirNomeArquivo("/out", "padrao.pdf", "", ".pdf"), "/out" + kSep + "padrao.pdf");
  EXPECT_EQ(DefinirNomeArquivo("/out", "padrao.pdf", " meu ", ".pdf"), "/out" + kSep + "meu.pdf");
  EXPECT_EQ(DefinirNomeArquivo("/out", "padrao", "/meus/doc.txt", ".pdf"), "/meus/doc.txt")
      << "a custom name keeps its own folder and extension";
  EXPECT_EQ(ApplicationPath().back(), platform::kPathDelimiter);
  EXPECT_EQ(GetLastErrorAsHexaStr(0x1F), "0000001F");
  EXPECT_TRUE(StringIsXML("<a>"));
  EXPECT_TRUE(StringIsINI("[s]\na=1"));
  EXPECT_TRUE(StringIsAFile("c:\\x.ini"));
  EXPECT_FALSE(StringIsAFile(std::string(255, 'a')));
  EXPECT_FALSE(StringIsAFile(""));
  EXPECT_EQ(GetFileVersion("/no/such/file.exe"), "");
}

TEST(Files, WritesReplaceAppendAndNeverLeaveATemporaryFile) {
  test::TempDir dir;
  const std::string file = dir.File("sub/deep/log.txt");
  EXPECT_THROW(WriteToTXT(file, "x", true, true, false), std::exception) << "the folder is missing";
  WriteToTXT(file, "first", true, true, true);
  WriteToTXT(file, "second");
  EXPECT_EQ(test::ReadBytes(file), "first\r\nsecond\r\n");
  WriteToTXT(file, "", true, true);
  EXPECT_EQ(test::ReadBytes(file), "first\r\nsecond\r\n") << "no bytes leave an existing file alone";
  WriteToFile(file, "only");
  EXPECT_EQ(test::ReadBytes(file), "only");
  WriteLog(file, std::string("a\x01\tb\xC8", 5), true);
  EXPECT_EQ(test::ReadBytes(file), "onlya[SOH][TAB]b[200]\r\n");
  WriteLog(dir.File("missing/folder/x.log"), "never throws");
  WriteLog("", "nothing");
  WriteToTXT(dir.File("new.txt"), "", false, false);
  EXPECT_EQ(test::ReadBytes(dir.File("new.txt")), "") << "a new file may be empty";
  EXPECT_EQ(dir.Files(), (std::vector<std::string>{"new.txt", "sub/deep/log.txt"}));
}

TEST(Files, FindFilesSortsByNameOrTime) {
  test::TempDir dir;
  for (const char* name : {"b.xml", "A.xml", "c.txt", "d.XML"}) dir.Write(name, name);
  // Modification times one hour apart, the oldest first: c, d, A, b.
  const auto now = std::filesystem::file_time_type::clock::now();
  int hour = 4;
  for (const char* name : {"c.txt", "d.XML", "A.xml", "b.xml"}) {
    std::filesystem::last_write_time(platform::PathFromUtf8(dir.File(name)), now - std::chrono::hours(hour--));
  }
  const std::string mask = dir.Path() + "/*.xml";
  std::vector<std::string> list{"stale"};
  FindFiles(mask, list, false, fstFileName);
  EXPECT_EQ(list, (std::vector<std::string>{"A.xml", "b.xml", "d.XML"}));
  FindFiles(mask, list, false, fstDateTime, fsdDescending);
  EXPECT_EQ(list, (std::vector<std::string>{"b.xml", "A.xml", "d.XML"})) << "newest first, no time prefix";
  FindFiles(dir.Path() + "/c.*", list, true);
  EXPECT_EQ(list, (std::vector<std::string>{dir.Path() + "/c.txt"}));
  EXPECT_TRUE(FilesExists(dir.Path() + "/?.txt"));
  EXPECT_FALSE(FilesExists(dir.Path() + "/*.pdf"));
}

TEST(Files, IniFromTextOrFile) {
  IniFile ini;
  LerIniArquivoOuString("[CTe]\\x0D\\x0Aserie=1\\x0D\\x0Anome=Jo\xC3\xA3o", ini);
  EXPECT_EQ(ini.ReadString("CTe", "serie"), "1");
  EXPECT_EQ(ini.ReadString("cte", "nome"), "Jo\xC3\xA3o");
  test::TempDir dir;
  const std::string latin = dir.Write("latin.ini", "[A]\r\nx=S\xE3o\r\n");
  LerIniArquivoOuString(latin, ini);
  EXPECT_EQ(ini.ReadString("A", "x"), "S\xC3\xA3o") << "code page 1252 without a byte-order mark";
  EXPECT_FALSE(ini.SectionExists("CTe")) << "the content is replaced";
  const std::string utf16 = dir.Write("utf16.ini", std::string("\xFF\xFE[\0B\0]\0\n\0y\0=\0\xE7\0", 16));
  LerIniArquivoOuString(utf16, ini);
  EXPECT_EQ(ini.ReadString("B", "y"), "\xC3\xA7");
  try {
    LerIniArquivoOuString(dir.File("none.ini"), ini);
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_EQ(std::string(e.what()), "Arquivo: " + dir.File("none.ini") + " não encontrado.");
  }
  EXPECT_THROW(LerIniArquivoOuString("<xml/>", ini), Exception);
}

TEST(Files, IniTextsAndFilesAsEditorsAndHostsWriteThem) {
  test::TempDir dir;
  struct Case {
    std::string given;  // INI text, or a file's bytes when `file`
    bool file;
    std::string section, key, value;
    const char* why;
  } cases[] = {
      {"\xEF\xBB\xBF[CTe_SP_H]\r\nurl=x\r\n", false, "CTe_SP_H", "url", "x", "a text with the mark"},
      {"\xEF\xBB\xBF[CTe_SP_H]\r\nurl=x\r\n", true, "CTe_SP_H", "url", "x", "a file with the mark"},
      {"[A]\r\nx=S\xC3\xA3o Paulo\r\n", true, "A", "x", "S\xC3\xA3o Paulo", "UTF-8 without the mark"},
      {"[A]\r\nx=S\xE3o Paulo \x96 SP\r\n", true, "A", "x", "S\xC3\xA3o Paulo \xE2\x80\x93 SP", "code page 1252"},
      {std::string("[\0A\0]\0\r\0\n\0x\0=\0S\0\xE3\0o\0", 20), true, "A", "x", "S\xC3\xA3o",
       "UTF-16 little endian without the mark"},
      {std::string("\0[\0A\0]\0\r\0\n\0x\0=\0S\0\xE3\0o", 20), true, "A", "x", "S\xC3\xA3o",
       "UTF-16 big endian without the mark"},
      {"[compl]\r\nxObs=Ver nota \\x0D\\x0A[vPrest]\\x0D\\x0AvTPrest=1\r\n[vPrest]\r\nvTPrest=2\r\n", false, "compl",
       "xObs", "Ver nota \r\n[vPrest]\r\nvTPrest=1", "an escaped line break stays in its value"},
      {"[compl]\r\nxObs=Ver nota \\x0D\\x0A[vPrest]\\x0D\\x0AvTPrest=1\r\n[vPrest]\r\nvTPrest=2\r\n", false, "vPrest",
       "vTPrest", "2", "and adds no key"},
      {"[compl]\r\nxObs=a\\x0D\\x0Ab\r\n", true, "compl", "xObs", "a\r\nb", "the same rule in a file"},
      {"[p]\r\ndir=C:\\xDados\\x5Cb\r\n", false, "p", "dir",
       "C:\xC3\x9A"
       "dos\\b",
       "escapes are code page 1252"},
      {"[p]\\x0D\\x0Adir=C:\\Dados\\x0D\\x0Ay=\\xE7", false, "p", "dir", "C:\\Dados",
       "a text without line breaks is split at its escaped ones"},
      {"[p]\\x0D\\x0Adir=C:\\Dados\\x0D\\x0Ay=\\xE7", false, "p", "y", "\xC3\xA7", "and its other escapes decoded"},
  };
  for (const Case& c : cases) {
    IniFile ini;
    LerIniArquivoOuString(c.file ? dir.Write("form.ini", c.given) : c.given, ini);
    EXPECT_EQ(ini.ReadString(c.section, c.key, "(missing)"), c.value) << c.why;
    EXPECT_EQ(ini.Escapes(), IniEscapes::kHex);
  }
}

}  // namespace
}  // namespace tarvo
