/*
 * Builds the folders in which documents, downloads and events are saved, and supplies default
 * locations for schemas and the service table. GetPath does the central work: it starts from a
 * base folder and appends one level for each entry of OrdenacaoPath, which it fills from the flags
 * when it is empty. The download and event methods only choose another base or literal and then go
 * through it. Several getters store the default they compute, so reading a path early fixes it for
 * later calls.
 */
#include "framework/config/file_settings.h"

#include <array>

#include "foundation/core/files.h"
#include "foundation/text/strings.h"
#include "framework/component/dfe_component.h"
#include "framework/config/configuration.h"
#include "platform/file_system.h"

namespace tarvo {

namespace {

// Indexed by the value of TTagOrdenacaoPath, so the order must follow that enumeration: opIE is 5
// and finds "IE". A value outside the table makes at() throw std::out_of_range.
constexpr std::array<std::string_view, 6> kOrderNames{"(nenhum)", "CNPJ", "Modelo", "Data", "Literal", "IE"};

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

std::string_view TOrdenacaoPathItem::DisplayName() const { return kOrderNames.at(static_cast<std::size_t>(Item)); }

void TArquivosConf::Assign(const TArquivosConf& source) {
  SetPathSalvar(source.PathSalvar());
  SetPathSchemas(source.PathSchemas());
  SetIniServicos(source.IniServicos());
  Salvar = source.Salvar;
  AdicionarLiteral = source.AdicionarLiteral;
  SepararPorCNPJ = source.SepararPorCNPJ;
  SepararPorIE = source.SepararPorIE;
  SepararPorModelo = source.SepararPorModelo;
  SetSepararPorMes(source.SepararPorMes());
  SetSepararPorDia(source.SepararPorDia());
  DownloadDFe.Assign(source.DownloadDFe);
  // A list that the source has already filled comes along, and GetPath then follows it rather than
  // the flags copied above.
  OrdenacaoPath = source.OrdenacaoPath;
}

std::string TArquivosConf::FolderOrDefault(std::string& stored, std::string_view default_name) const {
  if (stored.empty() && Component()) stored = ApplicationPath() + std::string(default_name);
  stored = PathWithDelim(stored);
  return stored;
}

std::string TArquivosConf::PathSalvar() const { return FolderOrDefault(path_salvar_, "Docs"); }
std::string TArquivosConf::PathSchemas() const { return FolderOrDefault(path_schemas_, "Schemas"); }

std::string TArquivosConf::IniServicos() const {
  if (ini_servicos_.empty() && Component()) {
    // The table's name is taken at the first read; changing ResourceName afterwards does not
    // change the stored path.
    ini_servicos_ = ApplicationPath() + Configuration().WebServices.ResourceName + ".ini";
  }
  return ini_servicos_;
}

void TArquivosConf::SetSepararPorMes(bool value) {
  separar_por_mes_ = value;
  if (!value) separar_por_dia_ = false;
}

void TArquivosConf::SetSepararPorDia(bool value) {
  separar_por_dia_ = value;
  if (value) separar_por_mes_ = true;
}

// The levels come in this fixed order, and any of the three date flags adds a single opData.
// SepararPorCNPJ with days, for instance, gives opCNPJ, opData. With no flag set the list stays
// empty, and the next GetPath looks at the flags again.
void TArquivosConf::FillOrderFromFlags() {
  const std::pair<bool, TTagOrdenacaoPath> parts[] = {
      {SepararPorCNPJ, opCNPJ},      {SepararPorIE, opIE},
      {SepararPorModelo, opModelo},  {SepararPorAno || separar_por_mes_ || separar_por_dia_, opData},
      {AdicionarLiteral, opLiteral},
  };
  for (const auto& [wanted, part] : parts) {
    if (wanted) OrdenacaoPath.push_back({part});
  }
}

std::string TArquivosConf::AddDateFolders(std::string folder, DateTime data) const {
  const DateTime::Parts date = (data.IsZero() ? DateTime::Now() : data).Decode();
  const std::string year = IntToStrZero(date.year, 4);
  const std::string month = IntToStrZero(date.month, 2);
  if (SepararPorAno) folder = PathWithDelim(folder) + year;
  if (separar_por_mes_) {
    // The month carries the year when no year folder precedes it. For 5 March 2024 with days on,
    // the levels are 2024, 03, 05 with SepararPorAno and 202403, 05 without.
    folder = PathWithDelim(folder) + (SepararPorAno ? month : year + month);
    if (separar_por_dia_) folder = PathWithDelim(folder) + IntToStrZero(date.day, 2);
  }
  return folder;
}

std::string TArquivosConf::GetPath(std::string_view path, std::string_view literal, std::string_view cnpj,
                                   std::string_view ie, DateTime data, std::string_view modelo_descr) {
  std::string folder = path.empty() ? PathSalvar() : std::string(path);
  if (OrdenacaoPath.empty()) FillOrderFromFlags();

  for (const TOrdenacaoPathItem& part : OrdenacaoPath) {
    // Tested before the delimiter is added, which would hide the ending. A folder that already
    // ends in "Down" does not get a second "Down" below it.
    const bool ends_with_literal = EndsWith(folder, literal);
    folder = PathWithDelim(folder);
    switch (part.Item) {
      case opNenhum:
        break;
      case opCNPJ: {
        std::string digits = OnlyNumber(cnpj);
        // With neither an argument nor a component the level stays empty and adds no folder.
        if (digits.empty() && Component()) digits = OnlyNumber(Component()->SSL.CertCNPJ());
        folder += digits;
        break;
      }
      case opIE:
        folder += OnlyNumber(ie);
        break;
      case opModelo:
        if (!modelo_descr.empty()) {
          folder += modelo_descr;
        } else if (Component()) {
          folder += Component()->GetNomeModeloDFe();
        }
        break;
      case opData:
        folder = AddDateFolders(folder, data);
        break;
      case opLiteral:
        if (!literal.empty() && !ends_with_literal) folder += literal;
        break;
    }
  }

  platform::CreateDirectories(folder);
  return folder;
}

std::string TArquivosConf::DownloadBase(std::string_view xNome) {
  // The save folder is stored as the download folder on first use, so a later SetPathSalvar no
  // longer moves the downloads.
  if (DownloadDFe.PathDownload.empty()) DownloadDFe.PathDownload = PathSalvar();
  if (DownloadDFe.SepararPorNome && !xNome.empty()) {
    return PathWithDelim(DownloadDFe.PathDownload) + OnlyAlphaNum(xNome);
  }
  return DownloadDFe.PathDownload;
}

std::string TArquivosConf::GetPathDownload(std::string_view xNome, std::string_view cnpj, std::string_view ie,
                                           DateTime data) {
  // "Down" becomes a folder only where OrdenacaoPath holds opLiteral. No model is passed, so an
  // opModelo level takes the component's.
  return GetPath(DownloadBase(xNome), "Down", cnpj, ie, data);
}

std::string TArquivosConf::GetPathDownloadEvento(TkfnTpEvento tipo_evento, std::string_view xNome,
                                                 std::string_view cnpj, std::string_view ie, DateTime data) {
  return EventFolder(DownloadBase(xNome), tipo_evento, cnpj, ie, data);
}

std::string TArquivosConf::EventFolder(std::string_view path, TkfnTpEvento tipo_evento, std::string_view cnpj,
                                       std::string_view ie, DateTime data) {
  std::string folder = GetPath(path, "Evento", cnpj, ie, data);
  // The folder of the event type depends on AdicionarLiteral itself, not on OrdenacaoPath, and
  // lies below all the levels of GetPath. GetPath created only its own result, hence the second
  // creation.
  if (AdicionarLiteral) folder = PathWithDelim(folder) + TpEventoToDescStr(tipo_evento);
  platform::CreateDirectories(folder);
  return folder;
}

}  // namespace tarvo
