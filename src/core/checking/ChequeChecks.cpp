// The checks of the cheques: a cleared (deposited or drawn) cheque has exactly one clearing
// journal carrying its amount on its bank and dated on its clearing date; an outstanding or
// rejected cheque has none.
#include "core/base/Text.h"
#include "core/checking/IntegrityCheck.h"
#include "core/ledger/JournalPosting.h"

namespace tolvek {
namespace {

struct ChequeSide {
  const char* table;   // giroin / giroout
  const char* bank;    // the bank the cheque clears into or out of
  const char* source;  // the clearing journal's source
  const char* sign;    // the bank line's real value (debit positive) per unit of the cheque amount
};

constexpr ChequeSide kSides[] = {
    {"giroin", "bankid", source::kCashReceipts, "1"},
    {"giroout", "bankgiro", source::kCashPayments, "-1"},
};

std::string ChequeJournalsOfSide(Connection& db, const CheckContext& c, const ChequeSide& s) {
  const std::string inner = db.Render(
      std::string("select g.nogiro, count(distinct j.becreff) as journals, max(j.tgljurnal<>g.tglcair) as date_wrong, "
                  "ifnull(sum(t.acccode=g.") + s.bank + " and round(t.dbrealvalue-t.crrealvalue,?)=round(" + s.sign +
          "*g.nilaigiro,?)),0) as bank_ok from " + s.table +
          " g join gljrl j on j.nojurnal=g.nogiro and j.sourceid=? left join gltrn t on t.becreff=j.becreff "
          "group by g.nogiro",
      {c.decimals, c.decimals, std::string(s.source)});
  // A journal of an uncleared cheque's number that belongs to a voucher of that number is the
  // voucher's, not the cheque's.
  return std::string("select '") + s.table + "' as tbl, g.becreff as record, g.nogiro as number, "
         "case when g.status<>'C' then concat(case when g.status='T' then 'rejected' else 'outstanding' end, "
         "' cheque has a clearing journal') "
         "when ifnull(c.journals,0)=0 then 'cleared cheque has no clearing journal' "
         "when c.journals>1 then concat('cleared cheque has ', c.journals, ' clearing journals') "
         "when c.bank_ok=0 then concat('journal does not carry the cheque amount ', g.nilaigiro, ' on bank ', "
         "ifnull(g." + s.bank + ",'')) "
         "else concat('journal date differs from clearing date ', ifnull(g.tglcair,'')) end as problem from " +
         s.table + " g left join (" + inner + ") c on c.nogiro=g.nogiro where (g.status='C' and "
         "(ifnull(c.journals,0)<>1 or c.bank_ok=0 or c.date_wrong=1 or c.date_wrong is null)) or "
         "(g.status<>'C' and ifnull(c.journals,0)>0 and not exists (select 1 from kasbank k where k.nobukti=g.nogiro))";
}

std::string ChequeJournals(Connection& db, const CheckContext& c) {
  return ChequeJournalsOfSide(db, c, kSides[0]) + " union all " + ChequeJournalsOfSide(db, c, kSides[1]) +
         " order by tbl, number";
}

}  // namespace

const std::vector<IntegrityCheckDef>& ChequeChecks() {
  static const std::vector<IntegrityCheckDef> checks = {
      {"cheque-journal",
       "every cleared cheque has one clearing journal carrying its amount on its bank; no other cheque has one",
       ChequeJournals},
  };
  return checks;
}

}  // namespace tolvek
