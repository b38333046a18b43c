#pragma once
// The opening-balance screen over the core's PartyOpening, for either side: the party's code
// with its name and currency, "D/P Balance" (replaced at once on every change), the grid of
// opening documents with a blank row to add one, and "Update". A row is saved when the cursor
// leaves it, on "Update" and on "Save Row"; a refused row stays in edit with its message shown.
// `TfInitCustomer` and `TfInitVendor` differ only in their OpeningScreenSide.
#include <QAbstractTableModel>
#include <QWidget>
#include <memory>

#include "core/documents/PartyOpening.h"
#include "core/program/Session.h"
#include "core/forms/LookupQuery.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tolvek {

class DecimalEdit;
class EntryGrid;
class LookupEdit;

// What the two screens' views differ in besides the model's side.
struct OpeningScreenSide {
  const char* form_name;     // "TfInitCustomer" / "TfInitVendor"
  const char* grid_name;     // "grdInitCustomer" / "grdInitVendor"
  const char* party_field;   // "mCustID" / "mVendorID"
  const char* name_field;    // "mCustName" / "mVendorName"
  LookupQuery party_lookup;  // the parties to choose from
};

// The party's opening documents as a table plus the blank row of a new one while the screen
// is editable; edits stay here until the row is saved.
class PartyOpeningRows : public QAbstractTableModel {
  Q_OBJECT
 public:
  PartyOpeningRows(PartyOpening& model, const NumberFormats& formats, Prompter& prompter, QObject* parent = nullptr);
  void Reload();
  // The grid column of a field, -1 when the side does not show it.
  int ColumnOf(OpeningColumn column) const;
  // The row edited and not yet saved, -1 for none.
  int PendingRow() const { return pending_; }
  // Saves the pending row (true when there is none); a refusal is shown and keeps it.
  bool SavePending();
  const OpeningDocument& Document(int row) const { return rows_[static_cast<size_t>(row)]; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

 signals:
  void edited();

 private:
  bool Apply(OpeningDocument& doc, OpeningColumn column, const QString& text);
  QVariant Text(const OpeningDocument& doc, OpeningColumn column, bool blank, int role) const;

  PartyOpening& model_;
  const NumberFormats& formats_;
  Prompter& prompter_;
  std::vector<OpeningColumn> columns_;
  std::vector<OpeningDocument> rows_;
  int pending_ = -1;
};

class PartyOpeningWindow : public QWidget {
  Q_OBJECT
 public:
  PartyOpeningWindow(Session& session, Prompter& prompter, std::unique_ptr<PartyOpening> model,
                     const OpeningScreenSide& screen, QWidget* parent = nullptr);
  ~PartyOpeningWindow() override;

  PartyOpening& Model() { return *model_; }
  PartyOpeningRows* Rows() const { return rows_; }
  EntryGrid* Grid() const { return grid_; }
  QPushButton* UpdateButton() const { return update_; }

 public slots:
  void ChooseParty(const QString& id);
  void UpdateClick();
  void SaveRowClick();
  void DeleteRowClick();

 private:
  QWidget* BuildHeader();
  void BuildGrid();
  void PickParty();
  void DownPaymentChanged();
  void CurrentRowChanged(int current, int previous);
  void Edited();
  void Rebuilt();
  // Past the last cell: saves the pending row; answers whether a blank row follows to go on to.
  bool SaveAndGoOn();

  Session& session_;
  Prompter& prompter_;
  std::unique_ptr<PartyOpening> model_;
  const OpeningScreenSide& screen_;
  PartyOpeningRows* rows_ = nullptr;
  EntryGrid* grid_ = nullptr;
  LookupEdit* party_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLineEdit* currency_ = nullptr;
  DecimalEdit* down_payment_ = nullptr;
  QLabel* total_ = nullptr;
  QPushButton* update_ = nullptr;
  QPushButton* save_row_ = nullptr;
  QPushButton* delete_row_ = nullptr;
  std::string chosen_;  // the code last chosen in the party field
  bool edited_ = false;
  bool returning_ = false;
};

}  // namespace tolvek
