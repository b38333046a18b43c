#pragma once
// Text compared as the company databases' case-insensitive collation compares plain text:
// letters without regard to case, trailing blanks ignored. Rows read unordered and sorted or
// matched here (long reports) use it so that they agree with what the server would do.
#include <string>
#include <string_view>

namespace tolvek {

// Negative, zero or positive as `a` sorts before, with or after `b`.
int CompareCollated(std::string_view a, std::string_view b);
// A key that is equal for texts the collation holds equal.
std::string CollatedKey(std::string_view text);

}  // namespace tolvek
