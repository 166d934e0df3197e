#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "foundation/core/errors.h"
#include "framework/integrator/envelope.h"

namespace tarvo {

class EComandoIntegradorException : public Exception {
 public:
  using Exception::Exception;
};

// The exchange of files with the integrator program: a command goes into its input folder, and the reply with the
// same session number is taken from its output folder. Other replies are left alone. The two folders may be one: the
// command waiting there is never taken as its own reply.
class TComandoIntegrador {
 public:
  explicit TComandoIntegrador(std::function<void(const std::string&)> log) : log_(std::move(log)) {}

  int Timeout = 30;  // seconds; at least 25 are waited
  // When not empty, every command and reply is copied under it. A command that cannot be copied is not issued; a
  // reply that cannot be copied is still returned, and the failure logged.
  std::string PastaBackup;

  // Of the last exchange.
  std::string Erro;  // the reply's Erro element, with its tags
  bool ErroTimeout = false;
  std::string Resposta;  // the whole reply
  TIntegradorResposta IntegradorResposta;

  const std::string& PastaInput() const { return input_; }
  void SetPastaInput(std::string_view folder);
  const std::string& PastaOutput() const { return output_; }
  void SetPastaOutput(std::string_view folder);

  void Clear();

  // Blocks until the reply, and returns its answer text. A command that the integrator has not taken is issued again
  // every five seconds. Raises EComandoIntegradorException.
  std::string EnviaComando(int numeroSessao, std::string_view Nome, std::string_view Comando, int TimeOutComando = 0);

 private:
  std::string IssueAndWait(int session, const std::string& base, std::string_view command, int seconds);
  std::string CreateCommandFile(const std::string& base, std::string_view command);
  // The reply of `session` in the output folder, never `command_file` itself.
  std::string AguardaArqResposta(int session, const std::string& command_file);
  std::string ExtractAnswer();
  // Copies `text` under PastaBackup; the message of a failure, else empty.
  std::string Backup(std::string_view file, std::string_view text);
  [[noreturn]] void Fail(const std::string& message);

  std::function<void(const std::string&)> log_;
  std::string input_ = "C:\\Integrador\\Input\\";
  std::string output_ = "C:\\Integrador\\Output\\";
};

}  // namespace tarvo
