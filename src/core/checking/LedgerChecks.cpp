// The checks of the ledger: journals balanced and adding up to their totals, every line's
// journal present, no journal without lines, record and journal numbers used once.
#include "core/checking/IntegrityCheck.h"

namespace tolvek {
namespace {

// The lines of every journal summed in one pass; a journal is reached by its record number.
constexpr const char* kLineSums =
    "(select becreff, ifnull(sum(amtdb),0) as db, ifnull(sum(amtcr),0) as cr, count(*) as n "
    "from gltrn group by becreff)";

std::string Unbalanced(Connection& db, const CheckContext&) {
  return db.Render(std::string("select 'gljrl' as tbl, j.becreff as record, j.nojurnal as number, "
                               "concat('journal does not balance: debit ', t.db, ', credit ', t.cr) as problem "
                               "from ") +
                   kLineSums + " t join gljrl j on j.becreff=t.becreff where t.db<>t.cr order by j.becreff");
}

std::string TotalsDiffer(Connection& db, const CheckContext&) {
  return db.Render(std::string("select 'gljrl' as tbl, j.becreff as record, j.nojurnal as number, "
                               "concat('journal totals debit ', ifnull(j.totaldb,0), ', credit ', "
                               "ifnull(j.totalcr,0), ' differ from its lines: debit ', t.db, ', credit ', t.cr) "
                               "as problem from ") +
                   kLineSums +
                   " t join gljrl j on j.becreff=t.becreff "
                   "where ifnull(j.totaldb,0)<>t.db or ifnull(j.totalcr,0)<>t.cr order by j.becreff");
}

std::string OrphanLines(Connection& db, const CheckContext&) {
  return db.Render(std::string("select 'gltrn' as tbl, t.becreff as record, '' as number, "
                               "concat(t.n, ' journal line(s) without their journal') as problem from ") +
                   kLineSums + " t where not exists (select 1 from gljrl j where j.becreff=t.becreff) "
                               "order by t.becreff");
}

std::string EmptyJournals(Connection& db, const CheckContext&) {
  return db.Render(
      "select 'gljrl' as tbl, j.becreff as record, j.nojurnal as number, 'journal has no lines' as problem "
      "from gljrl j where not exists (select 1 from gltrn t where t.becreff=j.becreff) order by j.becreff");
}

std::string DuplicateJournalRecords(Connection& db, const CheckContext&) {
  return db.Render(
      "select 'gljrl' as tbl, j.becreff as record, j.nojurnal as number, "
      "concat('record number used by ', d.n, ' journals') as problem from gljrl j join "
      "(select becreff, count(*) as n from gljrl group by becreff having count(*)>1) d on d.becreff=j.becreff "
      "order by j.becreff, j.nojurnal");
}

// Journal numbers are unique per source. Grouped on the columns themselves, in the order of
// the table's key (a company's collation compares them without case, as the key does).
std::string DuplicateJournalNumbers(Connection& db, const CheckContext&) {
  return db.Render(
      "select 'gljrl' as tbl, j.becreff as record, j.nojurnal as number, "
      "concat('journal number used ', d.n, ' times under source ', j.sourceid) as problem from gljrl j join "
      "(select nojurnal, sourceid, count(*) as n from gljrl group by nojurnal, sourceid "
      "having count(*)>1) d on d.nojurnal=j.nojurnal and d.sourceid=j.sourceid "
      "order by j.nojurnal, j.becreff");
}

}  // namespace

const std::vector<IntegrityCheckDef>& LedgerChecks() {
  static const std::vector<IntegrityCheckDef> checks = {
      {"journal-balance", "every journal's debit equals its credit in home currency", Unbalanced},
      {"journal-totals", "every journal's stored totals equal the sums of its lines", TotalsDiffer},
      {"journal-line-orphan", "every journal line belongs to a journal", OrphanLines},
      {"journal-empty", "every journal has lines", EmptyJournals},
      {"journal-record-unique", "every journal record number is used once", DuplicateJournalRecords},
      {"journal-number-unique", "every journal number is used once per source", DuplicateJournalNumbers},
  };
  return checks;
}

}  // namespace tolvek
