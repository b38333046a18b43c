// The checks of the receivable and payable documents: every posted document has exactly one
// journal of its source that carries its total on its party's account and its date, every
// document journal has its document, settled amounts stay within the documents' totals and
// the settlement rows keep their figures, the control accounts equal their open documents,
// and document numbers are used once.
#include "core/checking/IntegrityCheck.h"
#include "core/documents/DocumentData.h"
#include "core/ledger/JournalPosting.h"

namespace tolvek {
namespace {

// What differs between the two sides' tables, as statement text written here.
struct SideTables {
  DocSide side;
  const char* table;       // icslm / icbym
  const char* party;       // customer / vendor
  const char* party_id;    // custid / suppid
  const char* sign;        // sign of the party line (debit positive) by the document's tipe
  const char* control;     // the control account's balance sign: receivables debit, payables credit
};

constexpr SideTables kSides[] = {
    {DocSide::Receivable, "icslm", "customer", "custid", "(case when m.tipe='1' then 1 else -1 end)", "1"},
    {DocSide::Payable, "icbym", "vendor", "suppid", "(case when m.tipe='1' then -1 else 1 end)", "-1"},
};

// The source of a document's journal by its tipe, the two source ids bound as arguments.
constexpr const char* kDocumentSource = "(case when m.tipe='1' then ? else ? end)";

std::vector<SqlArg> Sources(const SideTables& s) {
  if (s.side == DocSide::Receivable) return {std::string(source::kReceivable), std::string(source::kCreditNote)};
  return {std::string(source::kPayable), std::string(source::kDebitNote)};
}

// Settled per document of a side: the signed sum of its settlement rows over the side's vouchers.
std::string SettledPerDocument(const SideTables& s) {
  return std::string("(select i.nofaktur, sum(i.paid * (case when i.type in ('D','K') then -1 else 1 end)) as "
                     "curpaid from invoice i join kasbank kb on kb.becreff=i.becreff where kb.transtype in ") +
         VoucherKindsSql(s.side) + " group by i.nofaktur)";
}

std::string DocumentJournalsOfSide(Connection& db, const CheckContext& c, const SideTables& s) {
  std::vector<SqlArg> args = Sources(s);
  args.insert(args.end(), {c.decimals, c.decimals});
  const std::vector<SqlArg> sources = Sources(s);
  args.insert(args.end(), sources.begin(), sources.end());
  const std::string inner = db.Render(
      std::string("select m.becreff, m.nofaktur, m.tglfaktur, p.acccode as acc, ") + s.sign + " as sgn, " +
          kDocumentSource +
          " as src, round(m.jlhtotal*m.rate,?) as total, count(distinct j.becreff) as journals, "
          "max(j.tgljurnal<>m.tglfaktur) as date_wrong, "
          "round(ifnull(sum(if(t.acccode=p.acccode, t.amtdb-t.amtcr, 0)),0),?) as party_net from " +
          s.table + " m left join " + s.party + " p on p.id=m." + s.party_id +
          " left join gljrl j on j.nojurnal=m.nofaktur and j.sourceid=" + kDocumentSource +
          " left join gltrn t on t.becreff=j.becreff where m.posted=1 and m.islastnote=0 and "
          "(m.jlhtotal<>0 or m.jlhfaktur<>0) group by m.becreff, m.nofaktur",
      args);
  return std::string("select '") + s.table +
         "' as tbl, d.becreff as record, d.nofaktur as number, "
         "case when d.journals=0 then concat('posted document has no ', d.src, ' journal') "
         "when d.journals>1 then concat('posted document has ', d.journals, ' ', d.src, ' journals') "
         "when d.party_net<>d.sgn*d.total then concat('journal does not carry the document total ', d.total, "
         "' on account ', ifnull(d.acc,'')) "
         "else concat('journal date differs from document date ', d.tglfaktur) end as problem from (" +
         inner + ") d where d.journals<>1 or d.party_net<>d.sgn*d.total or d.date_wrong=1";
}

std::string DocumentJournals(Connection& db, const CheckContext& c) {
  return DocumentJournalsOfSide(db, c, kSides[0]) + " union all " + DocumentJournalsOfSide(db, c, kSides[1]) +
         " order by tbl, record, number";
}

// A journal of a document source whose number names no posted document of that kind.
std::string JournalsWithoutDocument(Connection& db, const CheckContext&) {
  std::vector<SqlArg> args = {std::string(source::kReceivable), std::string(source::kCreditNote),
                              std::string(source::kPayable), std::string(source::kDebitNote)};
  const std::vector<SqlArg> receivable = Sources(kSides[0]), payable = Sources(kSides[1]);
  args.insert(args.end(), receivable.begin(), receivable.end());
  args.insert(args.end(), payable.begin(), payable.end());
  return db.Render(std::string("select 'gljrl' as tbl, j.becreff as record, j.nojurnal as number, "
                               "concat(j.sourceid, ' journal has no posted document') as problem from gljrl j "
                               "where lower(j.sourceid) in (?,?,?,?) and not exists (select 1 from icslm m "
                               "where m.nofaktur=j.nojurnal and m.posted=1 and m.islastnote=0 and ") +
                       kDocumentSource + "=lower(j.sourceid)) and not exists (select 1 from icbym m where "
                       "m.nofaktur=j.nojurnal and m.posted=1 and m.islastnote=0 and " + kDocumentSource +
                       "=lower(j.sourceid)) order by j.becreff",
                   args);
}

std::string PaidOfSide(Connection& db, const CheckContext& c, const SideTables& s) {
  return db.Render(std::string("select '") + s.table +
                       "' as tbl, m.becreff as record, m.nofaktur as number, concat('settled ', "
                       "round(ifnull(m.lastpaid,0)+ifnull(t.curpaid,0),?), ' is outside the document total ', "
                       "round(m.jlhtotal,?)) as problem from " + s.table + " m left join " + SettledPerDocument(s) +
                       " t on t.nofaktur=m.nofaktur where round(ifnull(m.lastpaid,0)+ifnull(t.curpaid,0),?) > "
                       "round(m.jlhtotal,?) or round(ifnull(m.lastpaid,0)+ifnull(t.curpaid,0),?) < 0",
                   {c.decimals, c.decimals, c.decimals, c.decimals, c.decimals});
}

std::string DocumentsPaid(Connection& db, const CheckContext& c) {
  return PaidOfSide(db, c, kSides[0]) + " union all " + PaidOfSide(db, c, kSides[1]) +
         " order by tbl, record, number";
}

// Settlement rows: their voucher present, their document on the voucher's side present, and
// the stored net paid equal to paid less the cash discount.
std::string SettlementRows(Connection& db, const CheckContext& c) {
  return db.Render(
      std::string("select 'invoice' as tbl, i.becreff as record, i.nofaktur as number, "
                  "case when k.becreff is null then 'settlement row has no voucher' "
                  "when k.transtype in ") + VoucherKindsSql(DocSide::Receivable) +
          " and not exists (select 1 from icslm m where m.nofaktur=i.nofaktur) then "
          "'settlement row names no receivable document' "
          "when k.transtype not in " + VoucherKindsSql(DocSide::Receivable) +
          " and not exists (select 1 from icbym m where m.nofaktur=i.nofaktur) then "
          "'settlement row names no payable document' "
          "else concat('net paid ', i.nettpaid, ' differs from paid ', i.paid, ' less cash discount ', "
          "i.cashdiscount) end as problem from invoice i left join "
          "(select becreff, min(transtype) as transtype from kasbank group by becreff) k on k.becreff=i.becreff "
          "where k.becreff is null or (k.transtype in " + VoucherKindsSql(DocSide::Receivable) +
          " and not exists (select 1 from icslm m where m.nofaktur=i.nofaktur)) or (k.transtype not in " +
          VoucherKindsSql(DocSide::Receivable) +
          " and not exists (select 1 from icbym m where m.nofaktur=i.nofaktur)) or "
          "round(ifnull(i.nettpaid,0),?)<>round(ifnull(i.paid,0)-ifnull(i.cashdiscount,0),?) "
          "order by i.becreff, i.nofaktur",
      {c.decimals, c.decimals});
}

// Per account that a party names: its ledger balance (opening plus lines; a payable account's
// credit balance counted positive) against the open amounts of the posted and opening
// documents of the parties on it (invoices and bills less credit and debit notes), in home
// currency. An account whose parties have no open document must stand at zero.
std::string ControlOfSide(Connection& db, const CheckContext& c, const SideTables& s) {
  const std::string kind = s.side == DocSide::Receivable ? "receivable" : "payable";
  const std::string balance = std::string("round(") + s.control + "*(ifnull(g.initbal,0)+ifnull(l.net,0)),?)";
  return db.Render(
      "select 'glacc' as tbl, 0 as record, a.acccode as number, concat('" + kind + " control account balance ', " +
          balance + ", ' differs from its open documents ', round(ifnull(d.open,0),?)) as problem from "
          "(select distinct acccode from " + s.party + " where ifnull(acccode,'')<>'') a "
          "join glacc g on g.acccode=a.acccode "
          "left join (select p.acccode, sum((case when m.tipe='1' then 1 else -1 end)"
          "*(m.jlhtotal-ifnull(m.lastpaid,0)-ifnull(t.curpaid,0))*m.rate) as open from " + s.table + " m join " +
          s.party + " p on p.id=m." + s.party_id + " left join " + SettledPerDocument(s) +
          " t on t.nofaktur=m.nofaktur where m.posted=1 or m.islastnote=1 group by p.acccode) d "
          "on d.acccode=a.acccode left join (select acccode, sum(amtdb-amtcr) as net from gltrn "
          "where acccode in (select acccode from " + s.party + ") group by acccode) l on l.acccode=a.acccode "
          "where " + balance + "<>round(ifnull(d.open,0),?)",
      {c.decimals, c.decimals, c.decimals, c.decimals});
}

std::string ControlAccounts(Connection& db, const CheckContext& c) {
  return ControlOfSide(db, c, kSides[0]) + " union all " + ControlOfSide(db, c, kSides[1]) + " order by number";
}

std::string DuplicateDocumentNumbers(Connection& db, const CheckContext&) {
  std::string out;
  for (const SideTables& s : kSides) {
    if (!out.empty()) out += " union all ";
    out += std::string("select '") + s.table + "' as tbl, m.becreff as record, m.nofaktur as number, "
           "concat('document number used by ', d.n, ' documents') as problem from " + s.table + " m join "
           "(select nofaktur, count(*) as n from " + s.table + " group by nofaktur having count(*)>1) d "
           "on d.nofaktur=m.nofaktur";
  }
  return db.Render(out + " order by tbl, number, record");
}

}  // namespace

const std::vector<IntegrityCheckDef>& DocumentChecks() {
  static const std::vector<IntegrityCheckDef> checks = {
      {"document-journal",
       "every posted receivable and payable document has one journal of its source carrying its total and date",
       DocumentJournals},
      {"document-journal-orphan", "every receivable, credit note, payable and debit note journal has its document",
       JournalsWithoutDocument},
      {"document-paid", "every document's settled amount lies between 0 and its total", DocumentsPaid},
      {"settlement-row", "every settlement row has its voucher and its document and keeps its net paid figure",
       SettlementRows},
      {"control-account", "every receivable and payable account equals the open documents of its parties",
       ControlAccounts},
      {"document-number-unique", "every document number is used once per side", DuplicateDocumentNumbers},
  };
  return checks;
}

}  // namespace tolvek
