#pragma once

// Live reload: a running program follows its current language file on disk. While it is on,
// a language file replaced by a save (lngtool import-po, build and capture write a temporary
// file beside it and rename it over the file) or written in place and closed is read again,
// and every window with a localiser is translated into it, framework forms and Qt windows
// alike, as soon as the event loop comes round; no restart. A translator runs the program
// with VESSA_LIVE_RELOAD=1, runs `lngtool import-po` and sees the window change.
//
//   SetLiveReload(true);   // or VESSA_LIVE_RELOAD=1 in the environment at start-up
//
// Off by default: then nothing is watched and nothing runs. When on, the watch follows the
// current language (SetLanguage moves it to the new language's file) and waits on one handle
// that the event loop serves (platform/runtime/WatchedHandle.h: the Qt backend, every
// TvQtLocaliser's QApplication and the headless backend serve them); no thread, no timer.
//
// A file is only ever read whole: a half-written file is not reported, and a file replaced
// while it is read is read again once the reading is done. A file that is deleted leaves the
// texts as they are; one that cannot be read as a language file leaves the language file and
// the texts as they are and is reported (see RefreshLangFile). Live reload does nothing while
// forms are designed: the designer's editable file is its own.

#include <string_view>

namespace vessa {

// The environment variable that turns live reload on when the localiser module starts: set
// to anything but "" or "0".
inline constexpr std::string_view kLiveReloadVariable = "VESSA_LIVE_RELOAD";

// Turns live reload on or off. Turned on once a language is set, it watches the current
// language's file at once and raises EFileWatchError when its folder cannot be watched;
// before, the first SetLanguage starts the watch.
void SetLiveReload(bool on);
bool LiveReloadOn();

// Reads the current language's file again and translates every registered localiser, as live
// reload does when the file changes. A file that is not there leaves everything as it is;
// one that cannot be read (damaged, not a language file), or a translation that raises, is
// reported as an error of an event handler is (the application's ShowException while the
// framework runs, else the standard error stream) and the current language file stays.
void RefreshLangFile() noexcept;

// Moves the watch to the current language's file while live reload is on (SetLanguage calls
// it); an error is reported as RefreshLangFile reports its own.
void FollowCurrentLanguage() noexcept;
// Whether the environment asks for live reload (kLiveReloadVariable).
bool LiveReloadRequested();
// Runs a reload that waited for a translation pass to end (TranslateInstances calls it).
void RunPendingReload() noexcept;

}  // namespace vessa
