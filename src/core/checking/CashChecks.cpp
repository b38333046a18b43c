// The checks of the cash and bank vouchers: every posted voucher has exactly one journal of
// its source that carries its amount on its register lines and its date, every journal of a
// cash source has its voucher, and record and voucher numbers are used once.
#include "core/base/Text.h"
#include "core/checking/IntegrityCheck.h"
#include "core/ledger/JournalPosting.h"

namespace tolvek {
namespace {

// The vouchers the cash screens post: receipts, payments, fund transfers and the cash
// receipts that replace a rejected cheque.
constexpr const char* kPostedKinds =
    "((k.transtype='1' and k.type in ('2','4')) or (k.transtype='2' and k.type in ('1','2','4')) or "
    "(k.transtype='7' and k.type='4'))";

// The source of a voucher's journal: fund transfers their own; a receipt of a negative amount
// is journalled as a payment and a payment of a negative amount as a receipt. Takes the three
// source ids (lower case) as arguments: fund transfer, cash receipts, cash payments.
constexpr const char* kExpectedSource =
    "(case when k.transtype='2' and k.type='1' then ? "
    "when (k.transtype in ('1','7')) = (k.jumlah>=0) then ? else ? end)";

std::vector<SqlArg> SourceArgs() {
  return {ToLower(source::kFundTransfer), ToLower(source::kCashReceipts), ToLower(source::kCashPayments)};
}

// Per posted voucher: its journals of the expected source (found through the journal key: the
// company's collation compares the source without case), whether one of their lines carries
// the voucher's amount on its register (real value, debit positive: a receipt's amount, a
// payment's or transfer's amount negated) and on a transfer's destination (`receiveamt`), and
// whether the journal's date differs. Amounts are compared at the company's decimals.
std::string VoucherJournals(Connection& db, const CheckContext& c) {
  const std::vector<SqlArg> sources = SourceArgs();
  std::vector<SqlArg> args = sources;
  args.insert(args.end(), {c.decimals, c.decimals, c.decimals, c.decimals});
  args.insert(args.end(), sources.begin(), sources.end());
  const std::string inner = db.Render(
      std::string("select k.becreff, k.nobukti, k.jenis, k.jenis2, k.jumlah, k.receiveamt, k.tglbukti, k.type, ") +
          kExpectedSource +
          " as src, count(distinct j.becreff) as journals, max(j.tgljurnal<>k.tglbukti) as date_wrong, "
          "ifnull(sum(t.acccode=k.jenis and round(t.dbrealvalue-t.crrealvalue,?) = "
          "round(if(k.transtype in ('1','7'),k.jumlah,-k.jumlah),?)),0) as register_ok, "
          "ifnull(sum(t.acccode=k.jenis2 and round(t.dbrealvalue-t.crrealvalue,?) = "
          "round(k.receiveamt,?)),0) as destination_ok "
          "from kasbank k left join gljrl j on j.nojurnal=k.nobukti and j.sourceid=" +
          kExpectedSource + " left join gltrn t on t.becreff=j.becreff where k.posted=1 and " + kPostedKinds +
          " group by k.nobukti",
      args);
  return "select 'kasbank' as tbl, v.becreff as record, v.nobukti as number, "
         "case when v.journals=0 then concat('posted voucher has no ', v.src, ' journal') "
         "when v.journals>1 then concat('posted voucher has ', v.journals, ' ', v.src, ' journals') "
         "when v.register_ok=0 then concat('journal does not carry the voucher amount ', v.jumlah, "
         "' on register ', ifnull(v.jenis,'')) "
         "when v.type='1' and v.destination_ok=0 then concat('journal does not carry the received amount ', "
         "v.receiveamt, ' on register ', ifnull(v.jenis2,'')) "
         "else concat('journal date differs from voucher date ', v.tglbukti) end as problem "
         "from (" + inner + ") v "
         "where v.journals<>1 or v.register_ok=0 or (v.type='1' and v.destination_ok=0) or v.date_wrong=1 "
         "order by v.becreff, v.nobukti";
}

// A journal of a cash source whose number names no posted voucher that journals under it and
// no cleared cheque whose clearing journal it is (the cheques' own check looks at those).
std::string JournalsWithoutVoucher(Connection& db, const CheckContext&) {
  std::vector<SqlArg> args = SourceArgs();
  args.insert(args.end(), {args[0], args[1], args[2], args[1], args[2]});
  return db.Render(std::string("select 'gljrl' as tbl, j.becreff as record, j.nojurnal as number, "
                               "concat(j.sourceid, ' journal has no posted voucher') as problem from gljrl j "
                               "where lower(j.sourceid) in (?,?,?) and not exists (select 1 from kasbank k "
                               "where k.nobukti=j.nojurnal and k.posted=1 and ") +
                       kPostedKinds + " and " + kExpectedSource +
                       "=lower(j.sourceid)) and not exists (select 1 from giroin g where g.nogiro=j.nojurnal and "
                       "g.status='C' and lower(j.sourceid)=?) and not exists (select 1 from giroout g where "
                       "g.nogiro=j.nojurnal and g.status='C' and lower(j.sourceid)=?) order by j.becreff",
                   args);
}

std::string DuplicateVoucherRecords(Connection& db, const CheckContext&) {
  return db.Render(
      "select 'kasbank' as tbl, k.becreff as record, k.nobukti as number, "
      "concat('record number used by ', d.n, ' vouchers') as problem from kasbank k join "
      "(select becreff, count(*) as n from kasbank group by becreff having count(*)>1) d on d.becreff=k.becreff "
      "order by k.becreff, k.nobukti");
}

// Voucher numbers are unique per kind: receipts, payments, fund transfers.
constexpr const char* kVoucherKind =
    "(case when transtype='2' and type='1' then 'fund transfer' "
    "when transtype in ('1','3','5','7') then 'receipt' else 'payment' end)";
constexpr const char* kVoucherKindOfK =
    "(case when k.transtype='2' and k.type='1' then 'fund transfer' "
    "when k.transtype in ('1','3','5','7') then 'receipt' else 'payment' end)";

// Numbers standing more than once at all are found on the table's key first; only those are
// then told apart by kind.
std::string DuplicateVoucherNumbers(Connection& db, const CheckContext&) {
  return db.Render(std::string("select 'kasbank' as tbl, k.becreff as record, k.nobukti as number, "
                               "concat(d.kind, ' number used by ', d.n, ' vouchers') as problem from kasbank k "
                               "join (select nobukti, ") +
                   kVoucherKind +
                   " as kind, count(*) as n from kasbank where nobukti in (select nobukti from kasbank "
                   "group by nobukti having count(*)>1) group by nobukti, kind having count(*)>1) d "
                   "on d.nobukti=k.nobukti and d.kind=" + kVoucherKindOfK + " order by k.nobukti, k.becreff");
}

}  // namespace

const std::vector<IntegrityCheckDef>& CashChecks() {
  static const std::vector<IntegrityCheckDef> checks = {
      {"voucher-journal", "every posted voucher has one journal of its source carrying its amount and date",
       VoucherJournals},
      {"cash-journal-orphan", "every cash receipt, cash payment and fund transfer journal has its voucher",
       JournalsWithoutVoucher},
      {"voucher-record-unique", "every voucher record number is used once", DuplicateVoucherRecords},
      {"voucher-number-unique", "every voucher number is used once per kind", DuplicateVoucherNumbers},
  };
  return checks;
}

}  // namespace tolvek
