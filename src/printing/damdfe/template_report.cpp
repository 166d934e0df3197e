// Turning a parsed template into the bands of a report whose handlers read the data as each band prints.
#include <charconv>

#include "foundation/text/strings.h"
#include "printing/damdfe/template.h"
#include "printing/engine/cell_table.h"
#include "printing/engine/picture.h"

namespace tarvo::printing::damdfe {
namespace {

// One side of a comparison in Scope::Holds. A set number marks a value that can be compared as a
// number; variables, counts and pages fill the number and leave the text empty.
struct Operand {
  std::string text;
  std::optional<double> number;
};

// Evaluates references for one band print: fields of the band's own dataset read its current record.
class Scope {
 public:
  Scope(const TemplateData& data, const std::string& dataset, int record, int page)
      : data_(data), dataset_(dataset), record_(record), page_(page) {}

  // Only fields of the band's own dataset follow the record being printed; a field of any other
  // dataset reads record 0. The test for an empty name makes a band without a dataset read record
  // 0 too, even when the reference names no dataset either.
  int RecordOf(const ValueRef& ref) const { return ref.dataset == dataset_ && !dataset_.empty() ? record_ : 0; }

  std::string Text(const ValueRef& ref) const {
    switch (ref.kind) {
      case ValueRef::kField:
        // A format that begins with "join " gathers the field from all records of its dataset, so
        // the current record plays no part in it.
        return ref.format.rfind("join ", 0) == 0 ? Joined(ref) : data_.FieldText(ref, RecordOf(ref));
      case ValueRef::kVariable:
        return data_.Variable(ref.name) ? "True" : "False";
      case ValueRef::kCount:
        return std::to_string(data_.RecordCount(ref.dataset));
      case ValueRef::kPage:
        return std::to_string(page_);
      case ValueRef::kLiteral:
        return ref.name;
    }
    return {};
  }

  std::string Text(const TextExpr& expr) const {
    std::string text;
    for (const auto& part : expr.parts) text += part.ref ? Text(*part.ref) : part.literal;
    return text;
  }

  Operand Value(const ValueRef& ref) const {
    Operand operand;
    switch (ref.kind) {
      case ValueRef::kField: {
        // The copy without a format gives comparisons the plain text of the field, so that a
        // condition does not depend on how the value is displayed.
        ValueRef raw = ref;
        raw.format.clear();
        operand.text = data_.FieldText(raw, RecordOf(ref));
        double number = 0;
        // When FieldNumber returns false the number stays unset, and Holds falls back to the text.
        if (data_.FieldNumber(ref, RecordOf(ref), number)) operand.number = number;
        break;
      }
      case ValueRef::kVariable:
        operand.number = data_.Variable(ref.name) ? 1 : 0;
        break;
      case ValueRef::kCount:
        operand.number = data_.RecordCount(ref.dataset);
        break;
      case ValueRef::kPage:
        operand.number = page_;
        break;
      case ValueRef::kLiteral:
        operand.text = ref.name;
        if (ref.number) {
          double number = 0;
          // from_chars ignores the locale, so "1.5" reads as 1.5 on every machine. On text it
          // cannot parse it leaves the number at the 0 set above.
          std::from_chars(ref.name.data(), ref.name.data() + ref.name.size(), number);
          operand.number = number;
        }
        break;
    }
    return operand;
  }

  // Evaluates the condition tree by recursion. kAnd and kOr stop at the first operand that decides
  // the result; the comparisons further down reduce both sides to an order of -1, 0 or 1, which
  // each operator then reads.
  bool Holds(const Condition& c) const {
    switch (c.op) {
      case Condition::kTrue:
        return true;
      case Condition::kAnd:
        return Holds(c.operands[0]) && Holds(c.operands[1]);
      case Condition::kOr:
        return Holds(c.operands[0]) || Holds(c.operands[1]);
      case Condition::kNot:
        return !Holds(c.operands[0]);
      case Condition::kValue: {
        const Operand value = Value(c.left);
        // A numeric value holds when it is not zero, any other when its text is not empty: a field
        // read as the number 0 is false, while a literal "0" not marked as a number is true.
        return value.number ? *value.number != 0 : !value.text.empty();
      }
      default:
        break;
    }
    const Operand left = Value(c.left), right = Value(c.right);
    int order = 0;
    // Both sides must be numbers to compare as numbers. For 10 and 9 that gives order 1; as texts
    // "10" sorts before "9" and the order would be -1.
    if (left.number && right.number) {
      order = *left.number < *right.number ? -1 : *left.number > *right.number ? 1 : 0;
    } else {
      order = left.text.compare(right.text);
      order = order < 0 ? -1 : order > 0 ? 1 : 0;
    }
    switch (c.op) {
      case Condition::kEq:
        return order == 0;
      case Condition::kNe:
        return order != 0;
      case Condition::kLt:
        return order < 0;
      case Condition::kGt:
        return order > 0;
      case Condition::kLe:
        return order <= 0;
      default:
        return order >= 0;
    }
  }

 private:
  // The non-empty values of every record, joined by the separator that follows "join ".
  std::string Joined(const ValueRef& ref) const {
    ValueRef each = ref;
    each.format.clear();
    // Skips the five characters of "join ": the format "join / " leaves "/ " as separator.
    const std::string separator = ref.format.substr(5);
    std::string text;
    for (int record = 0; record < data_.RecordCount(ref.dataset); ++record) {
      const std::string value = data_.FieldText(each, record);
      if (value.empty()) continue;
      // Empty values were skipped above, so an empty text means that nothing has been joined yet:
      // "A", "" and "B" with the separator "/" give "A/B".
      text += (text.empty() ? "" : separator) + value;
    }
    return text;
  }

  // References, not copies: a Scope must not outlive the data or the dataset name. The handler in
  // BuildReport makes a new one for each print.
  const TemplateData& data_;
  const std::string& dataset_;
  int record_;
  int page_;
};

// False for an empty text too, which hides a barcode without digits.
bool AllDigits(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// One control of a band and the definition that fills it.
struct Bound {
  // Neither pointer owns: the definition belongs to the template and the control to its band.
  const ElementDef* def;
  Control* control;
};

// Runs once per element while the report is built and sets what stays the same on every print. The
// texts, rows and codes start empty here, and Fill sets them before each print.
Control* AddControl(Band& band, const ElementDef& def, const TemplateData& data) {
  switch (def.kind) {
    case ElementKind::kLabel:
    case ElementKind::kMemo: {
      auto& label = band.Add<Label>(def.box, "", def.font, def.align);
      label.color = def.color;
      label.valign = def.valign;
      label.overflow = def.overflow;
      return &label;
    }
    case ElementKind::kCells: {
      auto& cells = band.Add<CellTable>(def.box);
      cells.caption_font.size = def.caption_size;
      cells.value_font.size = def.value_size;
      return &cells;
    }
    case ElementKind::kRule: {
      auto& rule = band.Add<Rule>(def.box, def.stroke, def.dash);
      rule.color = def.color;
      rule.to_band_bottom = def.to_band_bottom;
      return &rule;
    }
    case ElementKind::kFrame: {
      auto& frame = band.Add<Frame>(def.box, def.stroke);
      frame.stroke = def.color;
      frame.fill = def.fill;
      frame.to_band_bottom = def.to_band_bottom;
      return &frame;
    }
    case ElementKind::kImage: {
      auto& image = band.Add<Image>(def.box);
      // The picture is read and decoded here, once, so every print of the band shows the same one.
      const std::string bytes = data.PictureBytes(def.picture);
      if (!bytes.empty()) {
        try {
          image.picture = DecodePicture(bytes);
        } catch (const EPictureError&) {
          image.picture = nullptr;  // data that is no picture prints nothing, as an empty field does
        }
      }
      return &image;
    }
    case ElementKind::kBarcode:
      return &band.Add<Barcode128>(def.box, "");
    case ElementKind::kQrCode:
      return &band.Add<QrCode>(def.box, "");
    case ElementKind::kPageNumber: {
      // Only the literal of the first part counts as the page format. The lambda keeps its own
      // copy, because it is called after this function has returned.
      const std::string format = def.text.parts.empty() ? std::string() : def.text.parts[0].literal;
      return &band.Add<PageNumber>(
          def.box,
          [format](int page, int total) {
            // For page 2 of 5, "{page}/{total}" becomes "2/5".
            std::string text = FastStringReplace(format, "{page}", std::to_string(page), true);
            return FastStringReplace(text, "{total}", std::to_string(total), true);
          },
          def.font, def.align);
    }
  }
  return nullptr;
}

void Fill(const Bound& bound, const Scope& scope, const TemplateData& data) {
  const ElementDef& def = *bound.def;
  Control& control = *bound.control;
  // Set anew on each print, so a control hidden for one record can come back for the next.
  control.visible = scope.Holds(def.condition);
  if (!control.visible) return;
  switch (def.kind) {
    case ElementKind::kLabel:
    case ElementKind::kMemo:
      static_cast<Label&>(control).text = scope.Text(def.text);
      break;
    case ElementKind::kCells: {
      auto& cells = static_cast<CellTable&>(control);
      // The same table serves every print of the band; without this the rows of earlier records
      // would pile up.
      cells.rows.clear();
      for (const RowDef& row_def : def.rows) {
        if (!scope.Holds(row_def.condition)) continue;
        CellRow row{{}, row_def.min_height};
        for (const CellDef& cell_def : row_def.cells) {
          // A cell left out also gives up its width, which CellTable::Render shares among the
          // cells of width 0 in that row.
          if (!scope.Holds(cell_def.condition)) continue;
          Cell cell;
          cell.caption = scope.Text(cell_def.caption);
          cell.value = scope.Text(cell_def.value);
          cell.width = cell_def.width;
          cell.align = cell_def.align;
          cell.bold = cell_def.bold;
          cell.size = cell_def.size;
          cell.heading = cell_def.heading;
          cell.frame = cell_def.frame;
          cell.fill = cell_def.fill;
          row.cells.push_back(std::move(cell));
        }
        // A row that lost all its cells is dropped, so its minimum height takes no room.
        if (!row.cells.empty()) cells.rows.push_back(std::move(row));
      }
      control.visible = !cells.rows.empty();
      break;
    }
    case ElementKind::kBarcode: {
      auto& barcode = static_cast<Barcode128&>(control);
      barcode.digits = scope.Text(def.text);
      // EncodeCode128C throws on anything but digits, so such a text hides the control instead.
      control.visible = AllDigits(barcode.digits);
      break;
    }
    case ElementKind::kQrCode: {
      auto& qr = static_cast<QrCode&>(control);
      // The element of this name takes its text from the data and ignores its own expression.
      qr.text = def.name == "ImgQrCode" ? data.QrCodeText() : scope.Text(def.text);
      control.visible = !qr.text.empty();
      break;
    }
    // The other kinds were completed by AddControl; only their visibility changes from print to
    // print.
    default:
      break;
  }
}

}  // namespace

// The handlers set here keep references to the template's bands and to the data, and pointers to
// the elements. Both arguments must therefore outlive the report, and the template's vectors must
// not change while it is in use.
std::unique_ptr<Report> BuildReport(const Template& tmpl, const TemplateData& data) {
  auto report = std::make_unique<Report>(tmpl.page_width, tmpl.page_height);
  if (tmpl.margin_top) report->margins.top = MmToUnits(*tmpl.margin_top);
  if (tmpl.margin_bottom) report->margins.bottom = MmToUnits(*tmpl.margin_bottom);
  if (tmpl.margin_left) report->margins.left = MmToUnits(*tmpl.margin_left);
  if (tmpl.margin_right) report->margins.right = MmToUnits(*tmpl.margin_right);
  report->record_count = 1;  // a detail band without a dataset of its own prints once, in its place
  for (const BandDef& def : tmpl.bands) {
    Band& band = report->AddBand(def.type, def.height, def.name);
    band.grows = def.grows;
    band.align_to_bottom = def.bottom;
    // Without a dataset the band keeps the record count of -1, and so follows the report's single
    // record.
    if (!def.dataset.empty()) band.record_count = data.RecordCount(def.dataset);
    std::vector<Bound> bound;
    for (const ElementDef& element : def.elements) bound.push_back({&element, AddControl(band, element, data)});
    // The list of controls is local to this loop pass and is captured by copy; def refers to the
    // band inside tmpl, so it stays valid after the loop.
    band.before_print = [&data, &def, bound](Band&, PrintContext& context) {
      const Scope scope(data, def.dataset, context.record, context.page);
      // Tested before any control is filled: a band that will not print leaves its controls as
      // they were.
      if (!scope.Holds(def.condition)) return false;
      for (const Bound& b : bound) Fill(b, scope, data);
      return true;
    };
  }
  return report;
}

}  // namespace tarvo::printing::damdfe
