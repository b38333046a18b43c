/*
 * Edits cost centres in a dialog over the core's cost-centre model: a list of ids on the left, and
 * the record's fields and a budget grid on the right. Choosing a list row loads that record,
 * ShowCurrent copies it into the fields and the grid, and Save reads the fields back into the
 * model's current record before saving and reloading the list on the saved id. The filling_ flag
 * is raised whenever the code itself fills widgets, so that list and grid change signals raised
 * during that filling are ignored. Budget amounts are written one cell at a time, queued until the
 * cell editor has closed, and an amount that is refused puts the stored text back.
 */
#include "ui/ledger/CostCentreWindow.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/forms/DateEditor.h"
#include "ui/forms/FieldEditors.h"
#include "ui/base/QtText.h"
#include "ui/ledger/JournalWidgets.h"

namespace tolvek {

namespace {

// Column indexes of the budget grid.
constexpr int kBudgetAccount = 0, kBudgetName = 1, kBudgetAmount = 2;
constexpr int kStoredAmount = Qt::UserRole;  // the amount as stored, to go back to

// The length limit caps what can be typed into the field.
QLineEdit* Field(const char* name, int length, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setMaxLength(length);
  return edit;
}

QPushButton* Button(const char* text, const char* name, QWidget* parent) {
  auto* button = new QPushButton(QString::fromLatin1(text), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  return button;
}

// The budget amount cell: a plain text editor, so that text which does not read as a number
// reaches the cost centres' check as typed (which refuses it with its message) instead of
// being held back or dropped unseen; the amount is shown in the amount picture.
class BudgetDelegate : public AmountDelegate {
 public:
  using AmountDelegate::AmountDelegate;
  // The editor opens on the cell's edit text, fully selected, so typing replaces the amount.
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    auto* edit = static_cast<QLineEdit*>(editor);
    edit->setText(index.data(Qt::EditRole).toString());
    edit->selectAll();
  }

 protected:
  QWidget* CreateCellEditor(QWidget* parent, const QStyleOptionViewItem&,
                            const QModelIndex&) const override {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("edtAmount"));
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setFrame(false);
    return edit;
  }
  // Answers the trimmed text rather than a parsed number; parsing and checking are left to the
  // model.
  QVariant EditorValue(QWidget* editor) const override {
    return static_cast<QLineEdit*>(editor)->text().trimmed();
  }
};

QTableWidgetItem* Cell(const std::string& text, bool editable) {
  auto* item = new QTableWidgetItem(ToQString(text));
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (editable) flags |= Qt::ItemIsEditable;
  item->setFlags(flags);
  return item;
}

}  // namespace

TfCostCentre::TfCostCentre(LedgerData& gl, const AppState& state, Prompter& prompter,
                           RightCheck rights, const NumberFormats& formats, QWidget* parent)
    : GuardedDialog(prompter, parent),
      model_(gl, state, prompter, std::move(rights)),
      formats_(formats) {
  setObjectName(QStringLiteral("TfCostCentre"));
  setWindowTitle(QStringLiteral("Cost Center"));
  BuildForm();
  // Reloading selects nothing; choosing row 0 afterwards, outside filling_, is what loads the
  // first record through ChooseRow.
  ReloadList({});
  if (list_->count() > 0) list_->setCurrentRow(0);
  UpdateCommands();
}

void TfCostCentre::BuildForm() {
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("lstCostCentre"));
  list_->setMinimumWidth(200);
  connect(list_, &QListWidget::currentRowChanged, this, &TfCostCentre::ChooseRow);

  id_ = Field("mCostId", 30, this);
  ForceUpperCase(id_);
  description_ = Field("mCostDesc", 50, this);
  contact_ = Field("mContact", 100, this);
  manager_ = Field("mManager", 100, this);
  const QString date_format = QtDateFormat(formats_.short_date_format);
  start_ = new DateEditor(date_format, this);
  start_->setObjectName(QStringLiteral("mStartDate"));
  finish_ = new DateEditor(date_format, this);
  finish_->setObjectName(QStringLiteral("mFinishDate"));
  active_ = new QCheckBox(QStringLiteral("Active"), this);
  active_->setObjectName(QStringLiteral("chkActive"));
  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("Cost Id"), id_);
  fields->addRow(QStringLiteral("Description"), description_);
  fields->addRow(QStringLiteral("Contact"), contact_);
  fields->addRow(QStringLiteral("Manager"), manager_);
  auto* dates = new QHBoxLayout;
  dates->addWidget(start_);
  dates->addWidget(new QLabel(QStringLiteral("s/d"), this));
  dates->addWidget(finish_);
  dates->addStretch();
  fields->addRow(QStringLiteral("Period"), dates);
  fields->addRow(QString(), active_);

  budget_ = new QTableWidget(0, 3, this);
  budget_->setObjectName(QStringLiteral("grdBudget"));
  budget_->setHorizontalHeaderLabels({"Account No.", "Account Name", "Budget"});
  budget_->verticalHeader()->hide();
  budget_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
  budget_->setSelectionMode(QAbstractItemView::SingleSelection);
  budget_->horizontalHeader()->setSectionResizeMode(kBudgetName, QHeaderView::Stretch);
  budget_->setColumnWidth(kBudgetAccount, 100);
  budget_->setColumnWidth(kBudgetAmount, 120);
  budget_->setItemDelegateForColumn(kBudgetAmount, new BudgetDelegate(formats_, budget_));
  // itemChanged also fires while the code fills cells, which is why BudgetEdited checks filling_.
  connect(budget_, &QTableWidget::itemChanged, this, &TfCostCentre::BudgetEdited);
  auto* budget_box = new QGroupBox(QStringLiteral("Budget"), this);
  budget_box->setObjectName(QStringLiteral("grpBudget"));
  auto* budget_layout = new QVBoxLayout(budget_box);
  budget_layout->addWidget(budget_);

  new_ = Button("New", "btnNew", this);
  save_ = Button("Save", "btnSave", this);
  delete_ = Button("Delete", "btnDelete", this);
  QPushButton* close = Button("Close", "btnClose", this);
  connect(new_, &QPushButton::clicked, this, &TfCostCentre::NewClick);
  connect(save_, &QPushButton::clicked, this, &TfCostCentre::SaveClick);
  connect(delete_, &QPushButton::clicked, this, &TfCostCentre::DeleteClick);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);

  auto* right = new QVBoxLayout;
  right->addLayout(fields);
  right->addWidget(budget_box, 1);
  auto* columns = new QHBoxLayout;
  columns->addWidget(list_);
  columns->addLayout(right, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(new_);
  buttons->addWidget(save_);
  buttons->addWidget(delete_);
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns, 1);
  layout->addLayout(buttons);
  resize(780, 480);
}

void TfCostCentre::ReloadList(const std::string& select) {
  // Clearing and setting the current row would otherwise run ChooseRow and load a record, so a
  // reload never loads one by itself.
  filling_ = true;
  list_->clear();
  int selected = -1;
  for (Row row : model_.Lookup()) {
    const std::string id = row.Text("costid");
    auto* item = new QListWidgetItem(ToQString(id + " - " + row.Text("costdesc")), list_);
    // The id is kept apart from the shown "id - description" text, so ChooseRow does not have to
    // parse that text.
    item->setData(Qt::UserRole, ToQString(id));
    // With ids A and B and select "B", selected becomes 1 and that row is made current.
    if (id == select) selected = list_->count() - 1;
  }
  if (selected >= 0) list_->setCurrentRow(selected);
  filling_ = false;
}

void TfCostCentre::ChooseRow(int row) {
  // The row is -1 after the list is cleared or after NewClick.
  if (filling_ || row < 0) return;
  const std::string id = ToStdString(list_->item(row)->data(Qt::UserRole).toString());
  Guard([&] {
    // If Load fails inside Guard, has_record_ keeps its old value and the form is not refilled.
    has_record_ = model_.Load(id);
    ShowCurrent();
  });
}

void TfCostCentre::ShowCurrent() {
  const CostCentre& c = model_.Current();
  filling_ = true;
  id_->setText(ToQString(c.costid));
  description_->setText(ToQString(c.costdesc));
  contact_->setText(ToQString(c.contact));
  manager_->setText(ToQString(c.manager));
  start_->SetValue(c.startdate);
  finish_->SetValue(c.finishdate);
  active_->setChecked(c.isactive);
  filling_ = false;
  ShowBudget();
  UpdateCommands();
}

void TfCostCentre::ShowBudget() {
  filling_ = true;
  budget_->setRowCount(0);
  // Only a loaded record that has been saved shows budget rows; a new record shows an empty grid.
  if (has_record_ && !model_.IsNew()) {
    // Only the amount cells can be edited, and only with the edit right; the account and name
    // cells never can.
    const bool editable = model_.CanEdit();
    for (const CostBudgetRow& row : model_.BudgetRows()) {
      const int r = budget_->rowCount();
      budget_->insertRow(r);
      budget_->setItem(r, kBudgetAccount, Cell(row.acccode, false));
      budget_->setItem(r, kBudgetName, Cell(row.name, false));
      QTableWidgetItem* amount = Cell(row.budgetamt.ToString(), editable);
      // Keeps the stored amount next to the shown text, so a refused edit can be undone.
      amount->setData(kStoredAmount, ToQString(row.budgetamt.ToString()));
      amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      budget_->setItem(r, kBudgetAmount, amount);
    }
  }
  filling_ = false;
}

void TfCostCentre::BudgetEdited(QTableWidgetItem* item) {
  // Changes made while filling, and any column other than the amount, are ignored.
  if (filling_ || item->column() != kBudgetAmount) return;
  // Written once the cell's editor has finished: a message box must not open while the grid
  // is still committing the editor.
  const int row = item->row();
  // The account and cost id are captured now, so WriteBudget can tell whether the row still
  // belongs to them when it runs.
  const std::string account = ToStdString(budget_->item(row, kBudgetAccount)->text());
  const std::string costid = model_.Current().costid;
  QMetaObject::invokeMethod(
      this, [this, row, account, costid] { WriteBudget(row, account, costid); },
      Qt::QueuedConnection);
}

void TfCostCentre::WriteBudget(int row, const std::string& account, const std::string& costid) {
  // Either item may be null if the grid was rebuilt with fewer rows before the queued call ran.
  QTableWidgetItem* account_cell = budget_->item(row, kBudgetAccount);
  QTableWidgetItem* amount = budget_->item(row, kBudgetAmount);
  // The list may have moved on to another cost centre meanwhile.
  if (!account_cell || !amount || model_.Current().costid != costid ||
      ToStdString(account_cell->text()) != account)
    return;
  // The text goes to the model exactly as typed, possibly not a number; the model parses it and
  // refuses it with its own message.
  const std::string typed = ToStdString(amount->text());
  bool written = false;
  Decimal value;
  // written becomes true only when SetBudgetAmountText returns without a failure.
  Guard([&] {
    value = model_.SetBudgetAmountText(account, typed);
    written = true;
  });
  // Raised so that the setText calls below do not re-enter BudgetEdited.
  filling_ = true;
  if (written) {
    // Shows the value the model answered, which can differ from the typed text, and makes it the
    // new stored amount.
    amount->setText(ToQString(value.ToString()));
    amount->setData(kStoredAmount, amount->text());
  } else {
    // For example, with a stored amount of 100 and typed text "abc" that is refused, the cell
    // shows 100 again.
    amount->setText(amount->data(kStoredAmount).toString());  // back to what is stored
  }
  filling_ = false;
}

// Copies all seven fields into the model's current record; SaveClick calls it just before Save.
void TfCostCentre::ReadFields() {
  CostCentre& c = model_.Current();
  c.costid = ToStdString(id_->text());
  c.costdesc = ToStdString(description_->text());
  c.contact = ToStdString(contact_->text());
  c.manager = ToStdString(manager_->text());
  c.startdate = start_->Value();
  c.finishdate = finish_->Value();
  c.isactive = active_->isChecked();
}

void TfCostCentre::UpdateCommands() {
  // A new record needs the new right and an existing one the edit right; with no record nothing is
  // editable. For example, an existing record without the edit right disables the fields and Save,
  // while Delete can stay enabled.
  const bool editable = has_record_ && (model_.IsNew() ? model_.CanNew() : model_.CanEdit());
  for (QWidget* field : std::initializer_list<QWidget*>{id_, description_, contact_, manager_,
                                                        start_, finish_, active_})
    field->setEnabled(editable);
  new_->setEnabled(model_.CanNew());
  save_->setEnabled(editable);
  delete_->setEnabled(has_record_ && model_.CanDelete());
}

void TfCostCentre::NewClick() {
  Guard([this] {
    model_.New();
    has_record_ = true;
    filling_ = true;
    // Done under filling_ so that clearing the row does not run ChooseRow on the old record.
    list_->clearSelection();
    list_->setCurrentRow(-1);
    filling_ = false;
    ShowCurrent();
    id_->setFocus();
  });
}

void TfCostCentre::SaveClick() {
  Guard([this] {
    ReadFields();
    model_.Save();
    // The list is reselected on the saved id, which may have changed, without loading the record
    // again; ShowCurrent then shows the record as saved.
    ReloadList(model_.Current().costid);
    ShowCurrent();
  });
}

void TfCostCentre::DeleteClick() {
  Guard([this] {
    // When Delete answers false, the form is left as it was.
    if (!model_.Delete()) return;
    has_record_ = false;
    ReloadList({});
    // Selecting row 0 loads that record through ChooseRow. With an empty list, ShowCurrent runs
    // with has_record_ false, so the fields are disabled and the budget grid stays empty.
    if (list_->count() > 0) {
      list_->setCurrentRow(0);
    } else {
      ShowCurrent();
    }
  });
}

}  // namespace tolvek
