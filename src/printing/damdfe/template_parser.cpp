// Reading a template text into its bands and controls. One statement a line; "#" starts a comment line.
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>

#include "printing/damdfe/template.h"

namespace tarvo::printing::damdfe {
namespace {

constexpr std::string_view kMagic = "tarvo-report";
// Pixels of 1/96 inch or points: some 2.6 metres, past any page.
constexpr double kLargestNumber = 10000;

[[noreturn]] void Fail(int line, const std::string& message) {
  throw ETemplateError("Modelo de impressão, linha " + std::to_string(line) + ": " + message);
}

// One statement: its keyword, its flags and its key=value attributes.
struct Statement {
  int line = 0;
  std::string keyword;
  std::vector<std::string> flags;
  std::map<std::string, std::string> attributes;
  std::map<std::string, bool> used;

  bool Flag(std::string_view name) {
    for (const std::string& flag : flags) {
      if (flag == name) {
        used[flag] = true;
        return true;
      }
    }
    return false;
  }
  std::optional<std::string> Text(const std::string& key) {
    auto found = attributes.find(key);
    if (found == attributes.end()) return std::nullopt;
    used[key] = true;
    return found->second;
  }
  std::optional<double> Number(const std::string& key) {
    auto text = Text(key);
    if (!text) return std::nullopt;
    double value = 0;
    const char* end = text->data() + text->size();
    auto [ptr, ec] = std::from_chars(text->data(), end, value);
    if (ec != std::errc() || ptr != end) Fail(line, "número inválido em " + key + ": \"" + *text + "\"");
    // Every number is a length or a size on a page: one beyond any paper, or no number at all, would only make the
    // layout loop or overflow.
    if (!std::isfinite(value) || std::fabs(value) > kLargestNumber) {
      Fail(line, "número fora do intervalo em " + key + ": \"" + *text + "\"");
    }
    return value;
  }
  double Number(const std::string& key, double fallback) { return Number(key).value_or(fallback); }
  // Every flag and attribute must have been read: a misspelt one is an error, not a silent default.
  void CheckAllUsed() const {
    for (const std::string& flag : flags) {
      if (!used.count(flag)) Fail(line, "opção desconhecida \"" + flag + "\" em " + keyword);
    }
    for (const auto& [key, value] : attributes) {
      if (!used.count(key)) Fail(line, "atributo desconhecido \"" + key + "\" em " + keyword);
    }
  }
};

Statement Tokenize(std::string_view text, int line) {
  Statement statement;
  statement.line = line;
  std::size_t i = 0;
  auto skip_blanks = [&] {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  };
  auto word = [&] {
    const std::size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '=' && text[i] != '"') ++i;
    return std::string(text.substr(start, i - start));
  };
  auto quoted = [&] {
    std::string value;
    ++i;
    for (;;) {
      if (i >= text.size()) Fail(line, "texto entre aspas sem fim");
      if (text[i] == '"') {
        if (i + 1 < text.size() && text[i + 1] == '"') {
          value += '"', i += 2;
          continue;
        }
        ++i;
        return value;
      }
      value += text[i++];
    }
  };
  skip_blanks();
  statement.keyword = word();
  for (;;) {
    skip_blanks();
    if (i >= text.size()) break;
    if (text[i] == '"' || text[i] == '=') Fail(line, "esperava um nome de atributo");
    std::string key = word();
    if (i < text.size() && text[i] == '=') {
      ++i;
      std::string value = i < text.size() && text[i] == '"' ? quoted() : word();
      if (statement.attributes.count(key)) Fail(line, "atributo repetido \"" + key + "\"");
      statement.attributes[key] = value;
    } else {
      statement.flags.push_back(key);
    }
  }
  return statement;
}

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

class Parser {
 public:
  Parser(const TemplateNames& names) : names_(names) {}

  // A reference written Dataset.Field, VARIABLE, count(Dataset) or PAGE, with an optional "|format".
  ValueRef Reference(std::string_view text, int line) {
    ValueRef ref;
    if (auto bar = text.find('|'); bar != std::string_view::npos) {
      ref.format = std::string(text.substr(bar + 1));
      text = text.substr(0, bar);
      CheckFormat(ref.format, line);
    }
    text = Trim(text);
    if (text.substr(0, 6) == "count(" && text.back() == ')') {
      ref.kind = ValueRef::kCount;
      ref.dataset = std::string(Trim(text.substr(6, text.size() - 7)));
      if (!names_.field(ref.dataset, {})) Fail(line, "conjunto de dados desconhecido \"" + ref.dataset + "\"");
      return ref;
    }
    if (text == "PAGE") {
      ref.kind = ValueRef::kPage;
      return ref;
    }
    for (char c : text) {
      if (!IsNameChar(c) && c != '.') Fail(line, "referência inválida \"" + std::string(text) + "\"");
    }
    const auto dot = text.find('.');
    if (dot == std::string_view::npos) {
      ref.kind = ValueRef::kVariable;
      ref.name = std::string(text);
      if (ref.name.empty() || !names_.variable(ref.name)) Fail(line, "variável desconhecida \"" + ref.name + "\"");
      return ref;
    }
    ref.kind = ValueRef::kField;
    ref.dataset = std::string(text.substr(0, dot));
    ref.name = std::string(text.substr(dot + 1));
    if (!names_.field(ref.dataset, {})) Fail(line, "conjunto de dados desconhecido \"" + ref.dataset + "\"");
    if (ref.name.empty() || !names_.field(ref.dataset, ref.name))
      Fail(line, "campo desconhecido \"" + std::string(text) + "\"");
    return ref;
  }

  TextExpr Text(std::string_view text, int line) {
    TextExpr expr;
    std::string literal;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if ((c == '[' || c == ']') && i + 1 < text.size() && text[i + 1] == c) {
        literal += c, ++i;
      } else if (c == '[') {
        const auto end = text.find(']', i);
        if (end == std::string_view::npos) Fail(line, "falta \"]\" no texto \"" + std::string(text) + "\"");
        if (!literal.empty()) expr.parts.push_back({std::move(literal), std::nullopt}), literal.clear();
        expr.parts.push_back({{}, Reference(text.substr(i + 1, end - i - 1), line)});
        i = end;
      } else if (c == ']') {
        Fail(line, "\"]\" sem \"[\" no texto \"" + std::string(text) + "\"");
      } else {
        literal += c;
      }
    }
    if (!literal.empty()) expr.parts.push_back({std::move(literal), std::nullopt});
    return expr;
  }

  Condition ParseCondition(std::string_view text, int line) {
    tokens_.clear(), pos_ = 0, line_ = line;
    LexCondition(text);
    if (tokens_.empty()) Fail(line, "condição vazia");
    Condition condition = Or();
    if (pos_ != tokens_.size()) Fail(line, "condição inválida perto de \"" + tokens_[pos_] + "\"");
    return condition;
  }

 private:
  static std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
  }

  static void CheckFormat(const std::string& format, int line) {
    if (format == "upper" || format == "digits") return;
    if (format.rfind("join ", 0) == 0 && format.size() > 5) return;
    if (format.rfind("date ", 0) == 0 && format.size() > 5) return;
    if (format.rfind("number ", 0) == 0 && format.size() > 7) return;
    Fail(line, "formato desconhecido \"" + format + "\"");
  }

  void LexCondition(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
      const char c = text[i];
      if (c == ' ') {
        ++i;
      } else if (c == '(' || c == ')') {
        tokens_.emplace_back(1, c), ++i;
      } else if (c == '=' || c == '<' || c == '>') {
        std::string op(1, c);
        if (i + 1 < text.size() && (text[i + 1] == '=' || (c == '<' && text[i + 1] == '>'))) op += text[i + 1];
        tokens_.push_back(op), i += op.size();
      } else if (c == '\'') {
        const auto end = text.find('\'', i + 1);
        if (end == std::string_view::npos) Fail(line_, "texto sem fim na condição");
        tokens_.emplace_back(text.substr(i, end - i + 1)), i = end + 1;
      } else if (IsNameChar(c) || c == '.' || c == '-') {
        const std::size_t start = i;
        while (i < text.size() && (IsNameChar(text[i]) || text[i] == '.' || text[i] == '-')) ++i;
        tokens_.emplace_back(text.substr(start, i - start));
      } else {
        Fail(line_, std::string("caractere inválido na condição: ") + c);
      }
    }
  }

  bool Accept(std::string_view token) {
    if (pos_ < tokens_.size() && tokens_[pos_] == token) return ++pos_, true;
    return false;
  }

  Condition Or() {
    Condition left = And();
    while (Accept("or")) left = Condition{Condition::kOr, {std::move(left), And()}, {}, {}};
    return left;
  }
  Condition And() {
    Condition left = Not();
    while (Accept("and")) left = Condition{Condition::kAnd, {std::move(left), Not()}, {}, {}};
    return left;
  }
  Condition Not() {
    if (Accept("not")) return Condition{Condition::kNot, {Not()}, {}, {}};
    if (Accept("(")) {
      Condition inner = Or();
      if (!Accept(")")) Fail(line_, "falta \")\" na condição");
      return inner;
    }
    Condition comparison{Condition::kValue, {}, Operand(), {}};
    static const std::pair<std::string_view, Condition::Op> kOps[] = {{"=", Condition::kEq},  {"<>", Condition::kNe},
                                                                      {"<", Condition::kLt},  {">", Condition::kGt},
                                                                      {"<=", Condition::kLe}, {">=", Condition::kGe}};
    for (const auto& [token, op] : kOps) {
      if (Accept(token)) {
        comparison.op = op;
        comparison.right = Operand();
        break;
      }
    }
    return comparison;
  }
  ValueRef Operand() {
    if (pos_ >= tokens_.size()) Fail(line_, "condição incompleta");
    const std::string token = tokens_[pos_++];
    ValueRef ref;
    if (token.front() == '\'') {
      ref.name = token.substr(1, token.size() - 2);
      return ref;
    }
    if (std::isdigit(static_cast<unsigned char>(token.front())) || token.front() == '-') {
      double value = 0;
      auto [ptr, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
      if (ec != std::errc() || ptr != token.data() + token.size()) Fail(line_, "número inválido \"" + token + "\"");
      ref.name = token, ref.number = true;
      return ref;
    }
    if (token == "count") {
      if (!Accept("(") || pos_ >= tokens_.size()) Fail(line_, "count pede um conjunto de dados");
      const std::string dataset = tokens_[pos_++];
      if (!Accept(")")) Fail(line_, "falta \")\" em count");
      return Reference("count(" + dataset + ")", line_);
    }
    if (token == "and" || token == "or" || token == "not") Fail(line_, "condição incompleta");
    return Reference(token, line_);
  }

  const TemplateNames& names_;
  std::vector<std::string> tokens_;
  std::size_t pos_ = 0;
  int line_ = 0;
};

std::optional<Rgb> Color(Statement& s, const std::string& key) {
  auto text = s.Text(key);
  if (!text) return std::nullopt;
  if (text->size() != 7 || (*text)[0] != '#') Fail(s.line, "cor inválida \"" + *text + "\" (use #RRGGBB)");
  unsigned value = 0;
  auto [ptr, ec] = std::from_chars(text->data() + 1, text->data() + 7, value, 16);
  if (ec != std::errc() || ptr != text->data() + 7) Fail(s.line, "cor inválida \"" + *text + "\"");
  return Rgb{static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 8),
             static_cast<unsigned char>(value)};
}

Align AlignOf(Statement& s) {
  const std::string align = s.Text("align").value_or("left");
  if (align == "left") return Align::kLeft;
  if (align == "center") return Align::kCenter;
  if (align == "right") return Align::kRight;
  Fail(s.line, "alinhamento desconhecido \"" + align + "\"");
}

Font FontOf(Statement& s, double size) {
  Font font;
  font.size = s.Number("size", size);
  font.bold = s.Flag("bold");
  font.italic = s.Flag("italic");
  const std::string face = s.Text("font").value_or("sans");
  if (face == "sans") {
    font.face = Typeface::kSans;
  } else if (face == "serif") {
    font.face = Typeface::kSerif;
  } else if (face == "mono") {
    font.face = Typeface::kMono;
  } else {
    Fail(s.line, "fonte desconhecida \"" + face + "\"");
  }
  return font;
}

Box BoxOf(Statement& s) { return Box{s.Number("x", 0), s.Number("y", 0), s.Number("w", 0), s.Number("h", 0)}; }

BandType BandTypeOf(const std::string& name, int line) {
  static const std::pair<std::string_view, BandType> kTypes[] = {{"header", BandType::kHeader},
                                                                 {"title", BandType::kTitle},
                                                                 {"columnheader", BandType::kColumnHeader},
                                                                 {"detail", BandType::kDetail},
                                                                 {"columnfooter", BandType::kColumnFooter},
                                                                 {"summary", BandType::kSummary},
                                                                 {"footer", BandType::kFooter}};
  for (const auto& [text, type] : kTypes) {
    if (text == name) return type;
  }
  Fail(line, "tipo de faixa desconhecido \"" + name + "\"");
}

class TemplateReader {
 public:
  TemplateReader(std::string_view text, const TemplateNames& names) : text_(text), names_(names), parser_(names) {}

  Template Read() {
    Template tmpl;
    std::optional<Statement> s = Next();
    if (!s || s->keyword != kMagic) {
      const int line = s ? s->line : 1;
      Fail(line,
           "não é um modelo deste gerador (a primeira linha deve ser \"tarvo-report 1\"); modelos de outros "
           "geradores de relatório não são lidos");
    }
    if (s->flags.size() != 1 || s->flags[0] != "1" || !s->attributes.empty())
      Fail(s->line, "versão do modelo não suportada");
    while ((s = Next())) {
      if (s->keyword == "page") {
        tmpl.page_width = s->Number("width", tmpl.page_width);
        tmpl.page_height = s->Number("height", tmpl.page_height);
        tmpl.margin_top = s->Number("margin-top");
        tmpl.margin_bottom = s->Number("margin-bottom");
        tmpl.margin_left = s->Number("margin-left");
        tmpl.margin_right = s->Number("margin-right");
        s->CheckAllUsed();
      } else if (s->keyword == "band") {
        tmpl.bands.push_back(Band(*s));
      } else {
        Fail(s->line, "esperava \"page\" ou \"band\", não \"" + s->keyword + "\"");
      }
    }
    return tmpl;
  }

 private:
  std::optional<Statement> Next() {
    while (pos_ < text_.size()) {
      auto end = text_.find('\n', pos_);
      if (end == std::string_view::npos) end = text_.size();
      std::string_view line = text_.substr(pos_, end - pos_);
      pos_ = end + 1;
      ++line_;
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (line_ == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
      const auto first = line.find_first_not_of(" \t");
      if (first == std::string_view::npos || line[first] == '#') continue;
      return Tokenize(line, line_);
    }
    return std::nullopt;
  }

  Condition If(Statement& s) {
    auto text = s.Text("if");
    return text ? parser_.ParseCondition(*text, s.line) : Condition{};
  }

  BandDef Band(Statement& s) {
    BandDef band;
    band.line = s.line;
    if (s.flags.empty()) Fail(s.line, "falta o tipo da faixa");
    band.type = BandTypeOf(s.flags[0], s.line);
    s.used[s.flags[0]] = true;
    band.name = s.Text("name").value_or("");
    band.height = s.Number("height", 0);
    band.grows = s.Flag("grows");
    band.bottom = s.Flag("bottom");
    band.dataset = s.Text("dataset").value_or("");
    if (!band.dataset.empty()) {
      if (band.type != BandType::kDetail) Fail(s.line, "só uma faixa detail repete um conjunto de dados");
      if (!names_.field(band.dataset, {})) Fail(s.line, "conjunto de dados desconhecido \"" + band.dataset + "\"");
    }
    band.condition = If(s);
    s.CheckAllUsed();
    for (;;) {
      std::optional<Statement> e = Next();
      if (!e) Fail(line_, "faixa da linha " + std::to_string(band.line) + " sem \"end\"");
      if (e->keyword == "end") break;
      band.elements.push_back(Element(*e));
    }
    return band;
  }

  ElementDef Element(Statement& s) {
    ElementDef e;
    e.line = s.line;
    e.name = s.Text("name").value_or("");
    e.box = BoxOf(s);
    e.condition = If(s);
    const std::string& k = s.keyword;
    if (k == "label" || k == "memo") {
      e.kind = k == "label" ? ElementKind::kLabel : ElementKind::kMemo;
      e.text = parser_.Text(s.Text("text").value_or(""), s.line);
      e.font = FontOf(s, 8);
      e.align = AlignOf(s);
      e.color = Color(s, "color").value_or(kBlack);
      const std::string valign = s.Text("valign").value_or("top");
      e.valign = valign == "middle" ? VAlign::kMiddle : valign == "bottom" ? VAlign::kBottom : VAlign::kTop;
      if (valign != "top" && valign != "middle" && valign != "bottom") Fail(s.line, "valign desconhecido");
      e.overflow = e.kind == ElementKind::kMemo ? Overflow::kGrow : Overflow::kShrink;
      if (s.Flag("clip")) e.overflow = Overflow::kClip;
    } else if (k == "rule" || k == "frame") {
      e.kind = k == "rule" ? ElementKind::kRule : ElementKind::kFrame;
      e.stroke = s.Number("stroke", 1);
      e.fill = Color(s, "fill");
      e.color = Color(s, "color").value_or(kBlack);
      e.to_band_bottom = s.Flag("to-bottom");
      if (s.Flag("dotted")) e.dash = Dash::kDotted;
      if (s.Flag("dashed")) e.dash = Dash::kDashed;
    } else if (k == "image") {
      e.kind = ElementKind::kImage;
      if (auto field = s.Text("field")) e.picture = parser_.Reference(*field, s.line);
      if (e.picture.kind != ValueRef::kField && e.name != "ImgQrCode")
        Fail(s.line, "image pede field=Conjunto.Campo ou name=ImgQrCode");
      if (e.name == "ImgQrCode") e.kind = ElementKind::kQrCode;
    } else if (k == "barcode") {
      e.kind = ElementKind::kBarcode;
      e.text = parser_.Text(s.Text("value").value_or(""), s.line);
    } else if (k == "qrcode") {
      e.kind = ElementKind::kQrCode;
      e.text = parser_.Text(s.Text("value").value_or(""), s.line);
    } else if (k == "pagenumber") {
      e.kind = ElementKind::kPageNumber;
      e.text.parts.push_back({s.Text("format").value_or("{page}/{total}"), std::nullopt});
      e.font = FontOf(s, 8);
      e.align = AlignOf(s);
    } else if (k == "cells") {
      e.kind = ElementKind::kCells;
      e.caption_size = s.Number("caption-size", 5.5);
      e.value_size = s.Number("value-size", 8);
      s.CheckAllUsed();
      Cells(e);
      return e;
    } else {
      Fail(s.line, "elemento desconhecido \"" + k + "\"");
    }
    s.CheckAllUsed();
    return e;
  }

  void Cells(ElementDef& e) {
    for (;;) {
      std::optional<Statement> s = Next();
      if (!s) Fail(line_, "células da linha " + std::to_string(e.line) + " sem \"end\"");
      if (s->keyword == "end") return;
      if (s->keyword == "row") {
        RowDef row;
        row.min_height = s->Number("min", 0);
        row.condition = If(*s);
        s->CheckAllUsed();
        e.rows.push_back(std::move(row));
      } else if (s->keyword == "cell") {
        if (e.rows.empty()) Fail(s->line, "\"cell\" antes de \"row\"");
        CellDef cell;
        cell.caption = parser_.Text(s->Text("caption").value_or(""), s->line);
        cell.value = parser_.Text(s->Text("value").value_or(""), s->line);
        cell.width = s->Number("w", 0);
        cell.align = AlignOf(*s);
        cell.bold = s->Flag("bold");
        cell.size = s->Number("size", 0);
        cell.heading = s->Flag("heading");
        cell.frame = !s->Flag("noframe");
        cell.fill = Color(*s, "fill");
        cell.condition = If(*s);
        s->CheckAllUsed();
        e.rows.back().cells.push_back(std::move(cell));
      } else {
        Fail(s->line, "esperava \"row\", \"cell\" ou \"end\", não \"" + s->keyword + "\"");
      }
    }
  }

  std::string_view text_;
  const TemplateNames& names_;
  Parser parser_;
  std::size_t pos_ = 0;
  int line_ = 0;
};

}  // namespace

Template ParseTemplate(std::string_view text, const TemplateNames& names) { return TemplateReader(text, names).Read(); }

}  // namespace tarvo::printing::damdfe
