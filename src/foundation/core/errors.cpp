#include "foundation/core/errors.h"

#include <filesystem>
#include <new>
#include <string_view>
#include <system_error>

#include "platform/certificate.h"
#include "platform/file_system.h"
#include "platform/printing.h"

namespace tarvo {

namespace {

// What a system error concerns: the file of a file-system error, or the text its thrower gave (the platform layer
// gives the path), which the standard library puts in front of the system's description. The path reads with the
// system's separators, whatever pieces it was joined from.
std::string Subject(const std::system_error& error) {
  if (const auto* file = dynamic_cast<const std::filesystem::filesystem_error*>(&error)) {
    return platform::DisplayPath(platform::PathToUtf8(file->path1()));
  }
  const std::string_view what = error.what();
  const std::string tail = ": " + error.code().message();
  if (what.size() > tail.size() && what.ends_with(tail)) {
    return platform::DisplayPath(what.substr(0, what.size() - tail.size()));
  }
  return {};
}

}  // namespace

std::string ErrorMessage(const std::exception& error) {
  if (dynamic_cast<const Exception*>(&error) || dynamic_cast<const platform::PrintError*>(&error) ||
      dynamic_cast<const platform::CertificateError*>(&error)) {
    return error.what();
  }
  if (const auto* system = dynamic_cast<const std::system_error*>(&error)) {
    std::string message = "Erro do sistema " + std::to_string(system->code().value()) + ": " +
                          platform::SystemErrorMessage(system->code());
    const std::string subject = Subject(*system);
    if (!subject.empty()) message += " (" + subject + ")";
    return message;
  }
  if (dynamic_cast<const std::bad_alloc*>(&error)) return "Memória insuficiente.";
  return kErroInterno;
}

}  // namespace tarvo
