#pragma once
// The master lists window `TfInventoryDefault` ("Inventory Item Defaults"): salesmen (through
// the salesman dialog), sales areas, currencies, tax codes and business types edited in place,
// and terms of payment through their own fields. Each tab shows with the "view" right of its
// module.
#include <QWidget>
#include <memory>

#include "core/documents/References.h"
#include "core/forms/FormCustomization.h"
#include "core/program/Session.h"

class QLineEdit;
class QPushButton;
class QTabWidget;

namespace tolvek {

class ReferenceGrid;
class ReferenceRows;

class TfInventoryDefault : public QWidget {
  Q_OBJECT
 public:
  TfInventoryDefault(Session& session, Prompter& prompter, QWidget* parent = nullptr);
  ~TfInventoryDefault() override;

  static constexpr const char* kCaption = "Inventory Item Defaults";

  References& Model() { return *refs_; }
  QTabWidget* Tabs() const { return tabs_; }
  // The grid of a table (nullptr when its tab is not shown).
  ReferenceGrid* Grid(RefTable table) const;
  QLineEdit* TermsField(const char* column) const;
  // Posts the pending changes of the in-place grids; false when one was refused.
  bool PostPending();

 public slots:
  void SalesNewClick();
  void SalesEditClick();
  void SalesDeleteClick();
  void TermsNewClick();
  void TermsEditClick();
  void TermsDeleteClick();
  void TermsSaveClick();
  void TermsCancelClick();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* BuildSalesTab();
  QWidget* BuildGridTab(RefTable table);
  QWidget* BuildTermsTab();
  void OpenSalesman(bool new_row);
  void SetTermsEditing(bool editing);
  void ShowTermsRow();
  // Drops the grid's new row when nothing was typed into it.
  void DropUntouchedRow(ReferenceGrid* grid);

  Session& session_;
  Prompter& prompter_;
  std::unique_ptr<FormCustomization> widths_;  // the grids' saved column widths
  std::unique_ptr<References> refs_;
  QTabWidget* tabs_ = nullptr;
  std::map<RefTable, ReferenceGrid*> grids_;
  QPushButton* sales_new_ = nullptr;
  QPushButton* sales_edit_ = nullptr;
  QPushButton* sales_delete_ = nullptr;
  QLineEdit* netdue_ = nullptr;
  QLineEdit* discday_ = nullptr;
  QLineEdit* discpct_ = nullptr;
  QPushButton* terms_save_ = nullptr;
  QPushButton* terms_cancel_ = nullptr;
  std::optional<RefRow> terms_original_;  // the terms in edit; empty for new ones
  bool terms_editing_ = false;
};

}  // namespace tolvek
