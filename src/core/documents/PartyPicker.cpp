/*
 * Fills a table with the side's picker columns from its picker statement and maps between rows and
 * party ids; Position and IdAt read the rows as last loaded, so Load runs first.
 */
#include "core/documents/PartyPicker.h"

#include "core/forms/ListModel.h"

namespace tolvek {

PartyPicker::PartyPicker(const PartyInfo& info, Connection& db) : info_(info), db_(db) {
  table_.columns = info_.picker_columns;
}

const CellTable& PartyPicker::Load() {
  table_.rows.clear();
  table_.AppendRows(db_.Query(info_.picker_statement));
  return table_;
}

std::optional<size_t> PartyPicker::Position(const std::string& id) const {
  std::vector<std::string> ids;
  const size_t column = table_.RequireColumn("id");
  // Ids are collected in row order, so the index of the match is the row.
  for (const auto& row : table_.rows) ids.push_back(row[column].PlainText());
  return FindPartialMatch(ids, id);
}

std::optional<std::string> PartyPicker::IdAt(size_t row) const {
  if (row >= table_.rows.size()) return std::nullopt;
  return table_.rows[row][table_.RequireColumn("id")].PlainText();
}

}  // namespace tolvek
