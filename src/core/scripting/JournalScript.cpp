// Manual journals: the journal screen's model, its lines typed a row at a time and posted.
#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/ledger/JournalEntry.h"
#include "core/scripting/DocumentScript.h"
#include "core/scripting/FieldMapping.h"

namespace tolvek {
namespace {

// Saves and exports manual journals through a JournalEntry that Model() builds fresh for each
// call, so nothing typed for one journal carries into the next.
class JournalScript : public DocumentScript {
 public:
  explicit JournalScript(ScriptSession& session) : session_(session) {}

  SavedDocument Save(const Json& doc, bool dry_run) override {
    // The insert right is checked before the document is read; the entry's own NewJournal and
    // Editable checks follow once the entry exists.
    session_.RequireInsert(kJournalModule);
    // The top level takes only these four keys; "journal" only labels the refusal message.
    CheckRowKeys(doc, "journal", {"nojurnal", "tgljurnal", "uraian", "lines"});
    JournalEntry entry = Model();
    if (!entry.NewJournal() || !entry.Editable()) throw UserError(kScriptNoRightMessage);
    // A member that is absent or null leaves the new journal's value as the entry set it.
    if (const Json* v = FindMember(doc, "nojurnal")) entry.SetNumber(ReadText(*v, "nojurnal"));
    if (const Json* v = FindMember(doc, "tgljurnal")) entry.SetDate(ReadDate(*v, "tgljurnal"));
    if (const Json* v = FindMember(doc, "uraian")) entry.SetDescription(ReadText(*v, "uraian"));
    if (const Json* lines = FindMember(doc, "lines")) {
      if (!lines->is_array()) throw UserError("field lines: a list of objects expected");
      for (const Json& line : *lines) AddLine(entry, line);
    }
    // Read back from the header, not from the document, so the reply carries the number as the
    // entry holds it after the lines.
    const std::string number = Trim(entry.Header().nojurnal);
    if (dry_run) {
      // A dry run runs the entry's checks without applying anything and answers record 0.
      entry.CheckApply();
      return {number, 0};
    }
    // The record key is taken from the header before Apply runs.
    const int64_t record = entry.Header().becreff;
    entry.Apply();
    return {number, record};
  }

  std::vector<Json> Export(const ExportFilter& filter) override {
    std::vector<SqlArg> args;
    const std::string condition = ExportCondition(filter, "tgljurnal", "nojurnal", args);
    // Only journals with source 'general' are exported, ordered by date, number and record; `args`
    // carries whatever ExportCondition added for the filter.
    const Result rows = session_.Ledger().Db().Query(
        "select becreff from gljrl where sourceid='general'" + condition + " order by tgljurnal, nojurnal, becreff",
        args);
    JournalEntry entry = Model();
    std::vector<Json> out;
    for (const Row& row : rows) {
      // A record that Open refuses is left out of the export instead of failing it.
      if (!entry.Open(row.Int("becreff"))) continue;
      const JournalHeader& h = entry.Header();
      Json lines = Json::array();
      for (const JournalLine& l : entry.Lines())
        lines.push_back({{"acccode", l.acccode}, {"amtdb", DecimalText(l.amtdb)}, {"amtcr", DecimalText(l.amtcr)},
                         {"costctr", l.costctr}, {"uraian", l.uraian}});
      out.push_back({{"nojurnal", h.nojurnal}, {"tgljurnal", h.tgljurnal.IsNull() ? Json() : Json(h.tgljurnal.ToIso())},
                     {"uraian", h.uraian}, {"lines", lines}});
    }
    return out;
  }

 private:
  JournalEntry Model() {
    return JournalEntry(session_.Ledger(), session_.State(), prompter_,
                        [this](const std::string& module, const std::string& right) {
                          return session_.HasRight(module, right);
                        });
  }

  // One grid row: the account, cost centre, amount and description, then the row is kept.
  static void AddLine(JournalEntry& entry, const Json& line) {
    CheckRowKeys(line, "lines", {"acccode", "amtdb", "amtcr", "costctr", "uraian"});
    // A new grid row is opened before any of its cells are set, and PostLine keeps it after the
    // last one.
    entry.AppendLine();
    if (const Json* v = FindMember(line, "acccode")) entry.SetLineAccount(ReadText(*v, "lines.acccode"));
    if (const Json* v = FindMember(line, "costctr")) entry.SetLineCostCentre(ReadText(*v, "lines.costctr"));
    const Json* debit = FindMember(line, "amtdb");
    const Json* credit = FindMember(line, "amtcr");
    if (debit) entry.SetLineDebit(ReadDecimal(*debit, "lines.amtdb"));
    if (credit) {
      const Decimal amount = ReadDecimal(*credit, "lines.amtcr");
      // A credit is typed only when no debit was given or the credit is not zero. With amtdb 100
      // and amtcr 0, only the debit is set; amtcr 0 on its own still sets a zero credit.
      if (!debit || amount.Sign() != 0) entry.SetLineCredit(amount);
    }
    if (const Json* v = FindMember(line, "uraian")) entry.SetLineDescription(ReadText(*v, "lines.uraian"));
    entry.PostLine();
  }

  ScriptSession& session_;
  ScriptPrompter prompter_;
};

}  // namespace

std::unique_ptr<DocumentScript> MakeJournalScript(ScriptSession& session) {
  // The script holds a reference to `session`, which must outlive it.
  return std::make_unique<JournalScript>(session);
}

}  // namespace tolvek
