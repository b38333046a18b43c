/*
 * Hosts a template designer model in a main window: a canvas in a scroll area, a field list and a
 * property panel in fixed docks, and a tool bar of actions. The window owns the TemplateDesigner
 * model, and the canvas and the property panel are built over it. Each command changes the model
 * first and then calls Edited, which brings the canvas, the properties, the undo and redo states
 * and the title back in line with the model. UserError from the model is caught and shown through
 * the prompter. Closing asks to save when the model is dirty.
 */
#include "ui/printing/TemplateDesignerWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>

#include "core/base/Errors.h"
#include "core/printing/TemplateFile.h"
#include "core/printing/TemplateImage.h"
#include "ui/base/QtText.h"
#include "ui/printing/DesignerCanvas.h"
#include "ui/printing/DesignerPanels.h"
#include "ui/printing/PrintPreview.h"

namespace tolvek {

TfTemplateDesigner::TfTemplateDesigner(TemplateDesigner model, Prompter& prompter, QWidget* parent)
    : QMainWindow(parent), model_(std::move(model)), prompter_(prompter) {
  setObjectName(QStringLiteral("TfTemplateDesigner"));
  canvas_ = new DesignerCanvas(model_, this);
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("scrCanvas"));
  scroll_->setWidget(canvas_);
  scroll_->setAlignment(Qt::AlignHCenter);
  scroll_->setBackgroundRole(QPalette::Dark);
  setCentralWidget(scroll_);

  fields_ = new DesignerFieldList(model_.Kind(), this);
  auto* field_dock = new QDockWidget(QStringLiteral("Fields"), this);
  field_dock->setObjectName(QStringLiteral("dockFields"));
  field_dock->setWidget(fields_);
  field_dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
  addDockWidget(Qt::LeftDockWidgetArea, field_dock);

  properties_ = new DesignerProperties(model_, this);
  auto* property_dock = new QDockWidget(QStringLiteral("Properties"), this);
  property_dock->setObjectName(QStringLiteral("dockProperties"));
  property_dock->setWidget(properties_);
  property_dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
  addDockWidget(Qt::RightDockWidgetArea, property_dock);

  // This must come before the first Edited, because Edited looks up actUndo and actRedo by object
  // name and uses the results directly.
  BuildActions();
  connect(canvas_, &DesignerCanvas::Changed, this, &TfTemplateDesigner::Edited);
  connect(canvas_, &DesignerCanvas::SelectionChanged, this, &TfTemplateDesigner::SelectionMoved);
  connect(properties_, &DesignerProperties::Changed, this, &TfTemplateDesigner::Edited);
  connect(properties_, &DesignerProperties::BandChosen, canvas_, &DesignerCanvas::SetCurrentBand);
  connect(fields_, &DesignerFieldList::FieldChosen, this, [this](const QString& dataset, const QString& field) {
    try {
      // The chosen field is placed at 0, 0 in the canvas's current band.
      model_.AddField(canvas_->CurrentBand(), ToStdString(dataset), ToStdString(field), 0, 0);
    } catch (const UserError& e) {
      prompter_.Error(e.what());
    }
    // This runs even when AddField threw, so the views are refreshed either way.
    Edited();
  });
  resize(1280, 860);
  Edited();
  canvas_->setFocus();
}

TfTemplateDesigner::~TfTemplateDesigner() {
  // The canvas and the panels refer to the model: they go before it does.
  const auto children = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  qDeleteAll(children);
}

// This returns nullptr when no action has that object name.
QAction* TfTemplateDesigner::Action(const char* name) const { return findChild<QAction*>(QLatin1String(name)); }

void TfTemplateDesigner::BuildActions() {
  QToolBar* bar = addToolBar(QStringLiteral("Designer"));
  bar->setObjectName(QStringLiteral("tbDesigner"));
  bar->setMovable(false);
  // Each action is added to the window as well as to the tool bar, so with a window shortcut
  // context its key works anywhere in the window. An empty key sequence leaves the action without
  // a shortcut.
  auto add = [&](const char* name, const QString& caption, QKeySequence key, auto slot) {
    auto* action = new QAction(caption, this);
    action->setObjectName(QLatin1String(name));
    if (!key.isEmpty()) action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, slot);
    bar->addAction(action);
    addAction(action);
    return action;
  };
  add("actSave", QStringLiteral("Save"), QKeySequence::Save, [this] { Save(); });
  add("actUndo", QStringLiteral("Undo"), QKeySequence::Undo, &TfTemplateDesigner::Undo);
  add("actRedo", QStringLiteral("Redo"), QKeySequence(Qt::CTRL | Qt::Key_Y), &TfTemplateDesigner::Redo);
  bar->addSeparator();
  add("actAddText", QStringLiteral("Text"), QKeySequence(Qt::CTRL | Qt::Key_T), [this] { AddItem(PrintItemKind::Text); });
  add("actAddCalculated", QStringLiteral("Calculated"), QKeySequence(Qt::CTRL | Qt::Key_K),
      [this] { AddItem(PrintItemKind::Calculated); });
  add("actAddLine", QStringLiteral("Line"), QKeySequence(Qt::CTRL | Qt::Key_L), [this] { AddItem(PrintItemKind::Line); });
  add("actAddRectangle", QStringLiteral("Rectangle"), QKeySequence(Qt::CTRL | Qt::Key_R),
      [this] { AddItem(PrintItemKind::Rectangle); });
  add("actAddImage", QStringLiteral("Image..."), QKeySequence(), [this] {
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Image"), QString(),
                                                      QStringLiteral("Images (*.png *.jpg *.jpeg)"));
    // A cancelled file dialog returns an empty path and adds nothing.
    if (!path.isEmpty()) AddImageFile(path);
  });
  add("actDelete", QStringLiteral("Delete"), QKeySequence(), &TfTemplateDesigner::Delete);
  bar->addSeparator();
  add("actAlignLeft", QStringLiteral("Align Left"), QKeySequence(), [this] { Align(ItemAlignment::Left); });
  add("actAlignRight", QStringLiteral("Align Right"), QKeySequence(), [this] { Align(ItemAlignment::Right); });
  add("actAlignTop", QStringLiteral("Align Top"), QKeySequence(), [this] { Align(ItemAlignment::Top); });
  add("actAlignBottom", QStringLiteral("Align Bottom"), QKeySequence(), [this] { Align(ItemAlignment::Bottom); });
  add("actSameWidth", QStringLiteral("Same Width"), QKeySequence(), [this] { Align(ItemAlignment::SameWidth); });
  add("actSameHeight", QStringLiteral("Same Height"), QKeySequence(), [this] { Align(ItemAlignment::SameHeight); });
  bar->addSeparator();
  add("actZoomIn", QStringLiteral("Zoom In"), QKeySequence::ZoomIn, [this] { canvas_->SetZoom(canvas_->Zoom() * 1.25); });
  add("actZoomOut", QStringLiteral("Zoom Out"), QKeySequence::ZoomOut,
      [this] { canvas_->SetZoom(canvas_->Zoom() / 1.25); });
  add("actPreview", QStringLiteral("Preview"), QKeySequence(Qt::Key_F9), &TfTemplateDesigner::Preview);
}

void TfTemplateDesigner::AddItem(PrintItemKind kind) {
  PrintItem item;
  item.kind = kind;
  // Starting contents by kind: text gets a placeholder, a calculated item gets the PAGE()
  // expression, a line is 60 wide with zero height (horizontal), and a rectangle is 60 × 10. Other
  // kinds keep PrintItem's defaults.
  switch (kind) {
    case PrintItemKind::Text: item.text = "Text"; break;
    case PrintItemKind::Calculated: item.text = "PAGE()"; break;
    case PrintItemKind::Line: item.width = 60, item.height = 0; break;
    case PrintItemKind::Rectangle: item.width = 60, item.height = 10; break;
    default: break;
  }
  model_.AddItem(canvas_->CurrentBand(), std::move(item));
  Edited();
}

void TfTemplateDesigner::AddImageFile(const QString& path) {
  QFile file(path);
  // A file that cannot be opened, or that exceeds kMaxImageBytes, is reported and nothing is
  // added.
  if (!file.open(QIODevice::ReadOnly) || file.size() > static_cast<qint64>(TemplateLimits::kMaxImageBytes)) {
    return prompter_.Error("the image " + ToStdString(path) + " cannot be used: it cannot be read or is too large");
  }
  PrintItem item;
  item.kind = PrintItemKind::Image;
  // The raw image bytes are kept in the item's text, and ReadImageSize reads its size from those
  // bytes.
  item.text = file.readAll().toStdString();
  const auto size = ReadImageSize(item.text);
  if (!size) return prompter_.Error("the image " + ToStdString(path) + " cannot be used: it is neither PNG nor JPEG");
  item.width = 40;
  // The height keeps the picture's proportions at a width of 40: an 800 × 600 picture gets a
  // height of 30.
  item.height = 40.0 * static_cast<double>(size->height) / static_cast<double>(size->width);
  model_.AddItem(canvas_->CurrentBand(), std::move(item));
  Edited();
}

void TfTemplateDesigner::Align(ItemAlignment alignment) {
  model_.AlignSelection(alignment);
  Edited();
}

void TfTemplateDesigner::Delete() {
  model_.DeleteSelection();
  Edited();
}

void TfTemplateDesigner::Undo() {
  model_.Undo();
  Edited();
}

void TfTemplateDesigner::Redo() {
  model_.Redo();
  Edited();
}

// The model builds a placed document, and the preview runs modally over it; a UserError while
// building it is shown instead.
void TfTemplateDesigner::Preview() {
  try {
    TfPrintPreview preview(model_.Preview(), prompter_, this);
    preview.exec();
  } catch (const UserError& e) {
    prompter_.Error(e.what());
  }
}

// Returns false when the model refuses to save, which lets closeEvent keep the window open.
bool TfTemplateDesigner::Save() {
  try {
    model_.Save();
  } catch (const UserError& e) {
    prompter_.Error(e.what());
    return false;
  }
  Edited();
  return true;
}

// Every command ends here, so the canvas, the property panel, undo and redo, the title's trailing
// star for a dirty model and the status bar all follow the model.
void TfTemplateDesigner::Edited() {
  canvas_->Refresh();
  SelectionMoved();
  Action("actUndo")->setEnabled(model_.CanUndo());
  Action("actRedo")->setEnabled(model_.CanRedo());
  setWindowTitle(QStringLiteral("Template Designer - ") + ToQString(model_.FileName()) +
                 (model_.Dirty() ? QStringLiteral(" *") : QString()));
  statusBar()->showMessage(ToQString(model_.Path()));
}

void TfTemplateDesigner::SelectionMoved() { properties_->Load(canvas_->CurrentBand()); }

void TfTemplateDesigner::closeEvent(QCloseEvent* event) {
  if (model_.Dirty()) {
    const Answer answer = prompter_.Ask("save changes of the template ?", "confirmation", Buttons::YesNoCancel, Answer::Yes);
    // Cancel, or Yes followed by a failed save, ignores the event so the window stays open with
    // its edits; No closes without saving.
    if (answer == Answer::Cancel || (answer == Answer::Yes && !Save())) return event->ignore();
  }
  event->accept();
}

TfTemplateDesigner* OpenTemplateDesigner(const std::string& path, const std::string& kind, Prompter& prompter,
                                         QWidget* parent) {
  try {
    auto* window = new TfTemplateDesigner(TemplateDesigner::Open(path, kind), prompter, parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Qt::Window makes the designer a separate top-level window even though it has a parent.
    window->setWindowFlag(Qt::Window);
    window->show();
    return window;
  } catch (const UserError& e) {
    prompter.Error(e.what());
    return nullptr;
  }
}

}  // namespace tolvek
