// How bands flow into pages: order, repetition, page breaks that lose nothing, page numbers and chained reports.
#include "printing/engine/report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace tarvo::printing {
namespace {

using testing::ElementsAre;

// The texts of each page, in drawing order.
std::vector<std::vector<std::string>> Texts(const PageDocument& document) {
  std::vector<std::vector<std::string>> pages;
  for (const Page& page : document.pages) {
    auto& texts = pages.emplace_back();
    for (const Shape& shape : page.shapes) {
      if (const auto* text = std::get_if<TextShape>(&shape)) texts.push_back(text->text);
    }
  }
  return pages;
}

Band& AddTextBand(Report& report, BandType type, double height, const std::string& text) {
  Band& band = report.AddBand(type, height, text);
  band.Add<Label>(Box{0, 0, 200, 12}, text);
  return band;
}

// A report on a short page, so that a few bands fill it: 300 units less two margins of 10 leave 280.
struct ShortReport : Report {
  ShortReport() : Report(400, 300) { margins = {10, 10, 10, 10}; }
};

TEST(ReportFlow, PrintsBandsByTypeAndRepeatsHeadersAndColumnHeadersOnEveryPage) {
  ShortReport report;
  report.record_count = 6;
  AddTextBand(report, BandType::kSummary, 30, "summary");
  AddTextBand(report, BandType::kDetail, 60, "detail").before_print = [](Band& band, PrintContext& context) {
    static_cast<Label&>(*band.Controls()[0]).text = "record " + std::to_string(context.record);
    return true;
  };
  AddTextBand(report, BandType::kColumnHeader, 20, "columns");
  AddTextBand(report, BandType::kTitle, 20, "title");
  AddTextBand(report, BandType::kHeader, 40, "header");
  AddTextBand(report, BandType::kFooter, 20, "footer");
  // 280 - 20 (footer) = 260 for the flow: header, title, columns (80) and three records (180) on the first page;
  // header, columns and three records (240) on the second, where the summary (30) finds no room.
  EXPECT_THAT(Texts(Prepare(report)),
              ElementsAre(ElementsAre("header", "title", "columns", "record 0", "record 1", "record 2", "footer"),
                          ElementsAre("header", "columns", "record 3", "record 4", "record 5", "footer"),
                          ElementsAre("header", "columns", "summary", "footer")));
}

TEST(ReportFlow, ADetailBandWithItsOwnListRunsAlone) {
  ShortReport report;
  report.record_count = 2;
  auto numbered = [](const std::string& name) {
    return [name](Band& band, PrintContext& context) {
      static_cast<Label&>(*band.Controls()[0]).text = name + " " + std::to_string(context.record);
      return true;
    };
  };
  AddTextBand(report, BandType::kDetail, 12, "").before_print = numbered("item");
  AddTextBand(report, BandType::kDetail, 12, "").before_print = numbered("value");
  Band& route = AddTextBand(report, BandType::kDetail, 12, "");
  route.before_print = numbered("route");
  route.record_count = 3;
  EXPECT_THAT(Texts(Prepare(report)),
              ElementsAre(ElementsAre("item 0", "value 0", "item 1", "value 1", "route 0", "route 1", "route 2")));
}

TEST(ReportFlow, InvisibleDisabledAndRefusedBandsTakeTheirDueRoom) {
  ShortReport report;
  AddTextBand(report, BandType::kHeader, 10, "first");
  AddTextBand(report, BandType::kHeader, 50, "hidden").visible = false;
  AddTextBand(report, BandType::kHeader, 50, "refused").before_print = [](Band&, PrintContext&) { return false; };
  AddTextBand(report, BandType::kHeader, 50, "disabled").enabled = false;
  AddTextBand(report, BandType::kHeader, 0, "empty");
  AddTextBand(report, BandType::kHeader, 12, "last");
  const PageDocument document = Prepare(report);
  ASSERT_EQ(document.pages.size(), 1u);
  // Only the disabled band takes room (50 units); the band of height 0 still draws its label.
  std::map<std::string, double> baselines;
  for (const Shape& shape : document.pages[0].shapes) {
    const auto& text = std::get<TextShape>(shape);
    baselines[text.text] = text.baseline;
  }
  EXPECT_EQ(baselines.count("hidden") + baselines.count("refused") + baselines.count("disabled"), 0u);
  EXPECT_NEAR(baselines.at("empty") - baselines.at("first"), 10 + 50, 0.01);
  EXPECT_NEAR(baselines.at("last") - baselines.at("empty"), 0, 0.01);
}

TEST(ReportFlow, ABandThatDoesNotFitMovesWholeToTheNextPage) {
  ShortReport report;
  AddTextBand(report, BandType::kHeader, 100, "header");
  AddTextBand(report, BandType::kTitle, 150, "first");
  Band& second = AddTextBand(report, BandType::kTitle, 100, "second");
  second.Add<Label>(Box{0, 88, 200, 12}, "second, last line");
  EXPECT_THAT(Texts(Prepare(report)),
              ElementsAre(ElementsAre("header", "first"), ElementsAre("header", "second", "second, last line")));
}

// Three hundred lines in one growing memo: every line prints once, whole, inside the printable area of its page.
TEST(ReportFlow, ABandTallerThanAPageContinuesOverPagesWithoutLosingOrCuttingALine) {
  ShortReport report;
  AddTextBand(report, BandType::kHeader, 30, "header");
  Band& band = report.AddBand(BandType::kTitle, 20);
  band.grows = true;
  band.Add<Frame>(Box{0, 0, 380, 0}).to_band_bottom = true;
  Memo& memo = band.Add<Memo>(Box{2, 2, 300, 10});
  for (int i = 0; i < 300; ++i) memo.Add("document " + std::to_string(i));
  const PageDocument document = Prepare(report);
  ASSERT_GT(document.pages.size(), 10u);
  int next = 0;
  for (const Page& page : document.pages) {
    int frames = 0;
    for (const Shape& shape : page.shapes) {
      if (const auto* text = std::get_if<TextShape>(&shape)) {
        if (text->text == "header") continue;
        EXPECT_EQ(text->text, "document " + std::to_string(next++));
        EXPECT_GE(text->baseline - 8, 10);
        EXPECT_LE(text->baseline + 3, 290);
      } else if (const auto* rect = std::get_if<RectShape>(&shape)) {
        ++frames;
        EXPECT_GE(rect->y, 40 - 0.01);  // below the page's header
        EXPECT_LE(rect->y + rect->height, 290 + 0.01);
      }
    }
    EXPECT_EQ(frames, 1) << "the frame continues on every page";
    EXPECT_EQ(std::get<TextShape>(page.shapes.front()).text, "header");
  }
  EXPECT_EQ(next, 300);
}

// Headers meant for the first page that do not fit there continue on the second, after its own repeating header.
TEST(ReportFlow, FirstPageHeadersThatOverflowFollowTheNextPagesOwnHeader) {
  ShortReport report;
  auto first_page_only = [](Band&, PrintContext& context) { return context.page == 1; };
  AddTextBand(report, BandType::kHeader, 30, "stub").before_print = first_page_only;
  AddTextBand(report, BandType::kHeader, 70, "header");
  for (const char* name : {"parties", "cargo", "values", "modal"}) {
    AddTextBand(report, BandType::kHeader, 70, name).before_print = first_page_only;
  }
  EXPECT_THAT(Texts(Prepare(report)),
              ElementsAre(ElementsAre("stub", "header", "parties", "cargo"), ElementsAre("header", "values", "modal")));
}

// A band that prints rows while rows remain, asking for a new page after each part: the documents of a form.
TEST(ReportFlow, AHandlerAsksForNewPagesUntilItsRowsAreDone) {
  ShortReport report;
  AddTextBand(report, BandType::kHeader, 40, "header");
  Band& rows = report.AddBand(BandType::kHeader, 0, "rows");
  rows.grows = true;
  Memo& memo = rows.Add<Memo>(Box{0, 0, 300, 0});
  int next = 0;
  rows.before_print = [&](Band&, PrintContext& context) {
    if (context.page > 1 && next == 25) return false;
    memo.Clear();
    for (int i = 0; i < (context.page == 1 ? 3 : 10) && next < 25; ++i) memo.Add("row " + std::to_string(next++));
    return true;
  };
  rows.after_print = [&](Band&, PrintContext& context) { context.new_page = next < 25; };
  AddTextBand(report, BandType::kHeader, 20, "every page");
  AddTextBand(report, BandType::kHeader, 20, "first page").before_print = [](Band&, PrintContext& context) {
    return context.page == 1;
  };
  const auto pages = Texts(Prepare(report));
  ASSERT_EQ(pages.size(), 4u);  // 3 + 10 + 10 + 2 rows
  EXPECT_THAT(pages[0], ElementsAre("header", "row 0", "row 1", "row 2", "every page", "first page"));
  EXPECT_THAT(pages[1], ElementsAre("header", "row 3", "row 4", "row 5", "row 6", "row 7", "row 8", "row 9", "row 10",
                                    "row 11", "row 12", "every page"));
  EXPECT_THAT(pages[3], ElementsAre("header", "row 23", "row 24", "every page"));
}

// The same on a report with records: the pages that a header band asks for follow its page, and the records go on
// after them.
TEST(ReportFlow, PagesAskedForByAHeaderBandComeBeforeTheRestOfTheBody) {
  ShortReport report;
  report.record_count = 6;
  AddTextBand(report, BandType::kDetail, 60, "record");
  int parts = 0;
  Band& rows = AddTextBand(report, BandType::kHeader, 20, "part");
  rows.before_print = [&](Band&, PrintContext& context) { return context.page == 1 || parts < 4; };
  rows.after_print = [&](Band&, PrintContext& context) { context.new_page = ++parts < 4 && context.page > 1; };
  const auto pages = Texts(Prepare(report));
  // Four records fill the first page; the fifth opens the second, whose part asks for the third and the fourth.
  ASSERT_EQ(pages.size(), 4u);
  EXPECT_THAT(pages[0], ElementsAre("part", "record", "record", "record", "record"));
  EXPECT_THAT(pages[1], ElementsAre("part", "record"));
  EXPECT_THAT(pages[2], ElementsAre("part"));
  EXPECT_THAT(pages[3], ElementsAre("part", "record"));
  EXPECT_EQ(parts, 4);
}

TEST(ReportFlow, FootersSitAtThePageFootAndBottomAlignedBandsAboveThem) {
  ShortReport report;
  AddTextBand(report, BandType::kHeader, 20, "header");
  AddTextBand(report, BandType::kSummary, 30, "summary").align_to_bottom = true;
  AddTextBand(report, BandType::kFooter, 20, "footer");
  const PageDocument document = Prepare(report);
  std::map<std::string, double> tops;
  for (const Shape& shape : document.pages.at(0).shapes) {
    const auto& text = std::get<TextShape>(shape);
    tops[text.text] = text.baseline;
  }
  const double ascent = tops.at("header") - 10;
  EXPECT_NEAR(tops.at("footer") - ascent, 290 - 20, 0.01);
  EXPECT_NEAR(tops.at("summary") - ascent, 290 - 20 - 30, 0.01);
}

TEST(ReportFlow, AClosingLineTakesTheMarginRatherThanAPageOfItsOwn) {
  // 280 units of room, margins of 10. Each case: the content's height, the closing line's, whether the page has a
  // footer, and the pages that follow.
  struct Case {
    const char* why;
    double content, line;
    bool footer;
    std::size_t pages;
  };
  for (const Case& c : std::vector<Case>{
           {"room enough: the line sits at the foot of the room", 200, 16, false, 1},
           {"6 units short: the line goes on into the margin", 270, 16, false, 1},
           {"exactly the margin's depth short", 280, 10, false, 1},
           {"taller than the room and the margin: a page of its own", 270, 30, false, 2},
           {"a footer holds the foot of the page", 250, 16, true, 2},
       }) {
    ShortReport report;
    AddTextBand(report, BandType::kTitle, c.content, "content");
    Band& line = AddTextBand(report, BandType::kSummary, c.line, "line");
    line.align_to_bottom = true;
    line.may_use_margin = true;
    if (c.footer) AddTextBand(report, BandType::kFooter, 20, "footer");
    const PageDocument document = Prepare(report);
    EXPECT_EQ(document.pages.size(), c.pages) << c.why;
    if (c.pages != 1) continue;
    double content = 0, closing = 0;
    for (const Shape& shape : document.pages[0].shapes) {
      const auto& text = std::get<TextShape>(shape);
      (text.text == "line" ? closing : content) = text.baseline;
    }
    // A line that fits sits at the foot of the room; one short of room right under the content.
    const double expected = c.content + c.line <= 280 ? content + 280 - c.line : content + c.content;
    EXPECT_NEAR(closing, expected, 0.01) << c.why;
  }
}

TEST(ReportFlow, ChainedReportsNumberTheirOwnPages) {
  ShortReport first, second;
  for (Report* report : {static_cast<Report*>(&first), static_cast<Report*>(&second)}) {
    Band& header = report->AddBand(BandType::kHeader, 100);
    header.Add<PageNumber>(Box{0, 0, 100, 12}, [](int page, int total) {
      return "FOLHA " + std::to_string(page) + "/" + std::to_string(total);
    });
  }
  first.record_count = 2;
  first.AddBand(BandType::kDetail, 150);  // the second record leaves the first page
  first.info.title = "first";
  second.info.title = "second";
  const PageDocument document = Prepare({&first, &second});
  EXPECT_THAT(Texts(document),
              ElementsAre(ElementsAre("FOLHA 1/2"), ElementsAre("FOLHA 2/2"), ElementsAre("FOLHA 1/1")));
  EXPECT_EQ(document.info.title, "first");
}

TEST(ReportFlow, AReportThatNeverEndsItsPagesFails) {
  ShortReport report;
  AddTextBand(report, BandType::kHeader, 20, "header").after_print = [](Band&, PrintContext& context) {
    context.new_page = true;
  };
  EXPECT_THROW(Prepare(report), Exception);
}

}  // namespace
}  // namespace tarvo::printing
