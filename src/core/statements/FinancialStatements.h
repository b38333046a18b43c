#pragma once
// The parameter dialogs of the two financial statements: the profit and loss `TfPrLR`
// ("Profit And Loss") and the balance sheet `TfPrNeraca` ("Balance Sheet", Staffel or Scontro
// Form). Each builds its lines through the statement builder into `gltmplayout` under the
// owner key of this workstation and user, then reads them back as a report.
#include <string>
#include <vector>

#include "core/db/Connection.h"
#include "core/formats/NumberFormats.h"
#include "core/report/Report.h"
#include "core/state/AppState.h"
#include "core/statements/StatementBuilder.h"
#include "core/statements/StatementPeriods.h"

namespace tolvek {

enum class StatementForm {
  CurrentMonth,
  CurrentMonthLastMonth,
  CurrentMonthYearToDate,
  CurrentMonthLastYear,
  CurrentYear,
  CurrentYearLastYear,
};

// "Current Month", "Current Month - Last Month", ...
const char* StatementFormName(StatementForm form);

// What the two dialogs share: the period list, the form list, the owner key and the build.
class StatementDialog {
 public:
  const std::vector<std::string>& PeriodItems() const { return periods_.Items(); }
  int PeriodIndex() const { return period_index_; }
  // Choosing a period resets the form to the first of that period's list.
  void SetPeriodIndex(int index);

  // The forms offered for the chosen period.
  const std::vector<StatementForm>& Forms() const { return forms_; }
  StatementForm Form() const { return forms_[static_cast<size_t>(form_index_)]; }
  int FormIndex() const { return form_index_; }
  void SetFormIndex(int index);
  bool FormsEnabled() const { return forms_.size() > 1; }

  const std::string& Owner() const { return owner_; }
  // Tests stand in for another workstation with their own key.
  void SetOwner(std::string owner) { owner_ = std::move(owner); }

  // The figures of the chosen form; the comparison column is empty for single-column forms
  // and zero where the previous period is needed but absent.
  StatementColumns Columns();
  // "Preview" / "Print": builds the lines into gltmplayout and answers the report.
  virtual Report BuildReport() = 0;
  virtual ~StatementDialog() = default;

 protected:
  StatementDialog(Connection& db, const AppState& state, NumberFormats formats, bool balances);
  virtual std::vector<StatementForm> FormsFor(int period_index) const = 0;
  std::string PeriodCaption() const;
  DateRange YearToDate(const DateRange& month) const;
  std::string CurrentHeading() const;
  std::string ComparisonHeading() const;
  Report NewReport(const std::string& heading) const;

  Connection& db_;
  const AppState& state_;
  NumberFormats formats_;
  StatementPeriods periods_;

 private:
  ColumnFigures Read(Connection& db, const DateRange& range) const;
  ColumnFigures PreviousPeriodFigures(const std::optional<DateRange>& range);
  void ResetForms();

  bool balances_;
  int period_index_ = 0;
  std::vector<StatementForm> forms_;
  int form_index_ = 0;
  std::string owner_;
};

// `TfPrLR`.
class ProfitLossDialog : public StatementDialog {
 public:
  ProfitLossDialog(Connection& db, const AppState& state, NumberFormats formats);
  static constexpr const char* kCaption = "Profit And Loss";
  static constexpr const char* kMenuCaption = "lost and profit report";
  Report BuildReport() override;

 protected:
  std::vector<StatementForm> FormsFor(int period_index) const override;
};

// `TfPrNeraca`.
class BalanceSheetDialog : public StatementDialog {
 public:
  BalanceSheetDialog(Connection& db, const AppState& state, NumberFormats formats);
  static constexpr const char* kCaption = "Balance Sheet";
  bool staffel = true;  // false: Scontro Form
  Report BuildReport() override;

 protected:
  std::vector<StatementForm> FormsFor(int period_index) const override;
};

}  // namespace tolvek
