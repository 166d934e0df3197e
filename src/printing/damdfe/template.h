// The report templates: a small declarative text format (docs/templates.md) of bands and controls bound to named
// datasets and report variables. A template only describes; it runs nothing, and a value it prints is never read
// as template text.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/core/errors.h"
#include "printing/engine/report.h"

namespace tarvo::printing::damdfe {

// A template that cannot be read: another format, a syntax error, an unknown dataset, field or variable.
// The message names the line.
class ETemplateError : public Exception {
 public:
  using Exception::Exception;
};

// A reference to a value: a dataset's field, a report variable, or a record count.
struct ValueRef {
  enum Kind { kField, kVariable, kCount, kPage, kLiteral } kind = kLiteral;
  std::string dataset;  // kField, kCount
  std::string name;     // the field or variable; kLiteral: the literal's text
  bool number = false;  // kLiteral: written as a number
  std::string format;   // "date MASK", "number MASK", "upper", "digits"
};

// A text with references between square brackets.
struct TextExpr {
  struct Part {
    std::string literal;
    std::optional<ValueRef> ref;
  };
  std::vector<Part> parts;
  bool Empty() const { return parts.empty(); }
};

// A condition: a tree of "and", "or", "not" over comparisons of values.
struct Condition {
  enum Op { kTrue, kAnd, kOr, kNot, kValue, kEq, kNe, kLt, kGt, kLe, kGe } op = kTrue;
  std::vector<Condition> operands;  // kAnd, kOr, kNot
  ValueRef left, right;             // kValue: left alone; comparisons: both
};

enum class ElementKind { kLabel, kMemo, kCells, kRule, kFrame, kImage, kBarcode, kQrCode, kPageNumber };

struct CellDef {
  TextExpr caption;
  TextExpr value;
  double width = 0;
  Align align = Align::kLeft;
  bool bold = false;
  double size = 0;
  bool heading = false;
  bool frame = true;
  std::optional<Rgb> fill;
  Condition condition;
};

struct RowDef {
  double min_height = 0;
  std::vector<CellDef> cells;
  Condition condition;
};

struct ElementDef {
  ElementKind kind = ElementKind::kLabel;
  int line = 0;
  std::string name;
  Box box;
  TextExpr text;  // labels, memos, barcodes, QR codes; a page number's format holds {page} and {total}
  Font font;
  Rgb color = kBlack;
  Align align = Align::kLeft;
  VAlign valign = VAlign::kTop;
  Overflow overflow = Overflow::kShrink;
  double stroke = 1;
  Dash dash = Dash::kSolid;
  std::optional<Rgb> fill;
  bool to_band_bottom = false;
  ValueRef picture;  // an image's field
  double caption_size = 5.5, value_size = 8;
  std::vector<RowDef> rows;
  Condition condition;
};

struct BandDef {
  BandType type = BandType::kTitle;
  int line = 0;
  std::string name;
  double height = 0;
  bool grows = false;
  bool bottom = false;
  std::string dataset;  // a detail band repeated once a record of this dataset
  Condition condition;
  std::vector<ElementDef> elements;
};

struct Template {
  double page_width = kA4Width, page_height = kA4Height;
  std::optional<double> margin_top, margin_bottom, margin_left, margin_right;  // millimetres
  std::vector<BandDef> bands;
};

// What names a template may use: every dataset and its fields, and the report variables.
struct TemplateNames {
  std::function<bool(std::string_view dataset, std::string_view field)> field;  // empty field: the dataset alone
  std::function<bool(std::string_view variable)> variable;
};

// Throws ETemplateError "Modelo de impressão, linha N: ..." for anything it cannot read.
Template ParseTemplate(std::string_view text, const TemplateNames& names);

// What a template's references read while its report prints.
class TemplateData {
 public:
  virtual ~TemplateData() = default;
  virtual int RecordCount(std::string_view dataset) const = 0;
  // The value of a field in a record, as text after the reference's format; empty for a null value.
  virtual std::string FieldText(const ValueRef& ref, int record) const = 0;
  // The raw value of a field, for conditions: its number (when it has one) and its text.
  virtual bool FieldNumber(const ValueRef& ref, int record, double& number) const = 0;
  virtual bool Variable(std::string_view name) const = 0;
  // The bytes of a picture field (empty: none).
  virtual std::string PictureBytes(const ValueRef& ref) const = 0;
  // The text of the QR code that a control named "ImgQrCode" shows; empty: none.
  virtual std::string QrCodeText() const = 0;
};

// Builds the template's report over the data; the template and the data must outlive the report.
std::unique_ptr<Report> BuildReport(const Template& tmpl, const TemplateData& data);

}  // namespace tarvo::printing::damdfe
