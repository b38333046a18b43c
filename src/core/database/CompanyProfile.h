#pragma once
// The company profile (table `setup`): created at the first login of a new company, renamed
// on request, and the reset of the period table.
#include <optional>
#include <string>

#include "core/base/Date.h"
#include "core/state/MainModule.h"

namespace tolvek {

struct CompanyProfileInput {
  std::string company, addr1, addr2;
  Date fiscal_start, fiscal_end;
};

// A failed check of the profile dialog: the message, the box's caption and the field to focus.
struct ProfileCheckFailure {
  std::string message, caption, field;
};

// The dialog's checks in order (with the period: both dates given, the start not after the
// end); nullopt when the input may be saved.
std::optional<ProfileCheckFailure> CheckCompanyProfile(const CompanyProfileInput& input,
                                                       bool check_period);
// The "Next Fiscal Period" text: the day after the end "to" the next end; empty without dates.
std::string NextFiscalLabel(const Date& start, const Date& end, const std::string& date_format);

// The windows of this part of the frame.
class CompanyProfileDialogs {
 public:
  virtual ~CompanyProfileDialogs() = default;
  // The profile dialog (`TCompanyInfoSysPrd`). period_editable false = Change Company Name.
  virtual std::optional<CompanyProfileInput> EditCompanyProfile(const CompanyProfileInput& preset,
                                                                bool period_editable) = 0;
  // The reset dialog (`TfmysqlResetSys`); answers the new first period.
  virtual std::optional<std::pair<Date, Date>> EditResetPeriod(const std::string& current_label,
                                                               const Date& start,
                                                               const Date& end) = 0;
};

class CompanyProfile {
 public:
  CompanyProfile(MainModule& main, CompanyProfileDialogs& dialogs)
      : main_(main), dialogs_(dialogs) {}

  // Creates the profile and the 50 periods when the company has none (asks the user).
  void EnsureCompanyProfile();
  // Writes a new profile and its periods (the dialog's Ok, also used by the wizard).
  void WriteNewProfile(const CompanyProfileInput& input);
  // Change Company Name; true when the name was changed.
  bool ChangeCompanyName();
  // Reset Accounting Period; true when the periods were regenerated.
  bool ResetAccountingPeriod();

 private:
  MainModule& main_;
  CompanyProfileDialogs& dialogs_;
};

}  // namespace tolvek
