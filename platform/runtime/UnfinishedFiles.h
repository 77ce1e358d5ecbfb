#pragma once

// Files that a save has begun beside its target but not yet put in place. Their names are
// kept where a signal handler can reach them without allocating, so that a program stopped
// by SIGINT, SIGTERM or SIGHUP in the middle of a save leaves no half-written file behind.
// A program killed outright (SIGKILL, a crash, a machine going down) cannot clean up: the
// files it left carry their writer's process id in their name and are removed by the next
// save of the same target once that process is gone.

#include <string>

namespace vessa {

// The name pattern, for mkostemp, of a file that a save of `target` writes beside it:
// "<target>.vessa-<process id>-XXXXXX".
std::string UnfinishedFilePattern(const std::string& target);
// Takes the lock that marks `handle`, a file just made from that pattern, as being written,
// until it is closed.
void ClaimUnfinishedFile(int handle) noexcept;
// Removes the files that saves of `target` left beside it when their process ended in the
// middle: named by the pattern, of a process id that no process has any more, and held by no
// lock. Anything that cannot be removed stays, for a later save.
void RemoveStaleUnfinishedFiles(const std::string& target) noexcept;

// Records the file `name`; its characters must stay in place until ForgetUnfinishedFile.
// Past 64 files at once the name is not recorded (the save still works).
void RememberUnfinishedFile(const char* name) noexcept;
void ForgetUnfinishedFile(const char* name) noexcept;

// Removes every recorded file. Safe to call from a signal handler.
void RemoveUnfinishedFiles() noexcept;

// Makes SIGINT, SIGTERM and SIGHUP remove the unfinished files before they end the process
// as they would have without it. A signal that the program ignores or handles itself is left
// as it is.
void RemoveUnfinishedFilesOnSignals();

}  // namespace vessa
