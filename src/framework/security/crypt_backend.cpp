/*
 * Picks the certificate source set in the facade, loads it through virtual steps that the
 * back-ends override, and keeps the resulting record. A file or a download is first turned into
 * bytes in the facade's DadosPFX, and the same byte loader then opens them. Loading a source and
 * reading its record are separate steps, always in that order, and the loaded flag is set only
 * after both succeed.
 */
#include "framework/security/crypt_backend.h"

#include <cmath>
#include <filesystem>

#include "foundation/core/errors.h"
#include "framework/security/ssl.h"
#include "platform/digest.h"
#include "platform/file_system.h"

namespace tarvo {
namespace {

namespace fs = std::filesystem;

// The local date of a file's last change, at midnight.
DateTime FileDate(const std::string& path) {
  const auto written = fs::last_write_time(platform::PathFromUtf8(path));
  // The epoch of the file clock is not fixed by the standard, so the file's age is measured on
  // that clock and then applied to the system clock.
  const auto system = std::chrono::time_point_cast<std::chrono::milliseconds>(
      written - fs::file_time_type::clock::now() + std::chrono::system_clock::now());
  const std::int64_t utc = system.time_since_epoch().count();
  // Local minus UTC time, both cut to whole minutes, gives the zone's current offset, such as
  // -180.
  return DateTime::FromUnixMilliseconds(utc)
      .AddMinutes(DateTime::Now().ToMilliseconds() / 60000 - DateTime::NowUtc().ToMilliseconds() / 60000)
      .DateOnly();
}

std::string Format(std::string_view text, std::string_view url) {
  std::string result(text);
  // The text has to contain "%s": without it find returns npos and replace throws
  // std::out_of_range.
  result.replace(result.find("%s"), 2, url);
  return result;
}

}  // namespace

void TDFeSSLCryptClass::Unsupported(std::string_view operation) const {
  // ClassName is virtual, so the message names the back-end in use even when the operation is
  // inherited from here.
  throw EZarqDFeException("\"" + std::string(operation) + "\" não suportado em: " + std::string(ClassName()));
}

void TDFeSSLCryptClass::CarregarCertificado() {
  DescarregarCertificado();
  Clear();
  try {
    if (!ssl_.URLPFX().empty()) {
      CarregarCertificadoDeURLPFX();
    } else if (!ssl_.DadosPFX().empty()) {
      CarregarCertificadoDeDadosPFX();
    } else if (!ssl_.ArquivoPFX().empty()) {
      CarregarCertificadoDeArquivoPFX();
    } else if (!ssl_.NumeroSerie().empty()) {
      CarregarCertificadoDeNumeroSerie();
    } else {
      throw EZarqDFeException("DadosPFX, ArquivoPFX, URLPFX ou NumeroSerie não especificados !");
    }
    LerInfoCertificadoCarregado();
    // Set last, so that after a failure CarregarCertificadoSeNecessario tries again.
    certificado_lido_ = true;
  } catch (...) {
    // The source may have opened before its record failed to read; unloading drops such a
    // half-loaded state before the error goes on.
    DescarregarCertificado();
    throw;
  }
}

void TDFeSSLCryptClass::CarregarCertificadoSeNecessario() {
  if (!certificado_lido_) CarregarCertificado();
}

void TDFeSSLCryptClass::CarregarCertificadoSeVazio() {
  // Goes by the record and not by the flag: a serial number already present answers the Cert...
  // getters without a load.
  if (dados_.NumeroSerie.empty()) CarregarCertificadoSeNecessario();
}

const TDadosCertificado& TDFeSSLCryptClass::LoadedData() {
  CarregarCertificadoSeVazio();
  return dados_;
}

void TDFeSSLCryptClass::DescarregarCertificado() {
  Clear();
  certificado_lido_ = false;
}

void TDFeSSLCryptClass::Clear() {
  dados_.Clear();
  lista_.Clear();
}

// These bodies need no return statement because Unsupported is [[noreturn]].
bool TDFeSSLCryptClass::CarregarCertificadoPublico(std::string_view) { Unsupported("CarregarCertificadoPublico"); }
std::string TDFeSSLCryptClass::SelecionarCertificado() { Unsupported("SelecionarCertificado"); }
void TDFeSSLCryptClass::LerCertificadosStore() { Unsupported("LerCertificadosStore"); }
std::string TDFeSSLCryptClass::CalcHash(std::string_view, TSSLDgst, bool) { Unsupported("CalcHash"); }
bool TDFeSSLCryptClass::ValidarHash(std::string_view, TSSLDgst, std::string_view, bool) { Unsupported("ValidarHash"); }
void TDFeSSLCryptClass::CarregarCertificadoDeNumeroSerie() { Unsupported("CarregarCertificadoDeNumeroSerie"); }

void TDFeSSLCryptClass::CarregarCertificadoDeDadosPFX() {
  throw EZarqDFeException("\"CarregarCertificadoDeDadosPFX\" não implementado em: " + std::string(ClassName()));
}

std::string TDFeSSLCryptClass::CertPFXData() { return ssl_.DadosPFX(); }

void TDFeSSLCryptClass::CarregarCertificadoDeArquivoPFX() {
  const std::string path = ssl_.ArquivoPFX();
  if (!platform::FileExists(path)) throw EZarqDFeException("Arquivo: " + path + " não encontrado");
  const std::string bytes = platform::ReadWholeFile(path);
  ssl_.SetDadosPFX(bytes);
  // The bytes are now the only source, whichever back-end read them: a back-end that takes certificates from files
  // only knows them by their digest for this file's, also when they do not open (a wrong password).
  ssl_.SetDigestArquivoPFX(platform::Digest(platform::DigestAlgorithm::kSha256, bytes).value_or(std::string()));
  // A virtual call: TDFeCapicom's version compares the bytes with the digest, so the digest has to
  // be stored before it.
  CarregarCertificadoDeDadosPFX();
}

void TDFeSSLCryptClass::CarregarCertificadoDeURLPFX() {
  // Both values are copied first, because loading the local file changes the facade's sources and
  // they are still needed for the download, the restore and the final write.
  const std::string file = ssl_.ArquivoPFX();
  const std::string url = ssl_.URLPFX();
  std::string local_cnpj;
  const bool have_local = !file.empty() && platform::FileExists(file);
  if (have_local) {
    CarregarCertificadoDeArquivoPFX();
    // The record is read here already, since the CNPJ and the end of validity decide what follows.
    LerInfoCertificadoCarregado();
    local_cnpj = dados_.CNPJ;
    // Both dates are cut to whole days. For an end on the 30th, the copy serves through the 14th
    // (16 days left); from the 15th (15 left) it is downloaded again, unless the file was already
    // written today.
    const double days_left = std::floor(dados_.DataVenc.Days()) - std::floor(DateTime::Today().Days());
    if (days_left > 15 || FileDate(file) >= DateTime::Today()) return;
  }
  const std::string downloaded = DownloadPfx(url);
  try {
    LoadDownloadedPfx(downloaded, url, local_cnpj);
  } catch (...) {
    // A download that does not serve is not kept: the local copy, or else the address, stays the source.
    if (!have_local) {
      ssl_.SetDadosPFX({});
      ssl_.SetURLPFX(url);
      ssl_.SetArquivoPFX(file);
    }
    throw;
  }
  if (!file.empty()) {
    // The copy is replaced only once the new bytes are whole on disk.
    platform::CreateDirectories(platform::PathToUtf8(platform::PathFromUtf8(file).parent_path()));
    platform::ReplaceFile(file, downloaded);
  }
}

std::string TDFeSSLCryptClass::DownloadPfx(const std::string& url) {
  const bool use_certificate = ssl_.UseCertificateHTTP;
  // The download is itself part of loading the certificate, so the request cannot depend on one.
  // The caller's setting is put back on failure as well.
  ssl_.UseCertificateHTTP = false;
  std::string body;
  try {
    body = ssl_.HTTPGet(url);
  } catch (...) {
    ssl_.UseCertificateHTTP = use_certificate;
    throw;
  }
  ssl_.UseCertificateHTTP = use_certificate;
  const int status = ssl_.HTTPResultCode();
  // Only 200, 201 and 202 pass; a 204 or a redirect that reaches this point is an error.
  if (status < 200 || status > 202) {
    throw EZarqDFeException("Http erro " + std::to_string(status) + ", baixando Certificado de " + url);
  }
  if (body.empty()) throw EZarqDFeException(Format("Certificado obtido de %s é inválido", url));
  return body;
}

void TDFeSSLCryptClass::LoadDownloadedPfx(const std::string& pfx, const std::string& url,
                                          const std::string& expected_cnpj) {
  // Holds the local copy's bytes, or nothing when there is none, so that a rejected download can
  // be undone.
  const std::string local = ssl_.DadosPFX();
  ssl_.SetDadosPFX(pfx);
  try {
    // Clears what the local copy loaded, so that the checks below see only the downloaded
    // certificate's record.
    DescarregarCertificado();
    CarregarCertificadoDeDadosPFX();
    LerInfoCertificadoCarregado();
  } catch (...) {
    ssl_.SetDadosPFX(local);
    DescarregarCertificado();
    throw EZarqDFeException(Format("Certificado obtido de %s é inválido", url));
  }
  std::string problem;
  // These checks stand outside the try block so that their own messages reach the caller instead
  // of the general "é inválido". Without a local copy expected_cnpj is empty and any holder is
  // accepted.
  if (dados_.DataVenc < DateTime::Now()) {
    problem = Format("Certificado obtido de %s está vencido", url);
  } else if (!expected_cnpj.empty() && dados_.CNPJ != expected_cnpj) {
    problem = Format("CNPJ do Certificado obtido de %s é diferente do CNPJ atual", url);
  }
  if (!problem.empty()) {
    ssl_.SetDadosPFX(local);
    DescarregarCertificado();
    throw EZarqDFeException(problem);
  }
}

}  // namespace tarvo
