/*
 * Adds the customer-only behaviour to the shared PartyEntry hooks: the area name shown beside the
 * area code, range checks on credit limit and overdue days, and a credit limit held at its loaded
 * value unless the user has the right. stored_plafon_ is set whenever a record is new or shown,
 * and both OnSideChanged and WriteValue fall back to it.
 */
#include "core/receivables/CustomerEntry.h"

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/ledger/JournalPosting.h"

namespace tolvek {

CustomerEntry::CustomerEntry(DocumentData& docs, const AppState& state, bool credit_limit_right)
    : PartyEntry(CustomerParty(), docs, state), credit_limit_right_(credit_limit_right) {
  Declare({customer_field::kAreaName, FieldKind::Text, 0, true});
  NewRecord();
}

std::vector<PartyChoice> CustomerEntry::BusinessTypes() {
  return PartyChoices(Db(), "select id, id from bstype order by id");
}
std::vector<PartyChoice> CustomerEntry::Salesmen() {
  return PartyChoices(Db(), "select id, name from sales order by id");
}
std::vector<PartyChoice> CustomerEntry::Areas() {
  return PartyChoices(Db(), "select areacode, areaname from area order by areacode");
}

void CustomerEntry::NewSideFields() {
  Put(customer_field::kAreaName, std::string());
  stored_plafon_ = Decimal();
}

void CustomerEntry::ShowSideFields(const Row& /*row*/) {
  stored_plafon_ = Get<Decimal>(customer_field::kPlafon);
  ShowAreaName();
}

void CustomerEntry::CheckSideFields() {
  using namespace customer_field;
  const Decimal plafon = Get<Decimal>(kPlafon);
  if (plafon.Sign() < 0) throw UserError(customer_message::kNegativeLimit);
  CheckJournalAmount(plafon);
  const Decimal overdue = Get<Decimal>(kOverdue);
  // Overdue must be a whole number of days from 0 to 9999; a value such as 30.5 differs from
  // itself rounded to 0 places and is refused.
  if (overdue.Sign() < 0 || overdue > Decimal::FromInt(9999) || overdue != overdue.Round(0))
    throw UserError(customer_message::kOverdueRange);
}

void CustomerEntry::OnSideChanged(const std::string& field) {
  // Without the right, any credit limit typed in is put back to the stored value at once.
  if (field == customer_field::kPlafon && !CreditLimitEditable())
    Put(customer_field::kPlafon, stored_plafon_);
  if (field == customer_field::kAreaCode) ShowAreaName();
}

SqlArg CustomerEntry::WriteValue(const PartyColumn& column) const {
  // Also without the right, the written plafon is the stored one, whatever the field holds.
  if (std::string(column.column) == "plafon" && !CreditLimitEditable())
    return SqlArg(stored_plafon_);
  return PartyEntry::WriteValue(column);
}

void CustomerEntry::ShowAreaName() {
  const std::string code = Get<std::string>(customer_field::kAreaCode);
  std::string name;
  if (!code.empty()) {
    const Result r = Db().Query("select areaname from area where areacode=?", {code});
    if (!r.Empty()) name = r.First().Text("areaname");
  }
  Put(customer_field::kAreaName, name);
}

const LookupQuery& CustomerLookup() { return CustomerParty().lookup; }

}  // namespace tolvek
