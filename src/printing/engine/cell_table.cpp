/*
 * Lays out a table row by row, from the top of its box downwards. Each row first has its widths
 * settled, then its texts laid out by temporary labels, whose returned bottoms give the row its
 * height. Only then are the cell frames written, followed by the texts. The bottom of one row is
 * the top of the next.
 */
#include "printing/engine/cell_table.h"

#include <algorithm>

namespace tarvo::printing {

Cell& CellTable::AddCell(std::string caption, std::string value, double width) {
  if (rows.empty()) AddRow();
  Cell cell;
  cell.caption = std::move(caption);
  cell.value = std::move(value);
  cell.width = width;
  return rows.back().cells.emplace_back(std::move(cell));
}

Cell& CellTable::AddHeading(std::string caption) {
  // The new row keeps AddCell from putting the heading beside the cells of the row before.
  AddRow();
  Cell& cell = AddCell(std::move(caption), {});
  cell.heading = true;
  return cell;
}

double CellTable::Render(const RenderContext& /*context*/, std::vector<BandShape>& out) const {
  double top = box.top;
  for (const CellRow& row : rows) {
    double fixed = 0;
    int shared = 0;
    for (const Cell& cell : row.cells) {
      if (cell.width > 0) {
        fixed += cell.width;
      } else {
        ++shared;
      }
    }
    // In a table 100 wide, a fixed cell of 40 leaves 30 to each of two shared cells. Fixed widths
    // beyond the table leave 0, never a negative share.
    const double share = shared > 0 ? std::max(0.0, box.width - fixed) / shared : 0;

    // Held back until the row's height is known, so that the frames and fills go out first and do
    // not cover the texts.
    std::vector<BandShape> texts;
    std::vector<std::pair<double, double>> spans;  // left and width of each cell
    double bottom = top + row.min_height;
    double left = box.left;
    for (const Cell& cell : row.cells) {
      const double width = cell.width > 0 ? cell.width : share;
      spans.emplace_back(left, width);
      const Box inner{left + padding, top + padding, width - 2 * padding, 0};
      double y = inner.top;
      if (!cell.caption.empty()) {
        Label caption(inner, cell.caption, caption_font, cell.heading ? Align::kCenter : Align::kLeft);
        if (cell.heading) caption.font = Font{value_font.face, cell.size > 0 ? cell.size : value_font.size, true};
        // The lower limit must not exceed the starting size, which may itself be below 4.5.
        caption.min_size = std::min(caption.font.size, 4.5);
        caption.padding = 0;
        // The caption's bottom sets where the value starts; without a caption the value starts at
        // the top of the cell.
        y = caption.Render({}, texts) + 0.5;
      }
      if (!cell.heading && !cell.value.empty()) {
        Label value(Box{inner.left, y, inner.width, 0}, cell.value, value_font, cell.align);
        value.font.bold = cell.bold;
        value.color = cell.color;
        if (cell.face) value.font.face = *cell.face;
        if (cell.size > 0) value.font.size = cell.size;
        value.min_size = std::min(value.font.size, min_value_size);
        value.padding = 0;
        y = value.Render({}, texts);
      }
      bottom = std::max(bottom, y + padding / 2);
      left += width;
    }
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
      const Cell& cell = row.cells[i];
      if (!cell.frame && !cell.fill) continue;
      // Every frame takes the height of the tallest cell, so the row's lower edges line up.
      out.push_back(Placed(RectShape{spans[i].first, top, spans[i].second, bottom - top, cell.frame ? stroke_width : 0,
                                     kBlack, cell.fill},
                           top, bottom, true));
    }
    std::move(texts.begin(), texts.end(), std::back_inserter(out));
    top = bottom;
  }
  return std::max(top, box.Bottom());
}

}  // namespace tarvo::printing
