#pragma once
// The journal of a receipt or payment voucher saved in the same round trip as its rows: the
// statements that mark it posted and read what its journal needs, to send behind the rows,
// and the journal built from that read into the save's closing batch.
#include <optional>
#include <string>

#include "core/base/Date.h"
#include "core/cash/CashData.h"
#include "core/db/Script.h"

namespace tolvek {

// Marks voucher `becreff` (a number, or the variable a batch set) posted and reads, as the
// last statement: its header (part 0, with `reff` its record number), the settled documents
// (part 1) and the detail lines (part 2).
std::string PostingReadStatements(Connection& db, const SqlArg& becreff, bool receivable);

// Adds the journal of the voucher `rows` (PostingReadStatements' answer) describes to
// `batch`, checked against `lock_date` (the lock date the save has read). False when the
// voucher number has a journal already: the caller then posts it the usual way.
bool AddVoucherJournal(CashData& cash, const Result& rows, bool receiving, const std::optional<Date>& lock_date,
                       StatementBatch& batch);

}  // namespace tolvek
