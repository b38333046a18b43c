// A journal typed but not saved when a command closes every screen: Logout lost it without a
// word. The entry screen now asks first, with a cell still in edit counted as an edit.
#include "LedgerScreensFixture.h"

namespace tolvek {
namespace {

using test::Col;
using test::Control;

class UnsavedJournalTest : public test::LedgerScreensFixture {};

TEST_F(UnsavedJournalTest, LogoutAsksAboutAnUnsavedJournalWithACellStillInEdit) {
  auto* entry = Open<TfGLJRL_In>("scNewJournal", 22);
  ASSERT_NE(entry, nullptr);
  EnterJournal(entry, "jv-777", "Rent", {{"62100", "500", ""}, {"11120", "", ""}});
  // The balancing credit typed again, its cell still open when the command comes.
  JournalLineGrid* grid = entry->Grid();
  const QModelIndex credit = grid->model()->index(1, Col::kCredit);
  grid->setCurrentIndex(credit);
  grid->edit(credit);
  QWidget* editor = grid->indexWidget(credit);
  ASSERT_NE(editor, nullptr);
  auto* line = qobject_cast<QLineEdit*>(editor);
  if (line == nullptr) line = editor->findChild<QLineEdit*>();
  ASSERT_NE(line, nullptr);
  line->selectAll();
  test::TypeText(line, "500");

  company_.Prompts().Clear();
  company_.Prompts().Answers({Answer::Cancel});
  window_->RunCommand("Logout1");
  EXPECT_EQ(LastMessage("ask"), "save current editing record ?");
  EXPECT_TRUE(company_.Main().State().LoggedIn());
  EXPECT_EQ(window_->Documents().DockedInstance(22), entry);
  EXPECT_EQ(Control<QLineEdit>(entry, "mNoJurnal")->text(), "JV-777");

  company_.Prompts().Answers({Answer::Yes});
  window_->RunCommand("Logout1");
  EXPECT_EQ(LastMessage("error"), "");
  EXPECT_FALSE(company_.Main().State().LoggedIn());
  EXPECT_EQ(window_->Documents().count(), 0);
  Connection check(test::TestParams(company_.Name()));
  Result saved = check.Query("select totaldb, totalcr from gljrl where nojurnal='JV-777'");
  ASSERT_FALSE(saved.Empty());
  EXPECT_EQ(saved.First().Dec("totaldb"), test::D("500"));
  EXPECT_EQ(saved.First().Dec("totalcr"), test::D("500"));
}

}  // namespace
}  // namespace tolvek
