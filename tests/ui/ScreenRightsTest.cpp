// The rights of the Customer & Sales and Finance screens as a user meets them: a clerk holding
// every right of those modules but one logs in, opens the screen from the ribbon or the menus
// and finds exactly that one thing refused, whatever path he takes to it.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>

#include "LedgerScreensFixture.h"
#include "core/program/CommandMap.h"
#include "ui/documents/InventoryDefaultWindow.h"
#include "ui/documents/ReferenceRows.h"
#include "ui/forms/EntryFrame.h"
#include "ui/forms/ListFrame.h"
#include "ui/program/ProgramScreens.h"

namespace tolvek::test {
namespace {

// What the user meets with the right taken away.
enum class Refusal {
  NotOffered,    // the command is hidden and running it opens nothing
  Disabled,      // the named button or action of the opened screen cannot be used
  FieldsLocked,  // the list's "Edit" opens no record, or shows it with fields and "Apply" disabled
  TabMissing,    // the master lists window has no tab of that caption
  GridLocked,    // a cell typed into the grid of the master lists window is not taken
};

struct RightCase {
  const char* command;  // the ribbon or menu command that opens the screen
  const char* module;
  const char* right;    // "" takes the whole module away
  const char* control;  // the control or tab the refusal concerns (none for NotOffered)
  Refusal expected;
};

// The modules the clerk works with; he holds every right of them but the one of the case.
constexpr const char* kModules[] = {"CUSTOMER", "ARSAL",  "ARCN",  "KASMSK", "JENIS",   "FUNDTRANSFER",
                                    "GIRO",     "SALES",  "AREA",  "CURRENCY", "TAX",   "BSTYPE",
                                    "TOP",      "OTHERRECEIPT", "OTHERPAYMENT"};

class ScreenRightsTest : public LedgerScreensFixture {
 protected:
  ScreenRightsTest() {
    RegisterProgramScreens(*window_, session_, company_.Prompts());
    Db().ExecuteBatch(
        "insert into customer(id,name,acccode,currency) values ('C1','Toko Satu','1101','IDR');"
        "insert into icslm(becreff,nofaktur,tipe,custid,tglfaktur,jlhtotal,currency,rate,iscash,isarmodul,lastprd,"
        "islastnote) values (901,'INV-1','1','C1','2026/05/20',500,'IDR',1,0,1,0,0),"
        "(902,'CN-1','2','C1','2026/05/20',50,'IDR',1,0,1,0,0);"
        "insert into area(areacode,areaname) values ('NORTH','North');"
        "insert into sales(id,name) values ('S1','Sally');"
        "insert into users(nouser,becreff,usrname) values ('CLERK',5,'Clerk')");
    Db().Execute("update users set usrpwd=?, pwdcheck=? where nouser='CLERK'",
                 {HashPassword("pw"), HashPassword("pw")});
  }

  // Logs the clerk in with every right of kModules except the case's.
  void LoginClerkWithout(const RightCase& c) {
    // The rights are written while still logged in: logging out closes the connection.
    Db().Execute("delete from userright where becreff=5");
    for (const char* module : kModules)
      Db().Execute(
          "insert into userright(becreff,nourut,moduleid,rightid) select 5,nourut,moduleid,rightid from module "
          "where moduleid=?",
          {module});
    // Without a right of the module the clerk keeps its title only; without the module, nothing.
    if (*c.right == '\0')
      Db().Execute("delete from userright where becreff=5 and moduleid=?", {std::string(c.module)});
    else
      Db().Execute("delete from userright where becreff=5 and moduleid=? and rightid=?",
                   {std::string(c.module), std::string(c.right)});
    window_->RunCommand("Logout1");
    windows_.logins.push_back(LoginInput{"CLERK", "pw", false});
    window_->RunCommand("Login1");
    ASSERT_EQ(company_.Main().State().user_id, "CLERK");
  }

  int ScreenOf(const char* command) {
    const CommandEntry* entry = CommandMap::Standard().Find(command);
    EXPECT_NE(entry, nullptr) << command;
    return entry ? entry->screen_id : 0;
  }

  QWidget* Docked(int screen) { return window_->Documents().DockedInstance(screen); }

  // The entry screen the list's "Edit" opened: the one docked screen that is an entry frame.
  TfEntryFrame* OpenedEntry() {
    for (int i = 0; i < window_->Documents().count(); ++i)
      if (auto* entry = qobject_cast<TfEntryFrame*>(window_->Documents().widget(i))) return entry;
    return nullptr;
  }

  bool ControlEnabled(QWidget* screen, const char* name) {
    if (auto* action = screen->findChild<QAction*>(QString::fromLatin1(name))) return action->isEnabled();
    QWidget* widget = screen->findChild<QWidget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << "no control " << name;
    return widget != nullptr && widget->isEnabled();
  }

  void Check(const RightCase& c) {
    SCOPED_TRACE(std::string(c.command) + " without " + c.module + "/" + c.right);
    LoginClerkWithout(c);
    const int screen = ScreenOf(c.command);
    if (c.expected == Refusal::NotOffered) {
      QAction* action = window_->CommandAction(c.command);
      ASSERT_NE(action, nullptr);
      EXPECT_FALSE(action->isVisible());
      window_->RunCommand(c.command);
      QApplication::processEvents();
      EXPECT_EQ(Docked(screen), nullptr);
      return;
    }
    // Everything else is refused inside a screen the clerk may open.
    ASSERT_TRUE(window_->CommandAction(c.command)->isVisible());
    window_->RunCommand(c.command);
    QApplication::processEvents();
    QWidget* opened = Docked(screen);
    ASSERT_NE(opened, nullptr) << LastMessage("error");
    switch (c.expected) {
      case Refusal::Disabled:
        EXPECT_FALSE(ControlEnabled(opened, c.control));
        break;
      case Refusal::FieldsLocked: {
        auto* list = qobject_cast<TfListFrame*>(opened);
        ASSERT_NE(list, nullptr);
        // Lists that wait for a filter value are shown whole.
        if (auto* filter = list->findChild<QComboBox*>(QStringLiteral("cbFilterBy"))) {
          filter->setCurrentIndex(filter->findText(QString::fromLatin1(kFilterAll)));
          QApplication::processEvents();
        }
        ASSERT_GT(list->Grid()->RowCount(), 0u);
        list->EditClick();
        QApplication::processEvents();
        // The document lists do not open the record at all; the customer list opens it to read.
        TfEntryFrame* entry = OpenedEntry();
        if (entry == nullptr) break;
        ASSERT_TRUE(entry->Model().CurrentKey().has_value());
        // Nothing can be typed, but every page can be turned to and read.
        for (QLineEdit* field : entry->Body()->findChildren<QLineEdit*>())
          EXPECT_TRUE(!field->isEnabled() || field->isReadOnly()) << field->objectName().toStdString();
        for (QTabWidget* tabs : entry->Body()->findChildren<QTabWidget*>()) {
          ASSERT_TRUE(tabs->tabBar()->isEnabled());
          tabs->setCurrentIndex(0);
          for (int i = 1; i < tabs->count(); ++i) PressKey(tabs->tabBar(), Qt::Key_Right);
          EXPECT_EQ(tabs->currentIndex(), tabs->count() - 1) << tabs->objectName().toStdString();
        }
        EXPECT_FALSE(ControlEnabled(entry, "btnSave"));
        EXPECT_FALSE(entry->Screen().CanEdit());
        break;
      }
      case Refusal::TabMissing: {
        auto* window = qobject_cast<TfInventoryDefault*>(opened);
        ASSERT_NE(window, nullptr);
        for (int i = 0; i < window->Tabs()->count(); ++i)
          EXPECT_NE(window->Tabs()->tabText(i).toStdString(), c.control);
        break;
      }
      case Refusal::GridLocked: {
        auto* window = qobject_cast<TfInventoryDefault*>(opened);
        ASSERT_NE(window, nullptr);
        ReferenceGrid* grid = window->Grid(RefTable::Area);
        ASSERT_NE(grid, nullptr);
        EXPECT_FALSE(grid->model()->setData(grid->model()->index(0, 1), QStringLiteral("Utara")));
        EXPECT_FALSE(window->PostPending() && grid->Rows()->Pending().has_value());
        EXPECT_EQ(Db().Query("select areaname from area where areacode='NORTH'").First().Text("areaname"), "North");
        break;
      }
      case Refusal::NotOffered:
        break;
    }
    window_->Documents().Reset();
  }
};

TEST_F(ScreenRightsTest, CustomerScreensRefuseWhatTheUserMayNotDo) {
  const RightCase cases[] = {
      {"Customer1", "customer", "", nullptr, Refusal::NotOffered},
      {"scNewCustomer", "customer", "ins", nullptr, Refusal::NotOffered},
      {"scEditCustomer", "customer", "edit", nullptr, Refusal::NotOffered},
      {"Customer1", "customer", "ins", "btnNew", Refusal::Disabled},
      {"Customer1", "customer", "del", "btnDelete", Refusal::Disabled},
      {"Customer1", "customer", "edit", nullptr, Refusal::FieldsLocked},
      {"CustomerBalance2", "customer", "activity", nullptr, Refusal::NotOffered},
      {"SaldoAwalPiutang1", "customer", "init", nullptr, Refusal::NotOffered},
  };
  for (const RightCase& c : cases) Check(c);
}

TEST_F(ScreenRightsTest, InvoicesAndCreditNotesRefuseWhatTheUserMayNotDo) {
  const RightCase cases[] = {
      {"scARInvoice", "arsal", "", nullptr, Refusal::NotOffered},
      {"Receivable1", "arsal", "", nullptr, Refusal::NotOffered},
      {"scARInvoice", "arsal", "ins", nullptr, Refusal::NotOffered},
      {"Receivable1", "arsal", "ins", "btnNew", Refusal::Disabled},
      {"Receivable1", "arsal", "del", "btnDelete", Refusal::Disabled},
      {"Receivable1", "arsal", "edit", nullptr, Refusal::FieldsLocked},
      {"scCreditNote", "arcn", "", nullptr, Refusal::NotOffered},
      {"CreditNote1", "arcn", "", nullptr, Refusal::NotOffered},
      {"scCreditNote", "arcn", "ins", nullptr, Refusal::NotOffered},
      {"CreditNote1", "arcn", "ins", "btnNew", Refusal::Disabled},
      {"CreditNote1", "arcn", "del", "btnDelete", Refusal::Disabled},
      {"CreditNote1", "arcn", "edit", nullptr, Refusal::FieldsLocked},
  };
  for (const RightCase& c : cases) Check(c);
}

TEST_F(ScreenRightsTest, MasterListsRefuseWhatTheUserMayNotDo) {
  const RightCase cases[] = {
      {"InventoryDefaults1", "area", "", "Sales Area", Refusal::TabMissing},
      {"InventoryDefaults1", "sales", "", "Sales Person", Refusal::TabMissing},
      {"InventoryDefaults1", "area", "ins", "btnNewArea", Refusal::Disabled},
      {"InventoryDefaults1", "area", "del", "btnDelArea", Refusal::Disabled},
      {"InventoryDefaults1", "area", "edit", nullptr, Refusal::GridLocked},
      {"InventoryDefaults1", "currency", "ins", "btnNewCurrency", Refusal::Disabled},
      {"InventoryDefaults1", "tax", "del", "btnDelTax", Refusal::Disabled},
      {"InventoryDefaults1", "bstype", "ins", "btnNewBsType", Refusal::Disabled},
      {"InventoryDefaults1", "sales", "ins", "btnNewSales", Refusal::Disabled},
      {"InventoryDefaults1", "sales", "edit", "btnEditSales", Refusal::Disabled},
      {"InventoryDefaults1", "sales", "del", "btnDelSales", Refusal::Disabled},
  };
  for (const RightCase& c : cases) Check(c);
}

TEST_F(ScreenRightsTest, CashAndChequeScreensRefuseWhatTheUserMayNotDo) {
  const RightCase cases[] = {
      {"JenisKasBank1", "jenis", "", nullptr, Refusal::NotOffered},
      {"scNewCashBook", "jenis", "ins", nullptr, Refusal::NotOffered},
      {"JenisKasBank1", "jenis", "ins", "btnNew", Refusal::Disabled},
      {"JenisKasBank1", "jenis", "del", "btnDelete", Refusal::Disabled},
      {"FundTransfer1", "fundtransfer", "", nullptr, Refusal::NotOffered},
      {"scTransFundTransfer", "fundtransfer", "ins", nullptr, Refusal::NotOffered},
      {"FundTransfer1", "fundtransfer", "ins", "btnNew", Refusal::Disabled},
      {"ChequeReceipt1", "giro", "", nullptr, Refusal::NotOffered},
      {"ChequeIssued1", "giro", "", nullptr, Refusal::NotOffered},
      {"ChequeReceipt1", "giro", "incair", "btnDeposit", Refusal::Disabled},
      {"ChequeReceipt1", "giro", "tolak", "btnCancelCheque", Refusal::Disabled},
      {"ChequeIssued1", "giro", "outcair", "btnDrawn", Refusal::Disabled},
  };
  for (const RightCase& c : cases) Check(c);
}

}  // namespace
}  // namespace tolvek::test
