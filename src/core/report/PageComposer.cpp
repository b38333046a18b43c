/*
 * Lays out a report on A4 pages. The constructor fixes the page, the column spans and the header
 * height. Begin opens the first page, Place flows bands onto pages and End closes the last one.
 * Place breaks a page when a band, together with the bands it keeps, would pass the footer limit,
 * or when a new-page group starts again. Each finished page goes to on_page, and on_break hears
 * where each break fell. With texts off only y advances, so page breaks fall where they would with
 * texts but the pages carry no bands.
 */
#include "core/report/PageComposer.h"

#include <algorithm>

namespace tolvek {
namespace {

// A total-row label narrower than this gets the full printable width instead.
constexpr double kMinAutoWidth = 30;

LayoutText Text(double x, double y, double width, double height, std::string text, CellAlign align, double font,
                bool bold) {
  LayoutText item;
  item.x = x;
  item.y = y;
  item.width = width;
  item.height = height;
  item.text = std::move(text);
  item.align = align;
  item.font_size = font;
  item.bold = bold;
  return item;
}

// Bands are built with coordinates relative to their own top. Shift moves every text and line down
// to page position y and records y as the band's top.
void Shift(LayoutBand& band, double y) {
  band.y = y;
  for (LayoutText& text : band.texts) text.y += y;
  for (LayoutLine& line : band.lines) {
    line.y1 += y;
    line.y2 += y;
  }
}

}  // namespace

PageComposer::PageComposer(const Report& report, const LayoutMetrics& metrics, bool texts)
    : report_(report),
      m_(metrics),
      texts_(texts),
      page_(PageSetup::A4(report.orientation)),
      spans_(ColumnSpans(report, page_)) {
  // StartPage uses this height when texts are off, so both modes start the body at the same y.
  header_height_ = PageHeaderBand().height + ColumnHeaderBand().height;
  // One flag per group level records whether a header of that level has appeared.
  state_.level_seen.assign(report.groups.size(), false);
}

// This is the bottom of the body area. The footer band starts here.
double PageComposer::Limit() const { return page_.height - page_.margin_bottom - m_.footer_height; }

double PageComposer::Height(FlowKind kind) const {
  switch (kind) {
    case FlowKind::GroupHeader: return m_.group_header_height;
    case FlowKind::Detail: return m_.detail_height;
    case FlowKind::GroupFooter: return m_.group_footer_height;
    case FlowKind::Summary: return m_.summary_height;
  }
  return m_.detail_height;
}

// A heading keeps the headings below it and the first band after them on its page.
double PageComposer::KeepHeight(const std::vector<FlowBand>& bands, size_t i) const {
  // Example: a level-0 header followed by a level-1 header and a detail needs both header heights
  // plus the detail height. Unprinted bands are skipped. Any band that is not a header needs only
  // its own height.
  double need = Height(bands[i].kind);
  if (bands[i].kind != FlowKind::GroupHeader) return need;
  for (size_t next = i + 1; next < bands.size(); ++next) {
    if (!bands[next].printed) continue;
    need += Height(bands[next].kind);
    if (bands[next].kind != FlowKind::GroupHeader) break;
  }
  return need;
}

void PageComposer::Begin(State state) {
  state_ = std::move(state);
  // resize keeps the passed flags and pads with false up to the group count.
  state_.level_seen.resize(report_.groups.size(), false);
  StartPage();
}

void PageComposer::StartPage() {
  current_ = LayoutPage();
  open_ = true;
  y_ = page_.margin_top;
  if (texts_) {
    Put(PageHeaderBand());
    Put(ColumnHeaderBand());
  } else {
    y_ += header_height_;
  }
  // body_top_ marks where an empty page's body starts. Place never breaks while y_ is still there.
  body_top_ = y_;
}

void PageComposer::FinishPage() {
  // The guard makes a second FinishPage, such as End after a page was already finished, a no-op.
  if (!open_) return;
  open_ = false;
  if (texts_) current_.bands.push_back(FooterBand());
  if (on_page) on_page(std::move(current_), state_.page);
  current_ = LayoutPage();
}

void PageComposer::End() { FinishPage(); }

void PageComposer::Put(LayoutBand band) {
  Shift(band, y_);
  y_ += band.height;
  current_.bands.push_back(std::move(band));
}

void PageComposer::Place(const std::vector<FlowBand>& bands, size_t first, const CellsOf& cells_of) {
  for (size_t i = first; i < bands.size(); ++i) {
    const FlowBand& band = bands[i];
    if (!band.printed) continue;
    bool force = false;
    if (band.kind == FlowKind::GroupHeader) {
      // A new-page group breaks only on its second and later headers, so its first header does not
      // leave a blank first page.
      force = report_.groups[band.level].new_page && state_.level_seen[band.level];
      state_.level_seen[band.level] = true;
    }
    // Requiring y_ > body_top_ lets a band taller than the body print on an empty page instead of
    // breaking forever. The footer is built before the page counter rises, so it shows the old
    // page's number.
    if ((force || y_ + KeepHeight(bands, i) > Limit()) && y_ > body_top_) {
      FinishPage();
      ++state_.page;
      if (on_break) on_break(bands, i, state_);
      StartPage();
    }
    if (texts_) {
      Put(MakeBand(band, cells_of));
    } else {
      // This advances by the same heights MakeBand gives, so both modes break at the same bands.
      y_ += Height(band.kind);
    }
  }
}

LayoutBand PageComposer::PageHeaderBand() const {
  LayoutBand band;
  band.kind = BandKind::PageHeader;
  const double width = page_.PrintableWidth();
  double y = 0;
  auto line = [&](const std::string& text, double height, double font, bool bold) {
    // An empty line, such as a missing period line, takes no height.
    if (text.empty()) return;
    band.texts.push_back(Text(page_.margin_left, y, width, height, text, CellAlign::Left, font, bold));
    y += height;
  };
  line(report_.company, m_.company_height, m_.company_font, true);
  line(report_.heading, m_.heading_height, m_.heading_font, true);
  line(report_.period_line, m_.line_height, m_.line_font, false);
  for (const std::string& note : report_.notes) line(note, m_.line_height, m_.line_font, false);
  band.height = y + m_.header_gap;
  return band;
}

LayoutBand PageComposer::ColumnHeaderBand() const {
  LayoutBand band;
  band.kind = BandKind::ColumnHeader;
  const bool banded = std::any_of(spans_.begin(), spans_.end(),
                                  [&](const ColumnSpan& s) { return !report_.columns[s.column].band.empty(); });
  double y = 0;
  if (banded) {
    for (size_t i = 0; i < spans_.size();) {
      const std::string& name = report_.columns[spans_[i].column].band;
      size_t j = i + 1;
      while (j < spans_.size() && !name.empty() && report_.columns[spans_[j].column].band == name) ++j;
      if (!name.empty()) {
        // The width runs from the first span's x to the right edge of the last span in the run.
        const double x = spans_[i].x, w = spans_[j - 1].x + spans_[j - 1].width - x;
        band.texts.push_back(Text(x, 0, w, m_.column_height, name, CellAlign::Center, m_.column_font, true));
        band.lines.push_back(
            {x + m_.cell_padding, m_.column_height - 1, x + w - m_.cell_padding, m_.column_height - 1, 0.5});
      }
      i = j;
    }
    // With a band row, the captions move down by one column height.
    y = m_.column_height;
  }
  for (const ColumnSpan& span : spans_) {
    const TableColumn& column = report_.columns[span.column];
    band.texts.push_back(CellText(span, y, m_.column_height, column.caption, m_.column_font, true));
  }
  band.height = y + m_.column_height;
  const double left = page_.margin_left, right = left + page_.PrintableWidth();
  band.lines.push_back({left, 0, right, 0, 0.75});
  // The bottom rule sits 0.5 inside the band so it stays within the band's height.
  band.lines.push_back({left, band.height - 0.5, right, band.height - 0.5, 0.75});
  return band;
}

LayoutBand PageComposer::FooterBand() const {
  // The footer uses absolute page coordinates and FinishPage pushes it directly, without Put, so
  // it sits at Limit whatever y_ has reached.
  const double top = Limit(), width = page_.PrintableWidth(), left = page_.margin_left;
  LayoutBand band;
  band.kind = BandKind::PageFooter;
  band.y = top;
  band.height = m_.footer_height;
  band.lines.push_back({left, top + 2, left + width, top + 2, 0.5});
  const double text_top = top + 4, text_height = m_.footer_height - 4;
  band.texts.push_back(Text(left, text_top, width * 0.75, text_height, report_.footer_text, CellAlign::Left,
                            m_.footer_font, false));
  band.texts.push_back(Text(left + width * 0.75, text_top, width * 0.25, text_height,
                            "Page: " + std::to_string(state_.page + 1), CellAlign::Right, m_.footer_font, false));
  return band;
}

LayoutText PageComposer::CellText(const ColumnSpan& span, double y, double height, std::string text, double font,
                                  bool bold) const {
  LayoutText item = Text(span.x + m_.cell_padding, y, span.width - 2 * m_.cell_padding, height, std::move(text),
                         report_.columns[span.column].EffectiveAlign(), font, bold);
  if (item.align == CellAlign::Auto) item.align = CellAlign::Left;
  item.column = span.column;
  return item;
}

LayoutBand PageComposer::MakeBand(const FlowBand& flow, const CellsOf& cells_of) const {
  LayoutBand band;
  band.level = flow.level;
  band.row = flow.row;
  band.height = Height(flow.kind);
  switch (flow.kind) {
    case FlowKind::GroupHeader: {
      band.kind = BandKind::GroupHeader;
      // The heading is indented further for each deeper group level.
      const double indent = m_.cell_padding + m_.level_indent * static_cast<double>(flow.level);
      band.texts.push_back(Text(page_.margin_left + indent, 0, page_.PrintableWidth() - indent, band.height,
                                flow.text, CellAlign::Left, m_.detail_font, true));
      break;
    }
    case FlowKind::Detail: {
      band.kind = BandKind::Detail;
      const CellRow& cells = cells_of(flow);
      for (const ColumnSpan& span : spans_) AddDetailCell(band, span, flow, cells);
      break;
    }
    case FlowKind::GroupFooter:
      band.kind = BandKind::GroupFooter;
      AddTotals(band, flow, 0.5);
      break;
    case FlowKind::Summary:
      band.kind = BandKind::Summary;
      AddTotals(band, flow, 1.0);
      break;
  }
  return band;
}

// A detail cell as its style asks: a rule across the cell, or its text (bold, indented).
void PageComposer::AddDetailCell(LayoutBand& band, const ColumnSpan& span, const FlowBand& flow,
                                 const CellRow& cells) const {
  const TableColumn& column = report_.columns[span.column];
  const CellStyle* style = report_.StyleOf(flow.row, span.column);
  // A rule style replaces the cell's text entirely.
  if (style != nullptr && style->rule != CellRule::None) {
    const double x1 = span.x + m_.cell_padding, x2 = span.x + span.width - m_.cell_padding;
    // A single rule runs at mid-height. A double rule runs one point above and one below it.
    const double mid = band.height / 2;
    if (style->rule == CellRule::Single) {
      band.lines.push_back({x1, mid, x2, mid, 0.5});
    } else {
      band.lines.push_back({x1, mid - 1, x2, mid - 1, 0.5});
      band.lines.push_back({x1, mid + 1, x2, mid + 1, 0.5});
    }
    return;
  }
  static const CellValue kEmpty;
  // A row shorter than the columns shows empty cells.
  const CellValue& value = span.column < cells.size() ? cells[span.column] : kEmpty;
  LayoutText text = CellText(span, 0, band.height, FormatCell(column, value, report_.formats), m_.detail_font,
                             style != nullptr && style->bold);
  if (style != nullptr && style->indent > 0) {
    // The indent is capped at half the text width so some room is always left.
    const double indent = std::min(style->indent, text.width / 2);
    text.x += indent;
    text.width -= indent;
  }
  band.texts.push_back(std::move(text));
}

// The label from the left margin up to the first total column, the totals in their columns.
void PageComposer::AddTotals(LayoutBand& band, const FlowBand& flow, double thickness) const {
  const double left = page_.margin_left;
  // label_end starts at the right edge and shrinks to the leftmost x of any visible totalled
  // column.
  double label_end = left + page_.PrintableWidth();
  for (const ColumnSpan& span : spans_) {
    const bool totalled = std::any_of(flow.totals.begin(), flow.totals.end(),
                                      [&](const auto& t) { return t.first == span.column; });
    if (totalled) label_end = std::min(label_end, span.x);
  }
  for (const auto& [column, total] : flow.totals) {
    const auto span =
        std::find_if(spans_.begin(), spans_.end(), [&](const ColumnSpan& s) { return s.column == column; });
    if (span == spans_.end()) continue;  // totals of hidden columns are not printed
    band.texts.push_back(CellText(*span, 0, band.height,
                                  FormatCell(report_.columns[column], CellValue(total), report_.formats),
                                  m_.detail_font, true));
    // Each total gets a rule across the top of its cell: 0.5 thick for group footers and 1.0 for
    // the summary.
    band.lines.push_back({span->x + m_.cell_padding, 1, span->x + span->width - m_.cell_padding, 1, thickness});
  }
  if (!flow.text.empty()) {
    // Example: the first total column starts at left+20 with a padding of 2. That leaves width 18,
    // which is under 30, so the label spans the whole printable width.
    double width = label_end - left - m_.cell_padding;
    if (width < kMinAutoWidth) width = page_.PrintableWidth();  // no room before the totals
    band.texts.push_back(Text(left + m_.cell_padding, 0, width, band.height, flow.text, CellAlign::Left,
                              m_.detail_font, true));
  }
}

}  // namespace tolvek
