/*
 * Builds the register entry screen on the shared entry frame, with the register's fields, its four
 * balance figures and an "Account History" tab below. TfJenis_In owns its RegisterEntry model and
 * names each field widget after the model's field, for the frame's binding. The constructor builds
 * the body, inserts the history tab into the frame's layout, hides move and lookup actions without
 * the "view" right, then binds the fields. It also wires the signal that reloads the register
 * list. RecordShown updates code editability, the cheque box, the balance currency caption and the
 * history table for each record shown.
 */
#include "ui/cash/RegisterEntryWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include "ui/base/QtText.h"
#include "ui/forms/CommandGuard.h"
#include "ui/forms/DataGrid.h"
#include "ui/forms/DateEditor.h"
#include "ui/forms/FieldEditors.h"
#include "ui/ledger/AccountViewSupport.h"

namespace tolvek {

namespace {

QString Caption(const char* text) { return QString::fromLatin1(text); }

}  // namespace

TfJenis_In::TfJenis_In(Session& session, Prompter& prompter, QWidget* parent)
    : TfJenis_In(std::make_unique<RegisterEntry>(session.Ledger(), session.Main().State()), session, prompter,
                 parent) {}

TfJenis_In::TfJenis_In(std::unique_ptr<RegisterEntry> model, Session& session, Prompter& prompter, QWidget* parent)
    : TfEntryFrame(*model, prompter,
                   EntryRights::For(session.Users(), cash_module::kRegisters, session.Main().State().ReadOnly()),
                   &session.Ledger().Db(), session.Formats(), parent),
      model_(std::move(model)),
      prompter_(prompter),
      formats_(session.Formats()) {
  setObjectName(QStringLiteral("TfJenis_In"));
  setWindowTitle(Caption(RegisterEntry::kCaption));
  BuildBody();
  // The frame's layout is a vertical box holding Body(); the body gets no stretch and the history
  // tab goes right below it with stretch 1, so extra height goes to the history.
  auto* frame_layout = qobject_cast<QVBoxLayout*>(layout());
  const int body_index = frame_layout->indexOf(Body());
  frame_layout->setStretch(body_index, 0);
  frame_layout->insertWidget(body_index + 1, BuildHistoryPage(), 1);
  // "view": the lookup and the record moves.
  if (!session.Users().HasRight(cash_module::kRegisters, "view")) {
    // Actions that are missing are skipped, and the rest are hidden rather than disabled.
    for (const char* name : {"btnLookup", "btnPrior", "btnNext", "mnuFirst", "mnuPrior", "mnuNext", "mnuLast"})
      if (auto* move = findChild<QAction*>(QString::fromLatin1(name))) move->setVisible(false);
  }
  connect(this, &TfEntryFrame::recordChanged, this, &TfJenis_In::RecordShown);
  // After the frame's own "Apply" and "Delete": the register list reads the registers again.
  connect(findChild<QPushButton*>(QStringLiteral("btnSave")), &QPushButton::clicked, this,
          &TfJenis_In::registersChanged);
  connect(findChild<QAction*>(QStringLiteral("btnDelete")), &QAction::triggered, this,
          &TfJenis_In::registersChanged);
  BindFields();
  // After the frame's binding: the model has taken the type when the box follows it.
  if (auto* type = findChild<QComboBox*>(QString::fromLatin1(register_field::kType))) {
    connect(type, &QComboBox::currentTextChanged, this, [this] {
      cheque_->setEnabled(model_->ChequeEnabled());
      // The cheque value is read back as a bool, so the model's value for kCheque must hold a
      // bool; the box follows the model rather than keeping its own state when the type changes.
      cheque_->setChecked(std::get<bool>(model_->Value(register_field::kCheque)));
    });
  }
  ApplySessionFormDefaults(this, session);
  Refresh();
  RecordShown();
  resize(900, 620);
}

void TfJenis_In::BuildBody() {
  using namespace register_field;
  QWidget* body = Body();
  // Captions 0 to 3 label the left fields, caption 4 is the cheque box and captions 5 to 8 label
  // the balances; for example, the currency box at left[2] takes captions[2] and sits on grid row
  // 3.
  const auto& captions = RegisterEntry::kFieldCaptions;
  code_ = new QLineEdit(body);
  code_->setObjectName(QString::fromLatin1(kCode));
  code_->setMaxLength(30);
  code_->setMaximumWidth(180);
  auto* name = new QLineEdit(body);
  name->setObjectName(QString::fromLatin1(kName));
  name->setMaxLength(50);
  name->setMinimumWidth(300);
  currency_ = new QComboBox(body);
  currency_->setObjectName(QString::fromLatin1(kCurrency));
  currency_->setMinimumWidth(100);
  // The currency list is filled before binding, so the bound value can select an existing item.
  FillCurrencies();
  auto* type = new QComboBox(body);
  type->setObjectName(QString::fromLatin1(kType));
  // The type box offers only the cash and bank types, in that order.
  type->addItems({Caption(kCashType), Caption(kBankType)});
  cheque_ = new QCheckBox(Caption(captions[4]), body);
  cheque_->setObjectName(QString::fromLatin1(kCheque));

  auto* grid = new QGridLayout(body);
  grid->setContentsMargins(8, 8, 8, 8);
  grid->setHorizontalSpacing(10);
  grid->addWidget(NamedLabel(Caption(RegisterEntry::kHeader), "lblHeader", body), 0, 0, 1, 2);
  const std::pair<const char*, QWidget*> left[] = {
      {"lblAccCode", code_}, {"lblAccName", name}, {"lblCurrency", currency_}, {"lblType", type}};
  for (int row = 0; row < 4; ++row) {
    grid->addWidget(NamedLabel(Caption(captions[row]), left[row].first, body), row + 1, 0);
    grid->addWidget(left[row].second, row + 1, 1, Qt::AlignLeft);
  }
  grid->addWidget(cheque_, 5, 1);

  const std::pair<const char*, const char*> balances[] = {
      {"lblBeginBal", kOpening}, {"lblDebitBal", kDebit}, {"lblCreditBal", kCredit}, {"lblEndBal", kEnding}};
  // The balance header starts empty; RecordShown sets it to the register's currency caption.
  balance_caption_ = NamedLabel({}, "lblBalanceCurrency", body);
  grid->addWidget(balance_caption_, 0, 4);
  for (int row = 0; row < 4; ++row) {
    auto* figure = new DecimalEdit(body);
    figure->setObjectName(QString::fromLatin1(balances[row].second));
    figure->setAlignment(Qt::AlignRight);
    figure->setFixedWidth(150);
    grid->addWidget(NamedLabel(Caption(captions[5 + row]), balances[row].first, body), row + 1, 3);
    grid->addWidget(figure, row + 1, 4);
  }
  // Column 2 is an empty gap between the fields and the balances, and the stretch on column 5
  // keeps everything packed to the left.
  grid->setColumnMinimumWidth(2, 40);
  grid->setColumnStretch(5, 1);
}

QWidget* TfJenis_In::BuildHistoryPage() {
  auto* pages = new QTabWidget(this);
  pages->setObjectName(QStringLiteral("pgcRegister"));
  auto* page = new QWidget(pages);
  page->setObjectName(QStringLiteral("tsHistory"));
  const QString date_format = QtDateFormat(formats_.short_date_format);
  RegisterHistory& history = model_->History();
  history_from_ = new DateEditor(date_format, page);
  history_from_->setObjectName(QStringLiteral("mHistFrom"));
  // The date editors start from the model's history range, so the first view shows what the model
  // already holds.
  history_from_->SetValue(history.From());
  history_to_ = new DateEditor(date_format, page);
  history_to_->setObjectName(QStringLiteral("mHistTo"));
  history_to_->SetValue(history.To());
  QPushButton* view = NamedButton(Caption(RegisterHistory::kButton), "btnView", page);
  connect(view, &QPushButton::clicked, this, &TfJenis_In::btnViewClick);
  history_grid_ = new DataGrid(page);
  history_grid_->setObjectName(QStringLiteral("grdHistory"));
  history_grid_->SetFormats(formats_);
  history_grid_->View()->header()->setStretchLastSection(true);
  // The grid shows the model's history table at once, before any "View" click.
  history_grid_->SetTable(history.Table());

  auto* dates = new QHBoxLayout;
  dates->addWidget(NamedLabel(Caption(RegisterHistory::kFrom), "lblHistFrom", page));
  dates->addWidget(history_from_);
  dates->addWidget(NamedLabel(Caption(RegisterHistory::kTo), "lblHistTo", page));
  dates->addWidget(history_to_);
  dates->addWidget(view);
  dates->addStretch();
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(dates);
  layout->addWidget(history_grid_, 1);
  pages->addTab(page, Caption(RegisterHistory::kTab));
  return pages;
}

void TfJenis_In::FillCurrencies() {
  // Signals are blocked so clearing and filling the list do not change the bound currency; if
  // reading the currencies fails, RunGuarded shows the error and the list stays as far as it was
  // filled.
  const QSignalBlocker blocker(currency_);
  currency_->clear();
  RunGuarded(prompter_, [this] {
    for (const std::string& code : model_->Currencies()) currency_->addItem(ToQString(code));
  });
}

void TfJenis_In::btnViewClick() {
  RunGuarded(prompter_, [this] { model_->ViewHistory(history_from_->Value(), history_to_->Value()); });
  // The grid reads the history table again whether or not the guarded call succeeded.
  history_grid_->SetTable(model_->History().Table());
}

void TfJenis_In::RecordShown() {
  // The code can only be typed when the model allows it; otherwise the field is read-only.
  code_->setReadOnly(!model_->CodeEditable());
  cheque_->setEnabled(model_->ChequeEnabled());
  balance_caption_->setText(ToQString(model_->BalanceCaption()));
  history_grid_->SetTable(model_->History().Table());
}

void TfJenis_In::FocusFirstField() {
  // Focus starts on the code when it can be edited; otherwise the frame's own choice of first
  // field is used.
  if (model_->CodeEditable()) {
    code_->setFocus();
  } else {
    TfEntryFrame::FocusFirstField();
  }
}

}  // namespace tolvek
