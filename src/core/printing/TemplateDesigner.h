#pragma once
// The model of the template designer: the template being edited, the selected items, the
// edits a user makes with the mouse and the keyboard (each one undo step), the preview over
// sample data and saving. The Qt designer window only draws it and forwards the user's input.
#include <optional>
#include <string>
#include <vector>

#include "core/printing/PrintKinds.h"
#include "core/printing/PrintTemplate.h"
#include "core/printing/TemplateRenderer.h"

namespace tolvek {

struct ItemRef {
  PrintBandKind band = PrintBandKind::Detail;
  size_t index = 0;
  bool operator==(const ItemRef&) const = default;
};

enum class ItemAlignment { Left, Right, Top, Bottom, SameWidth, SameHeight };

class TemplateDesigner {
 public:
  static constexpr size_t kUndoDepth = 200;

  // Opens the template file at `path`, or starts a new template of the kind when there is no
  // file yet. `kind` is a template id ("cashin_"); empty takes the kind from the file name.
  // Throws UserError when the file cannot be read or the kind is unknown.
  static TemplateDesigner Open(const std::string& path, const std::string& kind);
  TemplateDesigner(PrintTemplate tmpl, std::string path);

  const PrintTemplate& Template() const { return t_; }
  const PrintKindInfo* Kind() const { return kind_; }
  const std::string& Path() const { return path_; }
  std::string FileName() const;
  bool Dirty() const { return dirty_; }

  // Selection.
  const std::vector<ItemRef>& Selection() const { return selection_; }
  const PrintItem* Item(ItemRef ref) const;
  const PrintItem* Current() const;  // the item the property panel shows (the last selected)
  void Select(ItemRef ref, bool add = false);
  void SelectAll(PrintBandKind band);
  void ClearSelection() { selection_.clear(); }
  bool IsSelected(ItemRef ref) const;
  // The topmost item under a point of a band (millimetres from the band's top left).
  std::optional<ItemRef> ItemAt(PrintBandKind band, double x, double y) const;

  // Edits. Positions are kept inside their band and rounded to a tenth of a millimetre.
  ItemRef AddItem(PrintBandKind band, PrintItem item);
  ItemRef AddField(PrintBandKind band, const std::string& dataset, const std::string& field, double x, double y);
  void MoveSelection(double dx, double dy);
  // Moves one item onto another band (dragging it across a band's edge).
  ItemRef MoveItemTo(ItemRef ref, PrintBandKind band, double x, double y);
  void ResizeSelection(double dw, double dh);
  void SetGeometry(ItemRef ref, double x, double y, double width, double height);
  void AlignSelection(ItemAlignment alignment);
  void DeleteSelection();
  // Changes every selected item the same way (font, alignment, mask, border, text).
  template <typename Change>
  void ChangeSelection(Change change) {
    if (selection_.empty()) return;
    Remember();
    for (const ItemRef& ref : selection_) change(MutableItem(ref));
  }
  void SetBandVisible(PrintBandKind band, bool visible);
  void SetBandHeight(PrintBandKind band, double height);
  void SetDetailDataset(const std::string& dataset);
  void SetPageSize(double width, double height);
  void SetTitle(const std::string& title);

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  void Undo();
  void Redo();

  // The template laid out over sample rows of its kind (or over `data` when given).
  PlacedDocument Preview(size_t sample_lines = 4) const;
  PlacedDocument Preview(const PrintDataSource& data) const;
  // Checks the template as loading it would (throws the loader's UserError) and writes it.
  void Save();
  void SaveAs(const std::string& path);

 private:
  void Remember();
  PrintItem& MutableItem(ItemRef ref);
  void Clamp(PrintBandKind band, PrintItem& item) const;

  PrintTemplate t_;
  std::string path_;
  const PrintKindInfo* kind_ = nullptr;
  std::vector<ItemRef> selection_;
  std::vector<PrintTemplate> undo_, redo_;
  bool dirty_ = false;
};

// A new template of a kind: an A4 page with a page header, a document header, a detail
// header and detail band over the kind's first line dataset (when it has one), a document
// footer and a page footer, all empty.
PrintTemplate NewTemplate(const PrintKindInfo* kind);

}  // namespace tolvek
