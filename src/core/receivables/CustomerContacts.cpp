/*
 * Keeps a customer's contact rows in memory and writes the edits back to custctt. Load replaces
 * everything with the stored rows in dummyfld order. Append, Update and Remove change the rows and
 * set pending_, and Remove records the number of any stored row in removed_. Write then deletes
 * the removed rows, updates rows that have a number and inserts those without one. kColumns drives
 * reading, writing and the length check alike.
 */
#include "core/receivables/CustomerContacts.h"

#include <stdexcept>

#include "core/receivables/CustomerColumns.h"

namespace tolvek {

namespace {

struct ContactColumn {
  const char* column;
  const char* caption;  // as the contact dialog labels it
  size_t length;        // 0 = text column
  // Pointer to the std::string member holding this column, read and set through contact.*member.
  std::string CustomerContact::* member;
};

const ContactColumn kColumns[] = {
    {"title", "Title", 30, &CustomerContact::title},
    {"first", "Fist Name", 50, &CustomerContact::first},
    {"middle", "Middle", 50, &CustomerContact::middle},
    {"nickname", "NickName", 50, &CustomerContact::nickname},
    {"last", "Family Name", 50, &CustomerContact::last},
    {"address", "Address", 0, &CustomerContact::address},
    {"city", "City", 50, &CustomerContact::city},
    {"state", "State", 50, &CustomerContact::state},
    {"zipcode", "Zip Code", 30, &CustomerContact::zipcode},
    {"country", "Country", 30, &CustomerContact::country},
    {"position", "Position", 50, &CustomerContact::position},
    {"mobile", "Cellular", 50, &CustomerContact::mobile},
    {"phone", "Phone", 50, &CustomerContact::phone},
};

}  // namespace

void CustomerContacts::Load(Connection& db, int64_t becreff) {
  Clear();
  for (Row row : db.Query("select * from custctt where becreff=? order by dummyfld", {becreff})) {
    CustomerContact contact;
    contact.dummyfld = row.Int("dummyfld");
    for (const ContactColumn& c : kColumns) contact.*c.member = row.Text(c.column);
    rows_.push_back(std::move(contact));
  }
}

void CustomerContacts::Clear() {
  rows_.clear();
  removed_.clear();
  pending_ = false;
}

void CustomerContacts::Append(CustomerContact contact) {
  // Clearing the record number makes Write insert the row, even when the contact was copied from a
  // stored one.
  contact.dummyfld.reset();
  rows_.push_back(std::move(contact));
  pending_ = true;
}

void CustomerContacts::Update(size_t row, CustomerContact contact) {
  if (row >= rows_.size()) throw std::out_of_range("no contact row");
  // The stored record number is carried over before comparing, so an unchanged row leaves pending_
  // as it was.
  contact.dummyfld = rows_[row].dummyfld;
  if (rows_[row] == contact) return;
  rows_[row] = std::move(contact);
  pending_ = true;
}

void CustomerContacts::Remove(size_t row) {
  if (row >= rows_.size()) throw std::out_of_range("no contact row");
  // Rows never written have no record number and so need no delete.
  if (rows_[row].dummyfld) removed_.push_back(*rows_[row].dummyfld);
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(row));
  pending_ = true;
}

void CustomerContacts::Write(Connection& db, int64_t becreff) const {
  // Write is const and leaves pending_ and removed_ as they are; only Load or Clear resets them.
  if (!pending_) return;
  for (int64_t number : removed_) db.Execute("delete from custctt where dummyfld=?", {number});
  std::string columns, marks;
  for (const ContactColumn& c : kColumns) {
    columns += std::string(",") + c.column;
    marks += ",?";
  }
  for (const CustomerContact& contact : rows_) {
    std::vector<SqlArg> values;
    for (const ContactColumn& c : kColumns) values.emplace_back(contact.*c.member);
    if (contact.dummyfld) {
      std::string assignments;
      for (const ContactColumn& c : kColumns) assignments += std::string(assignments.empty() ? "" : ",") + c.column + "=?";
      values.emplace_back(becreff);
      values.emplace_back(*contact.dummyfld);
      db.Execute("update custctt set " + assignments + ", becreff=? where dummyfld=?", values);
    } else {
      // becreff goes first to match the insert's column list, while the update appends becreff and
      // dummyfld after the column values.
      values.insert(values.begin(), SqlArg(becreff));
      db.Execute("insert into custctt(becreff" + columns + ") values (?" + marks + ")", values);
    }
  }
}

std::string CustomerContacts::TooLong(const CustomerContact& contact) {
  for (const ContactColumn& c : kColumns) {
    // Answers the caption of the first column over its length, or an empty string when all fit;
    // address has length 0 and is never checked.
    if (c.length > 0 && CharacterCount(contact.*c.member) > c.length) return c.caption;
  }
  return {};
}

}  // namespace tolvek
