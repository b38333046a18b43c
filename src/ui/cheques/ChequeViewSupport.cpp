/*
 * Helpers shared by the cheque windows: reading the "giro" rights, turning cheque rows into
 * CellTables for the grids, creating and sizing those grids, a read-only information dialog,
 * account combos, and amount and date text. The table builders list columns and row cells in the
 * same order, so a column added to one must be added to the other at the same position.
 */
#include "ui/cheques/ChequeViewSupport.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/base/QtText.h"
#include "ui/forms/DataGrid.h"

namespace tolvek {

// Each ChequeRights flag comes from one HasRight call on module "giro" with its own right name,
// taken when this runs.
ChequeRights GiroRights(Session& session) {
  UserService& users = session.Users();
  ChequeRights r;
  r.ins = users.HasRight("giro", "ins");
  r.edit = users.HasRight("giro", "edit");
  r.del = users.HasRight("giro", "del");
  r.export_ = users.HasRight("giro", "export");
  r.incair = users.HasRight("giro", "incair");
  r.tolak = users.HasRight("giro", "tolak");
  r.outcair = users.HasRight("giro", "outcair");
  return r;
}

// Every tab gets eleven base columns titled from IncomingChequeList::kColumns; Deposited adds
// tglcair and bankid, and Canceled adds "Replaced".
CellTable IncomingChequeTable(const std::vector<IncomingCheque>& rows, IncomingTab tab) {
  CellTable t;
  const char* const* c = IncomingChequeList::kColumns;
  t.columns = {TableColumn::Text("nogiro", c[0]),      TableColumn::Text("bankgiro", c[1]),
               TableColumn::DateColumn("tglgiro", c[2]), TableColumn::DateColumn("jatuhtmp", c[3]),
               TableColumn::Text("currency", c[4]),    TableColumn::Number("nilaigiro", c[5]),
               TableColumn::Text("pemilik", c[6]),     TableColumn::Text("custname", c[7]),
               TableColumn::Text("keterangan", c[8]),  TableColumn::Text("lastedit", c[9]),
               TableColumn::Text("userid", c[10])};
  if (tab == IncomingTab::Deposited) {
    t.columns.push_back(TableColumn::DateColumn("tglcair", IncomingChequeList::kDepositColumns[0]));
    t.columns.push_back(TableColumn::Text("bankid", IncomingChequeList::kDepositColumns[1]));
  }
  if (tab == IncomingTab::Canceled) t.columns.push_back(TableColumn::Text("isreplaced", "Replaced"));
  // nilaigiro stays at index 5 on every tab, because the extra columns are appended after the base
  // ones.
  t.columns[5].Summed();
  for (const IncomingCheque& g : rows) {
    // Cells follow the column order exactly, base cells first, then the tab's extra cells.
    std::vector<CellValue> cells{g.nogiro,  g.bankgiro, g.tglgiro,    g.jatuhtmp, g.currency, g.nilaigiro,
                                 g.pemilik, g.custname, g.keterangan, g.lastedit, g.userid};
    if (tab == IncomingTab::Deposited) {
      cells.emplace_back(g.tglcair);
      cells.emplace_back(g.bankid);
    }
    // isreplaced is shown as the text "Yes" or "No", under its Text column.
    if (tab == IncomingTab::Canceled) cells.emplace_back(g.isreplaced ? "Yes" : "No");
    t.AddRow(std::move(cells));
  }
  return t;
}

// Ten columns, with bankgiro first, unlike the incoming table; only nilaigiro at index 5 is
// summed.
CellTable OutgoingChequeTable(const std::vector<OutgoingCheque>& rows) {
  CellTable t;
  const char* const* c = OutgoingChequeList::kColumns;
  t.columns = {TableColumn::Text("bankgiro", c[0]),      TableColumn::Text("nogiro", c[1]),
               TableColumn::DateColumn("tglgiro", c[2]), TableColumn::DateColumn("jatuhtmp", c[3]),
               TableColumn::Text("currency", c[4]),      TableColumn::Number("nilaigiro", c[5]),
               TableColumn::Text("suppid", c[6]),        TableColumn::Text("keterangan", c[7]),
               TableColumn::Text("lastedit", c[8]),      TableColumn::Text("userid", c[9])};
  t.columns[5].Summed();
  for (const OutgoingCheque& g : rows)
    t.AddRow({g.bankgiro, g.nogiro, g.tglgiro, g.jatuhtmp, g.currency, g.nilaigiro, g.suppid, g.keterangan,
              g.lastedit, g.userid});
  return t;
}

DataGrid* NewChequeGrid(const char* name, const NumberFormats& formats, QWidget* parent) {
  auto* grid = new DataGrid(parent);
  grid->setObjectName(QString::fromLatin1(name));
  grid->SetFormats(formats);
  return grid;
}

void SizeChequeColumns(DataGrid* grid) {
  // Only the listed columns the current table has are widened; for example, custname is missing
  // from the outgoing table and is skipped there.
  for (const auto& [column, width] : {std::pair{"nilaigiro", 120}, std::pair{"pemilik", 130},
                                      std::pair{"custname", 130}, std::pair{"keterangan", 170},
                                      std::pair{"lastedit", 140}, std::pair{"nogiro", 110}})
    if (grid->Table().ColumnIndex(column) != CellTable::npos) grid->SetColumnWidth(column, width);
}

void ShowChequeInfo(const char* form_name, const QString& title,
                    const std::vector<std::pair<std::string, std::string>>& fields, QWidget* parent) {
  // The dialog lives on the stack and exec blocks until Ok or close, so the edits it parents are
  // freed when this returns.
  QDialog dialog(parent);
  dialog.setObjectName(QString::fromLatin1(form_name));
  dialog.setWindowTitle(title);
  auto* form = new QFormLayout;
  for (const auto& [label, value] : fields) {
    auto* edit = new QLineEdit(ToQString(value), &dialog);
    edit->setReadOnly(true);
    form->addRow(ToQString(label), edit);
  }
  auto* ok = new QPushButton(QStringLiteral("Ok"), &dialog);
  ok->setObjectName(QStringLiteral("btnOk"));
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addLayout(form);
  layout->addWidget(ok, 0, Qt::AlignRight);
  // Width is fixed at 420, and the height comes from the size hint so every field row fits.
  dialog.resize(420, dialog.sizeHint().height());
  dialog.exec();
}

// Items carry only the code; the leading empty item lets a record with no account show blank.
QComboBox* AccountCombo(const char* name, const std::vector<std::string>& codes, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->setEditable(true);
  combo->addItem(QString());
  for (const std::string& code : codes) combo->addItem(ToQString(code));
  return combo;
}

std::string AmountText(const NumberFormats& formats, const Decimal& value) {
  return formats.FormatAmount(value);
}

// A null date gives an empty string rather than a formatted one; amounts always go to
// FormatAmount.
std::string DateText(const NumberFormats& formats, const Date& value) {
  return value.IsNull() ? std::string() : formats.FormatDate(value);
}

}  // namespace tolvek
