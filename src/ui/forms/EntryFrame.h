#pragma once
// The frame of every entry screen: toolbar "New", "Delete", "Lookup", "Prior", "Next"; menus
// "File" ("Close") and "Record" ("First", "Prior", "Next", "Last"); the screen's own controls
// in Body(); "Apply" (btnSave) and "Cancel" (btnCancel). It binds the controls whose
// objectName is a field of the model (line edits, DecimalEdit, DateEditor, check boxes,
// combo boxes, plain text edits; labels show a field read-only), runs the commands through
// EntryScreen (questions, rights, read-only mode) and shows every error in the Prompter's
// box. Docked in the main window it takes the "new record" and "open record" requests of the
// shortcuts. Ctrl+S is "Apply" from anywhere in the screen; an open grid cell is handed over
// first.
//
//   auto* frame = new TfEntryFrame(model, prompter, EntryRights::For(users, "fundtransfer",
//                                  state.ReadOnly()), &db, formats, parent);
//   frame->setObjectName("TfShortCutCB");
//   auto* amount = new DecimalEdit(frame->Body());  amount->setObjectName("mJumlah");
//   ...
//   frame->BindFields();
//   ApplyFormDefaults(frame, customization);
//   frame->StartNewRecord();
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "core/base/Prompter.h"
#include "core/forms/EntryModel.h"
#include "core/formats/NumberFormats.h"
#include "ui/program/DocumentArea.h"

class QAction;
class QMenu;
class QMenuBar;
class QPushButton;
class QToolBar;

namespace tolvek {

class TfEntryFrame : public QWidget, public DockedScreen {
  Q_OBJECT
 public:
  // `lookup_db` runs the model's lookup query (nullptr: no lookup); `formats` gives number
  // fields their picture by tag and labels their texts.
  TfEntryFrame(EntryModel& model, Prompter& prompter, EntryRights rights, Connection* lookup_db,
               const NumberFormats& formats, QWidget* parent = nullptr);

  QWidget* Body() const { return body_; }
  QMenuBar* MenuBar() const { return menu_bar_; }
  QMenu* RecordMenu() const { return record_menu_; }
  QToolBar* ToolBar() const { return tool_bar_; }
  EntryScreen& Screen() { return screen_; }
  EntryModel& Model() { return model_; }

  // Binds the controls in Body() named like the model's fields; run once the controls exist.
  void BindFields();
  // Shows the model's values and enables the commands by rights, mode and edits.
  void Refresh();

  // DockedScreen: the ribbon's and the lists' requests.
  void StartNewRecord() override;
  void OpenRecord(const LookupChoice& choice) override;

 public slots:
  void NewClick();
  void DeleteClick();
  void LookupClick();
  void FirstClick() { Move(EntryMove::First); }
  void PriorClick() { Move(EntryMove::Prior); }
  void NextClick() { Move(EntryMove::Next); }
  void LastClick() { Move(EntryMove::Last); }
  void ApplyClick();
  void CancelClick();

 signals:
  // A record was loaded, started, saved or deleted (screens refresh their detail views).
  void recordChanged();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Puts the focus on the first editable bound field; screens with their own rule override.
  virtual void FocusFirstField();

 private:
  struct Binding {
    EntryField field;
    QWidget* widget;
  };
  void Move(EntryMove move);
  void Run(const std::function<void()>& command);
  void Bind(const EntryField& field, QWidget* widget);
  void Edited(const std::string& field, const FieldValue& value, QWidget* widget);
  void Show(const Binding& binding);
  void ShowValues(QWidget* except);
  void UpdateCommands();
  QString FieldText(const Binding& binding) const;

  EntryModel& model_;
  Prompter& prompter_;
  EntryScreen screen_;
  Connection* lookup_db_;
  NumberFormats formats_;
  std::vector<Binding> bindings_;
  bool loading_ = false;

  QMenuBar* menu_bar_;
  QMenu* record_menu_;
  QToolBar* tool_bar_;
  QWidget* body_;
  QAction* new_;
  QAction* delete_;
  QAction* lookup_;
  QPushButton* save_;
  QPushButton* cancel_;
};

}  // namespace tolvek
