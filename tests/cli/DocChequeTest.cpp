// tolvek-cli doc's cheque actions: deposit, reject, replace, drawn and the cancels run the
// cheque list screens' steps with their journals; refused ones (wrong state, a bank of
// another currency, a short replacement, a reconciled deposit) write nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DocCommandFixture.h"
#include "core/database/Properties.h"

namespace tolvek {
namespace {

// Extends the document fixture so that each test starts with two received cheques and one issued
// cheque, all outstanding, together with the invoice and bill they pay.
class DocChequeTest : public DocCommandTest {
 protected:
  void SetUp() override {
    DocCommandTest::SetUp();
    Connection& db = source_->Db();
    // The base SetUp deletes only glacc rows whose codes start with 62, so these accounts remain
    // from earlier tests, and "insert ignore" keeps a second insert from failing on them. 1250 and
    // 2150 are IDR cheque accounts and 1202 is a USD bank account.
    db.Execute(
        "insert ignore into glacc(acccode,accname,subtipeacc,currency,isgeneral,ischeque) values "
        "('1250','Cheques received',20,'IDR',0,1),('2150','Cheques issued',20,'IDR',0,1),"
        "('1202','Bank USD',20,'USD',0,0)");
    // Gives account 1202 a currency that differs from the IDR cheques; the deposit and drawn
    // refusals into 1202 rely on this.
    db.Execute("insert ignore into currency(currency,description,currrate) values ('USD','Dollar',15000)");
    // The company's cheque accounts, as its set-up writes them: opening the company sets them on
    // every cheque.
    SetPropertyValue(db, property::kChequeReceiptAccount, "1250");
    SetPropertyValue(db, property::kChequeIssuedAccount, "2150");
    // The customer C1, vendor V1, invoice INV-1 of 1,000 and bill B-1 of 400 must exist before the
    // payments that settle them by cheque.
    ASSERT_EQ(Save("customer", kCustomer), 0) << output << errors;
    ASSERT_EQ(Save("vendor", R"({"mId":"V1","mName":"Vendor One","mCurrency":"IDR","mAccCode":"2101","mDpAcc":"1401"})"),
              0) << output << errors;
    ASSERT_EQ(Save("invoice", R"({"nofaktur":"INV-1","custid":"C1","tglfaktur":"2026-03-01","jlhfaktur":1000})"), 0);
    ASSERT_EQ(Save("bill", R"({"nofaktur":"B-1","suppid":"V1","tglfaktur":"2026-03-01","jlhfaktur":400,"purchacc":"5101"})"), 0);
    // Two cheques received for the invoice (1,100 with tax), one issued for the bill.
    ASSERT_EQ(Save("customer-payment",
                   R"({"radCheque":true,"mJenis":"1250","mNoBukti":"R-1","mTglBukti":"2026-03-02","mKeterangan":"pay",)"
                   R"("mJumlah":"1100","documents":[{"nofaktur":"INV-1","nettpaid":"1100"}],"cheques":[)"
                   R"({"nogiro":"CH-1","bankgiro":"BCA","owner":"C One","jatuhtmp":"2026-03-05","nilaigiro":"600"},)"
                   R"({"nogiro":"CH-2","bankgiro":"BCA","owner":"C One","jatuhtmp":"2026-03-06","nilaigiro":"500"}]})"),
              0) << output << errors;
    // CH-1 (600) and CH-2 (500) together make the 1,100 receipt. CO-1 pays the full 400 of B-1 and
    // becomes the giroout row that drawn and cancel-drawn act on.
    ASSERT_EQ(Save("bill-payment",
                   R"({"radCheque":true,"mJenis":"2150","mNoBukti":"P-1","mTglBukti":"2026-03-02","mKeterangan":"pay",)"
                   R"("mJumlah":"400","documents":[{"nofaktur":"B-1","nettpaid":"400"}],"cheques":[)"
                   R"({"nogiro":"CO-1","bankgiro":"1201","owner":"V One","jatuhtmp":"2026-03-07","nilaigiro":"400"}]})"),
              0) << output << errors;
  }
  // Answers "none" when no row has that number, so a missing cheque compares as a value and
  // First() is never called on an empty result.
  std::string Status(const char* table, const char* nogiro) {
    const Result r = source_->Db().Query("select status from ? where nogiro=?", {Ident{table}, std::string(nogiro)});
    return r.Empty() ? std::string("none") : r.First().Text("status");
  }
  // The lines of the journal numbered `number`: "account debit/credit" in line order.
  std::string Journal(const std::string& number, const char* source) {
    std::string out;
    // Joins the lines to their header by becreff and matches the source case-insensitively. A
    // journal that is gone yields "", and the cancel checks compare against that.
    for (const Row& r : source_->Db().Query(
             "select n.acccode, n.amtdb, n.amtcr from gltrn n join gljrl j on j.becreff=n.becreff "
             "where j.nojurnal=? and lower(j.sourceid)=? order by n.nourut",
             {number, std::string(source)}))
      out += r.Text("acccode") + " " + r.Dec("amtdb").ToString() + "/" + r.Dec("amtcr").ToString() + "; ";
    return out;
  }
  // The base row counts miss changes of state. This adds each cheque's number, status, bank and
  // replaced flag from both tables, sorted by number; giroout has no replaced flag, so 0 stands in
  // its column and the two tables can be unioned.
  std::string ChequeSnapshot() {
    std::string out = Snapshot(source_->Db());
    for (const Row& r : source_->Db().Query("select nogiro, status, ifnull(bankid,'') as b, isreplaced from giroin "
                                            "union all select nogiro, status, ifnull(bankgiro,''), 0 from giroout order by 1"))
      out += r.Text("nogiro") + ":" + r.Text("status") + r.Text("b") + r.Text("isreplaced") + " ";
    return out;
  }
};

// Runs each action in turn on the fixture's cheques and checks its state change and journal, then
// the exports and the two cancels.
TEST_F(DocChequeTest, EachActionRunsTheListScreensStepWithItsJournal) {
  // Depositing CH-1 (600) into bank 1201 should give status C and a journal numbered CH-1 that
  // debits the bank 600 and credits cheque account 1250 600.
  EXPECT_EQ(Save("deposit", R"({"nogiro":"CH-1","tglsetor":"2026-03-05","bankid":"1201","tglcair":"2026-03-06"})"), 0)
      << output << errors;
  // rfind at position 0 tests that the output starts with this text; the record number after it
  // varies from run to run.
  EXPECT_EQ(output.rfind("1 saved CH-1 record ", 0), 0u) << output;
  EXPECT_EQ(Status("giroin", "CH-1"), "C");
  EXPECT_EQ(Journal("CH-1", "cash receipts"), "1201 600/0; 1250 0/600; ");

  EXPECT_EQ(Save("reject", R"({"nogiro":"CH-2"})"), 0) << output << errors;
  EXPECT_EQ(Status("giroin", "CH-2"), "T");
  // The rejected CH-2 was 500. It is replaced by a 300 cheque plus 200 in cash, and 300 + 200 =
  // 500 matches the amount the replace check requires. The cash part posts receipt RC-1.
  EXPECT_EQ(Save("replace", R"({"nogiro":"CH-2","reason":"insufficient funds","cheques":[)"
                            R"({"nogiro":"CH-3","jatuhtmp":"2026-03-20","nilaigiro":"300","keterangan":"again"}],)"
                            R"("cash":{"account":"1101","nobukti":"RC-1","date":"2026-03-10","amount":"200",)"
                            R"("keterangan":"rest in cash"}})"),
            0) << output << errors;
  const Result rejected_row = source_->Db().Query("select isreplaced, kettolak from giroin where nogiro='CH-2'");
  const Row rejected = rejected_row.First();
  // The rejected cheque keeps its own row, flagged as replaced and holding the reason.
  EXPECT_EQ(rejected.Int("isreplaced"), 1);
  EXPECT_EQ(rejected.Text("kettolak"), "insufficient funds");
  const Result replacement_row =
      source_->Db().Query("select status, nogirolama, custid, tglgiro from giroin where nogiro='CH-3'");
  const Row replacement = replacement_row.First();
  // The new cheque is outstanding ("N") and links back to CH-2 through nogirolama, so the
  // concatenation reads "NCH-2".
  EXPECT_EQ(replacement.Text("status") + replacement.Text("nogirolama"), "NCH-2");
  // The fixture's fixed clock supplies 2026-03-10; the replacement JSON has no receipt date for
  // this column.
  EXPECT_EQ(replacement.DateValue("tglgiro"), Date(2026, 3, 10));  // received "today"
  EXPECT_EQ(Journal("RC-1", "cash receipts"), "1101 200/0; 1250 0/200; ");

  EXPECT_EQ(Save("drawn", R"({"nogiro":"CO-1","bankgiro":"1201","tglcair":"2026-03-08"})"), 0) << output << errors;
  EXPECT_EQ(Status("giroout", "CO-1"), "C");
  // Clearing the issued cheque reverses the receipt side: the cheque account 2150 is debited 400
  // and bank 1201 is credited 400.
  EXPECT_EQ(Journal("CO-1", "cash payments"), "2150 400/0; 1201 0/400; ");

  // Exports give the states back in the shape save reads.
  ASSERT_EQ(Run({"export", "deposit"}), 0) << errors;
  // Each export prints one JSON line per cheque in that state, with the same fields save took in.
  EXPECT_EQ(output, R"({"nogiro":"CH-1","tglsetor":"2026-03-05","bankid":"1201","tglcair":"2026-03-06"})" "\n");
  ASSERT_EQ(Run({"export", "reject"}), 0) << errors;
  EXPECT_EQ(output, R"({"nogiro":"CH-2"})" "\n");
  ASSERT_EQ(Run({"export", "drawn"}), 0) << errors;
  EXPECT_EQ(output, R"({"nogiro":"CO-1","bankgiro":"1201","tglcair":"2026-03-08"})" "\n");
  // Unlike the other three actions, replace has no export, and the command exits 1.
  EXPECT_EQ(Run({"export", "replace"}), 1);

  // The cancels remove the clearing journals and make the cheques outstanding again.
  EXPECT_EQ(Save("cancel-deposit", R"({"nogiro":"CH-1"})"), 0) << output << errors;
  EXPECT_EQ(Save("cancel-drawn", R"({"nogiro":"CO-1"})"), 0) << output << errors;
  // After both cancels the cheques are back to N; the two concatenated statuses read "NN".
  EXPECT_EQ(Status("giroin", "CH-1") + Status("giroout", "CO-1"), "NN");
  EXPECT_EQ(Journal("CH-1", "cash receipts") + Journal("CO-1", "cash payments"), "");
}

TEST_F(DocChequeTest, ARefusedActionNamesItsReasonAndWritesNothing) {
  // CH-2 is rejected first, so the cases can try to deposit or reject a cheque that is no longer
  // outstanding and to replace a rejected one.
  ASSERT_EQ(Save("reject", R"({"nogiro":"CH-2"})"), 0) << output << errors;
  const std::string before = ChequeSnapshot();
  // Each case names a kind, its JSON, and the exact text expected after "1 refused: ".
  struct Case {
    const char* kind;
    const char* json;
    const char* message;
  } cases[] = {
      {"deposit", R"({"nogiro":"CH-2","tglsetor":"2026-03-05","bankid":"1201","tglcair":"2026-03-06"})",
       "cheque CH-2 is not an outstanding cheque !"},
      {"deposit", R"({"nogiro":"CH-9","tglsetor":"2026-03-05","bankid":"1201","tglcair":"2026-03-06"})",
       "cheque CH-9 is not an outstanding cheque !"},
      {"deposit", R"({"nogiro":"CH-1","tglsetor":"2026-03-05","bankid":"1202","tglcair":"2026-03-06"})",
       "error in currency of cheque !"},
      {"deposit", R"({"nogiro":"CH-1","tglsetor":"2026-03-05","bankid":"1201"})",
       "please enter recorded date in bank statement !"},
      {"deposit", R"({"nogiro":"CH-1","tglsetor":"2026-03-01","bankid":"1201","tglcair":"2026-03-01"})",
       "deposit date should not less than receipt date !"},
      {"deposit", R"({"tglsetor":"2026-03-05"})", "please enter cheque no. !"},
      {"deposit", R"({"nogiro":"CH-1","colour":"red"})", "unknown field colour"},
      {"reject", R"({"nogiro":"CH-2"})", "cheque CH-2 is not an outstanding cheque !"},
      {"replace", R"({"nogiro":"CH-2","reason":"bounced","cheques":[{"nogiro":"CH-3","nilaigiro":"300","keterangan":"again"}]})",
       "replacement cheque amount not equal to rejected cheque amount "},
      {"replace", R"({"nogiro":"CH-2","reason":"bounced","cheques":[{"nogiro":"CH-3","nilaigiro":"500"}]})",
       "please enter note of replacement cheque !"},
      {"replace", R"({"nogiro":"CH-2","cheques":[{"nogiro":"CH-3","nilaigiro":"500","keterangan":"again"}]})",
       "please enter the reason of rejection !"},
      {"replace", R"({"nogiro":"CH-2","reason":"bounced","cheques":[{"nogiro":"CH-1","nilaigiro":"500","keterangan":"again"}]})",
       "Duplicate cheque no. !"},
      {"replace", R"({"nogiro":"CH-1","reason":"bounced"})", "cheque CH-1 is not a canceled cheque !"},
      {"drawn", R"({"nogiro":"CO-1","tglcair":"2026-03-08"})", "please enter drawn bank !"},
      {"drawn", R"({"nogiro":"CO-1","bankgiro":"1202","tglcair":"2026-03-08"})", "error in currency of cheque !"},
      {"cancel-deposit", R"({"nogiro":"CH-1"})", "cheque CH-1 is not a deposited cheque !"},
      {"cancel-drawn", R"({"nogiro":"CO-1"})", "cheque CO-1 is not a drawn cheque !"},
  };
  // Each case runs once with --dry-run and once without. Both runs must exit 1 with the same
  // message, which shows that a dry run makes the same checks as a real save.
  for (const Case& c : cases) {
    for (const bool dry_run : {true, false}) {
      EXPECT_EQ(Save(c.kind, c.json, dry_run ? std::vector<std::string>{"--dry-run"} : std::vector<std::string>{}), 1)
          << c.kind << " " << c.json;
      EXPECT_EQ(output, std::string("1 refused: ") + c.message + "\n") << c.kind << (dry_run ? " dry run" : "");
    }
  }
  // Cases such as the unknown CH-9, the USD bank, a deposit dated before the 2026-03-02 receipt,
  // and a 300 replacement for a 500 cheque have changed neither a row count nor any cheque state.
  EXPECT_EQ(ChequeSnapshot(), before);
  // A dry run of a good action checks it and writes nothing either.
  EXPECT_EQ(Save("deposit", R"({"nogiro":"CH-1","tglsetor":"2026-03-05","bankid":"1201","tglcair":"2026-03-06"})",
                 {"--dry-run"}),
            0);
  // A dry run that passes prints "checked" with the cheque number and no record number.
  EXPECT_EQ(output, "1 checked CH-1\n");
  EXPECT_EQ(ChequeSnapshot(), before);
  for (const char* kind : {"deposit", "reject", "replace", "drawn", "cancel-deposit", "cancel-drawn"}) {
    // A VIEWER is refused for every cheque kind on the same JSON, even reject of the outstanding
    // CH-1, which CLERK could save.
    EXPECT_EQ(Save(kind, R"({"nogiro":"CH-1"})", {}, "VIEWER"), 1) << kind;
    EXPECT_EQ(output, "1 refused: you are not allowed to use this command !\n") << kind;
  }
  EXPECT_EQ(ChequeSnapshot(), before);
}

// A deposit the bank reconciliation has ticked off locks its journal: cancelling the deposit
// from a script is refused as on the screen and the journal stays.
TEST_F(DocChequeTest, AReconciledDepositStaysDeposited) {
  ASSERT_EQ(Save("deposit", R"({"nogiro":"CH-1","tglsetor":"2026-03-05","bankid":"1201","tglcair":"2026-03-06"})"), 0)
      << output << errors;
  // Setting islocked on the journal header directly gives the locked state that the cancel must
  // respect.
  source_->Db().Execute("update gljrl set islocked=1 where nojurnal='CH-1'");
  EXPECT_EQ(Save("cancel-deposit", R"({"nogiro":"CH-1"})"), 1);
  EXPECT_EQ(output, "1 refused: could not delete locked journal !\n");
  // The refused cancel leaves both the cheque's status and its journal as the deposit made them.
  EXPECT_EQ(Status("giroin", "CH-1"), "C");
  EXPECT_EQ(Journal("CH-1", "cash receipts"), "1201 600/0; 1250 0/600; ");
}

}  // namespace
}  // namespace tolvek
