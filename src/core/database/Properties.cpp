/*
 * Holds the built-in list of numbered company properties, each with a label and a default value,
 * and reads and writes them in the myproperties table. SeedProperties adds the whole list in one
 * insert that keeps any row already present. The default goes into strdesc and the label into
 * strvalue. The readers return strdesc upper-cased, with empty text for an id that has no row.
 * CurrencyRate builds on the local-currency property and the currency table to give a conversion
 * rate.
 */
#include "core/database/Properties.h"

#include <iterator>

#include "core/base/Errors.h"
#include "core/base/Text.h"

namespace tolvek {

namespace {

// Switches default to "NO"; accounts, texts and prefixes to empty text.
constexpr DefaultProperty kDefaults[] = {
    // accounts
    {7500, "inventory account", ""},
    {7501, "cogs account", ""},
    {7502, "sales account", ""},
    {7503, "sales return account", ""},
    {7504, "sales discount account", ""},
    {7505, "payable account", ""},
    {7506, "downpayment of purchase account", ""},
    {7507, "receivable account", ""},
    {7508, "downpayment of sales account", ""},
    {7509, "expense account", ""},
    {7510, "income account", ""},
    {7511, "rate exchange - expense", ""},
    {7512, "rate exchange - income", ""},
    {7513, "cheque receipt account", ""},
    {7514, "cheque issued account", ""},
    {7516, "purchase discount", ""},
    // inventory and sales
    {8001, "round purchase invoice value", "NO"},
    {8002, "gl account of rounding purchase invoice value", ""},
    {8003, "auto update purchase price as inventory price", "NO"},
    {8004, "update with nett purchase price", "1"},
    {8101, "unable sell item when item balance is not enough", "YES"},
    {8125, "show warning for not available items", "YES"},
    {8102, "round sales invoice value", "NO"},
    {8103, "gl account of rounding sales invoice value", ""},
    {8104, "sales type", "0"},
    {8105, "local currency", "usd"},
    {8106, "use multi discount function", "NO"},
    {8107, "use profit center", "NO"},
    {8108, "control item serial number", "NO"},
    {8109, "unique serial number", "NO"},
    {8124, "control item expired date", "NO"},
    {8110, "activate warranty controller module", "NO"},
    {8111, "activate manufacturing module", "NO"},
    {8112, "activate consignment module", "NO"},
    {8113, "activate fixed assets module", "NO"},
    {8114, "use 2 level item units", "NO"},
    {8115, "item small unit", ""},
    {8116, "item large unit", ""},
    {8117, "item standard unit", ""},
    {8118, "item standard packing", "1"},
    {8119, "allow to open invoice designer", "NO"},
    {8120, "do not sell item below purchase price", "NO"},
    {8121, "show total qty in inventory transaction report", "NO"},
    {8123, "fraction digits", "2"},
    // numbering
    {9000, "auto number - purchase order", "NO"},
    {9001, "prefix of purchase order number", ""},
    {9002, "auto number - purchase invoice", "NO"},
    {9003, "prefix of purchase invoice number", ""},
    {9004, "auto number - purchase return", "NO"},
    {9005, "prefix of purchase return number", ""},
    {9006, "auto number - sales order", "NO"},
    {9007, "prefix of sales order number", ""},
    {9008, "auto number - sales invoice", "NO"},
    {9009, "prefix of sales invoice number", ""},
    {9010, "auto number - delivery", "NO"},
    {9011, "prefix of delivery number", ""},
    {9012, "auto number - sales return", "NO"},
    {9013, "prefix of sales return number", ""},
    {9014, "auto number - pkcing delivery", "NO"},
    {9015, "prefix of picking delivery number", ""},
    {9016, "auto number - adjustment", "NO"},
    {9017, "prefix of adjustment number", ""},
    {9018, "auto number - item transfer", "NO"},
    {9019, "prefix of item transfer number", ""},
    {9020, "auto number - assembling", "NO"},
    {9021, "prefix of assembling number", ""},
    {9022, "auto number - material use for manufacturing", "NO"},
    {9023, "prefix of material use for manufacturing", ""},
    {9024, "auto number - manufacturing receipt", "NO"},
    {9025, "prefix of manufacturing receipt number", ""},
    {9026, "auto number - manufacturing order", "NO"},
    {9027, "prefix of manufacturing order number", ""},
    {9028, "auto number - invoice receipt", "NO"},
    {9029, "prefix of invoice receipt", ""},
    {9114, "auto number - service delivery to customer", "NO"},
    {9115, "prefix of service delivery to customer", ""},
    {9116, "auto number - service delivery to vendor", "NO"},
    {9117, "prefix of service delivery to vendor", ""},
    {9100, "auto number - consignment", "NO"},
    {9101, "prefix of consignment number", ""},
    {9102, "auto number - consignment return", "NO"},
    {9103, "prefix of consignment return number", ""},
    {9104, "auto number - purchasing of fixed asset", "NO"},
    {9105, "prefix of fa purchasing number", ""},
    {9106, "auto number - disposal of fixed asset", "NO"},
    {9107, "prefix of fa disposal number", ""},
    {9108, "auto number - customer warranty claim", "NO"},
    {9109, "prefix of customer warranty claim number", ""},
    {9110, "auto number - vendor warranty claim", "NO"},
    {9111, "prefix of vendor warranty claim number", ""},
    {9112, "auto number - warranty claim replacement", "NO"},
    {9113, "prefix of warranty claim return replacement number", ""},
    {9200, "auto number - cash receipt", "NO"},
    {9201, "prefix of cash receipt number", ""},
    {9202, "auto number - cash payment", "NO"},
    {9203, "prefix of cash payment number", ""},
    {9204, "auto number - bank receipt", "NO"},
    {9205, "prefix of bank receipt number", ""},
    {9206, "auto number - bank payment", "NO"},
    {9207, "prefix of bank payment number", ""},
    {9208, "auto number - cheque receipt", "NO"},
    {9209, "prefix of cheque receipt number", ""},
    {9210, "auto number - cheque payment", "NO"},
    {9211, "prefix of cheque payment number", ""},
    {9212, "auto number - material use", "NO"},
    {9213, "prefix of material use", ""},
    {9400, "rule of auto number", "0"},
    {9401, "auto number start from", "1"},
    {9402, "digits of auto number", "5"},
    {9250, "fixed prefix purchase order", "YES"},
    {9251, "fixed prefix purchase invoice", "YES"},
    {9252, "fixed prefix purchase return", "YES"},
    {9253, "fixed prefix sales order", "YES"},
    {9254, "fixed prefix sales invoice", "YES"},
    {9255, "fixed prefix delivery", "YES"},
    {9256, "fixed prefix sales return", "YES"},
    {9257, "fixed prefix adjustment", "YES"},
    {9258, "fixed prefix transfer", "YES"},
    {9259, "fixed prefix assembling", "YES"},
    {9276, "fixed prefix manufacturing", "YES"},
    {9260, "fixed prefix consignment", "YES"},
    {9261, "fixed prefix consignment return", "YES"},
    {9262, "fixed prefix fixed asset purchase", "YES"},
    {9263, "fixed prefix fixed asset disposal", "YES"},
    {9264, "fixed prefix warranty claim", "YES"},
    {9265, "fixed prefix warranty claim return", "YES"},
    {9266, "fixed prefix parts use", "YES"},
    {9267, "fixed prefix cash receipt", "YES"},
    {9268, "fixed prefix cash payment", "YES"},
    {9269, "fixed prefix bank receipt", "YES"},
    {9270, "fixed prefix bank payment", "YES"},
    {9271, "fixed prefix cheque receipt", "YES"},
    {9272, "fixed prefix cheque payment", "YES"},
    {9273, "fixed prefix material use", "YES"},
    {9275, "fixed prefix material use", "YES"},
    // company
    {8500, "single company", "YES"},
    {8501, "main company", "YES"},
    {8502, "sub company id", ""},
    // custom labels
    {1000, "custom label field 1", ""},
    {1001, "enable custom label field 1", "NO"},
    {1002, "custom label field 2", ""},
    {1003, "enable custom label field 2", "NO"},
    {1004, "custom label field 3", ""},
    {1005, "enable custom label field 3", "NO"},
    {1006, "custom label field 4", ""},
    {1007, "enable custom label field 4", "NO"},
    {1008, "custom label field 5", ""},
    {1009, "enable custom label field 5", "NO"},
    // printing
    {1500, "print batch transaction", "NO"},
    {1501, "prevent reprint", "NO"},
    {1502, "sales order", "NO"},
    {1503, "sales invoice", "NO"},
    {1504, "sales return", "NO"},
    {1505, "sales delivery", "NO"},
    {1506, "picking delivery", "NO"},
    {1507, "purchase order", "NO"},
    {1508, "purchase invoice", "NO"},
    {1509, "purchase return", "NO"},
    {1510, "item transfer", "NO"},
    {1511, "adjustment", "NO"},
    {1512, "credit note", "NO"},
    {1513, "receive item", "NO"},
    {1520, "cash voucher", "NO"},
    {1521, "bank voucher", "NO"},
    {1522, "cheque voucher", "NO"},
    {1530, "consignment", "NO"},
    {1531, "consignment return", "NO"},
    {1532, "service order", "NO"},
    {1533, "service return", "NO"},
    {1534, "service delivery to customer", "NO"},
    {1535, "service delivery to vendor", "NO"},
    {1540, "manu order", "NO"},
    {1541, "assembling", "NO"},
    {1542, "manu receipt", "NO"},
    {1543, "part/material use", "NO"},
    {1590, "use pin to reprint transaction", "NO"},
    {1591, "automatically refresh list", "NO"},
    // point of sale
    {2000, "activate point of sale function", "NO"},
    {2001, "default customer", ""},
    {2002, "default cashbook", ""},
    {2003, "default initial balance", "0"},
    {2004, "inventory location", ""},
    {2050, "p.o.s sales account", ""},
    {2051, "p.o.s discount account", ""},
    {2052, "p.o.s sales return account", ""},
    // proxy
    {500, "use proxy server", "NO"},
    {501, "proxy server name", ""},
    {502, "proxy user name", ""},
    {503, "proxy password", ""},
    {504, "proxy server port", ""},
};

}  // namespace

const std::vector<DefaultProperty>& DefaultProperties() {
  // Built once, on first use, from the constant array. The reference stays valid for the rest of
  // the program and keeps the array's order.
  static const std::vector<DefaultProperty> defaults(std::begin(kDefaults), std::end(kDefaults));
  return defaults;
}

void SeedProperties(Connection& db) {
  // One statement for the whole list: "insert ignore" leaves every existing row as it is.
  std::string statement = "insert ignore into myproperties(id,strvalue,strdesc) values ";
  // There are three arguments per property, in the column order of the statement: the id, the
  // label into strvalue and the default value into strdesc.
  std::vector<SqlArg> args;
  args.reserve(DefaultProperties().size() * 3);
  bool first = true;
  for (const DefaultProperty& p : DefaultProperties()) {
    // The placeholders are joined as "(?,?,?),(?,?,?)...", so the whole list goes to the server as
    // a single statement.
    statement += first ? "(?,?,?)" : ",(?,?,?)";
    first = false;
    args.emplace_back(p.id);
    args.emplace_back(p.label);
    args.emplace_back(p.value);
  }
  db.Execute(statement, args);
}

// Reads the value column strdesc, not the label. A missing row gives empty text. The result is
// upper-cased, so callers compare against texts such as "YES", and a stored "usd" reads as "USD".
std::string PropertyValue(Connection& db, unsigned id) {
  Result r = db.Query("select strdesc from myproperties where id=?", {id});
  if (r.Empty()) return {};
  return ToUpper(r.First().Text("strdesc"));
}

std::vector<std::string> PropertyValues(Connection& db, const std::vector<unsigned>& ids) {
  // The results line up with ids by position; an id with no row keeps its empty text.
  std::vector<std::string> values(ids.size());
  // An empty request returns without a query, which would otherwise render an empty in() list.
  if (ids.empty()) return values;
  std::string list;
  // Each id is rendered on its own and the joined text is passed as a fragment, giving for example
  // "in (8500,8502)".
  for (unsigned id : ids) list += (list.empty() ? "" : ",") + db.Render("?", {id});
  const Result r = db.Query("select id, strdesc from myproperties where id in (?)", {SqlFragment{list}});
  // Rows arrive in whatever order the server returns them; each value is placed only by its id
  // match, not by row order.
  for (Row row : r) {
    // Every position is compared, so an id requested twice gets its value in both places.
    for (size_t i = 0; i < ids.size(); ++i) {
      if (row.Int("id") == static_cast<int64_t>(ids[i])) values[i] = ToUpper(row.Text("strdesc"));
    }
  }
  return values;
}

// Only updates an existing row; when the id has no row, nothing is written. The value is stored as
// given, and PropertyValue returns it upper-cased.
void SetPropertyValue(Connection& db, unsigned id, const std::string& value) {
  db.Execute("update myproperties set strdesc=? where id=?", {value, id});
}

// Upper-cased like every property value, so it compares directly with the upper-cased code in
// CurrencyRate.
std::string LocalCurrency(Connection& db) { return PropertyValue(db, property::kLocalCurrency); }

Decimal CurrencyRate(Connection& db, const std::string& currency) {
  // The code is trimmed and upper-cased before both the local-currency check and the table lookup.
  const std::string code = ToUpper(Trim(currency));
  // An empty code or the local currency gives a rate of 1 without reading the currency table.
  if (code.empty() || code == LocalCurrency(db)) return Decimal::FromInt(1);
  Result r = db.Query("select currrate from currency where currency=?", {code});
  // An unknown code stops the caller with a user-facing message that names the code.
  if (r.Empty()) throw UserError("currency " + code + " not found !");
  // The rate is returned as stored in currrate.
  return r.First().Dec("currrate");
}

}  // namespace tolvek
