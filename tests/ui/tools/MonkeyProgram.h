#pragma once
// One round of the monkey: a fresh company with a few journals, the program as the desktop
// program assembles it (every registered screen), the first user logged in, then the monkey
// until the budget is spent or the program ends. The company is dropped afterwards.
#include "ui/tools/Monkey.h"

namespace tolvek::monkey {

// True when the budget was spent during the round.
bool RunRound(Dice& dice, const Budget& budget, Coverage& coverage, bool echo);

}  // namespace tolvek::monkey
