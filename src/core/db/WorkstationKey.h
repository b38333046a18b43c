#pragma once
// The workstation key and the scratch-table names built from it.
//
// The key is eight upper-case hexadecimal digits, the same for every run on one machine:
// the first 32 bits of a BLAKE2b hash of the machine id (/etc/machine-id, else
// /var/lib/dbus/machine-id). Hashing keeps the machine id itself out of table names. When
// neither file holds an id, a random id is created once and kept in
// "$XDG_DATA_HOME/tolvek/installation-id" (default ~/.local/share/tolvek/installation-id);
// when even that cannot be stored, the key is random for the running process only.
#include <string>
#include <string_view>
#include <vector>

namespace tolvek {

// The key of this machine (computed once per process).
std::string WorkstationKey();

// A fresh scratch-table name: "_tmp" + WorkstationKey() + the time from Clock as "hhmmsszzz"
// (hours, minutes, seconds and milliseconds, each zero-padded, so names sort by time).
// Unique within the process: when the clock has not moved on since the previous name (or
// stepped back by less than a minute), the time part advances past the previous one by a
// millisecond. Names contain only [A-Za-z0-9_].
std::string NewScratchTableName();

// The key for a given machine id (the hash above, printed as %08X).
std::string WorkstationKeyFromId(std::string_view machine_id);

// The machine id from the first candidate file holding one (32 hexadecimal digits, case
// ignored, blanks around allowed); otherwise the id stored in `fallback_file`, created with a
// random id when missing. Empty when no id can be found or stored.
std::string FindMachineId(const std::vector<std::string>& candidates,
                          const std::string& fallback_file);

}  // namespace tolvek
