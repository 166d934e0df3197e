/*
 * Tests the basic pieces that other code builds on: error messages, code tables, owning lists,
 * links that empty themselves, and INI text. The INI tests cover both directions, reading text
 * that people typed and writing values so that they cannot turn into lines of their own. With
 * IniEscapes::kHex a value returns exactly as it was given; without it, line breaks are lost on
 * writing. Some cases differ by platform, and a file locked by an open handle is tried only on
 * Windows.
 */
#ifdef _WIN32
#include <windows.h>
#endif

#include <gmock/gmock.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "foundation/core/code_table.h"
#include "foundation/core/component.h"
#include "foundation/core/errors.h"
#include "foundation/core/ini_file.h"
#include "foundation/core/object_list.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "support/tools.h"

namespace tarvo {
namespace {

// The library joins its folders from pieces with "\\" and "/", and the settings add runs of separators: a message
// names the file as the system writes it.
TEST(ErrorMessage, NamesTheFileOfASystemErrorWithTheSystemsSeparators) {
  const std::error_code code = std::make_error_code(std::errc::not_a_directory);
  // Mixes both separators and runs of them. Each run must shrink to a single separator of the
  // system, and a backslash counts as one on every platform.
  const std::string joined = "/pasta/\\CTe\\Eventos\\//202612/1-procEventoCTe.xml";
#ifdef _WIN32
  const std::string shown = "\\pasta\\CTe\\Eventos\\202612\\1-procEventoCTe.xml";
#else
  const std::string shown = "/pasta/CTe/Eventos/202612/1-procEventoCTe.xml";
#endif
  const std::string expected =
      "Erro do sistema " + std::to_string(code.value()) + ": " + code.message() + " (" + shown + ")";
  EXPECT_EQ(ErrorMessage(std::system_error(code, joined)), expected) << "the platform layer's errors";
  // The word given to the exception does not appear in the expected text, so the message cannot
  // simply repeat what().
  EXPECT_EQ(ErrorMessage(std::filesystem::filesystem_error("criar", std::filesystem::path(joined), code)), expected)
      << "the standard library's";
}

// The system's words reach the host whole, in UTF-8: the runtime gives them in the ANSI code page. A file that another
// process holds open, and one that is missing, are the failures a host meets most.
TEST(ErrorMessage, GivesTheSystemsWordsInUtf8) {
  const test::TempDir folder;
  const std::string missing = folder.File("nenhum.xml");
  std::vector<std::string> paths = {missing};
#ifdef _WIN32
  const std::string held = folder.Write("aberto.xml", "<a/>");
  // The share mode of 0 refuses every further opening of the file, even from this same process, so
  // the read below fails with a sharing violation while the handle is open.
  HANDLE handle = CreateFileW(platform::PathFromUtf8(held).wstring().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE);
  paths.push_back(held);
#endif
  for (const std::string& path : paths) {
    try {
      platform::ReadWholeFile(path);
      ADD_FAILURE() << path << ": read";
    } catch (const std::system_error& error) {
      const std::string message = ErrorMessage(error);
      EXPECT_TRUE(platform::IsValidUtf8(message)) << message;
      // The runtime's own words, converted: the same words, whatever the code page.
      std::string words = platform::HostToUtf8(error.code().message());
      while (!words.empty() && (words.back() == '.' || words.back() == ' ')) words.pop_back();
      // The system's words may end in a full stop and blanks; the message drops them before the
      // bracket with the path.
      EXPECT_EQ(message, "Erro do sistema " + std::to_string(error.code().value()) + ": " + words + " (" +
                             platform::DisplayPath(path) + ")");
#ifdef _WIN32
      if (path == held) {
        EXPECT_EQ(error.code().value(), ERROR_SHARING_VIOLATION);
      }
#endif
    }
  }
#ifdef _WIN32
  // Held until both paths have been tried, then closed before the folder object goes out of scope,
  // since the handle does not share deletion either.
  CloseHandle(handle);
#endif
}

TEST(CodeTable, IgnoresCaseLetsTheLastEntryWinAndFallsBackToTheFirst) {
  enum Colour { kRed, kGreen, kBlue, kNone };
  // Two entries differ only in the case of their code, and the first entry is not the enumerator
  // with value zero. Reading "x" therefore gives kBlue, the later match, and an unknown code gives
  // kGreen, the first entry, not kRed.
  constexpr CodeTable<Colour, 3> kColours{{{kGreen, "g"}, {kRed, "x"}, {kBlue, "X"}}};
  bool ok = false;
  EXPECT_EQ(kColours.FromCode(ok, "x"), kBlue);
  EXPECT_TRUE(ok);
  EXPECT_EQ(kColours.FromCode(ok, " x"), kGreen);
  EXPECT_FALSE(ok);
  EXPECT_EQ(kColours.ToCode(kRed), "x");
  EXPECT_EQ(kColours.ToCode(kNone), "");
}

TEST(ObjectList, ItemsKeepTheirAddressAndCopiesAreDeep) {
  TZarqObjectList<int> list;
  int& first = list.New(7);
  // Each insertion at the front shifts the first item by one, up to index 100, while the reference
  // to it must stay valid. Other code may hold on to an item in the same way while the list grows.
  for (int i = 0; i < 100; ++i) list.Insert(0);
  EXPECT_EQ(list.IndexOf(first), 100);
  const TZarqObjectList<int> copy = list;
  first = 8;
  EXPECT_EQ(copy.Last(), 7);
  // The list holds 101 items, so 100 is the last valid index.
  EXPECT_THROW(list[101], EListError);
  EXPECT_THROW(list.Delete(-1), EListError);
}

TEST(ObjectList, SearchUsesTheSignOfTheComparisonAndNeedsASortedList) {
  // Returns differences such as -70 or 40, not just -1, 0 and 1, so the search may look only at
  // the sign.
  const auto difference = [](int a, int b) { return a - b; };
  TZarqObjectList<int> list;
  for (int value : {50, 20, 90, 20, 10, 20}) list.New(value);
  list.Sort(difference);
  // Sorted, the list is 10, 20, 20, 20, 50, 90. Of equal items the first is found, at index 1.
  EXPECT_EQ(list.FindObject(20, difference), 1);
  EXPECT_EQ(list.FindObject(90, difference), 5);
  EXPECT_EQ(list.FindObject(30, difference), -1);
  // With the last argument true, a missing value gives the place where it would go: 30 belongs
  // before 50, at index 4, and 99 at 6, one past the end. That result is not always a valid index.
  EXPECT_EQ(list.FindObject(30, difference, true), 4);
  EXPECT_EQ(list.FindObject(99, difference, true), 6);
  // Appending puts 1 after 90 and ends the sorted state, so the search throws until the list is
  // sorted again.
  list.New(1);
  EXPECT_THROW(list.FindObject(20, difference), Exception);
}

TEST(Link, EmptiesOnlyWhenItsOwnTargetIsDestroyed) {
  auto target = std::make_unique<TZarqComponent>();
  const Link<TZarqComponent> link = target.get();
  { TZarqComponent unrelated; }
  EXPECT_EQ(link.get(), target.get());
  // The link does not own its target. It has to notice the destruction by itself, or get() would
  // return a dangling pointer.
  target.reset();
  EXPECT_EQ(link.get(), nullptr);
}

TEST(IniFile, ReadsHandWrittenText) {
  // Has line ends of all three kinds, including a lone CR after 43. The value is split at the
  // first equals sign only, so url keeps "a=b", and blanks around keys and values are dropped.
  const IniFile ini("\xEF\xBB\xBF[Ide]\r\n ; a=1\n cUF = 43 \rurl=a=b\nempty=\nCUF=35\nn=4x\n[IDE]\nlate=1");
  // The key appears again as CUF=35, but case is ignored and the first one counts.
  EXPECT_EQ(ini.ReadInteger("ide", "cuf", 0), 43);
  EXPECT_EQ(ini.ReadString("ide", "url"), "a=b");
  // The default is for a missing key, not for one that is present with an empty value.
  EXPECT_EQ(ini.ReadString("ide", "empty", "default"), "");
  EXPECT_EQ(ini.ReadString("ide", "; a", "default"), "default");
  // "4x" is not read as 4; a value that is not wholly a number gives the default.
  EXPECT_EQ(ini.ReadInteger("ide", "n", -1), -1);
  EXPECT_EQ(ini.ReadString("ide", "late"), "1") << "a section named again goes on";
  EXPECT_EQ(ini.ReadSections(), std::vector<std::string>{"Ide"});
}

TEST(IniFile, HeadersWithCommentsAndSectionsNamedTwice) {
  const IniFile ini(
      "[vPrest] ; valores\r\nvTPrest=10\r\n[ide]\r\nserie=1\r\n[ vRec ];x\r\nvRec=5\r\n[ide]\r\n"
      "nCT=7\r\nserie=2\r\n[x] y\r\nz=1\r\n");
  EXPECT_EQ(ini.ReadString("vPrest", "vTPrest"), "10") << "a comment after a header";
  EXPECT_EQ(ini.ReadString("vRec", "vRec"), "5") << "blanks inside the brackets, a comment without a blank";
  EXPECT_EQ(ini.ReadString("ide", "nCT"), "7") << "the second [ide] adds its keys";
  EXPECT_EQ(ini.ReadString("ide", "serie"), "1") << "of a key given twice, the first counts";
  EXPECT_FALSE(ini.SectionExists("x")) << "text after a header that is no comment: no header";
  EXPECT_EQ(ini.ReadString("ide", "z"), "1") << "so its keys join the section before";
}

TEST(IniFile, HexEscapesAreDecodedAfterTheLinesAndWrittenSoThatValuesReadBack) {
  struct Case {
    std::string value, written;
    const char* why;
  } cases[] = {
      {"Ver nota \r\n[vPrest]\r\nvTPrest=1", "Ver nota \\x0D\\x0A[vPrest]\\x0D\\x0AvTPrest=1",
       "line breaks stay in their value"},
      {"C:\\xDados", "C:\\x5CxDados", "a backslash that would read as an escape"},
      {"C:\\Dados\\x", "C:\\Dados\\x", "other backslashes as they stand"},
      {"\\x5C", "\\x5Cx5C", "an escape written as text"},
      {" a\tb ", "\\x20a\tb\\x20", "blanks at the ends"},
      {"S\xC3\xA3o", "S\xC3\xA3o", "UTF-8 as it stands"},
  };
  for (const Case& c : cases) {
    IniFile out(IniEscapes::kHex);
    out.WriteString("s", "k", c.value);
    out.WriteString("s", "after", "1");
    // A backslash is escaped only where it would read back as an escape, that is, before an x and
    // two hex digits. In "\xDados" D and a are such digits, so the backslash becomes \x5C; the x
    // at the end of "C:\Dados\x" has none after it. Blanks at the ends are escaped because reading
    // trims them.
    EXPECT_EQ(out.Text(), "[s]\r\nk=" + c.written + "\r\nafter=1\r\n\r\n") << c.why;
    IniFile in(IniEscapes::kHex);
    in.SetText(out.Text());
    EXPECT_EQ(in.ReadString("s", "k"), c.value) << c.why;
    // If escapes were decoded before the text was split into lines, the first case would open a
    // second section named vPrest.
    EXPECT_EQ(in.ReadSections(), std::vector<std::string>{"s"}) << c.why;
  }
  IniFile hand(IniEscapes::kHex);
  // The escape \x3D is an equals sign that arrives after key and value have been parted, so it
  // stays in the value.
  hand.SetText("[s]\r\na=\\xE7\\xe3o\\x4\r\nb=\\x3D\\x\r\n");
  EXPECT_EQ(hand.ReadString("s", "a"), "\xC3\xA7\xC3\xA3o\\x4") << "code page 1252 bytes; a short escape stays";
  EXPECT_EQ(hand.ReadString("s", "b"), "=\\x");
  EXPECT_EQ(IniFile("[s]\r\nk=\\x41\r\n").ReadString("s", "k"), "\\x41") << "no escapes by default";
}

TEST(IniFile, WritesInOrderAndNoValueAddsKeys) {
  IniFile ini;
  ini.WriteString("b", "Key", "old");
  ini.WriteBool("a", "flag", true);
  // Overwrites the first entry, since names ignore case, and keeps its place and its original
  // spelling. Without escapes each line break becomes one blank, so "flag=0" stays part of the
  // value and adds no key.
  ini.WriteString("B", "KEY", "one\r\nflag=0\ntwo");
  EXPECT_EQ(ini.Text(), "[b]\r\nKey=one flag=0 two\r\n\r\n[a]\r\nflag=1\r\n\r\n");
}

}  // namespace
}  // namespace tarvo
