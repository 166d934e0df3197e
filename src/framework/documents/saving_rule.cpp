#include "framework/documents/saving_rule.h"

#include <exception>
#include <string>

#include "foundation/core/files.h"
#include "foundation/xml/element.h"
#include "framework/component/dfe_component.h"
#include "platform/file_system.h"

namespace tarvo {
namespace {

// The DigestValue of the document's own signature: the first one outside the protocol, which may carry the
// authority's signature of its own.
std::string DocumentDigest(std::string_view xml, std::string_view protocol) {
  const std::string_view prot = CutElement(xml, protocol);
  std::string without(xml);
  if (!prot.empty()) without.erase(static_cast<std::size_t>(prot.data() - xml.data()), prot.size());
  return XmlElement::Document(without).Find("Signature").Find("SignedInfo").Find("Reference").Text("DigestValue");
}

// The file's text; empty when there is none or it cannot be read.
std::string StoredText(std::string_view path) {
  if (path.empty() || !platform::FileExists(path)) return {};
  try {
    return platform::ReadWholeFile(path);
  } catch (const std::exception&) {
    return {};
  }
}

// Whether the text holds the authoriser's protocol element, whatever its namespace prefix.
bool HoldsProtocol(std::string_view xml, std::string_view protocol_element) {
  return !CutElement(xml, protocol_element).empty();
}

// Whether the text is a processed document whose protocol belongs to its signature: the protocol's digVal is the
// DigestValue of the document's own signature (not of one inside the protocol).
bool ProtocolBelongsToSignature(std::string_view xml, const StoredDocumentNames& names) {
  const XmlElement protocol = XmlElement::Document(xml).Find(names.protocol);
  if (!protocol) return false;
  const std::string dig_val = protocol.Find("infProt").Text("digVal");
  return !dig_val.empty() && dig_val == DocumentDigest(xml, names.protocol);
}

}  // namespace

bool MayReplaceDocument(std::string_view path, std::string_view new_text, const StoredDocumentNames& names) {
  const std::string stored = StoredText(path);
  if (stored == new_text || !HoldsProtocol(stored, names.protocol)) return true;
  if (!ProtocolBelongsToSignature(new_text, names)) return false;
  const std::string_view signed_part = CutElement(new_text, names.signed_element);
  return !signed_part.empty() && signed_part == CutElement(stored, names.signed_element);
}

bool MaySaveSigned(std::string_view path, const StoredDocumentNames& names) {
  return !HoldsProtocol(StoredText(path), names.protocol);
}

bool SaveDocument(TZarqDFe& component, const std::string& path, const std::string& text,
                  const StoredDocumentNames& names) {
  if (!MayReplaceDocument(path, text, names)) {
    component.GerarException("O documento processado não foi substituído pelo não processado: " + path);
    return false;
  }
  return component.Gravar(path, text);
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
