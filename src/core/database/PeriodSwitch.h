#pragma once
// Change Period: the open period and the archives of closed periods of the company.
#include <string>
#include <vector>

#include "core/state/MainModule.h"

namespace tolvek {

struct PeriodChoice {
  std::string name;      // nmperiode
  int period = 0;        // curgen
  std::string database;  // where that period's data lives
};

// The rows of the `TfmySQLSelectGen` list: the company first, then its archives.
std::vector<PeriodChoice> ListPeriodChoices(MainModule& main);
// Switches the main connection and the state to the chosen period's database (the data
// modules are reconnected by the caller).
void ApplyPeriodChoice(MainModule& main, const PeriodChoice& choice);

}  // namespace tolvek
