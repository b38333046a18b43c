// Accounts of the chart: the account entry screen's model, its fields set in screen order.
#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/ledger/AccountEntry.h"
#include "core/ledger/ChartOfAccounts.h"
#include "core/scripting/DocumentScript.h"
#include "core/scripting/FieldMapping.h"

namespace tolvek {
namespace {

// Only a JSON integer from 0 to 999 passes. A fraction, a string or a number outside that range
// gets the same message.
int ReadGroup(const Json& value) {
  if (!value.is_number_integer()) throw UserError("field subtipeacc: a whole number expected");
  const int64_t group = value.get<int64_t>();
  if (group < 0 || group > 999) throw UserError("field subtipeacc: a whole number expected");
  return static_cast<int>(group);
}

class AccountScript : public DocumentScript {
 public:
  explicit AccountScript(ScriptSession& session) : session_(session) {}

  SavedDocument Save(const Json& doc, bool dry_run) override {
    // Needs the insert right, and the model must be a new, editable account, so Save can only
    // create accounts.
    session_.RequireInsert(kAccountModule);
    CheckRowKeys(doc, "account", {"acccode", "accname", "debit_normal", "acctype", "is_header", "subtipeacc"});
    AccountEntry entry = Model();
    if (!entry.NewAccount() || !entry.Editable()) throw UserError(kScriptNoRightMessage);
    // As the screen is filled: the type before the group, whose list depends on it.
    if (const Json* v = FindMember(doc, "acccode")) entry.SetCode(ReadText(*v, "acccode"));
    if (const Json* v = FindMember(doc, "accname")) entry.SetName(ReadText(*v, "accname"));
    if (const Json* v = FindMember(doc, "debit_normal")) entry.SetDebitNormal(ReadFlag(*v, "debit_normal"));
    if (const Json* v = FindMember(doc, "is_header")) entry.SetHeader(ReadFlag(*v, "is_header"));
    if (const Json* v = FindMember(doc, "acctype")) entry.SetType(ReadText(*v, "acctype"));
    if (const Json* v = FindMember(doc, "subtipeacc")) entry.SetGroup(ReadGroup(*v));
    // The code is read back from the model after every field is set, so the returned number is the
    // code the record holds.
    const std::string code = entry.Record().acccode;
    // A dry run runs the model's checks without applying them; both paths return 0 as the
    // reference.
    if (dry_run) {
      entry.CheckApply();
      return {code, 0};
    }
    entry.Apply();
    return {code, 0};
  }

  // Lists all accounts in code order, or only the code in filter.number. An account the model
  // cannot open is skipped without a message.
  std::vector<Json> Export(const ExportFilter& filter) override {
    std::vector<SqlArg> args;
    std::string condition;
    if (!filter.number.empty()) {
      condition = " where acccode=?";
      args.push_back(filter.number);
    }
    const Result rows = session_.Ledger().Db().Query("select acccode from glacc" + condition + " order by acccode", args);
    AccountEntry entry = Model();
    std::vector<Json> out;
    for (const Row& row : rows) {
      if (!entry.Open(row.Text("acccode"))) continue;
      const AccountRecord& r = entry.Record();
      out.push_back({{"acccode", r.acccode}, {"accname", r.accname}, {"debit_normal", r.debit_normal},
                     {"acctype", r.acctype}, {"is_header", r.is_header}, {"subtipeacc", r.subtipeacc}});
    }
    return out;
  }

 private:
  // Builds a fresh model on each call. The model asks the session for rights when it checks them,
  // and its questions go to the shared prompter_.
  AccountEntry Model() {
    return AccountEntry(session_.Ledger(), session_.State(), prompter_,
                        [this](const std::string& module, const std::string& right) {
                          return session_.HasRight(module, right);
                        });
  }

  ScriptSession& session_;
  ScriptPrompter prompter_;
};

}  // namespace

std::unique_ptr<DocumentScript> MakeAccountScript(ScriptSession& session) {
  return std::make_unique<AccountScript>(session);
}

}  // namespace tolvek
