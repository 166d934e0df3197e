// The loopback SMTP server of smtp_server.py, and Python's reading of the messages it keeps.
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/mail/mail.h"
#include "support/test_pki.h"
#include "support/tools.h"

namespace tarvo {

using json = nlohmann::json;

// What Python's email parser makes of a message.
inline json ReadBack(const std::string& file) {
  const test::ToolResult result =
      test::RunTool({test::kPython, "-B", test::SourcePath("tests/framework/mail/read_mail.py"), file});
  // A failed script becomes an exception carrying its error output, instead of a confusing JSON
  // parse error on empty text.
  if (result.status != 0) throw std::runtime_error("read_mail.py: " + result.err);
  return json::parse(result.out);
}

// The loopback SMTP server, with its messages in a folder of its own.
class SmtpServer {
 public:
  // The members are initialised in the order they are declared, so folder_ already exists when
  // Command reads its path, and it is destroyed after server_. The server's first line of output
  // is the port it listens on.
  explicit SmtpServer(std::vector<std::string> options = {}) : server_(Command(folder_, std::move(options))) {
    port_ = server_.FirstLine();
  }
  const std::string& Port() const { return port_; }
  std::vector<std::string> Files() const { return folder_.Files(); }
  // Messages are counted from 1: number 1 is 1.eml, with its envelope beside it in 1.json.
  json Message(int n) const { return ReadBack(folder_.File(std::to_string(n) + ".eml")); }
  json Envelope(int n) const { return json::parse(test::ReadBytes(folder_.File(std::to_string(n) + ".json"))); }
  // No file means that no login was recorded, and the empty string lets a test state just that.
  std::string Logins() const {
    return test::Exists(folder_.File("logins.txt")) ? test::ReadBytes(folder_.File("logins.txt")) : "";
  }

 private:
  // Static because it runs while the object is still being built and may use nothing but its
  // arguments.
  static std::vector<std::string> Command(const test::TempDir& folder, std::vector<std::string> options) {
    std::vector<std::string> command{test::kPython, "-B", test::SourcePath("tests/framework/mail/smtp_server.py"),
                                     folder.Path()};
    command.insert(command.end(), options.begin(), options.end());
    return command;
  }

  test::TempDir folder_;
  test::BackgroundTool server_;
  std::string port_;
};

// The certificate can be swapped but the key file stays the same, so any certificate named here
// has to belong to server.key.
inline std::vector<std::string> TlsOptions(const std::string& mode, const std::string& certificate = "server") {
  const test::TestPki& pki = test::TestPki::Get();
  return {"--tls=" + mode, "--cert=" + pki.Folder() + "/" + certificate + ".pem",
          "--key=" + pki.Folder() + "/server.key", "--user=usuario", "--password=segredo"};
}

// The credentials match those in TlsOptions. A test whose server has no user clears Username
// afterwards.
inline void Connect(TZarqMail& mail, const SmtpServer& server) {
  mail.Host = "127.0.0.1";
  mail.Port = server.Port();
  mail.Username = "usuario";
  mail.Password = "segredo";
  mail.TimeOut = 10000;
}

}  // namespace tarvo
