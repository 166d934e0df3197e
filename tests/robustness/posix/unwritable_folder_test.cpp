// A disk that refuses the processed document: the emission answers the authorisation all the same, the saving
// failure after its reason, leaves no damaged or temporary file behind, and a query afterwards stores the processed
// document. The disk begins to refuse once the authoriser has
// the request, which it answers a little later: the signed document was stored before the send, the processed one
// is what fails. A full disk is a file size limit (RLIMIT_FSIZE, with SIGXFSZ ignored, so that a write fails with
// EFBIG as it would with ENOSPC); a read-only folder is one without write permission, with the capability that lets
// root write anywhere left out of the emitting thread's effective set.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "export/cte_state.h"
#include "platform/code_page.h"
#include "robustness/posix/host_emission.h"
#include "support/schemas.h"
#include "support/test_pki.h"
#include "support/tools.h"
#include "tarvo_dfe.h"

namespace tarvo::robustness {
namespace {

// Undoes what a refusal set up.
using Refusal = std::shared_ptr<void>;

Refusal FullDisk(const std::string&) {
  rlimit previous{};
  getrlimit(RLIMIT_FSIZE, &previous);
  rlimit limit = previous;
  limit.rlim_cur = 1024;  // smaller than any processed document
  const sighandler_t handler = signal(SIGXFSZ, SIG_IGN);
  EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  return Refusal(nullptr, [previous, handler](void*) {
    setrlimit(RLIMIT_FSIZE, &previous);
    signal(SIGXFSZ, handler);
  });
}

// The thread's capabilities: this thread's alone, as the system call sets them.
struct Capabilities {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2]{};
  bool Get() { return syscall(SYS_capget, &header, data) == 0; }
  bool Set() { return syscall(SYS_capset, &header, data) == 0; }
};

// Every folder below `folder` loses its write permission.
Refusal ReadOnlyFolder(const std::string& folder) {
  std::vector<std::string> folders{folder};
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_directory()) folders.push_back(entry.path().string());
  }
  for (const std::string& each : folders) EXPECT_EQ(chmod(each.c_str(), 0555), 0) << each;
  return Refusal(nullptr, [folders](void*) {
    for (const std::string& each : folders) chmod(each.c_str(), 0755);
  });
}

// A folder stands where the signed document was stored: something is there that reads as no document. The signed
// document waits aside, and comes back when the folder goes.
Refusal FolderInItsPlace(const std::string& folder) {
  std::string stored;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) stored = entry.path().string();
  }
  EXPECT_FALSE(stored.empty());
  std::filesystem::rename(stored, stored + ".aside");
  std::filesystem::create_directory(stored);
  return Refusal(nullptr, [stored](void*) {
    std::filesystem::remove(stored);
    std::filesystem::rename(stored + ".aside", stored);
  });
}

// Root writes into any folder through CAP_DAC_OVERRIDE: the emitting thread goes without it.
class WithoutOverride {
 public:
  WithoutOverride() {
    if (!saved_.Get()) return;
    Capabilities reduced = saved_;
    reduced.data[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
    EXPECT_TRUE(reduced.Set());
  }
  ~WithoutOverride() { saved_.Set(); }

 private:
  Capabilities saved_;
};

std::string Text(const char16_t* text) { return text ? platform::Utf16ToUtf8(text) : std::string(); }

std::vector<std::string> XmlFiles(const std::string& folder) {
  std::vector<std::string> files;
  if (!std::filesystem::exists(folder)) return files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path().string());
  }
  return files;
}

TEST(UnwritableFolder, TheEmissionAnswersTheAuthorisationAndAQueryStoresTheDocument) {
  if (test::SchemaFolder().empty()) GTEST_SKIP() << "TARVO_DFE_SCHEMAS names no schema folder";
  Loopback host;

  const struct {
    const char* name;
    std::function<Refusal(const std::string&)> refuse;
    const char* failure;  // in the reason, after the authority's
  } cases[] = {{"full disk", FullDisk, "Erro ao salvar."},
               {"read-only folder", ReadOnlyFolder, "Erro ao salvar."},
               {"a folder where the file goes", FolderInItsPlace, "não pôde ser lido"}};
  int number = 700;
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const std::string saves = host.folder.File(std::to_string(number));
    const std::string cte_folder = saves + "/cte";
    InitHost(host.serial, host.table, saves);

    const std::size_t before = host.authoriser.Requests().size();
    host.authoriser.Then({.delay_ms = 1500});
    Refusal refusal;
    std::thread refuse([&] {
      try {
        host.authoriser.AwaitRequests(static_cast<int>(before + 1));
        refusal = row.refuse(cte_folder);
      } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
      }
    });
    std::string result;
    {
      const WithoutOverride emitting;
      result = EmitRoadCTe(++number);
    }
    refuse.join();
    refusal.reset();
    // The authority authorised: the host hears it, with its protocol and the processed document, and why that
    // document is not stored.
    EXPECT_TRUE(result.starts_with("100|")) << result;
    const std::string reason = result.substr(4, result.find('|', 4) - 4);
    EXPECT_TRUE(reason.starts_with("Autorizado o uso do CT-e - O documento processado não foi gravado: ")) << reason;
    EXPECT_NE(reason.find(row.failure), std::string::npos) << reason;
    EXPECT_EQ(result.substr(result.find('|', 4) + 1, 15).find_first_not_of("0123456789"), std::string::npos) << result;
    EXPECT_NE(result.find("<cteProc"), std::string::npos) << result;
    // What is left is the signed document, whole and unprocessed, and no temporary file.
    const std::vector<std::string> left = XmlFiles(cte_folder);
    ASSERT_EQ(left.size(), 1u) << ::testing::PrintToString(left);
    EXPECT_TRUE(WholeXml(test::ReadBytes(left[0])));
    EXPECT_EQ(test::ReadBytes(left[0]).find("<protCTe"), std::string::npos);

    const std::string key = exports::CTeGlobals().current->NumID();
    const std::string query = Text(CTe_Consultar(key.c_str()));
    EXPECT_TRUE(query.starts_with("100|")) << query;
    const std::vector<std::string> stored = XmlFiles(cte_folder);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_TRUE(stored[0].ends_with(key + "-cte.xml")) << stored[0];
    const std::string bytes = test::ReadBytes(stored[0]);
    EXPECT_TRUE(WholeXml(bytes));
    EXPECT_NE(bytes.find("<protCTe"), std::string::npos);
  }
}

}  // namespace
}  // namespace tarvo::robustness
