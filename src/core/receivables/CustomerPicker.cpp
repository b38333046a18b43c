/*
 * Loads every customer, with its area and salesperson names, into a five-column table, and answers
 * row lookups against that table. Position finds the first row whose id partially matches, and
 * IdAt reads a row's id. Both read only the rows of the last Load, so before Load they see an
 * empty table.
 */
#include "core/receivables/CustomerPicker.h"

#include "core/forms/ListModel.h"

namespace tolvek {

CustomerPicker::CustomerPicker(Connection& db) : db_(db) {
  table_.columns = {TableColumn::Text("name", "Customer Name", 220), TableColumn::Text("areaname", "Area", 110),
                    TableColumn::Text("address", "Address", 220), TableColumn::Text("salesname", "Sales Person", 120),
                    TableColumn::Text("id", "Id#", 90)};
}

const CellTable& CustomerPicker::Load() {
  table_.rows.clear();
  // The left joins keep customers with no area or salesperson, whose cells come back empty.
  // Ordering by id lets Position land on the lowest matching id.
  table_.AppendRows(db_.Query(
      "select c.id, c.name, c.address, a.areaname, s.name as salesname from customer c "
      "left join area a on c.areacode=a.areacode left join sales s on c.salesid=s.id order by c.id"));
  return table_;
}

std::optional<size_t> CustomerPicker::Position(const std::string& id) const {
  std::vector<std::string> ids;
  const size_t column = table_.RequireColumn("id");
  // Ids are gathered in row order, so the index FindPartialMatch returns is a row index that IdAt
  // accepts.
  for (const auto& row : table_.rows) ids.push_back(row[column].PlainText());
  return FindPartialMatch(ids, id);
}

std::optional<std::string> CustomerPicker::IdAt(size_t row) const {
  if (row >= table_.rows.size()) return std::nullopt;
  return table_.rows[row][table_.RequireColumn("id")].PlainText();
}

}  // namespace tolvek
