// The reference tables: checks and their messages, defaults, terms ids, tax sums, accounts,
// keys, rights and the read-only session.
#include "ReferencesFixture.h"
#include "core/base/Errors.h"

namespace tolvek::test {
namespace {

struct CheckCase {
  RefTable table;
  std::vector<std::pair<const char*, const char*>> fields;
  const char* message;
};

// Cases run in order and each row starts fresh from NewRow, so a case carries only the fields
// needed to pass the earlier checks. For example, the second Tax case sets id so that the
// description check fails first. Within one table the order of the checks is therefore part of
// what is tested.
TEST_F(ReferencesTest, SaveChecksRaiseTheirMessagesInOrderAndWriteNothing) {
  const std::vector<CheckCase> cases = {
      {RefTable::Sales, {{"name", "Budi"}}, "please enter sales id !"},
      {RefTable::Sales, {{"id", "S1"}}, "please enter sales name !"},
      {RefTable::Area, {{"areaname", "North"}}, "please enter area code !"},
      {RefTable::Currency, {{"description", "Euro"}}, "please enter currency id !"},
      {RefTable::BsType, {}, "please enter business type !"},
      {RefTable::Tax, {{"uraian", "VAT"}}, "please enter tax code !"},
      {RefTable::Tax, {{"id", "PPN"}}, "please enter tax description !"},
      {RefTable::Tax,
       {{"id", "PPN"}, {"uraian", "VAT"}, {"pcttax", "-1"}},
       "please enter tax value !"},
      {RefTable::Tax,
       {{"id", "PPN"}, {"uraian", "VAT"}, {"xtax1", "10"}},
       "please enter purchase tax account !"},
      {RefTable::Tax,
       {{"id", "PPN"}, {"uraian", "VAT"}, {"xtax1", "10"}, {"purchacc", "1501"}},
       "please enter sales tax account !"},
      {RefTable::Tax,
       {{"id", "PPN"},
        {"uraian", "VAT"},
        {"xtax1", "10"},
        {"purchacc", "1501"},
        {"salesacc", "2301"},
        {"xtax2", "2"}},
       "please enter purchase tax account !"},
      {RefTable::Tax,
       {{"id", "PPN"},
        {"uraian", "VAT"},
        {"xtax1", "10"},
        {"purchacc", "1501"},
        {"salesacc", "2301"},
        {"xtax2", "2"},
        {"purch2acc", "1502"}},
       "please enter sales tax account !"},
      // A percentage outside 0..100 (11540 typed for 11.540) is refused.
      {RefTable::Tax,
       {{"id", "PPN"}, {"uraian", "VAT"}, {"xtax2", "11540"}, {"pcttax", "11540"}},
       References::kTaxRangeMessage},
      {RefTable::Tax,
       {{"id", "PPN"}, {"uraian", "VAT"}, {"xtax1", "100.01"}, {"pcttax", "100.01"}},
       References::kTaxRangeMessage},
      {RefTable::Tax,
       {{"id", "PPN"}, {"uraian", "VAT"}, {"xtax1", "-5"}, {"xtax2", "10"}, {"pcttax", "5"}},
       References::kTaxRangeMessage},
      {RefTable::SellingType, {{"saleacc", "4101"}}, "please enter selling type !"},
      {RefTable::SellingType, {{"id", "RETAIL"}}, "please enter sale account !"},
      {RefTable::SellingType,
       {{"id", "RETAIL"}, {"saleacc", "4101"}},
       "please enter sale return account !"},
      {RefTable::Terms, {}, "please enter terms of payment !"},
  };
  for (const CheckCase& c : cases) {
    RefRow row = Refs().NewRow(c.table);
    // Fields are assigned straight into the row rather than through SetField, so pcttax stays as
    // the case gives it instead of being summed from xtax1 and xtax2; the range cases set it to
    // match the components they give.
    for (const auto& [column, value] : c.fields) row[column] = value;
    // The row count is taken before the attempt and compared afterwards, which shows that a
    // refused save inserts nothing.
    const size_t before = Refs().Load(c.table).size();
    try {
      // nullopt as the original marks a new row; the edit tests below pass the stored row instead.
      Refs().Save(c.table, row, std::nullopt);
      // Reached only when Save returned instead of throwing.
      ADD_FAILURE() << "saved without " << c.message;
    } catch (const UserError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_EQ(Refs().Load(c.table).size(), before) << c.message;
  }
}

// NewRow fills the numeric columns with the string "0", so the three terms numbers concatenate to
// "000". Selling types start with tipe "2".
TEST_F(ReferencesTest, NewRowsGetTheirDefaults) {
  EXPECT_EQ(Refs().NewRow(RefTable::Sales)["iscashier"], "0");
  EXPECT_EQ(Refs().NewRow(RefTable::Currency)["currrate"], "0");
  EXPECT_EQ(Refs().NewRow(RefTable::Tax)["pcttax"], "0");
  RefRow terms = Refs().NewRow(RefTable::Terms);
  EXPECT_EQ(terms["netdue"] + terms["discday"] + terms["discpct"], "000");
  EXPECT_EQ(Refs().NewRow(RefTable::SellingType)["tipe"], "2");
}

TEST_F(ReferencesTest, TermsIdIsBuiltFromTheNumbersWithoutTrailingZeros) {
  const struct {
    const char *netdue, *discpct, *discday, *id;
  } cases[] = {{"30", "2", "10", "30/2/10"},
               {"7.5", "0", "0", "7.5/0/0"},
               {"30.0000", "2.50", "10.000", "30/2.5/10"},
               {"0.0001", "0", "1", "0.0001/0/1"},
               {"1000000", "0", "0", "1000000/0/0"}};
  // Each SetField on netdue, discpct or discday rebuilds termsid as netdue/discpct/discday, with
  // trailing zeros and a bare point dropped: "30.0000", "2.50" and "10.000" give "30/2.5/10".
  for (const auto& c : cases) {
    RefRow row = Fill(RefTable::Terms,
                      {{"netdue", c.netdue}, {"discpct", c.discpct}, {"discday", c.discday}});
    EXPECT_EQ(row["termsid"], c.id);
  }
  RefRow row = Fill(RefTable::Terms, {{"netdue", "30"}, {"discpct", "2"}, {"discday", "10"}});
  ASSERT_TRUE(Refs().Save(RefTable::Terms, row, std::nullopt));
  // The cast to double keeps the check independent of the columns' decimal places; 30, 2 and 10
  // stored under '30/2/10' show that the id and the numbers stay in step.
  EXPECT_EQ(One("select concat(cast(netdue as double),'|',cast(discpct as double),'|',cast(discday "
                "as double)) from deftop where termsid='30/2/10'"),
            "30|2|10");
}

// pcttax is recomputed as xtax1 + xtax2 on each change of either: 10, then 10 + 2.5 = 12.5, then
// back to 10 when xtax2 is 0.
TEST_F(ReferencesTest, TaxSumFollowsItsComponentsAndOnlyTheUsedPairOfAccountsIsNeeded) {
  RefRow tax = Fill(RefTable::Tax, {{"id", "PPN"}, {"uraian", "VAT"}, {"xtax1", "10"}});
  EXPECT_EQ(tax["pcttax"], "10");
  Refs().SetField(RefTable::Tax, tax, "xtax2", "2.5");
  EXPECT_EQ(tax["pcttax"], "12.5");
  Refs().SetField(RefTable::Tax, tax, "xtax2", "0");
  EXPECT_EQ(tax["pcttax"], "10");
  // A percentage cell emptied on the grid is 0 (it failed with 'not a number: ""').
  Refs().SetField(RefTable::Tax, tax, "xtax2", "2.5");
  // A blank cell is stored as "0", and the sum follows as 10 + 0.
  Refs().SetField(RefTable::Tax, tax, "xtax2", " ");
  EXPECT_EQ(tax["xtax2"], "0");
  EXPECT_EQ(tax["pcttax"], "10");
  // Only the first pair of accounts is given. Because xtax2 is 0, the save below succeeds without
  // sales2acc and purch2acc, which the check cases demand once xtax2 is non-zero.
  Refs().SetField(RefTable::Tax, tax, "salesacc", "2301");
  Refs().SetField(RefTable::Tax, tax, "purchacc", "1501");
  ASSERT_TRUE(Refs().Save(RefTable::Tax, tax, std::nullopt));
  // userid comes from State().user_id, which SetUp sets to "ADMIN".
  EXPECT_EQ(One("select concat(cast(pcttax as double),'|',cast(xtax1 as double),'|',cast(xtax2 as "
                "double),'|',userid) from tax where id='PPN'"),
            "10|10|0|ADMIN");
}

TEST_F(ReferencesTest, UnknownTaxAccountIsRefusedAsTheFieldChanges) {
  RefRow tax = Fill(RefTable::Tax, {{"id", "PPN"}, {"salesacc", "2301"}});
  // Each of the four tax account columns is looked up in glacc as it is set; 9999 is not among the
  // seeded accounts.
  for (const char* column : {"salesacc", "purchacc", "sales2acc", "purch2acc"}) {
    const std::string before = tax[column];
    try {
      Refs().SetField(RefTable::Tax, tax, column, "9999");
      ADD_FAILURE() << column;
    } catch (const UserError& e) {
      EXPECT_STREQ(e.what(), "account 9999 not found !");
    }
    // A refused value leaves the column as it was, e.g. salesacc stays "2301".
    EXPECT_EQ(tax[column], before);
  }
  // An account removed after it was chosen is refused on save as well.
  tax = Fill(RefTable::Tax, {{"id", "PPN"},
                             {"uraian", "VAT"},
                             {"xtax1", "10"},
                             {"salesacc", "2301"},
                             {"purchacc", "1501"}});
  // 1501 is removed after SetField accepted it; Save looks the accounts up again, so it throws.
  Db().Execute("delete from glacc where acccode='1501'");
  EXPECT_THROW(Refs().Save(RefTable::Tax, tax, std::nullopt), UserError);
  EXPECT_EQ(One("select id from tax"), "<none>");
}

TEST_F(ReferencesTest, ExistingKeyGetsAClearMessage) {
  RefRow area = Fill(RefTable::Area, {{"areacode", "NORTH"}});
  ASSERT_TRUE(Refs().Save(RefTable::Area, area, std::nullopt));
  RefRow again = Fill(RefTable::Area, {{"areacode", "north"}});
  EXPECT_THROW(
      {
        try {
          // Keys are compared without regard to case: "north" collides with the stored "NORTH",
          // and the message quotes the code as typed.
          Refs().Save(RefTable::Area, again, std::nullopt);
        } catch (const UserError& e) {
          EXPECT_STREQ(e.what(), "area code north already exists !");
          // Rethrown so that EXPECT_THROW sees the exception; the inner catch only checks its
          // text.
          throw;
        }
      },
      UserError);
  // Renaming onto another row's code is refused too; a change of case of one's own is not.
  RefRow south = Fill(RefTable::Area, {{"areacode", "SOUTH"}});
  ASSERT_TRUE(Refs().Save(RefTable::Area, south, std::nullopt));
  RefRow edited = Stored(RefTable::Area, "SOUTH");
  edited["areacode"] = "NORTH";
  // Passing the stored SOUTH row as the original makes this an edit; its new key NORTH belongs to
  // another row, so the save is refused.
  EXPECT_THROW(Refs().Save(RefTable::Area, edited, Stored(RefTable::Area, "SOUTH")), UserError);
  edited["areacode"] = "South";
  // "South" differs from the original "SOUTH" only in case, so it counts as the row's own key and
  // the save goes through.
  EXPECT_TRUE(Refs().Save(RefTable::Area, edited, Stored(RefTable::Area, "SOUTH")));
  // Selling types are keyed by id and type together.
  RefRow sell =
      Fill(RefTable::SellingType, {{"id", "RETAIL"}, {"saleacc", "4101"}, {"rsaleacc", "4102"}});
  ASSERT_TRUE(Refs().Save(RefTable::SellingType, sell, std::nullopt));
  // Changing tipe from the default "2" to "1" gives the new key (RETAIL, 1), so saving as new
  // succeeds once; the second save as new hits that same key.
  sell["tipe"] = "1";
  EXPECT_TRUE(Refs().Save(RefTable::SellingType, sell, std::nullopt));
  EXPECT_THROW(Refs().Save(RefTable::SellingType, sell, std::nullopt), UserError);
}

TEST_F(ReferencesTest, UserIdIsSetOnCreateAndOnSave) {
  RefRow area = Fill(RefTable::Area, {{"areacode", "NORTH"}});
  // A userid already in the row is overwritten on save by State().user_id.
  area["userid"] = "SOMEONE";
  ASSERT_TRUE(Refs().Save(RefTable::Area, area, std::nullopt));
  EXPECT_EQ(One("select userid from area"), "ADMIN");
  // Switching the user between saves shows that an edit writes the current user, not the one who
  // created the row.
  State().user_id = "CLERK";
  RefRow edited = Stored(RefTable::Area, "NORTH");
  edited["areaname"] = "North side";
  ASSERT_TRUE(Refs().Save(RefTable::Area, edited, Stored(RefTable::Area, "NORTH")));
  EXPECT_EQ(One("select concat(areaname,'|',userid) from area"), "North side|CLERK");
}

// Refusals here return false, without throwing and without a prompt; the empty prompt logs check
// that no message was shown.
TEST_F(ReferencesTest, RefusedRightsAndReadOnlySessionAbandonSilently) {
  Db().Execute("insert into area(areacode,areaname) values ('NORTH','North')");
  // Rights() reads granted_ on every call, so erasing a right here takes effect on the References
  // built in SetUp.
  granted_.erase("area:edit");
  RefRow edited = Stored(RefTable::Area, "NORTH");
  edited["areaname"] = "Changed";
  EXPECT_FALSE(Refs().Save(RefTable::Area, edited, Stored(RefTable::Area, "NORTH")));
  EXPECT_EQ(One("select areaname from area"), "North");
  // Allowed answers each action on its own: edit is gone while insert is still granted.
  EXPECT_FALSE(Refs().Allowed(RefTable::Area, RefAction::Edit));
  EXPECT_TRUE(Refs().Allowed(RefTable::Area, RefAction::Insert));
  granted_.erase("tax:ins");
  RefRow tax = Fill(RefTable::Tax, {{"id", "PPN"}, {"uraian", "VAT"}});
  EXPECT_FALSE(Refs().Save(RefTable::Tax, tax, std::nullopt));
  granted_.erase("currency:del");
  // USD has no users in this test, so only the missing currency:del right stops the delete; the
  // count stays at the two seeded currencies.
  EXPECT_FALSE(Refs().Delete(RefTable::Currency, Stored(RefTable::Currency, "USD")));
  EXPECT_EQ(One("select count(*) from currency"), "2");
  // Salesmen: only the edit is a rule of the table; terms have no rights at all.
  granted_.clear();
  RefRow sales = Fill(RefTable::Sales, {{"id", "S1"}, {"name", "Budi"}});
  EXPECT_TRUE(Refs().Save(RefTable::Sales, sales, std::nullopt));
  EXPECT_FALSE(Refs().Save(RefTable::Sales, sales, Stored(RefTable::Sales, "S1")));
  RefRow terms = Fill(RefTable::Terms, {{"netdue", "14"}});
  EXPECT_TRUE(Refs().Save(RefTable::Terms, terms, std::nullopt));
  EXPECT_TRUE(Prompts().Log().empty());

  // A past period: areas, currencies, taxes, business types and salesmen refuse everything.
  granted_ = {"area:ins", "area:edit", "area:del", "bstype:ins", "sales:edit", "sales:ins"};
  // viewed_period now differs from open_period, which SetUp set to 1.
  State().viewed_period = 2;
  RefRow area = Fill(RefTable::Area, {{"areacode", "SOUTH"}});
  EXPECT_FALSE(Refs().Save(RefTable::Area, area, std::nullopt));
  EXPECT_FALSE(Refs().Delete(RefTable::Area, Stored(RefTable::Area, "NORTH")));
  RefRow bstype = Fill(RefTable::BsType, {{"id", "RETAIL"}});
  EXPECT_FALSE(Refs().Save(RefTable::BsType, bstype, std::nullopt));
  // Allowed is false for the viewed period even though sales:edit is granted.
  EXPECT_FALSE(Refs().Allowed(RefTable::Sales, RefAction::Edit));
  // A count of 1 means SOUTH was not inserted and NORTH was not deleted.
  EXPECT_EQ(One("select count(*) from area"), "1");
  EXPECT_TRUE(Prompts().Log().empty());
}

TEST_F(ReferencesTest, CodTermsCannotBeEditedOrDeleted) {
  Db().Execute("insert into deftop(termsid) values ('C.O.D')");
  RefRow cod = Stored(RefTable::Terms, "C.O.D");
  // IsFixedRow is static and recognises the row from its content; the row was inserted directly
  // with termsid 'C.O.D'.
  EXPECT_TRUE(References::IsFixedRow(RefTable::Terms, cod));
  RefRow changed = cod;
  Refs().SetField(RefTable::Terms, changed, "netdue", "5");
  // Editing the fixed row returns false quietly, while deleting it throws with a reason.
  EXPECT_FALSE(Refs().Save(RefTable::Terms, changed, cod));
  try {
    Refs().Delete(RefTable::Terms, cod);
    ADD_FAILURE();
  } catch (const UserError& e) {
    // The message is kCodDeleteMessage followed by a second line giving the reason; the next test
    // shows the same constant leading the in-use message.
    EXPECT_EQ(std::string(e.what()),
              std::string(References::kCodDeleteMessage) +
                  "\nit is the terms every new customer, vendor and document starts on.");
  }
  EXPECT_EQ(One("select termsid from deftop"), "C.O.D");
}

TEST_F(ReferencesTest, TermsInUseRefuseDeletingWithTheReason) {
  Db().Execute("insert into deftop(termsid,netdue) values ('30/0/0',30),('60/0/0',60)");
  Db().Execute("insert into customer(id,termsid) values ('C1','30/0/0'),('C2','30/0/0')");
  try {
    // Two customers use 30/0/0, so the reason line counts them: "used by 2 customers."
    Refs().Delete(RefTable::Terms, Stored(RefTable::Terms, "30/0/0"));
    ADD_FAILURE() << "terms in use deleted";
  } catch (const UserError& e) {
    EXPECT_EQ(std::string(e.what()),
              std::string(References::kCodDeleteMessage) + "\nit is used by 2 customers.");
  }
  // 60/0/0 has no users, so it is deleted.
  EXPECT_TRUE(Refs().Delete(RefTable::Terms, Stored(RefTable::Terms, "60/0/0")));
  EXPECT_EQ(One("select group_concat(termsid) from deftop"), "30/0/0");
}

TEST_F(ReferencesTest, CurrencyDeletedWhileInUseIsRefused) {
  Db().Execute("insert into currency(currency,description) values ('EUR','Euro'),('SGD','S$')");
  Db().Execute("insert into vendor(id,currency) values ('V1','USD')");
  Db().Execute("insert into icslm(nofaktur,tipe,currency) values ('INV1','1','EUR')");
  const struct {
    const char* code;
    const char* message;
  } cases[] = {
      {"IDR", "currency IDR is the home currency, it cannot be deleted !"},
      {"USD", "currency USD is used by vendors, it cannot be deleted !"},
      {"EUR", "currency EUR is used by sales documents, it cannot be deleted !"},
  };
  // Each code meets a different rule: IDR is the home currency set through kLocalCurrency in
  // SetUp, USD is a vendor's currency, and EUR sits on an icslm row with tipe '1', which the
  // message calls a sales document.
  for (const auto& c : cases) {
    try {
      Refs().Delete(RefTable::Currency, Stored(RefTable::Currency, c.code));
      ADD_FAILURE() << c.code << " deleted";
    } catch (const UserError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  // SGD is used nowhere and is deleted; the three refused currencies remain.
  EXPECT_TRUE(Refs().Delete(RefTable::Currency, Stored(RefTable::Currency, "SGD")));
  EXPECT_EQ(One("select group_concat(currency order by currency) from currency"), "EUR,IDR,USD");
}

TEST_F(ReferencesTest, DeletingASalesmanAsksFirst) {
  Db().Execute("insert into sales(id,name,iscashier) values ('S1','Budi',0),('K1','Cashier',1)");
  // Load leaves out rows with iscashier 1, so Stored can find S1 but not K1.
  EXPECT_EQ(Refs().Load(RefTable::Sales).size(), 1u);  // cashiers are never listed
  // Answers are used in order: No for the first delete, Yes for the second.
  Prompts().Answers({Answer::No, Answer::Yes});
  EXPECT_FALSE(Refs().Delete(RefTable::Sales, Stored(RefTable::Sales, "S1")));
  EXPECT_EQ(One("select count(*) from sales"), "2");
  EXPECT_TRUE(Refs().Delete(RefTable::Sales, Stored(RefTable::Sales, "S1")));
  EXPECT_EQ(One("select group_concat(id) from sales"), "K1");
  // Each delete asked once, and the log keeps both the text and the caption of each question.
  ASSERT_EQ(Prompts().Log().size(), 2u);
  EXPECT_EQ(Prompts().Log()[0].text, References::kDeleteQuestion);
  EXPECT_EQ(Prompts().Log()[0].caption, "delete");
}

}  // namespace
}  // namespace tolvek::test
