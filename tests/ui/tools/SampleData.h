#pragma once
// Figures for the tools that open every screen: a few posted journals in the open period and
// opening balances, so that lists, account histories and reports have something to show.
#include <string>
#include <utility>
#include <vector>

namespace tolvek {
class Session;
}

namespace tolvek::tools {

struct SampleAccounts {
  std::string cash, bank, capital, sales, expense;  // detail accounts of the chart
};

// Detail accounts of the logged-in company's chart, one per group the journals need; throws
// std::runtime_error when the chart lacks one.
SampleAccounts FindSampleAccounts(Session& session);
// Posts the sample journals (numbers "SMP-001"...) dated inside the open period and sets the
// opening balances of cash, bank and capital. Answers the journal numbers.
std::vector<std::string> AddSampleData(Session& session);
// A sample customer (with its salesman) when the company has none, a receivable
// invoice "SMP-INV-001" and a credit note "SMP-CN-001" of it, saved through their screens'
// models. Answers the invoice's and the credit note's record numbers.
std::pair<long long, long long> AddSampleReceivables(Session& session);
// A sample vendor with a bill and a debit note saved through the entry model; their record numbers.
std::pair<long long, long long> AddSamplePayables(Session& session);

}  // namespace tolvek::tools
