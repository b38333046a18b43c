#include "ui/receivables/CustomerOpeningWindow.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>
#include <cctype>

#include "core/base/Text.h"
#include "ui/base/QtText.h"
#include "ui/forms/CommandGuard.h"
#include "ui/forms/EntryGrid.h"
#include "ui/forms/FieldEditors.h"
#include "ui/forms/GridCells.h"
#include "ui/forms/LookupDialog.h"
#include "ui/ledger/AccountViewSupport.h"

namespace tolvek {

namespace {

const LookupQuery kCustomerLookup{
    "select cast(0 as unsigned) as becreff, id as data1, name as data2, currency as data3 from customer order by id",
    "lookup customer", "customer#", "customer name", "currency"};
const LookupQuery kTermsLookup{
    "select cast(0 as unsigned) as becreff, termsid as data1, cast(netdue as char) as data2, '' as data3 "
    "from deftop order by termsid",
    "lookup terms", "terms", "net days", ""};
const LookupQuery kSalesLookup{
    "select cast(0 as unsigned) as becreff, id as data1, name as data2, '' as data3 from sales order by id",
    "lookup sales", "sales", "name", ""};

std::optional<std::string> PickCode(Connection& db, const LookupQuery& lookup, const std::string& typed,
                                    QWidget* parent) {
  std::optional<LookupChoice> choice = LookupDialog::Choose(db, lookup, parent, typed);
  if (!choice) return std::nullopt;
  return choice->data1;
}

// A typed date: three numbers in the order of the short date format's day, month and year
// (any separators, a two-digit year in this century); nullopt for anything else.
std::optional<Date> ParseTypedDate(const QString& text, const std::string& format) {
  const QStringList parts = text.split(QRegularExpression(QStringLiteral("[^0-9]+")), Qt::SkipEmptyParts);
  if (parts.size() != 3) return std::nullopt;
  std::string order;
  for (char c : format) {
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if ((lower == 'd' || lower == 'm' || lower == 'y') && order.find(lower) == std::string::npos) order += lower;
  }
  if (order.size() != 3) order = "mdy";
  int day = 0, month = 0, year = 0;
  for (size_t i = 0; i < 3; ++i) {
    const int value = parts[static_cast<int>(i)].toInt();
    (order[i] == 'd' ? day : order[i] == 'm' ? month : year) = value;
  }
  if (parts[static_cast<int>(order.find('y'))].size() <= 2) year += 2000;
  if (!Date::IsValidYmd(year, month, day)) return std::nullopt;
  return Date(year, month, day);
}

}  // namespace

CustomerOpeningRows::CustomerOpeningRows(CustomerOpening& model, const NumberFormats& formats, Prompter& prompter,
                                         QObject* parent)
    : QAbstractTableModel(parent), model_(model), formats_(formats), prompter_(prompter) {}

void CustomerOpeningRows::Reload() {
  beginResetModel();
  rows_ = model_.Documents();
  if (model_.Editable()) rows_.emplace_back();
  pending_ = -1;
  endResetModel();
}

bool CustomerOpeningRows::SavePending() {
  if (pending_ < 0) return true;
  const OpeningDocument doc = rows_[static_cast<size_t>(pending_)];
  if (!RunGuarded(prompter_, [&] { model_.SaveDocument(doc); })) return false;
  Reload();
  return true;
}

int CustomerOpeningRows::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int CustomerOpeningRows::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant CustomerOpeningRows::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const OpeningDocument& doc = rows_[static_cast<size_t>(index.row())];
  if (role == Qt::TextAlignmentRole && (index.column() == kRate || index.column() == kAmount))
    return QVariant(Qt::AlignRight | Qt::AlignVCenter);
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  const bool blank = doc.becreff == 0 && index.row() != pending_;
  switch (index.column()) {
    case kType: return blank ? QString() : QString::fromLatin1(CustomerOpening::TypeText(doc.tipe));
    case kInvoice: return ToQString(doc.nofaktur);
    case kDate: return doc.tglfaktur.IsNull() ? QString() : ToQString(formats_.FormatDate(doc.tglfaktur));
    case kTerms: return ToQString(doc.termsid);
    case kSales: return ToQString(doc.salesid);
    case kRate: return blank ? QString() : ToQString(doc.rate.ToString());
    case kAmount:
      if (blank) return QString();
      return ToQString(role == Qt::EditRole ? doc.jlhfaktur.ToString() : formats_.FormatAmount(doc.jlhfaktur));
    default: return {};
  }
}

QVariant CustomerOpeningRows::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kColumnCount) return {};
  return QString::fromLatin1(CustomerOpening::kColumns[section]);
}

Qt::ItemFlags CustomerOpeningRows::flags(const QModelIndex& /*index*/) const {
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (model_.Editable()) flags |= Qt::ItemIsEditable;
  return flags;
}

// The field rules: the terms id brings its net days and the due date, the date or the net
// days the due date; the amount is also the total and the tax base when saved.
bool CustomerOpeningRows::Apply(OpeningDocument& doc, int column, const QString& text) {
  const QString trimmed = text.trimmed();
  switch (column) {
    case kType: {
      const std::string type = ToStdString(trimmed.toLower());
      if (type != CustomerOpening::kSalesType && type != CustomerOpening::kCreditNoteType) return false;
      doc.tipe = CustomerOpening::TipeOfText(type);
      return true;
    }
    case kInvoice: doc.nofaktur = ToStdString(trimmed.toUpper()); return true;
    case kDate: {
      if (trimmed.isEmpty()) {
        doc.tglfaktur = Date();
        return true;
      }
      const std::optional<Date> date = ParseTypedDate(trimmed, formats_.short_date_format);
      if (!date) return false;
      doc.tglfaktur = *date;
      CustomerOpening::ApplyTerms(doc);
      return true;
    }
    case kTerms:
      doc.termsid = ToStdString(trimmed.toUpper());
      return RunGuarded(prompter_, [&] { model_.ApplyTermsId(doc); });
    case kSales: doc.salesid = ToStdString(trimmed.toUpper()); return true;
    case kRate:
    case kAmount: {
      const std::optional<Decimal> value = DecimalEdit::ParseTyped(trimmed);
      if (!value) return false;
      (column == kRate ? doc.rate : doc.jlhfaktur) = *value;
      return true;
    }
    default: return false;
  }
}

bool CustomerOpeningRows::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid() || index.row() >= rowCount() || !model_.Editable()) return false;
  OpeningDocument doc = rows_[static_cast<size_t>(index.row())];
  if (!Apply(doc, index.column(), value.toString())) return false;
  rows_[static_cast<size_t>(index.row())] = doc;
  pending_ = index.row();
  emit dataChanged(this->index(index.row(), 0), this->index(index.row(), kColumnCount - 1));
  emit edited();
  return true;
}

TfInitCustomer::TfInitCustomer(Session& session, Prompter& prompter, QWidget* parent)
    : QWidget(parent),
      session_(session),
      prompter_(prompter),
      model_(std::make_unique<CustomerOpening>(session.Documents(), session.Main().State(), prompter)) {
  setObjectName(QStringLiteral("TfInitCustomer"));
  setWindowTitle(QString::fromLatin1(CustomerOpening::kCaption));
  update_ = NamedButton(QStringLiteral("Update"), "btnUpdate", this);
  save_row_ = NamedButton(QStringLiteral("Save Row"), "btnSaveRow", this);
  delete_row_ = NamedButton(QStringLiteral("Delete Row"), "btnDeleteRow", this);
  connect(update_, &QPushButton::clicked, this, &TfInitCustomer::UpdateClick);
  connect(save_row_, &QPushButton::clicked, this, &TfInitCustomer::SaveRowClick);
  connect(delete_row_, &QPushButton::clicked, this, &TfInitCustomer::DeleteRowClick);

  rows_ = new CustomerOpeningRows(*model_, session.Formats(), prompter_, this);
  connect(rows_, &CustomerOpeningRows::edited, this, &TfInitCustomer::Edited);
  grid_ = new EntryGrid(this);
  grid_->setObjectName(QStringLiteral("grdInitCustomer"));
  grid_->setModel(rows_);
  Connection& db = session.Documents().Db();
  grid_->setItemDelegateForColumn(
      CustomerOpeningRows::kTerms,
      new LookupDelegate([this, &db](const std::string& typed) { return PickCode(db, kTermsLookup, typed, this); },
                         grid_));
  grid_->setItemDelegateForColumn(
      CustomerOpeningRows::kSales,
      new LookupDelegate([this, &db](const std::string& typed) { return PickCode(db, kSalesLookup, typed, this); },
                         grid_));
  grid_->setItemDelegateForColumn(CustomerOpeningRows::kAmount, new AmountDelegate(session.Formats(), grid_));
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setAlternatingRowColors(true);
  grid_->verticalHeader()->hide();
  grid_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
  grid_->horizontalHeader()->setHighlightSections(false);
  grid_->horizontalHeader()->setSectionResizeMode(CustomerOpeningRows::kInvoice, QHeaderView::Stretch);
  grid_->setColumnWidth(CustomerOpeningRows::kType, 100);
  grid_->setColumnWidth(CustomerOpeningRows::kDate, 100);
  grid_->setColumnWidth(CustomerOpeningRows::kAmount, 140);
  connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current, const QModelIndex& previous) {
            CurrentRowChanged(current.row(), previous.row());
          });

  total_ = new QLabel(this);
  total_->setObjectName(QStringLiteral("lblTotal"));
  total_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(update_);
  buttons->addWidget(save_row_);
  buttons->addWidget(delete_row_);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(BuildHeader());
  layout->addLayout(buttons);
  layout->addWidget(grid_, 1);
  layout->addWidget(total_);
  ApplySessionFormDefaults(this, session);
  Rebuilt();
  resize(820, 480);
}

TfInitCustomer::~TfInitCustomer() {
  // The grid's editors hand their value to the rows, which talk to the model.
  delete grid_;
  grid_ = nullptr;
}

QWidget* TfInitCustomer::BuildHeader() {
  auto* header = new QWidget(this);
  customer_ = new LookupEdit(header);
  customer_->setObjectName(QStringLiteral("mCustID"));
  customer_->Edit()->setFrame(true);
  customer_->setFixedWidth(220);
  ForceUpperCase(customer_->Edit());
  name_ = new QLineEdit(header);
  name_->setObjectName(QStringLiteral("mCustName"));
  name_->setReadOnly(true);
  currency_ = new QLineEdit(header);
  currency_->setObjectName(QStringLiteral("mCurrency"));
  currency_->setReadOnly(true);
  down_payment_ = new DecimalEdit(header);
  down_payment_->setObjectName(QStringLiteral("mDPBalance"));
  down_payment_->SetPicture(session_.Formats().amount_format, session_.Formats().settings.dec_digit);
  connect(customer_->Edit(), &QLineEdit::editingFinished, this,
          [this] { ChooseCustomer(customer_->Text()); });
  connect(customer_, &LookupEdit::pickRequested, this, &TfInitCustomer::PickCustomer);
  connect(down_payment_, &QLineEdit::editingFinished, this, &TfInitCustomer::DownPaymentChanged);
  auto* left = new QFormLayout;
  auto* code = new QHBoxLayout;
  code->addWidget(customer_);
  code->addStretch();
  left->addRow(QStringLiteral("Customer#"), code);
  left->addRow(QStringLiteral("Customer Name"), name_);
  auto* right = new QFormLayout;
  right->addRow(QStringLiteral("Currency"), currency_);
  right->addRow(QStringLiteral("D/P Balance"), down_payment_);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->addLayout(left, 2);
  row->addLayout(right, 1);
  return header;
}

void TfInitCustomer::PickCustomer() {
  std::optional<std::string> id;
  if (!RunGuarded(prompter_, [&] {
        id = PickCode(session_.Documents().Db(), kCustomerLookup, ToStdString(customer_->Text()), this);
      }))
    return;
  if (id) ChooseCustomer(ToQString(*id));
}

void TfInitCustomer::ChooseCustomer(const QString& id) {
  const std::string wanted = ToStdString(id.trimmed().toUpper());
  // The field finishes again when the focus leaves it: the same customer is not read twice.
  if (wanted == chosen_ && rows_->PendingRow() < 0) return;
  if (!grid_->CommitOpenEditor() || !rows_->SavePending()) return;
  RunGuarded(prompter_, [&] { model_->ChooseCustomer(wanted); });
  chosen_ = wanted;
  customer_->SetText(ToQString(wanted));
  edited_ = false;
  Rebuilt();
}

void TfInitCustomer::DownPaymentChanged() {
  if (!model_->Editable() || down_payment_->Value() == model_->DownPayment()) return;
  if (RunGuarded(prompter_, [this] { model_->SetDownPayment(down_payment_->Value()); })) Edited();
  down_payment_->SetValue(model_->DownPayment());
}

void TfInitCustomer::CurrentRowChanged(int current, int previous) {
  const int pending = rows_->PendingRow();
  if (returning_ || pending < 0 || previous != pending || current == pending) return;
  if (rows_->SavePending()) {
    Rebuilt();
    return;
  }
  // The refused row stays in edit: the cursor goes back to it once this change is over.
  returning_ = true;
  QTimer::singleShot(0, this, [this, pending] {
    if (grid_ != nullptr) grid_->setCurrentIndex(rows_->index(pending, CustomerOpeningRows::kType));
    returning_ = false;
  });
}

void TfInitCustomer::SaveRowClick() {
  if (!grid_->CommitOpenEditor()) return;
  if (rows_->SavePending()) Rebuilt();
}

void TfInitCustomer::DeleteRowClick() {
  if (!model_->Editable()) return;
  const int row = grid_->currentIndex().row();
  if (row < 0 || row >= rows_->rowCount()) return;
  const int64_t becreff = rows_->Document(row).becreff;
  if (becreff == 0) {
    rows_->Reload();
  } else if (prompter_.Ask("delete this opening document ?", "confirmation", Buttons::YesNo, Answer::No) == Answer::Yes) {
    if (RunGuarded(prompter_, [&] { model_->DeleteDocument(becreff); })) edited_ = true;
  }
  Rebuilt();
}

void TfInitCustomer::UpdateClick() {
  if (!model_->Editable() || !grid_->CommitOpenEditor() || !rows_->SavePending()) return;
  if (RunGuarded(prompter_, [this] { model_->Update(); })) edited_ = false;
  Rebuilt();
}

void TfInitCustomer::Edited() {
  edited_ = true;
  update_->setEnabled(model_->Editable());
  save_row_->setEnabled(model_->Editable());
}

void TfInitCustomer::Rebuilt() {
  rows_->Reload();
  const bool editable = model_->Editable();
  name_->setText(ToQString(model_->CustomerName()));
  currency_->setText(ToQString(model_->Currency()));
  down_payment_->SetValue(model_->DownPayment());
  down_payment_->setEnabled(editable);
  update_->setEnabled(editable && edited_);
  save_row_->setEnabled(editable && edited_);
  delete_row_->setEnabled(editable);
  total_->setText(QStringLiteral("Total: ") + ToQString(session_.Formats().FormatAmount(model_->Total())));
  grid_->setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                        QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
                                  : QAbstractItemView::NoEditTriggers);
}

}  // namespace tolvek
