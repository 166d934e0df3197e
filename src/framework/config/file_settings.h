#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/codes/event_types.h"
#include "foundation/values/date_time.h"
#include "framework/config/settings_group.h"

namespace tarvo {

// One level of sub-folders in a save path.
enum TTagOrdenacaoPath : int { opNenhum, opCNPJ, opModelo, opData, opLiteral, opIE };

struct TOrdenacaoPathItem {
  std::string_view DisplayName() const;

  TTagOrdenacaoPath Item = opNenhum;
};

using TOrdenacaoPath = std::vector<TOrdenacaoPathItem>;

struct TDownloadConf {
  void Assign(const TDownloadConf& source) { *this = source; }

  std::string PathDownload;  // empty: the save folder
  bool SepararPorNome = false;
};

// Where files are saved and where the schemas and the service table are found.
class TArquivosConf : public SettingsGroup {
 public:
  using SettingsGroup::SettingsGroup;

  // Copies everything but SepararPorAno; the source's default folders arrive as explicit values.
  void Assign(const TArquivosConf& source);

  // The group's keys of the configuration's INI form (framework/ini/configuration_ini.cpp). A document kind that
  // adds keys overrides both and calls these first.
  virtual void GravarIni(IniFile& ini) const;
  virtual void LerIni(const IniFile& ini);

  // Both read with a trailing delimiter. The defaults are Docs and Schemas beside the host executable.
  std::string PathSalvar() const;
  void SetPathSalvar(std::string_view value) { path_salvar_ = value; }
  std::string PathSchemas() const;
  void SetPathSchemas(std::string_view value) { path_schemas_ = value; }
  // The file that replaces the built-in service table; by default the table's name + ".ini" beside the host.
  std::string IniServicos() const;
  void SetIniServicos(std::string_view value) { ini_servicos_ = value; }

  // A day folder needs a month folder: each setter keeps that true.
  bool SepararPorMes() const { return separar_por_mes_; }
  void SetSepararPorMes(bool value);
  bool SepararPorDia() const { return separar_por_dia_; }
  void SetSepararPorDia(bool value);

  // The save folder of one document, created if need be: `path` (PathSalvar when empty) followed by the sub-folders
  // of OrdenacaoPath. An empty CNPJ stands for the certificate's, a zero date for today, an empty model for the
  // component's.
  virtual std::string GetPath(std::string_view path, std::string_view literal, std::string_view cnpj = {},
                              std::string_view ie = {}, DateTime data = {}, std::string_view modelo_descr = {});
  std::string GetPathDownload(std::string_view xNome = {}, std::string_view cnpj = {}, std::string_view ie = {},
                              DateTime data = {});
  std::string GetPathDownloadEvento(TkfnTpEvento tipo_evento, std::string_view xNome = {}, std::string_view cnpj = {},
                                    std::string_view ie = {}, DateTime data = {});

  bool Salvar = true;
  bool AdicionarLiteral = false;
  bool SepararPorCNPJ = false;
  bool SepararPorIE = false;
  bool SepararPorModelo = false;
  bool SepararPorAno = false;
  // Filled from the flags by the first GetPath that finds it empty, and then kept whatever the flags say.
  TOrdenacaoPath OrdenacaoPath;
  TDownloadConf DownloadDFe;

 protected:
  // The created folder for events of one type under `path`.
  std::string EventFolder(std::string_view path, TkfnTpEvento tipo_evento, std::string_view cnpj, std::string_view ie,
                          DateTime data);

 private:
  std::string FolderOrDefault(std::string& stored, std::string_view default_name) const;
  void FillOrderFromFlags();
  std::string AddDateFolders(std::string folder, DateTime data) const;
  std::string DownloadBase(std::string_view xNome);

  // A default is stored when it is first read.
  mutable std::string path_salvar_;
  mutable std::string path_schemas_;
  mutable std::string ini_servicos_;
  bool separar_por_mes_ = false;
  bool separar_por_dia_ = false;
};

}  // namespace tarvo
