/*
 * Loads the document list screens. Conditions renders the kind, filter and period into literal
 * SQL. BuildScratch turns that into a scratch table of paid sums per document number. Load then
 * joins the documents to that table to get paid, balance and percentage. The scratch name is
 * chosen once and reused on every refresh; Close drops the table, and the destructor calls Close.
 * The delete, edit and lock rules read the loaded rows by index, so they follow the last Load.
 */
#include "core/documents/DocumentList.h"

#include "core/base/Clock.h"
#include "core/base/Errors.h"
#include "core/database/Properties.h"
#include "core/db/Script.h"
#include "core/db/WorkstationKey.h"

namespace tolvek {

namespace {

// The column a "Filter By" choice compares with its text.
const char* FilterColumn(const std::string& choice) {
  // Any choice not named here, such as "<All>", gets no column, so no filter condition is added.
  if (choice == "Customer" || choice == "Vendor") return "c.name";
  if (choice == "Sales Person") return "s.name";
  if (choice == "Terms of Payment" || choice == "Term of Payment") return "m.termsid";
  if (choice == "Area") return "a.areaname";
  if (choice == "Currency") return "m.currency";
  if (choice == "User") return "m.userid";
  return nullptr;
}

}  // namespace

DocumentList::DocumentList(const DocumentKind& kind, DocumentData& docs) : kind_(kind), docs_(docs) {
  table_.columns = kind.list_columns();
  // A cost-centre property of 0 keeps the column shown. Otherwise the column is hidden unless the
  // property reads exactly "YES".
  if (kind.cost_centre_property != 0 && PropertyValue(docs.Db(), kind.cost_centre_property) != "YES") {
    for (TableColumn& column : table_.columns)
      if (column.name == "costctr") column.visible = false;
  }
}

const char* DocumentList::DocTable() const { return KindInfo(kind_.kind).table; }

DocumentList::~DocumentList() {
  try {
    Close();
  } catch (...) {
    // A table left behind is cleared with the workstation's scratch tables at logout.
  }
}

void DocumentList::Close() {
  // There is nothing to drop before the first refresh or once the connection is gone. Clearing the
  // name makes a second Close do nothing, and the next BuildScratch picks a fresh name.
  if (scratch_.empty() || !docs_.Connected()) return;
  BalanceBuilder(docs_.Db()).DropScratch(scratch_);
  scratch_.clear();
}

std::string DocumentList::Joins() const {
  const DocKindInfo& info = KindInfo(kind_.kind);
  std::string joins = std::string(" left join ") + info.party_table + " c on c.id=m." + info.party_column;
  // The area join goes through the party's areacode, so it has to follow the party join on c.
  if (kind_.has_sales) joins += " left join sales s on s.id=m.salesid left join area a on a.areacode=c.areacode";
  return joins;
}

// The columns of the list's rows that only one side has.
std::string DocumentList::SideColumns() const {
  std::string columns = std::string("m.") + KindInfo(kind_.kind).party_column + ", m." + kind_.module_flag;
  if (kind_.has_sales) columns += ", a.areaname, m.salesid, s.name as salesname";
  if (kind_.fixed_asset_read_only) columns += ", m.isfixedasset";
  return columns;
}

// The kind, filter and period conditions shared by the scratch table and the rows.
std::string DocumentList::Conditions(const ShowForRange& range) {
  Connection& db = docs_.Db();
  std::string conditions = db.Render("m.tipe=? and m.iscash=0", {std::string(KindInfo(kind_.kind).tipe)});
  const std::vector<std::string> choices = FilterChoices();
  // A choice index beyond the list adds no filter.
  if (FilterChoice() < choices.size()) {
    if (const char* column = FilterColumn(choices[FilterChoice()])) {
      conditions += db.Render(std::string(" and ") + column + "=?", {FilterValue()});
    }
  }
  return conditions + ShowForCondition(db, "m.tglfaktur", range, Clock::Today());
}

void DocumentList::BuildScratch(const std::string& conditions) {
  Connection& db = docs_.Db();
  // The name is made once per list. Later refreshes drop and recreate a table under the same name.
  if (scratch_.empty()) scratch_ = NewScratchTableName();
  StatementBatch batch;
  batch.Add(db.Render("drop table if exists ?", {Ident{scratch_}}));
  // Types D and K subtract, so 100 paid plus 30 of type D gives curpaid 70. tglbukti is the latest
  // voucher date. The same joins and conditions as the list keep the table to the listed
  // documents.
  batch.Add(db.Render(
      "create table ? select i.nofaktur, sum(i.paid*if(i.type=\"D\" or i.type=\"K\",-1,1)) as curpaid,"
      " max(kb.tglbukti) as tglbukti from invoice i left join kasbank kb on kb.becreff=i.becreff"
      " join ? m on m.nofaktur=i.nofaktur" + Joins() + " where kb.transtype in " +
          VoucherKindsSql(KindInfo(kind_.kind).side) + " and ? group by i.nofaktur",
      {Ident{scratch_}, Ident{DocTable()}, SqlFragment{conditions}}));
  // The group by leaves one row per nofaktur, so this key cannot collide. It indexes the left join
  // Load makes.
  batch.Add(db.Render("alter table ? add primary key (nofaktur)", {Ident{scratch_}}));
  batch.Run(db);
}

void DocumentList::Load() {
  table_.rows.clear();
  if (!FilterReady()) return;
  Connection& db = docs_.Db();
  const std::string conditions = Conditions(ShowForChoice());
  BuildScratch(conditions);
  // Documents with no scratch row, or no lastpaid, count those parts as 0 rather than null.
  const std::string paid = "(ifnull(m.lastpaid,0)+ifnull(p.curpaid,0))";
  // Example: jlhtotal 200 and paid 50 give a balance of 150 and pctlunas 25. A jlhtotal of 0 or
  // less shows 0 percent instead of dividing.
  const std::string statement =
      "select m.islocked, if(m.islocked=1,'Locked','') as lockmark, m.nofaktur, m.tglfaktur, c.name,"
      " m.terms, m.duedate, m.currency, m.jlhtotal, " + paid + " as amtpaid,"
      " m.jlhtotal-" + paid + " as ?,"
      " if(m.jlhtotal>0, " + paid + "*100/m.jlhtotal, 0) as pctlunas, p.tglbukti as lastdate, m.userid,"
      " m.becreff, m.costctr, " + SideColumns() +
      " from ? m left join ? p on p.nofaktur=m.nofaktur" + Joins() +
      " where ? order by m.tglfaktur, m.nofaktur";
  // The conditions are already rendered text, so they go in as a fragment and are not quoted
  // again.
  table_.AppendRows(db.Query(statement, {Ident{kind_.balance_column}, Ident{DocTable()}, Ident{scratch_},
                                         SqlFragment{conditions}}));
}

std::vector<std::string> DocumentList::FilterValues(size_t choice) {
  const std::vector<std::string> choices = FilterChoices();
  // A choice outside the list, or one with no column, offers no values.
  if (choice >= choices.size()) return {};
  const char* column = FilterColumn(choices[choice]);
  if (column == nullptr) return {};
  // Values come from every document of the kind, whatever the period. Empty texts are left out.
  const Result rows = docs_.Db().Query(
      std::string("select distinct ") + column + " as value from ? m" + Joins() +
          " where m.tipe=? and m.iscash=0 and " + column + "<>'' order by 1",
      {Ident{DocTable()}, std::string(KindInfo(kind_.kind).tipe)});
  std::vector<std::string> values;
  for (Row row : rows) values.push_back(row.Text(size_t{0}));
  return values;
}

void DocumentList::CheckDeletable(size_t row) {
  if (row >= table_.rows.size()) return;
  const CellValue& module = table_.rows[row][table_.RequireColumn(kind_.module_flag)];
  // Only a numeric flag equal to 1 passes. A null or any other value counts as another module's
  // document.
  if (!module.IsNumber() || module.Number() != Decimal::FromInt(1)) throw UserError(kind_.other_module_message);
}

void DocumentList::CheckEditable(size_t row) const {
  // Only kinds with fixed_asset_read_only select isfixedasset, so other kinds return before the
  // column lookup.
  if (!kind_.fixed_asset_read_only || row >= table_.rows.size()) return;
  const CellValue& fixed = table_.rows[row][table_.RequireColumn("isfixedasset")];
  if (fixed.IsNumber() && !fixed.Number().IsZero()) throw UserError(document_message::kFixedAsset);
}

void DocumentList::DeleteRow(size_t row) {
  const std::optional<RecordKey> key = RowKey(row);
  // Rows without a numeric key are skipped without a message.
  if (!key || !key->IsNumber()) return;
  // Another workstation may have locked it since the list was read.
  const Result now = docs_.Db().Query("select islocked, ? as module from ? where becreff=?",
                                      {Ident{kind_.module_flag}, Ident{DocTable()}, key->Number()});
  // A document that is gone or now locked is left alone without a message. The module check then
  // uses the current flag, not the loaded one.
  if (now.Empty() || now.First().Int("islocked") != 0) return;
  if (now.First().Int("module") != 1) throw UserError(kind_.other_module_message);
  docs_.DeleteDocument(kind_.kind, key->Number());
}

std::optional<LockTarget> DocumentList::LockTargetOf(size_t row) const {
  if (row >= table_.rows.size()) return std::nullopt;
  const CellValue& number = table_.rows[row][table_.RequireColumn("nofaktur")];
  // A non-text nofaktur cell yields an empty key.
  return LockTarget{DocTable(),
                    "tglfaktur",
                    {std::string("tipe=? and ") + kind_.module_flag + "=1", {std::string(KindInfo(kind_.kind).tipe)}},
                    number.IsText() ? number.Text() : std::string(),
                    "nofaktur",
                    {}};
}

}  // namespace tolvek
