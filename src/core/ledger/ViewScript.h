#pragma once
// The balance views every screen reads, recreated at each company open and in each archive.
#include <string>

#include "core/db/Connection.h"

namespace tolvek {

// The script (drops of retired views, then each view dropped and created again). It is the
// shipped "structview.inf", built into the program so that it survives that file's removal.
const std::string& ViewScript();
// Runs the script on the connection's database.
void RunViewScript(Connection& db);

}  // namespace tolvek
