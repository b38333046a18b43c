// The shared screen frames driven as a user drives them, over models on a real company table:
// entry and list frames, lookup positioning, number fields, grid export, form customizer.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QVBoxLayout>

#include "UiTestSupport.h"
#include "core/base/Clock.h"
#include "core/base/Errors.h"
#include "core/forms/EntryModel.h"
#include "core/forms/FormCustomization.h"
#include "core/forms/ListModel.h"
#include "core/report/ZipTestReader.h"  // tests/core/report: reads the .xlsx back
#include "support/CompanyDatabase.h"
#include "ui/forms/DataGrid.h"
#include "ui/forms/DateEditor.h"
#include "ui/forms/EntryFrame.h"
#include "ui/forms/FieldEditors.h"
#include "ui/forms/FormCustomizer.h"
#include "ui/forms/ListFrame.h"
#include "ui/forms/LookupDialog.h"
#include "ui/base/QtText.h"

namespace tolvek {
namespace {

using test::Control;

// Every frame, grid, editor and customizer in these tests uses these formats, so expected texts
// such as "7.000", "1,232.500" and a quantity Decimals() of 3 all follow from these settings.
const NumberFormats kFormats = NumberFormats::Build({2, 3, 2, true, true}, "mm/dd/yyyy");

// ---- models over the table `framerec` ----

class RecordModel : public EntryModelBase {
 public:
  // The declared field names match the object names that EntryFrameTest::Open gives its widgets,
  // and NewRecord runs last so a fresh model starts in New mode with default values and nothing
  // marked as edited.
  explicit RecordModel(Connection& db) : db_(db), navigator_(db, "framerec") {
    Declare({"mCode", FieldKind::Code});
    // The quantity tag is what TypedFieldsReachTheModelAndSave checks when it expects the amount
    // editor's picture to equal kFormats.quantity_format.
    Declare({"mAmount", FieldKind::Number, kTagQuantity});
    Declare({"mTanggal", FieldKind::Date});
    Declare({"chkPosted", FieldKind::Flag});
    NewRecord();
  }
  // The mode comes only from key_: no key means a new record, and any key means a saved one being
  // edited.
  EntryMode Mode() const override { return key_ ? EntryMode::Edit : EntryMode::New; }
  std::optional<RecordKey> CurrentKey() const override { return key_; }
  // Moves are handed to the navigator over framerec, which orders by the becreff numbers;
  // MovesFollowTheRecordNumbers shows that a move past either end stays on the last record
  // reached.
  std::optional<RecordKey> FindRecord(EntryMove m, const std::optional<RecordKey>& from) override {
    return navigator_.Find(m, from);
  }
  // Going by DeleteAsksThenShowsTheNextRecord, keys 1, 2 and 3 give 2→3, 3→1 and 1→none, so the
  // next higher key is shown, then the lowest, and finally a new record.
  std::optional<RecordKey> FindAfterDelete(const RecordKey& k) override { return navigator_.AfterDelete(k); }
  // The date defaults to Clock::Today, which the fixture pins to 2026-03-15. SetModified(false)
  // comes after the Puts so that the defaults do not leave the record marked as edited.
  void NewRecord() override {
    key_.reset();
    Put("mCode", std::string());
    Put("mAmount", Decimal());
    Put("mTanggal", Clock::Today());
    Put("chkPosted", false);
    SetModified(false);
  }
  // A missing key throws before any field is changed, and key_ is set only after every field is
  // filled. The tinyint posted column becomes a bool by comparing it with 1.
  void ShowRecord(const RecordKey& key) override {
    const Result rows = db_.Query("select * from framerec where becreff=?", {key.Arg()});
    if (rows.Empty()) throw UserError("record not found !");
    const Row row = rows.First();
    Put("mCode", row.Text("code"));
    Put("mAmount", row.Dec("amount"));
    Put("mTanggal", row.DateValue("tgl"));
    Put("chkPosted", row.Int("posted") == 1);
    key_ = key;
    SetModified(false);
  }
  // The empty-code check throws before anything is written. ARefusedSaveKeepsTheRecordOnScreen
  // relies on this to see the error prompt, the model still in New mode and the row count
  // unchanged.
  void Apply() override {
    if (Get<std::string>("mCode").empty()) throw UserError("please enter code !");
    // The values are in the order code, amount, date, posted, which matches the column order of
    // both the insert and the update statement below.
    const std::vector<SqlArg> values{Get<std::string>("mCode"), Get<Decimal>("mAmount"), Get<Date>("mTanggal"),
                                     Get<bool>("chkPosted")};
    if (!key_) {
      // A new key is one more than the highest becreff, and ifnull makes it 1 on an empty table;
      // with keys 1 and 2 stored, the next is 3.
      key_ = RecordKey(db_.Query("select ifnull(max(becreff),0)+1 from framerec").First().Int(size_t{0}));
      db_.Execute("insert into framerec(code,amount,tgl,posted,becreff) values (?,?,?,?,?)",
                  {values[0], values[1], values[2], values[3], key_->Arg()});
    } else {
      db_.Execute("update framerec set code=?,amount=?,tgl=?,posted=? where becreff=?",
                  {values[0], values[1], values[2], values[3], key_->Arg()});
    }
    SetModified(false);
  }
  // This needs a current key. The frame disables the delete action while a new record is shown, as
  // DeleteAsksThenShowsTheNextRecord checks after the last delete.
  void DeleteRecord() override { db_.Execute("delete from framerec where becreff=?", {key_->Arg()}); }
  // becreff comes first and the three shown columns are aliased data1 to data3, in the same order
  // as the three captions. Ordering by code sets the row numbers that LookupDialog::PositionOn
  // reports.
  std::optional<LookupQuery> Lookup() const override {
    return LookupQuery{"select becreff, code as data1, tgl as data2, amount as data3 from framerec order by code",
                      "lookup record", "code", "date", "amount"};
  }

 private:
  Connection& db_;
  KeyNavigator navigator_;
  std::optional<RecordKey> key_;
};

// This list model over framerec builds its CellTable on each Load, from the show-for choice and an
// optional code filter.
class RecordList : public ListModel {
 public:
  explicit RecordList(Connection& db) : db_(db) {
    // Both islocked and becreff are hidden, so only Code, Date and Amount are shown and exported,
    // in columns A to C. Amount is summed, which gives the grid its footer total.
    table_.columns = {TableColumn::Number("islocked", "Lock").Hidden(), TableColumn::Text("code", "Code", 80),
                      TableColumn::DateColumn("tgl", "Date", 80), TableColumn::Quantity("amount", "Amount", 90).Summed(),
                      TableColumn::Number("becreff", "No.", 40, "0").Hidden()};
  }
  const CellTable& Table() const override { return table_; }
  void Load() override {
    // The statement starts with "where 1=1", so each optional fragment must be empty or begin with
    // " and" for the concatenated SQL to stay valid.
    std::string where = ShowForCondition(db_, "tgl", ShowForChoice(), Clock::Today());
    // The code value goes through Render as a bound argument. The fragment is skipped when the all
    // choice is picked.
    if (!FilterIsAll()) where += db_.Render(" and code=?", {FilterValue()});
    // The rows are cleared first so that a reload, such as the one after a delete, replaces the
    // rows instead of adding to them.
    table_.rows.clear();
    table_.AppendRows(db_.Query("select * from framerec where 1=1" + where + " order by becreff"));
    // OpensWithTodayAndWaitsForAFilterValue reads this counter to prove that no query ran while
    // "Code" had no value.
    ++loads;
  }
  // kFilterAll sits at index 1, which is the index ListFrameTest::ChooseAll selects in cbFilterBy.
  std::vector<std::string> FilterChoices() const override { return {"Code", kFilterAll}; }
  // The choice index is ignored because there is only one filterable column; the distinct codes
  // come back sorted.
  std::vector<std::string> FilterValues(size_t) override {
    std::vector<std::string> values;
    for (Row row : db_.Query("select distinct code from framerec order by code")) values.push_back(row.Text("code"));
    return values;
  }
  // The row index is turned into its becreff through RowKey. Rows load in becreff order, so with
  // keys 1, 2 and 3 row 2 has key 3.
  void DeleteRow(size_t row) override { db_.Execute("delete from framerec where becreff=?", {RowKey(row)->Arg()}); }
  ListCaptions Captions() const override { return {"Enter Record", "Edit Record", "Delete Record"}; }
  int loads = 0;

 private:
  Connection& db_;
  CellTable table_;
};

// Each test gets its own company database named "frames", a clock fixed at 2026-03-15 and a
// scripted prompter. The islocked column is read only by the list model.
class FramesTest : public ::testing::Test {
 protected:
  // The fixed date drives the default entry date, the "Today" filter and the March 1 to 31 range
  // the list frame shows.
  FramesTest() : company_("frames"), clock_(std::make_shared<FixedClock>(Date(2026, 3, 15))) {
    db().Execute(
        "create table framerec (becreff int not null primary key, code varchar(20) not null default '', "
        "amount decimal(20,4) not null default 0, tgl date, posted tinyint not null default 0, "
        "islocked tinyint not null default 0) engine=MyISAM");
  }
  Connection& db() { return company_.Db(); }
  // Rows are written straight to the table, without the model. The amount is parsed from text so
  // that values such as "-2" and "1234.5" stay exact.
  void Insert(int key, const std::string& code, const char* amount, const Date& date, int locked = 0) {
    db().Execute("insert into framerec(becreff,code,amount,tgl,islocked) values (?,?,?,?,?)",
                 {key, code, Decimal::Parse(amount), date, locked});
  }
  int64_t Count() { return db().Query("select count(*) from framerec").First().Int(size_t{0}); }

  // Members are built in declaration order and before any derived fixture member, so db() already
  // works when EntryFrameTest and ListFrameTest construct model_ and list_ from it.
  test::CompanyDatabase company_;
  ScopedClock clock_;
  // Answers queues the replies to give, and Log and Texts record each prompt's text, caption and
  // kind in the order they were asked.
  test::ScriptedPrompter prompts_;
};

// ---- the entry frame ----

class EntryFrameTest : public FramesTest {
 protected:
  // The fourth rights flag turns everything read only, as the "past period" case below shows. The
  // field widgets are named after the model's fields and added in the order whose Tab and Backtab
  // moves the Tab test expects. BindFields is called only after all four exist.
  std::unique_ptr<TfEntryFrame> Open(EntryRights rights = {true, true, true, false}) {
    auto frame = std::make_unique<TfEntryFrame>(model_, prompts_, rights, &db(), kFormats);
    frame->setObjectName(QStringLiteral("TfFrameRec"));
    auto* layout = new QVBoxLayout(frame->Body());
    auto add = [&](QWidget* widget, const char* name) {
      widget->setObjectName(QString::fromLatin1(name));
      layout->addWidget(widget);
    };
    add(new QLineEdit, "mCode");
    add(new DecimalEdit, "mAmount");
    add(new DateEditor(QtDateFormat(kFormats.short_date_format)), "mTanggal");
    add(new QCheckBox(QStringLiteral("Posted")), "chkPosted");
    frame->BindFields();
    frame->show();
    return frame;
  }
  // Buttons such as btnSave are QPushButtons, but the navigation and delete names used here are
  // looked up as QActions and triggered directly.
  static void Trigger(QWidget* frame, const char* action) { Control<QAction>(frame, action)->trigger(); }
  // This reads the model, not the widget, so it shows what the frame put into the model.
  std::string Code() { return std::get<std::string>(model_.Value("mCode")); }

  RecordModel model_{db()};
};

TEST_F(EntryFrameTest, LeavingAnEditedRecordAsksAndObeysTheAnswer) {
  Insert(1, "A", "10", Date(2026, 3, 1));
  Insert(2, "B", "20", Date(2026, 3, 2));
  auto frame = Open();
  Trigger(frame.get(), "mnuFirst");
  ASSERT_EQ(Code(), "A");
  struct Case {
    Answer answer;
    const char* typed;
    const char* stored_code;  // record 1 afterwards
    const char* shown;        // the record shown after "Next"
  };
  // Each case starts again from record 1 and appends one letter to it. No discards the edit and
  // keeps "A", while Yes saves "A" plus "y", upper-cased to "AY". Either way Next then shows
  // record 2.
  for (const Case& c : {Case{Answer::No, "x", "A", "B"}, Case{Answer::Yes, "y", "AY", "B"}}) {
    SCOPED_TRACE(c.typed);
    Trigger(frame.get(), "mnuFirst");
    QLineEdit* code = Control<QLineEdit>(frame.get(), "mCode");
    code->setFocus();
    // Moving the cursor to the end makes the typed letter append to "A" instead of replacing it.
    code->end(false);
    test::TypeText(code, QString::fromLatin1(c.typed));
    EXPECT_TRUE(Control<QPushButton>(frame.get(), "btnSave")->isEnabled());
    // Clearing the log before each case makes index 0 the save question of that case alone.
    prompts_.Clear();
    prompts_.Answers({c.answer});
    Trigger(frame.get(), "btnNext");
    ASSERT_EQ(prompts_.Log().size(), 1u);
    EXPECT_EQ(prompts_.Log()[0].text, "save current editing record ?");
    EXPECT_EQ(prompts_.Log()[0].caption, "save");
    EXPECT_EQ(db().Query("select code from framerec where becreff=1").First().Text("code"), c.stored_code);
    EXPECT_EQ(Code(), c.shown);
    // After the move the newly shown record is unedited, so Save is disabled again.
    EXPECT_FALSE(Control<QPushButton>(frame.get(), "btnSave")->isEnabled());
  }
}

TEST_F(EntryFrameTest, ARefusedSaveKeepsTheRecordOnScreen) {
  Insert(1, "A", "10", Date(2026, 3, 1));
  auto frame = Open();
  QLineEdit* code = Control<QLineEdit>(frame.get(), "mCode");
  test::TypeText(code, QStringLiteral("x"));
  // Typing and then erasing marks the record as edited while leaving the code empty. Answering Yes
  // then runs Apply, which throws "please enter code !".
  test::PressKey(code, Qt::Key_Backspace);  // edited, but an empty code cannot be saved
  ASSERT_TRUE(model_.IsModified());
  prompts_.Answers({Answer::Yes});
  Trigger(frame.get(), "mnuLast");
  ASSERT_EQ(prompts_.Texts(), (std::vector<std::string>{"save current editing record ?", "please enter code !"}));
  EXPECT_EQ(prompts_.Log()[1].kind, "error");
  // The failed save stops the move, so the unsaved new record stays on screen instead of the last
  // one being shown.
  EXPECT_EQ(model_.Mode(), EntryMode::New);
  EXPECT_EQ(Count(), 1);
}

TEST_F(EntryFrameTest, MovesFollowTheRecordNumbers) {
  // The keys are inserted out of order to show that moves go by becreff value (2, 5, 9), not by
  // insertion order.
  for (int key : {5, 9, 2}) Insert(key, "C" + std::to_string(key), "1", Date(2026, 3, 1));
  auto frame = Open();
  const std::vector<std::pair<const char*, int64_t>> steps = {
      {"btnPrior", 2},  // from a new record: the lowest
      {"btnNext", 5}, {"btnNext", 9}, {"btnNext", 9},  // no higher: stays on the highest
      {"btnPrior", 5}, {"mnuFirst", 2}, {"mnuPrior", 2}, {"mnuLast", 9}, {"mnuNext", 9}};
  for (const auto& [action, key] : steps) {
    Trigger(frame.get(), action);
    ASSERT_TRUE(model_.CurrentKey()) << action;
    EXPECT_EQ(model_.CurrentKey()->Number(), key) << action;
  }
  EXPECT_TRUE(prompts_.Log().empty());  // nothing was edited, nothing asked
}

TEST_F(EntryFrameTest, TypedFieldsReachTheModelAndSave) {
  auto frame = Open();
  ASSERT_EQ(model_.Mode(), EntryMode::New);
  test::TypeText(Control<QLineEdit>(frame.get(), "mCode"), QStringLiteral("ab-1"));
  DecimalEdit* amount = Control<DecimalEdit>(frame.get(), "mAmount");
  EXPECT_EQ(amount->Picture(), kFormats.quantity_format);  // the field's tag 97
  amount->setFocus();
  // Selecting everything makes the typed text replace the "0" already shown instead of being added
  // to it.
  amount->selectAll();
  test::TypeText(amount, QStringLiteral("1,234.5"));
  Control<QCheckBox>(frame.get(), "chkPosted")->click();
  Control<QPushButton>(frame.get(), "btnSave")->click();
  const Result saved = db().Query("select * from framerec");
  ASSERT_EQ(saved.RowCount(), 1u);
  // The frame upper-cases identifier fields, which is why "ab-1" is stored as "AB-1".
  EXPECT_EQ(saved.First().Text("code"), "AB-1");  // identifiers are forced to upper case
  EXPECT_EQ(saved.First().Dec("amount"), Decimal::Parse("1234.5"));
  // No date was typed, so the stored date is the NewRecord default taken from the fixed clock.
  EXPECT_EQ(saved.First().DateValue("tgl"), Date(2026, 3, 15));
  EXPECT_EQ(saved.First().Int("posted"), 1);
  EXPECT_EQ(model_.Mode(), EntryMode::Edit);
  EXPECT_TRUE(Control<QAction>(frame.get(), "btnDelete")->isEnabled());
}

// Tab leaves a date field for the next one, whichever part of the date the cursor is in: it
// once stepped through day, month and year, so a code typed after Tab landed in the date.
TEST_F(EntryFrameTest, TabLeavesTheDateFieldWithTheDateUntouched) {
  auto frame = Open();
  frame->activateWindow();
  DateEditor* date = Control<DateEditor>(frame.get(), "mTanggal");
  date->SetValue(Date(2026, 12, 14));
  date->setFocus();
  // Section 0 puts the cursor in the first part of the date, and processEvents lets the focus
  // change settle before the key is sent.
  date->setCurrentSectionIndex(0);
  QApplication::processEvents();
  test::PressKey(date, Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), Control<QCheckBox>(frame.get(), "chkPosted"));
  // "04" goes to the checkbox that now has focus; the unchanged date afterwards proves the Tab
  // really left the date editor.
  test::TypeText(QApplication::focusWidget(), QStringLiteral("04"));
  EXPECT_EQ(date->Value(), Date(2026, 12, 14));
  date->setFocus();
  test::PressKey(date, Qt::Key_Backtab);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), Control<DecimalEdit>(frame.get(), "mAmount"));
}

TEST_F(EntryFrameTest, DeleteAsksThenShowsTheNextRecord) {
  for (int key : {1, 2, 3}) Insert(key, "C" + std::to_string(key), "1", Date(2026, 3, 1));
  auto frame = Open();
  Trigger(frame.get(), "mnuFirst");
  Trigger(frame.get(), "mnuNext");  // record 2
  // A No answer must leave all three rows in place, and the delete question is checked here before
  // the real deletes.
  prompts_.Answers({Answer::No});
  Trigger(frame.get(), "btnDelete");
  EXPECT_EQ(Count(), 3);
  EXPECT_EQ(prompts_.Log().back().text, "are you sure deleting current record ?");
  EXPECT_EQ(prompts_.Log().back().caption, "delete");
  // Each pair is the key deleted and the key then shown; nullopt means no record is left and a new
  // one is on screen.
  const std::vector<std::pair<int64_t, std::optional<int64_t>>> deletes = {{2, 3}, {3, 1}, {1, std::nullopt}};
  for (const auto& [deleted, shown] : deletes) {
    ASSERT_EQ(model_.CurrentKey()->Number(), deleted);
    prompts_.Answers({Answer::Yes});
    Trigger(frame.get(), "btnDelete");
    EXPECT_EQ(model_.CurrentKey() ? std::optional(model_.CurrentKey()->Number()) : std::nullopt, shown);
    EXPECT_EQ(Control<QAction>(frame.get(), "btnDelete")->isEnabled(), shown.has_value());  // empty: a new record
  }
  EXPECT_EQ(Count(), 0);
}

TEST_F(EntryFrameTest, ReadOnlyAndMissingRightsDisableTheirCommands) {
  Insert(1, "A", "10", Date(2026, 3, 1));
  struct Case {
    EntryRights rights;
    bool new_enabled, delete_enabled, fields_enabled;
  };
  // The second flag is the edit right: without it a saved record shows with its fields disabled.
  // With the fourth flag true, New, Delete and the fields are all off.
  const std::vector<Case> cases = {
      {{true, true, true, false}, true, true, true},
      {{true, true, true, true}, false, false, false},  // a past period is viewed
      {{false, true, false, false}, false, false, true},
      {{true, false, true, false}, true, true, false},  // no "edit": a saved record is read only
  };
  for (const Case& c : cases) {
    // Each case opens a new frame over the same model and shows record 1 first, so every check is
    // made against a saved record.
    auto frame = Open(c.rights);
    Trigger(frame.get(), "mnuFirst");
    EXPECT_EQ(Control<QAction>(frame.get(), "btnNew")->isEnabled(), c.new_enabled);
    EXPECT_EQ(Control<QAction>(frame.get(), "btnDelete")->isEnabled(), c.delete_enabled);
    EXPECT_EQ(frame->Body()->isEnabled(), c.fields_enabled);
    Trigger(frame.get(), "btnNew");
    // When New is disabled, triggering it is expected to leave the model in Edit mode.
    EXPECT_EQ(model_.Mode() == EntryMode::New, c.new_enabled);
  }
}

TEST_F(EntryFrameTest, ClosingWithEditsAsksFirst) {
  auto frame = Open();
  test::TypeText(Control<QLineEdit>(frame.get(), "mCode"), QStringLiteral("new"));
  prompts_.Answers({Answer::Yes});
  // Closing with unsaved edits asks first, and a Yes saves before close() returns true; the typed
  // "new" is stored as "NEW".
  EXPECT_TRUE(frame->close());
  EXPECT_EQ(db().Query("select code from framerec").First().Text("code"), "NEW");
}

TEST_F(EntryFrameTest, OpenRecordFromTheMainWindowShowsIt) {
  Insert(7, "SEVEN", "7", Date(2026, 3, 7));
  auto frame = Open();
  // Only the key of the choice is needed here; the other choice texts are left empty, and the
  // record itself is read back from the table.
  frame->OpenRecord(LookupChoice{7, "SEVEN", "", ""});
  EXPECT_EQ(Control<QLineEdit>(frame.get(), "mCode")->text(), "SEVEN");
  // The amount field uses the quantity picture, so the stored 7 is shown as "7.000".
  EXPECT_EQ(Control<DecimalEdit>(frame.get(), "mAmount")->text(), "7.000");
  EXPECT_EQ(Control<DateEditor>(frame.get(), "mTanggal")->Value(), Date(2026, 3, 7));
}

// ---- the list frame ----

class ListFrameTest : public FramesTest {
 protected:
  // The frame is shown before Start. The test right after this helper shows that Start loads
  // nothing while "Code" is the filter and no value has been picked.
  std::unique_ptr<TfListFrame> Open(ListRights rights = AllRights()) {
    auto frame = std::make_unique<TfListFrame>(list_, prompts_, rights, kFormats);
    frame->setObjectName(QStringLiteral("TfFrameList"));
    frame->show();
    frame->Start();
    return frame;
  }
  // Every right is switched on except read_only, which stays at its default.
  static ListRights AllRights() {
    ListRights rights;
    rights.ins = rights.edit = rights.del = rights.lock = rights.unlock = rights.exporting = rights.all_active = true;
    return rights;
  }
  void ChooseAll(TfListFrame* frame) { Control<QComboBox>(frame, "cbFilterBy")->setCurrentIndex(1); }
  QTreeView* View(TfListFrame* frame) { return frame->Grid()->View(); }

  RecordList list_{db()};
};

// Of the two rows, only the one dated on the fixed day passes "Today". The date range still shows
// the current month but stays disabled under that choice.
TEST_F(ListFrameTest, OpensWithTodayAndWaitsForAFilterValue) {
  Insert(1, "A", "10", Date(2026, 3, 15));
  Insert(2, "B", "5", Date(2026, 3, 1));
  auto frame = Open();
  EXPECT_EQ(list_.loads, 0);  // "Code" without a value loads nothing
  EXPECT_EQ(frame->Grid()->RowCount(), 0u);
  ChooseAll(frame.get());
  ASSERT_EQ(frame->Grid()->RowCount(), 1u);  // "Today" only
  EXPECT_EQ(frame->Grid()->CellText(0, "code"), "A");
  EXPECT_EQ(Control<DateEditor>(frame.get(), "dtFrom")->Value(), Date(2026, 3, 1));
  EXPECT_EQ(Control<DateEditor>(frame.get(), "dtTo")->Value(), Date(2026, 3, 31));
  EXPECT_FALSE(Control<DateEditor>(frame.get(), "dtFrom")->isEnabled());
}

TEST_F(ListFrameTest, ShowForChoicesFilterByDate) {
  Insert(1, "A", "10", Date(2026, 3, 15));
  Insert(2, "B", "5", Date(2026, 3, 1));
  Insert(3, "C", "1", Date(2025, 3, 9));
  Insert(4, "D", "1", Date(2026, 4, 1));
  auto frame = Open();
  ChooseAll(frame.get());
  QComboBox* show_for = Control<QComboBox>(frame.get(), "cbShowFor");
  ASSERT_EQ(show_for->count(), 4);
  // With the clock at 2026-03-15, "From Date" uses dtFrom to dtTo, here March 1 to 31, which keeps
  // rows 1 and 2. Moving dtFrom to 2025-01-01 adds row 3, while row 4, dated April, stays out.
  const std::vector<std::pair<const char*, size_t>> cases = {
      {"Current Period", 3}, {"All", 4}, {"From Date", 2}, {"Today", 1}};
  for (const auto& [choice, rows] : cases) {
    show_for->setCurrentIndex(show_for->findText(QString::fromLatin1(choice)));
    EXPECT_EQ(frame->Grid()->RowCount(), rows) << choice;
  }
  show_for->setCurrentIndex(show_for->findText(QStringLiteral("From Date")));
  // Setting the date alone reloads the grid; no refresh command is needed.
  Control<DateEditor>(frame.get(), "dtFrom")->SetValue(Date(2025, 1, 1));
  EXPECT_EQ(frame->Grid()->RowCount(), 3u);
}

TEST_F(ListFrameTest, WithoutAllActiveOnlyTodayIsOffered) {
  ListRights rights = AllRights();
  rights.all_active = false;
  auto frame = Open(rights);
  QComboBox* show_for = Control<QComboBox>(frame.get(), "cbShowFor");
  // Without all_active the show-for list offers "Today" alone, and the date range is hidden.
  ASSERT_EQ(show_for->count(), 1);
  EXPECT_EQ(show_for->itemText(0), "Today");
  EXPECT_FALSE(Control<DateEditor>(frame.get(), "dtFrom")->isVisibleTo(frame.get()));
}

TEST_F(ListFrameTest, KeysEditCreateAndDelete) {
  Insert(1, "A", "10", Date(2026, 3, 15));
  Insert(2, "B", "5", Date(2026, 3, 15), 1);  // locked
  Insert(3, "C", "5", Date(2026, 3, 15));
  auto frame = Open();
  ChooseAll(frame.get());
  std::vector<int> edits;
  int news = 0;
  // The frame only signals edit and new requests with the row index; opening the entry frame is
  // left to whoever listens.
  QObject::connect(frame.get(), &TfListFrame::editRequested, [&](int row) { edits.push_back(row); });
  QObject::connect(frame.get(), &TfListFrame::newRequested, [&] { ++news; });
  frame->Grid()->SetCurrentRow(2);
  test::PressKey(View(frame.get()), Qt::Key_Return);
  EXPECT_EQ(edits, std::vector<int>{2});
  EXPECT_EQ(list_.RowKey(2)->Number(), 3);
  test::PressKey(View(frame.get()), Qt::Key_Minus);
  EXPECT_EQ(news, 1);
  // Shift held: the key is not a command.
  QKeyEvent shifted(QEvent::KeyPress, Qt::Key_Period, Qt::ShiftModifier, QStringLiteral("."));
  QApplication::sendEvent(View(frame.get()), &shifted);
  EXPECT_TRUE(prompts_.Log().empty());

  // Row 1 holds the locked record, so Period neither asks nor deletes.
  frame->Grid()->SetCurrentRow(1);  // the locked row is silently kept
  test::PressKey(View(frame.get()), Qt::Key_Period);
  EXPECT_TRUE(prompts_.Log().empty());
  frame->Grid()->SetCurrentRow(0);
  prompts_.Answers({Answer::No});
  test::PressKey(View(frame.get()), Qt::Key_Period);
  EXPECT_EQ(Count(), 3);
  prompts_.Answers({Answer::Yes});
  test::PressKey(View(frame.get()), Qt::Key_Period);
  // Exactly two prompts were logged, for the No and the Yes on row 0, which confirms that neither
  // the locked row nor the Shift key asked anything.
  EXPECT_EQ(prompts_.Texts(), (std::vector<std::string>(2, "are you sure deleting current record ?")));
  EXPECT_EQ(Count(), 2);
  // After the delete the grid is reloaded from the table, so it shows the two remaining rows.
  EXPECT_EQ(frame->Grid()->RowCount(), 2u);  // reloaded
}

TEST_F(ListFrameTest, ReadOnlyAndRightsDisableCommands) {
  Insert(1, "A", "10", Date(2026, 3, 15));
  ListRights rights = AllRights();
  rights.read_only = true;
  auto frame = Open(rights);
  ChooseAll(frame.get());
  EXPECT_FALSE(Control<QAction>(frame.get(), "btnNew")->isEnabled());
  EXPECT_FALSE(Control<QAction>(frame.get(), "btnDelete")->isEnabled());
  EXPECT_FALSE(Control<QAction>(frame.get(), "btnEdit")->isEnabled());
  // With read_only set, Refresh stays enabled while New, Edit, Delete, Lock and Export are
  // disabled; the menu caption still comes from Captions.
  EXPECT_TRUE(Control<QAction>(frame.get(), "btnRefresh")->isEnabled());
  EXPECT_FALSE(Control<QAction>(frame.get(), "mnuLock")->isEnabled());
  EXPECT_FALSE(Control<QAction>(frame.get(), "mnuExport")->isEnabled());
  EXPECT_EQ(Control<QAction>(frame.get(), "mnuNew")->text(), "Enter Record");
  int requests = 0;
  QObject::connect(frame.get(), &TfListFrame::newRequested, [&] { ++requests; });
  QObject::connect(frame.get(), &TfListFrame::editRequested, [&] { ++requests; });
  // The three command keys produce no signals and no delete while the list is read only.
  for (int key : {Qt::Key_Minus, Qt::Key_Period, Qt::Key_Return}) test::PressKey(View(frame.get()), key);
  EXPECT_EQ(requests, 0);
  EXPECT_EQ(Count(), 1);
}

TEST_F(ListFrameTest, ExportWritesTheGridAsShown) {
  Insert(1, "A", "1234.5", Date(2026, 3, 15));
  Insert(2, "B", "-2", Date(2026, 3, 15));
  auto frame = Open();
  ChooseAll(frame.get());
  // The footer adds 1234.5 and -2 to get 1232.5, shown with the quantity picture as "1,232.500".
  EXPECT_EQ(frame->Grid()->FooterText("amount"), "1,232.500");
  // The temporary directory and the exported file are removed when dir goes out of scope at the
  // end of the test.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("list.xlsx"));
  frame->ExportTo(path);
  EXPECT_TRUE(prompts_.Log().empty());
  const std::string sheet = test::ReadZipMember(ToStdString(path), "xl/worksheets/sheet1.xml");
  ASSERT_FALSE(sheet.empty());
  // Row 1 captions, rows 2-3 the records (dates as serials, amounts as numbers), row 4 the sum.
  for (const char* cell : {"<c r=\"C2\" s=\"", "<v>1234.5</v>", "<v>-2</v>", "<v>1232.5</v>", "<v>46096</v>",
                           "<c r=\"C4\""}) {
    EXPECT_NE(sheet.find(cell), std::string::npos) << cell;
  }
  EXPECT_EQ(sheet.find("<c r=\"D"), std::string::npos);  // hidden columns stay out
  const std::string strings = test::ReadZipMember(ToStdString(path), "xl/sharedStrings.xml");
  // The captions and the text cell "A" are written as shared strings, not as inline text.
  for (const char* text : {"<t>Code</t>", "<t>Date</t>", "<t>Amount</t>", "<t>A</t>"}) {
    EXPECT_NE(strings.find(text), std::string::npos) << text;
  }
}

// ---- grid, lookup, number fields ----

TEST(DataGridTest, GroupsRowsWithTheirSums) {
  CellTable table;
  // The amount picture has a negative section in parentheses, so -2.5 shows as "(2.5)", while 1500
  // shows as "1,500".
  table.columns = {TableColumn::Text("cur", "Curr"), TableColumn::Text("no", "No."),
                   TableColumn::Number("amt", "Amount", 0, ",0.##;(,0.##)").Summed()};
  table.AddRow({"IDR", "1", Decimal::FromInt(1000)});
  table.AddRow({"USD", "2", Decimal::Parse("-2.5")});
  table.AddRow({"IDR", "3", Decimal::FromInt(500)});
  DataGrid grid;
  grid.SetFormats(kFormats);
  grid.SetTable(table);
  // Grouping by currency gives two top-level rows, IDR first with its two rows summed to 1,500,
  // then USD. The footer still totals every row: 1000 - 2.5 + 500 = 1497.5.
  grid.SetGroupColumn("cur");
  GridModel* model = grid.Model();
  ASSERT_EQ(model->rowCount(), 2);
  EXPECT_EQ(model->index(0, 0).data().toString(), "Curr : IDR (2)");
  EXPECT_EQ(model->index(0, 2).data().toString(), "1,500");
  EXPECT_EQ(model->rowCount(model->index(0, 0)), 2);
  EXPECT_EQ(model->index(1, 2, model->index(0, 0)).data().toString(), "500");
  EXPECT_EQ(model->index(0, 2, model->index(1, 0)).data().toString(), "(2.5)");
  EXPECT_EQ(grid.FooterText("amt"), "1,497.5");
  // The current row is given and read back as an index into the table's own rows, not into the
  // grouped view.
  grid.SetCurrentRow(2);
  EXPECT_EQ(grid.CurrentRow(), 2u);
  std::vector<bool> bold;
  // The flattened table holds the IDR heading, its two rows, the USD heading, its row and a last
  // row; headings and the last row are bold. Row 3, the USD heading, keeps its sum -2.5 as a
  // number.
  const CellTable shown = grid.ShownTable(&bold);
  EXPECT_EQ(bold, (std::vector<bool>{true, false, false, true, false, true}));
  EXPECT_EQ(shown.rows[3][2], CellValue(Decimal::Parse("-2.5")));
}

TEST_F(FramesTest, LookupPositionsOnTheFirstPartialMatch) {
  Insert(1, "APPLE", "1", Date(2026, 3, 1));
  Insert(2, "apricot", "2", Date(2026, 3, 2));
  Insert(3, "BANANA", "3", Date(2026, 3, 3));
  Insert(4, "BANDANA", "4", Date(2026, 3, 4));
  RecordModel model(db());
  LookupDialog dialog(*model.Lookup(), LookupDialog::LoadRows(db(), *model.Lookup()));
  // Sorted by code the rows are APPLE, apricot, BANANA, BANDANA, and prefixes match regardless of
  // case. "x" matches nothing and the row stays at 3, the row before it, while an empty text goes
  // back to row 0.
  const std::vector<std::pair<const char*, int>> cases = {
      {"b", 2}, {"ap", 0}, {"APR", 1}, {"band", 3}, {"x", 3}, {"", 0}};
  for (const auto& [text, row] : cases) {
    dialog.PositionOn(QString::fromLatin1(text));
    EXPECT_EQ(dialog.CurrentRow(), row) << text;
  }
  // Column 2 is data3, the amount, so "3" finds the record with becreff 3 and PositionOn returns
  // true.
  dialog.SetSearchColumn(2);  // search the amounts
  EXPECT_TRUE(dialog.PositionOn(QStringLiteral("3")));
  EXPECT_EQ(dialog.Chosen()->becreff, 3);
  dialog.SetSearchColumn(0);
  dialog.show();
  // Typing in the search box moves the choice as the text changes, without any explicit PositionOn
  // call.
  test::TypeText(Control<QLineEdit>(&dialog, "edtSearch"), QStringLiteral("bana"));
  EXPECT_EQ(dialog.Chosen()->data1, "BANANA");
}

TEST(FieldEditorsTest, NumbersAndIdentifiers) {
  // Thousands separators are dropped, parentheses mean negative, empty text reads as 0, and spaces
  // or a trailing point are accepted. A second point or any letters make the text unreadable,
  // giving nullopt.
  const std::vector<std::pair<const char*, std::optional<const char*>>> cases = {
      {"1,234.50", "1234.5"}, {"(1,234.5)", "-1234.5"}, {"-7", "-7"}, {"", "0"}, {" 12. ", "12"},
      {".5", "0.5"}, {"1.2.3", std::nullopt}, {"abc", std::nullopt}};
  for (const auto& [text, value] : cases) {
    const std::optional<Decimal> read = DecimalEdit::ParseTyped(QString::fromLatin1(text));
    EXPECT_EQ(read, value ? std::optional<Decimal>(Decimal::Parse(*value)) : std::nullopt) << text;
  }
  DecimalEdit edit;
  edit.SetPicture(",0.##;(,0.##)", 2);
  // With two decimals, -1234.567 is rounded to 1234.57 and, being negative, shown in parentheses.
  edit.SetValue(Decimal::Parse("-1234.567"));
  EXPECT_EQ(edit.text(), "(1,234.57)");
  edit.show();
  edit.setFocus();
  edit.selectAll();
  test::TypeText(&edit, QStringLiteral("9.999"));  // the third decimal is refused
  EXPECT_EQ(edit.Value(), Decimal::Parse("9.99"));

  QLineEdit code(QStringLiteral("abc"));  // identifier fields: upper case, also when typed
  ForceUpperCase(&code);
  EXPECT_EQ(code.text(), "ABC");
  code.show();
  code.end(false);
  test::TypeText(&code, QStringLiteral("d-e"));
  EXPECT_EQ(code.text(), "ABCD-E");
}

// ---- form customization ----

TEST_F(FramesTest, FormDefaultsApplyCaptionsFormatsAndWidths) {
  // All four rows are global settings for the form "tfacc". Component and form names are stored in
  // lower case, while the widgets are named "TfAcc" and "btnSave", so matching must ignore case.
  db().Execute(
      "insert into usertemplate(userid,formname,compname,properties,propvalue) values "
      "('TOLVEKGLOBAL','tfacc','btnsave',10,'Simpan'),('TOLVEKGLOBAL','tfacc','btnkeep',10,'Changed'),"
      "('TOLVEKGLOBAL','tfacc','colname',10,'Nama'),('TOLVEKGLOBAL','tfacc','tfacc',10,'Perkiraan')");
  AppState& state = company_.Main().State();
  // The user is ADMIN, yet the global rows still apply to the form.
  state.user_id = "ADMIN";
  FormCustomization store(db(), state, kFormats);
  struct Form {
    QWidget window;
    QPushButton* save = new QPushButton(QStringLiteral("Apply"), &window);
    QPushButton* keep = new QPushButton(QStringLiteral("Keep"), &window);
    DecimalEdit* quantity = new DecimalEdit(&window);
    DataGrid* grid = new DataGrid(&window);
    Form() {
      window.setObjectName(QStringLiteral("TfAcc"));
      window.setWindowTitle(QStringLiteral("Chart Of Account"));
      save->setObjectName(QStringLiteral("btnSave"));
      keep->setObjectName(QStringLiteral("btnKeep"));
      keep->setProperty("tag", kTagLeaveAlone);
      quantity->setProperty("tag", kTagQuantity);
      CellTable table;
      table.columns = {TableColumn::Text("colName", "Account Name"), TableColumn::Number("colBal", "Balance")};
      grid->SetTable(table);
    }
  };
  {
    // Until main_window_ready is set, ApplyFormDefaults applies only number formats; the captions
    // keep their design-time text.
    Form form;  // the main window is not shown yet: formats only
    ApplyFormDefaults(&form.window, store);
    EXPECT_EQ(form.save->text(), "Apply");
    EXPECT_EQ(form.quantity->Picture(), kFormats.quantity_format);
  }
  state.main_window_ready = true;
  Form form;
  ApplyFormDefaults(&form.window, store);
  EXPECT_EQ(form.save->text(), "Simpan");
  EXPECT_EQ(form.keep->text(), "Keep");  // tag 98 keeps its design-time caption
  EXPECT_EQ(form.window.windowTitle(), "Perkiraan");
  // The grid column "colName" takes its heading from the stored "colname" row, another lower-case
  // match.
  EXPECT_EQ(form.grid->Model()->headerData(0, Qt::Horizontal).toString(), "Nama");
  EXPECT_EQ(form.quantity->Decimals(), 3);

  // A dragged column width is saved for the user and restored on the next opening.
  auto* keeper = new ColumnWidthKeeper(form.grid, store, "TfAcc");
  form.grid->View()->header()->resizeSection(0, 155);
  // Flush writes the dragged width, stored under the lower-case column name "colname".
  keeper->Flush();
  EXPECT_EQ(store.ColumnWidths("TfAcc"), (std::map<std::string, int>{{"colname", 155}}));
  Form again;
  // A new keeper on a freshly built grid reads the saved width back, so the column opens at 155.
  new ColumnWidthKeeper(again.grid, store, "TfAcc");
  EXPECT_EQ(again.grid->ColumnWidth("colName"), 155);
}

}  // namespace
}  // namespace tolvek
