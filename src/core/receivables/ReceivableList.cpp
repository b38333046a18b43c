/*
 * Lists the receivable invoices or credit notes held in icslm, with the column set chosen by kind
 * in the constructor. Load builds one condition text (tipe, non-cash, an optional filter column
 * and the date range). It then rebuilds a scratch table that sums voucher payments per invoice
 * number under that same condition. Finally it selects the documents left-joined to that table to
 * get paid, balance, percentage and last payment date. The scratch table name is kept across loads
 * and dropped by Close or the destructor. Deletion re-reads islocked and isarmodul from the
 * database rather than trusting the grid.
 */
#include "core/receivables/ReceivableList.h"

#include "core/base/Clock.h"
#include "core/base/Errors.h"
#include "core/db/Script.h"
#include "core/db/WorkstationKey.h"

namespace tolvek {

namespace {

// AppendRows matches columns to result columns by name. Each name here must therefore equal an
// alias in Load's select, or the cell stays empty. The hidden isarmodul is read by CheckDeletable,
// and nofaktur by LockTargetOf.
std::vector<TableColumn> InvoiceColumns() {
  return {TableColumn::Text("lockmark", "", 50),
          TableColumn::Number("islocked", "", 0, "0").Hidden(),
          TableColumn::DateColumn("tglfaktur", "Date", 80),
          TableColumn::Text("nofaktur", "Invoice#", 110),
          TableColumn::Text("name", "Customer", 180),
          TableColumn::Text("salesname", "Sales Person", 120),
          TableColumn::Text("areaname", "Area", 90),
          TableColumn::Text("costctr", "Cost Center", 80),
          TableColumn::Number("terms", "Terms", 50, "0"),
          TableColumn::DateColumn("duedate", "DueDate", 80),
          TableColumn::Text("currency", "Curr", 45),
          TableColumn::Number("jlhtotal", "Amount", 120).Summed(),
          TableColumn::Number("amtpaid", "Paid", 120).Summed(),
          TableColumn::Number("sisapiutang", "Balance", 120).Summed(),
          TableColumn::Number("pctlunas", "% Paid", 60, "0.00"),
          TableColumn::DateColumn("lastdate", "Paid Date", 80),
          TableColumn::Text("userid", "User", 70),
          TableColumn::Text("custid", "", 0).Hidden(),
          TableColumn::Text("salesid", "", 0).Hidden(),
          TableColumn::Number("isarmodul", "", 0, "0").Hidden(),
          TableColumn::Number("becreff", "", 0, "0").Hidden()};
}

// Credit notes show the paid figure as "Credit Amount" and keep the balance hidden. They have no
// area, terms, due date or percentage columns.
std::vector<TableColumn> CreditNoteColumns() {
  return {TableColumn::Text("lockmark", "", 50),
          TableColumn::Number("islocked", "", 0, "0").Hidden(),
          TableColumn::Text("nofaktur", "Invoice#", 110),
          TableColumn::DateColumn("tglfaktur", "Date", 80),
          TableColumn::Text("name", "Customer", 180),
          TableColumn::Text("salesname", "Sales Person", 120),
          TableColumn::Text("costctr", "Cost Center", 80),
          TableColumn::Text("currency", "Curr", 45),
          TableColumn::Number("jlhtotal", "Amount", 120).Summed(),
          TableColumn::Number("amtpaid", "Credit Amount", 120).Summed(),
          TableColumn::DateColumn("lastdate", "Date", 80),
          TableColumn::Text("userid", "User", 70),
          TableColumn::Text("custid", "", 0).Hidden(),
          TableColumn::Text("salesid", "", 0).Hidden(),
          TableColumn::Number("sisapiutang", "", 0).Hidden(),
          TableColumn::Number("isarmodul", "", 0, "0").Hidden(),
          TableColumn::Number("becreff", "", 0, "0").Hidden()};
}

// The column a "Filter By" choice compares with its text.
const char* FilterColumn(const std::string& choice) {
  // The choice is matched by its exact caption. "<All>" and any unknown caption give nullptr,
  // which means no filter condition. The c, s, a and m prefixes are the aliases set up by Joins
  // and the icslm m of each query.
  if (choice == "Customer") return "c.name";
  if (choice == "Sales Person") return "s.name";
  if (choice == "Terms of Payment") return "m.termsid";
  if (choice == "Area") return "a.areaname";
  if (choice == "Currency") return "m.currency";
  if (choice == "User") return "m.userid";
  return nullptr;
}

}  // namespace

ReceivableList::ReceivableList(const DocumentKind& kind, DocumentData& docs) : kind_(kind), docs_(docs) {
  // Any kind other than Invoice gets the credit note columns.
  table_.columns = kind.kind == DocKind::Invoice ? InvoiceColumns() : CreditNoteColumns();
}

ReceivableList::~ReceivableList() {
  // Close may throw. The exception is swallowed because a destructor must not throw.
  try {
    Close();
  } catch (...) {
    // A table left behind is cleared with the workstation's scratch tables at logout.
  }
}

void ReceivableList::Close() {
  // scratch_ is cleared only after the drop succeeds, so a failed drop leaves the name for a later
  // Close.
  if (scratch_.empty() || !docs_.Connected()) return;
  BalanceBuilder(docs_.Db()).DropScratch(scratch_);
  scratch_.clear();
}

std::string ReceivableList::Joins() const {
  // The left joins keep documents that have no customer, sales person or area row. The area is
  // reached through the customer's areacode.
  return " left join customer c on c.id=m.custid left join sales s on s.id=m.salesid"
         " left join area a on a.areacode=c.areacode";
}

// The kind, filter and period conditions shared by the scratch table and the rows.
std::string ReceivableList::Conditions(const ShowForRange& range) {
  Connection& db = docs_.Db();
  // iscash=0 keeps cash documents out of the list.
  std::string conditions = db.Render("m.tipe=? and m.iscash=0", {std::string(KindInfo(kind_.kind).tipe)});
  const std::vector<std::string> choices = FilterChoices();
  // The filter applies only when the choice index is in range and maps to a column.
  if (FilterChoice() < choices.size()) {
    if (const char* column = FilterColumn(choices[FilterChoice()])) {
      conditions += db.Render(std::string(" and ") + column + "=?", {FilterValue()});
    }
  }
  return conditions + ShowForCondition(db, "m.tglfaktur", range, Clock::Today());
}

void ReceivableList::BuildScratch(const std::string& conditions) {
  Connection& db = docs_.Db();
  // The name is created once per list and reused. Dropping it first makes every Load start from an
  // empty table.
  if (scratch_.empty()) scratch_ = NewScratchTableName();
  StatementBatch batch;
  batch.Add(db.Render("drop table if exists ?", {Ident{scratch_}}));
  batch.Add(db.Render(
      "create table ? select i.nofaktur, sum(i.paid*if(i.type=\"D\" or i.type=\"K\",-1,1)) as curpaid,"
      " max(kb.tglbukti) as tglbukti from invoice i left join kasbank kb on kb.becreff=i.becreff"
      " join icslm m on m.nofaktur=i.nofaktur" + Joins() + " where kb.transtype in " +
          VoucherKindsSql(DocSide::Receivable) + " and ? group by i.nofaktur",
      {Ident{scratch_}, SqlFragment{conditions}}));
  // group by gives one row per nofaktur. The key makes it unique and indexed for the join in Load.
  batch.Add(db.Render("alter table ? add primary key (nofaktur)", {Ident{scratch_}}));
  batch.Run(db);
}

void ReceivableList::Load() {
  table_.rows.clear();
  // Rows are cleared first, so a filter that is not ready shows an empty list.
  if (!FilterReady()) return;
  Connection& db = docs_.Db();
  const std::string conditions = Conditions(ShowForChoice());
  BuildScratch(conditions);
  // Paid combines lastpaid stored on the document with the scratch sum, and ifnull turns a missing
  // sum into 0. For example, a total of 1000 with lastpaid 200 and curpaid 300 gives 500 paid, 500
  // balance and 50 % paid. A total of 0 or less shows 0 %.
  const std::string paid = "(ifnull(m.lastpaid,0)+ifnull(p.curpaid,0))";
  const std::string statement =
      "select m.islocked, if(m.islocked=1,'Locked','') as lockmark, m.nofaktur, m.tglfaktur, m.custid, c.name,"
      " a.areaname, m.salesid, m.terms, m.duedate, m.currency, m.jlhtotal, " + paid + " as amtpaid,"
      " m.jlhtotal-" + paid + " as sisapiutang,"
      " if(m.jlhtotal>0, " + paid + "*100/m.jlhtotal, 0) as pctlunas, p.tglbukti as lastdate, m.userid,"
      " m.becreff, m.isarmodul, s.name as salesname, m.costctr"
      " from icslm m left join ? p on p.nofaktur=m.nofaktur" + Joins() +
      " where ? order by m.tglfaktur, m.nofaktur";
  // The same condition text goes into both statements, so the scratch sums cover exactly the
  // listed documents.
  table_.AppendRows(db.Query(statement, {Ident{scratch_}, SqlFragment{conditions}}));
}

// Returns the distinct non-empty values of the chosen column among this kind's non-cash documents,
// sorted, regardless of the date range. An out-of-range choice or "<All>" gives none.
std::vector<std::string> ReceivableList::FilterValues(size_t choice) {
  const std::vector<std::string> choices = FilterChoices();
  if (choice >= choices.size()) return {};
  const char* column = FilterColumn(choices[choice]);
  if (column == nullptr) return {};
  const Result rows = docs_.Db().Query(
      std::string("select distinct ") + column + " as value from icslm m" + Joins() +
          " where m.tipe=? and m.iscash=0 and " + column + "<>'' order by 1",
      {std::string(KindInfo(kind_.kind).tipe)});
  std::vector<std::string> values;
  for (Row row : rows) values.push_back(row.Text(size_t{0}));
  return values;
}

void ReceivableList::CheckDeletable(size_t row) {
  // A row out of range passes. A row whose isarmodul is empty or not 1 belongs to another module
  // and throws.
  if (row >= table_.rows.size()) return;
  const CellValue& module = table_.rows[row][table_.RequireColumn("isarmodul")];
  if (!module.IsNumber() || module.Number() != Decimal::FromInt(1)) throw UserError(kind_.other_module_message);
}

void ReceivableList::DeleteRow(size_t row) {
  const std::optional<RecordKey> key = RowKey(row);
  // A locked or vanished document is skipped silently. A document of another module throws.
  if (!key || !key->IsNumber()) return;
  // Another workstation may have locked it since the list was read.
  const Result now = docs_.Db().Query("select islocked, isarmodul from icslm where becreff=?", {key->Number()});
  if (now.Empty() || now.First().Int("islocked") != 0) return;
  if (now.First().Int("isarmodul") != 1) throw UserError(kind_.other_module_message);
  docs_.DeleteDocument(kind_.kind, key->Number());
}

std::optional<LockTarget> ReceivableList::LockTargetOf(size_t row) const {
  if (row >= table_.rows.size()) return std::nullopt;
  const CellValue& number = table_.rows[row][table_.RequireColumn("nofaktur")];
  // The condition limits locking to this kind's documents of this module. A row whose number is
  // not text gives an empty number.
  return LockTarget{"icslm",
                    "tglfaktur",
                    {"tipe=? and isarmodul=1", {std::string(KindInfo(kind_.kind).tipe)}},
                    number.IsText() ? number.Text() : std::string(),
                    "nofaktur",
                    {}};
}

}  // namespace tolvek
