#include "framework/report/dfe_report.h"

#include <cmath>

#include "foundation/core/files.h"
#include "foundation/text/numbers.h"
#include "foundation/text/strings.h"
#include "platform/regional_formats.h"

namespace tarvo {

namespace {

// The position after the last folder delimiter or drive colon; 0 when there is none.
std::size_t NameStart(std::string_view path) {
  const std::size_t last = path.find_last_of("\\/:");
  return last == std::string_view::npos ? 0 : last + 1;
}

bool HasExtension(std::string_view name) { return name.find('.') != std::string_view::npos; }

}  // namespace

std::string TZarqDFeReport::PathPDF() const {
  std::string result(Trim(path_pdf_));
  if (result.empty()) result = PathWithDelim(ApplicationPath() + "pdf");
  if (UsaSeparadorPathPDF) result = PathWithDelim(GetSeparadorPathPDF(result));
  return result;
}

void TZarqDFeReport::SetPathPDF(std::string_view value) {
  if (value == path_pdf_) return;
  std::string folder(Trim(value));
  std::string name;
  const std::size_t start = NameStart(folder);
  if (HasExtension(std::string_view(folder).substr(start))) {
    name = folder.substr(start);
    folder.resize(start);
  }
  if (!folder.empty()) path_pdf_ = PathWithDelim(folder);
  if (!name.empty()) SetNomeDocumento(name);
}

void TZarqDFeReport::SetNomeDocumento(std::string_view value) {
  if (value == nome_documento_) return;
  std::string name(Trim(value));
  const std::size_t start = NameStart(name);
  if (start > 0) {
    path_pdf_ = PathWithDelim(std::string_view(name).substr(0, start));
    name.erase(0, start);
  }
  if (name.empty()) return;
  if (!HasExtension(name)) name += ".pdf";
  nome_documento_ = name;
}

std::vector<std::string> TZarqDFeReport::ArquivosPDF() const {
  std::vector<std::string> files;
  for (const std::string& line : Split('\n', arquivo_pdf_)) {
    const std::string_view name = Trim(line);
    if (!name.empty()) files.emplace_back(name);
  }
  return files;
}

void TZarqDFeReport::SetNumCopias(int value) {
  if (value >= 0) num_copias_ = value;
}

std::string TZarqDFeReport::FormatarQuantidade(double valor, bool forcar_decimais) const {
  if (valor - std::trunc(valor) <= 0 && !forcar_decimais)
    return FloatToString(valor, platform::UserRegionalFormats().decimal_separator);
  const std::string mask =
      CasasDecimais.Formato == tdetMascara ? CasasDecimais.MaskqCom : FloatMask(CasasDecimais.qCom(), true);
  return FormatFloatBr(valor, mask);
}

std::string TZarqDFeReport::FormatarValorUnitario(double valor) const {
  const std::string mask =
      CasasDecimais.Formato == tdetMascara ? CasasDecimais.MaskvUnCom : FloatMask(CasasDecimais.vUnCom(), true);
  return FormatFloatBr(valor, mask);
}

}  // namespace tarvo
