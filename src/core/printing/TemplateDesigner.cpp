/*
 * Edits a print template in memory for the designer: it creates or opens the template, selects,
 * adds, moves, resizes, aligns and deletes items, changes band and page settings, and handles
 * undo, redo, preview and save. Items are addressed by band and index, and the selection is a list
 * of such references; adding, moving between bands, deleting and undo reset it. Each editing call
 * first calls Remember, which stores a copy of the whole template for undo and marks it unsaved,
 * and item edits then let Clamp keep the item inside its band on a 0.1 mm grid. The document kind,
 * when known, limits the fields and detail datasets and supplies the preview data.
 */
#include "core/printing/TemplateDesigner.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/base/Errors.h"
#include "core/printing/TemplateFile.h"

namespace tolvek {

namespace {

// Rounds to a tenth of a millimetre: 12.34 becomes 12.3.
double Tenth(double value) { return std::round(value * 10) / 10; }

constexpr double kMinSize = 1;  // millimetres: an item never shrinks below this

}  // namespace

PrintTemplate NewTemplate(const PrintKindInfo* kind) {
  PrintTemplate t;
  if (kind != nullptr) {
    t.kind = kind->id;
    t.title = kind->caption;
    for (const auto& dataset : kind->datasets) {
      if (dataset.lines) {
        t.detail_dataset = dataset.name;
        break;
      }
    }
  }
  // Default heights in the band order of PrintBandKind, from the page header at 20 down to the
  // page footer at 10.
  const double heights[kPrintBandCount] = {20, 30, 8, 6, 25, 10};
  for (size_t i = 0; i < kPrintBandCount; ++i) {
    t.bands[i].visible = true;
    t.bands[i].height = heights[i];
  }
  // With no line dataset to repeat over, the detail bands start hidden.
  if (t.detail_dataset.empty()) {
    t.Band(PrintBandKind::DetailHeader).visible = false;
    t.Band(PrintBandKind::Detail).visible = false;
  }
  return t;
}

TemplateDesigner TemplateDesigner::Open(const std::string& path, const std::string& kind) {
  // An explicit kind must be known; without one, the kind is guessed from the file name and may
  // stay unknown.
  const PrintKindInfo* info = kind.empty() ? PrintKindOfFile(path) : FindPrintKind(kind);
  if (!kind.empty() && info == nullptr) throw UserError("unknown template kind \"" + kind + "\"");
  std::error_code error;
  // A missing file, or one whose existence cannot be checked, opens as a new template that is
  // written only on save.
  if (!std::filesystem::exists(path, error)) return TemplateDesigner(NewTemplate(info), path);
  PrintTemplate t = LoadTemplateFile(path);
  if (t.kind.empty() && info != nullptr) t.kind = info->id;
  return TemplateDesigner(std::move(t), path);
}

TemplateDesigner::TemplateDesigner(PrintTemplate tmpl, std::string path)
    : t_(std::move(tmpl)), path_(std::move(path)), kind_(FindPrintKind(t_.kind)) {}

std::string TemplateDesigner::FileName() const { return std::filesystem::path(path_).filename().string(); }

const PrintItem* TemplateDesigner::Item(ItemRef ref) const {
  const auto& items = t_.Band(ref.band).items;
  return ref.index < items.size() ? &items[ref.index] : nullptr;
}

// Unlike Item, throws for an index out of range instead of answering nullptr.
PrintItem& TemplateDesigner::MutableItem(ItemRef ref) { return t_.Band(ref.band).items.at(ref.index); }

const PrintItem* TemplateDesigner::Current() const {
  return selection_.empty() ? nullptr : Item(selection_.back());
}

void TemplateDesigner::Select(ItemRef ref, bool add) {
  // Without add, the item becomes the only selection; with add, an unselected item is appended and
  // a selected one is removed.
  if (Item(ref) == nullptr) return;
  if (!add) selection_.clear();
  const auto found = std::find(selection_.begin(), selection_.end(), ref);
  if (found != selection_.end()) {
    if (add) selection_.erase(found);  // a second click with the modifier takes it out again
    else selection_.push_back(ref);
    return;
  }
  selection_.push_back(ref);
}

void TemplateDesigner::SelectAll(PrintBandKind band) {
  selection_.clear();
  for (size_t i = 0; i < t_.Band(band).items.size(); ++i) selection_.push_back({band, i});
}

bool TemplateDesigner::IsSelected(ItemRef ref) const {
  return std::find(selection_.begin(), selection_.end(), ref) != selection_.end();
}

std::optional<ItemRef> TemplateDesigner::ItemAt(PrintBandKind band, double x, double y) const {
  const auto& items = t_.Band(band).items;
  constexpr double kSlack = 1;  // lines are thin: a click near one still takes it
  // Searched from the last item back, since later items are drawn over earlier ones and a click
  // should take the top one. With the 1 mm slack, a line at y 10 with height 0 is still hit at y
  // 10.8.
  for (size_t i = items.size(); i-- > 0;) {
    const PrintItem& it = items[i];
    if (x >= it.x - kSlack && x <= it.x + it.width + kSlack && y >= it.y - kSlack && y <= it.y + it.height + kSlack) {
      return ItemRef{band, i};
    }
  }
  return std::nullopt;
}

void TemplateDesigner::Clamp(PrintBandKind band, PrintItem& item) const {
  const double band_width = t_.ContentWidth(), band_height = t_.Band(band).height;
  const bool line = item.kind == PrintItemKind::Line;
  // Sizes are clamped before the position, so the position limits use the final size. Lines may
  // shrink to 0, other items not below 1 mm. Example: in a band 10 mm high, an item 5 high at y 8
  // ends at y 5.
  item.width = Tenth(std::clamp(item.width, line ? 0.0 : kMinSize, band_width));
  item.height = Tenth(std::clamp(item.height, line ? 0.0 : kMinSize, std::max(band_height, kMinSize)));
  item.x = Tenth(std::clamp(item.x, 0.0, band_width - item.width));
  item.y = Tenth(std::clamp(item.y, 0.0, std::max(0.0, band_height - item.height)));
}

ItemRef TemplateDesigner::AddItem(PrintBandKind band, PrintItem item) {
  Remember();
  PrintBand& b = t_.Band(band);
  // Adding to a hidden band shows the band, so the new item can be seen.
  b.visible = true;
  Clamp(band, item);
  b.items.push_back(std::move(item));
  selection_ = {ItemRef{band, b.items.size() - 1}};
  return selection_.back();
}

ItemRef TemplateDesigner::AddField(PrintBandKind band, const std::string& dataset, const std::string& field, double x,
                                   double y) {
  PrintItem item;
  item.kind = PrintItemKind::Field;
  item.text = dataset + "." + field;
  item.x = x;
  item.y = y;
  item.width = 40;
  item.height = 5;
  const PrintDatasetInfo* info = kind_ == nullptr ? nullptr : kind_->Dataset(dataset);
  const PrintFieldInfo* f = info == nullptr ? nullptr : info->Field(field);
  // Checked before AddItem, so a rejected field leaves no undo step; with no kind, any name is
  // taken.
  if (kind_ != nullptr && f == nullptr) throw UserError("unknown field " + dataset + "." + field);
  if (f != nullptr && f->type == PrintFieldType::Number) {
    item.mask = "#,##0.00";
    item.align = PrintAlign::Right;
    item.width = 30;
  } else if (f != nullptr && f->type == PrintFieldType::Date) {
    item.mask = "dd/mm/yyyy";
    item.width = 22;
  }
  return AddItem(band, std::move(item));
}

void TemplateDesigner::MoveSelection(double dx, double dy) {
  if (selection_.empty()) return;
  Remember();
  for (const ItemRef& ref : selection_) {
    PrintItem& item = MutableItem(ref);
    item.x += dx;
    item.y += dy;
    // Each item is clamped on its own, so a group pushed against an edge can lose its spacing.
    Clamp(ref.band, item);
  }
}

ItemRef TemplateDesigner::MoveItemTo(ItemRef ref, PrintBandKind band, double x, double y) {
  if (Item(ref) == nullptr) return ref;
  Remember();
  // Copied before the erase, which would otherwise leave the reference dangling; the item goes to
  // the end of the target band, where it is drawn above the others.
  PrintItem item = MutableItem(ref);
  auto& from = t_.Band(ref.band).items;
  from.erase(from.begin() + static_cast<std::ptrdiff_t>(ref.index));
  item.x = x;
  item.y = y;
  Clamp(band, item);
  auto& to = t_.Band(band).items;
  to.push_back(std::move(item));
  selection_ = {ItemRef{band, to.size() - 1}};
  return selection_.back();
}

void TemplateDesigner::ResizeSelection(double dw, double dh) {
  if (selection_.empty()) return;
  Remember();
  for (const ItemRef& ref : selection_) {
    PrintItem& item = MutableItem(ref);
    item.width += dw;
    item.height += dh;
    Clamp(ref.band, item);
  }
}

void TemplateDesigner::SetGeometry(ItemRef ref, double x, double y, double width, double height) {
  if (Item(ref) == nullptr) return;
  Remember();
  PrintItem& item = MutableItem(ref);
  item.x = x;
  item.y = y;
  item.width = width;
  item.height = height;
  Clamp(ref.band, item);
}

void TemplateDesigner::AlignSelection(ItemAlignment alignment) {
  if (selection_.size() < 2) return;
  Remember();
  // The first selected item is the one the others line up with.
  const PrintItem anchor = MutableItem(selection_.front());
  for (const ItemRef& ref : selection_) {
    PrintItem& item = MutableItem(ref);
    switch (alignment) {
      case ItemAlignment::Left: item.x = anchor.x; break;
      case ItemAlignment::Right: item.x = anchor.x + anchor.width - item.width; break;
      case ItemAlignment::Top: item.y = anchor.y; break;
      case ItemAlignment::Bottom: item.y = anchor.y + anchor.height - item.height; break;
      case ItemAlignment::SameWidth: item.width = anchor.width; break;
      case ItemAlignment::SameHeight: item.height = anchor.height; break;
    }
    Clamp(ref.band, item);
  }
}

void TemplateDesigner::DeleteSelection() {
  if (selection_.empty()) return;
  Remember();
  auto refs = selection_;
  // From the back, so that the indices of the others stay valid.
  std::sort(refs.begin(), refs.end(), [](const ItemRef& a, const ItemRef& b) {
    return a.band != b.band ? a.band > b.band : a.index > b.index;
  });
  for (const ItemRef& ref : refs) {
    auto& items = t_.Band(ref.band).items;
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(ref.index));
  }
  selection_.clear();
}

void TemplateDesigner::SetBandVisible(PrintBandKind band, bool visible) {
  if (t_.Band(band).visible == visible) return;
  Remember();
  t_.Band(band).visible = visible;
  // Hiding a band drops its items from the selection; showing one leaves the selection as it is.
  std::erase_if(selection_, [&](const ItemRef& r) { return r.band == band && !visible; });
}

void TemplateDesigner::SetBandHeight(PrintBandKind band, double height) {
  Remember();
  PrintBand& b = t_.Band(band);
  double lowest = 0;  // the band never cuts off its items
  for (const auto& item : b.items) lowest = std::max(lowest, item.y + item.height);
  // Never below the lowest item's bottom edge nor above half the content height, which is 133.5 mm
  // on a default A4 page with 15 mm margins.
  b.height = Tenth(std::clamp(height, lowest, t_.ContentHeight() / 2));
}

void TemplateDesigner::SetDetailDataset(const std::string& dataset) {
  // With an unknown kind, any name is accepted.
  if (kind_ != nullptr) {
    const PrintDatasetInfo* info = kind_->Dataset(dataset);
    if (info == nullptr || !info->lines) throw UserError("the dataset \"" + dataset + "\" has no lines to repeat");
  }
  Remember();
  t_.detail_dataset = dataset;
}

void TemplateDesigner::SetPageSize(double width, double height) {
  if (width < 50 || height < 50 || width > TemplateLimits::kMaxPageSize || height > TemplateLimits::kMaxPageSize) {
    throw UserError("page size must be between 50 and 2000 mm");
  }
  Remember();
  t_.page_width = Tenth(width);
  t_.page_height = Tenth(height);
}

void TemplateDesigner::SetTitle(const std::string& title) {
  Remember();
  t_.title = title;
}

void TemplateDesigner::Remember() {
  undo_.push_back(t_);
  // Only the newest kUndoDepth copies are kept, and a new change also ends any redo chain.
  if (undo_.size() > kUndoDepth) undo_.erase(undo_.begin());
  redo_.clear();
  dirty_ = true;
}

void TemplateDesigner::Undo() {
  if (undo_.empty()) return;
  redo_.push_back(std::move(t_));
  t_ = std::move(undo_.back());
  undo_.pop_back();
  // The selection is cleared because its indices may not exist in the restored template.
  selection_.clear();
  dirty_ = true;
}

void TemplateDesigner::Redo() {
  if (redo_.empty()) return;
  undo_.push_back(std::move(t_));
  t_ = std::move(redo_.back());
  redo_.pop_back();
  selection_.clear();
  dirty_ = true;
}

PlacedDocument TemplateDesigner::Preview(size_t sample_lines) const {
  // Without a known kind, the preview gets no data.
  if (kind_ == nullptr) return Preview(PrintDataSource{});
  return Preview(SamplePrintData(*kind_, sample_lines));
}

PlacedDocument TemplateDesigner::Preview(const PrintDataSource& data) const {
  return RenderTemplate(t_, data, FileName());
}

void TemplateDesigner::Save() { SaveAs(path_); }

void TemplateDesigner::SaveAs(const std::string& path) {
  const std::string text = TemplateToText(t_);
  // The text is parsed back first, so a template that fails that parse throws before the file is
  // written.
  LoadTemplateText(text, std::filesystem::path(path).filename().string());
  try {
    SaveTemplateFile(t_, path);
  } catch (const std::runtime_error& e) {
    // Write failures reach the user as UserError; the path and the dirty flag change only after a
    // successful write.
    throw UserError(e.what());
  }
  path_ = path;
  dirty_ = false;
}

}  // namespace tolvek
