/*
 * Fills a company with a year of generated trading activity by saving JSON documents through the
 * document scripts. Run first saves salesmen, customers and vendors, then builds each month in a
 * fixed order. Each month has sales and purchases, from February also payments of earlier
 * documents and cheque steps, then transfers, expenses and a depreciation journal; January may be
 * locked at the end. Every random choice comes from one generator seeded by the options. Open-item
 * lists carry invoices, bills, notes and cheques from the month they are made to the month they
 * are settled. A refused document does not stop the run; its message is added to the outcome.
 */
#include "core/scripting/DemoCompany.h"

#include <map>
#include <random>

#include "core/base/Date.h"
#include "core/base/Decimal.h"
#include "core/base/Errors.h"
#include "core/documents/References.h"
#include "core/ledger/LockDate.h"
#include "core/scripting/DocumentBatch.h"
#include "core/scripting/DocumentScript.h"

namespace tolvek {
namespace {

// The accounts of the trading company template the activity uses.
namespace acc {
// The chart codes the generated documents post to; other expense and income codes are written
// inline where they are used.
constexpr const char* kPettyCash = "11110";
constexpr const char* kCashRegister = "11120";
constexpr const char* kBank = "11210";
constexpr const char* kEuroBank = "11230";
constexpr const char* kChequesIn = "11240";
constexpr const char* kChequesOut = "11250";
constexpr const char* kReceivable = "11310";
constexpr const char* kSupplierAdvances = "11510";
constexpr const char* kPayable = "21100";
constexpr const char* kCustomerDeposits = "21300";
constexpr const char* kCapital = "31000";
constexpr const char* kRetailSales = "42000";
constexpr const char* kGoods = "51000";
constexpr const char* kFreight = "52000";
}  // namespace acc

// With more parties than names, the names repeat with a number: customer index 13 gets the name at
// index 1 followed by " 2".
const char* const kCustomerNames[] = {"Harbour Foods", "Northwind Retail", "Bluebell Stores", "Cedar Hardware",
                                      "Summit Office Supply", "Lakeside Market", "Orchid Pharmacy", "Granite Builders",
                                      "Maple Electronics", "Riverside Cafe", "Silverline Motors", "Sunrise Bakery"};
const char* const kVendorNames[] = {"Pacific Wholesale", "Atlas Logistics", "Evergreen Packaging", "Metro Utilities",
                                    "Keystone Imports", "Delta Paper Mills", "Horizon Freight", "Prime Textiles"};
const char* const kCities[] = {"Jakarta", "Surabaya", "Bandung", "Medan", "Semarang", "Makassar"};
const char* const kBanks[] = {"BCA", "Mandiri", "BNI", "BRI", "CIMB Niaga"};

// A document still open: its number, party and amount.
struct OpenItem {
  std::string number, party;
  Decimal amount;
  Date date;
};

// `received` decides when a cheque is handled: ChequeSteps keeps cheques received in the current
// month for the next month.
struct Cheque {
  std::string number;
  Date received;
  Decimal amount;
};

std::string Amount(const Decimal& d) { return d.Round(2).ToString(); }

class DemoBuilder {
 public:
  // progress_ is kept as a reference, so the callback has to outlive the builder; FillDemoCompany
  // builds and runs the builder within one call.
  DemoBuilder(ScriptSession& session, const DemoOptions& options,
              const std::function<void(const std::string&)>& progress)
      : session_(session), options_(options), progress_(progress), random_(options.seed) {}

  // After each month it reports the year-month, taken as the first seven characters of the first
  // day's ISO date, and the count of documents saved that month. Refused documents are not
  // counted.
  DemoOutcome Run() {
    Parties();
    for (int month = 1; month <= 12; ++month) {
      const size_t before = outcome_.saved;
      Month(month);
      progress_(Date(options_.year, month, 1).ToIso().substr(0, 7) + ": " +
                std::to_string(outcome_.saved - before) + " documents");
    }
    if (options_.lock_january) CloseFirstMonth();
    return outcome_;
  }

 private:
  int Scale(int small, int large) const { return options_.large ? large : small; }
  // n must be above zero, since a modulo by zero is undefined.
  uint64_t Below(uint64_t n) { return random_() % n; }
  // Draws 0 to 99, so a percent of 0 never passes and 100 always does.
  bool Chance(int percent) { return static_cast<int>(Below(100)) < percent; }
  // An amount between `low` and `high` whole units, in cents.
  Decimal Money(int64_t low, int64_t high) {
    const int64_t cents = low * 100 + static_cast<int64_t>(Below(static_cast<uint64_t>((high - low) * 100 + 1)));
    return Decimal::FromInt(cents) / Decimal::FromInt(100);
  }
  // Days stop at 28 by default so that every month has them; Day(month, 20) gives the 20th to the
  // 28th.
  Date Day(int month, int first = 1, int last = 28) {
    return Date(options_.year, month, first + static_cast<int>(Below(static_cast<uint64_t>(last - first + 1))));
  }
  // Each prefix counts from 1 on its own and is zero-padded to `digits`, never cut. The first
  // Next("INV-") is "INV-00001" and the first Next("S", 2) is "S01". Cheque numbers use the empty
  // prefix for both "CH" and "CK", so received and issued cheques share one sequence and no number
  // repeats.
  std::string Next(const std::string& prefix, int digits = 5) {
    std::string n = std::to_string(++counters_[prefix]);
    return prefix + std::string(n.size() < static_cast<size_t>(digits) ? digits - n.size() : 0, '0') + n;
  }
  // Relies on party_ids_ holding the customers before the vendors, as Parties fills it.
  std::string Customer() { return party_ids_[Below(customers_)]; }
  std::string Vendor() { return party_ids_[customers_ + Below(party_ids_.size() - customers_)]; }

  // The documents go to the script as one JSON object per line. SaveDocuments counts positions
  // from 1, hence position - 1 to find the refused document, whose text is cut to 300 characters
  // in the message.
  void Save(const char* kind, const std::vector<Json>& docs) {
    if (docs.empty()) return;
    std::string text;
    for (const Json& doc : docs) text += doc.dump() + "\n";
    std::unique_ptr<DocumentScript> script = MakeDocumentScript(kind, session_);
    for (const DocumentOutcome& o : SaveDocuments(*script, text, false)) {
      if (o.saved) {
        ++outcome_.saved;
      } else {
        outcome_.refused.push_back(std::string(kind) + " " + std::to_string(o.position) + ": " + o.message +
                                   " in " + docs[o.position - 1].dump().substr(0, 300));
      }
    }
  }

  // The salesmen, through the master lists' model (they have no document kind of their own).
  void Salesmen() {
    ScriptSession& s = session_;
    ScriptPrompter prompter;
    References references(s.Main().Db(), s.State(),
                          [&s](const std::string& module, const std::string& right) { return s.HasRight(module, right); },
                          prompter);
    for (const char* name : {"Andi Wijaya", "Sari Lestari", "Budi Santoso"}) {
      RefRow row = references.NewRow(RefTable::Sales);
      const std::string id = Next("S", 2);
      row["id"] = id;
      row["name"] = name;
      try {
        if (references.Save(RefTable::Sales, row, std::nullopt)) salesmen_.push_back(id);
      } catch (const UserError& e) {
        outcome_.refused.push_back(std::string("salesman ") + id + ": " + e.what());
      }
    }
  }

  // Makes 8 customers and 5 vendors, or 60 and 30 when large. Ids and names are recorded before
  // the saves, so later documents use a party even if its save was refused. Customers get salesmen
  // in turn, or none when no salesman was saved.
  void Parties() {
    Salesmen();
    customers_ = static_cast<size_t>(Scale(8, 60));
    const size_t vendors = static_cast<size_t>(Scale(5, 30));
    std::vector<Json> customers, vendor_docs;
    for (size_t i = 0; i < customers_; ++i) {
      const std::string id = Next("C", 3);
      std::string name = kCustomerNames[i % std::size(kCustomerNames)];
      if (i >= std::size(kCustomerNames)) name += " " + std::to_string(i / std::size(kCustomerNames) + 1);
      party_ids_.push_back(id);
      names_[id] = name;
      customers.push_back({{"mId", id}, {"mName", name}, {"mCity", kCities[i % std::size(kCities)]},
                           {"mPhone", "021-55" + std::to_string(10000 + i * 37)}, {"mCurrency", "USD"},
                           {"mAccCode", acc::kReceivable}, {"mDpAcc", acc::kCustomerDeposits},
                           {"mSalesId", salesmen_.empty() ? std::string() : salesmen_[i % salesmen_.size()]}});
    }
    for (size_t i = 0; i < vendors; ++i) {
      const std::string id = Next("V", 3);
      std::string name = kVendorNames[i % std::size(kVendorNames)];
      if (i >= std::size(kVendorNames)) name += " " + std::to_string(i / std::size(kVendorNames) + 1);
      party_ids_.push_back(id);
      names_[id] = name;
      vendor_docs.push_back({{"mId", id}, {"mName", name}, {"mCity", kCities[(i + 2) % std::size(kCities)]},
                             {"mCurrency", "USD"}, {"mAccCode", acc::kPayable}, {"mDpAcc", acc::kSupplierAdvances}});
    }
    Save("customer", customers);
    Save("vendor", vendor_docs);
  }

  // Take settles only documents dated before the month's first day, so a document is paid a month
  // later at the earliest. January has nothing earlier, so it skips receipts, payments and cheque
  // steps. Cheque steps follow the payments that create cheques.
  void Month(int month) {
    if (month == 1) Opening();
    Sales(month);
    Purchases(month);
    if (month > 1) {
      Receipts(month);
      Payments(month);
      ChequeSteps(month);
    }
    Banking(month);
    Expenses(month);
    Journals(month);
  }

  // Opens the bank balance on the year's first day with a balanced capital journal.
  void Opening() {
    const std::string date = Date(options_.year, 1, 1).ToIso();
    Save("journal", {{{"nojurnal", Next("JV-")}, {"tgljurnal", date}, {"uraian", "capital paid in"},
                      {"lines", Json::array({{{"acccode", acc::kBank}, {"amtdb", "250000"}, {"uraian", "capital"}},
                                             {{"acccode", acc::kCapital}, {"amtcr", "250000"}, {"uraian", "capital"}}})}}});
  }

  // Makes 8 or 1200 invoices; three in ten post to the retail sales account, and the rest carry no
  // "saleacc".
  void Sales(int month) {
    std::vector<Json> invoices, notes;
    for (int i = 0; i < Scale(8, 1200); ++i) {
      const std::string number = Next("INV-"), party = Customer();
      const Decimal amount = Money(150, 4500);
      const Date date = Day(month);
      Json doc{{"nofaktur", number}, {"custid", party}, {"tglfaktur", date.ToIso()},
               {"jlhfaktur", Amount(amount)}, {"uraian", "goods sold"}};
      if (Chance(30)) doc["saleacc"] = acc::kRetailSales;
      invoices.push_back(doc);
      open_invoices_.push_back({number, party, amount, date});
    }
    // Each credit note is 5% of one of this month's invoices, which are the last invoices.size()
    // entries of open_invoices_. An invoice of 1000.00 gets a note of 50.00, dated the 20th to the
    // 28th. The invoice itself stays open.
    for (int i = 0; i < Scale(1, 60); ++i) {
      const OpenItem& invoice = open_invoices_[open_invoices_.size() - 1 - Below(invoices.size())];
      const Decimal amount = (invoice.amount * Decimal::Parse("0.05")).Round(2);
      const std::string number = Next("CN-");
      const Date date = Day(month, 20);
      notes.push_back({{"nofaktur", number}, {"custid", invoice.party}, {"tglfaktur", date.ToIso()},
                       {"jlhfaktur", Amount(amount)}, {"uraian", "returned goods of " + invoice.number}});
      open_credit_notes_.push_back({number, invoice.party, amount, date});
    }
    Save("invoice", invoices);
    Save("credit-note", notes);
  }

  void Purchases(int month) {
    std::vector<Json> bills, notes;
    for (int i = 0; i < Scale(4, 600); ++i) {
      const std::string number = Next("B-"), party = Vendor();
      // A quarter of the bills are freight of 100 to 600 on the freight account; the rest are
      // goods of 800 to 6000.
      const bool freight = Chance(25);
      const Decimal amount = freight ? Money(100, 600) : Money(800, 6000);
      const Date date = Day(month);
      bills.push_back({{"nofaktur", number}, {"suppid", party}, {"tglfaktur", date.ToIso()},
                       {"jlhfaktur", Amount(amount)}, {"purchacc", freight ? acc::kFreight : acc::kGoods},
                       {"uraian", freight ? "freight" : "goods bought"}});
      open_bills_.push_back({number, party, amount, date});
    }
    // Debit notes are made only in even months, each 4% of one of this month's bills.
    if (month % 2 == 0) {
      for (int i = 0; i < Scale(1, 30); ++i) {
        const OpenItem& bill = open_bills_[open_bills_.size() - 1 - Below(bills.size())];
        const std::string number = Next("DN-");
        const Decimal amount = (bill.amount * Decimal::Parse("0.04")).Round(2);
        const Date date = Day(month, 20);
        notes.push_back({{"nofaktur", number}, {"suppid", bill.party}, {"tglfaktur", date.ToIso()},
                         {"jlhfaktur", Amount(amount)}, {"purchacc", acc::kGoods},
                         {"uraian", "damaged goods of " + bill.number}});
        open_debit_notes_.push_back({number, bill.party, amount, date});
      }
    }
    Save("bill", bills);
    Save("debit-note", notes);
  }

  // Takes the open items of `party` dated before `before` out of `items` (at most `limit`,
  // about `percent` of them).
  std::vector<OpenItem> Take(std::vector<OpenItem>& items, const std::string& party, const Date& before, int percent,
                             size_t limit) {
    std::vector<OpenItem> taken, kept;
    for (OpenItem& item : items) {
      // Chance is drawn only for items that pass the party, date and limit tests, so the number of
      // draws depends on the data. Kept items keep their order.
      if (item.party == party && item.date < before && taken.size() < limit && Chance(percent)) {
        taken.push_back(std::move(item));
      } else {
        kept.push_back(std::move(item));
      }
    }
    items = std::move(kept);
    return taken;
  }

  void Receipts(int month);
  void Payments(int month);
  void ChequeSteps(int month);
  Cheque RejectAndReplace(const Cheque& cheque, int month);
  void Banking(int month);
  void Expenses(int month);
  void Journals(int month);
  void CloseFirstMonth();
  // `choice` names the payment-type field set to true, and `register_account` becomes mJenis.
  Json Voucher(const char* choice, const char* register_account, const std::string& number, const Date& date,
               const std::string& description) {
    return {{choice, true}, {"mJenis", register_account}, {"mNoBukti", number}, {"mTglBukti", date.ToIso()},
            {"mKeterangan", description}};
  }

  ScriptSession& session_;
  DemoOptions options_;
  const std::function<void(const std::string&)>& progress_;
  std::mt19937_64 random_;
  DemoOutcome outcome_;
  std::map<std::string, int> counters_;
  std::vector<std::string> salesmen_;
  std::vector<std::string> party_ids_;  // customers first, then vendors
  size_t customers_ = 0;
  std::map<std::string, std::string> names_;
  std::vector<OpenItem> open_invoices_, open_credit_notes_, open_bills_, open_debit_notes_;
  std::vector<Cheque> cheques_in_, cheques_out_;
  // Makes the cheque bounce happen only once a year.
  bool replaced_ = false;
};

// Customer payments of the month: open invoices of earlier months, some with a prompt-payment
// discount, together with the customer's credit notes; one in five by cheque.
void DemoBuilder::Receipts(int month) {
  std::vector<Json> receipts;
  for (size_t c = 0; c < customers_; ++c) {
    const std::string party = party_ids_[c];
    // Takes up to 6 of the customer's earlier invoices, each with a 75% chance; a customer with
    // none gets no receipt this month.
    std::vector<OpenItem> invoices = Take(open_invoices_, party, Date(options_.year, month, 1), 75, 6);
    if (invoices.empty()) continue;
    const Date date = Day(month, 3);
    Json documents = Json::array();
    Decimal total;
    for (const OpenItem& invoice : invoices) {
      // One invoice in four is paid 2% short as a discount: 1000.00 pays 980.00 with a discount of
      // 20.00.
      const Decimal discount = Chance(25) ? (invoice.amount * Decimal::Parse("0.02")).Round(2) : Decimal();
      documents.push_back({{"nofaktur", invoice.number}, {"cashdiscount", Amount(discount)},
                           {"nettpaid", Amount(invoice.amount - discount)}});
      total += invoice.amount - discount;
    }
    // A credit note is set off only while the receipt stays above zero. A note skipped here is
    // already out of open_credit_notes_ and is not offered again.
    for (const OpenItem& note : Take(open_credit_notes_, party, Date(options_.year, month, 1), 100, 3)) {
      if (total - note.amount <= Decimal()) continue;
      documents.push_back({{"nofaktur", note.number}});
      total -= note.amount;
    }
    // One receipt in five is by cheque, and of the rest 60% go to the bank and the others to the
    // cash register, about 48% and 32% overall. Example: invoices of 1000.00 (discount 20.00) and
    // 500.00, less a note of 50.00, make 1430.00.
    const bool cheque = Chance(20);
    const bool bank = !cheque && Chance(60);
    Json doc = Voucher(cheque ? "radCheque" : bank ? "radBank" : "radCash",
                       cheque ? acc::kChequesIn : bank ? acc::kBank : acc::kCashRegister, Next("R-"), date,
                       "payment from " + names_[party]);
    doc["mJumlah"] = Amount(total);
    doc["documents"] = documents;
    if (cheque) {
      // The cheque equals the receipt total, is due a week later and waits in cheques_in_ for a
      // deposit in a later month.
      const std::string number = "CH" + Next("", 6);
      doc["cheques"] = Json::array({{{"nogiro", number}, {"bankgiro", kBanks[Below(std::size(kBanks))]},
                                     {"owner", names_[party]}, {"jatuhtmp", date.AddDays(7).ToIso()},
                                     {"nilaigiro", Amount(total)}, {"keterangan", "payment " + party}}});
      cheques_in_.push_back({number, date, total});
    }
    receipts.push_back(doc);
  }
  Save("customer-payment", receipts);
}

// Bill payments of the month from the bank, one in four by an issued cheque.
void DemoBuilder::Payments(int month) {
  std::vector<Json> payments;
  for (size_t v = customers_; v < party_ids_.size(); ++v) {
    const std::string party = party_ids_[v];
    // Takes up to 8 earlier bills, each with an 80% chance; bills get no discount.
    std::vector<OpenItem> bills = Take(open_bills_, party, Date(options_.year, month, 1), 80, 8);
    if (bills.empty()) continue;
    const Date date = Day(month, 5);
    Json documents = Json::array();
    Decimal total;
    for (const OpenItem& bill : bills) {
      documents.push_back({{"nofaktur", bill.number}, {"nettpaid", Amount(bill.amount)}});
      total += bill.amount;
    }
    for (const OpenItem& note : Take(open_debit_notes_, party, Date(options_.year, month, 1), 100, 3)) {
      if (total - note.amount <= Decimal()) continue;
      documents.push_back({{"nofaktur", note.number}});
      total -= note.amount;
    }
    const bool cheque = Chance(25);
    Json doc = Voucher(cheque ? "radCheque" : "radBank", cheque ? acc::kChequesOut : acc::kBank, Next("P-"), date,
                       "payment to " + names_[party]);
    doc["mJumlah"] = Amount(total);
    doc["documents"] = documents;
    if (cheque) {
      const std::string number = "CK" + Next("", 6);
      // Issued cheques name the bank account as bankgiro and are due ten days after the payment.
      doc["cheques"] = Json::array({{{"nogiro", number}, {"bankgiro", acc::kBank}, {"owner", names_[party]},
                                     {"jatuhtmp", date.AddDays(10).ToIso()}, {"nilaigiro", Amount(total)},
                                     {"keterangan", "payment " + party}}});
      cheques_out_.push_back({number, date, total});
    }
    payments.push_back(doc);
  }
  Save("bill-payment", payments);
}

// Cheques received before the month are deposited early in it, issued ones are drawn; the
// first cheque due in April bounces and is replaced by a new cheque and cash.
void DemoBuilder::ChequeSteps(int month) {
  std::vector<Json> deposits, drawn;
  std::vector<Cheque> waiting;
  const Date start(options_.year, month, 1);
  // A cheque received this month waits. From April on, the first older cheque bounces instead of
  // being deposited. Every other older cheque is deposited on the 2nd and cleared on the 4th.
  for (const Cheque& c : cheques_in_) {
    if (c.received >= start) {
      waiting.push_back(c);
    } else if (!replaced_ && month >= 4) {
      replaced_ = true;
      waiting.push_back(RejectAndReplace(c, month));  // the new cheque goes in with next month's
    } else {
      deposits.push_back({{"nogiro", c.number}, {"tglsetor", Date(options_.year, month, 2).ToIso()},
                          {"bankid", acc::kBank}, {"tglcair", Date(options_.year, month, 4).ToIso()}});
    }
  }
  Save("deposit", deposits);
  cheques_in_ = std::move(waiting);
  std::vector<Cheque> issued;
  // Issued cheques from earlier months are drawn on the 6th; this month's cheques wait.
  for (const Cheque& c : cheques_out_) {
    if (c.received >= start) {
      issued.push_back(c);
      continue;
    }
    drawn.push_back({{"nogiro", c.number}, {"bankgiro", acc::kBank}, {"tglcair", Date(options_.year, month, 6).ToIso()}});
  }
  cheques_out_ = std::move(issued);
  Save("drawn", drawn);
}

// Saves the rejection, then a replacement: a new cheque for 60% and the rest in cash, so the two
// add up to the rejected amount to the cent. Example: 1430.00 gives a cheque of 858.00 and cash of
// 572.00. The new cheque is dated the 8th, which keeps it waiting for the next month's deposits.
Cheque DemoBuilder::RejectAndReplace(const Cheque& cheque, int month) {
  Save("reject", {{{"nogiro", cheque.number}}});
  const Date date(options_.year, month, 8);
  const Decimal part = (cheque.amount * Decimal::Parse("0.6")).Round(2);
  const std::string number = "CH" + Next("", 6);
  Save("replace", {{{"nogiro", cheque.number},
                    {"reason", "insufficient funds"},
                    {"cheques", Json::array({{{"nogiro", number}, {"jatuhtmp", date.AddDays(14).ToIso()},
                                              {"nilaigiro", Amount(part)}, {"keterangan", "replaces " + cheque.number},
                                              {"tglgiro", date.ToIso()}, {"bankgiro", "BCA"}}})},
                    {"cash", {{"account", acc::kCashRegister}, {"nobukti", Next("RC-")}, {"date", date.ToIso()},
                              {"amount", Amount(cheque.amount - part)},
                              {"keterangan", "cash for rejected cheque " + cheque.number}}}}});
  return {number, date, part};
}

// Money moved between the registers: petty cash from the bank every month, dollars into the
// euro account and euros back, at the month's rate.
void DemoBuilder::Banking(int month) {
  // Below(5) gives 0 to 4, so the rate text runs from "1.06" to "1.10".
  const std::string rate = "1.0" + std::to_string(6 + Below(5));
  std::vector<Json> transfers{{{"mNoBukti", Next("FT-")}, {"mTanggal", Day(month, 10, 12).ToIso()},
                               {"mDari", acc::kBank}, {"mJumlah", Amount(Money(500, 1500))},
                               {"mJenis", acc::kPettyCash}, {"mDescription", "petty cash top-up"}}};
  // Euro funding happens in months 1, 4, 7 and 10 and euros come home in 3, 6, 9 and 12; petty
  // cash is topped up every month.
  if (month % 3 == 1)
    transfers.push_back({{"mNoBukti", Next("FT-")}, {"mTanggal", Day(month, 13, 15).ToIso()}, {"mDari", acc::kBank},
                         {"mJumlah", Amount(Money(8000, 15000))}, {"mRate", rate}, {"mJenis", acc::kEuroBank},
                         {"mDescription", "euro account funding"}});
  if (month % 3 == 0)
    transfers.push_back({{"mNoBukti", Next("FT-")}, {"mTanggal", Day(month, 13, 15).ToIso()},
                         {"mDari", acc::kEuroBank}, {"mJumlah", Amount(Money(1000, 3000))}, {"mRate", rate},
                         {"mJenis", acc::kBank}, {"mDescription", "euro receipts home"}});
  Save("fund-transfer", transfers);
  // Interest arrives in the bank on the 28th and is posted to account 71000.
  Json interest = Voucher("radBank", acc::kBank, Next("OR-"), Date(options_.year, month, 28), "bank interest");
  const Decimal amount = Money(20, 80);
  interest["mJumlah"] = Amount(amount);
  interest["lines"] = Json::array({{{"acccode", "71000"}, {"jumlah", Amount(amount)}, {"keterangan", "interest"}}});
  Save("other-receipt", {interest});
}

// The month's running costs: rent, salaries and utilities from the bank, small items from
// petty cash, advertising abroad paid from the euro account.
void DemoBuilder::Expenses(int month) {
  std::vector<Json> vouchers;
  struct Line {
    const char* account;
    const char* text;
    Decimal amount;
  };
  // Rents are fixed amounts, while salaries and utilities vary within their ranges.
  const std::vector<Line> costs{{"63200", "office rent", Decimal::FromInt(2500)},
                                {"62200", "warehouse rent", Decimal::FromInt(1800)},
                                {"63100", "office salaries", Money(5800, 6400)},
                                {"62100", "warehouse wages", Money(3000, 3400)},
                                {"63300", "electricity and water", Money(300, 700)},
                                {"63400", "telephone and internet", Money(120, 180)}};
  Json running = Voucher("radBank", acc::kBank, Next("OP-"), Date(options_.year, month, 25), "running costs");
  Json lines = Json::array();
  Decimal total;
  for (const Line& l : costs) {
    lines.push_back({{"acccode", l.account}, {"jumlah", Amount(l.amount)}, {"keterangan", l.text}});
    total += l.amount;
  }
  // The voucher total is the sum of its lines, so the lines and the total agree.
  running["mJumlah"] = Amount(total);
  running["lines"] = lines;
  vouchers.push_back(running);
  // Adds 2 or 40 petty-cash vouchers a month, on days 1 to 28.
  for (int i = 0; i < Scale(2, 40); ++i) {
    const Decimal amount = Money(15, 120);
    Json petty = Voucher("radCash", acc::kPettyCash, Next("OP-"), Day(month), "office supplies");
    petty["mJumlah"] = Amount(amount);
    petty["lines"] = Json::array({{{"acccode", "63500"}, {"jumlah", Amount(amount)}, {"keterangan", "supplies"}}});
    vouchers.push_back(petty);
  }
  const Decimal advertising = Money(200, 500);
  Json euro = Voucher("radBank", acc::kEuroBank, Next("OP-"), Day(month, 16), "advertising abroad");
  euro["mJumlah"] = Amount(advertising);
  euro["lines"] = Json::array({{{"acccode", "61100"}, {"jumlah", Amount(advertising)}, {"keterangan", "fair"}}});
  vouchers.push_back(euro);
  Save("other-payment", vouchers);
}

void DemoBuilder::Journals(int month) {
  // The journal falls on the month's last day, taken from DaysInMonth.
  const std::string date = Date(options_.year, month, Date::DaysInMonth(options_.year, month)).ToIso();
  auto line = [](const char* account, const char* side, const char* amount, const char* text) {
    return Json{{"acccode", account}, {side, amount}, {"uraian", text}};
  };
  // Holds two balanced pairs, 300 and 450, each debit matched by a credit of the same amount.
  Save("journal", {{{"nojurnal", Next("JV-")}, {"tgljurnal", date}, {"uraian", "monthly depreciation"},
                    {"lines", Json::array({line("62300", "amtdb", "300", "equipment"),
                                           line("12220", "amtcr", "300", "equipment"),
                                           line("63700", "amtdb", "450", "vehicles"),
                                           line("12240", "amtcr", "450", "vehicles")})}}});
}

// January is closed: the lock date moves to its last day, as the lock dialog does.
void DemoBuilder::CloseFirstMonth() {
  ScriptSession& s = session_;
  const RightCheck rights = [&s](const std::string& module, const std::string& right) {
    return s.HasRight(module, right);
  };
  // Uses the session user's id and rights.
  SetLockDate(s.Main().Db(), rights, s.State().user_id, Date(options_.year, 1, 31));
}

}  // namespace

DemoOutcome FillDemoCompany(ScriptSession& session, const DemoOptions& options,
                            const std::function<void(const std::string&)>& progress) {
  // Builds a fresh builder for each call, so counters, open items and the generator start anew
  // each time.
  return DemoBuilder(session, options, progress).Run();
}

}  // namespace tolvek
