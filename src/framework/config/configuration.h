#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "foundation/xml/generator.h"
#include "framework/config/certificate_settings.h"
#include "framework/config/file_settings.h"
#include "framework/config/general_settings.h"
#include "framework/config/web_service_settings.h"

namespace tarvo {

// The code that the tax authority gave the software house; the document writers hash it into infRespTec.
class TRespTecConf {
 public:
  void Assign(const TRespTecConf& source) { *this = source; }

  int IdCSRT = 0;
  std::string CSRT;
};

// Every setting of one document component, in five groups. Settings that concern the security facade reach it as
// soon as they are written. Without an owner nothing is forwarded and no default folder is computed.
class TConfiguracoes {
 public:
  explicit TConfiguracoes(TZarqDFe* owner = nullptr, std::string_view sessao_ini = {})
      : TConfiguracoes(owner, sessao_ini, Groups<TGeralConf, TArquivosConf>{}) {}
  TConfiguracoes(const TConfiguracoes&) = delete;
  TConfiguracoes& operator=(const TConfiguracoes&) = delete;
  virtual ~TConfiguracoes() = default;

  TZarqDFe* Owner() const { return owner_; }

  // Copies the five groups; SessaoIni and ChaveCryptINI stay.
  void Assign(const TConfiguracoes& source);

  // Gives a writer the options of Geral, and makes this time zone the one that all writers use.
  void ApplyTo(TGeradorOpcoes& options) const;

  // Replaces WebServices.Params by the service table in that file. Throws EZarqDFeException when it is missing.
  void LerParams(std::string_view nome_arq_params);

  // The INI form: the groups Geral, WebServices, Certificados, Arquivos and RespTec, in that order. Passwords, and
  // CSRT, are written only scrambled under ChaveCryptINI. Reading keeps a value whose key is missing; it throws
  // EZarqDFeException for an enumeration key outside its enumeration, and passes on the setters' errors.
  virtual void GravarIni(IniFile& ini) const;
  virtual void LerIni(const IniFile& ini);

 private:
  TZarqDFe* owner_;
  std::unique_ptr<TGeralConf> geral_;
  std::unique_ptr<TArquivosConf> arquivos_;

 public:
  TGeralConf& Geral = *geral_;
  TWebServicesConf WebServices{*this};
  TCertificadosConf Certificados{*this};
  TArquivosConf& Arquivos = *arquivos_;
  TRespTecConf RespTec;
  std::string SessaoIni;      // the INI section of the document kind's own keys
  std::string ChaveCryptINI;  // scrambles the passwords of the INI form

 protected:
  // A document kind names its own group classes through this tag, since a constructor cannot call virtual factories.
  template <class GeralGroup, class ArquivosGroup>
  struct Groups {};

  template <class GeralGroup, class ArquivosGroup>
  TConfiguracoes(TZarqDFe* owner, std::string_view sessao_ini, Groups<GeralGroup, ArquivosGroup>)
      : owner_(owner),
        geral_(std::make_unique<GeralGroup>(*this)),
        arquivos_(std::make_unique<ArquivosGroup>(*this)),
        SessaoIni(sessao_ini) {}
};

}  // namespace tarvo
