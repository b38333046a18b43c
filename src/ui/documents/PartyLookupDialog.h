#pragma once
// The picker of customers or vendors (`TfCustLookUp` "Lookup Customer", `TfVendorLookUp`
// "Vendor LookUp"): every party with the side's columns; "Select", a double click or Enter
// answers the current row's id.
#include <optional>
#include <string>

#include "core/documents/PartyPicker.h"
#include "ui/forms/GuardedDialog.h"

namespace tolvek {

class DataGrid;

class TfPartyLookUp : public GuardedDialog {
  Q_OBJECT
 public:
  // Positioned on the first party whose id starts with `start_id` (none: the first row).
  TfPartyLookUp(const PartyInfo& info, Connection& db, Prompter& prompter,
                const std::string& start_id, QWidget* parent = nullptr);

  DataGrid* Grid() const { return grid_; }
  const std::optional<std::string>& Chosen() const { return chosen_; }

  // Shows a picker; answers the chosen id, nullopt when closed without a choice.
  static std::optional<std::string> Run(TfPartyLookUp& dialog);

 public slots:
  void SelectClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  PartyPicker model_;
  DataGrid* grid_ = nullptr;
  std::optional<std::string> chosen_;
};

}  // namespace tolvek
