// A band: a strip of the page as wide as the report's printable width, holding controls. The report prints bands by
// type (band_type order below), and bands of one type in the order they were added.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "printing/engine/controls.h"

namespace tarvo::printing {

enum class BandType {
  kHeader,        // at the top of every page, before anything else
  kTitle,         // once, after the headers of the first page
  kColumnHeader,  // after the headers (and on the first page the titles) of every page
  kDetail,        // once for each record: of the report, or of the band's own list
  kColumnFooter,  // once, after the last record
  kSummary,       // once, at the end
  kFooter,        // at the foot of every page
};

struct PrintContext;

class Band {
 public:
  // Decides, just before the band prints, whether it prints; it may change the band and its controls.
  using BeforePrint = std::function<bool(Band&, PrintContext&)>;
  using AfterPrint = std::function<void(Band&, PrintContext&)>;

  Band(BandType type, double height, std::string name = {}) : type(type), height(height), name(std::move(name)) {}

  // Adds a control that the band owns, and gives it for the caller to fill.
  template <typename C, typename... Args>
  C& Add(Args&&... args) {
    auto control = std::make_unique<C>(std::forward<Args>(args)...);
    C& added = *control;
    controls_.push_back(std::move(control));
    return added;
  }
  const std::vector<std::unique_ptr<Control>>& Controls() const { return controls_; }

  BandType type;
  double height;  // in report units; 0 takes no room
  std::string name;
  bool visible = true;           // an invisible band is skipped
  bool enabled = true;           // a disabled band that prints takes its height and draws nothing
  bool grows = false;            // the band grows to the lowest edge of its controls
  bool align_to_bottom = false;  // placed at the foot of the room left on its page
  // A closing line (the print time, the system's name) that is no content of its own: when the room left on its page
  // is short of it, it goes on below the content into the bottom margin, where the margin and no footer leave it
  // room, rather than open a page that would hold nothing else.
  bool may_use_margin = false;
  int record_count = -1;  // a detail band's own list of records; -1: the report's, with the detail bands beside it
  BeforePrint before_print;
  AfterPrint after_print;

 private:
  std::vector<std::unique_ptr<Control>> controls_;
};

}  // namespace tarvo::printing
