#include "framework/documents/saving_rule.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>

#include "foundation/core/errors.h"
#include "foundation/core/files.h"
#include "foundation/text/strings.h"
#include "foundation/xml/element.h"
#include "foundation/xml/escape.h"
#include "foundation/xml/namespaces.h"
#include "foundation/xml/signature.h"
#include "foundation/xml/xml_text.h"
#include "framework/component/dfe_component.h"
#include "framework/documents/kept_documents.h"
#include "framework/documents/registered_store.h"
#include "framework/security/xml_document.h"
#include "platform/file_system.h"

namespace tarvo {

std::string SignedId(std::string_view text, const StoredDocumentNames& names) {
  return XmlElement::Document(text).Find(names.shape.signed_element).Attribute("Id");
}

bool HoldsProtocol(std::string_view text, const StoredDocumentNames& names) {
  return !CutElement(text, names.protocol).empty();
}

bool SameStoredText(std::string_view stored, std::string_view text) {
  return Trim(RemoverDeclaracaoXML(stored)) == Trim(RemoverDeclaracaoXML(text));
}

std::optional<std::string> StoredText(std::string_view path, std::string& error) {
  error.clear();
  if (path.empty()) return std::nullopt;
  if (!platform::FileExists(path)) {
    // Something else by that name is there, and is no document that may be replaced either.
    if (platform::DirectoryExists(path)) error = "Há uma pasta com esse nome";
    return std::nullopt;
  }
  try {
    return platform::ReadWholeFile(path);
  } catch (const std::exception& e) {
    // The caller names the file: the system's words alone follow it.
    error = ErrorMessage(e);
    const std::string subject = " (" + platform::DisplayPath(path) + ")";
    if (error.ends_with(subject)) error.resize(error.size() - subject.size());
    return std::nullopt;
  }
}

std::string UnreadableDocument(std::string_view path, std::string_view error) {
  return "O documento armazenado não pôde ser lido: " + platform::DisplayPath(path) + "\r\n" + std::string(error);
}

std::string StoreAsJudged(TZarqDFe& component, const std::string& path, const std::string& text,
                          const std::function<StoreVerdict()>& judge) {
  try {
    const StoreVerdict verdict = judge();
    switch (verdict.outcome) {
      case StoreVerdict::kKeep:
        return {};
      case StoreVerdict::kRefuse:
        return verdict.reason;
      case StoreVerdict::kWrite:
        break;
    }
    // Gravar reports through the component's handler: with one that takes the report, only its result is known.
    if (!component.Gravar(path, text)) return "Erro ao salvar: " + platform::DisplayPath(path);
    return {};
  } catch (const std::exception& e) {
    return ErrorMessage(e);
  }
}

bool HoldsItsOwnProtocol(std::string_view text, const StoredDocumentNames& names) {
  const XmlElement info = XmlElement::Document(text).Find(names.protocol).Child("infProt");
  if (!info) return false;
  const std::string id = SignedId(text, names);
  const std::string key = info.Text("ch" + std::string(names.family));
  if (key.empty() || id != std::string(names.family) + key) return false;
  const std::string dig_val = info.Text("digVal");
  if (dig_val.empty()) return false;
  const std::optional<std::string> digest = SignedElementDigest(text, names.shape);
  return digest && *digest == dig_val;
}

std::string ProtocolSignatureError(std::string_view text, const StoredDocumentNames& names) {
  const xmldsig::ParseResult parsed = xmldsig::ParseXml(text);
  xmlNode* root = parsed.doc ? xmlDocGetRootElement(parsed.doc.get()) : nullptr;
  if (!root) return "XML inválido: " + parsed.message;
  const std::string protocol_name(names.protocol);
  // The protocol whose key and digVal the rule reads is the one whose signature is judged.
  for (std::string_view name : {names.protocol, std::string_view("infProt"), std::string_view("Signature")}) {
    if (!ReadAlike(text, root, name)) return "O elemento " + std::string(name) + " não se lê de um só modo no XML";
  }
  std::size_t protocols = 0;
  for (XmlElements all = XmlElement::Document(text).FindAll(names.protocol); all.Next();) ++protocols;
  xmlNode* protocol = xmldsig::LookUpNode(root, names.protocol);
  if (protocols != 1 || !protocol) {
    return "O XML deve conter um único " + protocol_name + "; contém " + std::to_string(protocols);
  }
  return OptionalSignatureError(parsed.doc.get(), protocol, "infProt");
}

std::string ProtocolForm(std::string_view protocol, const StoredDocumentNames& names, std::string& error) {
  error.clear();
  std::vector<std::string> forms{std::string(protocol)};
  const std::string standalone = StandaloneElement(protocol, names.name_space);
  // A protocol that is no XML on its own (an entity of the reply's DOCTYPE in it, say) has no signature to judge: the
  // saving rule refuses the document for its form.
  if (!xmldsig::ParseXml(standalone).doc) return forms.front();
  if (const XmlElement root = XmlElement::Document(standalone).Child(names.protocol)) {
    std::string rebuilt = "<" + std::string(names.protocol) + " xmlns=\"" + std::string(names.name_space) + "\"";
    const std::string versao = root.Attribute("versao");
    if (!versao.empty()) rebuilt += " versao=\"" + EscapeXml(versao) + "\"";
    rebuilt += ">";
    for (const XmlElement& child : root.Children()) {
      rebuilt += ElementForParent(standalone, child.Raw(), names.name_space);
    }
    forms.push_back(rebuilt + "</" + std::string(names.protocol) + ">");
  }
  for (const std::string& form : forms) {
    // Judged as it will stand in the processed document, whose root declares the family's namespace as default.
    const std::string reason = ProtocolSignatureError(StandaloneElement(form, names.name_space), names);
    if (reason.empty()) {
      error.clear();
      return form;
    }
    if (error.empty()) error = "a assinatura do protocolo não confere.\r\n" + reason;
  }
  return forms.front();
}

StoreVerdict JudgeStore(std::string_view path, std::string_view text, const StoredDocumentNames& names) {
  const std::string where = platform::DisplayPath(path);
  std::string error;
  const std::optional<std::string> stored = StoredText(path, error);
  if (!error.empty()) {
    return {StoreVerdict::kRefuse,
            "O documento armazenado não pôde ser lido e não foi substituído: " + where + "\r\n" + error};
  }
  if (stored && SameStoredText(*stored, text)) return {StoreVerdict::kKeep, {}};
  if (stored && HoldsItsOwnProtocol(*stored, names)) {
    return {StoreVerdict::kKeep, "O documento autorizado armazenado não é substituído: " + where};
  }
  if (stored && HoldsProtocol(*stored, names) &&
      !(HoldsItsOwnProtocol(text, names) && SignedId(text, names) == SignedId(*stored, names))) {
    return {StoreVerdict::kKeep, "O documento processado não foi substituído pelo não processado: " + where};
  }
  if (HoldsProtocol(text, names)) {
    const std::string refused =
        "O documento " + OnlyNumber(SignedId(text, names)) + " não foi armazenado como processado: ";
    // A text that does not read as one signed document (a reply's entity left undefined, say) is refused for its
    // form: its signature was never what failed.
    const std::string structure = DocumentStructureError(text, names.shape);
    if (!structure.empty())
      return {StoreVerdict::kRefuse, refused + "o XML não tem a forma de um documento.\r\n" + structure};
    const std::string signature = DocumentSignatureError(text, names.shape);
    if (!signature.empty()) {
      return {StoreVerdict::kRefuse, refused + "sua assinatura não confere.\r\n" + signature};
    }
    // Signed again after a change, or by anyone else, a document keeps a verifying signature: only the protocol's
    // key and digest say that the authority received this very content.
    if (!HoldsItsOwnProtocol(text, names)) {
      return {StoreVerdict::kRefuse, refused +
                                         "o protocolo não é o deste documento (a chave ou o digVal do protocolo "
                                         "não é o do documento assinado)."};
    }
    // The authority's own signature of its protocol, when it signed one, holds as well: a reply that rewrote the
    // protocol after it was signed leaves a document that no verifier takes.
    const std::string protocol_signature = ProtocolSignatureError(text, names);
    if (!protocol_signature.empty()) {
      return {StoreVerdict::kRefuse, refused + "a assinatura do protocolo não confere.\r\n" + protocol_signature};
    }
  }
  return {StoreVerdict::kWrite, {}};
}

bool StoreDocument(TZarqDFe& component, const std::string& path, const std::string& text,
                   const StoredDocumentNames& names, bool report_kept) {
  const StoreVerdict verdict = JudgeStore(path, text, names);
  switch (verdict.outcome) {
    case StoreVerdict::kWrite:
      // A signed document that may have reached the authority is kept aside rather than lost to another one.
      return KeepReplacedDocument(component, path, text, names) && component.Gravar(path, text);
    case StoreVerdict::kKeep:
      if (!report_kept || verdict.reason.empty()) return true;
      component.GerarException(verdict.reason);
      return false;
    case StoreVerdict::kRefuse:
      component.GerarException(verdict.reason);
      return false;
  }
  return false;
}

bool CompleteStoredDocument(TZarqDFe& component, const std::vector<std::string>& candidates, const JoinProtocol& build,
                            const StoredDocumentNames& names, std::string_view dig_val, std::string* notice) {
  // The text the protocol attests, in whichever folder signing stored it or kept beside it.
  const AttestedSearch search = FindAttestedDocument(candidates, dig_val, names);
  if (search.found == AttestedSearch::kProcessed) return false;
  if (search.found == AttestedSearch::kNone) {
    if (!search.unreadable.empty()) {
      component.GerarException(search.unreadable);
    } else if (!search.any) {
      std::string where;
      for (const std::string& path : candidates) where += (where.empty() ? "" : ", ") + platform::DisplayPath(path);
      component.GerarException("nenhum documento desta chave foi encontrado (" + where + ")");
    } else {
      component.GerarException("nenhum documento desta chave armazenado é o que o protocolo atesta (digVal " +
                               std::string(dig_val) + ")" + (search.broken.empty() ? "" : "\r\n" + search.broken));
    }
    return false;
  }
  std::string processed;
  std::string why;
  if (!build(search.text, processed, why)) {
    component.GerarException("O protocolo não pôde ser juntado ao documento armazenado " +
                             platform::DisplayPath(search.path) + ":\r\n" + why);
    return false;
  }
  const bool stored_processed =
      StoreDocument(component, search.path, processed, names, false) && HoldsProtocol(processed, names);
  if (stored_processed && notice && search.other_signed) *notice = OtherDocumentAuthorised(search.path);
  return stored_processed;
}

std::vector<std::string> StoredDocumentCandidates(std::string_view key, std::string_view file_name,
                                                  const std::function<std::string(DateTime)>& folder_of) {
  std::vector<DateTime> dates{DateTime::Now()};
  const int month = (key[4] - '0') * 10 + (key[5] - '0');
  if (month >= 1 && month <= 12)
    dates.push_back(DateTime::Encode(2000 + (key[2] - '0') * 10 + (key[3] - '0'), month, 1));
  std::vector<std::string> candidates;
  for (const DateTime date : dates) {
    const std::string path = PathWithDelim(folder_of(date)) + std::string(file_name);
    if (std::find(candidates.begin(), candidates.end(), path) == candidates.end()) candidates.push_back(path);
  }
  return candidates;
}

std::string DocumentFileName(std::string_view nome_arquivo, std::string_view path_arquivo,
                             const std::function<std::string()>& default_name,
                             const std::function<std::string()>& default_folder) {
  std::string nome = nome_arquivo.empty() ? default_name() : std::string(nome_arquivo);
  std::string folder, name, extension;
  ParseNomeArquivo(nome, folder, name, extension);
  if (!folder.empty()) return nome;
  return (path_arquivo.empty() ? default_folder() : PathWithDelim(path_arquivo)) + nome;
}

}  // namespace tarvo
