#include <gmock/gmock.h>

#include <filesystem>
#include <system_error>

#include "foundation/core/code_table.h"
#include "foundation/core/component.h"
#include "foundation/core/errors.h"
#include "foundation/core/ini_file.h"
#include "foundation/core/object_list.h"

namespace tarvo {
namespace {

// The library joins its folders from pieces with "\\" and "/", and the settings add runs of separators: a message
// names the file as the system writes it.
TEST(ErrorMessage, NamesTheFileOfASystemErrorWithTheSystemsSeparators) {
  const std::error_code code = std::make_error_code(std::errc::not_a_directory);
  const std::string joined = "/pasta/\\CTe\\Eventos\\//202612/1-procEventoCTe.xml";
#ifdef _WIN32
  const std::string shown = "\\pasta\\CTe\\Eventos\\202612\\1-procEventoCTe.xml";
#else
  const std::string shown = "/pasta/CTe/Eventos/202612/1-procEventoCTe.xml";
#endif
  const std::string expected =
      "Erro do sistema " + std::to_string(code.value()) + ": " + code.message() + " (" + shown + ")";
  EXPECT_EQ(ErrorMessage(std::system_error(code, joined)), expected) << "the platform layer's errors";
  EXPECT_EQ(ErrorMessage(std::filesystem::filesystem_error("criar", std::filesystem::path(joined), code)), expected)
      << "the standard library's";
}

TEST(CodeTable, IgnoresCaseLetsTheLastEntryWinAndFallsBackToTheFirst) {
  enum Colour { kRed, kGreen, kBlue, kNone };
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
  for (int i = 0; i < 100; ++i) list.Insert(0);
  EXPECT_EQ(list.IndexOf(first), 100);
  const TZarqObjectList<int> copy = list;
  first = 8;
  EXPECT_EQ(copy.Last(), 7);
  EXPECT_THROW(list[101], EListError);
  EXPECT_THROW(list.Delete(-1), EListError);
}

TEST(ObjectList, SearchUsesTheSignOfTheComparisonAndNeedsASortedList) {
  const auto difference = [](int a, int b) { return a - b; };
  TZarqObjectList<int> list;
  for (int value : {50, 20, 90, 20, 10, 20}) list.New(value);
  list.Sort(difference);
  EXPECT_EQ(list.FindObject(20, difference), 1);
  EXPECT_EQ(list.FindObject(90, difference), 5);
  EXPECT_EQ(list.FindObject(30, difference), -1);
  EXPECT_EQ(list.FindObject(30, difference, true), 4);
  EXPECT_EQ(list.FindObject(99, difference, true), 6);
  list.New(1);
  EXPECT_THROW(list.FindObject(20, difference), Exception);
}

TEST(Link, EmptiesOnlyWhenItsOwnTargetIsDestroyed) {
  auto target = std::make_unique<TZarqComponent>();
  const Link<TZarqComponent> link = target.get();
  { TZarqComponent unrelated; }
  EXPECT_EQ(link.get(), target.get());
  target.reset();
  EXPECT_EQ(link.get(), nullptr);
}

TEST(IniFile, ReadsHandWrittenText) {
  const IniFile ini("\xEF\xBB\xBF[Ide]\r\n ; a=1\n cUF = 43 \rurl=a=b\nempty=\nCUF=35\nn=4x\n[IDE]\nlate=1");
  EXPECT_EQ(ini.ReadInteger("ide", "cuf", 0), 43);
  EXPECT_EQ(ini.ReadString("ide", "url"), "a=b");
  EXPECT_EQ(ini.ReadString("ide", "empty", "default"), "");
  EXPECT_EQ(ini.ReadString("ide", "; a", "default"), "default");
  EXPECT_EQ(ini.ReadInteger("ide", "n", -1), -1);
  EXPECT_FALSE(ini.ValueExists("ide", "late"));
}

TEST(IniFile, WritesInOrderAndNoValueAddsKeys) {
  IniFile ini;
  ini.WriteString("b", "Key", "old");
  ini.WriteBool("a", "flag", true);
  ini.WriteString("B", "KEY", "one\r\nflag=0\ntwo");
  EXPECT_EQ(ini.Text(), "[b]\r\nKey=one flag=0 two\r\n\r\n[a]\r\nflag=1\r\n\r\n");
}

}  // namespace
}  // namespace tarvo
