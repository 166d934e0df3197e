#include "framework/integrator/exchange.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "foundation/core/ascii.h"
#include "foundation/core/files.h"
#include "foundation/text/strings.h"
#include "foundation/text/utf8.h"
#include "foundation/values/date_text.h"
#include "foundation/xml/element.h"
#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/file_system.h"

namespace tarvo {
namespace {

constexpr int kMinimumWaitSeconds = 25;
constexpr int kRenewalSeconds = 5;
constexpr int kPollMs = 100;
constexpr int kListingPauseMs = 50;
constexpr int kReadRetries = 5;
constexpr int kReadRetryMs = 500;

// The name with its extension (of the file-name part only) replaced by `extension`.
std::string WithExtension(std::string_view name, std::string_view extension) {
  std::string path, base, old_extension;
  ParseNomeArquivo(name, path, base, old_extension);
  return path + base + std::string(extension);
}

// A method name becomes part of a file name: nothing in it may lead to another folder.
std::string SafeFileName(std::string_view name) {
  std::string out;
  for (const char c : name) {
    const bool unsafe =
        static_cast<unsigned char>(c) < 32 || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
    out += unsafe ? '_' : c;
  }
  if (out.find_first_not_of('.') == std::string::npos) out.assign(out.size(), '_');
  return out;
}

// Whether two names lead to one file, however each is written.
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  return std::filesystem::equivalent(platform::PathFromUtf8(a), platform::PathFromUtf8(b), error) && !error;
}

bool RemoveFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::remove(platform::PathFromUtf8(path), error) && !error;
}

// A reply counts once the integrator has finished writing it: its root element is closed.
int SessionOfReply(std::string_view text) {
  const XmlElement integrador = XmlElement::Document(text).Find("Integrador");
  if (!integrador) return -1;
  const XmlElement identificador = integrador.Find("Identificador");
  if (!identificador) return -1;
  return identificador.Int("Valor");
}

}  // namespace

void TComandoIntegrador::SetPastaInput(std::string_view folder) {
  std::string path = PathWithDelim(folder);
  if (path != input_) input_ = std::move(path);
}

void TComandoIntegrador::SetPastaOutput(std::string_view folder) {
  std::string path = PathWithDelim(folder);
  if (path != output_) output_ = std::move(path);
}

void TComandoIntegrador::Clear() {
  Erro.clear();
  ErroTimeout = false;
  Resposta.clear();
  IntegradorResposta.Clear();
}

void TComandoIntegrador::Fail(const std::string& message) {
  log_("EComandoIntegradorException: " + message);
  throw EComandoIntegradorException(message);
}

std::string TComandoIntegrador::EnviaComando(int numeroSessao, std::string_view Nome, std::string_view Comando,
                                             int TimeOutComando) {
  Clear();
  const std::string base = input_ + AsciiLowerCase(SafeFileName(Nome)) + "-" + std::to_string(numeroSessao);
  int seconds = TimeOutComando > 0 ? TimeOutComando : Timeout;
  if (seconds <= kMinimumWaitSeconds) seconds = kMinimumWaitSeconds;
  const std::string reply = IssueAndWait(numeroSessao, base, Comando, seconds);
  if (reply.empty()) {
    ErroTimeout = true;
    Fail("Sem Resposta do Integrador");
  }
  // The reply is already taken from the integrator's folder: a copy that cannot be written must not lose it.
  if (const std::string error =
          Backup(SafeFileName(Nome) + "-resposta-" + std::to_string(numeroSessao) + ".xml", reply);
      !error.empty()) {
    log_(error);
  }
  log_("RespostaIntegrador: " + reply);
  Resposta = reply;
  IntegradorResposta.LerResposta(Resposta);
  return ExtractAnswer();
}

std::string TComandoIntegrador::IssueAndWait(int session, const std::string& base, std::string_view command,
                                             int seconds) {
  std::string issued = CreateCommandFile(base, command);
  const DateTime deadline = DateTime::Now().AddSeconds(seconds);
  DateTime renewal = DateTime::Now().AddSeconds(kRenewalSeconds);
  std::string reply = AguardaArqResposta(session, issued);
  DateTime sampled = DateTime::Now();
  while (reply.empty() && deadline > sampled) {
    platform::SleepMilliseconds(kPollMs);
    reply = AguardaArqResposta(session, issued);
    sampled = DateTime::Now();
    if (sampled > renewal) {
      renewal = sampled.AddSeconds(kRenewalSeconds);
      // A command that the integrator has not taken is issued again; but while the old file may still be taken, a
      // second one could repeat the command (a payment, say), so it is reissued only once the old one is gone.
      if (platform::FileExists(issued)) {
        log_("Apagando arquivo não processado: " + issued);
        if (RemoveFile(issued)) {
          issued = CreateCommandFile(base + "-" + FormatDateTimeMask(sampled, "hhnnss", '/', ':'), command);
        }
      }
    }
  }
  if (platform::FileExists(issued)) {
    log_("Apagando arquivo: " + issued);
    RemoveFile(issued);
  }
  return reply;
}

std::string TComandoIntegrador::CreateCommandFile(const std::string& base, std::string_view command) {
  const std::string temporary = WithExtension(base, ".tmp");
  log_("Criando arquivo: " + temporary);
  {
    std::ofstream file(platform::PathFromUtf8(temporary), std::ios::binary | std::ios::trunc);
    const std::string bytes = platform::Utf8ToHost(command);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  if (!platform::FileExists(temporary)) Fail("Erro ao criar o arquivo: " + temporary);
  // A command whose copy cannot be kept is not issued, and leaves nothing in the integrator's folder.
  if (const std::string error = Backup(temporary, command); !error.empty()) {
    RemoveFile(temporary);
    Fail(error);
  }
  const std::string final_name = WithExtension(temporary, ".xml");
  log_("Renomeando arquivo: " + temporary + " para: " + final_name);
  std::error_code error;
  std::filesystem::rename(platform::PathFromUtf8(temporary), platform::PathFromUtf8(final_name), error);
  if (error) {
    RemoveFile(temporary);
    Fail("Erro ao renomear o arquivo: " + temporary + " para: " + final_name);
  }
  return final_name;
}

std::string TComandoIntegrador::AguardaArqResposta(int session, const std::string& command_file) {
  log_(FormatDateTimeBr(DateTime::Now()) + " - AguardaArqResposta, sessao: " + std::to_string(session));
  std::vector<std::string> files;
  FindFiles(output_ + "*.xml", files, true, fstNone);
  platform::SleepMilliseconds(kListingPauseMs);
  for (const std::string& file : files) {
    // With one folder for both ways, the command waiting there carries the same session number.
    if (SameFile(file, command_file)) continue;
    std::string text;
    for (int attempt = 0; attempt <= kReadRetries; ++attempt) {
      try {
        text = DecodeUtf8OrCp1252(platform::ReadWholeFile(file));
        break;
      } catch (const std::exception&) {
        // The integrator may still hold the file open for writing.
        if (attempt < kReadRetries) platform::SleepMilliseconds(kReadRetryMs);
      }
    }
    if (SessionOfReply(text) != session) continue;
    RemoveFile(file);
    return std::string(Trim(text));
  }
  return {};
}

std::string TComandoIntegrador::ExtractAnswer() {
  if (IntegradorResposta.Codigo == "EE") return Resposta;
  const XmlElement document = XmlElement::Document(Resposta);
  std::string answer;
  if (const XmlElement retorno = document.Find("retorno")) {
    answer = retorno.Value();
  } else if (const XmlElement resposta = document.Find("Resposta")) {
    answer = resposta.Value();
  }
  if (const XmlElement erro = document.Find("Erro")) Erro = erro.Raw();
  if (answer.empty() && Erro.empty()) answer = Resposta;
  return answer;
}

std::string TComandoIntegrador::Backup(std::string_view file, std::string_view text) {
  if (PastaBackup.empty()) return {};
  const std::string folder = PathWithDelim(PastaBackup) + FormatDateTimeMask(DateTime::Now(), "yyyymmdd", '/', ':');
  try {
    WriteToFile(PathWithDelim(folder) + WithExtension(ExtractFileName(file), ".xml"), platform::Utf8ToHost(text), true);
  } catch (const std::exception&) {
    return "Erro ao gravar a cópia de segurança na pasta: " + platform::DisplayPath(folder);
  }
  return {};
}

}  // namespace tarvo
