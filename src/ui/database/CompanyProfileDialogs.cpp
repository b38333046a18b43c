/*
 * Dialogs for the company profile and the period reset, both built around FiscalPeriodFields, a
 * panel with two date editors and a label recomputed from them. TCompanyInfoSysPrd checks its
 * input with CheckCompanyProfile before accepting and, on failure, shows the message and focuses
 * the field named by the failure. TfmysqlResetSys accepts without any check.
 * QtCompanyProfileDialogs runs either one modally for the core and returns the entered values, or
 * nullopt on Cancel.
 */
#include "ui/database/CompanyProfileDialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "core/database/Periods.h"
#include "ui/forms/DateEditor.h"
#include "ui/base/QtText.h"

namespace tolvek {

namespace {
// Shared by the company name and both address lines.
constexpr int kProfileTextLength = 40;  // setup.company, addr1, addr2

QLineEdit* TextField(const char* name, const std::string& text, QWidget* parent) {
  auto* edit = new QLineEdit(ToQString(text), parent);
  edit->setObjectName(name);
  edit->setMaxLength(kProfileTextLength);
  return edit;
}

QPushButton* Button(const QString& caption, const char* name, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  return button;
}

// Gives the label columns of several forms one width, so that their fields line up.
void AlignLabelColumns(std::initializer_list<QFormLayout*> forms) {
  // width ends as the widest label size hint over every form passed in, not over each form
  // separately.
  int width = 0;
  std::vector<QWidget*> labels;
  for (QFormLayout* form : forms) {
    for (int row = 0; row < form->rowCount(); ++row) {
      QLayoutItem* item = form->itemAt(row, QFormLayout::LabelRole);
      // Rows without a label widget are skipped and neither measured nor widened.
      if (item == nullptr || item->widget() == nullptr) continue;
      labels.push_back(item->widget());
      width = std::max(width, item->widget()->sizeHint().width());
    }
  }
  // Applied only after every form is measured, so the field columns of all the forms start at the
  // same x position.
  for (QWidget* label : labels) label->setMinimumWidth(width);
}

QHBoxLayout* ButtonRow(QPushButton* ok, QPushButton* cancel) {
  ok->setDefault(true);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(cancel);
  return row;
}
}  // namespace

FiscalPeriodFields::FiscalPeriodFields(const Date& start, const Date& end, QWidget* parent)
    : QWidget(parent) {
  setObjectName("pnlPeriod");
  // The period panel always uses kDefaultDateFormat, whatever date format the caller uses
  // elsewhere.
  const QString format = QtDateFormat(kDefaultDateFormat);
  start_ = new DateEditor(format, this);
  start_->setObjectName("mFiscalStart");
  // SetValue runs before the connects below, so these first values do not trigger
  // RefreshNextFiscal; the explicit call at the end fills the label.
  start_->SetValue(start);
  end_ = new DateEditor(format, this);
  end_->setObjectName("mFiscalEnd");
  end_->SetValue(end);
  next_ = new QLabel(this);
  next_->setObjectName("mNextFiscal");
  // A change to either date recomputes the "Next Fiscal Period" label at once.
  connect(start_, &QDateEdit::dateChanged, this, &FiscalPeriodFields::RefreshNextFiscal);
  connect(end_, &QDateEdit::dateChanged, this, &FiscalPeriodFields::RefreshNextFiscal);

  form_ = new QFormLayout(this);
  form_->setContentsMargins(0, 0, 0, 0);
  form_->addRow("Starting Entry Date", start_);
  form_->addRow("End Fiscal Date", end_);
  form_->addRow("Next Fiscal Period", next_);
  RefreshNextFiscal();
}

Date FiscalPeriodFields::Start() const { return start_->Value(); }
Date FiscalPeriodFields::End() const { return end_->Value(); }

void FiscalPeriodFields::RefreshNextFiscal() {
  // The label text comes from NextFiscalLabel applied to the dates the editors hold now.
  next_->setText(ToQString(NextFiscalLabel(Start(), End(), kDefaultDateFormat)));
}

TCompanyInfoSysPrd::TCompanyInfoSysPrd(Prompter& prompter, const CompanyProfileInput& preset,
                                       bool period_editable, QWidget* parent)
    : GuardedDialog(prompter, parent), period_editable_(period_editable) {
  setObjectName("TCompanyInfoSysPrd");
  setWindowTitle("Informasi Perusahaan");
  company_ = TextField("Company", preset.company, this);
  address1_ = TextField("Address1", preset.addr1, this);
  address2_ = TextField("Address2", preset.addr2, this);
  period_ = new FiscalPeriodFields(preset.fiscal_start, preset.fiscal_end, this);
  // When period_editable is false the panel is still shown with the preset dates, but it is
  // disabled.
  period_->setEnabled(period_editable);
  QPushButton* ok = Button("Ok", "btnOk", this);
  QPushButton* cancel = Button("Batal", "btnCancel", this);
  connect(ok, &QPushButton::clicked, this, &TCompanyInfoSysPrd::btnOkClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* form = new QFormLayout;
  form->addRow("Perusahaan", company_);
  form->addRow("Alamat", address1_);
  // Second address line, with an empty caption so that it sits under "Alamat".
  form->addRow("", address2_);
  // Lines these labels up with the period panel's labels, which live in a separate form.
  AlignLabelColumns({form, period_->Form()});
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addSpacing(8);
  layout->addWidget(period_);
  layout->addStretch();
  layout->addSpacing(8);
  layout->addLayout(ButtonRow(ok, cancel));
  setMinimumWidth(440);
}

// Read fresh from the widgets each time; both btnOkClick and EditCompanyProfile rely on it, the
// latter after the dialog closes.
CompanyProfileInput TCompanyInfoSysPrd::Input() const {
  return {ToStdString(company_->text()), ToStdString(address1_->text()),
          ToStdString(address2_->text()), period_->Start(), period_->End()};
}

void TCompanyInfoSysPrd::btnOkClick() {
  Guard([this] {
    // The check is told whether the period was editable; a failure carries a message, a caption
    // and the object name of the field at fault.
    std::optional<ProfileCheckFailure> failure = CheckCompanyProfile(Input(), period_editable_);
    if (!failure) {
      accept();
      return;
    }
    // The dialog stays open after the error, so the user can correct the field.
    Messages().Error(failure->message, failure->caption);
    // findChild searches all descendants, so names of the date editors inside the period panel
    // (such as "mFiscalStart") are found too; an unknown name just focuses nothing.
    if (auto* field = findChild<QWidget*>(ToQString(failure->field))) field->setFocus();
  });
}

TfmysqlResetSys::TfmysqlResetSys(const std::string& current_label, const Date& start,
                                 const Date& end, QWidget* parent)
    : QDialog(parent) {
  setObjectName("TfmysqlResetSys");
  setWindowTitle("Reset System Period");
  auto* current = new QLabel(ToQString(current_label), this);
  current->setObjectName("lblCurrent");
  period_ = new FiscalPeriodFields(start, end, this);
  QPushButton* apply = Button("Apply", "btnApply", this);
  QPushButton* cancel = Button("Cancel", "btnCancel", this);
  // Apply accepts straight away; the chosen dates are checked only by whoever reads Dates().
  connect(apply, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* form = new QFormLayout;
  form->addRow("Current Period Is", current);
  AlignLabelColumns({form, period_->Form()});
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addSpacing(8);
  layout->addWidget(period_);
  layout->addStretch();
  layout->addSpacing(8);
  layout->addLayout(ButtonRow(apply, cancel));
  setMinimumWidth(420);
}

std::pair<Date, Date> TfmysqlResetSys::Dates() const { return {period_->Start(), period_->End()}; }

std::optional<CompanyProfileInput> QtCompanyProfileDialogs::EditCompanyProfile(
    const CompanyProfileInput& preset, bool period_editable) {
  // parent_ is a QPointer, so if the parent window has been destroyed the dialog opens with no
  // parent rather than a dangling one.
  TCompanyInfoSysPrd dialog(prompter_, preset, period_editable, parent_);
  if (dialog.ExecChecked() != QDialog::Accepted) return std::nullopt;
  return dialog.Input();
}

std::optional<std::pair<Date, Date>> QtCompanyProfileDialogs::EditResetPeriod(
    const std::string& current_label, const Date& start, const Date& end) {
  TfmysqlResetSys dialog(current_label, start, end, parent_);
  // A plain QDialog, so it runs with exec() rather than ExecChecked().
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Dates();
}

}  // namespace tolvek
