#include "printing/engine/report.h"

#include <algorithm>
#include <utility>

#include "printing/engine/font_metrics.h"

namespace tarvo::printing {
namespace {

constexpr int kMaxSheets = 5000;
constexpr double kEpsilon = 0.01;

// A band rendered: its shapes relative to its top left corner, and the height it takes.
struct Laid {
  std::vector<BandShape> shapes;
  double height = 0;
};

Laid Layout(const Band& band, double width) {
  Laid laid;
  laid.height = band.height;
  if (!band.enabled) return laid;
  // The controls that reach the band's bottom render once its height is known, but keep their place in the order.
  std::vector<std::vector<BandShape>> parts(band.Controls().size());
  RenderContext context{width, 0};
  double bottom = 0;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const Control& control = *band.Controls()[i];
    if (control.visible && !control.StretchesToBand()) bottom = std::max(bottom, control.Render(context, parts[i]));
  }
  if (band.grows) laid.height = std::max(laid.height, bottom);
  context.band_height = laid.height;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const Control& control = *band.Controls()[i];
    if (control.visible && control.StretchesToBand()) control.Render(context, parts[i]);
  }
  for (auto& part : parts) std::move(part.begin(), part.end(), std::back_inserter(laid.shapes));
  return laid;
}

void Translate(BandShape& placed, double dx, double dy) {
  std::visit(
      [&](auto& shape) {
        using T = std::decay_t<decltype(shape)>;
        if constexpr (std::is_same_v<T, TextShape>) {
          shape.x += dx, shape.baseline += dy;
        } else if constexpr (std::is_same_v<T, LineShape>) {
          shape.x1 += dx, shape.x2 += dx, shape.y1 += dy, shape.y2 += dy;
        } else {
          shape.x += dx, shape.y += dy;
        }
      },
      placed.shape);
  placed.top += dy, placed.bottom += dy;
  if (placed.field) placed.field->box.left += dx, placed.field->box.top += dy;
}

// The part of a stretching shape between two heights.
BandShape Clip(BandShape placed, double top, double bottom) {
  if (auto* line = std::get_if<LineShape>(&placed.shape)) {
    line->y1 = std::clamp(line->y1, top, bottom);
    line->y2 = std::clamp(line->y2, top, bottom);
  } else if (auto* rect = std::get_if<RectShape>(&placed.shape)) {
    const double y = std::max(rect->y, top);
    rect->height = std::min(rect->y + rect->height, bottom) - y;
    rect->y = y;
  }
  placed.top = std::max(placed.top, top);
  placed.bottom = std::min(placed.bottom, bottom);
  return placed;
}

// Whether a cut at `y` would split a shape that must stay whole.
bool SplitsWhole(const Laid& laid, double y) {
  return std::any_of(laid.shapes.begin(), laid.shapes.end(), [&](const BandShape& placed) {
    return !placed.stretches && placed.top < y - kEpsilon && placed.bottom > y + kEpsilon;
  });
}

// The lowest height, up to `room`, at which no shape that must stay whole is cut; moved up to where a frame starts
// (the top of a row of cells) when one starts a little above, so that a row is not cut between its frame and its text.
double ChooseCut(const Laid& laid, double room) {
  constexpr double kRowReach = 40;
  double cut = room;
  for (bool changed = true; changed;) {
    changed = false;
    for (const BandShape& placed : laid.shapes) {
      if (!placed.stretches && placed.top < cut - kEpsilon && placed.bottom > cut + kEpsilon) {
        cut = placed.top;
        changed = true;
      }
    }
  }
  double row = -1;
  for (const BandShape& placed : laid.shapes) {
    if (placed.stretches && std::holds_alternative<RectShape>(placed.shape) && placed.top > kEpsilon &&
        placed.top <= cut + kEpsilon && placed.top > cut - kRowReach && placed.top > row &&
        !SplitsWhole(laid, placed.top)) {
      row = placed.top;
    }
  }
  return row > 0 ? row : cut;
}

// The band above the cut, and what remains of it below, moved up to start at 0. A shape that must stay whole and
// crosses the cut (only when the cut was forced) stays above.
std::pair<Laid, Laid> Cut(Laid laid, double cut) {
  Laid first, rest;
  first.height = cut;
  rest.height = laid.height - cut;
  for (BandShape& placed : laid.shapes) {
    if (placed.bottom <= cut + kEpsilon || (!placed.stretches && placed.top < cut - kEpsilon)) {
      first.shapes.push_back(std::move(placed));
    } else if (placed.top >= cut - kEpsilon) {
      Translate(placed, 0, -cut);
      rest.shapes.push_back(std::move(placed));
    } else {
      const double bottom = placed.bottom;
      first.shapes.push_back(Clip(placed, placed.top, cut));
      BandShape below = Clip(std::move(placed), cut, bottom);
      Translate(below, 0, -cut);
      rest.shapes.push_back(std::move(below));
    }
  }
  return {std::move(first), std::move(rest)};
}

struct PendingField {
  std::size_t page, shape;
  PageField field;
  int sheet;
};

// One report's run through its pages.
class Flow {
 public:
  Flow(Report& report, PageDocument& document) : report_(report), document_(document) {
    for (Band* band : report.Bands()) {
      switch (band->type) {
        case BandType::kHeader:
          headers_.push_back(band);
          break;
        case BandType::kTitle:
          titles_.push_back(band);
          break;
        case BandType::kColumnHeader:
          column_headers_.push_back(band);
          break;
        case BandType::kDetail:
          details_.push_back(band);
          break;
        case BandType::kColumnFooter:
          column_footers_.push_back(band);
          break;
        case BandType::kSummary:
          summaries_.push_back(band);
          break;
        case BandType::kFooter:
          footers_.push_back(band);
          break;
      }
    }
  }

  void Run() {
    BeginSheet(0);
    const int first_page = sheet_;
    for (std::size_t i = 0; i < headers_.size(); ++i) PrintBand(*headers_[i], i, first_page);
    ServePageBreaks();
    for (Band* band : titles_) PrintBand(*band, headers_.size(), sheet_);
    in_body_ = true;
    PrintColumnHeaders();
    // Detail bands without records of their own run together over the report's records; one with its own runs alone.
    for (std::size_t first = 0; first < details_.size();) {
      std::size_t end = first + 1;
      if (details_[first]->record_count < 0) {
        while (end < details_.size() && details_[end]->record_count < 0) ++end;
      }
      const int records = details_[first]->record_count < 0 ? report_.record_count : details_[first]->record_count;
      for (record_ = 0; record_ < records; ++record_) {
        for (std::size_t i = first; i < end; ++i) PrintBand(*details_[i], headers_.size(), sheet_);
      }
      first = end;
    }
    record_ = -1;
    for (Band* band : column_footers_) PrintBand(*band, headers_.size(), sheet_);
    for (Band* band : summaries_) PrintBand(*band, headers_.size(), sheet_);
    ServePageBreaks();
    EndSheet();
    for (PendingField& pending : fields_) {
      auto& text = std::get<TextShape>(document_.pages[pending.page].shapes[pending.shape]);
      text.text = pending.field.text ? pending.field.text(pending.sheet, sheet_) : std::string();
      text.x = AlignedX(pending.field.box, TextWidth(text.font, text.text), pending.field.align, 1);
    }
  }

 private:
  // `index`: the band's place among the headers, so that a continuation page reprints those before it.
  void PrintBand(Band& band, std::size_t index, int page) {
    if (!band.visible) return;
    PrintContext context{report_, page, sheet_, record_};
    if (band.before_print && !band.before_print(band, context)) return;
    if (!band.visible) return;
    const bool header = band.type == BandType::kHeader;
    if (!header) ServePageBreaks();  // asked by a header band of a page opened for this band's flow
    Laid laid = Layout(band, report_.BandWidth());
    if (band.may_use_margin && FitsInMargin(laid)) {
      Emit(laid, cursor_);
      cursor_ += laid.height;
    } else {
      Place(std::move(laid), header ? index : headers_.size(), band.align_to_bottom);
    }
    if (band.after_print) band.after_print(band, context);
    if (context.new_page) {
      // A header band's page first completes its own header bands; any other band breaks the page at once.
      more_pages_ = true;
      if (!header) ServePageBreaks();
    }
  }

  void ServePageBreaks() {
    while (more_pages_) {
      more_pages_ = false;
      NextSheet(headers_.size());
    }
  }

  void PrintColumnHeaders() {
    if (in_column_headers_) return;
    in_column_headers_ = true;
    for (Band* band : column_headers_) PrintBand(*band, headers_.size(), sheet_);
    in_column_headers_ = false;
  }

  // Whether the band, short of room on this page, fits between the content and the foot of the paper: the page has
  // content and no footers, and the band does not reach past the bottom margin.
  bool FitsInMargin(const Laid& laid) const {
    const double room = limit_ - cursor_;
    return laid.height > room + kEpsilon && cursor_ > sheet_top_ + kEpsilon && sheet_footers_.empty() &&
           laid.height <= room + report_.margins.bottom + kEpsilon;
  }

  // `reopen`: how many header bands a continuation page prints before what remains of this band.
  void Place(Laid laid, std::size_t reopen, bool bottom_aligned) {
    bool moved = false;
    for (;;) {
      const double room = limit_ - cursor_;
      if (laid.height <= room + kEpsilon) {
        const double y = bottom_aligned && !moved ? limit_ - laid.height : cursor_;
        Emit(laid, y);
        if (bottom_aligned && !moved) {
          limit_ -= laid.height;
        } else {
          cursor_ += laid.height;
        }
        return;
      }
      const bool sheet_has_content = cursor_ > sheet_top_ + kEpsilon;
      if (!moved && sheet_has_content && laid.height <= limit_ - sheet_top_) {
        NextSheet(reopen);
        moved = true;
        continue;
      }
      double cut = ChooseCut(laid, room);
      if (cut <= kEpsilon) {
        if (sheet_has_content) {
          NextSheet(reopen);
          moved = true;
          continue;
        }
        if (room <= kEpsilon)
          throw Exception("O relatório não cabe na página: as faixas repetidas ocupam a folha toda");
        cut = room;  // a shape taller than a whole page: it keeps its size and passes the foot of this one
      }
      auto [first, rest] = Cut(std::move(laid), cut);
      Emit(first, cursor_);
      cursor_ += first.height;
      NextSheet(reopen);
      laid = std::move(rest);
      moved = true;
    }
  }

  void NextSheet(std::size_t reopen) {
    EndSheet();
    BeginSheet(reopen);
  }

  void BeginSheet(std::size_t reopen) {
    if (++sheet_ > kMaxSheets) throw Exception("O relatório passou de " + std::to_string(kMaxSheets) + " páginas");
    document_.pages.push_back(Page{report_.page_width, report_.page_height, {}});
    cursor_ = report_.margins.top;
    sheet_top_ = cursor_;
    limit_ = report_.page_height - report_.margins.bottom;
    // Footers are decided and measured now, and drawn when the page ends.
    sheet_footers_.clear();
    for (Band* band : footers_) {
      if (!band->visible) continue;
      PrintContext context{report_, sheet_, sheet_, record_};
      if (band->before_print && !band->before_print(*band, context)) continue;
      if (!band->visible) continue;
      sheet_footers_.push_back(Layout(*band, report_.BandWidth()));
      limit_ -= sheet_footers_.back().height;
    }
    footer_top_ = limit_;
    if (reopen == 0 && !in_body_) return;  // the first page: its headers are the report's own run
    const int page = sheet_;
    for (std::size_t i = 0; i < reopen && i < headers_.size(); ++i) PrintBand(*headers_[i], i, page);
    if (in_body_) PrintColumnHeaders();
    sheet_top_ = cursor_;
  }

  void EndSheet() {
    double y = footer_top_;
    std::vector<Laid> footers = std::move(sheet_footers_);
    sheet_footers_.clear();
    for (const Laid& footer : footers) {
      Emit(footer, y);
      y += footer.height;
    }
  }

  void Emit(const Laid& laid, double y) {
    Page& page = document_.pages.back();
    for (BandShape placed : laid.shapes) {
      Translate(placed, report_.margins.left, y);
      if (placed.field) fields_.push_back({document_.pages.size() - 1, page.shapes.size(), *placed.field, sheet_});
      page.shapes.push_back(std::move(placed.shape));
    }
  }

  Report& report_;
  PageDocument& document_;
  std::vector<Band*> headers_, titles_, column_headers_, details_, column_footers_, summaries_, footers_;
  std::vector<Laid> sheet_footers_;
  std::vector<PendingField> fields_;
  int sheet_ = 0;
  int record_ = -1;
  bool in_body_ = false;
  bool in_column_headers_ = false;
  bool more_pages_ = false;
  double cursor_ = 0, limit_ = 0, sheet_top_ = 0, footer_top_ = 0;
};

}  // namespace

Band& Report::AddBand(BandType type, double height, std::string name) {
  bands_.push_back(std::make_unique<Band>(type, height, std::move(name)));
  return *bands_.back();
}

std::vector<Band*> Report::Bands() const {
  std::vector<Band*> bands;
  for (const auto& band : bands_) bands.push_back(band.get());
  std::stable_sort(bands.begin(), bands.end(), [](const Band* a, const Band* b) { return a->type < b->type; });
  return bands;
}

Band* Report::FindBand(std::string_view name) const {
  for (const auto& band : bands_) {
    if (band->name == name) return band.get();
  }
  return nullptr;
}

PageDocument Prepare(const std::vector<Report*>& reports) {
  PageDocument document;
  for (Report* report : reports) {
    if (report->before_print) report->before_print(*report);
    Flow(*report, document).Run();
  }
  if (!reports.empty()) document.info = reports.front()->info;
  return document;
}

}  // namespace tarvo::printing
