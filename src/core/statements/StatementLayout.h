#pragma once
// The printed lines of a financial statement as rows of `gltmplayout`, one set per owner:
// the workstation key followed by the user id, so that two users building statements at the
// same time never see each other's lines.
#include <string>
#include <vector>

#include "core/base/Decimal.h"
#include "core/db/Connection.h"

namespace tolvek {

namespace line_type {
inline constexpr const char* kText = "5";    // heading, header account name, blank line
inline constexpr const char* kTotal = "3";
inline constexpr const char* kDetail = "2";
}  // namespace line_type

inline constexpr const char* kSingleRule = "SL";
inline constexpr const char* kDoubleRule = "DL";

struct StatementLine {
  std::string uraian;
  std::string type = line_type::kDetail;
  std::string glside;  // "1" assets, "2" liabilities and equity; empty for the profit and loss
  int nourut = 0;
  int accdb = 1;
  int descmar = 0;
  int valmarg = 40;
  bool desc_bold = false, desc_underline = false, val_bold = false;
  std::string desc_name = "tahoma";
  int desc_size = 8;
  Decimal glvalue, glvalue2, glpct1, glpct2;

  bool IsRule() const { return uraian == kSingleRule || uraian == kDoubleRule; }
  bool IsText() const { return type == line_type::kText; }
};

// The owner key of this workstation and user: the workstation key then the user id, cut to
// the column's 30 characters.
std::string StatementOwner(const std::string& workstation_key, const std::string& user_id);

// Replaces the owner's lines with `lines`, as one unit of work.
void WriteStatementLines(Connection& db, const std::string& owner, const std::vector<StatementLine>& lines);

// The owner's lines; ordered by line number (profit and loss) or by side and line number
// (balance sheet).
std::vector<StatementLine> ReadStatementLines(Connection& db, const std::string& owner, bool by_side);

}  // namespace tolvek
