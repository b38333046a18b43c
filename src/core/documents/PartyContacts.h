#pragma once
// The contact persons of a customer or vendor (`custctt` / `vdrctt`, keyed by the party's
// record number): the rows as the "Contact Person" grid shows them, edited as pending changes
// that the party's next "Apply" writes inside its unit of work.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/db/Connection.h"

namespace tolvek {

namespace contact_message {
inline constexpr const char* kConfirmDelete = "are you sure deleting current contact record ?";
inline constexpr const char* kDeleteCaption = "delete";
}  // namespace contact_message

// One contact person; `dummyfld` is its stored row number (nullopt until written).
struct PartyContact {
  std::optional<int64_t> dummyfld;
  std::string title, first, middle, last, nickname, address, city, state, zipcode, country,
      position, mobile, phone;
  bool operator==(const PartyContact&) const = default;
};

// The contact dialog's captions, in field order.
inline constexpr const char* kContactCaption = "Contact Person";
inline constexpr const char* kContactHeading = "Enter Contact Person";

class PartyContacts {
 public:
  // `table`: the side's contact table (program-written).
  explicit PartyContacts(std::string table) : table_(std::move(table)) {}

  // The stored contacts of record number `becreff` ("select * from <table> where becreff=").
  void Load(Connection& db, int64_t becreff);
  // An empty list (a new party).
  void Clear();

  const std::vector<PartyContact>& Rows() const { return rows_; }
  bool Pending() const { return pending_; }

  // "Apply" of the contact dialog: appends a new contact or replaces row `row`.
  void Append(PartyContact contact);
  void Update(size_t row, PartyContact contact);
  void Remove(size_t row);

  // Writes the pending changes under `becreff` (the caller holds the unit of work); the list
  // stays pending until Written() is called after the commit.
  void Write(Connection& db, int64_t becreff) const;
  void Written() {
    pending_ = false;
    removed_.clear();
  }

  // Text longer than its column: the caption of the first such field, else empty.
  static std::string TooLong(const PartyContact& contact);

 private:
  std::string table_;
  std::vector<PartyContact> rows_;
  std::vector<int64_t> removed_;
  bool pending_ = false;
};

}  // namespace tolvek
