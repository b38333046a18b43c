/*
 * Keeps a party's contact persons in memory and turns edits into pending changes. Load reads the
 * stored rows; Append, Update and Remove edit the list and remember the numbers of deleted rows;
 * Write replays the deletes, updates and inserts against the side's contact table. The kColumns
 * table drives every read, write and length check. Write does not clear the pending state, and
 * Written does that after the commit.
 */
#include "core/documents/PartyContacts.h"

#include <stdexcept>

#include "core/documents/PartySide.h"

namespace tolvek {

namespace {

// Describes one stored contact field: its column, caption and maximum length, bound to the
// PartyContact member through a pointer-to-member.
struct ContactColumn {
  const char* column;
  const char* caption;  // as the contact dialog labels it
  size_t length;        // 0 = text column
  std::string PartyContact::*member;
};

const ContactColumn kColumns[] = {
    {"title", "Title", 30, &PartyContact::title},
    {"first", "Fist Name", 50, &PartyContact::first},
    {"middle", "Middle", 50, &PartyContact::middle},
    {"nickname", "NickName", 50, &PartyContact::nickname},
    {"last", "Family Name", 50, &PartyContact::last},
    {"address", "Address", 0, &PartyContact::address},
    {"city", "City", 50, &PartyContact::city},
    {"state", "State", 50, &PartyContact::state},
    {"zipcode", "Zip Code", 30, &PartyContact::zipcode},
    {"country", "Country", 30, &PartyContact::country},
    {"position", "Position", 50, &PartyContact::position},
    {"mobile", "Cellular", 50, &PartyContact::mobile},
    {"phone", "Phone", 50, &PartyContact::phone},
};

}  // namespace

void PartyContacts::Load(Connection& db, int64_t becreff) {
  Clear();
  // Rows come back in stored-number order. Clear first discards any pending edits and removed
  // numbers left from an earlier party.
  for (Row row :
       db.Query("select * from ? where becreff=? order by dummyfld", {Ident{table_}, becreff})) {
    PartyContact contact;
    contact.dummyfld = row.Int("dummyfld");
    for (const ContactColumn& c : kColumns) contact.*c.member = row.Text(c.column);
    rows_.push_back(std::move(contact));
  }
}

void PartyContacts::Clear() {
  rows_.clear();
  removed_.clear();
  pending_ = false;
}

void PartyContacts::Append(PartyContact contact) {
  // A stored number copied in from another row would turn the insert into an update of that row,
  // so it is cleared.
  contact.dummyfld.reset();
  rows_.push_back(std::move(contact));
  pending_ = true;
}

void PartyContacts::Update(size_t row, PartyContact contact) {
  if (row >= rows_.size()) throw std::out_of_range("no contact row");
  // The replaced row keeps its stored number, so the comparison below looks only at the fields,
  // and an unchanged edit leaves pending_ as it was.
  contact.dummyfld = rows_[row].dummyfld;
  if (rows_[row] == contact) return;
  rows_[row] = std::move(contact);
  pending_ = true;
}

void PartyContacts::Remove(size_t row) {
  if (row >= rows_.size()) throw std::out_of_range("no contact row");
  // Only a row already written needs a delete, and an unsaved row is simply dropped.
  if (rows_[row].dummyfld) removed_.push_back(*rows_[row].dummyfld);
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(row));
  pending_ = true;
}

void PartyContacts::Write(Connection& db, int64_t becreff) const {
  if (!pending_) return;
  // Deletes run first, before any row is updated or inserted.
  for (int64_t number : removed_)
    db.Execute("delete from ? where dummyfld=?", {Ident{table_}, number});
  std::string columns, marks;
  for (const ContactColumn& c : kColumns) {
    columns += std::string(",") + c.column;
    marks += ",?";
  }
  for (const PartyContact& contact : rows_) {
    std::vector<SqlArg> values;
    for (const ContactColumn& c : kColumns) values.emplace_back(contact.*c.member);
    // A row with a stored number is updated in place, becreff included. The arguments are the
    // table name, the field values in kColumns order, becreff, then the number.
    if (contact.dummyfld) {
      std::string assignments;
      for (const ContactColumn& c : kColumns)
        assignments += std::string(assignments.empty() ? "" : ",") + c.column + "=?";
      values.emplace_back(becreff);
      values.emplace_back(*contact.dummyfld);
      values.insert(values.begin(), SqlArg(Ident{table_}));
      db.Execute("update ? set " + assignments + ", becreff=? where dummyfld=?", values);
    } else {
      // The table name and becreff are put in front of the field values to match the insert's
      // "(becreff,title,...)" column order.
      values.insert(values.begin(), SqlArg(becreff));
      values.insert(values.begin(), SqlArg(Ident{table_}));
      db.Execute("insert into ?(becreff" + columns + ") values (?" + marks + ")", values);
    }
  }
}

std::string PartyContacts::TooLong(const PartyContact& contact) {
  for (const ContactColumn& c : kColumns) {
    // A length of zero marks an unlimited text column that is never checked, and the first field
    // over its limit in kColumns order is the one reported.
    if (c.length > 0 && CharacterCount(contact.*c.member) > c.length) return c.caption;
  }
  return {};
}

}  // namespace tolvek
