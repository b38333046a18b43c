#pragma once
// The template designer window: the page canvas in the middle, the field list of the
// template's kind on the left, the property panel on the right, and the commands (add
// items, align, delete, undo and redo, zoom, preview, save) on its tool bar and keys.
#include <QMainWindow>
#include <memory>
#include <string>

#include "core/base/Prompter.h"
#include "core/printing/TemplateDesigner.h"

class QAction;
class QScrollArea;

namespace tolvek {

class DesignerCanvas;
class DesignerFieldList;
class DesignerProperties;

class TfTemplateDesigner : public QMainWindow {
  Q_OBJECT
 public:
  TfTemplateDesigner(TemplateDesigner model, Prompter& prompter, QWidget* parent = nullptr);
  ~TfTemplateDesigner() override;

  TemplateDesigner& Model() { return model_; }
  DesignerCanvas* Canvas() const { return canvas_; }
  QAction* Action(const char* name) const;

 public slots:
  void AddItem(PrintItemKind kind);
  void AddImageFile(const QString& path);
  void Align(ItemAlignment alignment);
  void Delete();
  void Undo();
  void Redo();
  void Preview();
  bool Save();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildActions();
  void Edited();
  void SelectionMoved();

  TemplateDesigner model_;
  Prompter& prompter_;
  DesignerCanvas* canvas_;
  QScrollArea* scroll_;
  DesignerFieldList* fields_;
  DesignerProperties* properties_;
};

// Opens the designer on a template file (a new template of `kind` when there is no file yet;
// an empty kind is taken from the file name). The window deletes itself when closed. A file
// that cannot be read is reported through the prompter and nothing opens (nullptr).
TfTemplateDesigner* OpenTemplateDesigner(const std::string& path, const std::string& kind, Prompter& prompter,
                                         QWidget* parent = nullptr);

}  // namespace tolvek
