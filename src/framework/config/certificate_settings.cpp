#include "framework/config/certificate_settings.h"

#include <algorithm>

#include "foundation/core/ascii.h"
#include "framework/security/ssl.h"

namespace tarvo {

void TCertificadosConf::Assign(const TCertificadosConf& source) {
  SetDadosPFX(source.DadosPFX());
  SetSenha(source.Senha());
  SetNumeroSerie(source.NumeroSerie());
  SetArquivoPFX(source.ArquivoPFX());
  SetURLPFX(source.URLPFX());
}

void TCertificadosConf::Set(Source kind, std::string_view value) {
  if (sources_[kind] == value) return;
  sources_[kind] = value;
  TDFeSSL* facade = Facade();
  if (!facade) return;
  switch (kind) {
    case kData:
      facade->SetDadosPFX(value);
      break;
    case kSerial:
      facade->SetNumeroSerie(value);
      break;
    case kFile:
      facade->SetArquivoPFX(value);
      break;
    case kUrl:
      facade->SetURLPFX(value);
      break;
  }
}

void TCertificadosConf::SetNumeroSerie(std::string_view value) {
  if (value == sources_[kSerial]) return;
  std::string serial;
  for (char c : value) {
    if (c != ' ') serial += AsciiUpper(c);
  }
  Set(kSerial, serial);
}

void TCertificadosConf::SetSenha(std::string_view value) {
  if (!senha_.Set(value)) return;
  if (TDFeSSL* facade = Facade()) facade->SetSenha(value);
}

}  // namespace tarvo
