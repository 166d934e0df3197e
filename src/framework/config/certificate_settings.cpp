#include "framework/config/certificate_settings.h"

#include <algorithm>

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
  TDFeSSL* facade = Facade();
  // A new source is compared with what the facade holds, which may be another source by now (serial A, then a PFX,
  // then A again). An empty one only clears ours, as before.
  if (!facade || value.empty()) {
    const bool changed = sources_[kind] != value;
    sources_[kind] = value;
    if (!facade || !changed) return;
  }
  const std::string_view current = kind == kData     ? facade->DadosPFX()
                                   : kind == kSerial ? facade->NumeroSerie()
                                   : kind == kFile   ? facade->ArquivoPFX()
                                                     : facade->URLPFX();
  sources_[kind] = value;
  if (!value.empty() && current == value) return;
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

void TCertificadosConf::SetNumeroSerie(std::string_view value) { Set(kSerial, NormalizedSerial(value)); }

void TCertificadosConf::SetSenha(std::string_view value) {
  if (!senha_.Set(value)) return;
  if (TDFeSSL* facade = Facade()) facade->SetSenha(value);
}

}  // namespace tarvo
