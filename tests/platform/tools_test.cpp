#include "support/tools.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

// Every independent check rests on this: a tool that fails must be seen to fail.
TEST(Tools, ShareFilesStreamsAndStatusWithTheTest) {
  const TempDir folder;
  const std::string file = folder.Write("ação/Á.txt", "file ");
  const ToolResult result = RunTool({"sh", "-c", "cat \"$0\" -; echo oops >&2; exit 3", file}, "input");
  EXPECT_EQ(result.out, "file input");
  EXPECT_EQ(result.err, "oops\n");
  EXPECT_EQ(result.status, 3);
  EXPECT_EQ(folder.Files(), std::vector<std::string>{"ação/Á.txt"});
  EXPECT_EQ(BackgroundTool({"sh", "-c", "echo ready; exec sleep 600"}).FirstLine(), "ready");
}

}  // namespace
}  // namespace tarvo::test
