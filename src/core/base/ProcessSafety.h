#pragma once
// Process settings that keep secrets held in memory (server passwords, the settings key) out
// of files and other processes.

namespace tolvek {

// Turns off core dumps (a zero RLIMIT_CORE) and marks the process not dumpable, which also keeps
// other processes of the same user from attaching to it or reading its memory. Answers whether
// both took effect.
bool DisableCoreDumps();

}  // namespace tolvek
