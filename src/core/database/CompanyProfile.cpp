/*
 * Checks and writes the company profile held in setup, together with the period table sysperiod.
 * CheckCompanyProfile returns the first failing field. EnsureCompanyProfile creates both tables
 * when setup is missing and, when no profile row exists, asks for one and stores it with
 * WriteNewProfile. ChangeCompanyName and ResetAccountingPeriod edit an existing profile and copy
 * the new values into the application state only after the database write succeeds.
 */
#include "core/database/CompanyProfile.h"

#include "core/base/Clock.h"
#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/database/Periods.h"
#include "core/database/SchemaBuilder.h"
#include "core/db/Script.h"

namespace tolvek {

std::optional<ProfileCheckFailure> CheckCompanyProfile(const CompanyProfileInput& input,
                                                       bool check_period) {
  // Checks run in field order and stop at the first failure, whose message, title and field name
  // go back to the caller; the dates are checked only when check_period is true.
  if (Trim(input.company).empty())
    return ProfileCheckFailure{"you should enter your company name !", "company name", "Company"};
  if (Trim(input.addr1).empty())
    return ProfileCheckFailure{"you should enter your company address !", "company address",
                               "Address1"};
  if (!check_period) return std::nullopt;
  if (input.fiscal_start.IsNull())
    return ProfileCheckFailure{"starting period of your data should not left blank !", "period",
                               "mFiscalStart"};
  if (input.fiscal_end.IsNull())
    return ProfileCheckFailure{"end period of your fiscal should not left blank !", "period",
                               "mFiscalEnd"};
  // Reversed dates would generate fifty periods that run backwards.
  if (input.fiscal_start > input.fiscal_end)
    return ProfileCheckFailure{"error fiscal date !", "period", "mFiscalStart"};
  return std::nullopt;
}

std::string NextFiscalLabel(const Date& start, const Date& end, const std::string& date_format) {
  // The label runs from the day after end to NextPeriodEnd(end), joined by " to "; a null date
  // gives an empty label.
  if (start.IsNull() || end.IsNull()) return {};
  return end.AddDays(1).Format(date_format) + " to " + NextPeriodEnd(end).Format(date_format);
}

void CompanyProfile::EnsureCompanyProfile() {
  Connection& db = main_.Db();
  bool missing = false;
  // A missing setup table also rebuilds sysperiod, so both tables start empty together.
  if (db.Query("show tables like 'setup'").Empty()) {
    SchemaBuilder schema(main_);
    StatementBatch batch;
    batch.Add("drop table if exists setup");
    batch.Add(schema.TableCreateStatement("setup"));
    batch.Add("drop table if exists sysperiod");
    batch.Add(schema.TableCreateStatement("sysperiod"));
    batch.Run(db);
    missing = true;
  } else {
    try {
      // An empty or unreadable setup counts as a missing profile.
      missing = db.Query("select * from setup limit 1").Empty();
    } catch (const DbError&) {
      missing = true;
    }
  }
  if (!missing) return;
  Date today = Clock::Today();
  CompanyProfileInput preset;
  // The dialog opens preset to the first day of this month through the last day of this year.
  preset.fiscal_start = today.FirstDayOfMonth();
  preset.fiscal_end = Date(today.Year(), 12, 31);
  std::optional<CompanyProfileInput> input = dialogs_.EditCompanyProfile(preset, true);
  // Cancelling the dialog writes nothing and leaves setup empty.
  if (input) WriteNewProfile(*input);
}

void CompanyProfile::WriteNewProfile(const CompanyProfileInput& input) {
  // The check runs before any statement is queued, so invalid input writes nothing.
  if (auto failure = CheckCompanyProfile(input, true)) throw UserError(failure->message);
  Connection& db = main_.Db();
  StatementBatch batch;
  batch.Add(db.Render(
      "insert into setup(company,addr1,addr2,newusers,curgen,backupauto,backuplast,backupfolder,"
      "ib_internetbackup,sh_auto) values (?,?,?,2,1,1,10,\"\",0,0)",
      {input.company, input.addr1, input.addr2}));
  // The fixed display defaults go to setup after the insert; the generated periods join the same
  // batch, and all of it runs together.
  batch.Add(
      "update setup set decdigit=2, qtydigit=2, discdigit=2,           negpar=1,          "
      "showalldec=1,          datefmt=\"mm/dd/yyyy\"");
  GeneratePeriods(db, batch, input.fiscal_start, input.fiscal_end, kDefaultDateFormat);
  batch.Run(db);
}

bool CompanyProfile::ChangeCompanyName() {
  Connection& db = main_.Db();
  AppState& s = main_.State();
  Result r = db.Query("select company,addr1,addr2 from setup limit 1");
  CompanyProfileInput preset;
  if (!r.Empty()) {
    preset.company = r.First().Text("company");
    preset.addr1 = r.First().Text("addr1");
    preset.addr2 = r.First().Text("addr2");
  }
  preset.fiscal_start = s.period_start;
  preset.fiscal_end = s.period_end;
  std::optional<CompanyProfileInput> input = dialogs_.EditCompanyProfile(preset, false);
  if (!input) return false;
  if (auto failure = CheckCompanyProfile(*input, false)) throw UserError(failure->message);
  // The update has no where clause, so it sets every row of setup; the state is changed only after
  // it succeeds.
  db.Execute("update setup set company=?, addr1=?, addr2=?", {input->company, input->addr1, input->addr2});
  s.company_name = input->company;
  s.addr1 = input->addr1;
  s.addr2 = input->addr2;
  return true;
}

bool CompanyProfile::ResetAccountingPeriod() {
  AppState& s = main_.State();
  // The default answer is Cancel, so a reset needs an explicit OK.
  if (main_.Ask().Ask("are you sure to reset current accounting period ?", "reset",
                      Buttons::OkCancel, Answer::Cancel) != Answer::Ok)
    return false;
  Connection& db = main_.Db();
  const std::string format = CompanyDateFormat(db);
  std::string current = PeriodLabel(s.period_start, s.period_end, format);
  auto dates = dialogs_.EditResetPeriod(current, s.period_start, s.period_end);
  if (!dates) return false;
  if (dates->first.IsNull())
    throw UserError("starting period of your data should not left blank !");
  if (dates->second.IsNull()) throw UserError("end period of your fiscal should not left blank !");
  if (dates->first > dates->second) throw UserError("error fiscal date !");
  std::string create = SchemaBuilder(main_).TableCreateStatement("sysperiod");
  // An empty create statement means the table definition could not be obtained, and nothing has
  // been dropped at that point.
  if (create.empty()) throw UserError("required file not found !");
  StatementBatch batch;
  batch.Add("drop table if exists sysperiod");
  batch.Add(create);
  GeneratePeriods(db, batch, dates->first, dates->second, format);
  batch.Run(db);
  // The state changes only after the batch has run; the period name is then read from the rebuilt
  // sysperiod for s.viewed_period and saved to setup.
  s.period_start = dates->first;
  s.period_end = dates->second;
  s.period_name = PeriodName(db, s.viewed_period);
  db.Execute("update setup set nmperiode=?, prdstart=?, prdend=?",
             {s.period_name, s.period_start, s.period_end});
  return true;
}

}  // namespace tolvek
