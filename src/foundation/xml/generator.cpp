/*
 * Builds an XML text by appending to ArquivoFormatoXML and records problems with the values as
 * alerts while the writing goes on. wGrupo writes start and end tags and keeps the indentation
 * depth and the path of open groups in step with them; wAlerta quotes that path. wCampo formats a
 * value, compares its length with the limits, stores alerts and then hands the text to
 * WriteElement. The CPF and CNPJ writers go through wCampo and check the number afterwards.
 */
#include "foundation/xml/generator.h"

#include <algorithm>

#include "foundation/core/ascii.h"
#include "foundation/fiscal/fiscal_checks.h"
#include "foundation/text/strings.h"
#include "foundation/text/utf8.h"
#include "platform/file_system.h"

namespace tarvo {
namespace {

// Whether `tag` begins with one of the items of a bar-list ("|a|b|"); an item without its closing bar is no item.
bool MatchesBarList(std::string_view tag, std::string_view list) {
  // Each closing bar also opens the next item: "|a|b|" gives bars 0 and 2 for "a", then 2 and 4
  // for "b". Empty items are passed over because every tag starts with an empty string.
  std::size_t start = list.find('|');
  while (start != std::string_view::npos) {
    const std::size_t end = list.find('|', start + 1);
    if (end == std::string_view::npos) break;
    const std::string_view item = list.substr(start + 1, end - start - 1);
    if (!item.empty() && tag.starts_with(item)) return true;
    start = end;
  }
  return false;
}

bool IsDecimal(TkfnTipoCampo type) { return FieldTypeOf(type).kind == FieldKind::kDecimal; }

}  // namespace

void TGerador::Clear() {
  ArquivoFormatoXML.clear();
  ArquivoFormatoTXT.clear();
  ListaDeAlertas.clear();
  IDNivel.clear();
  open_groups_.clear();
  indentation_ = 0;
}

void TGerador::wGrupo(std::string_view TAG, std::string_view ID, bool Identar) {
  const bool closing = TAG.starts_with('/');
  std::string tag;
  tag.reserve(Prefixo.size() + TAG.size());
  // The slash goes in front of the prefix: with Prefixo "ns:", "/ide" becomes "/ns:ide". The
  // bar-lists are compared with this full tag, slash and prefix included.
  if (closing) tag += '/';
  tag += Prefixo;
  tag += closing ? TAG.substr(1) : TAG;

  // A closing call made without an ID, as in CloseGroup, leaves IDNivel empty.
  IDNivel = AsciiUpperCase(ID);

  if (!MatchesBarList(tag, IgnorarTagNivel)) TrackOpenGroups(closing, tag);

  // An end tag steps back before its line is written and a start tag steps in after it, so both
  // stand at the same depth.
  if (Identar && closing) --indentation_;
  // With Identar, a listed start tag met at depth 2 is written at depth 1, and the increment below
  // returns its content to 2.
  if (MatchesBarList(tag, IgnorarTagIdentacao)) --indentation_;
  BeginLine();
  ArquivoFormatoXML += '<';
  ArquivoFormatoXML += tag;
  ArquivoFormatoXML += '>';
  EndLine();
  if (Identar && !closing) ++indentation_;
}

// The path that alerts quote: the start tags of the open groups as they were written.
void TGerador::TrackOpenGroups(bool closing, std::string_view tag) {
  if (!closing) {
    open_groups_ += '<';
    open_groups_ += tag;
    open_groups_ += '>';
    return;
  }
  if (tag.substr(1, 3) == "det") {
    // Every group of an item closes with it: "/det", "/detCont", "/detVag".
    const std::size_t item = open_groups_.find("<det");
    open_groups_.resize(item == std::string::npos ? 0 : item);
    return;
  }
  std::string start = "<";
  start += tag.substr(1);
  start += '>';
  const std::size_t at = open_groups_.find(start);
  if (at != std::string::npos) open_groups_.erase(at, start.size());
}

void TGerador::CloseGroup(std::string_view name) {
  std::string tag = "/";
  tag += name;
  wGrupo(tag);
}

void TGerador::wCampo(TkfnTipoCampo Tipo, std::string_view ID, std::string_view TAG, int min, int max, int ocorrencias,
                      const FieldValue& valor, std::string_view Descricao, bool ParseTextoXML,
                      std::string_view Atributo) {
  if (ocorrencias < 0) return;
  ID = Trim(ID);
  std::string tag = Prefixo;
  tag += Trim(TAG);
  Atributo = Trim(Atributo);

  // The formatted text also holds the decimal mark, so a maximum of 15 allows 16 characters here.
  // The raised min is the zero-fill size as well.
  if (IsDecimal(Tipo) && !Opcoes.SuprimirDecimais) {
    ++min;
    ++max;
  }

  // The text may point into buffer_, so no other field may be formatted before WriteElement has
  // copied it.
  const FieldFormat format{Tipo, min, ocorrencias == 0, Opcoes.DecimalChar, Opcoes.SuprimirDecimais};
  const FieldContent content = FormatField(format, valor, buffer_);
  // A value that is not what the type needs is written as the type's zero, but never silently.
  if (content.invalid) {
    const FieldKind kind = FieldTypeOf(Tipo).kind;
    std::string alert(kAlertInvalid);
    if (kind != FieldKind::kDigits) alert += " [" + valor.PlainText() + "]";
    wAlerta(ID, tag, Descricao, alert);
  }

  const std::size_t length = Utf8Length(content.text);
  // At most one of these alerts is stored, and too long wins. An empty mandatory field is reported
  // only when min is above 0. Negative limits count as 0, since the cast would make them huge.
  std::string_view alert;
  if (ocorrencias == 1 && content.empty && min > 0) {
    alert = kAlertNoValue;
  } else if (!content.empty && length < static_cast<std::size_t>(std::max(min, 0))) {
    alert = kAlertTooShort;
  }
  if (length > static_cast<std::size_t>(std::max(max, 0))) alert = kAlertTooLong;
  if (!alert.empty()) {
    std::string message(alert);
    if (alert != kAlertNoValue && !content.empty) message += " [" + valor.PlainText() + "]";
    wAlerta(ID, tag, Descricao, message);
  }

  // The alerts are already stored at this point, so validating reports what writing would. wGrupo
  // ignores this option and still appends its tags.
  if (Opcoes.SomenteValidar) return;
  if (ocorrencias == 1 && content.empty) {
    WriteElement(tag, Atributo, {}, false, Opcoes.TagVaziaNoFormatoResumido);
  } else if (ocorrencias == 1 || !content.empty) {
    WriteElement(tag, Atributo, content.text, ParseTextoXML, false);
  }
}

void TGerador::WriteElement(std::string_view tag, std::string_view attribute, std::string_view content, bool filter,
                            bool compact) {
  BeginLine();
  std::string& out = ArquivoFormatoXML;
  out += '<';
  out += tag;
  if (!attribute.empty()) {
    out += ' ';
    out += attribute;
  }
  if (compact) {
    out += "/>";
  } else {
    out += '>';
    if (filter) {
      out += FiltrarTextoXML(Opcoes.RetirarEspacos, content, Opcoes.RetirarAcentos, true, Opcoes.QuebraLinha);
    } else {
      out += content;
    }
    out += "</";
    out += tag;
    out += '>';
  }
  EndLine();
}

void TGerador::BeginLine() {
  // Three spaces per level at depth 2 give 6. IgnorarTagIdentacao can take the depth below zero,
  // and a negative count would be cast to a huge size.
  if (Opcoes.IdentarXML && Opcoes.TamanhoIdentacao > 0 && indentation_ > 0) {
    ArquivoFormatoXML.append(static_cast<std::size_t>(Opcoes.TamanhoIdentacao) * indentation_, ' ');
  }
}

void TGerador::EndLine() {
  if (Opcoes.IdentarXML) ArquivoFormatoXML += "\r\n";
}

void TGerador::wCampoCNPJCPF(std::string_view ID1, std::string_view ID2, std::string_view CNPJCPF, bool obrigatorio,
                             bool PreencheZeros) {
  std::string digits = OnlyNumber(CNPJCPF);
  const int occurrence = obrigatorio ? 1 : 0;
  const std::size_t n = digits.size();
  if (n >= 1 && n <= 11) {
    if (PreencheZeros && n != 11) digits.insert(0, 11 - n, '0');
    wCampo(tcStr, ID2, "CPF", 0, 11, occurrence, digits, {}, true);
    CheckContent(ValidarCPF(digits), ID2, "CPF", "CPF");
  } else {
    bool cut = false;
    // Here n is 0 or at least 12. Twelve digits get two leading zeros. No digits become 14 zeros
    // when mandatory, but stay empty when optional, so wCampo leaves the element out.
    if (PreencheZeros && (obrigatorio || n > 0) && n != 14) {
      if (n < 14) {
        digits.insert(0, 14 - n, '0');
      } else {
        // Writing the first 14 keeps the document's form, but the number is not the one given.
        digits.resize(14);
        cut = true;
      }
    }
    wCampo(tcStr, ID1, "CNPJ", 0, 14, occurrence, digits, {}, true);
    if (!digits.empty()) CheckContent(!cut && ValidarCNPJ(digits), ID1, "CNPJ", "CNPJ");
  }
  const std::size_t length = digits.size();
  // Only reached without PreencheZeros, because filling and cutting end at 11 or 14 digits, or at
  // an empty optional number.
  if (length != 0 && length != 11 && length != 14) {
    std::string id(ID1);
    id += '-';
    id += ID2;
    wAlerta(id, "CNPJ-CPF", "CNPJ/CPF", kAlertInvalid);
  }
}

void TGerador::wCampoCNPJ(std::string_view ID, std::string_view CNPJ, int cPais, bool obrigatorio) {
  // An empty value with limits of 0 passes the length tests without an alert, and being mandatory
  // it is still written. The return skips the number check.
  if (cPais != kCountryBrazil) {
    wCampo(tcStr, ID, "CNPJ", 0, 0, 1, "");
    return;
  }
  const std::string digits = OnlyNumber(CNPJ);
  wCampo(tcEsp, ID, "CNPJ", 14, 14, obrigatorio ? 1 : 0, digits, "CNPJ(MF)", true);
  CheckContent(ValidarCNPJ(digits), ID, "CNPJ", "CNPJ(MF)");
}

void TGerador::wCampoCPF(std::string_view ID, std::string_view CPF, int cPais, bool obrigatorio) {
  if (cPais != kCountryBrazil) {
    wCampo(tcStr, ID, "CPF", 0, 0, 1, "");
    return;
  }
  const std::string digits = OnlyNumber(CPF);
  wCampo(tcEsp, ID, "CPF", 11, 11, obrigatorio ? 1 : 0, digits, "CPF", true);
  CheckContent(ValidarCPF(digits), ID, "CPF", "CPF");
}

void TGerador::CheckLimit(const ListLayout& layout, std::size_t count) {
  // With a limit of 25 the alert starts at 26 items. wLista calls this after its loop, so the
  // surplus items are already written.
  if (layout.limit <= 0 || count <= static_cast<std::size_t>(layout.limit)) return;
  std::string message(kAlertTooMany);
  message += layout.limit_text.empty() ? std::to_string(layout.limit) : std::string(layout.limit_text);
  wAlerta(layout.alert_id.empty() ? layout.id : layout.alert_id, layout.tag, layout.description, message);
}

void TGerador::wAlerta(std::string_view ID, std::string_view TAG, std::string_view Descricao, std::string_view Alerta) {
  if (Trim(Alerta).empty()) return;
  std::string line = Opcoes.FormatoAlerta;
  line = FastStringReplace(line, "%TAGNIVEL%", open_groups_);
  line = FastStringReplace(line, "%TAG%", TAG);
  line = FastStringReplace(line, "%ID%", ID);
  line = FastStringReplace(line, "%MSG%", Alerta);
  line = FastStringReplace(line, "%DESCRICAO%", Trim(Descricao));
  ListaDeAlertas.push_back(std::move(line));
}

void TGerador::CheckContent(bool valid, std::string_view ID, std::string_view TAG, std::string_view Descricao) {
  if (!valid) wAlerta(ID, TAG, Descricao, kAlertInvalid);
}

bool TGerador::SalvarArquivo(const std::string& CaminhoArquivo, TkfnFormatoGravacao FormatoGravacao) const {
  const std::string& text = FormatoGravacao == fgTXT ? ArquivoFormatoTXT : ArquivoFormatoXML;
  std::string bytes;
  bytes.reserve(text.size() + 2);
  std::size_t start = 0;
  // CR LF, a lone CR and a lone LF each end one line, so "a", LF, "b" becomes "a", CR LF, "b", CR
  // LF. A final line break is not doubled, and an empty text gives an empty file.
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    bytes += Utf8ToCp1252(std::string_view(text).substr(start, end - start));
    bytes += "\r\n";
    start = end;
    if (start < text.size() && text[start] == '\r') ++start;
    if (start < text.size() && text[start] == '\n') ++start;
  }
  platform::ReplaceFile(CaminhoArquivo, bytes);
  return true;
}

}  // namespace tarvo
