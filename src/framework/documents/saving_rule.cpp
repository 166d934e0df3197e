#include "framework/documents/saving_rule.h"

#include <exception>
#include <string>

#include "foundation/core/files.h"
#include "framework/component/dfe_component.h"
#include "platform/file_system.h"

namespace tarvo {

bool HoldsProtocol(std::string_view xml, std::string_view protocol_element) {
  const std::string open = "<" + std::string(protocol_element);
  for (std::size_t at = xml.find(open); at != std::string_view::npos; at = xml.find(open, at + 1)) {
    const std::size_t next = at + open.size();
    if (next < xml.size() && (xml[next] == '>' || xml[next] == ' ')) return true;
  }
  return false;
}

bool MayReplaceDocument(std::string_view path, std::string_view new_text, std::string_view protocol_element) {
  if (HoldsProtocol(new_text, protocol_element)) return true;
  if (path.empty() || !platform::FileExists(path)) return true;
  try {
    return !HoldsProtocol(platform::ReadWholeFile(path), protocol_element);
  } catch (const std::exception&) {
    return true;
  }
}

bool SaveDocument(TZarqDFe& component, const std::string& path, const std::string& text,
                  std::string_view protocol_element) {
  if (!MayReplaceDocument(path, text, protocol_element)) {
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
