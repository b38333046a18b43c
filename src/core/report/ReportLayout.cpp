#include "core/report/ReportLayout.h"

#include <algorithm>

#include "core/report/ReportFlow.h"

namespace tolvek {
namespace {

// A4 in points: 210 mm x 297 mm.
constexpr double kA4Short = 595.2756;
constexpr double kA4Long = 841.8898;
constexpr double kMinAutoWidth = 30;

LayoutText Text(double x, double y, double width, double height, std::string text,
                CellAlign align, double font, bool bold) {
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

class Paginator {
 public:
  Paginator(const Report& report, const LayoutMetrics& metrics)
      : report_(report), m_(metrics), spans_(ColumnSpans(report, PageSetup::A4(report.orientation))) {
    layout_.page = PageSetup::A4(report.orientation);
    layout_.title = report.title;
  }

  ReportLayout Run() {
    const std::vector<FlowBand> flow = BuildReportFlow(report_);
    std::vector<bool> level_seen(report_.groups.size(), false);
    StartPage();
    for (size_t i = 0; i < flow.size(); ++i) {
      const FlowBand& band = flow[i];
      if (!band.printed) continue;
      bool force = false;
      if (band.kind == FlowKind::GroupHeader) {
        force = report_.groups[band.level].new_page && level_seen[band.level];
        level_seen[band.level] = true;
      }
      if ((force || y_ + KeepHeight(flow, i) > Limit()) && y_ > body_top_) NewPage();
      Place(MakeBand(band));
    }
    FinishPages();
    return std::move(layout_);
  }

 private:
  const PageSetup& Page() const { return layout_.page; }
  double Left() const { return Page().margin_left; }
  double Limit() const { return Page().height - Page().margin_bottom - m_.footer_height; }

  double Height(FlowKind kind) const {
    switch (kind) {
      case FlowKind::GroupHeader: return m_.group_header_height;
      case FlowKind::Detail: return m_.detail_height;
      case FlowKind::GroupFooter: return m_.group_footer_height;
      case FlowKind::Summary: return m_.summary_height;
    }
    return m_.detail_height;
  }

  // A heading keeps the headings below it and the first band after them on its page.
  double KeepHeight(const std::vector<FlowBand>& flow, size_t i) const {
    double need = Height(flow[i].kind);
    if (flow[i].kind != FlowKind::GroupHeader) return need;
    size_t next = i + 1;
    for (; next < flow.size(); ++next) {
      if (!flow[next].printed) continue;
      need += Height(flow[next].kind);
      if (flow[next].kind != FlowKind::GroupHeader) break;
    }
    return need;
  }

  void StartPage() {
    layout_.pages.emplace_back();
    y_ = Page().margin_top;
    Place(PageHeaderBand());
    Place(ColumnHeaderBand());
    body_top_ = y_;
  }

  void NewPage() { StartPage(); }

  void Place(LayoutBand band) {
    const double shift = y_;
    band.y = shift;
    for (LayoutText& text : band.texts) text.y += shift;
    for (LayoutLine& line : band.lines) {
      line.y1 += shift;
      line.y2 += shift;
    }
    y_ += band.height;
    layout_.pages.back().bands.push_back(std::move(band));
  }

  LayoutBand PageHeaderBand() const {
    LayoutBand band;
    band.kind = BandKind::PageHeader;
    const double width = Page().PrintableWidth();
    double y = 0;
    auto line = [&](const std::string& text, double height, double font, bool bold) {
      if (text.empty()) return;
      band.texts.push_back(Text(Left(), y, width, height, text, CellAlign::Left, font, bold));
      y += height;
    };
    line(report_.company, m_.company_height, m_.company_font, true);
    line(report_.heading, m_.heading_height, m_.heading_font, true);
    line(report_.period_line, m_.line_height, m_.line_font, false);
    for (const std::string& note : report_.notes) line(note, m_.line_height, m_.line_font, false);
    band.height = y + m_.header_gap;
    return band;
  }

  LayoutBand ColumnHeaderBand() const {
    LayoutBand band;
    band.kind = BandKind::ColumnHeader;
    const bool banded = std::any_of(spans_.begin(), spans_.end(), [&](const ColumnSpan& s) {
      return !report_.columns[s.column].band.empty();
    });
    double y = 0;
    if (banded) {
      for (size_t i = 0; i < spans_.size();) {
        const std::string& name = report_.columns[spans_[i].column].band;
        size_t j = i + 1;
        while (j < spans_.size() && !name.empty() && report_.columns[spans_[j].column].band == name) ++j;
        if (!name.empty()) {
          const double x = spans_[i].x, w = spans_[j - 1].x + spans_[j - 1].width - x;
          band.texts.push_back(Text(x, 0, w, m_.column_height, name, CellAlign::Center, m_.column_font, true));
          band.lines.push_back({x + m_.cell_padding, m_.column_height - 1, x + w - m_.cell_padding,
                                m_.column_height - 1, 0.5});
        }
        i = j;
      }
      y = m_.column_height;
    }
    for (const ColumnSpan& span : spans_) {
      const TableColumn& column = report_.columns[span.column];
      LayoutText text = CellText(span, y, m_.column_height, column.caption, m_.column_font, true);
      band.texts.push_back(std::move(text));
    }
    band.height = y + m_.column_height;
    const double right = Left() + Page().PrintableWidth();
    band.lines.push_back({Left(), 0, right, 0, 0.75});
    band.lines.push_back({Left(), band.height - 0.5, right, band.height - 0.5, 0.75});
    return band;
  }

  LayoutText CellText(const ColumnSpan& span, double y, double height, std::string text,
                      double font, bool bold) const {
    LayoutText item = Text(span.x + m_.cell_padding, y, span.width - 2 * m_.cell_padding, height,
                           std::move(text), report_.columns[span.column].EffectiveAlign(), font, bold);
    if (item.align == CellAlign::Auto) item.align = CellAlign::Left;
    item.column = span.column;
    return item;
  }

  LayoutBand MakeBand(const FlowBand& flow) const {
    LayoutBand band;
    band.level = flow.level;
    band.row = flow.row;
    band.height = Height(flow.kind);
    switch (flow.kind) {
      case FlowKind::GroupHeader: {
        band.kind = BandKind::GroupHeader;
        const double indent = m_.cell_padding + m_.level_indent * static_cast<double>(flow.level);
        band.texts.push_back(Text(Left() + indent, 0, Page().PrintableWidth() - indent, band.height,
                                  flow.text, CellAlign::Left, m_.detail_font, true));
        break;
      }
      case FlowKind::Detail:
        band.kind = BandKind::Detail;
        for (const ColumnSpan& span : spans_) AddDetailCell(band, span, flow.row);
        break;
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
  void AddDetailCell(LayoutBand& band, const ColumnSpan& span, size_t row) const {
    const TableColumn& column = report_.columns[span.column];
    const CellStyle* style = report_.StyleOf(row, span.column);
    if (style != nullptr && style->rule != CellRule::None) {
      const double x1 = span.x + m_.cell_padding, x2 = span.x + span.width - m_.cell_padding;
      const double mid = band.height / 2;
      if (style->rule == CellRule::Single) {
        band.lines.push_back({x1, mid, x2, mid, 0.5});
      } else {
        band.lines.push_back({x1, mid - 1, x2, mid - 1, 0.5});
        band.lines.push_back({x1, mid + 1, x2, mid + 1, 0.5});
      }
      return;
    }
    LayoutText text = CellText(span, 0, band.height, FormatCell(column, report_.rows[row][span.column], report_.formats),
                               m_.detail_font, style != nullptr && style->bold);
    if (style != nullptr && style->indent > 0) {
      const double indent = std::min(style->indent, text.width / 2);
      text.x += indent;
      text.width -= indent;
    }
    band.texts.push_back(std::move(text));
  }

  // The label from the left margin up to the first total column, the totals in their columns.
  void AddTotals(LayoutBand& band, const FlowBand& flow, double thickness) const {
    double label_end = Left() + Page().PrintableWidth();
    for (const ColumnSpan& span : spans_) {
      const bool totalled = std::any_of(flow.totals.begin(), flow.totals.end(),
                                        [&](const auto& t) { return t.first == span.column; });
      if (totalled) {
        label_end = std::min(label_end, span.x);
      }
    }
    for (const auto& [column, total] : flow.totals) {
      const auto span = std::find_if(spans_.begin(), spans_.end(),
                                     [&](const ColumnSpan& s) { return s.column == column; });
      if (span == spans_.end()) continue;  // totals of hidden columns are not printed
      band.texts.push_back(CellText(*span, 0, band.height,
                                    FormatCell(report_.columns[column], CellValue(total), report_.formats),
                                    m_.detail_font, true));
      band.lines.push_back({span->x + m_.cell_padding, 1, span->x + span->width - m_.cell_padding, 1, thickness});
    }
    if (!flow.text.empty()) {
      double width = label_end - Left() - m_.cell_padding;
      if (width < kMinAutoWidth) width = Page().PrintableWidth();  // no room before the totals
      band.texts.push_back(Text(Left() + m_.cell_padding, 0, width, band.height, flow.text,
                                CellAlign::Left, m_.detail_font, true));
    }
  }

  void FinishPages() {
    const size_t count = layout_.pages.size();
    const double top = Page().height - Page().margin_bottom - m_.footer_height;
    const double width = Page().PrintableWidth();
    for (size_t i = 0; i < count; ++i) {
      LayoutBand band;
      band.kind = BandKind::PageFooter;
      band.y = top;
      band.height = m_.footer_height;
      band.lines.push_back({Left(), top + 2, Left() + width, top + 2, 0.5});
      const double text_top = top + 4, text_height = m_.footer_height - 4;
      band.texts.push_back(Text(Left(), text_top, width * 0.75, text_height, report_.footer_text,
                                CellAlign::Left, m_.footer_font, false));
      band.texts.push_back(Text(Left() + width * 0.75, text_top, width * 0.25, text_height,
                                "Page: " + std::to_string(i + 1), CellAlign::Right, m_.footer_font, false));
      layout_.pages[i].bands.push_back(std::move(band));
    }
  }

  const Report& report_;
  const LayoutMetrics m_;
  std::vector<ColumnSpan> spans_;
  ReportLayout layout_;
  double y_ = 0;
  double body_top_ = 0;
};

}  // namespace

PageSetup PageSetup::A4(PageOrientation orientation) {
  PageSetup page;
  page.orientation = orientation;
  const bool portrait = orientation == PageOrientation::Portrait;
  page.width = portrait ? kA4Short : kA4Long;
  page.height = portrait ? kA4Long : kA4Short;
  return page;
}

const LayoutText* LayoutBand::InColumn(size_t column) const {
  for (const LayoutText& text : texts) {
    if (text.column == column) return &text;
  }
  return nullptr;
}

std::vector<size_t> LayoutPage::DetailRows() const {
  std::vector<size_t> rows;
  for (const LayoutBand& band : bands) {
    if (band.kind == BandKind::Detail) rows.push_back(band.row);
  }
  return rows;
}

std::vector<const LayoutBand*> LayoutPage::Bands(BandKind kind) const {
  std::vector<const LayoutBand*> found;
  for (const LayoutBand& band : bands) {
    if (band.kind == kind) found.push_back(&band);
  }
  return found;
}

std::vector<ColumnSpan> ColumnSpans(const Report& report, const PageSetup& page) {
  const std::vector<size_t> visible = report.VisibleColumns();
  const double printable = page.PrintableWidth();
  double fixed = 0;
  size_t automatic = 0;
  for (size_t c : visible) {
    if (report.columns[c].width > 0) {
      fixed += report.columns[c].width;
    } else {
      ++automatic;
    }
  }
  const double auto_width =
      automatic == 0 ? 0 : std::max(kMinAutoWidth, (printable - fixed) / static_cast<double>(automatic));
  const double total = fixed + auto_width * static_cast<double>(automatic);
  const double scale = total > printable ? printable / total : 1.0;
  std::vector<ColumnSpan> spans;
  double x = page.margin_left;
  for (size_t c : visible) {
    const double w = (report.columns[c].width > 0 ? report.columns[c].width : auto_width) * scale;
    spans.push_back({c, x, w});
    x += w;
  }
  return spans;
}

ReportLayout LayoutReport(const Report& report, const LayoutMetrics& metrics) {
  return Paginator(report, metrics).Run();
}

}  // namespace tolvek
