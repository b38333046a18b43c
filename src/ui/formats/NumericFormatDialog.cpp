/*
 * Builds the numeric format dialog over a NumericFormatSetup that has already been started. Three
 * spin boxes (decimal, quantity and discount places) and two check boxes write every change
 * straight into the model, which then supplies fresh sample amounts for the table below. Apply
 * runs the model's Apply inside Guard and reaches accept only when Apply returns normally. Cancel
 * and any other reject go through the overridden reject, which cancels the model at most once.
 * RunNumericFormatSetup keeps the model alive for the whole of the dialog's modal run.
 */
#include "ui/formats/NumericFormatDialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/base/QtText.h"

namespace tolvek {

namespace {
// The range comes from the model's limits. The initial value is set before any signal is
// connected, so a stored value outside the range is clamped here without that change reaching the
// model.
QSpinBox* PlacesEdit(const char* name, int value, QWidget* parent) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(name);
  spin->setRange(NumericFormatSetup::kMinPlaces, NumericFormatSetup::kMaxPlaces);
  spin->setValue(value);
  return spin;
}
}  // namespace

TfmySQLDecimalSetup::TfmySQLDecimalSetup(NumericFormatSetup& model, Prompter& prompter,
                                         QWidget* parent)
    : GuardedDialog(prompter, parent), model_(model) {
  setObjectName(NumericFormatSetup::kFormName);
  setWindowTitle(NumericFormatSetup::kCaption);
  auto* pages = new QTabWidget(this);
  auto* page = new QWidget(pages);
  pages->addTab(page, NumericFormatSetup::kTabCaption);

  dec_ = PlacesEdit("mDec", model_.DecimalPlaces(), page);
  qty_ = PlacesEdit("mQty", model_.QuantityPlaces(), page);
  disc_ = PlacesEdit("mDisc", model_.DiscountPlaces(), page);
  neg_par_ = new QCheckBox(NumericFormatSetup::kNegParCaption, page);
  neg_par_->setObjectName("chkNegPar");
  neg_par_->setChecked(model_.NegativeInParentheses());
  show_all_dec_ = new QCheckBox(NumericFormatSetup::kShowAllDecCaption, page);
  show_all_dec_->setObjectName("chkShowAllDec");
  show_all_dec_->setChecked(model_.ShowAllDecimals());

  QGroupBox* sample_box = BuildSamples(page);

  auto* form = new QFormLayout;
  form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  form->addRow(NumericFormatSetup::kDecCaption, dec_);
  form->addRow(NumericFormatSetup::kQtyCaption, qty_);
  form->addRow(NumericFormatSetup::kDiscCaption, disc_);
  auto* page_layout = new QVBoxLayout(page);
  page_layout->addLayout(form);
  page_layout->addWidget(neg_par_);
  page_layout->addWidget(show_all_dec_);
  page_layout->addWidget(sample_box, 1);

  // One handler serves all five controls. It copies the state of every control into the model, not
  // just the one that changed, so the model always matches what is on screen before the samples
  // are rebuilt.
  auto changed = [this] {
    model_.SetDecimalPlaces(dec_->value());
    model_.SetQuantityPlaces(qty_->value());
    model_.SetDiscountPlaces(disc_->value());
    model_.SetNegativeInParentheses(neg_par_->isChecked());
    model_.SetShowAllDecimals(show_all_dec_->isChecked());
    RefreshSamples();
  };
  // The handlers are connected only after every control holds its initial value, so building the
  // dialog sends nothing to the model. qOverload picks the int form of valueChanged.
  for (QSpinBox* spin : {dec_, qty_, disc_})
    connect(spin, qOverload<int>(&QSpinBox::valueChanged), this, changed);
  for (QCheckBox* box : {neg_par_, show_all_dec_}) connect(box, &QCheckBox::toggled, this, changed);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages, 1);
  layout->addLayout(BuildButtons());
  // No change signal fires during construction, so without this first fill the sample table would
  // stay empty until the user touched a control.
  RefreshSamples();
  resize(480, 420);
}

QGroupBox* TfmySQLDecimalSetup::BuildSamples(QWidget* page) {
  auto* sample_box = new QGroupBox(NumericFormatSetup::kSampleGroupCaption, page);
  // The table starts with zero rows; RefreshSamples sets the row count from the model's sample
  // list.
  samples_ = new QTableWidget(0, 2, sample_box);
  samples_->setObjectName("grdSample");
  samples_->setHorizontalHeaderLabels(
      {NumericFormatSetup::kSampleValueCaption, NumericFormatSetup::kSampleDisplayCaption});
  samples_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  samples_->verticalHeader()->hide();
  // The four sample rows share the group's height.
  samples_->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  samples_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  samples_->setSelectionMode(QAbstractItemView::NoSelection);
  auto* sample_layout = new QVBoxLayout(sample_box);
  sample_layout->addWidget(samples_);
  return sample_box;
}

QHBoxLayout* TfmySQLDecimalSetup::BuildButtons() {
  auto* apply = new QPushButton(NumericFormatSetup::kApplyCaption, this);
  apply->setObjectName("btnApply");
  // Apply is the dialog's default button, the one Enter presses.
  apply->setDefault(true);
  auto* cancel = new QPushButton(NumericFormatSetup::kCancelCaption, this);
  cancel->setObjectName("btnCancel");
  connect(apply, &QPushButton::clicked, this, &TfmySQLDecimalSetup::btnApplyClick);
  connect(cancel, &QPushButton::clicked, this, &TfmySQLDecimalSetup::btnCancelClick);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(apply);
  buttons->addWidget(cancel);
  return buttons;
}

// Rebuilds the table on every call. The row count follows the model's sample list, and each cell
// gets a new right-aligned item owned by the table, replacing the item from the previous call.
void TfmySQLDecimalSetup::RefreshSamples() {
  const std::vector<NumericFormatSetup::Sample> samples = model_.Samples();
  samples_->setRowCount(static_cast<int>(samples.size()));
  for (size_t i = 0; i < samples.size(); ++i) {
    auto* value = new QTableWidgetItem(ToQString(samples[i].numeric_text));
    auto* shown = new QTableWidgetItem(ToQString(samples[i].display_text));
    value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    shown->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    samples_->setItem(static_cast<int>(i), 0, value);
    samples_->setItem(static_cast<int>(i), 1, shown);
  }
}

// closed_ is set before accept, so a later reject does not call Cancel on a model that has already
// been applied.
void TfmySQLDecimalSetup::btnApplyClick() {
  Guard([this] {
    model_.Apply();
    closed_ = true;
    accept();
  });
}

void TfmySQLDecimalSetup::btnCancelClick() { reject(); }

// closed_ is set before Cancel runs. This keeps Cancel from running twice, and from running after
// a successful Apply, even when Cancel fails.
void TfmySQLDecimalSetup::reject() {
  if (!closed_) {
    closed_ = true;
    Guard([this] { model_.Cancel(); });
  }
  QDialog::reject();
}

// The model lives on this stack frame and outlives the dialog that refers to it. When Start
// answers false, no dialog is built.
void RunNumericFormatSetup(Connection& db, NumberFormats& formats, Prompter& prompter,
                           QWidget* parent) {
  NumericFormatSetup model(db, prompter, formats);
  if (!model.Start()) return;
  TfmySQLDecimalSetup dialog(model, prompter, parent);
  dialog.ExecChecked();
}

}  // namespace tolvek
