// tolvek-cli doc: documents saved from JSON through their screens' models as a logged-in
// user, refused ones reported by position, dry runs, rights, bad input, and export then save
// into an empty company giving the same books.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "DocCommandFixture.h"
#include "core/base/Clock.h"
#include "core/ledger/LockDate.h"

namespace tolvek {
namespace {

TEST_F(DocCommandTest, InvoiceTakesTheScreensDefaultsAGeneratedNumberAndItsJournal) {
  // Saves an invoice without nofaktur and checks that the saved row got a generated number and the
  // screen's defaults.
  ASSERT_EQ(Save("customer", kCustomer), 0) << output << errors;
  ASSERT_EQ(Save("invoice", R"({"custid":"C1","tglfaktur":"2026-03-01","jlhfaktur":1000,"uraian":"web order"})"), 0)
      << output << errors;
  const Result row = source_->Db().Query("select * from icslm");
  ASSERT_EQ(row.RowCount(), 1u);
  const std::string number = row.First().Text("nofaktur");
  EXPECT_FALSE(number.empty());
  // The output line reports the generated number and the row's becreff as the record.
  EXPECT_EQ(output, "1 saved " + number + " record " + std::to_string(row.First().Int("becreff")) + "\n");
  // The customer's tax code, receivable account and the company's sales account came as on the screen.
  EXPECT_EQ(row.First().Text("taxcode"), "PPN");
  // The customer's tax code PPN adds 10% to the 1,000: 1,000 + 100 = 1,100.
  EXPECT_EQ(row.First().Dec("jlhtotal"), Decimal::Parse("1100"));
  EXPECT_EQ(row.First().Text("aracc"), "1301");
  EXPECT_EQ(row.First().Text("saleacc"), "4101");
  // The journal debits receivable 1301 with 1,100 and credits 2301 with the 100 tax and sales 4101
  // with the 1,000.
  EXPECT_EQ((Balances(source_->Db())),
            (std::map<std::string, std::string>{{"1301", "1100/0"}, {"2301", "0/100"}, {"4101", "0/1000"}}));
}

TEST_F(DocCommandTest, ARefusedDocumentIsNamedByPositionAndTheOthersStaySaved) {
  ASSERT_EQ(Save("customer", kCustomer), 0) << output << errors;
  // One document per line; the output names each one by its line position.
  const std::string batch =
      R"({"nofaktur":"INV-1","custid":"C1","tglfaktur":"2026-03-01","jlhfaktur":100})" "\n"
      R"({"nofaktur":"INV-2","custid":"C9","tglfaktur":"2026-03-01","jlhfaktur":100})" "\n"
      R"({"nofaktur":"INV-3","custid":"C1","tglfaktur":"2026-03-01","jlhfaktur":100})" "\n";
  // The exit status is 1 because one document is refused, yet the others on either side of it are
  // still saved.
  EXPECT_EQ(Save("invoice", batch), 1);
  EXPECT_NE(output.find("1 saved INV-1 record "), std::string::npos) << output;
  EXPECT_NE(output.find("\n2 refused: you must enter a valid customer id !\n3 saved INV-3 record "), std::string::npos)
      << output;
  EXPECT_EQ(Count(source_->Db(), "icslm"), 2);
  // The same again as JSON: the two numbers are taken now.
  EXPECT_EQ(Save("invoice", batch, {"--format", "json"}), 1);
  EXPECT_EQ(output,
            "{\"position\":1,\"status\":\"refused\",\"message\":\"invoice no. already exists !\"}\n"
            "{\"position\":2,\"status\":\"refused\",\"message\":\"you must enter a valid customer id !\"}\n"
            "{\"position\":3,\"status\":\"refused\",\"message\":\"invoice no. already exists !\"}\n");
  EXPECT_EQ(Count(source_->Db(), "icslm"), 2);
}

TEST_F(DocCommandTest, DryRunChecksEveryKindAndWritesNothing) {
  ASSERT_EQ(Save("customer", kCustomer), 0) << output << errors;
  // INV-1 of 100 leaves 110 open with tax, which is the amount the customer-payment case pays.
  ASSERT_EQ(Save("invoice", R"({"nofaktur":"INV-1","custid":"C1","tglfaktur":"2026-03-01","jlhfaktur":100})"), 0);
  const std::string before = Snapshot(source_->Db());
  struct Case {
    const char* kind;
    const char* json;
    const char* expected;
  } cases[] = {
      {"customer", R"({"mId":"C2","mName":"Two","mCurrency":"IDR","mAccCode":"1301","mDpAcc":"2201"})",
       "1 checked C2\n"},
      {"invoice", R"({"nofaktur":"INV-9","custid":"C1","tglfaktur":"2026-03-02","jlhfaktur":5})", "1 checked INV-9\n"},
      {"invoice", R"({"nofaktur":"INV-9","custid":"C1","tglfaktur":"2025-03-02","jlhfaktur":5})",
       "1 refused: do not enter date below accounting year period !\n"},
      {"customer-payment",
       R"({"radCash":true,"mJenis":"1101","mNoBukti":"R-1","mTglBukti":"2026-03-05","mKeterangan":"pay",)"
       R"("mJumlah":"110","documents":[{"nofaktur":"INV-1","nettpaid":"110"}]})",
       "1 checked R-1\n"},
      {"journal",
       R"({"nojurnal":"JV-1","tgljurnal":"2026-03-04","uraian":"capital","lines":[)"
       R"({"acccode":"1101","amtdb":500,"uraian":"in"},{"acccode":"3101","amtcr":500,"uraian":"in"}]})",
       "1 checked JV-1\n"},
      {"journal",
       R"({"nojurnal":"JV-1","tgljurnal":"2026-03-04","uraian":"capital","lines":[)"
       R"({"acccode":"1101","amtdb":500,"uraian":"in"},{"acccode":"3101","amtcr":400,"uraian":"in"}]})",
       "1 refused: journal is not balance yet !\n"},
      {"fund-transfer", R"({"mNoBukti":"FT-9","mTanggal":"2026-03-09","mDari":"1101","mJumlah":"10","mJenis":"1201"})",
       "1 refused: please enter fund transfer description !\n"},
      {"fund-transfer",
       R"({"mNoBukti":"FT-9","mTanggal":"2026-03-09","mDari":"1101","mJumlah":"10","mJenis":"1201","mDescription":"x"})",
       "1 checked FT-9\n"},
  };
  for (const Case& c : cases) {
    // The exit status is not asserted here; the exact output and an unchanged snapshot carry the
    // check for both the checked cases and the refused ones.
    Save(c.kind, c.json, {"--dry-run"});
    EXPECT_EQ(output, c.expected) << c.kind << ": " << errors;
    EXPECT_EQ(Snapshot(source_->Db()), before) << c.kind;
  }
}

TEST_F(DocCommandTest, AUserWithoutTheRightOrWithAWrongPasswordWritesNothing) {
  ASSERT_EQ(Save("customer", kCustomer), 0) << output << errors;
  const std::string before = Snapshot(source_->Db());
  for (const char* kind : {"invoice", "customer", "customer-payment", "journal", "bill", "vendor", "other-payment",
                           "fund-transfer"}) {
    // An empty document is enough, because a VIEWER is refused for every kind listed.
    EXPECT_EQ(Save(kind, R"({})", {}, "VIEWER"), 1) << kind;
    EXPECT_EQ(output, "1 refused: you are not allowed to use this command !\n") << kind << errors;
  }
  server_.Write("pw", "wrong\n");
  // A wrong password and an unknown user are reported on stderr, not as a document refusal on
  // stdout.
  EXPECT_EQ(Save("invoice", R"({"custid":"C1","jlhfaktur":1})"), 1);
  EXPECT_EQ(errors, "password not correct !\n");
  EXPECT_EQ(Save("invoice", R"({"custid":"C1","jlhfaktur":1})", {}, "NOBODY"), 1);
  EXPECT_EQ(errors, "user not found !\n");
  EXPECT_EQ(Snapshot(source_->Db()), before);
}

// The company lock date holds for scripts as for the screens: every document dated on or
// before it is refused with the lock message (a dry run too) and nothing is written; the day
// after it saves.
TEST_F(DocCommandTest, DocumentsDatedOnOrBeforeTheLockDateAreRefused) {
  ASSERT_EQ(Save("customer", kCustomer), 0) << output << errors;
  ASSERT_EQ(Save("vendor", R"({"mId":"V1","mName":"Vendor One","mCurrency":"IDR","mAccCode":"2101","mDpAcc":"1401"})"),
            0) << output << errors;
  ASSERT_EQ(Save("invoice", R"({"nofaktur":"INV-0","custid":"C1","tglfaktur":"2026-02-01","jlhfaktur":100})"), 0)
      << output << errors;
  Connection& db = source_->Db();
  // Moves the lock date to 2026-02-28. The expected text comes from LockDateMessage for that date,
  // so the test does not depend on its wording.
  MoveLockDate(db, "CLERK", Date(2026, 2, 28));
  const std::string message = LockDateMessage(db, Date(2026, 2, 28));
  const std::string before = Snapshot(db);
  struct Case {
    const char* kind;
    const char* json;
  } cases[] = {
      {"invoice", R"({"nofaktur":"INV-1","custid":"C1","tglfaktur":"2026-02-28","jlhfaktur":100})"},
      {"invoice", R"({"nofaktur":"INV-2","custid":"C1","tglfaktur":"2026-01-15","jlhfaktur":100})"},
      {"credit-note", R"({"nofaktur":"CN-1","custid":"C1","tglfaktur":"2026-02-10","jlhfaktur":10})"},
      {"bill", R"({"nofaktur":"B-1","suppid":"V1","tglfaktur":"2026-02-20","jlhfaktur":40,"purchacc":"5101"})"},
      {"journal", R"({"nojurnal":"JV-1","tgljurnal":"2026-02-28","uraian":"capital","lines":[)"
                  R"({"acccode":"1101","amtdb":500,"uraian":"in"},{"acccode":"3101","amtcr":500,"uraian":"in"}]})"},
      {"customer-payment",
       R"({"radCash":true,"mJenis":"1101","mNoBukti":"R-1","mTglBukti":"2026-02-27","mKeterangan":"pay",)"
       R"("mJumlah":"110","documents":[{"nofaktur":"INV-0","nettpaid":"110"}]})"},
      {"fund-transfer", R"({"mNoBukti":"FT-1","mTanggal":"2026-02-05","mDari":"1101","mJumlah":"10",)"
                        R"("mJenis":"1201","mDescription":"x"})"},
  };
  for (const Case& c : cases) {
    for (const bool dry_run : {true, false}) {
      EXPECT_EQ(Save(c.kind, c.json, dry_run ? std::vector<std::string>{"--dry-run"} : std::vector<std::string>{}), 1)
          << c.kind << output << errors;
      EXPECT_EQ(output, "1 refused: " + message + "\n") << c.kind << (dry_run ? " dry run" : "");
    }
  }
  EXPECT_EQ(Snapshot(db), before);
  // The day after the lock date is open.
  EXPECT_EQ(Save("invoice", R"({"nofaktur":"INV-3","custid":"C1","tglfaktur":"2026-03-01","jlhfaktur":100})"), 0)
      << output << errors;
  // Moves the lock date back to a default Date, so the later tests that share this company are not
  // held by it.
  MoveLockDate(db, "CLERK", Date());
}

// What a script may hand in wrongly: each refused with the field named, nothing written.
TEST_F(DocCommandTest, BadInputIsRefusedNamingTheField) {
  ASSERT_EQ(Save("customer", kCustomer), 0) << output << errors;
  const std::string before = Snapshot(source_->Db());
  // A 10 MiB value, long enough to reach the field-length refusal.
  const std::string huge(10 * 1024 * 1024, 'x');
  struct Case {
    std::string json, expected;
  } cases[] = {
      {R"({"custid":"C1",)", "1 refused: malformed JSON: "},
      {R"([{"custid":"C1"},)", "1 refused: malformed JSON: "},
      {R"("text")", "1 refused: document is not a JSON object"},
      {R"({"custid":"C1","colour":"red"})", "1 refused: unknown field colour"},
      {R"({"custid":"C1","jlhtotal":5})", "1 refused: field jlhtotal can not be set"},
      {R"({"custid":7})", "1 refused: field custid: text expected"},
      {R"({"custid":"C1","jlhfaktur":"1,000.00"})", "1 refused: field jlhfaktur: number expected"},
      {R"({"custid":"C1","jlhfaktur":true})", "1 refused: field jlhfaktur: number expected"},
      {R"({"custid":"C1","tglfaktur":"03/01/2026"})", "1 refused: field tglfaktur: date expected as yyyy-mm-dd"},
      {R"({"custid":"C1","tglfaktur":"2026-02-30"})", "1 refused: field tglfaktur: no such date 2026-02-30"},
      {R"({"custid":"C1","uraian":")" + huge + R"("})", "1 refused: field uraian: text longer than"},
      {R"({"nofaktur":"X1","custid":"C1","saleacc":"9999","jlhfaktur":5})", "1 refused: account 9999 not found !"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Save("invoice", c.json), 1) << c.expected;
    // Only the start of the message is matched, since some messages go on with details such as the
    // JSON error or the length limit.
    EXPECT_EQ(output.rfind(c.expected, 0), 0u) << output.substr(0, 200);
  }
  EXPECT_EQ(Snapshot(source_->Db()), before);
  // An unknown kind exits 2, reported on stderr, unlike the refusals of single documents, which
  // exit 1.
  EXPECT_EQ(Run({"save", "parcel", "-"}), 2);
  EXPECT_NE(errors.find("unknown kind parcel"), std::string::npos);
}

// A payment's documents are read together before its rows are filled: each row still gets
// its own refusal in row order, and a number typed in another case still finds its invoice.
TEST_F(DocCommandTest, PaymentRowsReadTogetherKeepTheirRefusalsInRowOrder) {
  ASSERT_EQ(Save("customer", kCustomer), 0) << output << errors;
  ASSERT_EQ(Save("invoice", R"([{"nofaktur":"INV-1","custid":"C1","tglfaktur":"2026-03-01","jlhfaktur":100},)"
                            R"({"nofaktur":"INV-2","custid":"C1","tglfaktur":"2026-03-01","jlhfaktur":50}])"),
            0) << output << errors;
  const std::string before = Snapshot(source_->Db());
  // Each case adds mJumlah 165, which is 110 for INV-1 plus 55 for INV-2, and its own rows.
  const std::string head =
      R"({"radCash":true,"mJenis":"1101","mNoBukti":"R-1","mTglBukti":"2026-03-05","mKeterangan":"pay",)";
  struct Case {
    std::string rows, expected;
  } cases[] = {
      {R"({"nofaktur":"INV-1"},{"nofaktur":"NOPE"})", "1 refused: this a/r invoice not found !\n"},
      {R"({"nofaktur":"NOPE"},{"nofaktur":5})", "1 refused: this a/r invoice not found !\n"},
      {R"({"nofaktur":5},{"nofaktur":"NOPE"})", "1 refused: field documents.nofaktur: text expected\n"},
      {R"({"nofaktur":"INV-1"},{"nofaktur":"inv-1"})", "1 refused: document inv-1 is listed twice !\n"},
      {R"({"nofaktur":"INV-1","nettpaid":"200"},{"nofaktur":"NOPE"})",
       "1 refused: total paid should not greater than total amount !\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Save("customer-payment", head + R"("mJumlah":"165","documents":[)" + c.rows + "]}"), 1) << c.rows;
    EXPECT_EQ(output, c.expected) << c.rows;
  }
  EXPECT_EQ(Snapshot(source_->Db()), before);
  // The lowercase numbers still find their invoices, and rows without nettpaid are paid their full
  // open amounts of 55 and 110.
  ASSERT_EQ(Save("customer-payment",
                 head + R"("mJumlah":"165","documents":[{"nofaktur":"inv-2"},{"nofaktur":"Inv-1"}]})"),
            0) << output << errors;
  const Result paid = source_->Db().Query("select nofaktur, paid from invoice order by nofaktur");
  ASSERT_EQ(paid.RowCount(), 2u);
  // Invoices carry 10% tax: 110 and 55 are open.
  EXPECT_EQ(paid.At(0).Dec("paid").ToFixed(2), "110.00");
  EXPECT_EQ(paid.At(1).Dec("paid").ToFixed(2), "55.00");
}

TEST_F(DocCommandTest, AnAccountGoesThroughTheAccountScreenAndItsExportSavesElsewhere) {
  const std::string travel =
      R"({"acccode":"6201","accname":"Travel","debit_normal":true,"acctype":"Income Statement","subtipeacc":520})";
  // The dry run prints "checked" but leaves no glacc row behind.
  EXPECT_EQ(Save("account", travel, {"--dry-run"}), 0) << errors;
  EXPECT_EQ(output, "1 checked 6201\n");
  EXPECT_TRUE(source_->Db().Query("select acccode from glacc where acccode='6201'").Empty());
  EXPECT_EQ(Save("account", std::string("[") + travel + R"(,{"acccode":"6202","debit_normal":true}])"), 1);
  // Accounts report record 0. The second account lacks a name and is refused while 6201 stays
  // saved.
  EXPECT_EQ(output, "1 saved 6201 record 0\n2 refused: account name should not left blank !\n");
  // 6201 was saved by the batch above, so saving it alone now is refused as a duplicate.
  EXPECT_EQ(Save("account", travel), 1);
  EXPECT_EQ(output, "1 refused: account code already exists !\n");
  // The export filtered by --number goes to a file, and that file is saved into the empty company.
  ASSERT_EQ(Run({"export", "account", "--number", "6201", "--out", server_.File("acc.jsonl")}), 0) << errors;
  ASSERT_EQ(Run({"save", "account", server_.File("acc.jsonl")}, "CLERK", empty_), 0) << output << errors;
  const char* columns = "select accname, accdb, acctype, subtipeacc, tipeacc, isgeneral from glacc where acccode='6201'";
  const Result saved = empty_->Db().Query(columns);
  ASSERT_EQ(saved.RowCount(), 1u);
  const Result original = source_->Db().Query(columns);
  for (const char* column : {"accname", "accdb", "acctype", "subtipeacc", "tipeacc", "isgeneral"})
    EXPECT_EQ(saved.First().Text(column), original.First().Text(column)) << column;
  // tipeacc was not in the input; it comes out as 51 for subtipeacc 520, the same in both
  // companies.
  EXPECT_EQ(saved.First().Text("tipeacc"), "51");
}

// Everything saved into one company, exported, and saved into an empty one: the same
// documents and the same balance on every account.
// A company made by `company create` has no views until a program opens it; the cash
// vouchers read them, so a script's first receipt used to fail on a missing table.
TEST_F(DocCommandTest, ACompanyNoWorkstationHasOpenedTakesACashVoucher) {
  // Dropping cb_jenis gives the state of a company without its views; the cash receipt must still
  // save one kasbank row.
  source_->Db().Execute("drop view if exists cb_jenis");
  ASSERT_EQ(Save("other-receipt",
                 R"({"radCash":true,"mJenis":"1101","mNoBukti":"OR-1","mTglBukti":"2026-03-07","mKeterangan":"fee",)"
                 R"("mJumlah":"20","lines":[{"acccode":"4101","jumlah":"20","keterangan":"fee"}]})"),
            0)
      << output << errors;
  EXPECT_EQ(source_->Db().Query("select count(*) n from kasbank where nobukti='OR-1'").First().Int("n"), 1);
}

TEST_F(DocCommandTest, ExportThenSaveIntoAnEmptyCompanyGivesTheSameBooks) {
  // The books are saved in this order because each payment needs the documents it settles to exist
  // first.
  const std::vector<std::pair<std::string, std::string>> books{
      {"customer", kCustomer},
      {"vendor", R"({"mId":"V1","mName":"Vendor One","mCurrency":"IDR","mAccCode":"2101","mDpAcc":"1401"})"},
      {"invoice", R"([{"nofaktur":"INV-1","custid":"C1","tglfaktur":"2026-03-01","jlhfaktur":1000,"uraian":"a"},)"
                  R"({"nofaktur":"INV-2","custid":"C1","tglfaktur":"2026-03-02","jlhfaktur":"250.50","pctdisc":10}])"},
      {"credit-note", R"({"nofaktur":"CN-1","custid":"C1","tglfaktur":"2026-03-03","jlhfaktur":50})"},
      {"bill", R"({"nofaktur":"B-1","suppid":"V1","tglfaktur":"2026-03-01","jlhfaktur":400,"purchacc":"5101"})"},
      {"customer-payment",
       R"({"radCash":true,"mJenis":"1101","mNoBukti":"R-1","mTglBukti":"2026-03-05","mKeterangan":"pay",)"
       R"("mJumlah":"1045","documents":[{"nofaktur":"INV-1","nettpaid":"1100"},{"nofaktur":"CN-1"}]})"},
      {"bill-payment",
       R"({"radCash":true,"mJenis":"1101","mNoBukti":"P-1","mTglBukti":"2026-03-06","mKeterangan":"pay",)"
       R"("mJumlah":"300","documents":[{"nofaktur":"B-1","nettpaid":"300"}]})"},
      {"other-receipt",
       R"({"radCash":true,"mJenis":"1101","mNoBukti":"OR-1","mTglBukti":"2026-03-07","mKeterangan":"interest",)"
       R"("mJumlah":"20","lines":[{"acccode":"4101","jumlah":"20","keterangan":"interest"}]})"},
      {"other-payment",
       R"({"radCash":true,"mJenis":"1101","mNoBukti":"OP-1","mTglBukti":"2026-03-08","mKeterangan":"rent",)"
       R"("mJumlah":"75","lines":[{"acccode":"6101","jumlah":"75","keterangan":"rent"}]})"},
      {"journal", R"({"nojurnal":"JV-1","tgljurnal":"2026-03-04","uraian":"capital","lines":[)"
                  R"({"acccode":"1101","amtdb":5000,"uraian":"in"},{"acccode":"3101","amtcr":5000,"uraian":"in"}]})"},
      {"fund-transfer", R"({"mNoBukti":"FT-1","mTanggal":"2026-03-09","mDari":"1101","mJumlah":"1000",)"
                        R"("mJenis":"1201","mDescription":"to the bank"})"},
  };
  for (const auto& [kind, json] : books) ASSERT_EQ(Save(kind, json), 0) << kind << ": " << output << errors;
  // Each kind is exported and saved into empty_ in the same order, so payments find their invoices
  // already there.
  for (const auto& [kind, json] : books) {
    ASSERT_EQ(Run({"export", kind, "--out", server_.File(kind + ".jsonl")}), 0) << kind << errors;
    ASSERT_EQ(Run({"save", kind, server_.File(kind + ".jsonl")}, "CLERK", empty_), 0) << kind << output << errors;
  }
  // Equal debit and credit totals per account and equal row counts in both companies.
  EXPECT_EQ(Balances(empty_->Db()), Balances(source_->Db()));
  EXPECT_EQ(Snapshot(empty_->Db()), Snapshot(source_->Db()));
  for (const auto& [kind, json] : books) {
    ASSERT_EQ(Run({"export", kind}), 0) << errors;
    const std::string from_source = output;
    ASSERT_EQ(Run({"export", kind}, "CLERK", empty_), 0) << errors;
    // Re-exporting from both companies must print the same non-empty text.
    EXPECT_EQ(output, from_source) << kind;
    EXPECT_FALSE(from_source.empty()) << kind;
  }
  // The filters: a date range and one number.
  ASSERT_EQ(Run({"export", "invoice", "--from", "2026-03-02", "--to", "2026-03-31"}), 0) << errors;
  EXPECT_EQ(output.find("INV-1"), std::string::npos);
  EXPECT_NE(output.find("\"nofaktur\":\"INV-2\""), std::string::npos);
  ASSERT_EQ(Run({"export", "journal", "--number", "JV-1"}), 0) << errors;
  EXPECT_NE(output.find("\"nojurnal\":\"JV-1\""), std::string::npos);
  // A date not in yyyy-mm-dd form is a usage error, and the command exits 2.
  EXPECT_EQ(Run({"export", "invoice", "--from", "01/03/2026"}), 2);
}

}  // namespace
}  // namespace tolvek
