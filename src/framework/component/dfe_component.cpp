#include "framework/component/dfe_component.h"

#include <algorithm>

#include "foundation/core/ascii.h"
#include "foundation/core/errors.h"
#include "foundation/core/files.h"
#include "foundation/text/numbers.h"
#include "foundation/text/strings.h"
#include "foundation/xml/xml_text.h"
#include "framework/mail/mail.h"
#include "platform/file_system.h"

namespace tarvo {

std::string VersionText(double version) { return FloatToString(version, '.', "0.00"); }

TZarqDFe::~TZarqDFe() = default;

void TZarqDFe::Initialize(std::string_view name_space) {
  // The facade starts from what the configuration holds; from then on the configuration's setters keep it in step.
  const TCertificadosConf& certificados = Configuracoes.Certificados;
  SSL.SetURLPFX(certificados.URLPFX());
  SSL.SetArquivoPFX(certificados.ArquivoPFX());
  SSL.SetDadosPFX(certificados.DadosPFX());
  SSL.NameSpaceURI = name_space;
  SSL.SetNumeroSerie(certificados.NumeroSerie());
  SSL.SetSenha(certificados.Senha());
  const TWebServicesConf& web_services = Configuracoes.WebServices;
  SSL.ProxyHost = web_services.ProxyHost();
  SSL.ProxyPass = web_services.ProxyPass();
  SSL.ProxyPort = web_services.ProxyPort();
  SSL.ProxyUser = web_services.ProxyUser();
  SSL.TimeOut = web_services.TimeOut();
  SSL.TimeOutPorThread = web_services.TimeOutPorThread();
  SSL.SetSSLCryptLib(Configuracoes.Geral.SSLCryptLib());
  SSL.SetSSLHttpLib(Configuracoes.Geral.SSLHttpLib());
  SSL.SetSSLXmlSignLib(Configuracoes.Geral.SSLXmlSignLib());
  // Reading it now fixes the override file's default name with the table name of this moment.
  Configuracoes.Arquivos.IniServicos();
}

bool TZarqDFe::Gravar(std::string_view nome_arquivo, std::string_view conteudo_xml, std::string_view path,
                      bool conteudo_eh_utf8) {
  try {
    std::string folder, name, extension;
    ParseNomeArquivo(nome_arquivo, folder, name, extension);
    name += extension;
    if (name.empty()) throw EZarqDFeException("Nome de arquivo não informado");
    if (folder.empty()) folder = path;
    if (folder.empty()) folder = Configuracoes.Arquivos.PathSalvar();
    folder = PathWithDelim(folder);

    std::string content = FastStringReplace(conteudo_xml, "<-><->", "");
    // Exactly one declaration: a text that has none gets the UTF-8 one, any other declaration is replaced by it.
    content = conteudo_eh_utf8 && !XmlEhUTF8(content) ? std::string(kUtf8Declaration) + RemoverDeclaracaoXML(content)
                                                      : ConverteXMLtoUTF8(content);
    platform::CreateDirectories(folder);
    platform::ReplaceFile(folder + name, content);
    return true;
  } catch (const std::exception& e) {
    GerarException("Erro ao salvar.", &e);
    return false;
  }
}

void TZarqDFe::EnviarEmail(std::string_view para, std::string_view assunto, const std::vector<std::string>& mensagem,
                           const std::vector<std::string>& cc, const std::vector<std::string>& anexos,
                           std::optional<std::string_view> stream, std::string_view nome_arq,
                           const std::vector<std::string>& reply_to, const std::vector<std::string>& bcc) {
  TZarqMail* mail = MAIL;
  if (!mail) throw EZarqDFeException("Componente ZarqMail não associado");
  mail->Clear();
  mail->AddAddress(para);
  mail->Subject = assunto;
  if (!mensagem.empty()) {
    mail->Body = mensagem;
    // The plain alternative is the same text without its tags, which may span lines.
    std::string text;
    for (const std::string& line : mensagem) text += (text.empty() ? "" : "\n") + line;
    mail->AltBody = Split('\n', StripHTML(text));
  }
  mail->ClearAttachments();
  if (stream) {
    const std::string bytes(*stream);
    mail->AddAttachment(&bytes, nome_arq, adAttachment);
  }
  for (const std::string& file : anexos) mail->AddAttachment(std::string_view(file), {}, adAttachment);
  for (const std::string& address : cc) mail->AddCC(address);
  for (const std::string& address : bcc) mail->AddBCC(address);
  for (const std::string& address : reply_to) mail->AddReplyTo(address);
  mail->Send();
}

void TZarqDFe::FazerLog(std::string_view msg, bool& tratado) {
  tratado = false;
  if (!msg.empty() && OnGerarLog) OnGerarLog(msg, tratado);
}

void TZarqDFe::GerarException(std::string_view msg, const std::exception* cause) {
  std::string message(msg);
  // A message of its own goes first, on a line of its own; without one the cause is the whole message.
  if (cause) message += (message.empty() ? "" : "\r\n") + ErrorMessage(*cause);
  bool tratado = false;
  FazerLog("ERRO: " + message, tratado);
  if (!tratado) throw EZarqDFeException(message);
}

// The service table ----------------------------------------------------------------------------------------------

void TZarqDFe::LerParamsIni(bool apenas_se_nao_lido) {
  if (apenas_se_nao_lido && service_table_loaded_) return;
  TWebServicesConf& web_services = Configuracoes.WebServices;
  if (web_services.Params.empty()) web_services.LerParams();
  std::string text;
  for (const std::string& line : web_services.Params) text.append(line).append("\n");
  service_table_.SetText(text);
  service_table_loaded_ = true;
}

void TZarqDFe::LerServicoChaveDeParams(std::string_view nome_sessao, std::string_view nome_servico, double& versao,
                                       std::string& url) {
  url.clear();
  const double wanted = versao;
  LerParamsIni(true);
  if (!service_table_.SectionExists(nome_sessao)) return;

  const std::string base = UpperLatin1(nome_servico) + "_";
  std::string key = base + VersionText(wanted);
  double found = 0;
  if (!service_table_.ReadString(nome_sessao, key).empty()) {
    found = wanted;
  } else {
    // The highest version that does not exceed the wanted one; of two keys of one version the first counts.
    for (const IniFile::Entry& entry : service_table_.ReadSection(nome_sessao)) {
      const std::string upper = UpperLatin1(entry.key);
      if (!upper.starts_with(base)) continue;
      const double version = StringToFloatDef(upper.substr(base.size()), 0);
      if (version > found && version <= wanted) {
        found = version;
        key = entry.key;
      }
    }
  }
  versao = found;
  url = service_table_.ReadString(nome_sessao, found > 0 ? key : std::string(nome_servico));
}

void TZarqDFe::LerServicoDeParams(std::string_view modelo_dfe, std::string_view uf, TkfnTipoAmbiente tipo_ambiente,
                                  std::string_view nome_servico, double& versao, std::string& url, std::string& servico,
                                  std::string& soap_action) {
  if (modelo_dfe.empty()) throw EZarqDFeException("ModeloDFe não pode ser vazio");
  if (uf.empty()) throw EZarqDFeException("UF não pode ser vazia");

  const std::string& resource = Configuracoes.WebServices.ResourceName;
  const auto quoted = [](std::string_view text) { return "\"" + std::string(text) + "\""; };
  std::string section =
      std::string(modelo_dfe) + "_" + std::string(uf) + "_" + (tipo_ambiente == taProducao ? "P" : "H");
  double version = versao;
  // The address, then the namespace and the action from the sections that this one names, all from one version.
  const auto look_up = [&] {
    LerServicoChaveDeParams(section, nome_servico, version, url);
    const auto named_section = [&](std::string_view key) {
      return service_table_.SectionExists(section) ? service_table_.ReadString(section, key) : std::string();
    };
    const std::string wsdl = named_section("WSDL");
    const std::string action = named_section("SoapAction");
    LerServicoChaveDeParams(wsdl, nome_servico, version, servico);
    LerServicoChaveDeParams(action, nome_servico, version, soap_action);
  };
  look_up();

  std::string visited;
  while (url.empty()) {
    if (!section.empty()) {
      if (visited.find(section) != std::string::npos) {
        throw EZarqDFeException("Redirecionamento circular detectado: Sessão " + quoted(section) + " no arquivo " +
                                quoted(resource));
      }
      visited += ";" + section;
    }
    if (!service_table_.SectionExists(section)) {
      throw EZarqDFeException("Sessão " + quoted(section) + ", não encontrada no arquivo " + quoted(resource));
    }
    const std::string next = service_table_.ReadString(section, "Usar");
    if (next.empty()) {
      throw EZarqDFeException("URL para o serviço " + quoted(nome_servico) + " não encontrada na sessão " +
                              quoted(section) + " no arquivo " + quoted(resource));
    }
    section = next;
    version = versao;
    look_up();
  }

  // A schema file present for the service decides the version over the table's entry.
  if (const std::string schema = NomeServicoToNomeSchema(nome_servico); !schema.empty()) {
    double schema_version = versao;
    std::string schema_file;
    AchaArquivoSchema(schema, schema_version, schema_file);
    if (schema_version > 0) version = schema_version;
  }
  if (version > 0) versao = version;
}

void TZarqDFe::LerServicoDeParams(std::string_view modelo_dfe, std::string_view uf, TkfnTipoAmbiente tipo_ambiente,
                                  std::string_view nome_servico, double& versao, std::string& url) {
  std::string servico, soap_action;
  LerServicoDeParams(modelo_dfe, uf, tipo_ambiente, nome_servico, versao, url, servico, soap_action);
}

double TZarqDFe::LerVersaoDeParams(std::string_view modelo_dfe, std::string_view uf, TkfnTipoAmbiente tipo_ambiente,
                                   std::string_view nome_servico, double versao_base) {
  std::string url;
  LerServicoDeParams(modelo_dfe, uf, tipo_ambiente, nome_servico, versao_base, url);
  return versao_base;
}

std::string TZarqDFe::LerURLDeParams(std::string_view modelo_dfe, std::string_view uf, TkfnTipoAmbiente tipo_ambiente,
                                     std::string_view nome_servico, double versao_base) {
  std::string url;
  LerServicoDeParams(modelo_dfe, uf, tipo_ambiente, nome_servico, versao_base, url);
  return url;
}

// Schema files -----------------------------------------------------------------------------------------------------

const std::vector<std::string>& TZarqDFe::SchemaFiles() {
  const std::string folder = Configuracoes.Arquivos.PathSchemas();
  if (folder != schema_folder_) {
    schema_files_.clear();
    schema_folder_ = folder;
  }
  if (schema_files_.empty()) {
    FindFiles(folder + "*.xsd", schema_files_, false, fstFileName);
    if (schema_files_.empty()) {
      throw EZarqDFeException("Nenhum arquivo de Schema encontrado na pasta: \r\n" + platform::DisplayPath(folder));
    }
  }
  return schema_files_;
}

void TZarqDFe::AchaArquivoSchema(std::string_view nome_schema, double& versao, std::string& arq_schema) {
  if (nome_schema.empty()) return;
  double best = 0;
  arq_schema.clear();
  const std::vector<std::string>& files = SchemaFiles();

  const std::string stem = std::string(nome_schema) + "_v";
  const std::string wanted =
      versao == 0 ? std::string(nome_schema) + ".xsd" : stem + VersaoSchemaDoubleToString(versao) + ".xsd";
  const auto exact = std::find_if(files.begin(), files.end(), [&](const auto& f) { return SameText(f, wanted); });
  std::string chosen;
  if (exact != files.end()) {
    chosen = *exact;
    best = versao;
  } else if (versao > 0) {
    for (const std::string& file : files) {
      if (!file.starts_with(stem)) continue;
      const double version = VersaoSchemaStringToDouble(ExtrairVersaoNomeArquivoSchema(file));
      if (version > 0 && version > best && version <= versao) {
        best = version;
        chosen = file;
      }
    }
  }
  versao = best;
  if (!chosen.empty()) arq_schema = schema_folder_ + chosen;
}

std::string TZarqDFe::ExtrairVersaoNomeArquivoSchema(std::string_view arq_schema) const {
  const std::size_t start = arq_schema.find("_v");
  if (start == std::string_view::npos) return {};
  const std::string_view rest = arq_schema.substr(start + 2);
  return std::string(rest.substr(0, rest.find(".xsd")));
}

std::string TZarqDFe::VersaoSchemaDoubleToString(double versao) const {
  return versao > 0 ? VersionText(versao) : std::string();
}

double TZarqDFe::VersaoSchemaStringToDouble(std::string_view versao) const { return StringToFloatDef(versao, 0); }

}  // namespace tarvo
