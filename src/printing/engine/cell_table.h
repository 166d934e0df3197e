// Rows of captioned cells, the grid of a fiscal form: each cell a frame with a small caption at its top and a legible
// value under it. A row is as high as its tallest cell. A value too long for its cell first shrinks, down to the
// table's minimum size, then wraps onto more lines, and its row grows: nothing overlaps and nothing is cut. The table
// grows downwards from its box's top; its band should grow with it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "printing/engine/controls.h"

namespace tarvo::printing {

struct Cell {
  std::string caption;
  std::string value;  // may hold line breaks
  double width = 0;   // 0: an equal share of what the row's other cells leave
  Align align = Align::kLeft;
  bool bold = false;
  double size = 0;       // of the value; 0: the table's value size
  bool heading = false;  // the caption alone, bold and centred, at the value's size: the title of a section
  bool frame = true;
  std::optional<Rgb> fill;       // the cell's background, such as the grey of a section's title
  Rgb color = kBlack;            // of the value, such as the grey of a status stamp
  std::optional<Typeface> face;  // of the value; none: the table's
};

struct CellRow {
  std::vector<Cell> cells;
  double min_height = 0;
};

class CellTable : public Control {
 public:
  CellTable() = default;
  explicit CellTable(Box box) : Control(box) {}

  CellRow& AddRow(double min_height = 0) { return rows.emplace_back(CellRow{{}, min_height}); }
  // Adds a cell to the last row (a first row when there is none).
  Cell& AddCell(std::string caption, std::string value, double width = 0);
  // A heading row across the table.
  Cell& AddHeading(std::string caption);

  double Render(const RenderContext& context, std::vector<BandShape>& out) const override;

  std::vector<CellRow> rows;
  Font caption_font{Typeface::kSans, 5.5, false, false};
  Font value_font{Typeface::kSans, 8, false, false};
  double min_value_size = 6;
  double stroke_width = 0.75;
  double padding = 1.5;  // around the text, inside each cell
};

}  // namespace tarvo::printing
