// The opening balance screen, the backup and restore of opening balances, and cost centres.
#include <gtest/gtest.h>

#include "core/base/Clock.h"
#include "core/base/Errors.h"
#include "core/database/Periods.h"
#include "core/db/Script.h"
#include "core/ledger/CostCentres.h"
#include "core/ledger/OpeningBalanceBackup.h"
#include "core/ledger/OpeningBalances.h"
#include "support/CompanyDatabase.h"

namespace tolvek {
namespace {

// Parses decimal text so expected amounts compare exactly with stored ones.
Decimal D(const char* text) { return Decimal::Parse(text); }

// The fixture builds a one-year company and fixes today at 20 May 2026. Backup database names
// carry that date as 260520.
class OpeningBalanceTest : public ::testing::Test {
 protected:
  OpeningBalanceTest()
      : company_("opening"), clock_(std::make_shared<FixedClock>(Date(2026, 5, 20))) {
    // Backups are databases of their own on the server and are not dropped with the company
    // database. Leftovers from earlier runs are removed first and again in the destructor.
    DropBackups();
    Connection& db = company_.Db();
    // curgen 1 makes period 1 the open one, and decdigit 2 gives two decimals.
    db.Execute("insert into setup(company,curgen,decdigit) values ('PT O',1,2)");
    StatementBatch periods;
    // GeneratePeriods only queues statements into the batch; Run executes them.
    GeneratePeriods(db, periods, Date(2026, 1, 1), Date(2026, 12, 31), kDefaultDateFormat);
    periods.Run(db);
    db.Execute("insert into nextrec(id) values (1)");
    // A negative initbal is a credit, so cash opens with a credit of 20. 1000 is a general account
    // and 4100 and 6100 are income-statement accounts; the screen leaves these out. 1202 is a EUR
    // bank with its own real value of 77.
    db.Execute(
        "insert into glacc(acccode,accname,isgeneral,acctype,subtipeacc,currency,initbal,"
        "initrealvalue) values ('1000','ASSETS',1,'Balance Sheet',0,'USD',0,0),"
        "('1101','CASH',0,'Balance Sheet',10,'USD',-20,0),"
        "('1201','BANK USD',0,'Balance Sheet',20,'USD',0,0),"
        "('1202','BANK EUR',0,'Balance Sheet',20,'EUR',0,77),"
        "('2100','PAYABLE',0,'Balance Sheet',0,'USD',-300,0),"
        "('4100','SALES',0,'Income Statement',0,'USD',9,0),"
        "('6100','EXPENSE',0,'Income Statement',0,'USD',0,0)");
    AppState& s = company_.Main().State();
    // Open and viewed period are equal, so the screens are writable. Tests set viewed_period to 2
    // to make them read-only.
    s.open_period = s.viewed_period = 1;
    s.user_id = "ADMIN";
    gl_ = std::make_unique<LedgerData>(s);
    // Connect runs before any screen is built. The screens take the ledger data as their first
    // argument.
    gl_->Connect();
  }
  ~OpeningBalanceTest() override { DropBackups(); }

  // Connects to the server's mysql database and drops each database whose name starts with
  // openbak_tstopening. The underscore is escaped so LIKE matches it literally, and the trailing %
  // also catches openbak_tstopeningx_… made by the backup test.
  void DropBackups() {
    Connection db(test::TestParams("mysql"));
    for (Row row : db.Query("show databases like 'openbak\\_tstopening%'"))
      db.Execute("drop database if exists ?", {Ident{row.Text(size_t{0})}});
  }
  Decimal InitBal(const char* account) {
    return company_.Db()
        .Query("select initbal from glacc where acccode=?", {account})
        .First()
        .Dec("initbal");
  }
  // Finds a row by account code, so tests do not depend on the screen's row order. Throws
  // out_of_range when the account is missing.
  size_t IndexOf(const OpeningBalances& screen, const std::string& account) {
    for (size_t i = 0; i < screen.Rows().size(); ++i)
      if (screen.Rows()[i].acccode == account) return i;
    throw std::out_of_range(account);
  }

  test::CompanyDatabase company_;
  // While it lives, Clock::Today returns the fixed 20 May 2026, which the backup name check relies
  // on.
  ScopedClock clock_;
  // Held by pointer so it can be built in the constructor body, after the setup rows and accounts
  // exist.
  std::unique_ptr<LedgerData> gl_;
};

TEST_F(OpeningBalanceTest, ScreenSplitsBalancesAndUpdateWritesThemBack) {
  std::string table;
  {
    OpeningBalances screen(*gl_, company_.Main().State(), company_.Prompts());
    table = screen.ScratchTable();
    std::vector<std::string> codes;
    for (const OpeningBalanceRow& row : screen.Rows()) codes.push_back(row.acccode);
    EXPECT_EQ(codes, (std::vector<std::string>{"1101", "1201", "1202", "2100"}));
    // 1101's initbal of -20 shows as a credit of 20 and no debit.
    EXPECT_EQ(screen.Rows()[0].postcr, D("20"));
    EXPECT_EQ(screen.Rows()[0].postdb, D("0"));

    // A debit typed over a credit clears it; debits and credits need not balance.
    screen.SetCredit(IndexOf(screen, "1101"), D("50"));
    screen.SetDebit(IndexOf(screen, "1101"), D("100"));
    EXPECT_EQ(screen.Rows()[IndexOf(screen, "1101")].postcr, D("0"));
    screen.SetDebit(IndexOf(screen, "1201"), D("2500"));
    screen.SetDebit(IndexOf(screen, "1202"), D("900"));
    screen.SetCredit(IndexOf(screen, "2100"), D("30"));
    // Update stores debit minus credit as initbal: 1101 becomes 100 - 0 = 100 and 2100 becomes 0 -
    // 30 = -30. 4100 opened at 9 but is not on the screen, so it is set to 0.
    screen.Update();
    EXPECT_EQ(company_.Prompts().Texts().back(), kOpeningBalanceUpdated);
    EXPECT_EQ(InitBal("1101"), D("100"));
    EXPECT_EQ(InitBal("2100"), D("-30"));
    EXPECT_EQ(InitBal("4100"), D("0"));  // every account not on the screen opens at 0
    Result real = company_.Db().Query(
        "select acccode, initrealvalue from glacc where acccode in ('1201','1202') "
        "order by acccode");
    // 1201 is in the local currency, so its real value follows its debit of 2500. 1202 is in EUR
    // and keeps 77 even with a debit of 900.
    EXPECT_EQ(real[0].Dec("initrealvalue"), D("2500"));  // local-currency bank
    EXPECT_EQ(real[1].Dec("initrealvalue"), D("77"));    // a bank in another currency keeps its own

    // Cancel rebuilds the rows from the accounts.
    screen.SetDebit(IndexOf(screen, "1101"), D("1"));
    // Drops the unsaved debit of 1 and rebuilds from glacc, which now holds the 100 written by
    // Update.
    screen.Cancel();
    EXPECT_EQ(screen.Rows()[IndexOf(screen, "1101")].postdb, D("100"));
    EXPECT_EQ(screen.Rows()[IndexOf(screen, "1101")].postcr, D("0"));
  }
  // Closing the screen drops its scratch table.
  EXPECT_TRUE(company_.Db().Query("show tables like ?", {table}).Empty());
}

TEST_F(OpeningBalanceTest, AnAmountOnOneSideClearsTheOtherAndANegativeOneChangesSides) {
  OpeningBalances screen(*gl_, company_.Main().State(), company_.Prompts());
  const size_t cash = IndexOf(screen, "1101");
  struct Case {
    bool debit;
    const char* typed;
    const char* postdb;
    const char* postcr;
  };
  // Cash opens with a credit of 20.
  for (const Case& c : {Case{true, "100", "100", "0"}, Case{false, "0", "100", "0"},
                        Case{false, "35", "0", "35"}, Case{true, "-60", "0", "60"},
                        Case{false, "-15", "15", "0"}, Case{true, "0", "0", "0"}}) {
    SCOPED_TRACE(std::string(c.debit ? "debit " : "credit ") + c.typed);
    if (c.debit) {
      screen.SetDebit(cash, D(c.typed));
    } else {
      screen.SetCredit(cash, D(c.typed));
    }
    EXPECT_EQ(screen.Rows()[cash].postdb, D(c.postdb));
    EXPECT_EQ(screen.Rows()[cash].postcr, D(c.postcr));
    // Each change is written to the scratch table at once, not only at Update.
    const Result stored = company_.Db().Query(
        "select postdb, postcr from ? where acccode='1101'", {Ident{screen.ScratchTable()}});
    EXPECT_EQ(stored.First().Dec("postdb"), D(c.postdb));
    EXPECT_EQ(stored.First().Dec("postcr"), D(c.postcr));
  }
  // Rows left with both sides (an earlier version's work) still store the debit.
  company_.Db().Execute("update ? set postdb=5, postcr=9 where acccode='1201'",
                        {Ident{screen.ScratchTable()}});
  screen.Update();
  EXPECT_EQ(InitBal("1201"), D("5"));
}

TEST_F(OpeningBalanceTest, ScreenIsReadOnlyInAPastPeriod) {
  // Viewing period 2 while period 1 is open makes the screen read-only. Edits and Update throw
  // logic_error, and cash keeps its -20.
  company_.Main().State().viewed_period = 2;
  OpeningBalances screen(*gl_, company_.Main().State(), company_.Prompts());
  EXPECT_TRUE(screen.ReadOnly());
  EXPECT_THROW(screen.SetDebit(0, D("1")), std::logic_error);
  EXPECT_THROW(screen.Update(), std::logic_error);
  EXPECT_EQ(InitBal("1101"), D("-20"));
}

TEST_F(OpeningBalanceTest, BackupAndRestoreReplaceOpeningDocumentsAndBalances) {
  Connection& db = company_.Db();
  // OB-1 is an opening document, marked with islastnote=1 and dated before the year. BILL-1 is an
  // ordinary bill. The backup holds only OB-1.
  db.Execute(
      "insert into icbym(nofaktur,becreff,tipe,suppid,tglfaktur,jlhtotal,islastnote) values "
      "('OB-1',1,'1','V1','2025/12/31',500,1),('BILL-1',2,'1','V1','2026/02/01',70,0)");
  db.Execute(
      "insert into icslm(nofaktur,becreff,tipe,custid,tglfaktur,jlhtotal,islastnote) values "
      "('OI-1',1,'1','C1','2025/12/31',800,1)");
  // The Yes answers the kAskBackupOpening question; the backup runs only after it.
  company_.Prompts().Answers({Answer::Yes});
  ASSERT_TRUE(BackupOpeningBalance(db, company_.Name(), company_.Prompts()));
  EXPECT_EQ(company_.Prompts().Log().front().text, kAskBackupOpening);
  EXPECT_EQ(company_.Prompts().Texts().back(), kBackupOpeningDone);
  // The name is openbak_ plus the company name plus the fixed day as yymmdd.
  const std::string backup = "openbak_tstopening_260520";
  EXPECT_EQ(OpeningBalanceBackupName(company_.Name(), Clock::Today()), backup);
  EXPECT_EQ(db.Query("select * from ?", {Ident{backup + ".icbym"}}).RowCount(), 1u);

  // Another company whose name starts with this one's, and an older backup of this one.
  Connection server(test::TestParams("mysql"));
  server.Execute("create database openbak_tstopeningx_260101");
  server.Execute("create database openbak_tstopening_260101");
  // The list matches this company's name exactly, so the tstopeningx database is left out. Here
  // the older backup comes first, shown as 2026-01-01.
  std::vector<OpeningBackupItem> items = ListOpeningBalanceBackups(db, company_.Name());
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].display, "2026-01-01");
  EXPECT_EQ(items[1].database, backup);

  // The current data is changed so the restore can be checked: every initbal becomes 999, a new
  // account 1300 is added, OB-1 is replaced by a new opening bill OB-2, and OI-1's total is
  // changed.
  db.Execute("update glacc set initbal=999");
  db.Execute("insert into glacc(acccode,accname,initbal) values ('1300','NEW ACCOUNT',5)");
  db.Execute("delete from icbym where nofaktur='OB-1'");
  db.Execute(
      "insert into icbym(nofaktur,becreff,tipe,tglfaktur,jlhtotal,islastnote) values "
      "('OB-2',3,'1','2025/12/30',1,1)");
  db.Execute("update icslm set jlhtotal=1 where nofaktur='OI-1'");

  OpeningBalanceRestore restore(db, company_.Main().State(), company_.Prompts());
  EXPECT_EQ(restore.Selected(), 0);  // the first one is preselected
  // Index 0 is the empty older backup, so today's backup is picked instead.
  restore.Select(1);
  ASSERT_TRUE(restore.CanRestore());
  // The restore replaces the opening documents with the backup's: OB-2 goes, OB-1 returns, and
  // BILL-1 is kept because it is no opening document. OI-1 gets its 800 back and initbal returns
  // to the backed-up values. 1300 is not in the backup and gets 0.
  restore.Restore();
  EXPECT_EQ(company_.Prompts().Texts().back(), kRestoreOpeningDone);
  std::vector<std::string> bills;
  for (Row r : db.Query("select nofaktur from icbym order by nofaktur"))
    bills.push_back(r.Text("nofaktur"));
  EXPECT_EQ(bills, (std::vector<std::string>{"BILL-1", "OB-1"}));
  EXPECT_EQ(db.Query("select jlhtotal from icslm where nofaktur='OI-1'").First().Dec("jlhtotal"),
            D("800"));
  EXPECT_EQ(InitBal("1101"), D("-20"));
  EXPECT_EQ(InitBal("2100"), D("-300"));
  EXPECT_EQ(InitBal("1300"), D("0"));  // not in the backup

  // Nothing is restored while a past period is worked in.
  company_.Main().State().viewed_period = 2;
  // In a past period CanRestore is false.
  EXPECT_FALSE(OpeningBalanceRestore(db, company_.Main().State(), company_.Prompts()).CanRestore());
}

// The model gets a rights callback that grants every right in the cost-centre module and nothing
// elsewhere.
class CostCentreTest : public OpeningBalanceTest {
 protected:
  CostCentres Model() {
    return CostCentres(
        *gl_, company_.Main().State(), company_.Prompts(),
        [](const std::string& module, const std::string&) { return module == kCostCentreModule; });
  }
};

TEST_F(CostCentreTest, SaveChecksBudgetRowsAndRenameRewritesEveryReference) {
  Connection& db = company_.Db();
  CostCentres model = Model();
  // New fills the user and a record number before anything is saved, and the budget rows are later
  // removed by that number.
  model.New();
  EXPECT_EQ(model.Current().userid, "ADMIN");
  const int64_t record = model.Current().becreff;
  EXPECT_GT(record, 0);
  // An empty id is refused, and so is a description of only a space, which shows the text is
  // trimmed before the check. Each refusal happens before anything is saved.
  const std::vector<std::pair<std::pair<const char*, const char*>, const char*>> refused{
      {{"", "x"}, cost_message::kNoId}, {{"adm", " "}, cost_message::kNoDescription}};
  for (const auto& [fields, message] : refused) {
    model.Current().costid = fields.first;
    model.Current().costdesc = fields.second;
    try {
      model.Save();
      ADD_FAILURE() << message;
    } catch (const UserError& error) {
      EXPECT_STREQ(error.what(), message);
    }
  }
  model.Current().costdesc = "administration";
  model.Save();
  std::vector<std::string> budget;
  for (const CostBudgetRow& row : model.BudgetRows())
    budget.push_back(row.acccode + " " + row.name);
  // One budget row for each income-statement account that is not a general account, ordered by
  // account code.
  EXPECT_EQ(budget, (std::vector<std::string>{"4100 SALES", "6100 EXPENSE"}));
  model.SetBudgetAmount("6100", D("1500"));

  // Lines that point at ADM in three tables, and one gltrn line for OTHER that the rename must
  // leave alone. 6200 is added after the budget rows were built.
  db.Execute(
      "insert into gltrn(becreff,nourut,acccode,amtdb,costctr) values "
      "(1,1,'6100',5,'ADM'),(1,2,'6100',5,'OTHER')");
  db.Execute("insert into kasbank(nobukti,becreff,costctr) values ('K1',1,'ADM')");
  db.Execute("insert into sthist(becreff,tipetrans,nourut,costctr) values (1,1,1,'ADM')");
  db.Execute(
      "insert into glacc(acccode,accname,acctype) values ('6200','TRAVEL','Income Statement')");

  ASSERT_TRUE(model.Load("ADM"));
  model.Current().costid = "fin";
  // Renaming ADM to "fin" stores FIN in upper case and rewrites the references in gltrn, kasbank
  // and sthist. The OTHER line is not touched.
  model.Save();
  EXPECT_EQ(db.Query("select * from costctr").First().Text("costid"), "FIN");
  EXPECT_EQ(db.Query("select * from gltrn where costctr='FIN'").RowCount(), 1u);
  EXPECT_EQ(db.Query("select * from gltrn where costctr='OTHER'").RowCount(), 1u);
  EXPECT_EQ(db.Query("select costctr from kasbank").First().Text("costctr"), "FIN");
  EXPECT_EQ(db.Query("select costctr from sthist").First().Text("costctr"), "FIN");
  // The new income-statement account got its row; the amount entered earlier stays.
  std::vector<CostBudgetRow> rows = model.BudgetRows();
  ASSERT_EQ(rows.size(), 3u);
  // Rows now run 4100, 6100, 6200, so rows[1] is 6100 and still holds 1500.
  EXPECT_EQ(rows[1].budgetamt, D("1500"));

  // A blank material name, or an amount of 0, is refused. An accepted name is stored in upper case
  // as the row's acccode, and material rows do not add to the budget rows.
  EXPECT_THROW(model.AddMaterialRow(" ", D("1")), UserError);
  try {
    model.AddMaterialRow("steel", D("0"));
    ADD_FAILURE();
  } catch (const UserError& error) {
    EXPECT_STREQ(error.what(), cost_message::kNoMaterialAmount);
  }
  model.AddMaterialRow("steel", D("12"));
  ASSERT_EQ(model.MaterialRows().size(), 1u);
  EXPECT_EQ(model.MaterialRows()[0].acccode, "STEEL");
  EXPECT_EQ(model.BudgetRows().size(), 3u);

  company_.Prompts().Answers({Answer::Yes});
  // The Yes confirms the delete, which removes the cost centre and its costbudget rows for the
  // record number.
  EXPECT_TRUE(model.Delete());
  EXPECT_TRUE(db.Query("select * from costbudget where becreff=?", {record}).Empty());
  EXPECT_TRUE(db.Query("select * from costctr").Empty());
}

TEST_F(CostCentreTest, ADuplicateIdIsRefusedWithAMessageAndNothingIsWritten) {
  Connection& db = company_.Db();
  CostCentres model = Model();
  for (const char* id : {"adm", "fin"}) {
    model.New();
    model.Current().costid = id;
    model.Current().costdesc = std::string("centre ") + id;
    model.Save();
  }
  // A journal line points at FIN, to show that the refused rename below leaves references alone.
  db.Execute("insert into gltrn(becreff,nourut,acccode,amtdb,costctr) values (1,1,'6100',5,'FIN')");
  auto refused = [&model](const char* id, const char* description) {
    model.Current().costid = id;
    model.Current().costdesc = description;
    try {
      model.Save();
      ADD_FAILURE() << id << " saved";
    } catch (const UserError& error) {
      EXPECT_STREQ(error.what(), cost_message::kIdExists) << id;
    }
  };
  model.New();
  refused("Adm", "another");  // ids compare without case
  // After a refusal the model stays new and keeps what was typed, so it can be corrected and saved
  // again.
  EXPECT_TRUE(model.IsNew());
  EXPECT_EQ(model.Current().costdesc, "another");
  ASSERT_TRUE(model.Load("FIN"));
  refused("adm", "renamed");  // a rename onto another cost centre
  // The refused rename of FIN onto adm leaves ADM's row, the gltrn reference and the row count as
  // they were.
  EXPECT_EQ(db.Query("select costdesc from costctr where costid='ADM'").First().Text("costdesc"),
            "centre adm");
  EXPECT_EQ(db.Query("select costctr from gltrn").First().Text("costctr"), "FIN");
  EXPECT_EQ(db.Query("select * from costctr").RowCount(), 2u);
  // Its own id again is no duplicate.
  model.Current().costid = "fin";
  EXPECT_NO_THROW(model.Save());
}

TEST_F(CostCentreTest, ABudgetAmountThatIsNoNumberIsRefused) {
  CostCentres model = Model();
  model.New();
  model.Current().costid = "adm";
  model.Current().costdesc = "administration";
  model.Save();
  // Returns -1 when there is no 6100 row, a value no case expects.
  auto amount = [&model] {
    for (const CostBudgetRow& row : model.BudgetRows())
      if (row.acccode == "6100") return row.budgetamt;
    return D("-1");
  };
  const std::pair<const char*, const char*> cases[] = {
      {"1,500.25", "1500.25"}, {"abc", nullptr}, {"12x", nullptr}, {" 75 ", "75"}, {"", "0"}};
  for (const auto& [typed, stored] : cases) {
    SCOPED_TRACE(typed);
    const Decimal before = amount();
    if (stored) {
      model.SetBudgetAmountText("6100", typed);
      EXPECT_EQ(amount(), D(stored));
      continue;
    }
    try {
      model.SetBudgetAmountText("6100", typed);
      ADD_FAILURE() << "accepted";
    } catch (const UserError& error) {
      EXPECT_STREQ(error.what(), cost_message::kInvalidBudget);
    }
    EXPECT_EQ(amount(), before);
  }
}

}  // namespace
}  // namespace tolvek
