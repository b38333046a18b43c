// Outgoing cheques (drawn, cancel drawn) and the carried-over cheques of both kinds making
// the cheque accounts' opening balances.
#include "ChequeFixture.h"
#include "core/cheques/CarriedOverCheques.h"
#include "core/cheques/OutgoingCheques.h"

namespace tolvek::test {
namespace {

class OutgoingChequeTest : public ChequeFixture {
 protected:
  // Only the outcair right is set; it alone decides whether drawing is offered.
  OutgoingChequeList List(bool right = true) {
    ChequeRights r;
    r.outcair = right;
    return OutgoingChequeList(Cash(), Prompts(), r);
  }
};

// Drawing debits the issued-cheque account 2290 and credits bank 1201 under CASH PAYMENTS.
// Cancelling with Yes restores N and removes the journal, so the redraw leaves one journal dated
// 2026-02-05.
TEST_F(OutgoingChequeTest, DrawnThenCancelThenDrawnAgain) {
  Issued("GO-1", "2000");
  OutgoingChequeList list = List();
  ASSERT_TRUE(list.CanDraw());
  list.Drawn(DrawnEntry{"1201", Date(2026, 1, 25)});
  std::string source;
  EXPECT_EQ(Journal("GO-1", &source), (Lines{"2290:2000/0:2000/0", "1201:0/2000:0/2000"}));
  EXPECT_EQ(source, "CASH PAYMENTS");
  EXPECT_EQ(Status("giroout", "GO-1"), "C");
  ASSERT_EQ(list.Rows(OutgoingTab::Drawn).size(), 1u);

  Prompts().Answers({Answer::Yes});
  EXPECT_TRUE(list.CancelDrawn());
  EXPECT_EQ(Status("giroout", "GO-1"), "N");
  EXPECT_EQ(Journals("GO-1"), 0);
  list.Drawn(DrawnEntry{"1201", Date(2026, 2, 5)});
  EXPECT_EQ(Journals("GO-1"), 1);
  EXPECT_EQ(Db().Query("select tgljurnal from gljrl where nojurnal='GO-1'").First().DateValue("tgljurnal"),
            Date(2026, 2, 5));
}

// The cases share one GO-1 and their updates persist. "No amount" zeroes it, so the next case
// restores 2000 and only the bank currency fails. The refusals reuse the incoming list's messages.
TEST_F(OutgoingChequeTest, DrawnRefusalsChangeNothing) {
  Issued("GO-1", "2000");
  struct Case {
    const char* name;
    DrawnEntry entry;
    const char* setup;
    std::string message;
  };
  const Case cases[] = {
      {"no date", {"1201", Date()}, "", IncomingChequeList::kNoProcessingDate},
      {"no bank", {"", Date(2026, 1, 25)}, "", OutgoingChequeList::kNoDrawnBank},
      {"drawn before issued", {"1201", Date(2026, 1, 9)}, "", IncomingChequeList::kDateBeforeReceipt},
      {"no amount", {"1201", Date(2026, 1, 25)}, "update giroout set nilaigiro=0", IncomingChequeList::kNoChequeAmount},
      {"bank of another currency", {"1202", Date(2026, 1, 25)}, "update giroout set nilaigiro=2000",
       IncomingChequeList::kCurrencyMismatch},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (*c.setup) Db().Execute(c.setup);
    OutgoingChequeList list = List();
    const std::string before = Snapshot();
    try {
      list.Drawn(c.entry);
      ADD_FAILURE() << "drawn";
    } catch (const UserError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
    EXPECT_EQ(Snapshot(), before);
  }
  OutgoingChequeList no_right = List(false);
  EXPECT_FALSE(no_right.CanDraw());
}

class CarriedOverTest : public ChequeFixture {
 protected:
  // A blank entry dated 2025-12-20, before the first period, filled with what a carried-over
  // incoming cheque needs.
  static CarriedOverIncoming In(const char* number, const char* amount) {
    CarriedOverIncoming e = IncomingCarriedOver::Blank(Date(2025, 12, 20));
    e.nogiro = number;
    e.nilaigiro = D(amount);
    e.pemilik = "Owner";
    e.custid = "C1";
    e.giroacccode = "1290";
    return e;
  }
  static CarriedOverOutgoing Out(const char* number, const char* amount) {
    CarriedOverOutgoing e = OutgoingCarriedOver::Blank(Date(2025, 12, 20));
    e.nogiro = number;
    e.nilaigiro = D(amount);
    e.suppid = "V1";
    e.kepada = "Vendor";
    e.bankgiro = "1201";
    e.giroacccode = "2290";
    return e;
  }
};

// Carried-over cheques are stored outstanding with islastprd 1 and their number as nobukti. They
// build the 1290 opening balance without journals: 100 + 250 = 350, then editing L-1 to 150 makes
// 400, then deleting L-2 leaves 150.
TEST_F(CarriedOverTest, IncomingChequesMakeTheOpeningBalance) {
  IncomingCarriedOver lama(Cash(), Prompts());
  ASSERT_TRUE(lama.Available());
  lama.Enter(In("L-1", "100"));
  lama.Enter(In("L-2", "250"));
  EXPECT_EQ(OpeningBalance("1290"), D("350"));
  const Result stored = Db().Query("select * from giroin where nogiro='L-1'");
  EXPECT_EQ(stored.First().Int("islastprd"), 1);
  EXPECT_EQ(stored.First().Text("nobukti"), "L-1");
  EXPECT_EQ(stored.First().Text("currency"), "IDR");
  EXPECT_EQ(stored.First().Text("status"), "N");

  CarriedOverIncoming e;
  ASSERT_TRUE(lama.Open("L-1", e));
  e.nilaigiro = D("150");
  lama.Save("L-1", e);
  EXPECT_EQ(OpeningBalance("1290"), D("400"));
  Prompts().Answers({Answer::Yes});
  EXPECT_TRUE(lama.Delete("L-2"));
  EXPECT_EQ(OpeningBalance("1290"), D("150"));
  EXPECT_EQ(Count("gljrl"), 0);

  // A cheque taken on a voucher is not carried over: the error box, nothing changes.
  Received("G-1", "70");
  EXPECT_FALSE(lama.Open("G-1", e));
  EXPECT_EQ(Prompts().Log().back().text, kCannotEditCheque);
  EXPECT_EQ(Prompts().Log().back().caption, "error");
  EXPECT_FALSE(lama.Delete("G-1"));
  EXPECT_EQ(Count("giroin"), 2);
}

TEST_F(CarriedOverTest, IncomingRefusals) {
  IncomingCarriedOver lama(Cash(), Prompts());
  lama.Enter(In("L-1", "100"));
  struct Case {
    const char* name;
    CarriedOverIncoming entry;
    std::string message;
  };
  // Dated 2026-01-01, the first day of the period, this cheque is not prior and is refused.
  CarriedOverIncoming in_period = In("L-2", "5");
  in_period.tglgiro = Date(2026, 1, 1);
  CarriedOverIncoming no_owner = In("L-2", "5");
  no_owner.pemilik = "";
  const Case cases[] = {
      {"no number", In(" ", "5"), IncomingChequeList::kNoChequeNumber},
      {"dated on the first day of the period", in_period, kNoPriorCheque},
      {"no amount", In("L-2", "0"), IncomingChequeList::kNoChequeAmount},
      {"no owner", no_owner, IncomingCarriedOver::kNoOwner},
      {"number used", In("L-1", "5"), kDuplicateCheque},
  };
  const std::string before = Snapshot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      lama.Enter(c.entry);
      ADD_FAILURE() << "entered";
    } catch (const UserError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
  EXPECT_EQ(Snapshot(), before);
}

// Outgoing cheques give a credit opening: 100 + 50 shows as -150. Saving LO-2 as LO-3 renames it,
// and deleting LO-1 leaves -50.
TEST_F(CarriedOverTest, OutgoingChequesMakeACreditOpeningBalance) {
  OutgoingCarriedOver lama(Cash(), Prompts());
  lama.Enter(Out("LO-1", "100"));
  lama.Enter(Out("LO-2", "50"));
  EXPECT_EQ(OpeningBalance("2290"), D("-150"));
  CarriedOverOutgoing e;
  ASSERT_TRUE(lama.Open("LO-2", e));
  EXPECT_EQ(e.bankgiro, "1201");
  e.nogiro = "LO-3";
  lama.Save("LO-2", e);
  EXPECT_EQ(Status("giroout", "LO-3"), "N");
  Prompts().Answers({Answer::Yes});
  EXPECT_TRUE(lama.Delete("LO-1"));
  EXPECT_EQ(OpeningBalance("2290"), D("-50"));

  CarriedOverOutgoing no_vendor = Out("LO-9", "5");
  no_vendor.suppid = "";
  EXPECT_THROW(lama.Enter(no_vendor), UserError);
  // With the issued-cheque account property emptied, entry is refused, and giroout keeps only
  // LO-3.
  SetPropertyValue(Db(), property::kChequeIssuedAccount, "");
  try {
    lama.Enter(Out("LO-9", "5"));
    ADD_FAILURE() << "entered";
  } catch (const UserError& e2) {
    EXPECT_STREQ(e2.what(), OutgoingCarriedOver::kNoIssuedAccount);
  }
  EXPECT_EQ(Count("giroout"), 1);
}

// Viewing period 2 while it is current makes carried-over entry unavailable. Enter and the opening
// routine then write nothing, so giroin stays empty and the 1290 opening is 0.
TEST_F(CarriedOverTest, OnlyInTheFirstPeriodWhileItIsCurrent) {
  company_->Main().State().viewed_period = 2;
  Db().Execute("update setup set curgen=2");
  Cash().ConnectCash();
  IncomingCarriedOver lama(Cash(), Prompts());
  EXPECT_FALSE(lama.Available());
  lama.Enter(In("L-1", "100"));
  SetIncomingChequeOpening(Cash());
  Db().Execute("update setup set curgen=1");
  EXPECT_EQ(Count("giroin"), 0);
  EXPECT_EQ(OpeningBalance("1290"), D("0"));
}

}  // namespace
}  // namespace tolvek::test
