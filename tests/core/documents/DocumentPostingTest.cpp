// Posting and unposting documents, their journals' lines and order, and the delete guards.
#include "DocumentFixture.h"

#include "core/base/Errors.h"

namespace tolvek::test {
namespace {

// Text amounts in the order gross, discount, tax, total and rate, each parsed by D().
struct Amounts {
  const char *jlhfaktur, *jlhdisc, *jlhppn, *jlhtotal, *rate;
};

class DocumentPostingTest : public DocumentFixture {
 protected:
  // A document of a kind with its accounts (the document's own party account deliberately
  // not the party's current one); answers its record number.
  int64_t AddPostable(DocKind kind, const std::string& number, const Amounts& a, const std::string& uraian = "") {
    const DocKindInfo& info = KindInfo(kind);
    const int64_t becreff = ++next_becreff_;
    // Receivable kinds go to icslm under C1, the rest to icbym under V1. The stored party account
    // '9999' is not in the chart, yet the expected journals use 1301 and 2101, so those tests pass
    // only if posting takes the party's current account.
    if (info.side == DocSide::Receivable) {
      Db().Execute("insert into icslm(nofaktur,becreff,tipe,custid,tglfaktur,jlhfaktur,jlhdisc,jlhppn,jlhtotal,rate,"
                   "aracc,saleacc,discacc,taxacc,costctr,uraian) values (?,?,?,'C1','2026/01/20',?,?,?,?,?,"
                   "'9999','4101','4102','2301','CC1',?)",
                   {number, becreff, info.tipe, D(a.jlhfaktur), D(a.jlhdisc), D(a.jlhppn), D(a.jlhtotal), D(a.rate),
                    uraian});
    } else {
      Db().Execute("insert into icbym(nofaktur,becreff,tipe,suppid,tglfaktur,jlhfaktur,jlhdisc,jlhppn,jlhtotal,rate,"
                   "apacc,purchacc,taxacc,costctr,uraian) values (?,?,?,'V1','2026/01/20',?,?,?,?,?,"
                   "'9999','5101','1501','CC1',?)",
                   {number, becreff, info.tipe, D(a.jlhfaktur), D(a.jlhdisc), D(a.jlhppn), D(a.jlhtotal), D(a.rate),
                    uraian});
    }
    return becreff;
  }

  // The journal of a document number as "account:debit/credit" lines in order.
  std::vector<std::string> Journal(const std::string& number, std::string* source = nullptr,
                                   std::string* narrative = nullptr) {
    // A journal is found by its number, which equals the document number. No header means no
    // journal, and an empty list is returned.
    Result h = Db().Query("select becreff, sourceid, uraian, tgljurnal from gljrl where nojurnal=?", {number});
    std::vector<std::string> out;
    if (h.Empty()) return out;
    // A second header would mean that posting again added a journal instead of replacing it.
    EXPECT_EQ(h.RowCount(), 1u) << number;
    EXPECT_EQ(h.First().DateValue("tgljurnal"), Date(2026, 1, 20));
    if (source) *source = h.First().Text("sourceid");
    if (narrative) *narrative = h.First().Text("uraian");
    for (Row l : Db().Query("select * from gltrn where becreff=? order by nourut", {h.First().Int("becreff")}))
      out.push_back(l.Text("acccode") + ":" + l.Dec("amtdb").ToString() + "/" + l.Dec("amtcr").ToString());
    return out;
  }
  int64_t Posted(const char* table, const std::string& number) {
    return Db().Query("select posted from ? where nofaktur=?", {Ident{table}, number}).First().Int("posted");
  }
};

TEST_F(DocumentPostingTest, JournalsOfTheFourKinds) {
  // Gross 1000, discount 100, tax 90, total 990 = 1000 - 100 + 90, all at rate 1.
  const Amounts full{"1000", "100", "90", "990", "1"};
  struct Case {
    DocKind kind;
    std::vector<std::string> lines;
  } cases[] = {
      {DocKind::Invoice, {"1301:990/0", "4102:100/0", "4101:0/1000", "2301:0/90"}},
      {DocKind::CreditNote, {"4101:1000/0", "2301:90/0", "1301:0/990", "4102:0/100"}},
      {DocKind::Bill, {"5101:900/0", "1501:90/0", "2101:0/990"}},
      {DocKind::DebitNote, {"2101:990/0", "5101:0/900", "1501:0/90"}},
  };
  for (const Case& c : cases) {
    const DocKindInfo& info = KindInfo(c.kind);
    const std::string number = std::string("D-") + info.source_id;
    const int64_t r = AddPostable(c.kind, number, full);
    Docs().Post(c.kind, r);
    std::string source, narrative;
    EXPECT_EQ(Journal(number, &source, &narrative), c.lines) << info.source_id;
    EXPECT_EQ(source, info.source_id);
    const std::string party = info.side == DocSide::Receivable ? "Customer One" : "Vendor One";
    // With no uraian the narrative is the source id, "; " and the party's name.
    // AmountsAreTakenAtTheRateAndRounded shows that a given uraian is used instead.
    EXPECT_EQ(narrative, std::string(info.source_id) + "; " + party);
    EXPECT_EQ(Posted(info.table, number), 1);
    // Posting again replaces the journal.
    Docs().Post(c.kind, r);
    // Journal also expects exactly one header, so this checks replacement and not duplication.
    EXPECT_EQ(Journal(number), c.lines) << info.source_id;
    Docs().Unpost(c.kind, r);
    // Unposting removes the journal and clears the posted flag on the document.
    EXPECT_TRUE(Journal(number).empty()) << info.source_id;
    EXPECT_EQ(Posted(info.table, number), 0);
  }
}

TEST_F(DocumentPostingTest, AmountsAreTakenAtTheRateAndRounded) {
  const int64_t r = AddPostable(DocKind::Invoice, "USD1", {"10.333", "0", "1.0335", "11.3665", "3"}, "Sold abroad");
  Docs().PostReceivable(r);
  std::string narrative;
  // 10.333 x 3 = 30.999 -> 31, 1.0335 x 3 = 3.1005 -> 3.10, 11.3665 x 3 = 34.0995 -> 34.10
  EXPECT_EQ(Journal("USD1", nullptr, &narrative), (std::vector<std::string>{"1301:34.1/0", "4101:0/31", "2301:0/3.1"}));
  EXPECT_EQ(narrative, "Sold abroad");
}

TEST_F(DocumentPostingTest, PlainDocumentMakesExactlyTwoLines) {
  const int64_t r = AddPostable(DocKind::Invoice, "PLAIN", {"500", "0", "0", "500", "1"});
  Docs().PostReceivable(r);
  // A zero discount and zero tax give no lines at all, not zero-amount ones.
  EXPECT_EQ(Journal("PLAIN"), (std::vector<std::string>{"1301:500/0", "4101:0/500"}));
}

TEST_F(DocumentPostingTest, OpeningDocumentIsMarkedPostedWithoutJournal) {
  const int64_t r = AddPostable(DocKind::Invoice, "OPEN", {"500", "0", "0", "500", "1"});
  // With islastnote set, posting only marks the document; no journal header is written.
  Db().Execute("update icslm set islastnote=1 where becreff=?", {r});
  Docs().PostReceivable(r);
  EXPECT_EQ(Posted("icslm", "OPEN"), 1);
  EXPECT_EQ(Db().Query("select count(*) as n from gljrl").First().Int("n"), 0);
}

TEST_F(DocumentPostingTest, UnknownRecordChangesNothing) {
  const int64_t r = AddPostable(DocKind::Bill, "BILL", {"500", "0", "0", "500", "1"});
  Docs().PostPayable(r);
  // Record numbers that match nothing are ignored without an exception, and the bill's posted flag
  // and journal survive.
  Docs().UnpostPayable(r + 999);
  Docs().UnpostReceivable(r);  // the other side's table has no such record
  Docs().PostDebitNote(r + 999);
  EXPECT_EQ(Posted("icbym", "BILL"), 1);
  EXPECT_EQ(Journal("BILL").size(), 2u);
  EXPECT_EQ(Db().Query("select count(*) as n from gljrl").First().Int("n"), 1);
}

TEST_F(DocumentPostingTest, SetAllPostedMarksDocumentsAndVouchers) {
  AddPostable(DocKind::Invoice, "I1", {"1", "0", "0", "1", "1"});
  AddPostable(DocKind::Bill, "B1", {"1", "0", "0", "1", "1"});
  // Written straight into kasbank with posted 0, so only SetAllPosted can set it to 1.
  Db().Execute("insert into kasbank(nobukti,becreff,posted) values ('K1',1,0)");
  Docs().SetAllPosted();
  EXPECT_EQ(Posted("icslm", "I1"), 1);
  EXPECT_EQ(Posted("icbym", "B1"), 1);
  EXPECT_EQ(Db().Query("select posted from kasbank").First().Int("posted"), 1);
}

TEST_F(DocumentPostingTest, DeleteRefusedOncePaidElseUnpostsAndRemoves) {
  struct Case {
    DocKind kind;
    const char* voucher_type;
    const char* paid;
    const char* settle_type;
    const char* message;
  } cases[] = {
      {DocKind::Invoice, "1", "10", "F", "this receivable have been paid !"},
      {DocKind::CreditNote, "1", "-10", "K", "this credit note have been paid !"},
      {DocKind::Bill, "2", "10", "F", "this invoice have been paid !"},
      {DocKind::DebitNote, "2", "-10", "D", "this debit note had been paid !"},
  };
  for (const Case& c : cases) {
    const DocKindInfo& info = KindInfo(c.kind);
    const std::string paid_number = std::string("PAID-") + info.source_id;
    const std::string open_number = std::string("OPEN-") + info.source_id;
    const int64_t paid = AddPostable(c.kind, paid_number, {"100", "0", "0", "100", "1"});
    const int64_t open = AddPostable(c.kind, open_number, {"100", "0", "0", "100", "1"});
    Docs().Post(c.kind, paid);
    Docs().Post(c.kind, open);
    AddVoucher("V-" + paid_number, c.voucher_type, info.side == DocSide::Receivable ? "C1" : "V1",
               Date(2026, 1, 25), {{paid_number, c.paid, c.settle_type}});
    try {
      Docs().DeleteDocument(c.kind, paid);
      ADD_FAILURE() << "deleted " << paid_number;
    } catch (const UserError& e) {
      // Each kind has its own exact message.
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    // A refused delete must leave the document posted and its two journal lines in place.
    EXPECT_EQ(Posted(info.table, paid_number), 1);
    EXPECT_EQ(Journal(paid_number).size(), 2u);

    // The unpaid twin is unposted and then removed, so both its row and its journal are gone.
    Docs().DeleteDocument(c.kind, open);
    EXPECT_TRUE(Docs().OpenDocument(c.kind, open).Empty());
    EXPECT_TRUE(Journal(open_number).empty());
  }
  // Paid before the system's books counts as paid too.
  const int64_t old = AddPostable(DocKind::Invoice, "OLD", {"100", "0", "0", "100", "1"});
  // lastpaid alone, with no settling voucher, is enough to refuse the delete.
  Db().Execute("update icslm set lastpaid=1 where becreff=?", {old});
  EXPECT_THROW(Docs().DeleteDocument(DocKind::Invoice, old), UserError);
}

TEST_F(DocumentPostingTest, DeletePartyRemovesItsContactsAndPrices) {
  // Contacts are linked by the party's becreff (C1 is 11, C2 is 12); custprice rows are linked by
  // the customer id.
  Db().Execute("insert into custctt(becreff,first) values (11,'Ann'),(11,'Bob'),(12,'Cy')");
  Db().Execute("insert into custprice(id,stockid,price) values ('C1','X',1),('C2','X',1)");
  Db().Execute("insert into vdrctt(becreff,first) values (21,'Dee'),(22,'Eve')");
  Docs().DeleteCustomer("C1");
  Docs().DeleteVendor("V1");
  // Deleting an unknown customer changes nothing and does not throw.
  Docs().DeleteCustomer("nobody");
  auto count = [this](const char* sql) { return Db().Query(sql).First().Int("n"); };
  EXPECT_EQ(count("select count(*) as n from customer where id='C1'"), 0);
  // Only Cy, under C2's becreff 12, remains of the three contacts.
  EXPECT_EQ(count("select count(*) as n from custctt"), 1);
  EXPECT_EQ(count("select count(*) as n from custprice where id='C2'"), 1);
  EXPECT_EQ(count("select count(*) as n from custprice"), 1);
  EXPECT_EQ(count("select count(*) as n from vendor"), 1);
  EXPECT_EQ(count("select count(*) as n from vdrctt where becreff=22"), 1);
  EXPECT_EQ(count("select count(*) as n from vdrctt"), 1);
  EXPECT_TRUE(Docs().OpenCustomer("C1").Empty());
  EXPECT_FALSE(Docs().OpenCustomer("C2").Empty());
  EXPECT_FALSE(Docs().OpenVendor("V2").Empty());
}

// New documents start on the terms "C.O.D": connecting puts the row into an empty terms table
// once, and not into a closed period's.
TEST_F(DocumentPostingTest, ConnectingKeepsTheCodTermsInTheTable) {
  // Counts only the C.O.D row, so other terms rows would not affect the checks.
  auto count = [this] { return Db().Query("select count(*) as n from deftop where termsid='C.O.D'").First().Int("n"); };
  EXPECT_EQ(count(), 1);  // put in by the fixture's connection, whose table was emptied
  // Connecting again must not add a second row.
  Docs().ConnectCompany();
  EXPECT_EQ(count(), 1);
  Db().Execute("delete from deftop");
  // The setup row is not among the tables the fixture clears. The change to curgen is undone below
  // so later tests in the suite see the original value.
  Db().Execute("update setup set curgen=curgen+1");
  Docs().ConnectCompany();
  EXPECT_EQ(count(), 0);
  Db().Execute("update setup set curgen=curgen-1");
}

}  // namespace
}  // namespace tolvek::test
