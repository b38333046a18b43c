// Fund transfers between two cash or bank registers: the fund transfer screen's model.
#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/cash/CashRegisters.h"
#include "core/cash/FundTransfer.h"
#include "core/scripting/DocumentScript.h"
#include "core/scripting/FieldMapping.h"

namespace tolvek {
namespace {

namespace tf = transfer_field;

// Document script for fund transfers. Each call builds a fresh FundTransfer model over the
// session's ledger, so no screen state carries over from one save or export to the next.
class TransferScript : public DocumentScript {
 public:
  explicit TransferScript(ScriptSession& session) : session_(session) {}

  // The rights check comes before the model is touched, so a user without the insert right, or a
  // session viewing another period than the open one, gets UserError before anything is written. A
  // dry run stops after CheckApply and answers the trimmed number held by the model with record 0.
  // A real save answers the number read back from kasbank by the saved key, or an empty number
  // when no row has it.
  SavedDocument Save(const Json& doc, bool dry_run) override {
    session_.RequireInsert(cash_module::kFundTransfer);
    FundTransfer entry = Model();
    entry.NewRecord();
    ApplyFields(entry, doc, {});
    if (dry_run) {
      entry.CheckApply();
      return {Trim(std::get<std::string>(entry.Value(tf::kNumber))), 0};
    }
    entry.Apply();
    const int64_t record = entry.LastSaved();
    const Result saved = session_.Ledger().Db().Query("select nobukti from kasbank where becreff=?", {record});
    return {saved.Empty() ? std::string() : saved.First().Text("nobukti"), record};
  }

  std::vector<Json> Export(const ExportFilter& filter) override {
    std::vector<SqlArg> args;
    const std::string condition = ExportCondition(filter, "tglbukti", "nobukti", args);
    // Only kasbank rows with transtype '2' and type '1' are exported. The filter's date and number
    // condition is appended with its own arguments.
    const Result rows = session_.Ledger().Db().Query(
        "select becreff from kasbank where transtype='2' and type='1'" + condition +
            " order by tglbukti, nobukti, becreff",
        args);
    FundTransfer entry = Model();
    std::vector<Json> out;
    for (const Row& row : rows) {
      entry.ShowRecord(RecordKey(row.Int("becreff")));
      // Each row is loaded into the same model by its key and exported without the prefix field.
      out.push_back(ExportFields(entry, {tf::kPrefix}));
    }
    return out;
  }

 private:
  FundTransfer Model() { return FundTransfer(session_.Ledger(), session_.State(), session_.Formats().short_date_format); }

  ScriptSession& session_;
};

}  // namespace

std::unique_ptr<DocumentScript> MakeTransferScript(ScriptSession& session) {
  return std::make_unique<TransferScript>(session);
}

}  // namespace tolvek
