// A host killed at random moments while it issues CT-e: every XML file it leaves is whole, and every emission it
// saw accepted has its processed document. The host is this test program run again as a child, which issues one
// document after another until it is killed; each one accepted is written to a progress file after CTe_Enviar
// answered. A rename replaces each file whole, so a kill can leave behind at most the temporary file that was
// being written ("name.tmpNNN"): those are counted and allowed, nothing else.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_system.h"
#include "robustness/posix/host_emission.h"
#include "support/schemas.h"
#include "support/test_pki.h"
#include "support/tools.h"

extern char** environ;

namespace tarvo::robustness {
namespace {

constexpr int kEmissions = 200;
constexpr char kEmitterFilter[] = "--gtest_filter=KilledHost.DISABLED_Emitter";
constexpr char kRecovererFilter[] = "--gtest_filter=KilledHost.DISABLED_Recoverer";

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::vector<std::string> Lines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

// This program again, running only the test that `filter` names, with `extra` added to the environment. The shard
// variables of the parent's run would filter it out.
pid_t StartChild(const char* child_filter, const std::vector<std::string>& extra, const std::string& log) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) {
    const std::string_view text(*entry);
    if (!text.starts_with("GTEST_")) environment.emplace_back(text);
  }
  environment.insert(environment.end(), extra.begin(), extra.end());
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string program = "/proc/self/exe", filter = child_filter, disabled = "--gtest_also_run_disabled_tests";
  char* argv[] = {program.data(), filter.data(), disabled.data(), nullptr};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw std::runtime_error("posix_spawn: " + std::to_string(error));
  return pid;
}

// The child: issues TARVO_KILL_COUNT documents numbered from TARVO_KILL_FIRST, or until it is killed.
TEST(KilledHost, DISABLED_Emitter) {
  const std::string folder = Env("TARVO_KILL_FOLDER");
  ASSERT_FALSE(folder.empty());
  InitHost(Env("TARVO_KILL_SERIAL"), Env("TARVO_KILL_TABLE"), folder + "/host");
  const int first = std::stoi(Env("TARVO_KILL_FIRST"));
  const int count = std::stoi(Env("TARVO_KILL_COUNT"));
  for (int number = first; number < first + count; ++number) {
    const std::string result = EmitRoadCTe(number);
    ASSERT_TRUE(result.starts_with("100|")) << result;
    platform::AppendToFile(folder + "/accepted", KeyOfResult(result) + "\n");
  }
}

// The child after a crash: a host started afresh, nothing loaded, that queries each key of TARVO_KILL_KEYS and
// writes "key|result" lines to TARVO_KILL_FOLDER/recovered.
TEST(KilledHost, DISABLED_Recoverer) {
  const std::string folder = Env("TARVO_KILL_FOLDER");
  ASSERT_FALSE(folder.empty());
  InitHost(Env("TARVO_KILL_SERIAL"), Env("TARVO_KILL_TABLE"), folder + "/host");
  for (const std::string& key : Lines(Env("TARVO_KILL_KEYS"))) {
    const std::string result = QueryCTe(key);
    platform::AppendToFile(folder + "/recovered", key + "|" + result.substr(0, result.find('|')) + "\n");
  }
}

TEST(KilledHost, EveryStoredXmlIsWholeOrAbsent) {
  if (test::SchemaFolder().empty()) GTEST_SKIP() << "TARVO_DFE_SCHEMAS names no schema folder";
  Loopback host;
  const std::string log = host.folder.File("emitter.log");

  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // Long enough for a few emissions, short enough that most kills land inside one.
  std::uniform_int_distribution<int> lifetime_ms(150, 1200);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(8);

  int accepted = 0, kills = 0;
  for (int round = 1; accepted < kEmissions; ++round) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << accepted << " emissions after " << round << " rounds";
    const pid_t child =
        StartChild(kEmitterFilter,
                   {"TARVO_KILL_FOLDER=" + host.folder.Path(), "TARVO_KILL_SERIAL=" + host.serial,
                    "TARVO_KILL_TABLE=" + host.table, "TARVO_KILL_FIRST=" + std::to_string(round * 1000),
                    "TARVO_KILL_COUNT=" + std::to_string(kEmissions - accepted)},
                   log);
    const auto kill_at = std::chrono::steady_clock::now() + std::chrono::milliseconds(lifetime_ms(random));
    int status = 0;
    pid_t ended = 0;
    while ((ended = waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < kill_at) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (ended == 0) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      ++kills;
    }
    ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
        << "the emitter failed by itself:\n"
        << test::ReadBytes(log);
    accepted = static_cast<int>(Lines(host.folder.File("accepted")).size());
  }
  EXPECT_GT(kills, 10) << "too few kills to mean anything";

  int whole = 0, temporary = 0;
  std::set<std::string> processed;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(host.folder.File("host"))) {
    if (!entry.is_regular_file()) continue;
    const std::string name = entry.path().filename().string();
    if (name.find(".tmp") != std::string::npos) {
      ++temporary;
      continue;
    }
    if (entry.path().extension() != ".xml") continue;
    const std::string bytes = test::ReadBytes(entry.path().string());
    EXPECT_TRUE(WholeXml(bytes)) << entry.path() << " is cut or damaged: " << bytes.size() << " bytes";
    ++whole;
    if (name.ends_with("-cte.xml") && bytes.find("<protCTe") != std::string::npos) {
      processed.insert(name.substr(0, name.size() - 8));
    }
  }
  for (const std::string& key : Lines(host.folder.File("accepted"))) {
    EXPECT_TRUE(processed.count(key)) << "accepted, but no processed document: " << key;
  }
  // A kill between two steps of one emission may leave a temporary file, never more than one a kill.
  EXPECT_LE(temporary, kills);

  // A CT-e left signed and unprocessed may have been authorised while its host died: a host restarted afresh
  // completes each one the authority answers for with its protocol, from the stored signed file alone.
  std::map<std::string, std::string> unprocessed;  // key, file
  for (const auto& entry : std::filesystem::recursive_directory_iterator(host.folder.File("host/cte"))) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || !name.ends_with("-cte.xml")) continue;
    if (test::ReadBytes(entry.path().string()).find("<protCTe") == std::string::npos) {
      unprocessed[name.substr(0, name.size() - 8)] = entry.path().string();
    }
  }
  std::string keys;
  for (const auto& [key, path] : unprocessed) keys += key + "\n";
  const pid_t recoverer =
      StartChild(kRecovererFilter,
                 {"TARVO_KILL_FOLDER=" + host.folder.Path(), "TARVO_KILL_SERIAL=" + host.serial,
                  "TARVO_KILL_TABLE=" + host.table, "TARVO_KILL_KEYS=" + host.folder.Write("unprocessed", keys)},
                 log);
  int status = 0;
  waitpid(recoverer, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << test::ReadBytes(log);
  int recovered = 0;
  for (const std::string& line : Lines(host.folder.File("recovered"))) {
    const std::string key = line.substr(0, line.find('|'));
    const std::string cStat = line.substr(line.find('|') + 1);
    if (cStat != "100") continue;
    const std::string& path = unprocessed.at(key);
    const std::string bytes = test::ReadBytes(path);
    EXPECT_NE(bytes.find("<protCTe"), std::string::npos)
        << "authorised, and still unprocessed after the query: " << key;
    EXPECT_EQ(test::SchemaErrors(bytes, "CTe/procCTe_v4.00.xsd"), "") << key;
    ++recovered;
  }
  RecordProperty("recovered", recovered);
  std::printf("%zu left signed and unprocessed, %d of them authorised and completed after a restart\n",
              unprocessed.size(), recovered);
  RecordProperty("kills", kills);
  RecordProperty("temporary_files", temporary);
  std::printf("%d emissions accepted, %d kills, %d whole XML files, %d temporary files left\n", accepted, kills, whole,
              temporary);
}

}  // namespace
}  // namespace tarvo::robustness
