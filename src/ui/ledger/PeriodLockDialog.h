#pragma once
// The record lock dialog `TfLockData` ("Data Locking", retitled "lock record" / "unlock
// record") over the RecordLockDialog model: the selected document ("record: " + its key) or
// a date range ("Tanggal" with two dates joined by "s/d"), where offered the company lock date
// ("books locked up to"), "&lock" / "&unlock" and "&Batal". The list screens run it through
// QtLockDialogRunner.
#include "core/ledger/PeriodLock.h"
#include "ui/forms/GuardedDialog.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace tolvek {

class DateEditor;
struct NumberFormats;

class TfLockData : public GuardedDialog {
  Q_OBJECT
 public:
  TfLockData(RecordLockDialog& model, Connection& db, Prompter& prompter,
             const NumberFormats& formats, QWidget* parent = nullptr);

 public slots:
  // OK: the model writes the flag; a missing date is shown and the dialog stays.
  void OkClick();

 private:
  void ChoiceChanged();

  RecordLockDialog& model_;
  Connection& db_;
  QRadioButton* record_;
  QRadioButton* range_;
  DateEditor* from_;
  DateEditor* to_;
  // The lock date choice, when the model offers it.
  QRadioButton* lock_date_choice_ = nullptr;
  DateEditor* lock_date_ = nullptr;
};

// Shows TfLockData over the given connection: true when OK locked or unlocked.
class QtLockDialogRunner : public LockDialogRunner {
 public:
  QtLockDialogRunner(Connection& db, Prompter& prompter, const NumberFormats& formats,
                     QWidget* parent);
  bool Run(RecordLockDialog& dialog) override;

 private:
  Connection& db_;
  Prompter& prompter_;
  const NumberFormats& formats_;
  QWidget* parent_;
};

}  // namespace tolvek
