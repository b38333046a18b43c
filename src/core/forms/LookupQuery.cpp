/*
 * Builds the account and journal lookups once each, as function-local statics, and hands out
 * references to them. The account query answers becreff 0, so a chosen row's key is its account
 * code (data1).
 */
#include "core/forms/LookupQuery.h"

namespace tolvek {

const LookupQuery& AccountLookup() {
  static const LookupQuery lookup{
      "select cast(0 as unsigned) as becreff, acccode as data1,        accname as data3, "
      "acctype as data2 from glacc order by acccode",
      "lookup account", "account no.", "type", "account name"};
  return lookup;
}

const LookupQuery& JournalLookup() {
  static const LookupQuery lookup{
      "select becreff, nojurnal as data1, date_format(tgljurnal,'%Y-%m-%d') as data2, uraian as data3 "
      "from gljrl order by nojurnal",
      "lookup journal", "no. journal", "date", "description"};
  return lookup;
}

}  // namespace tolvek
