/*
 * Builds the record lock dialog over its RecordLockDialog model and runs it for the lock dialog
 * runner. The constructor loads the model's caption, dates and choice into the widgets.
 * ChoiceChanged writes the checked radio button back to the model and enables only the editors the
 * model allows. OkClick copies every date into the model and lets the model apply the change to
 * the connection; accept() is reached only after Apply returns, so a failure raised inside Guard
 * leaves the dialog open.
 */
#include "ui/ledger/PeriodLockDialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/formats/NumberFormats.h"
#include "core/ledger/LockDateHistoryList.h"
#include "ui/forms/DateEditor.h"
#include "ui/ledger/LockDateHistoryWindow.h"
#include "ui/base/QtText.h"

namespace tolvek {

// The model and the connection are held by reference, so both must outlive the dialog;
// QtLockDialogRunner::Run keeps them alive by building the dialog on its own stack frame.
TfLockData::TfLockData(RecordLockDialog& model, Connection& db, Prompter& prompter,
                       const NumberFormats& formats, QWidget* parent)
    : GuardedDialog(prompter, parent), model_(model), db_(db) {
  setObjectName(QStringLiteral("TfLockData"));
  setWindowTitle(ToQString(model_.Caption()));
  auto* group = new QGroupBox(ToQString(model_.GroupCaption()), this);
  group->setObjectName(QStringLiteral("grpLock"));
  record_ = new QRadioButton(ToQString(model_.RecordCaption()), group);
  record_->setObjectName(QStringLiteral("rbRecord"));
  range_ = new QRadioButton(QString::fromLatin1(RecordLockDialog::kRangeCaption), group);
  range_->setObjectName(QStringLiteral("rbTanggal"));
  const QString date_format = QtDateFormat(formats.short_date_format);
  from_ = new DateEditor(date_format, group);
  from_->setObjectName(QStringLiteral("mFromDate"));
  from_->setCalendarPopup(true);
  to_ = new DateEditor(date_format, group);
  to_->setObjectName(QStringLiteral("mToDate"));
  to_->setCalendarPopup(true);
  from_->SetValue(model_.From());
  to_->SetValue(model_.To());
  (model_.Choice() == LockChoice::Record ? record_ : range_)->setChecked(true);
  // The initial check state is set before these connections exist, so no ChoiceChanged runs during
  // setup; the call at the end of the constructor does that once instead. Each switch fires
  // toggled on both the unchecked and the checked button, which is harmless because ChoiceChanged
  // only reads the current state.
  connect(record_, &QRadioButton::toggled, this, &TfLockData::ChoiceChanged);
  connect(range_, &QRadioButton::toggled, this, &TfLockData::ChoiceChanged);

  // Row 0 holds the record choice across four columns, row 1 holds the range choice, the from
  // date, the separator and the to date, and row 2 the lock date choice, its editor and the
  // history button in column 3; columns 1 and 3 stretch so the date editors take the spare width.
  auto* grid = new QGridLayout(group);
  grid->addWidget(record_, 0, 0, 1, 4);
  grid->addWidget(range_, 1, 0);
  grid->addWidget(from_, 1, 1);
  grid->addWidget(new QLabel(QString::fromLatin1(RecordLockDialog::kRangeSeparator), group), 1, 2);
  grid->addWidget(to_, 1, 3);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  // Without the lock date offer, both lock date pointers stay null, and ChoiceChanged and OkClick
  // test them before use.
  if (model_.LockDateOffered()) {
    lock_date_choice_ = new QRadioButton(QString::fromLatin1(RecordLockDialog::kLockDateCaption), group);
    lock_date_choice_->setObjectName(QStringLiteral("rbLockDate"));
    lock_date_ = new DateEditor(date_format, group);
    lock_date_->setObjectName(QStringLiteral("mLockDate"));
    lock_date_->setCalendarPopup(true);
    lock_date_->SetValue(model_.LockDateValue());
    // A LockDate choice first checked range_ above; checking this button unchecks it again,
    // because radio buttons under the same group box are exclusive. When no lock date is offered,
    // a LockDate choice is shown as the range.
    lock_date_choice_->setChecked(model_.Choice() == LockChoice::LockDate);
    connect(lock_date_choice_, &QRadioButton::toggled, this, &TfLockData::ChoiceChanged);
    grid->addWidget(lock_date_choice_, 2, 0);
    grid->addWidget(lock_date_, 2, 1);
    auto* history = new QPushButton(QString::fromLatin1(lock_history::kButton), group);
    history->setObjectName(QStringLiteral("btnLockHistory"));
    history->setAutoDefault(false);
    // The format is copied into the handler, so the button does not depend on `formats` still
    // existing once the constructor has returned.
    const std::string short_date = formats.short_date_format;
    connect(history, &QPushButton::clicked, this, [this, history, short_date] {
      Guard([this, &short_date] {
        // The history window is modal over this dialog and reads from the same connection; Guard
        // handles a failure while it is built or shown.
        TfLockDateHistory window(db_, short_date, this);
        window.exec();
      });
      // Without a window manager that hands it back, the focus stayed with the closed window.
      activateWindow();
      history->setFocus(Qt::OtherFocusReason);
    });
    grid->addWidget(history, 2, 3);
  }

  auto* ok = new QPushButton(ToQString(model_.OkCaption()), this);
  ok->setObjectName(QStringLiteral("btnOk"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QString::fromLatin1(RecordLockDialog::kCancelCaption), this);
  cancel->setObjectName(QStringLiteral("btnCancel"));
  connect(ok, &QPushButton::clicked, this, &TfLockData::OkClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addLayout(buttons);
  // Runs once every widget exists, because it reads the lock date pointers; it pushes the initial
  // choice to the model and sets the first enabled states.
  ChoiceChanged();
  setMinimumWidth(380);
}

void TfLockData::ChoiceChanged() {
  // The lock date choice wins over the other two; otherwise the range button decides between
  // DateRange and Record.
  LockChoice choice = range_->isChecked() ? LockChoice::DateRange : LockChoice::Record;
  if (lock_date_choice_ && lock_date_choice_->isChecked()) choice = LockChoice::LockDate;
  model_.SetChoice(choice);
  // Which editors are enabled comes from the model, not from the choice itself.
  from_->setEnabled(model_.DatesEnabled());
  to_->setEnabled(model_.DatesEnabled());
  if (lock_date_) lock_date_->setEnabled(model_.LockDateEnabled());
}

void TfLockData::OkClick() {
  Guard([this] {
    // All dates are written whatever the choice, leaving it to the model which of them Apply
    // reads.
    model_.SetFrom(from_->Value());
    model_.SetTo(to_->Value());
    if (lock_date_) model_.SetLockDateValue(lock_date_->Value());
    model_.Apply(db_);
    accept();
  });
}

QtLockDialogRunner::QtLockDialogRunner(Connection& db, Prompter& prompter,
                                       const NumberFormats& formats, QWidget* parent)
    : db_(db), prompter_(prompter), formats_(formats), parent_(parent) {}

// A new dialog is built for each run; true only when OkClick accepted, which means the model's
// Apply completed.
bool QtLockDialogRunner::Run(RecordLockDialog& dialog) {
  TfLockData form(dialog, db_, prompter_, formats_, parent_);
  return form.ExecChecked() == QDialog::Accepted;
}

}  // namespace tolvek
