// The one rule for replacing a stored fiscal document: a processed document is never replaced by an unprocessed one.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tarvo {

class TZarqDFe;

// Whether the text holds the authoriser's protocol element (`protocol_element`: "protCTe", "protMDFe").
bool HoldsProtocol(std::string_view xml, std::string_view protocol_element);

// Whether `new_text` may replace the file `path`: always, unless the file holds a protocol and the new text does
// not. A file that cannot be read counts as absent.
bool MayReplaceDocument(std::string_view path, std::string_view new_text, std::string_view protocol_element);

// Saves `text` as `path` through the component's Gravar, unless that would replace a processed document by an
// unprocessed one: that is reported through GerarException, "O documento processado não foi substituído pelo não
// processado: " and the path. False when the log handler took the failure.
bool SaveDocument(TZarqDFe& component, const std::string& path, const std::string& text,
                  std::string_view protocol_element);

// The full name of a document's file: `nome_arquivo`, or `default_name()` when it is empty, keeps a folder of its
// own; else it goes into `path_arquivo`, or `default_folder()` when that is empty.
std::string DocumentFileName(std::string_view nome_arquivo, std::string_view path_arquivo,
                             const std::function<std::string()>& default_name,
                             const std::function<std::string()>& default_folder);

}  // namespace tarvo
