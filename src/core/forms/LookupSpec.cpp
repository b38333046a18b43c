/*
 * Gives the account and journal lookup specs, each built once on first call and returned by
 * reference. Journals are keyed by becreff; accounts answer becreff 0 with the code in data1.
 */
#include "core/forms/LookupSpec.h"

namespace tolvek {

const LookupSpec& AccountLookup() {
  static const LookupSpec spec{
      "select cast(0 as unsigned) as becreff, acccode as data1,        accname as data3, "
      "acctype as data2 from glacc order by acccode",
      "lookup account", "account no.", "type", "account name"};
  return spec;
}

const LookupSpec& JournalLookup() {
  static const LookupSpec spec{
      "select becreff, nojurnal as data1, date_format(tgljurnal,'%Y-%m-%d') as data2, uraian as data3 "
      "from gljrl order by nojurnal",
      "lookup journal", "no. journal", "date", "description"};
  return spec;
}

}  // namespace tolvek
