/*
 * Lays a print template over its datasets by running Layout twice: the first run, with a page
 * count of zero, only counts the pages, and the second fills PAGES() with that count. Layout moves
 * a y cursor down each page band by band and writes Context's public counters (current_, printed_,
 * page_first_, page_, pages_) as it goes, so every field, sum or counter reads the layout's state
 * at the moment its item is placed. CheckDatasets runs before either pass, so a missing dataset is
 * refused before anything is laid out. Fields and calculated items leave as plain text; images
 * leave as shared byte strings.
 */
#include "core/printing/TemplateRenderer.h"

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/printing/PrintExpression.h"

namespace tolvek {

namespace {

// The item's content evaluated where it is placed.
class Context : public PrintEvalContext {
 public:
  // The detail dataset is looked up once; Field and Sum compare dataset pointers with it to tell
  // detail reads from others.
  Context(const PrintDataSource& data, const PrintTemplate& t) : data_(data) {
    detail_ = data.Find(t.detail_dataset);
  }

  // A detail field reads the row being placed; outside a row it reads the last row printed, or row
  // 0 before any. Other datasets always read row 0. A missing dataset, no rows or a missing field
  // give an empty value. With 3 rows, the document footer sees current_ at its sentinel and
  // printed_ 3, so it reads row 2.
  PrintValue Field(std::string_view dataset, std::string_view field) const override {
    const PrintDataset* d = data_.Find(dataset);
    if (d == nullptr || d->rows.empty()) return std::monostate{};
    size_t row = 0;
    if (d == detail_ && current_ < d->rows.size()) row = current_;
    else if (d == detail_ && printed_ > 0) row = printed_ - 1;
    const PrintValue* value = d->rows[row].Find(field);
    return value == nullptr ? PrintValue{} : *value;
  }

  // Any range other than All, on the detail dataset, sums rows [0, printed_), and Page starts at
  // page_first_. Because Run sets printed_ to r+1 before placing row r, that row counts. With
  // page_first_ 5, placing row 7 (printed_ 8), a page sum adds rows 5, 6 and 7. Text that parses
  // as a decimal counts; any other value adds nothing.
  Decimal Sum(std::string_view dataset, std::string_view field, Range range) const override {
    const PrintDataset* d = data_.Find(dataset);
    if (d == nullptr) return {};
    size_t first = 0, last = d->rows.size();
    if (d == detail_ && range != Range::All) {
      last = printed_;
      if (range == Range::Page) first = page_first_;
    }
    Decimal total;
    for (size_t r = first; r < last && r < d->rows.size(); ++r) {
      const PrintValue* value = d->rows[r].Find(field);
      if (value == nullptr) continue;
      if (const auto* number = std::get_if<Decimal>(value)) total += *number;
      else if (const auto* text = std::get_if<std::string>(value)) total += Decimal::TryParse(*text).value_or(Decimal());
    }
    return total;
  }

  // The whole row count, whatever has been placed so far.
  size_t Count(std::string_view dataset) const override {
    const PrintDataset* d = data_.Find(dataset);
    return d == nullptr ? 0 : d->rows.size();
  }
  int Line() const override { return static_cast<int>(printed_); }
  int Page() const override { return page_; }
  int Pages() const override { return pages_; }

  const PrintDataset* detail_ = nullptr;
  size_t current_ = static_cast<size_t>(-1);  // the detail row being placed, or none
  size_t printed_ = 0;                        // detail rows placed so far
  size_t page_first_ = 0;                     // the first detail row of this page
  // page_ is the 1-based number of the page being filled; pages_ stays 0 on the counting pass.
  int page_ = 0, pages_ = 0;

 private:
  const PrintDataSource& data_;
};

class Layout {
 public:
  Layout(const PrintTemplate& t, const PrintDataSource& data, int pages) : t_(t), ctx_(data, t) {
    ctx_.pages_ = pages;
    doc_.page_width = t.page_width;
    doc_.page_height = t.page_height;
    doc_.title = t.title;
  }

  // A hidden detail band or a missing detail dataset gives zero rows, so only headers and footers
  // print.
  PlacedDocument Run() {
    const PrintBand& detail = t_.Band(PrintBandKind::Detail);
    const size_t rows = detail.visible && ctx_.detail_ != nullptr ? ctx_.detail_->rows.size() : 0;
    StartPage(true, detail.visible);
    for (size_t r = 0; r < rows; ++r) {
      // A row that does not fit breaks the page only when this page already holds a detail row, or
      // when this is the first page. On a later page that is still empty the row is placed even if
      // it overflows, so a band taller than the page cannot start a new page for ever.
      if (!Fits(detail.height) && (ctx_.printed_ > ctx_.page_first_ || doc_.pages.size() == 1)) {
        EndPage();
        StartPage(false, true);
      }
      ctx_.current_ = r;
      ctx_.printed_ = r + 1;  // running totals on the row include it
      Place(detail, r);
    }
    // Reset so the document footer's fields fall back to the last printed row.
    ctx_.current_ = static_cast<size_t>(-1);
    const PrintBand& footer = t_.Band(PrintBandKind::DocumentFooter);
    if (footer.visible) {
      if (!Fits(footer.height)) {
        EndPage();
        // A page opened only for the document footer gets no detail header.
        StartPage(false, false);
      }
      Place(footer, 0);
    }
    EndPage();
    return std::move(doc_);
  }

 private:
  // The lowest y content may reach. For example, 297 height, 10 bottom margin and a 15 page footer
  // give 282.
  double Bottom() const {
    const PrintBand& footer = t_.Band(PrintBandKind::PageFooter);
    return t_.page_height - t_.margin_bottom - (footer.visible ? footer.height : 0);
  }
  // The tolerance lets a band that ends exactly on the limit fit despite floating-point rounding.
  bool Fits(double height) const { return y_ + height <= Bottom() + 1e-9; }

  void StartPage(bool first, bool detail_header) {
    doc_.pages.emplace_back();
    ctx_.page_ = static_cast<int>(doc_.pages.size());
    // Page sums start with the first row placed after this point.
    ctx_.page_first_ = ctx_.printed_;
    y_ = t_.margin_top;
    PlaceIfVisible(PrintBandKind::PageHeader);
    if (first) PlaceIfVisible(PrintBandKind::DocumentHeader);
    if (detail_header) PlaceIfVisible(PrintBandKind::DetailHeader);
  }

  void EndPage() {
    const PrintBand& footer = t_.Band(PrintBandKind::PageFooter);
    if (!footer.visible) return;
    // The footer is pinned to the foot of the page, however far the content reached.
    y_ = Bottom();
    Place(footer, 0);
  }

  void PlaceIfVisible(PrintBandKind kind) {
    if (t_.Band(kind).visible) Place(t_.Band(kind), 0);
  }

  // Items are placed relative to the band's top and the left margin; y_ advances by the band's
  // height, whatever the items' extent.
  void Place(const PrintBand& band, size_t row) {
    for (const PrintItem& item : band.items) {
      PlacedItem placed;
      placed.kind = item.kind;
      placed.band = band.kind;
      placed.row = row;
      placed.x = t_.margin_left + item.x;
      placed.y = y_ + item.y;
      placed.width = item.width;
      placed.height = item.height;
      placed.font = item.font;
      placed.align = item.align;
      placed.wrap = item.wrap;
      placed.border = item.border;
      placed.line_width = item.line_width;
      Fill(item, placed);
      doc_.pages.back().items.push_back(std::move(placed));
    }
    y_ += band.height;
  }

  void Fill(const PrintItem& item, PlacedItem& placed) {
    switch (item.kind) {
      case PrintItemKind::Text: placed.text = item.text; break;
      case PrintItemKind::Field: {
        // "dataset.field" is split at the first dot; text without a dot prints as an empty value.
        const size_t dot = item.text.find('.');
        const PrintValue value = dot == std::string::npos
                                     ? PrintValue{}
                                     : ctx_.Field(std::string_view(item.text).substr(0, dot),
                                                  std::string_view(item.text).substr(dot + 1));
        placed.text = FormatPrintValue(value, item.mask);
        placed.kind = PrintItemKind::Text;
        break;
      }
      case PrintItemKind::Calculated:
        placed.text = FormatPrintValue(Expression(item.text).Evaluate(ctx_), item.mask);
        placed.kind = PrintItemKind::Text;
        break;
      case PrintItemKind::Image: placed.image = Image(item.text); break;
      case PrintItemKind::Line:
      case PrintItemKind::Rectangle: break;
    }
  }

  // Parses each source text once, found by a linear search. A text that fails to parse is kept as
  // a default expression, so it is not parsed again and evaluates to nothing. The reference is
  // used at once by Fill; a later emplace_back may move the stored elements.
  const PrintExpression& Expression(const std::string& text) {
    for (const auto& [source, parsed] : expressions_) {
      if (source == text) return parsed;
    }
    PrintExpression parsed;
    try {
      parsed = PrintExpression::Parse(text);
    } catch (const std::invalid_argument&) {
      // A template made in memory may hold an expression still being typed: it shows nothing.
    }
    expressions_.emplace_back(text, std::move(parsed));
    return expressions_.back().second;
  }

  // Equal byte strings share one buffer across all items and pages.
  std::shared_ptr<const std::string> Image(const std::string& bytes) {
    for (const auto& image : images_) {
      if (*image == bytes) return image;
    }
    images_.push_back(std::make_shared<const std::string>(bytes));
    return images_.back();
  }

  const PrintTemplate& t_;
  Context ctx_;
  PlacedDocument doc_;
  double y_ = 0;
  std::vector<std::pair<std::string, PrintExpression>> expressions_;
  std::vector<std::shared_ptr<const std::string>> images_;
};

// Checks the same datasets the layout reads: the detail dataset only when the detail band is
// visible, and only items of visible bands. A field without a dot names its whole text as the
// dataset. An expression that fails to parse is skipped, as the layout shows nothing for it.
void CheckDatasets(const PrintTemplate& t, const PrintDataSource& data, const std::string& name) {
  auto need = [&](std::string_view dataset) {
    if (data.Find(dataset) == nullptr) {
      throw UserError("template file " + name + " cannot be read: the dataset \"" + std::string(dataset) +
                      "\" is missing");
    }
  };
  if (t.Band(PrintBandKind::Detail).visible) need(t.detail_dataset);
  for (const PrintBand& band : t.bands) {
    if (!band.visible) continue;
    for (const PrintItem& item : band.items) {
      if (item.kind == PrintItemKind::Field) need(std::string_view(item.text).substr(0, item.text.find('.')));
      if (item.kind != PrintItemKind::Calculated) continue;
      try {
        for (const auto& ref : PrintExpression::Parse(item.text).References()) need(ref.dataset);
      } catch (const std::invalid_argument&) {
      }
    }
  }
}

}  // namespace

std::vector<const PlacedItem*> PlacedPage::Items(PrintBandKind band) const {
  std::vector<const PlacedItem*> out;
  for (const auto& item : items) {
    if (item.band == band) out.push_back(&item);
  }
  return out;
}

// Place pushes each row's items together, so dropping consecutive repeats gives each row once, in
// placing order.
std::vector<size_t> PlacedPage::DetailRows() const {
  std::vector<size_t> rows;
  for (const auto& item : items) {
    if (item.band == PrintBandKind::Detail && (rows.empty() || rows.back() != item.row)) rows.push_back(item.row);
  }
  return rows;
}

PlacedDocument RenderTemplate(const PrintTemplate& tmpl, const PrintDataSource& data, const std::string& name) {
  CheckDatasets(tmpl, data, name);
  // The first pass counts the pages for PAGES(); page numbers never change the layout.
  const int pages = static_cast<int>(Layout(tmpl, data, 0).Run().pages.size());
  return Layout(tmpl, data, pages).Run();
}

}  // namespace tolvek
