#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "foundation/core/component.h"
#include "foundation/core/errors.h"
#include "foundation/core/ini_file.h"
#include "framework/config/configuration.h"
#include "framework/security/ssl.h"

namespace tarvo {

class TZarqIntegrador;
class TZarqMail;

// A layout version as tables, file names and messages write it: "4.00".
std::string VersionText(double version);

// Sends in place of the built-in transport; a non-zero InternalErrorCode says that it failed.
using TZarqDFeOnTransmit =
    std::function<void(std::string_view Dados, std::string_view URL, std::string_view SoapAction,
                       std::string_view MimeType, std::string& Resposta, int& HTTPResultCode, int& InternalErrorCode)>;
// Told of a failed send; may ask for another try or declare the failure handled.
using TZarqDFeOnTransmitError =
    std::function<void(int HttpError, int InternalError, std::string_view URL, std::string_view DadosEnviados,
                       std::string_view SoapAction, bool& Retentar, bool& Tratado)>;

// The base of the CT-e and MDF-e components. It owns the security facade, the configuration and the service table,
// and gives them one way to save a file, to log, to fail, to find a schema and to send mail.
class TZarqDFe : public TZarqComponent {
 public:
  TZarqDFe() : TZarqDFe(std::type_identity<TConfiguracoes>{}, {}) {}
  ~TZarqDFe() override;

  // The prefix of the kind's sections in the service table, and the name of its model folder.
  virtual std::string GetNomeModeloDFe() const { return {}; }
  virtual std::string GetNameSpaceURI() const { return {}; }

  // Replaces a file, atomically, by the text under one UTF-8 declaration. The folder is the name's own, else `path`,
  // else Arquivos.PathSalvar. A failure goes to GerarException; false means that the log handler took it.
  bool Gravar(std::string_view nome_arquivo, std::string_view conteudo_xml, std::string_view path = {},
              bool conteudo_eh_utf8 = true);

  // Mails through MAIL; `stream`, when given, is attached as `nome_arq`. Throws when no mail component is linked.
  virtual void EnviarEmail(std::string_view para, std::string_view assunto,
                           const std::vector<std::string>& mensagem = {}, const std::vector<std::string>& cc = {},
                           const std::vector<std::string>& anexos = {}, std::optional<std::string_view> stream = {},
                           std::string_view nome_arq = {}, const std::vector<std::string>& reply_to = {},
                           const std::vector<std::string>& bcc = {});

  void FazerLog(std::string_view msg, bool& tratado);
  // Logs "ERRO: " + the message (and the cause's text on the next line), then throws EZarqDFeException with the
  // message, unless the log handler marked it handled: then it returns.
  void GerarException(std::string_view msg, const std::exception* cause = nullptr);

  // The service table is read once, on the first lookup: from WebServices.Params, the override file or the resource.
  virtual void LerParamsIni(bool apenas_se_nao_lido = true);
  // Looks a service up, following redirects. `versao` is the wanted version on entry; on return it is that of the
  // best schema file, or failing that of the table's entry. Throws EZarqDFeException when there is no address.
  void LerServicoDeParams(std::string_view modelo_dfe, std::string_view uf, TkfnTipoAmbiente tipo_ambiente,
                          std::string_view nome_servico, double& versao, std::string& url, std::string& servico,
                          std::string& soap_action);
  void LerServicoDeParams(std::string_view modelo_dfe, std::string_view uf, TkfnTipoAmbiente tipo_ambiente,
                          std::string_view nome_servico, double& versao, std::string& url);
  virtual double LerVersaoDeParams(std::string_view modelo_dfe, std::string_view uf, TkfnTipoAmbiente tipo_ambiente,
                                   std::string_view nome_servico, double versao_base);
  virtual std::string LerURLDeParams(std::string_view modelo_dfe, std::string_view uf, TkfnTipoAmbiente tipo_ambiente,
                                     std::string_view nome_servico, double versao_base);
  // The lookup in one section: the highest version up to `versao`, else the unversioned key and version 0.
  void LerServicoChaveDeParams(std::string_view nome_sessao, std::string_view nome_servico, double& versao,
                               std::string& url);
  void LerDeParams(std::string_view nome_sessao, std::string_view nome_servico, double& versao, std::string& url) {
    LerServicoChaveDeParams(nome_sessao, nome_servico, versao, url);
  }

  // The stem of the schema that a service's messages follow; empty for none.
  virtual std::string NomeServicoToNomeSchema(std::string_view /*nome_servico*/) const { return {}; }
  // Finds the schema file of that stem with the highest version up to `versao`, which becomes the file's version (0
  // and an empty name when there is none). The folder is listed once; one without schemas throws.
  virtual void AchaArquivoSchema(std::string_view nome_schema, double& versao, std::string& arq_schema);
  virtual std::string ExtrairVersaoNomeArquivoSchema(std::string_view arq_schema) const;
  virtual std::string VersaoSchemaDoubleToString(double versao) const;
  virtual double VersaoSchemaStringToDouble(std::string_view versao) const;

  TDFeSSLAntesDeAssinar& OnAntesDeAssinar() { return SSL.AntesDeAssinar; }

  TDFeSSL SSL;

 private:
  std::unique_ptr<TConfiguracoes> configuracoes_;

 public:
  TConfiguracoes& Configuracoes = *configuracoes_;
  Link<TZarqMail> MAIL;
  Link<TZarqIntegrador> Integrador;
  TZarqDFeOnTransmit OnTransmit;
  TZarqDFeOnTransmitError OnTransmitError;
  std::function<void(TZarqDFe& Sender)> OnStatusChange;
  TZarqGravarLog OnGerarLog;

 protected:
  // A document kind hands in its configuration class and namespace, since a constructor cannot ask it for them.
  template <class Configuration>
  TZarqDFe(std::type_identity<Configuration>, std::string_view name_space)
      : configuracoes_(std::make_unique<Configuration>(this)) {
    Initialize(name_space);
  }

 private:
  void Initialize(std::string_view name_space);
  const std::vector<std::string>& SchemaFiles();

  IniFile service_table_;
  bool service_table_loaded_ = false;
  std::string schema_folder_;
  std::vector<std::string> schema_files_;
};

}  // namespace tarvo
