// Linux: the printer is CUPS's `lp`, the preview the desktop's PDF viewer through `xdg-open`; both receive the PDF
// as a file in a private temporary folder and are started directly, without a shell, so that no text of the document
// (its title, the printer's name) can become a command.
#include "platform/printing.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

extern char** environ;

namespace tarvo::platform {
namespace {

// A private folder (mode 0700) holding one file; removed at the end unless kept.
class PrivateFile {
 public:
  PrivateFile(const std::string& name, const std::string& bytes) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/tarvo-dfe-XXXXXX";
    if (!mkdtemp(pattern.data())) throw PrintError("Não foi possível criar a pasta temporária: " + Reason());
    folder_ = pattern;
    path_ = folder_ + "/" + name;
    std::ofstream file(path_, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
      Remove();
      throw PrintError("Não foi possível gravar o arquivo temporário " + path_);
    }
  }
  PrivateFile(const PrivateFile&) = delete;
  PrivateFile& operator=(const PrivateFile&) = delete;
  ~PrivateFile() {
    if (!keep_) Remove();
  }

  const std::string& Path() const { return path_; }
  void Keep() { keep_ = true; }

  static std::string Reason() { return std::strerror(errno); }

 private:
  void Remove() {
    if (!path_.empty()) unlink(path_.c_str());
    if (!folder_.empty()) rmdir(folder_.c_str());
  }

  std::string folder_, path_;
  bool keep_ = false;
};

struct Outcome {
  bool started = false;
  int status = -1;
  std::string errors;  // what the program wrote on its standard error
};

Outcome Run(const std::vector<std::string>& command, const std::string& scratch_folder) {
  Outcome outcome;
  const std::string errors_file = scratch_folder + "/errors.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, errors_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<char*> argv;
  for (const std::string& argument : command) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  const int failure = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failure == 0) {
    outcome.started = true;
    int status = 0;
    pid_t waited;
    do {
      waited = waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    // A host that ignores SIGCHLD leaves no status to wait for: the program ran, its outcome is unknown.
    outcome.status = waited < 0 ? 0 : WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  std::ifstream file(errors_file);
  std::ostringstream text;
  text << file.rdbuf();
  outcome.errors = text.str();
  while (!outcome.errors.empty() && (outcome.errors.back() == '\n' || outcome.errors.back() == ' ')) {
    outcome.errors.pop_back();
  }
  unlink(errors_file.c_str());
  return outcome;
}

std::string Folder(const std::string& path) { return path.substr(0, path.rfind('/')); }

}  // namespace

void PrintPages(const PrintablePages& pages, const PrinterSettings& settings) {
  PrivateFile file("documento.pdf", pages.Pdf());
  std::vector<std::string> command{"lp", "-s"};
  if (!settings.printer.empty()) command.insert(command.end(), {"-d", settings.printer});
  if (settings.copies > 0) command.insert(command.end(), {"-n", std::to_string(settings.copies)});
  if (!pages.Title().empty()) command.insert(command.end(), {"-t", pages.Title()});
  if (settings.simplex) command.insert(command.end(), {"-o", "sides=one-sided"});
  command.insert(command.end(), {"--", file.Path()});
  const Outcome outcome = Run(command, Folder(file.Path()));
  if (!outcome.started) throw PrintError("Nenhuma impressora disponível: o comando lp (CUPS) não foi encontrado");
  if (outcome.status != 0) {
    throw PrintError("A impressão falhou: " + (outcome.errors.empty()
                                                   ? "lp terminou com o código " + std::to_string(outcome.status)
                                                   : outcome.errors));
  }
}

void PreviewPages(const PrintablePages& pages, const PrinterSettings& /*settings*/) {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (!(x11 && *x11) && !(wayland && *wayland)) {
    throw PrintError("Não há tela para a visualização da impressão (sem DISPLAY): gere o PDF ou imprima");
  }
  PrivateFile file("documento.pdf", pages.Pdf());
  const Outcome outcome = Run({"xdg-open", file.Path()}, Folder(file.Path()));
  if (!outcome.started) throw PrintError("Não há visualizador de PDF: o comando xdg-open não foi encontrado");
  if (outcome.status != 0) {
    throw PrintError(
        "O visualizador de PDF não abriu: " +
        (outcome.errors.empty() ? "xdg-open terminou com o código " + std::to_string(outcome.status) : outcome.errors));
  }
  file.Keep();  // the viewer reads it after xdg-open has returned
}

}  // namespace tarvo::platform
