// The cheque actions: deposit, reject (the bank refused the cheque), replace a rejected
// cheque, draw an issued cheque, and cancel a deposit or a drawing. Each acts on one stored
// cheque through the cheque list screens' own models (`TfGiroIn_List`, `TfGiroOut_List`,
// `TfAlasanTlkGiro`), with their rights, checks, messages and journals.
#include <algorithm>

#include "core/base/Clock.h"
#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/cheques/ChequeJournals.h"
#include "core/cheques/ChequeReplacement.h"
#include "core/cheques/IncomingCheques.h"
#include "core/cheques/OutgoingCheques.h"
#include "core/scripting/DocumentScript.h"
#include "core/scripting/FieldMapping.h"

namespace tolvek {
namespace {

// The screens confirm each action with a question; a script's document is the user's
// confirmed command, so every question is answered Yes. A box the model shows instead of
// going on (the replacement's amounts) is kept as the refusal.
class ChequePrompter : public Prompter {
 public:
  void Inform(const std::string&, const std::string&) override {}
  // Each error box overwrites the text of the one before, so only the last is kept.
  void Error(const std::string& text, const std::string&) override { last_error = text; }
  Answer Ask(const std::string&, const std::string&, Buttons, Answer) override { return Answer::Yes; }
  std::string last_error;
};

enum class Action { Deposit, Reject, Replace, Drawn, CancelDeposit, CancelDrawn };

// `kind` is the document kind MakeChequeScript matches, and `fields` are the only top-level keys
// Save accepts.
struct ActionInfo {
  const char* kind;
  Action action;
  const char* right;  // the right of module "giro" besides "view"; empty when the screen asks none
  std::vector<std::string> fields;
  const char* not_listed;  // "cheque X" + this when the cheque is not in the state the action needs
};

// A function-local static is built once, so the ActionInfo each ChequeScript refers to lives until
// the program ends. Replace and both cancels check only "view".
const std::vector<ActionInfo>& Actions() {
  static const std::vector<ActionInfo> actions{
      {"deposit", Action::Deposit, "incair", {"nogiro", "tglsetor", "bankid", "tglcair"}, " is not an outstanding cheque !"},
      {"reject", Action::Reject, "tolak", {"nogiro"}, " is not an outstanding cheque !"},
      {"replace", Action::Replace, "", {"nogiro", "reason", "cheques", "cash"}, " is not a canceled cheque !"},
      {"drawn", Action::Drawn, "outcair", {"nogiro", "bankgiro", "tglcair"}, " is not an outstanding cheque !"},
      {"cancel-deposit", Action::CancelDeposit, "", {"nogiro"}, " is not a deposited cheque !"},
      {"cancel-drawn", Action::CancelDrawn, "", {"nogiro"}, " is not a drawn cheque !"}};
  return actions;
}

// A missing field gives an empty text, while a present field of the wrong type fails inside
// ReadText.
std::string TextOf(const Json& doc, const char* name) {
  const Json* v = FindMember(doc, name);
  return v ? ReadText(*v, name) : std::string();
}

// A missing field gives a null Date.
Date DateOf(const Json& doc, const char* name) {
  const Json* v = FindMember(doc, name);
  return v ? ReadDate(*v, name) : Date();
}

// Null dates export as JSON null, other dates as ISO text.
Json DateJson(const Date& d) { return d.IsNull() ? Json() : Json(d.ToIso()); }

class ChequeScript : public DocumentScript {
 public:
  ChequeScript(ScriptSession& session, const ActionInfo& info) : session_(session), info_(info) {}

  SavedDocument Save(const Json& doc, bool dry_run) override {
    // Testing the first character of `right` detects an empty right; those actions need only
    // "view".
    if (!session_.HasRight("giro", "view") || (*info_.right && !session_.HasRight("giro", info_.right)))
      throw UserError(kScriptNoRightMessage);
    // Keys outside the action's list are refused before the cash data is opened.
    for (const auto& item : doc.items())
      if (std::find(info_.fields.begin(), info_.fields.end(), item.key()) == info_.fields.end())
        throw UserError("unknown field " + item.key());
    // The cash data is connected and checked for writing before the cheque number is read, on a
    // dry run too.
    CashData cash(session_.State());
    cash.ConnectCash();
    cash.CheckWritable();
    const std::string nogiro = Trim(TextOf(doc, "nogiro"));
    if (nogiro.empty()) throw UserError(IncomingChequeList::kNoChequeNumber);
    switch (info_.action) {
      case Action::Deposit:
      case Action::Reject:
      case Action::CancelDeposit: Incoming(cash, nogiro, doc, dry_run); break;
      case Action::Drawn:
      case Action::CancelDrawn: Outgoing(cash, nogiro, doc, dry_run); break;
      case Action::Replace: Replace(cash, nogiro, doc, dry_run); break;
    }
    // A dry run returns 0 as the reference. A real run reads the cheque's becreff from giroout for
    // drawn and cancel-drawn, from giroin for every other action, and gives 0 when no row matches.
    if (dry_run) return {nogiro, 0};
    const bool out = info_.action == Action::Drawn || info_.action == Action::CancelDrawn;
    const Result r = cash.Db().Query("select becreff from ? where nogiro=?", {Ident{out ? "giroout" : "giroin"}, nogiro});
    return {nogiro, r.Empty() ? 0 : r.First().Int("becreff")};
  }

  std::vector<Json> Export(const ExportFilter& filter) override;

 private:
  ChequeRights Rights() {
    ChequeRights r;
    r.incair = session_.HasRight("giro", "incair");
    r.tolak = session_.HasRight("giro", "tolak");
    r.outcair = session_.HasRight("giro", "outcair");
    return r;
  }
  [[noreturn]] void NotListed(const std::string& nogiro) const { throw UserError("cheque " + nogiro + info_.not_listed); }
  // The model changed nothing although every check passed: the cheque moved meanwhile.
  void Require(bool done, const std::string& nogiro) const {
    if (!done) NotListed(nogiro);
  }

  // The cheque must be listed on the deposited tab for cancel-deposit and on the outstanding tab
  // otherwise. If it is not, the action's not-listed message is thrown.
  void Incoming(CashData& cash, const std::string& nogiro, const Json& doc, bool dry_run) {
    ChequePrompter prompter;
    IncomingChequeList list(cash, prompter, Rights());
    const IncomingTab tab = info_.action == Action::CancelDeposit ? IncomingTab::Deposited : IncomingTab::Outstanding;
    if (!list.Select(tab, nogiro)) NotListed(nogiro);
    if (info_.action == Action::Deposit) {
      list.CheckDepositPossible();
      const DepositEntry entry{DateOf(doc, "tglsetor"), Trim(TextOf(doc, "bankid")), DateOf(doc, "tglcair")};
      // A false result from CheckDeposit, after all checks passed, is reported as the cheque
      // having moved.
      Require(list.CheckDeposit(entry), nogiro);
      if (!dry_run) list.Deposit(entry);
      // After a real deposit the cheque must have left the outstanding tab; if it is still there,
      // the deposit did not take.
      if (!dry_run) Require(!list.Select(IncomingTab::Outstanding, nogiro), nogiro);
    } else if (info_.action == Action::CancelDeposit) {
      list.CheckCancelDeposit();
      if (!dry_run) Require(list.CancelDeposit(), nogiro);
    } else if (!dry_run) {
      Require(list.CancelCheque(), nogiro);
    }
  }

  // Cancel-drawn needs the cheque on the drawn tab. Drawn needs it outstanding, and after the
  // drawing it must no longer be there.
  void Outgoing(CashData& cash, const std::string& nogiro, const Json& doc, bool dry_run) {
    ChequePrompter prompter;
    OutgoingChequeList list(cash, prompter, Rights());
    const OutgoingTab tab = info_.action == Action::CancelDrawn ? OutgoingTab::Drawn : OutgoingTab::Outstanding;
    if (!list.Select(tab, nogiro)) NotListed(nogiro);
    if (info_.action == Action::CancelDrawn) {
      list.CheckCancelDrawn();
      if (!dry_run) Require(list.CancelDrawn(), nogiro);
      return;
    }
    list.CheckDrawPossible();
    const DrawnEntry entry{Trim(TextOf(doc, "bankgiro")), DateOf(doc, "tglcair")};
    Require(list.CheckDrawn(entry), nogiro);
    if (dry_run) return;
    list.Drawn(entry);
    Require(!list.Select(OutgoingTab::Outstanding, nogiro), nogiro);
  }

  // Copies only the fields present. Each replacement row starts from NewReplacement's values, and
  // both the rows and the cash part refuse keys outside their lists.
  static void FillReplacement(ChequeReplacement& r, const Json& doc) {
    r.reason = TextOf(doc, "reason");
    if (const Json* rows = FindMember(doc, "cheques")) {
      if (!rows->is_array()) throw UserError("field cheques: a list of objects expected");
      for (const Json& row : *rows) {
        CheckRowKeys(row, "cheques", {"nogiro", "jatuhtmp", "nilaigiro", "keterangan", "tglgiro", "bankgiro"});
        ReplacementCheque c = r.NewReplacement();
        if (const Json* v = FindMember(row, "nogiro")) c.nogiro = ReadText(*v, "cheques.nogiro");
        if (const Json* v = FindMember(row, "jatuhtmp")) c.jatuhtmp = ReadDate(*v, "cheques.jatuhtmp");
        if (const Json* v = FindMember(row, "nilaigiro")) c.nilaigiro = ReadDecimal(*v, "cheques.nilaigiro");
        if (const Json* v = FindMember(row, "keterangan")) c.keterangan = ReadText(*v, "cheques.keterangan");
        if (const Json* v = FindMember(row, "tglgiro")) c.tglgiro = ReadDate(*v, "cheques.tglgiro");
        if (const Json* v = FindMember(row, "bankgiro")) c.bankgiro = ReadText(*v, "cheques.bankgiro");
        r.AddReplacement(c);
      }
    }
    if (const Json* cash = FindMember(doc, "cash")) {
      CheckRowKeys(*cash, "cash", {"account", "nobukti", "date", "amount", "keterangan"});
      if (const Json* v = FindMember(*cash, "account")) r.cash_entry.account = ReadText(*v, "cash.account");
      if (const Json* v = FindMember(*cash, "nobukti")) r.cash_entry.nobukti = ReadText(*v, "cash.nobukti");
      if (const Json* v = FindMember(*cash, "date")) r.cash_entry.date = ReadDate(*v, "cash.date");
      if (const Json* v = FindMember(*cash, "amount")) r.cash_entry.amount = ReadDecimal(*v, "cash.amount");
      if (const Json* v = FindMember(*cash, "keterangan")) r.cash_entry.keterangan = ReadText(*v, "cash.keterangan");
    }
  }

  void Replace(CashData& cash, const std::string& nogiro, const Json& doc, bool dry_run) {
    IncomingCheque stored;
    // The stored cheque is read directly rather than through a list, and it must be in the
    // rejected state.
    if (!ReadIncomingCheque(cash.Db(), nogiro, stored) || stored.status != cheque_status::kRejected)
      NotListed(nogiro);
    ChequePrompter prompter;
    ChequeReplacement replacement(cash, prompter, stored.nogiro, Clock::Today());
    FillReplacement(replacement, doc);
    // A dry run only checks the replacement, while a real run goes through Ok.
    const bool passed = dry_run ? replacement.Check() : replacement.Ok();
    // When the model refused without showing an error box, the amount-mismatch message is used.
    if (!passed) throw UserError(prompter.last_error.empty() ? std::string(ChequeReplacement::kAmountNotEqual)
                                                             : prompter.last_error);
  }

  ScriptSession& session_;
  const ActionInfo& info_;
};

// Lists cheques already in the state an action leaves. Deposit gives cleared incoming cheques with
// their deposit fields, ordered by clearing date. Reject gives rejected ones with the number only,
// ordered by cheque date. Drawn gives cleared outgoing cheques, ordered by clearing date.
std::vector<Json> ChequeScript::Export(const ExportFilter& filter) {
  std::vector<SqlArg> args;
  Connection& db = session_.Ledger().Db();
  std::vector<Json> out;
  if (info_.action == Action::Deposit || info_.action == Action::Reject) {
    const bool deposit = info_.action == Action::Deposit;
    args.push_back(std::string(deposit ? cheque_status::kCleared : cheque_status::kRejected));
    const char* date = deposit ? "tglcair" : "tglgiro";
    const std::string condition = ExportCondition(filter, date, "nogiro", args);
    // The order-by column is bound last, because its placeholder follows the status and the
    // filter's placeholders.
    args.push_back(Ident{date});
    for (const Row& r : db.Query("select nogiro, tglsetor, bankid, tglcair from giroin where status=?" + condition +
                                     " order by ?, nogiro",
                                 args)) {
      Json doc{{"nogiro", r.Text("nogiro")}};
      if (deposit) {
        doc["tglsetor"] = DateJson(r.DateValue("tglsetor"));
        doc["bankid"] = r.Text("bankid");
        doc["tglcair"] = DateJson(r.DateValue("tglcair"));
      }
      out.push_back(doc);
    }
    return out;
  }
  if (info_.action != Action::Drawn)
    throw UserError(std::string(info_.kind) + " has no export: it acts on cheques whose state the other kinds export");
  args.push_back(std::string(cheque_status::kCleared));
  const std::string condition = ExportCondition(filter, "tglcair", "nogiro", args);
  for (const Row& r : db.Query("select nogiro, bankgiro, tglcair from giroout where status=?" + condition +
                                   " order by tglcair, nogiro",
                               args))
    out.push_back({{"nogiro", r.Text("nogiro")}, {"bankgiro", r.Text("bankgiro")},
                   {"tglcair", DateJson(r.DateValue("tglcair"))}});
  return out;
}

}  // namespace

// An unknown kind gives nullptr.
std::unique_ptr<DocumentScript> MakeChequeScript(const std::string& kind, ScriptSession& session) {
  for (const ActionInfo& info : Actions())
    if (kind == info.kind) return std::make_unique<ChequeScript>(session, info);
  return nullptr;
}

}  // namespace tolvek
