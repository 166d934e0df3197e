// TGerador: writes XML by appending to one text, and collects what is wrong with the values as alerts.
//
//   g.wGrupo("ide", "#004");
//   g.wCampo(tcInt, "#005", "cUF", 2, 2, 1, ide.cUF, "Código do UF");
//   g.wLista({"infPercurso", "#023", 25}, ide.infPercurso, [&](const auto& item) { g.wCampo(...); });
//   g.wGrupo("/ide");
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/xml/escape.h"
#include "foundation/xml/field_value.h"

namespace tarvo {

enum TkfnFormatoGravacao : int { fgXML, fgTXT };

inline constexpr std::string_view kAlertNoValue = "Nenhum valor informado";
inline constexpr std::string_view kAlertTooShort = "Tamanho menor que o mínimo permitido";
inline constexpr std::string_view kAlertTooLong = "Tamanho maior que o máximo permitido";
inline constexpr std::string_view kAlertInvalid = "Conteúdo inválido";
inline constexpr std::string_view kAlertTooMany = "Número de ocorrências maior que o máximo permitido - Máximo ";
inline constexpr std::string_view kAlertFileNotFound = "Arquivo não encontrado";
inline constexpr std::string_view kDefaultAlertFormat = "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.";

inline constexpr int kCountryBrazil = 1058;

struct TGeradorOpcoes {
  char DecimalChar = '.';
  bool SomenteValidar = false;  // wCampo alerts but writes nothing
  bool IdentarXML = false;
  bool RetirarEspacos = true;
  bool RetirarAcentos = true;
  int TamanhoIdentacao = 3;
  bool SuprimirDecimais = false;          // whole values are written without decimals
  bool TagVaziaNoFormatoResumido = true;  // <a/> rather than <a></a>
  std::string FormatoAlerta{kDefaultAlertFormat};
  std::string QuebraLinha;  // what a line break in a value becomes
};

// A repeated group and how many of it the layout allows.
struct ListLayout {
  std::string_view tag;
  std::string_view id;
  int limit = 0;                      // 0: no limit
  std::string_view description = {};  // of the alert
  std::string_view alert_id = {};     // when it is not `id`
  std::string_view limit_text = {};   // when it is not `limit` in decimal
};

// No value stops the writing: an over-long one is written whole. The generator never clears its alerts by itself.
class TGerador {
 public:
  std::string ArquivoFormatoXML;
  std::vector<std::string> ListaDeAlertas;
  TGeradorOpcoes Opcoes;
  std::string IDNivel;  // of the last group, in upper case
  std::string Prefixo;  // put before every tag name
  // Bar-lists ("|a|b|") of how tags begin: those kept out of the path that alerts quote, and those that lower the
  // indentation.
  std::string IgnorarTagNivel;
  std::string IgnorarTagIdentacao;
  // There is no TXT layout: these two stay empty, and gtAjustarRegistros does nothing.
  std::string ArquivoFormatoTXT;
  std::vector<std::string> LayoutArquivoTXT;

  // Starts a new text: forgets text, alerts, open groups and indentation, and keeps the settings.
  void Clear();

  // Writes "<TAG>". TAG is a name with any attributes (build those with XmlTag), "/name", or ends in "/".
  void wGrupo(std::string_view TAG, std::string_view ID = {}, bool Identar = true);

  // Writes one field of `min` to `max` characters. `ocorrencias` is 1 (mandatory), 0 (left out when empty or zero) or
  // -1 (skipped). Without `ParseTextoXML` the text goes out unescaped. `Atributo` is name="value" text (see XmlTag).
  void wCampo(TkfnTipoCampo Tipo, std::string_view ID, std::string_view TAG, int min, int max, int ocorrencias,
              const FieldValue& valor, std::string_view Descricao = {}, bool ParseTextoXML = true,
              std::string_view Atributo = {});

  // Writes CPF (ID2) for 1 to 11 digits, else CNPJ (ID1), and checks the number.
  void wCampoCNPJCPF(std::string_view ID1, std::string_view ID2, std::string_view CNPJCPF, bool obrigatorio = true,
                     bool PreencheZeros = true);
  // Write and check the number of a Brazilian party; for any other country, an empty element.
  void wCampoCNPJ(std::string_view ID, std::string_view CNPJ, int cPais, bool obrigatorio);
  void wCampoCPF(std::string_view ID, std::string_view CPF, int cPais, bool obrigatorio);

  // Writes each item as one group, whose content is up to `write_item`; then alerts when there are too many.
  template <class List, class WriteItem>
  void wLista(const ListLayout& layout, const List& items, WriteItem write_item) {
    std::size_t count = 0;
    for (const auto& item : items) {
      wGrupo(layout.tag, layout.id);
      write_item(item);
      CloseGroup(layout.tag);
      ++count;
    }
    CheckLimit(layout, count);
  }
  // The alert alone, for lists whose items are not plain groups.
  void CheckLimit(const ListLayout& layout, std::size_t count);
  // wGrupo of "/" + name.
  void CloseGroup(std::string_view name);
  // Forgets the open-group path that alerts quote, for a writer that starts its text again but keeps its alerts.
  void ClearGroupPath() { open_groups_.clear(); }

  // Stores one alert in the form of Opcoes.FormatoAlerta, unless `Alerta` is blank.
  void wAlerta(std::string_view ID, std::string_view TAG, std::string_view Descricao, std::string_view Alerta);
  // The invalid-content alert, unless `valid`.
  void CheckContent(bool valid, std::string_view ID, std::string_view TAG, std::string_view Descricao);

  // Appends prepared XML as it stands.
  void wTexto(std::string_view Texto) { ArquivoFormatoXML += Texto; }

  // Saves the text in the host's code page, every line ended by CR LF. Throws when the file cannot be written.
  bool SalvarArquivo(const std::string& CaminhoArquivo, TkfnFormatoGravacao FormatoGravacao = fgXML) const;
  void gtAjustarRegistros(std::string_view /*ID*/) {}

 private:
  void TrackOpenGroups(bool closing, std::string_view tag);
  void WriteElement(std::string_view tag, std::string_view attribute, std::string_view content, bool filter,
                    bool compact);
  void BeginLine();
  void EndLine();

  std::string open_groups_;
  int indentation_ = 0;
  std::string buffer_;  // reused from field to field
};

}  // namespace tarvo
