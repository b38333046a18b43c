#pragma once
// The register entry screen `TfJenis_In` ("Edit Bank Book") over the core's RegisterEntry:
// the register's fields on the shared entry frame, its balances in the register's currency,
// and the "Account History" page with its running balance.
#include <memory>

#include "core/cash/RegisterEntry.h"
#include "core/program/Session.h"
#include "ui/forms/EntryFrame.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace tolvek {

class DataGrid;
class DateEditor;

class TfJenis_In : public TfEntryFrame {
  Q_OBJECT
 public:
  TfJenis_In(Session& session, Prompter& prompter, QWidget* parent = nullptr);

  RegisterEntry& RegisterModel() { return *model_; }
  DataGrid* HistoryGrid() const { return history_grid_; }

 public slots:
  void btnViewClick();

 signals:
  // A register was saved or deleted (the register list reloads).
  void registersChanged();

 protected:
  void FocusFirstField() override;

 private:
  TfJenis_In(std::unique_ptr<RegisterEntry> model, Session& session, Prompter& prompter, QWidget* parent);
  void BuildBody();
  QWidget* BuildHistoryPage();
  void RecordShown();
  void FillCurrencies();

  std::unique_ptr<RegisterEntry> model_;
  Prompter& prompter_;
  NumberFormats formats_;
  int seen_saves_ = 0;
  QLineEdit* code_ = nullptr;
  QComboBox* currency_ = nullptr;
  QCheckBox* cheque_ = nullptr;
  QLabel* balance_caption_ = nullptr;
  DateEditor* history_from_ = nullptr;
  DateEditor* history_to_ = nullptr;
  DataGrid* history_grid_ = nullptr;
};

}  // namespace tolvek
