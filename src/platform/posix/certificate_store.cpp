// The folder store: every .pfx or .p12 file of one folder is a certificate of the store "My".
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/certificate_store.h"
#include "platform/digest.h"

namespace tarvo::platform {
namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::filesystem::path StoreFolder() {
  if (std::string folder = Environment("TARVO_DFE_CERT_STORE"); !folder.empty()) return folder;
  std::filesystem::path base = Environment("XDG_CONFIG_HOME");
  if (base.empty()) base = std::filesystem::path(Environment("HOME")) / ".config";
  return base / "tarvo-dfe" / "certificates";
}

bool IsPfxFile(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return extension == ".pfx" || extension == ".p12";
}

}  // namespace

StoreContents ReadStore(const StoreAddress& store, std::string_view password) {
  if (store.name != "My") {
    throw CertificateError(CertificateError::kStoreUnavailable,
                           "Não há o repositório de certificados \"" + store.name + "\" neste sistema");
  }
  StoreContents contents;
  const std::filesystem::path folder = StoreFolder();
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return contents;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.is_regular_file(error) && IsPfxFile(entry.path())) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  const std::string fallback = Environment("TARVO_DFE_CERT_PASSWORD");
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    CertificatePtr certificate;
    for (std::string_view attempt : {password, std::string_view(fallback)}) {
      try {
        certificate = OpenPfx(bytes, attempt);
        break;
      } catch (const CertificateError&) {
      }
    }
    if (certificate) {
      contents.certificates.push_back(certificate);
    } else {
      contents.locked_files.push_back(file.string());
    }
  }
  return contents;
}

std::optional<CertificatePtr> PickCertificate(const StoreAddress& store, std::string_view, std::string_view) {
  ReadStore(store, {});  // the same failure for a store that does not exist
  return std::nullopt;
}

std::string StoreVersion() { return "Folder store, " + OpenSslVersionText(); }

}  // namespace tarvo::platform
