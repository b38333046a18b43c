/*
 * Builds the account screen on TfEntryFrame: the fields go in the frame's body grid, and the
 * history tab goes in the frame's layout under the body. The constructor's order matters.
 * BuildBody connects FillGroups before BindFields lets the frame drive the type combo.
 * TakeOverCommands rewires actions the frame has already made. Each recordChanged runs
 * RecordShown, which sets whether the code can be edited, redraws the history and emits
 * accountsChanged when the model's save count has moved. OpenRecord marks the model for
 * one-account opening unless the request comes from the screen's own lookup.
 */
#include "ui/ledger/AccountEntryWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTreeView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/report/CellTable.h"
#include "ui/forms/CommandGuard.h"
#include "ui/forms/DataGrid.h"
#include "ui/forms/DateEditor.h"
#include "ui/forms/FieldEditors.h"
#include "ui/base/QtText.h"
#include "ui/ledger/AccountViewSupport.h"

namespace tolvek {

namespace {

QString Caption(const char* text) { return QString::fromLatin1(text); }

// The history rows as the grid shows them, with the sums of Debit and Credit in the footer.
CellTable HistoryTable(const AccountHistory& history) {
  // Captions are taken by position from kHistoryColumns, indexes 0 to 6, in the grid's column
  // order.
  const auto& c = AccountEntry::kHistoryColumns;
  CellTable table;
  table.columns = {TableColumn::DateColumn("tgl", c[0], 80),
                   TableColumn::Text("uraian", c[1], 300),
                   TableColumn::Number("debit", c[2], 100).Summed(),
                   TableColumn::Number("credit", c[3], 100).Summed(),
                   TableColumn::Number("balance", c[4], 110),
                   TableColumn::Text("nojurnal", c[5], 110),
                   TableColumn::Text("sourceid", c[6], 60)};
  for (const HistoryRow& row : history.rows) {
    // Each row's values must be in the same order as the seven columns above.
    table.AddRow({row.date, row.description, row.debit, row.credit, row.balance, row.voucher, row.source});
  }
  return table;
}

}  // namespace

// The public constructor builds the model first and hands it to the private one, because the base
// TfEntryFrame needs the model and its rights before the model_ member is set.
TfGLACC_In::TfGLACC_In(Session& session, Prompter& prompter, QWidget* parent)
    : TfGLACC_In(std::make_unique<AccountEntryModel>(session.Ledger(), session.Main().State(), prompter,
                                                     SessionRights(session)),
                 session, prompter, parent) {}

TfGLACC_In::TfGLACC_In(std::unique_ptr<AccountEntryModel> model, Session& session, Prompter& prompter,
                       QWidget* parent)
    : TfEntryFrame(*model, prompter, model->Rights(), &session.Ledger().Db(), session.Formats(), parent),
      model_(std::move(model)),
      prompter_(prompter),
      formats_(session.Formats()) {
  setObjectName(QStringLiteral("TfGLACC_In"));
  setWindowTitle(Caption(AccountEntry::kCaption));
  // Forwards the entry's cash and bank register notice to the window's signal.
  model_->Entry().OnRegistersChanged([this] { emit registersChanged(); });
  BuildBody();
  // The history page sits below the fields, outside the body, so that it stays usable while
  // the account itself cannot be edited (a past period).
  auto* frame_layout = qobject_cast<QVBoxLayout*>(layout());
  // This relies on the frame's layout being a QVBoxLayout that holds Body(). The body gets stretch
  // 0 and the history page stretch 1, so extra height goes to the history grid.
  const int body_index = frame_layout->indexOf(Body());
  frame_layout->setStretch(body_index, 0);
  frame_layout->insertWidget(body_index + 1, BuildHistoryPage(), 1);
  // Runs after the frame has made its actions and buttons, since it finds them by object name.
  TakeOverCommands();
  // Connected before BindFields and Refresh; RecordShown is also called directly afterwards, so
  // the first record's state is set even if no recordChanged was emitted.
  connect(this, &TfEntryFrame::recordChanged, this, &TfGLACC_In::RecordShown);
  BindFields();
  ApplySessionFormDefaults(this, session);
  Refresh();
  RecordShown();
  resize(900, 620);
}

void TfGLACC_In::BuildBody() {
  using namespace account_field;
  QWidget* body = Body();
  const auto& captions = AccountEntry::kFieldCaptions;
  code_ = new QLineEdit(body);
  code_->setObjectName(QString::fromLatin1(kCode));
  // Code is capped at 30 characters and name at 50.
  code_->setMaxLength(30);
  name_ = new QLineEdit(body);
  name_->setObjectName(QString::fromLatin1(kName));
  name_->setMaxLength(50);
  auto* normal = new QComboBox(body);
  normal->setObjectName(QString::fromLatin1(kNormal));
  // The combo's items follow kNormalBalances, so item 0 is the debit text, as in
  // NormalBalanceText.
  for (const char* text : AccountEntry::kNormalBalances) normal->addItem(Caption(text));
  // Caption indexes: 0 code, 1 name, 2 normal balance, 3 header, 4 type, 5 to 8 the four balances.
  auto* header = new QCheckBox(Caption(captions[3]), body);
  header->setObjectName(QString::fromLatin1(kHeader));
  type_ = new QComboBox(body);
  type_->setObjectName(QString::fromLatin1(kType));
  group_ = new QComboBox(body);
  group_->setObjectName(QString::fromLatin1(kGroup));
  // Starts with no text; FillGroups sets the caption for each account type.
  group_caption_ = NamedLabel({}, "lblGroup", body);
  // Connected before the frame binds the type: the group list of the chosen type is in place
  // before the frame shows the group.
  connect(type_, &QComboBox::currentTextChanged, this, &TfGLACC_In::FillGroups);
  // Adding the first type makes it current and fires currentTextChanged, so the group list is
  // filled for that type right away.
  for (const char* text : AccountEntry::kTypes) type_->addItem(Caption(text));

  code_->setMaximumWidth(180);
  name_->setMinimumWidth(300);
  for (QComboBox* combo : {normal, type_, group_}) combo->setMinimumWidth(200);

  // The account on the left, its balances on the right; spare width goes to neither.
  auto* grid = new QGridLayout(body);
  grid->setContentsMargins(8, 8, 8, 8);
  grid->setHorizontalSpacing(10);
  const std::pair<const char*, QWidget*> left[] = {
      {"lblAccCode", code_}, {"lblAccName", name_}, {"lblAccDb", normal}, {"lblAccType", type_}};
  for (int row = 0; row < 4; ++row) {
    // Caption 3 belongs to the header check box, so the fourth row (the type) uses caption 4. For
    // example rows 0, 1 and 2 take captions 0, 1 and 2, and row 3 takes caption 4.
    grid->addWidget(NamedLabel(Caption(captions[row < 3 ? row : 4]), left[row].first, body), row, 0);
    grid->addWidget(left[row].second, row, 1, Qt::AlignLeft);
  }
  grid->addWidget(group_caption_, 4, 0);
  grid->addWidget(group_, 4, 1, Qt::AlignLeft);
  grid->addWidget(header, 5, 1);

  const std::pair<const char*, const char*> balances[] = {
      {"lblBeginBal", kOpening}, {"lblDebitBal", kDebit}, {"lblCreditBal", kCredit}, {"lblEndBal", kEnding}};
  for (int row = 0; row < 4; ++row) {
    auto* figure = new DecimalEdit(body);
    // The object names are the account_field balance names, which the frame uses to bind them to
    // the model's read values.
    figure->setObjectName(QString::fromLatin1(balances[row].second));
    figure->setAlignment(Qt::AlignRight);
    figure->setFixedWidth(150);
    grid->addWidget(NamedLabel(Caption(captions[5 + row]), balances[row].first, body), row, 3);
    grid->addWidget(figure, row, 4);
  }
  // Column 2 is an empty 40-pixel gap between the two halves, and empty column 5 takes all spare
  // width.
  grid->setColumnMinimumWidth(2, 40);
  grid->setColumnStretch(5, 1);
}

QWidget* TfGLACC_In::BuildHistoryPage() {
  pages_ = new QTabWidget(this);
  pages_->setObjectName(QStringLiteral("pgcAccount"));
  auto* page = new QWidget(pages_);
  page->setObjectName(QStringLiteral("tsHistory"));
  const QString date_format = QtDateFormat(formats_.short_date_format);
  history_from_ = new DateEditor(date_format, page);
  history_from_->setObjectName(QStringLiteral("mHistFrom"));
  // Both dates start from the entry's own history range.
  history_from_->SetValue(model_->Entry().HistoryFrom());
  history_to_ = new DateEditor(date_format, page);
  history_to_->setObjectName(QStringLiteral("mHistTo"));
  history_to_->SetValue(model_->Entry().HistoryTo());
  QPushButton* view = NamedButton(Caption(AccountEntry::kHistoryButton), "btnView", page);
  connect(view, &QPushButton::clicked, this, &TfGLACC_In::btnViewClick);
  history_grid_ = new DataGrid(page);
  history_grid_->setObjectName(QStringLiteral("grdHistory"));
  history_grid_->SetFormats(formats_);
  history_grid_->View()->header()->setStretchLastSection(true);
  // An empty table, so the column headings show before any history is read.
  history_grid_->SetTable(HistoryTable({}));

  auto* dates = new QHBoxLayout;
  dates->addWidget(NamedLabel(Caption(AccountEntry::kHistoryFrom), "lblHistFrom", page));
  dates->addWidget(history_from_);
  dates->addWidget(NamedLabel(Caption(AccountEntry::kHistoryTo), "lblHistTo", page));
  dates->addWidget(history_to_);
  dates->addWidget(view);
  dates->addStretch();
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(dates);
  layout->addWidget(history_grid_, 1);
  pages_->addTab(page, Caption(AccountEntry::kHistoryTab));
  return pages_;
}

void TfGLACC_In::TakeOverCommands() {
  // The account's delete checks its journal lines before it asks, and the toolbar's lookup
  // moves within the screen rather than opening an account for one edit.
  auto* remove = findChild<QAction*>(QStringLiteral("btnDelete"));
  // The frame's own delete and lookup handlers are disconnected first; otherwise both the frame's
  // slot and this screen's slot would run on one click.
  disconnect(remove, &QAction::triggered, this, &TfEntryFrame::DeleteClick);
  connect(remove, &QAction::triggered, this, &TfGLACC_In::DeleteAccountClick);
  auto* lookup = findChild<QAction*>(QStringLiteral("btnLookup"));
  disconnect(lookup, &QAction::triggered, this, &TfEntryFrame::LookupClick);
  connect(lookup, &QAction::triggered, this, &TfGLACC_In::LookupAccountClick);
  // Runs after the frame's own "Apply".
  connect(findChild<QPushButton*>(QStringLiteral("btnSave")), &QPushButton::clicked, this, &TfGLACC_In::AfterApply);
  // Without view permission every move action is disabled; actions that are not found are skipped.
  if (!model_->Permissions().view) {
    for (const char* name : {"btnPrior", "btnNext", "mnuFirst", "mnuPrior", "mnuNext", "mnuLast"})
      if (auto* move = findChild<QAction*>(QString::fromLatin1(name))) move->setEnabled(false);
  }
}

void TfGLACC_In::OpenRecord(const LookupChoice& choice) {
  // A request from outside (shortcut or list) opens for one account, but one made during
  // LookupAccountClick does not. The flag is cleared afterwards, so it cannot leak into a later
  // show if no record was opened.
  model_->SetOpenForOne(!in_lookup_);
  TfEntryFrame::OpenRecord(choice);
  model_->SetOpenForOne(false);
}

void TfGLACC_In::LookupAccountClick() {
  // OpenRecord reads this flag while LookupClick runs, which marks the choice as a move within the
  // screen.
  in_lookup_ = true;
  LookupClick();
  in_lookup_ = false;
}

void TfGLACC_In::DeleteAccountClick() {
  bool deleted = false;
  // Refresh and recordChanged run whatever the result; only an actual delete tells the account
  // list to read the chart again.
  RunGuarded(prompter_, [&] { deleted = model_->Entry().Delete(); });
  Refresh();
  emit recordChanged();
  if (deleted) emit accountsChanged();
}

void TfGLACC_In::AfterApply() {
  if (model_->TakeCloseRequest()) close();
}

void TfGLACC_In::FillGroups(const QString& acctype) {
  const std::string type = ToStdString(acctype);
  // Signals from group_ are blocked while it is refilled, and index -1 leaves no group chosen
  // until the frame shows the record's group.
  const QSignalBlocker blocker(group_);
  group_->clear();
  for (const AccountGroup& group : GroupsForType(type)) group_->addItem(Caption(group.entry_name));
  group_->setCurrentIndex(-1);
  group_caption_->setText(ToQString(GroupListCaption(type)));
}

void TfGLACC_In::RecordShown() {
  // The entry decides whether the code may still be changed; for example a saved account's code
  // can be locked here.
  code_->setReadOnly(!model_->Entry().CodeEditable());
  ShowHistory();
  // Compares with the last count seen, so saves made by the frame's save question before a move
  // also reach the account list, once per change.
  if (model_->SaveCount() != seen_saves_) {
    seen_saves_ = model_->SaveCount();
    emit accountsChanged();
  }
}

void TfGLACC_In::btnViewClick() {
  // ShowHistory runs even if reading failed, and shows whatever history the entry still holds.
  RunGuarded(prompter_, [this] { model_->Entry().ViewHistory(history_from_->Value(), history_to_->Value()); });
  ShowHistory();
}

void TfGLACC_In::ShowHistory() { history_grid_->SetTable(HistoryTable(model_->Entry().History())); }

void TfGLACC_In::FocusFirstField() {
  // When the body is disabled, as in a past period, focus is left where it is.
  if (!Body()->isEnabled()) return;
  if (model_->Entry().CodeEditable()) {
    code_->setFocus();
  } else {
    name_->setFocus();
  }
}

}  // namespace tolvek
