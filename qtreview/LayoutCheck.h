#pragma once

// The layout check of a window as it shows now, in the current language: every text the
// window shows, where it shows, and its problems:
//   clipped   a text that needs more room than its widget gives it (qtreview/TextRoom.h):
//             cut off, elided, or running over its neighbours;
//   leftover  a text the window shows whose key the current language file has no entry for,
//             so that it stays as it was, in whatever language that was. A text equal to
//             another text of the same widget or action that has an entry is none: it follows
//             that text (Qt derives an action's iconText and toolTip from its text), and an
//             item that a file of the older keying holds in its widget's one item text
//             (OldItemLine, qtwidgets/QtTextKeys.h) has its entry there. When the
//             check is given the program's language files, a text that none of them has an
//             entry for is none either: it is never translated, in any language (a name shown
//             as it is, a Designer text marked notr="true", data that code fills in).
//
// A window is either the window of a framework form shown by the Qt backend (TQtFormWindow,
// keyed by the form's Name and the property paths of the framework's walk) or a Qt Widgets
// window (keyed by its objectName and the paths of qtwidgets/QtTextKeys.h, with the names of
// its TvQtLocaliser, or NewQtPropNames() when it has none). A clipped text that no key names
// (set by code on a widget the localiser does not key) is reported with an empty path.
//
//   for (const TLayoutProblem& problem : LayoutProblems(window)) ...
//
// The window is measured as it is laid out now: a window that was never shown has no layout
// yet (RunReview, qtreview/ReviewRun.h, shows each window off the screen before it checks it).

#include <QRect>
#include <QSize>
#include <QWidget>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vessa {

enum class TLayoutProblemKind : std::uint8_t { Clipped, Leftover };

// "clipped" or "leftover", as reports write them.
std::string_view LayoutProblemKindName(TLayoutProblemKind kind);

struct TLayoutProblem {
  TLayoutProblemKind Kind = TLayoutProblemKind::Clipped;
  std::string Window;    // the window's key: its form's Name or its objectName
  std::string Path;      // the text's path within the window; "" for a clipped text no key names
  std::string Language;  // CurLangName when the check ran
  std::string Text;      // UTF-8, as the widget holds it
  QRect Rect;            // where the text is, in the window's coordinates; null when not drawn
                         // in the window itself (a tool tip, a drop-down menu's item)
  QSize Needed;          // a clipped text's size in its font, in pixels
  QSize Available;       // the room its widget gives it
};

// One keyed text of the window that is not empty: what the language file files under
// (Window, Path).
struct TWindowText {
  std::string Path;
  std::string Text;  // UTF-8
  QRect Rect;        // as TLayoutProblem::Rect
};

struct TWindowCheck {
  std::string Window;  // the window's key
  std::vector<TWindowText> Texts;
  std::vector<TLayoutProblem> Problems;  // the clipped texts in widget order, then leftovers
};

class TvLangFile;

// Checks `window` in the current language; see above. `languages`, when not empty, are the
// program's language files, which tell the texts that are translated from those that never
// are. Needs the localiser module started.
TWindowCheck CheckWindow(QWidget& window, const std::vector<TvLangFile*>& languages = {});
// The problems of `window`: CheckWindow(window, languages).Problems.
std::vector<TLayoutProblem> LayoutProblems(QWidget& window,
                                           const std::vector<TvLangFile*>& languages = {});

// Every language file in `directory`, read, in the order of their names.
std::vector<std::unique_ptr<TvLangFile>> LanguageFilesIn(const std::filesystem::path& directory);
// Pointers to `files`, as CheckWindow takes them.
std::vector<TvLangFile*> LanguagePointers(const std::vector<std::unique_ptr<TvLangFile>>& files);

}  // namespace vessa
