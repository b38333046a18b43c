/*
 * Backs the customer list. Load builds the balance scratch tables, reads every row from them and
 * drops the tables on leaving. BalanceTables ties that build and drop to one scope, so an
 * exception during the query still drops them. DeleteRow rebuilds the balances for the one
 * customer before letting DocumentData delete it. The import helpers supply the column map and the
 * statements run after an import.
 */
#include "core/receivables/CustomerList.h"

#include "core/base/Errors.h"
#include "core/database/Properties.h"
#include "core/receivables/CustomerEntry.h"

namespace tolvek {

namespace {

// Drops the balance tables when the scope ends, a failed read included.
class BalanceTables {
 public:
  // builder_ is declared before base_, so it is constructed first and can build the tables whose
  // base name base_ keeps.
  BalanceTables(Connection& db, const std::string& custid) : builder_(db), base_(builder_.BuildCustomerBalances(custid)) {}
  ~BalanceTables() {
    // A destructor must not throw, so any error while dropping is swallowed.
    try {
      builder_.DropBalanceTables(base_);
    } catch (...) {
      // A table left behind goes with the workstation's scratch tables at logout.
    }
  }
  // Not copyable, because a copy would drop the same tables a second time.
  BalanceTables(const BalanceTables&) = delete;
  BalanceTables& operator=(const BalanceTables&) = delete;
  const std::string& Base() const { return base_; }

 private:
  BalanceBuilder builder_;
  std::string base_;
};

}  // namespace

CustomerList::CustomerList(DocumentData& docs) : docs_(docs) {
  table_.columns = {
      TableColumn::Text("id", "Customer", 90),
      TableColumn::Text("name", "Customer's Name", 200),
      TableColumn::Text("address", "Address", 200),
      TableColumn::Text("areaname", "Area", 100),
      TableColumn::Text("salesname", "Sales Person", 120),
      TableColumn::Text("currency", "Currency", 60),
      TableColumn::Number("curbal", "Balance", 120),
      TableColumn::Number("dpbal", "D/P Balance", 110),
      TableColumn::Text("phone", "phone", 100),
      TableColumn::Text("termsid", "Terms", 70),
      TableColumn::Text("acccode", "A/R Acc", 80),
      TableColumn::Text("dpacc", "DownPymnt Acc", 90),
      TableColumn::Text("taxcode", "Tax", 60),
      TableColumn::Text("implicit", "Tax Incl", 60),
      TableColumn::Text("userid", "User", 80),
      TableColumn::Text("areacode", "areacode").Hidden(),
      TableColumn::Text("becreff", "becreff").Hidden(),
      TableColumn::Number("initbal", "initbal").Hidden(),
      TableColumn::Number("salebal", "salebal").Hidden(),
      TableColumn::Number("paidbal", "paidbal").Hidden(),
  };
}

void CustomerList::Load() {
  Connection& db = docs_.Db();
  // Built with an empty id here, whereas DeleteRow passes one customer's id.
  BalanceTables balances(db, {});
  const Result rows = db.Query(
      "select id, name, currency, areacode, phone, userid, becreff, address, acccode, dpacc, taxcode, implicit, "
      "areaname, salesname, termsid, curbal, dpbal, initbal, salebal, paidbal from ? order by id",
      {Ident{balances.Base()}});
  // Rows are replaced, not added to, on every load.
  table_.rows.clear();
  table_.AppendRows(rows);
}

std::optional<RecordKey> CustomerList::RowKey(size_t row) const {
  if (row >= table_.rows.size()) return std::nullopt;
  const CellValue& cell = table_.rows[row][table_.RequireColumn("id")];
  // A row whose id cell is not text has no key, so DeleteRow does nothing for it.
  if (!cell.IsText()) return std::nullopt;
  return RecordKey(cell.Text());
}

void CustomerList::DeleteRow(size_t row) {
  const std::optional<RecordKey> key = RowKey(row);
  if (!key) return;
  const std::string id = key->Code();
  {
    // Read again: another workstation may have entered a document since the list was read.
    Connection& db = docs_.Db();
    BalanceTables balances(db, id);
    const Result r =
        db.Query("select initbal, salebal, paidbal, curbal from ? where id=?", {Ident{balances.Base()}, id});
    if (!r.Empty()) {
      for (const char* column : {"initbal", "salebal", "paidbal", "curbal"}) {
        // A NULL balance counts as zero. Any non-zero one of the four refuses the delete, and a
        // customer missing from the rebuilt tables passes the check.
        if (!r.First().IsNull(column) && !r.First().Dec(column).IsZero())
          throw UserError(customer_message::kUnableToDelete);
      }
    }
  }
  // The customer may have gone since the list was read; in that case nothing is deleted.
  if (docs_.OpenCustomer(id).Empty()) return;
  docs_.DeleteCustomer(id);
}

// True only when the customer table has no row at all.
bool CustomerList::OffersImport() { return docs_.Db().Query("select id from customer limit 1").Empty(); }

std::vector<ImportColumn> CustomerImportColumns(DocumentData& docs, const std::string& user_id) {
  Connection& db = docs.Db();
  // These two properties' values become the defaults of the receivable and down-payment account
  // columns.
  const std::string receivable = PropertyValue(db, 7507);
  const std::string down_payment = PropertyValue(db, 7508);
  // fieldname, datatype (1 text, 2 number), default, required, caption
  return {
      {"id", 1, "", 1, "customer id"},
      {"name", 1, "", 1, "customer name"},
      {"address", 1, "", 0, "customer address"},
      {"city", 1, "", 0, "city"},
      {"state", 1, "", 0, "state"},
      {"country", 1, "", 0, "country"},
      {"phone", 1, "", 0, "phone"},
      {"fax", 1, "", 0, "fax no."},
      {"areacode", 1, "", 0, "area"},
      {"business", 1, "", 0, "business type"},
      {"salesid", 1, "", 0, "sales rep."},
      {"acccode", 1, receivable, 0, "receivable account"},
      {"dpacc", 1, down_payment, 0, "prepaid account"},
      {"pricetype", 1, "1", 0, "selling price category"},
      {"currency", 1, docs.HomeCurrency(), 0, "currency"},
      {"mbshipno", 1, "", 0, "membership no."},
      {"plafon", 2, "0", 0, "credit limit"},
      {"overdue", 2, "0", 0, "overdue"},
      {"bank_ac", 1, "", 0, "bank account"},
      {"bank_acname", 1, "", 0, "bank account name"},
      {"bank_name", 1, "", 0, "bank name"},
      {"userid", 1, user_id, 0, "user"},
  };
}

void FinishCustomerImport(Connection& db) {
  // Record numbers are copied from dummyfld for every customer, not only for imported rows.
  db.Execute("update customer set becreff=dummyfld");
  // The upper-casing also covers every row in the table.
  db.Execute(
      "update customer set id=upper(id), name=upper(name), acccode=upper(acccode), salesid=upper(salesid), "
      "areacode=upper(areacode)");
}

}  // namespace tolvek
