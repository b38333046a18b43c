/*
 * Builds the customer or vendor list. It checks the name range first, then frames the report and
 * sets its columns and a first-letter group. It fills the report from one query over the side's
 * party table, filtered by that range.
 */
#include "core/partyreports/PartyListReport.h"

namespace tolvek {

PartyListDialog::PartyListDialog(Connection& db, const AppState& state, NumberFormats formats, DocSide side)
    : PartyReportModel(db, state, std::move(formats), side) {}

Report PartyListDialog::BuildReport() {
  CheckTextSpan(name, "name");
  Report report = PartyReportFrame(state_, formats_, side_.party_list_title, side_.party_list_heading, "");
  report.columns = {TableColumn::Text("initial", "Initial").Hidden(),
                    TableColumn::Text("name", side_.party_name_caption, 130),
                    TableColumn::Text("address", side_.address_caption, 140),
                    TableColumn::Text("city", "City", 70),
                    TableColumn::Text("phone", "Phone", 70)};
  // Keep this in step with the areacode select below; both follow area_column, so the columns and
  // the selected fields line up.
  if (side_.area_column) report.columns.push_back(TableColumn::Text("areacode", "Area Code", 50));
  report.columns.push_back(TableColumn::Text("id", side_.id_caption, 60));
  report.groups = {{.keys = {"initial"}, .header = "{initial}", .footer = "", .totals = {}, .new_page = false}};
  std::string sql = "select upper(left(p.name,1)) as initial, p.id, p.name, p.address, p.city, p.phone";
  if (side_.area_column) sql += ", p.areacode";
  sql += db_.Render(" from ? p where 1=1", {Ident{side_.party_table}});
  sql += TextSpanSql(db_, "p.name", name);
  // Sorting by name keeps each initial's rows together for the group above; id breaks ties between
  // equal names.
  report.AppendRows(db_.Query(sql + " order by p.name, p.id"));
  return report;
}

}  // namespace tolvek
