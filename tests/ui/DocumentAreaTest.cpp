// The main window's tabbed document area closing a docked entry screen by its tab's close
// button: the screen is asked first ("save current editing record ?") and a refused save
// keeps its tab.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QVBoxLayout>

#include "UiTestSupport.h"
#include "core/base/Errors.h"
#include "core/forms/EntryModel.h"
#include "support/CompanyDatabase.h"
#include "ui/forms/EntryFrame.h"
#include "ui/program/DocumentArea.h"

namespace tolvek {
namespace {

using test::Control;

// A one-field entry screen over the table `tabrec`; a record needs its code. Its moves find
// nothing: only closing its tab is driven here.
class CodeModel : public EntryModelBase {
 public:
  explicit CodeModel(Connection& db) : db_(db) { Declare({"mCode", FieldKind::Code}); }
  EntryMode Mode() const override { return key_ ? EntryMode::Edit : EntryMode::New; }
  std::optional<RecordKey> CurrentKey() const override { return key_; }
  std::optional<RecordKey> FindRecord(EntryMove, const std::optional<RecordKey>&) override {
    return std::nullopt;
  }
  std::optional<RecordKey> FindAfterDelete(const RecordKey&) override { return std::nullopt; }
  void NewRecord() override {
    key_.reset();
    Put("mCode", std::string());
    SetModified(false);
  }
  void ShowRecord(const RecordKey& key) override {
    Put("mCode",
        db_.Query("select code from tabrec where becreff=?", {key.Arg()}).First().Text("code"));
    key_ = key;
    SetModified(false);
  }
  void Apply() override {
    const std::string code = Get<std::string>("mCode");
    if (code.empty()) throw UserError("please enter code !");
    db_.Execute("insert into tabrec(becreff,code) select ifnull(max(becreff),0)+1,? from tabrec",
                {code});
    key_ = RecordKey(db_.Query("select max(becreff) from tabrec").First().Int(size_t{0}));
    SetModified(false);
  }
  void DeleteRecord() override {}

 private:
  Connection& db_;
  std::optional<RecordKey> key_;
};

class DocumentAreaTest : public ::testing::Test {
 protected:
  DocumentAreaTest() : company_("doctabs") {
    company_.Db().Execute(
        "create table tabrec (becreff int not null primary key, "
        "code varchar(20) not null default '') engine=MyISAM");
    area_.RegisterScreen(30, [this] {
      auto* frame = new TfEntryFrame(model_, company_.Prompts(), {true, true, true, false}, nullptr,
                                     NumberFormats::Build({2, 2, 2, true, true}, "mm/dd/yyyy"));
      frame->setWindowTitle("Code Entry");
      auto* code = new QLineEdit;
      code->setObjectName("mCode");
      (new QVBoxLayout(frame->Body()))->addWidget(code);
      frame->BindFields();
      frame->StartNewRecord();
      return frame;
    });
    area_.RegisterScreen(31, [] { return new QWidget; });
    area_.show();
  }
  std::vector<std::string> Codes() {
    std::vector<std::string> codes;
    for (Row row : company_.Db().Query("select code from tabrec order by becreff"))
      codes.push_back(row.Text("code"));
    return codes;
  }

  test::CompanyDatabase company_;
  CodeModel model_{company_.Db()};
  DocumentArea area_;
};

TEST_F(DocumentAreaTest, ClosingATabAsksTheEntryScreenFirst) {
  struct Case {
    const char* typed;  // nullptr: nothing typed
    Answer answer;      // to "save current editing record ?"
    bool asked;
    bool closed;
    std::vector<std::string> saved;
  };
  const Case cases[] = {
      {nullptr, Answer::Yes, false, true, {}},
      {"abc", Answer::Yes, true, true, {"ABC"}},
      {"xyz", Answer::No, true, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed ? c.typed : "(untouched)");
    company_.Db().Execute("delete from tabrec");
    company_.Prompts().Clear();
    QPointer<QWidget> screen = area_.OpenScreen(30);
    ASSERT_NE(screen, nullptr);
    area_.OpenScreen(31);  // the entry screen's tab need not be the current one
    if (c.typed) test::TypeText(Control<QLineEdit>(screen, "mCode"), c.typed);
    if (c.asked) company_.Prompts().Answers({c.answer});
    emit area_.tabCloseRequested(area_.indexOf(screen));
    EXPECT_EQ(!company_.Prompts().Log().empty(), c.asked);
    if (c.asked) {
      EXPECT_EQ(company_.Prompts().Log()[0].text, "save current editing record ?");
    }
    EXPECT_EQ(area_.DockedInstance(30) == nullptr, c.closed);
    EXPECT_EQ(Codes(), c.saved);
    area_.Reset();
  }
}

TEST_F(DocumentAreaTest, ARefusedSaveKeepsTheTabAndItsEdits) {
  QPointer<QWidget> screen = area_.OpenScreen(30);
  ASSERT_NE(screen, nullptr);
  auto* code = Control<QLineEdit>(screen, "mCode");
  test::TypeText(code, "a");
  test::PressKey(code, Qt::Key_Backspace);  // edited, but the record now misses its code
  company_.Prompts().Answers({Answer::Yes});
  emit area_.tabCloseRequested(area_.indexOf(screen));
  EXPECT_EQ(company_.Prompts().Texts(),
            (std::vector<std::string>{"save current editing record ?", "please enter code !"}));
  ASSERT_FALSE(screen.isNull());
  EXPECT_EQ(area_.DockedInstance(30), screen.data());
  EXPECT_EQ(area_.count(), 1);
  // Once the code is there the same close button saves and closes.
  test::TypeText(code, "b");
  company_.Prompts().Answers({Answer::Yes});
  emit area_.tabCloseRequested(area_.indexOf(screen));
  EXPECT_EQ(area_.count(), 0);
  EXPECT_EQ(Codes(), std::vector<std::string>{"B"});
}

// A docked screen's menus had no Alt letters; given ones they must not take the main
// window's, which answer Alt in the same window.
TEST(DocumentAreaMenus, ADockedScreensMenusTakeLettersTheMainMenuLeaves) {
  QMainWindow window;
  window.menuBar()->setObjectName("MainMenu");
  window.menuBar()->addMenu("&File");
  window.menuBar()->addMenu("&Task");
  auto* area = new DocumentArea(&window);
  window.setCentralWidget(area);
  area->RegisterScreen(40, [] {
    auto* screen = new QWidget;
    auto* bar = new QMenuBar(screen);
    for (const char* caption : {"File", "Template", "Record"}) bar->addMenu(caption);
    bar->actions().front()->menu()->addAction("Close");
    return screen;
  });
  QWidget* screen = area->OpenScreen(40);
  ASSERT_NE(screen, nullptr);
  QStringList captions;
  for (QAction* action : screen->findChild<QMenuBar*>()->actions()) captions << action->text();
  EXPECT_EQ(captions, (QStringList{"F&ile", "T&emplate", "&Record"}));
  EXPECT_EQ(screen->findChild<QMenuBar*>()->actions().front()->menu()->actions().front()->text(),
            "&Close");
}

}  // namespace
}  // namespace tolvek
