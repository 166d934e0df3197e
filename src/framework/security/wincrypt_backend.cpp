#include "framework/security/wincrypt_backend.h"

#include <cstdio>
#include <mutex>

#include "foundation/core/errors.h"
#include "framework/security/base64.h"
#include "framework/security/key_operations.h"
#include "framework/security/ssl.h"
#include "platform/certificate_store.h"

namespace tarvo {
namespace {

// The serial numbers, each followed by ",", of the certificates whose PIN this process presented.
std::mutex pin_lock;
std::string& CertificadosA3ComPin() {
  static std::string serials;
  return serials;
}

std::string Hex8(std::uint32_t code) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(code));
  return text;
}

void CheckPinError(std::uint32_t code, bool raise_unknown) {
  switch (code) {
    case 0:
    case 1008:
      return;
    case 0x8010006B:
      throw EZarqDFeException("O cartão não pode ser acessado porque o PIN errado foi apresentado.");
    case 0x8010006C:
      throw EZarqDFeException(
          "O cartão não pode ser acessado porque o número máximo de tentativas de entrada de PIN foi atingido");
    default:
      if (raise_unknown) throw EZarqDFeException("Falha ao Definir PIN do Certificado. Erro: " + Hex8(code));
  }
}

std::string PfxMessage(const platform::CertificateError& error) {
  switch (error.kind) {
    case platform::CertificateError::kNotPfx:
      return "PFXDataToCertContextWinApi: DadosPFX informado não são válidos";
    case platform::CertificateError::kWrongPassword:
      return "PFXDataToCertContextWinApi: Senha informada está errada";
    case platform::CertificateError::kNoPrivateKey:
      return "PFXDataToCertContextWinApi: Falha ao localizar o Certificado com a Chave Privada.";
    default:
      return error.what();
  }
}

}  // namespace

std::string TDFeWinCrypt::Versao() {
  const std::string version = platform::StoreVersion();
  return version.rfind("crypt32.dll", 0) == 0 ? version : "crypt32.dll " + version;
}

EZarqDFeException TDFeWinCrypt::StoreError() const {
  return EZarqDFeException("TDFeWinCrypt. Erro ao abrir StoreName: " + ssl_.StoreName +
                           " Location: " + std::to_string(static_cast<int>(ssl_.StoreLocation)));
}

platform::StoreContents TDFeWinCrypt::ReadConfiguredStore() const {
  try {
    return platform::ReadStore({ssl_.StoreName, ssl_.StoreLocation == slLocalMachine}, ssl_.Senha());
  } catch (const platform::CertificateError&) {
    throw StoreError();
  }
}

platform::CertificatePtr TDFeWinCrypt::FindInStore(const platform::StoreContents& store, const std::string& serial) {
  for (const platform::CertificatePtr& certificate : store.certificates) {
    try {
      if (platform::ReadCertificateFields(certificate->Der(), platform::Notation::kWindows).serial == serial) {
        return certificate;
      }
    } catch (const platform::CertificateError&) {
    }
  }
  return nullptr;
}

void TDFeWinCrypt::CarregarCertificadoDeNumeroSerie() {
  const platform::StoreContents store = ReadConfiguredStore();
  certificate_ = FindInStore(store, ssl_.NumeroSerie());
  if (certificate_) return;
  std::string message = "Certificado Série: \"" + ssl_.NumeroSerie() + "\", não encontrado!";
  // The certificate may be in a file the password does not open: the user must hear of the password, not look for
  // a missing file.
  if (!store.locked_files.empty()) {
    std::string files;
    for (const std::string& file : store.locked_files) files += (files.empty() ? "\"" : ", \"") + file + "\"";
    message += store.locked_files.size() == 1 ? " A senha configurada não abre o arquivo " + files + "."
                                              : " A senha configurada não abre os arquivos " + files + ".";
  }
  throw EZarqDFeException(message);
}

void TDFeWinCrypt::CarregarCertificadoDeDadosPFX() {
  try {
    certificate_ = platform::OpenPfx(ssl_.DadosPFX(), ssl_.Senha());
  } catch (const platform::CertificateError& error) {
    throw EZarqDFeException(PfxMessage(error));
  }
}

void TDFeWinCrypt::FillRecord(TDadosCertificado& record, const platform::Certificate& certificate,
                              TaxIdSearch search) const {
  record = ReadCertificateData(certificate.Der(), platform::Notation::kWindows, search);
}

void TDFeWinCrypt::LerInfoCertificadoCarregado() {
  if (!certificate_) throw EZarqDFeException("Certificado Digital não Carregado!");
  FillRecord(dados_, *certificate_, TaxIdSearch::kCnpjOrCpf);
  try {
    dados_.Tipo = certificate_->IsHardware() ? tpcA3 : tpcA1;
  } catch (const platform::CertificateError&) {
    dados_.Tipo = tpcDesconhecido;
  }
  PresentPin();
}

void TDFeWinCrypt::PresentPin() {
  const std::string password = ssl_.Senha();
  if (dados_.Tipo != tpcA3 || password.empty()) return;
  const std::string entry = dados_.NumeroSerie + ",";
  std::lock_guard lock(pin_lock);
  if (CertificadosA3ComPin().find(entry) != std::string::npos) return;
  try {
    CheckPinError(certificate_->PresentPin(password), false);
  } catch (const EZarqDFeException&) {
    // The same wrong PIN is not presented twice: the card would block.
    ssl_.SetSenha({});
    throw;
  }
  CertificadosA3ComPin() += entry;
}

void TDFeWinCrypt::Unload() {
  const std::string entry = dados_.NumeroSerie + ",";
  if (!dados_.NumeroSerie.empty() && certificate_) {
    std::lock_guard lock(pin_lock);
    std::string& serials = CertificadosA3ComPin();
    if (serials.find(entry) != std::string::npos) {
      try {
        CheckPinError(certificate_->PresentPin({}), true);
      } catch (const std::exception&) {
      }
      for (size_t at = serials.find(entry); at != std::string::npos; at = serials.find(entry)) {
        serials.erase(at, entry.size());
      }
    }
  }
  certificate_.reset();
  pfx_data_.clear();
}

void TDFeWinCrypt::DescarregarCertificado() {
  Unload();
  TDFeSSLCryptClass::DescarregarCertificado();
}

platform::CertificatePtr TDFeWinCrypt::CertContextWinApi() {
  CarregarCertificadoSeNecessario();
  return certificate_;
}

std::string TDFeWinCrypt::CertPFXData() {
  if (!pfx_data_.empty()) return pfx_data_;
  CarregarCertificadoSeNecessario();
  if (!ssl_.DadosPFX().empty()) {
    pfx_data_ = ssl_.DadosPFX();
  } else {
    try {
      pfx_data_ = certificate_->ExportPfx(ssl_.Senha());
    } catch (const platform::CertificateError& error) {
      if (error.kind == platform::CertificateError::kKeyNotExportable) {
        throw EZarqDFeExceptionNoPrivateKey("Certificado não permite Exportar Chave Privada.");
      }
      throw EZarqDFeException(error.what());
    }
  }
  return pfx_data_;
}

std::string TDFeWinCrypt::CalcHash(std::string_view bytes, TSSLDgst Digest, bool Assina) {
  const std::string unsupported =
      Digest == dgstRMD160
          ? "Digest " + std::string(DigestValueName(Digest)) + " não suportado em " + std::string(ClassName())
          : "O Provedor de Criptografia não suporta o algoritmo: " + std::string(DigestValueName(Digest));
  if (Digest == dgstRMD160) throw EZarqDFeException(unsupported);
  if (Assina) {
    CarregarCertificadoSeNecessario();
    if (!certificate_) throw EZarqDFeException("Certificado não pode ser carregado po MS CryptoAPI");
  }
  return HashOrSign(certificate_.get(), DigestProvider::kSystem, Digest, bytes, Assina, unsupported);
}

bool TDFeWinCrypt::ValidarHash(std::string_view bytes, TSSLDgst Digest, std::string_view Hash, bool Assinado) {
  const std::string unsupported =
      "Digest " + std::string(DigestValueName(Digest)) + " não suportado em " + std::string(ClassName());
  if (Digest == dgstRMD160) throw EZarqDFeException(unsupported);
  if (Assinado && !certificate_) CarregarCertificado();
  return CheckHashOrSignature(certificate_.get(), DigestProvider::kSystem, Digest, bytes, Hash, Assinado, unsupported);
}

std::string TDFeWinCrypt::SelectFromStore(std::string_view title, std::string_view text) {
  std::optional<platform::CertificatePtr> picked;
  try {
    picked = platform::PickCertificate({ssl_.StoreName, ssl_.StoreLocation == slLocalMachine}, title, text);
  } catch (const platform::CertificateError&) {
    throw StoreError();
  }
  if (!picked) Unsupported("SelecionarCertificado");  // this system has no dialog
  if (!*picked) return {};
  const std::string serial = platform::ReadCertificateFields((*picked)->Der(), platform::Notation::kWindows).serial;
  ssl_.SetNumeroSerie(serial);
  CarregarCertificado();
  return serial;
}

std::string TDFeWinCrypt::SelecionarCertificado() {
  DescarregarCertificado();
  return SelectFromStore("Selecione um Certificado", "Selecione o Certificado que deseja utilizar:");
}

void TDFeWinCrypt::LerCertificadosStore() {
  lista_.Clear();
  const platform::StoreContents store = ReadConfiguredStore();
  for (const platform::CertificatePtr& certificate : store.certificates) {
    FillRecord(lista_.New(), *certificate, TaxIdSearch::kCnpjOrCpf);
  }
}

bool TDFeWinCrypt::CarregarCertificadoPublico(std::string_view DadosX509Base64) {
  DescarregarCertificado();
  const std::optional<std::string> der = DecodeBase64(DadosX509Base64);
  certificate_ = der ? platform::OpenPublicCertificate(*der) : nullptr;
  if (!certificate_) return false;
  FillRecord(dados_, *certificate_, TaxIdSearch::kCnpjOrCpf);
  return !dados_.SubjectName().empty();
}

}  // namespace tarvo
