// Customer payments, bill payments, other receipts and other payments: the voucher screens'
// model with its held rows (documents settled, income or expense lines, down payments,
// cheques) filled as a user fills the grids, a row at a time, each row accepted.
#include <memory>

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/receipts/ReceiptEntry.h"
#include "core/scripting/DocumentScript.h"
#include "core/scripting/FieldMapping.h"
#include "core/scripting/JsonInput.h"

namespace tolvek {
namespace {

namespace rf = receipt_field;

// The row lists each kind reads itself. CheckKeys lets them through, and FillHeader strips them
// before ApplyFields.
const std::vector<std::string> kRowLists{"documents", "lines", "down_payments", "cheques"};
// The three register choices, which FillHeader handles before the other header fields.
const char* const kChoices[] = {rf::kCash, rf::kBank, rf::kCheque};

// The rows of a list member: absent, or an array of objects.
const Json& Rows(const Json& doc, const std::string& name) {
  // One shared empty array answers for an absent or null list, so callers simply loop over
  // nothing.
  static const Json kNone = Json::array();
  const auto found = doc.find(name);
  if (found == doc.end() || found->is_null()) return kNone;
  if (!found->is_array()) throw UserError("field " + name + ": a list of objects expected");
  return *found;
}

// One script per receipt kind. Save keeps a connection and an entry for the whole run, while
// Export builds its own.
class ReceiptScript : public DocumentScript {
 public:
  ReceiptScript(ScriptSession& session, const ReceiptKind& kind) : session_(session), kind_(kind) {}

  SavedDocument Save(const Json& doc, bool dry_run) override {
    // One connection, one entry and the user's rights serve every document of the run; each
    // document still starts a new voucher and is refused without the right to add one.
    if (!entry_) {
      // Rights are read once, on the first document, and kept in rights_ for the rest of the run.
      rights_ = session_.Rights(kind_.module);
      cash_ = std::make_unique<CashData>(session_.State());
      cash_->ConnectCash();
      entry_ = std::make_unique<ReceiptEntry>(Model(*cash_));
      entry_->KeepNumbering();
    }
    // The cached rights are checked again for every document, so all documents of a run are
    // refused alike.
    if (!rights_.ins || rights_.read_only) throw UserError(kScriptNoRightMessage);
    ReceiptEntry& entry = *entry_;
    entry.NewRecord();
    // The filling order is the header, then income or expense lines, down payments, documents
    // settled and finally cheques.
    FillHeader(entry, doc);
    FillLines(entry, doc, "lines", false);
    FillLines(entry, doc, "down_payments", true);
    FillDocuments(entry, doc);
    FillCheques(entry, doc);
    if (dry_run) {
      entry.CheckApply();
      // A dry run answers the trimmed number and record 0. A saved voucher answers the number as
      // held, untrimmed, along with the key the entry holds after Apply.
      return {Trim(std::get<std::string>(entry.Value(rf::kNumber))), 0};
    }
    entry.Apply();
    return {std::get<std::string>(entry.Value(rf::kNumber)), entry.Becreff()};
  }

  std::vector<Json> Export(const ExportFilter& filter) override {
    CashData cash(session_.State());
    cash.ConnectCash();
    // The first two args fill the transtype and type placeholders. ExportCondition appends its own
    // args after them, matching the order of the ? marks.
    std::vector<SqlArg> args{std::string(kind_.transtype), std::string(kind_.type)};
    const std::string condition = ExportCondition(filter, "tglbukti", "nobukti", args);
    const Result rows = cash.Db().Query(
        "select becreff from kasbank where transtype=? and type=?" + condition + " order by tglbukti, nobukti, becreff",
        args);
    // The export uses its own CashData and entry, apart from the ones Save keeps for the run.
    ReceiptEntry entry = Model(cash);
    std::vector<Json> out;
    for (const Row& row : rows) {
      entry.ShowRecord(RecordKey(row.Int("becreff")));
      out.push_back(ExportVoucher(entry));
    }
    return out;
  }

 private:
  ReceiptEntry Model(CashData& cash) {
    const EntryRights rights = session_.Rights(kind_.module);
    // The entry is read-only when either the user's rights or the cash connection say so.
    return ReceiptEntry(kind_, cash, session_.Documents(), session_.Formats(),
                        {rights.ins, rights.edit, rights.del, rights.read_only || cash.ReadOnly()},
                        session_.Formats().short_date_format);
  }

  // The register choice first (it lists the registers), then the fields in the screen's order.
  static void FillHeader(ReceiptEntry& entry, const Json& doc) {
    // The whole-document key check comes first, so a stray key refuses the voucher before any
    // field is set.
    CheckKeys(entry, doc, kRowLists);
    Json rest = doc;
    for (const char* choice : kChoices) {
      const Json* value = FindMember(doc, choice);
      // Only a choice given as true is set; false leaves it alone. Every choice key is erased from
      // `rest`, so ApplyFields never sets a choice again.
      if (value && ReadFlag(*value, choice)) entry.SetValue(choice, true);
      rest.erase(choice);
    }
    // The row lists must go as well, because ApplyFields checks keys with no extras and would
    // refuse them as unknown fields.
    for (const std::string& list : kRowLists) rest.erase(list);
    ApplyFields(entry, rest);
  }

  static void FillLines(ReceiptEntry& entry, const Json& doc, const std::string& name, bool dp) {
    for (const Json& row : Rows(doc, name)) {
      // Lines and down payments share one key set. The checks below decide by `dp` which of these
      // keys a row may carry.
      CheckRowKeys(row, name, {"acccode", "party", "jumlah", "status", "keterangan", "costctr"});
      // The returned index addresses this row in every setter and in AcceptLine.
      const size_t i = entry.AppendLine(dp);
      if (const Json* party = FindMember(row, "party")) {
        // "party" belongs to down payments only and is unknown on a plain line. "acccode" and
        // "costctr" on a down payment are refused as fields that can not be set.
        if (!dp) throw UserError("unknown field " + name + ".party");
        entry.SetLineParty(i, ReadText(*party, name + ".party"));
      }
      if (const Json* account = FindMember(row, "acccode")) {
        if (dp) throw UserError("field " + name + ".acccode can not be set");
        entry.SetLineAccount(i, ReadText(*account, name + ".acccode"));
      }
      if (const Json* v = FindMember(row, "jumlah")) entry.SetLineAmount(dp, i, ReadDecimal(*v, name + ".jumlah"));
      if (const Json* v = FindMember(row, "status")) entry.SetLineStatus(dp, i, ReadText(*v, name + ".status"));
      if (const Json* v = FindMember(row, "keterangan")) entry.SetLineDescription(dp, i, ReadText(*v, name + ".keterangan"));
      if (const Json* v = FindMember(row, "costctr")) {
        if (dp) throw UserError("field " + name + ".costctr can not be set");
        entry.SetLineCostCentre(i, ReadText(*v, name + ".costctr"));
      }
      entry.AcceptLine(dp, i);
    }
  }

  // The numbers the rows will type, read with one statement before the first row; a row whose
  // number is no text gets its refusal when its turn comes, as typed one at a time.
  static ReceiptEntry::DocumentReads ReadChosenDocuments(ReceiptEntry& entry, const Json& rows) {
    std::vector<std::string> numbers;
    for (const Json& row : rows) {
      const Json* number = row.is_object() ? FindMember(row, "nofaktur") : nullptr;
      // Rows that are not objects, lack a string number, or carry one longer than kMaxScriptText
      // are skipped here.
      if (number && number->is_string() && number->get_ref<const std::string&>().size() <= kMaxScriptText)
        numbers.push_back(number->get<std::string>());
    }
    return entry.ReadDocuments(numbers);
  }

  static void FillDocuments(ReceiptEntry& entry, const Json& doc) {
    const Json& rows = Rows(doc, "documents");
    // With no rows, the document picker is never checked.
    if (rows.empty()) return;
    entry.CheckDocumentPicker();
    // A kind that settles no documents refuses the first row itself.
    const ReceiptEntry::DocumentReads found =
        entry.Kind().documents ? ReadChosenDocuments(entry, rows) : ReceiptEntry::DocumentReads{};
    for (const Json& row : rows) {
      CheckRowKeys(row, "documents", {"nofaktur", "nettpaid", "cashdiscount"});
      const size_t i = entry.AppendDocument();
      const Json* number = FindMember(row, "nofaktur");
      // A row without nofaktur is typed as an empty number, with the pre-read documents passed
      // along.
      entry.SetDocumentNumber(i, number ? ReadText(*number, "documents.nofaktur") : std::string(), found);
      // The discount is set before the paid amount.
      if (const Json* v = FindMember(row, "cashdiscount"))
        entry.SetDocumentDiscount(i, ReadDecimal(*v, "documents.cashdiscount"));
      if (const Json* v = FindMember(row, "nettpaid")) entry.SetDocumentPaid(i, ReadDecimal(*v, "documents.nettpaid"));
      entry.AcceptDocument(i);
    }
  }

  static void FillCheques(ReceiptEntry& entry, const Json& doc) {
    for (const Json& row : Rows(doc, "cheques")) {
      CheckRowKeys(row, "cheques", {"nogiro", "bankgiro", "owner", "party", "keterangan", "jatuhtmp", "nilaigiro"});
      // Each cheque starts from the entry's defaults; only members that are present and not null
      // override them.
      ReceiptCheque cheque = entry.NewChequeDefaults();
      if (const Json* v = FindMember(row, "nogiro")) cheque.nogiro = ReadText(*v, "cheques.nogiro");
      if (const Json* v = FindMember(row, "bankgiro")) cheque.bankgiro = ReadText(*v, "cheques.bankgiro");
      if (const Json* v = FindMember(row, "owner")) cheque.owner = ReadText(*v, "cheques.owner");
      if (const Json* v = FindMember(row, "party")) cheque.party = ReadText(*v, "cheques.party");
      if (const Json* v = FindMember(row, "keterangan")) cheque.keterangan = ReadText(*v, "cheques.keterangan");
      if (const Json* v = FindMember(row, "jatuhtmp")) cheque.jatuhtmp = ReadDate(*v, "cheques.jatuhtmp");
      if (const Json* v = FindMember(row, "nilaigiro")) cheque.nilaigiro = ReadDecimal(*v, "cheques.nilaigiro");
      entry.AcceptCheque(std::nullopt, cheque);
    }
  }

  static Json ExportVoucher(ReceiptEntry& entry) {
    // The prefix field is left out of the exported header.
    Json out = ExportFields(entry, {rf::kPrefix});
    // Documents and down payments are exported only for kinds that settle documents; lines and
    // cheques are always exported.
    if (entry.Kind().documents) {
      Json documents = Json::array();
      for (const ReceiptDocumentRow& d : entry.Documents())
        documents.push_back({{"nofaktur", d.nofaktur},
                             {"nettpaid", DecimalText(d.nettpaid)},
                             {"cashdiscount", DecimalText(d.cashdiscount)}});
      out["documents"] = documents;
    }
    Json lines = Json::array();
    for (const VoucherLine& l : entry.Lines())
      lines.push_back({{"acccode", l.acccode}, {"jumlah", DecimalText(l.jumlah)}, {"status", l.status},
                       {"keterangan", l.keterangan}, {"costctr", l.costctr}});
    out["lines"] = lines;
    if (entry.Kind().documents) {
      Json dps = Json::array();
      for (const VoucherLine& l : entry.DownPayments())
        dps.push_back({{"party", l.custid.empty() ? l.suppid : l.custid}, {"jumlah", DecimalText(l.jumlah)},
                       {"status", l.status}, {"keterangan", l.keterangan}});
      out["down_payments"] = dps;
    }
    Json cheques = Json::array();
    for (const ReceiptCheque& c : entry.Cheques())
      cheques.push_back({{"nogiro", c.nogiro}, {"bankgiro", c.bankgiro}, {"owner", c.owner}, {"party", c.party},
                         {"keterangan", c.keterangan}, {"jatuhtmp", c.jatuhtmp.IsNull() ? Json() : Json(c.jatuhtmp.ToIso())},
                         {"nilaigiro", DecimalText(c.nilaigiro)}});
    out["cheques"] = cheques;
    return out;
  }

  ScriptSession& session_;
  const ReceiptKind& kind_;
  EntryRights rights_;
  std::unique_ptr<CashData> cash_;
  std::unique_ptr<ReceiptEntry> entry_;
};

}  // namespace

std::unique_ptr<DocumentScript> MakeReceiptScript(const std::string& kind, ScriptSession& session) {
  if (kind == "customer-payment") return std::make_unique<ReceiptScript>(session, CustomerReceiptKind());
  if (kind == "other-receipt") return std::make_unique<ReceiptScript>(session, OtherReceiptKind());
  if (kind == "bill-payment") return std::make_unique<ReceiptScript>(session, BillPaymentKind());
  if (kind == "other-payment") return std::make_unique<ReceiptScript>(session, OtherPaymentKind());
  // Any other kind name answers nullptr.
  return nullptr;
}

}  // namespace tolvek
