// The kinds whose screens are plain entry models without grids: invoices, credit notes,
// bills and debit notes (one document model with a kind), customers and vendors.
#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/database/DocumentNumbers.h"
#include "core/database/Properties.h"
#include "core/documents/DocumentEntry.h"
#include "core/documents/PartyEntry.h"
#include "core/payables/PayableDocumentKind.h"
#include "core/payables/VendorParty.h"
#include "core/receivables/CustomerEntry.h"
#include "core/receivables/ReceivableDocumentKind.h"
#include "core/scripting/DocumentScript.h"
#include "core/scripting/FieldMapping.h"

namespace tolvek {
namespace {

// Control names a script never sets: the generated number's prefix is the company's.
class DocumentEntryScript : public DocumentScript {
 public:
  DocumentEntryScript(ScriptSession& session, const DocumentKind& kind) : session_(session), kind_(kind) {}

  // The insert right is checked before any model is built. Fields are applied first, so a number
  // left blank can still be filled in. A dry run stops after CheckApply and reports record 0, so
  // nothing is written.
  SavedDocument Save(const Json& doc, bool dry_run) override {
    session_.RequireInsert(kind_.module);
    DocumentEntry entry(kind_, session_.Documents(), session_.State(), session_.Formats(),
                        session_.Rights(kind_.module));
    ApplyFields(entry, doc);
    // A number that is blank after trimming is generated here only when the model will not
    // generate one itself, so the number reported back is the one that gets stored.
    if (Trim(Text(entry, document_field::kNumber)).empty() && !entry.GeneratesNumber())
      entry.SetValue(document_field::kNumber, GeneratedNumber(entry));
    if (dry_run) {
      entry.CheckApply();
      return {Text(entry, document_field::kNumber), 0};
    }
    entry.Apply();
    // After Apply, a record number of zero or less means nothing was stored, and it is reported as
    // a missing right.
    if (entry.Becreff() <= 0) throw UserError(kScriptNoRightMessage);
    return {Text(entry, document_field::kNumber), entry.Becreff()};
  }

  std::vector<Json> Export(const ExportFilter& filter) override {
    const DocKindInfo& info = KindInfo(kind_.kind);
    // The first three arguments fill the query's first three placeholders (table, tipe, flag
    // column). ExportCondition appends its own arguments after them, in the order of its clauses.
    std::vector<SqlArg> args{Ident{info.table}, std::string(info.tipe), Ident{kind_.module_flag}};
    const std::string condition = ExportCondition(filter, "tglfaktur", "nofaktur", args);
    const Result rows = session_.Documents().Db().Query(
        "select becreff from ? where tipe=? and ?=1 and lastprd=0" + condition + " order by tglfaktur, nofaktur, becreff",
        args);
    std::vector<Json> out;
    DocumentEntry entry(kind_, session_.Documents(), session_.State(), session_.Formats(),
                        session_.Rights(kind_.module));
    // One model is reused for every row. ShowRecord loads each record before its fields are
    // exported.
    for (const Row& row : rows) {
      entry.ShowRecord(RecordKey(row.Int("becreff")));
      out.push_back(ExportFields(entry));
    }
    return out;
  }

 private:
  // std::get throws std::bad_variant_access when the field holds some other alternative;
  // SaveDocuments reports that as a refusal.
  static std::string Text(const DocumentEntry& entry, const char* field) {
    return std::get<std::string>(entry.Value(field));
  }
  // The number the company would generate for the kind, for a document given without one.
  std::string GeneratedNumber(const DocumentEntry& entry) {
    // A date is required because NextDocumentNumber takes it. The number is worked out over
    // nofaktur in the kind's table, limited to the kind's tipe, with the prefix stored in the
    // company's property.
    Connection& db = session_.Documents().Db();
    const DocKindInfo& info = KindInfo(kind_.kind);
    Date date = std::get<Date>(entry.Value(document_field::kDate));
    if (date.IsNull()) throw UserError(document_message::kNoDate);
    return NextDocumentNumber(db, {"nofaktur", info.table, {"tipe=?", {std::string(info.tipe)}},
                                   PropertyValue(db, kind_.number_prefix), date});
  }

  ScriptSession& session_;
  const DocumentKind& kind_;
};

class PartyScript : public DocumentScript {
 public:
  PartyScript(ScriptSession& session, const PartyInfo& info) : session_(session), info_(info) {}

  SavedDocument Save(const Json& doc, bool dry_run) override {
    session_.RequireInsert(info_.module);
    std::unique_ptr<PartyEntry> entry = Model();
    ApplyFields(*entry, doc);
    // The id is read after ApplyFields and trimmed, so surrounding spaces never reach the report.
    const std::string id = Trim(std::get<std::string>(entry->Value(party_field::kId)));
    if (dry_run) {
      entry->CheckApply();
      return {id, 0};
    }
    entry->Apply();
    // The record number is read back from the table by the saved id. An empty result gives 0.
    const Result saved = session_.Documents().Db().Query("select becreff from ? where id=?", {Ident{info_.table}, id});
    return {id, saved.Empty() ? 0 : saved.First().Int("becreff")};
  }

  // Only the filter's number applies, matched against id. Date bounds are ignored, because parties
  // have no date column here.
  std::vector<Json> Export(const ExportFilter& filter) override {
    std::vector<SqlArg> args{Ident{info_.table}};
    std::string condition;
    if (!filter.number.empty()) {
      condition = " where id=?";
      args.push_back(filter.number);
    }
    const Result rows = session_.Documents().Db().Query("select id from ?" + condition + " order by id", args);
    std::vector<Json> out;
    std::unique_ptr<PartyEntry> entry = Model();
    for (const Row& row : rows) {
      entry->ShowRecord(RecordKey(row.Text("id")));
      out.push_back(ExportFields(*entry));
    }
    return out;
  }

 private:
  std::unique_ptr<PartyEntry> Model() {
    // The party is compared by address, so only the object CustomerParty() returns gets the
    // customer model, with the credit-limit right.
    if (&info_ == &CustomerParty())
      return std::make_unique<CustomerEntry>(session_.Documents(), session_.State(),
                                             session_.HasRight(customer_module::kModule, customer_module::kCreditLimit));
    return std::make_unique<PartyEntry>(info_, session_.Documents(), session_.State());
  }

  ScriptSession& session_;
  const PartyInfo& info_;
};

}  // namespace

// Returning nullptr for any other name lets MakeDocumentScript go on to the next family of
// factories.
std::unique_ptr<DocumentScript> MakeEntryDocumentScript(const std::string& kind, ScriptSession& session) {
  if (kind == "invoice") return std::make_unique<DocumentEntryScript>(session, InvoiceKind());
  if (kind == "credit-note") return std::make_unique<DocumentEntryScript>(session, CreditNoteKind());
  if (kind == "bill") return std::make_unique<DocumentEntryScript>(session, BillKind());
  if (kind == "debit-note") return std::make_unique<DocumentEntryScript>(session, DebitNoteKind());
  if (kind == "customer") return std::make_unique<PartyScript>(session, CustomerParty());
  if (kind == "vendor") return std::make_unique<PartyScript>(session, VendorParty());
  return nullptr;
}

}  // namespace tolvek
