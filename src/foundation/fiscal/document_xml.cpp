/*
 * Cuts one element out of a document's text by string search and puts the text's XML declaration
 * back in front of it.
 */
#include "foundation/fiscal/document_helpers.h"
#include "foundation/text/strings.h"
#include "foundation/xml/xml_text.h"

namespace tarvo {

std::string ObterDFeXML(std::string_view AXML, std::string_view Grupo, std::string_view NameSpace) {
  const std::string declaration = ObtemDeclaracaoXML(AXML);
  const std::string start = "<" + std::string(Grupo) + " xmlns", end = "</" + std::string(Grupo) + ">";
  std::string element;
  const std::string written = RetornarConteudoEntre(AXML, start, end);
  if (!written.empty()) {
    // The search gives what lies between the two markers, so both are put back around it.
    element = start + written + end;
  } else {
    // Reached when no start tag has xmlns as its first attribute; the rebuilt tag carries that
    // attribute alone.
    const std::string content = SeparaDados(AXML, Grupo);
    if (!content.empty()) {
      element = "<" + std::string(Grupo) + " xmlns=\"" + std::string(NameSpace) + "\">" + content + end;
    }
  }
  return element.empty() ? std::string() : declaration + element;
}

}  // namespace tarvo
