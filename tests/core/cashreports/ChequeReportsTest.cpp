// The cheque reports over cheques in every state (received, deposited, cleared, rejected) and
// two currencies: ranges and kinds, the runs of one kind with their totals per currency, the
// sort orders, and the deposited report of one kind and of both.
#include "CashReportsFixture.h"

#include "core/base/Errors.h"
#include "core/cashreports/ChequeReport.h"
#include "core/cashreports/DepositedCheques.h"

namespace tolvek::test {
namespace {

using Texts = std::vector<std::string>;

// Cheques are inserted directly into giroin and giroout, not saved through a dialog; every test
// reads the same five received and two issued cheques.
class ChequeReportsTest : public CashReportsFixture {
 protected:
  void SetUp() override {
    // The base setup runs first, then the rows are inserted.
    CashReportsFixture::SetUp();
    // G1 received, G2 deposited on 10 January, G3 deposited and cleared on 20 January (USD),
    // G4 rejected, G5 received without owner (USD); P1 an owner cheque marked "c ".
    Db().Execute(
        "insert into giroin(nogiro,pemilik,bankid,status,pending,ischeque,currency,nilaigiro,tglgiro,jatuhtmp,"
        "tglsetor,tglcair) values "
        "('G1','C1',null,'N',0,0,'IDR',100,'2026/01/05','2026/02/01',null,null),"
        "('G2','C1','1201','N',0,0,'IDR',200,'2026/01/06','2026/02/02','2026/01/10',null),"
        "('G3','C2','1201','C',0,0,'USD',10,'2026/01/07','2026/01/15','2026/01/10','2026/01/20'),"
        "('G4','C2',null,'T',0,1,'IDR',50,'2026/01/08','2026/02/05',null,null),"
        "('G5',null,null,'N',0,0,'USD',5,'2026/01/09','2026/02/03',null,null)");
    // O1 is outstanding in IDR; O2 is a USD cheque with status "C", due 12 January and with a
    // clearing date of 25 January.
    Db().Execute(
        "insert into giroout(nogiro,kepada,bankgiro,status,currency,nilaigiro,tglgiro,jatuhtmp,tglcair) values "
        "('O1','V1','BCA','N','IDR',300,'2026/01/05','2026/02/01',null),"
        "('O2','V2','BCA','C','USD',20,'2026/01/06','2026/01/12','2026/01/25')");
  }
  // A fresh dialog per call, so settings from one check do not carry over.
  ChequeReportDialog Received() { return ChequeReportDialog(Db(), State(), Formats(), ChequeKind::Received); }
  ChequeReportDialog Issued() { return ChequeReportDialog(Db(), State(), Formats(), ChequeKind::Issued); }
  // On total rows the label sits in nogiro and the currency cell is empty, as in "grand total
  // IDR||50".
  static Texts ChequeRows(const Report& r) { return Rows(r, {"heading", "nogiro", "currency", "nilaigiro"}); }
};

// The listed number carries its "c " or "g " and sorts with it; the two outstanding cheques G1
// and G5, apart in that order, make two runs with their own totals.
TEST_F(ChequeReportsTest, ReceivedByNumberPrintsRunsOfOneKindWithTheirTotals) {
  ChequeReportDialog dialog = Received();
  const Report report = dialog.BuildReport();
  // Sorting by the listed number puts "c G4" before the "g" cheques; a run ends when the heading
  // changes, so outstanding G1 and G5 are split by G2 and G3. G2's rows carry an empty heading.
  EXPECT_EQ(ChequeRows(report),
            (Texts{"Canceled Cheque|c G4|IDR|50", "Canceled Cheque|grand total IDR||50",
                   "Outstanding Cheque|g G1|IDR|100", "Outstanding Cheque|grand total IDR||100",
                   "|g G2|IDR|200", "|grand total IDR||200",
                   "Deposit Cheque|g G3|USD|10", "Deposit Cheque|grand total USD||10",
                   "Outstanding Cheque|g G5|USD|5", "Outstanding Cheque|grand total USD||5"}));
  EXPECT_EQ(report.heading, "Recipt Cheque Report - By Cheque No.");
  EXPECT_EQ(report.title, "Received Cheques");
  // No dates are set, so the period line is the state's period name.
  EXPECT_EQ(report.period_line, State().period_name);
}

TEST_F(ChequeReportsTest, TwoCurrenciesInOneRunGiveTwoTotalsInOrderOfAppearance) {
  ChequeReportDialog dialog = Received();
  // By owner, the two outstanding cheques share one run and get one total per currency, USD first
  // as it appears first; here the label has no space before the currency.
  dialog.sort = 1;  // "Cheques Owner": the cheque without owner first
  const Report report = dialog.BuildReport();
  EXPECT_EQ(ChequeRows(report),
            (Texts{"Outstanding Cheque|g G5|USD|5", "Outstanding Cheque|g G1|IDR|100",
                   "Outstanding Cheque|grand totalUSD||5", "Outstanding Cheque|grand totalIDR||100",
                   "|g G2|IDR|200", "|grand totalIDR||200",
                   "Deposit Cheque|g G3|USD|10", "Deposit Cheque|grand totalUSD||10",
                   "Canceled Cheque|c G4|IDR|50", "Canceled Cheque|grand totalIDR||50"}));
  // The amount column's caption.
  EXPECT_EQ(report.columns[report.RequireColumn("nilaigiro")].caption, "Amount");
}

TEST_F(ChequeReportsTest, RangesAndKindsSelectTheCheques) {
  struct Case {
    const char* name;
    std::function<void(ChequeReportDialog&)> set;
    Texts numbers;
  };
  const std::vector<Case> cases = {
      {"outstanding and deposited inside a number range",
       [](ChequeReportDialog& d) {
         d.all_types = false;
         // The kind flags follow the dialog's order; G2 lies inside the G1–G3 range but is not
         // listed under these kinds.
         d.types = {true, true, false};
         d.number = {"G1", "G3"};
       },
       {"g G1", "g G3"}},
      {"outstanding alone leaves out the cheque whose deposit was cancelled",
       [](ChequeReportDialog& d) {
         d.all_types = false;
         // Outstanding alone gives G1 and G5, not G2.
         d.types = {true, false, false};
       },
       {"g G1", "g G5"}},
      {"an owner start leaves out cheques without owner",
       [](ChequeReportDialog& d) { d.party = {"C1", ""}; }, {"c G4", "g G1", "g G2", "g G3"}},
      {"a deposit date range leaves out cheques not deposited",
       [](ChequeReportDialog& d) { d.deposit_from = Date(2026, 1, 1), d.deposit_to = Date(2026, 1, 15); },
       {"g G2", "g G3"}},
      {"a bank start leaves out cheques not deposited",
       [](ChequeReportDialog& d) { d.bank = {"1201", ""}; }, {"g G2", "g G3"}},
      {"due dates", [](ChequeReportDialog& d) { d.due_from = Date(2026, 2, 2), d.due_to = Date(2026, 2, 3); },
       {"g G2", "g G5"}},
      {"receive dates", [](ChequeReportDialog& d) { d.date_from = Date(2026, 1, 8); }, {"c G4", "g G5"}},
  };
  for (const Case& c : cases) {
    ChequeReportDialog dialog = Received();
    c.set(dialog);
    const Report report = dialog.BuildReport();
    Texts numbers;
    for (size_t i = 0; i < report.rows.size(); ++i)
      if (report.At(i, "band").Text().empty()) numbers.push_back(report.At(i, "nogiro").Text());
    EXPECT_EQ(numbers, c.numbers) << c.name;
  }
}

TEST_F(ChequeReportsTest, IssuedChequesByDraweeBankAndByDueDate) {
  ChequeReportDialog dialog = Issued();
  EXPECT_EQ(ChequeRows(dialog.BuildReport()),
            (Texts{"Outstanding Cheque|O1|IDR|300", "Outstanding Cheque|grand total IDR||300", "Drawn Cheque|O2|USD|20",
                   "Drawn Cheque|grand total USD||20"}));
  // O2, due 12 January, comes before O1, due 1 February; in this order the outstanding heading
  // reads "Outstanding".
  dialog.sort = 3;  // "Due-Date": O2 falls due first
  const Report due = dialog.BuildReport();
  EXPECT_EQ(ChequeRows(due), (Texts{"Drawn Cheque|O2|USD|20", "Drawn Cheque|grand total USD||20",
                                    "Outstanding|O1|IDR|300", "Outstanding|grand total IDR||300"}));
  EXPECT_EQ(due.heading, "Issued Cheque Report - By DueDate");
  dialog.sort = 1;
  // Under sort 1 the second row is O1's total, labelled in the number column.
  EXPECT_EQ(Rows(dialog.BuildReport(), {"nogiro"})[1], "jumlah total IDR");
  dialog.all_types = false;
  dialog.types = {false, true};
  // Only the second kind leaves O2 from V2 and its total row with an empty party.
  EXPECT_EQ(Rows(dialog.BuildReport(), {"party"}), (Texts{"V2", ""}));
}

TEST_F(ChequeReportsTest, DepositedChequesOfOneKindAndOfBoth) {
  DepositedChequesDialog dialog(Db(), State(), Formats());
  dialog.cair_from = Date(2026, 1, 1);
  dialog.cair_to = Date(2026, 1, 31);
  // G3 (cleared 20 January) and O2 (25 January) fall in January; received cheques go to debet and
  // issued ones to kredit; G2 has no clearing date.
  const Report both = dialog.BuildReport();
  EXPECT_EQ(Rows(both, {"currency", "nogiro", "debet", "kredit"}), (Texts{"USD|g G3|10|0", "USD|O2|0|20"}));
  // The footer keeps "{currency}" as literal text.
  EXPECT_EQ(both.groups[0].footer, "total in {currency}");
  dialog.print_by = DepositedChoice::Received;
  const Report received = dialog.BuildReport();
  EXPECT_EQ(Rows(received, {"source", "nogiro", "keterangan", "jumlah"}),
            (Texts{"C2|g G3||10", "||jumlah total giro yang cair USD|10"}));
  EXPECT_EQ(received.heading, "deposit receipt cheque");
  // The processing date decides: G3 cleared on 20 January is not in the first half.
  dialog.cair_to = Date(2026, 1, 15);
  // With the range ending on 15 January, neither cheque's clearing date falls inside it.
  EXPECT_TRUE(dialog.BuildReport().rows.empty());
  // By due date: O2 falls due on 12 January.
  dialog.by_processing_date = false;
  dialog.print_by = DepositedChoice::Issued;
  dialog.due_from = Date(2026, 1, 1);
  dialog.due_to = Date(2026, 1, 12);
  // O2 falls due on 12 January, the inclusive end of the range.
  EXPECT_EQ(Rows(dialog.BuildReport(), {"source", "nogiro", "jumlah"}), (Texts{"V2|O2|20", "||20"}));
}

TEST_F(ChequeReportsTest, RefusedInput) {
  ChequeReportDialog none = Received();
  none.all_types = false;
  none.types = {false, false, false};
  EXPECT_THROW(
      try { none.BuildReport(); } catch (const UserError& e) {
        EXPECT_STREQ(e.what(), "please choose at least one type of cheque !");
        // The message is checked and the error rethrown, so EXPECT_THROW still sees a UserError.
        throw;
      },
      UserError);
  ChequeReportDialog reversed = Issued();
  reversed.due_from = Date(2026, 2, 1);
  reversed.due_to = Date(2026, 1, 1);
  // A due range whose end comes before its start is refused.
  EXPECT_THROW(reversed.BuildReport(), UserError);
  DepositedChequesDialog deposited(Db(), State(), Formats());
  try {
    // A new deposited dialog has no processing dates.
    deposited.BuildReport();
    ADD_FAILURE();
  } catch (const UserError& e) {
    EXPECT_STREQ(e.what(), "please enter bank processing date !");
  }
  // Switching to due dates asks for due dates instead.
  deposited.by_processing_date = false;
  try {
    deposited.BuildReport();
    ADD_FAILURE();
  } catch (const UserError& e) {
    EXPECT_STREQ(e.what(), "please enter cheque due-date !");
  }
}

}  // namespace
}  // namespace tolvek::test
