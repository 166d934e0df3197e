/*
 * Replays a page's shapes as canvas calls, one branch for each kind in the Shape variant. Later
 * shapes paint over earlier ones, so the order must be kept.
 */
#include "printing/engine/page_model.h"

namespace tarvo::printing {

void DrawPage(const Page& page, platform::Canvas& canvas) {
  for (const Shape& shape : page.shapes) {
    if (const auto* text = std::get_if<TextShape>(&shape)) {
      canvas.Text(text->x, text->baseline, text->font, text->color, text->text);
    } else if (const auto* line = std::get_if<LineShape>(&shape)) {
      canvas.Line(line->x1, line->y1, line->x2, line->y2, line->width, line->dash, line->color);
    } else if (const auto* rect = std::get_if<RectShape>(&shape)) {
      // A null fill pointer stands for a rectangle without a fill.
      canvas.Rectangle(rect->x, rect->y, rect->width, rect->height, rect->stroke_width, rect->stroke,
                       rect->fill ? &*rect->fill : nullptr);
    } else if (const auto* image = std::get_if<ImageShape>(&shape)) {
      // An image may have no picture; it is skipped before its size is read.
      if (image->picture) {
        canvas.Image(image->x, image->y, image->width, image->height, image->picture->width, image->picture->height,
                     image->picture->rgb);
      }
    }
  }
}

}  // namespace tarvo::printing
