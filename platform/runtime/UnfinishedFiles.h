#pragma once

// Files that a save has begun beside its target but not yet put in place. Their names are
// kept where a signal handler can reach them without allocating, so that a program stopped
// by SIGINT, SIGTERM or SIGHUP in the middle of a save leaves no half-written file behind.

namespace vessa {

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
