// A stored file that the system refuses to read is named once in what the host is told: the path, then the
// system's words. Root reads any file through CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH: the reading thread goes
// without them.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <functional>
#include <string>

#include "foundation/core/errors.h"
#include "framework/component/dfe_component.h"
#include "framework/documents/saving_rule.h"
#include "platform/file_system.h"
#include "support/authorised_documents.h"
#include "support/test_pki.h"
#include "support/tools.h"

namespace tarvo {
namespace {

constexpr char kKey[] = "35260111222333000181570010000000011000000010";

// The calling thread without the capabilities that let root read a file whatever its permissions.
class WithoutReadOverride {
 public:
  // Version 3 of the capability interface passes two 32-bit blocks. The two capabilities are
  // numbers 1 and 2, so both lie in the first block and the mask cleared there is binary 110.
  WithoutReadOverride() {
    // On failure `reduced_` stays false, so the destructor leaves the thread as it is.
    if (syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
    // Only the effective set is reduced. The permitted set keeps both bits, which is what allows
    // the destructor to raise them again.
    reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    reduced_ = syscall(SYS_capset, &header_, reduced) == 0;
  }
  ~WithoutReadOverride() {
    if (reduced_) syscall(SYS_capset, &header_, saved_);
  }

 private:
  // Process number 0 means the calling thread.
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
  bool reduced_ = false;
};

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  // Each search starts after the previous match, so matches do not overlap. `part` must not be
  // empty, or the search would stay at the same position.
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

TEST(UnreadableStoredFile, IsNamedOnceWithTheSystemsWords) {
  const std::string signed_cte = test::SignedCTe("150.00", test::TestPki::Get().Issuer(), kKey);
  const test::TempDir folder;
  const std::string path = folder.Write(std::string(kKey) + "-cte.xml", signed_cte);
  ASSERT_EQ(chmod(path.c_str(), 0), 0);
  // Declared after `folder` and so destroyed before it: the capabilities are back when the folder
  // is removed.
  const WithoutReadOverride reading;
  // Opening the file is the direct test of whether the precondition holds; where it still opens,
  // the messages below would not arise.
  if (std::FILE* probe = std::fopen(path.c_str(), "rb")) {
    std::fclose(probe);
    GTEST_SKIP() << "this thread reads a file whatever its permissions";
  }
  const std::string where = platform::DisplayPath(path);
  // If the action does not throw, the returned text lacks the expected words and the row fails.
  const auto failure = [](const std::function<void()>& action) {
    try {
      action();
    } catch (const std::exception& e) {
      return ErrorMessage(e);
    }
    return std::string("nothing was thrown");
  };
  // Both messages are made while the table is being filled. One comes from an exception, the other
  // from the verdict's reason, and the same form is required of both.
  const struct {
    const char* reason;
    std::string message;
  } cases[] = {
      {"a protocol completing the stored document", failure([&] {
         TZarqDFe component;
         CompleteStoredDocument(
             component, {path}, [](const std::string&, std::string&, std::string&) { return true; }, kStoredCTe,
             test::StatedDigest(signed_cte));
       })},
      {"a text that would replace it", JudgeStore(path, signed_cte, kStoredCTe).reason},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.reason);
    EXPECT_NE(row.message.find("não pôde ser lido"), std::string::npos) << row.message;
    EXPECT_EQ(Count(row.message, where), 1u) << row.message;
    // Error 13 is EACCES on Linux, permission denied. The path must stand directly before the
    // system's line.
    EXPECT_NE(row.message.find(where + "\r\nErro do sistema 13: "), std::string::npos) << row.message;
  }
}

}  // namespace
}  // namespace tarvo
