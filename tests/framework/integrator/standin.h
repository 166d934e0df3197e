// The stand-in integrator of integrator_standin.py on two real folders, and a clock for waits that take no time.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/integrator/integrator.h"
#include "platform/clock.h"
#include "support/tools.h"

namespace tarvo {

// Two real folders, and optionally the stand-in integrator working on them.
class Folders {
 public:
  Folders() {
    for (const char* name : {"in", "out", "taken"}) std::filesystem::create_directories(root_.File(name));
  }
  std::string In() const { return root_.File("in"); }
  std::string Out() const { return root_.File("out"); }
  std::string Taken() const { return root_.File("taken"); }
  std::vector<std::string> Files() const { return root_.Files(); }
  std::string File(std::string_view name) const { return root_.File(name); }
  void Configure(TZarqIntegrador& integrador) const {
    integrador.SetPastaInput(In());
    integrador.SetPastaOutput(Out());
    integrador.SetTimeout(30);
  }

 private:
  test::TempDir root_;
};

class StandIn {
 public:
  // With `one_folder` it reads its commands and writes its replies in the input folder.
  StandIn(const Folders& folders, const std::string& mode, bool one_folder = false)
      : tool_({test::kPython, "-B", test::SourcePath("tests/framework/integrator/integrator_standin.py"), folders.In(),
               one_folder ? folders.In() : folders.Out(), folders.Taken(), "--mode=" + mode}) {
    tool_.FirstLine();
  }

 private:
  test::BackgroundTool tool_;
};

// A clock that only moves when the code under test sleeps, so that waits of half a minute take no time.
class FakeClock {
 public:
  FakeClock()
      : services_({.utc_now = [this] { return now_.load(); },
                   .local_offset = [](std::int64_t) { return -180; },
                   .sleep = [this](int ms) { now_ += ms; }}) {}
  std::int64_t ElapsedMs() const { return now_ - kStart; }

 private:
  static constexpr std::int64_t kStart = 1'767'225'600'000;  // 2026-01-01 00:00 UTC
  std::atomic<std::int64_t> now_{kStart};
  platform::ScopedSystemServices services_;
};

}  // namespace tarvo
