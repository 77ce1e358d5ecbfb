#include "qtreview/LayoutCheck.h"

#include <QAction>
#include <QMenuBar>
#include <QStringList>
#include <algorithm>
#include <memory>
#include <optional>
#include <unordered_map>

#include "langfile/LangFile.h"
#include "langfile/LangFileNameToPath.h"
#include "platform/backends/qt/QtBackend.h"
#include "platform/backends/qt/QtFormWindow.h"
#include "platform/controls/Control.h"
#include "platform/controls/Form.h"
#include "platform/controls/MenuItem.h"
#include "qtreview/TextRoom.h"
#include "qtwidgets/QtLocaliser.h"
#include "qtwidgets/QtTextKeys.h"
#include "qtwidgets/QtTextWalk.h"
#include "vessa/LangState.h"
#include "vessa/PropertyWalk.h"
#include "vessa/TextKeys.h"

namespace vessa {

namespace {

// A keyed text and the widget or action that holds it.
struct TKeyedText {
  std::string Path;
  QString Value;
  const QObject* Holder;  // null when no widget shows the text
  // Where a language file of an older keying holds the text, when it may: a combo box's or
  // list widget's item texts as one text (OldItemLine, qtwidgets/QtTextKeys.h); else empty.
  std::string OldPath;
};

// The texts of a framework form, as its localiser walks them; each held by the widget or
// menu action of the component its path begins with, the window for the form's own.
std::vector<TKeyedText> FormTexts(TQtFormWindow& window, TQtBackend* backend) {
  std::vector<TKeyedText> texts;
  TForm& form = *window.Form();
  for (TCapturedText& text : TPropertyWalk::Collect(&form, false)) {
    const QObject* holder = &window;
    if (const std::size_t dot = text.Path.find('.'); dot != std::string::npos) {
      TComponent* component = form.FindComponent(std::string_view(text.Path).substr(0, dot));
      holder = nullptr;
      if (backend != nullptr && Is<TMenuItem>(component)) {
        holder = backend->ActionOf(*static_cast<TMenuItem*>(component));
      } else if (backend != nullptr && Is<TControl>(component)) {
        holder = backend->WidgetOf(*static_cast<TControl*>(component));
      }
    }
    texts.push_back({std::move(text.Path), QString::fromStdString(text.Value), holder, {}});
  }
  return texts;
}

// The texts of a Qt Widgets window, by the names of its localiser.
std::vector<TKeyedText> QtWindowTexts(QWidget& window) {
  std::unique_ptr<TStringList> defaults;
  auto* localiser = window.findChild<TvQtLocaliser*>(QString(), Qt::FindDirectChildrenOnly);
  if (localiser == nullptr) defaults = NewQtPropNames();
  const TStringList& names = localiser != nullptr ? localiser->PropNames() : *defaults;
  std::vector<TKeyedText> texts;
  const auto& walk = [&](const std::string& prefix, std::string_view name, const TQtText& text) {
    const std::optional<TItemLine> old = OldItemLine(prefix, name);
    texts.push_back(
        {JoinPath(prefix, name), text.Value(), text.FontHolder(), old ? old->Path : std::string()});
  };
  WalkQtTexts(window, names, walk);
  return texts;
}

// Whether the text `value` shows `shown`: equal, allowing for accelerator marks on either
// side, or one line of a text of lines (a list's items taken as one text).
bool Shows(const QString& value, const QString& shown) {
  if (value == shown || ShownText(value) == shown || ShownText(value) == ShownText(shown)) {
    return true;
  }
  if (!value.contains(u'\n')) return false;
  for (QString line : value.split(u'\n')) {
    if (line.endsWith(u'\r')) line.chop(1);
    if (line == shown) return true;
  }
  return false;
}

bool IsShown(const QObject* holder, const QWidget& window) {
  if (const auto* widget = qobject_cast<const QWidget*>(holder)) {
    return widget == &window || (widget->window() == &window && widget->isVisibleTo(&window));
  }
  const auto* action = qobject_cast<const QAction*>(holder);
  return action != nullptr && action->isVisible();
}

QRect InWindow(const QWidget& widget, const QWidget& window, const QRect& rect) {
  if (&widget == &window) return rect;
  return QRect(widget.mapTo(&window, rect.topLeft()), rect.size());
}

class TWindowChecker {
 public:
  TWindowChecker(QWidget& window, std::string key, std::vector<TKeyedText> texts,
                 const std::vector<TvLangFile*>& languages)
      : FWindow(window), FTexts(std::move(texts)), FLanguages(languages) {
    FResult.Window = std::move(key);
    for (std::size_t i = 0; i < FTexts.size(); ++i) FByHolder[FTexts[i].Holder].push_back(i);
    FRects.resize(FTexts.size());
  }

  TWindowCheck Run() {
    CheckRooms(FWindow);
    for (QWidget* widget : FWindow.findChildren<QWidget*>()) {
      // A dialog below the window is a window of its own, checked as such.
      if (widget->window() != &FWindow || !widget->isVisibleTo(&FWindow)) continue;
      CheckRooms(*widget);
    }
    AddTexts();
    return std::move(FResult);
  }

 private:
  void CheckRooms(const QWidget& widget) {
    for (TTextRoom room : TextRooms(widget)) {
      room.Available = VisibleRoom(widget, room);
      const QRect rect = InWindow(widget, FWindow, room.Rect);
      const int text = Match(room);
      if (text >= 0) FRects[static_cast<std::size_t>(text)] |= rect;
      if (room.Fits()) continue;
      TLayoutProblem problem;
      problem.Window = FResult.Window;
      if (text >= 0) problem.Path = FTexts[static_cast<std::size_t>(text)].Path;
      problem.Language = CurLangName;
      problem.Text = room.Text.toStdString();
      problem.Rect = rect;
      problem.Needed = room.Needed;
      problem.Available = room.Available;
      FResult.Problems.push_back(std::move(problem));
    }
  }

  // The room a text has once what covers its widget is taken off: the widget's parents cut
  // off what lies outside them, and a neighbour (a sibling widget shown beside it, not
  // behind it) covers the widget from its left edge on, as a label grown to its text runs
  // under the combo box beside it.
  QSize VisibleRoom(const QWidget& widget, const TTextRoom& room) const {
    QRect visible = room.Rect;
    const QWidget* inner = &widget;
    for (const QWidget* outer = widget.parentWidget(); inner != &FWindow && outer != nullptr;
         inner = outer, outer = outer->parentWidget()) {
      const QRect outerRect(widget.mapFrom(outer, QPoint(0, 0)), outer->size());
      visible &= outerRect;
      if (inner == &widget) visible = CoveredByNeighbours(widget, visible);
    }
    return QSize(
        std::min(room.Available.width(), std::max(0, visible.right() + 1 - room.Rect.left())),
        std::min(room.Available.height(), std::max(0, visible.bottom() + 1 - room.Rect.top())));
  }

  static QRect CoveredByNeighbours(const QWidget& widget, QRect visible) {
    const QWidget* parent = widget.parentWidget();
    const QRect own = widget.geometry();
    for (const QObject* child : parent->children()) {
      const auto* sibling = qobject_cast<const QWidget*>(child);
      if (sibling == nullptr || sibling == &widget || sibling->isWindow() ||
          !sibling->isVisibleTo(parent)) {
        continue;
      }
      const QRect other = sibling->geometry();
      if (!other.intersects(own) || other.contains(own) || other.left() <= own.left()) continue;
      visible.setRight(std::min(visible.right(), other.left() - own.left() - 1));
    }
    return visible;
  }

  // The keyed text the room shows, or -1: one its holder holds, else one the holder's parent
  // holds, since a tab widget holds the texts its tab bar shows, a tree or table widget those
  // of its header.
  int Match(const TTextRoom& room) const {
    for (const QObject* holder :
         {room.Holder, static_cast<const QObject*>(room.Holder->parent())}) {
      // Texts that no widget holds (null) are never shown in a room.
      const auto found = holder != nullptr ? FByHolder.find(holder) : FByHolder.end();
      if (found == FByHolder.end()) continue;
      for (const std::size_t i : found->second) {
        if (Shows(FTexts[i].Value, room.Text)) return static_cast<int>(i);
      }
    }
    return -1;
  }

  // Every keyed text, with where it shows, and the leftovers among those shown.
  void AddTexts() {
    TvLangFile& file = SharedFile();
    for (std::size_t i = 0; i < FTexts.size(); ++i) {
      const TKeyedText& text = FTexts[i];
      QRect rect = FRects[i];
      const auto* widget = qobject_cast<const QWidget*>(text.Holder);
      if (rect.isNull() && widget != nullptr && widget != &FWindow && IsShown(widget, FWindow)) {
        rect = InWindow(*widget, FWindow, widget->rect());
      }
      if (text.Value.trimmed().isEmpty()) continue;
      FResult.Texts.push_back({text.Path, text.Value.toStdString(), rect});
      if (!IsShown(text.Holder, FWindow)) continue;
      if (HasEntry(file, text)) continue;
      if (FollowsFiledText(file, i) || !IsTranslated(text)) continue;
      TLayoutProblem problem;
      problem.Kind = TLayoutProblemKind::Leftover;
      problem.Window = FResult.Window;
      problem.Path = text.Path;
      problem.Language = CurLangName;
      problem.Text = text.Value.toStdString();
      problem.Rect = rect;
      FResult.Problems.push_back(std::move(problem));
    }
  }

  // Whether another text of the same holder with the same value has an entry in `file`.
  bool FollowsFiledText(TvLangFile& file, std::size_t index) const {
    const TKeyedText& text = FTexts[index];
    const std::vector<std::size_t>& held = FByHolder.at(text.Holder);
    return std::any_of(held.begin(), held.end(), [&](std::size_t other) {
      return other != index && FTexts[other].Value == text.Value && HasEntry(file, FTexts[other]);
    });
  }

  // Whether some language of the program translates the text; true when none were given.
  bool IsTranslated(const TKeyedText& text) const {
    if (FLanguages.empty()) return true;
    return std::any_of(FLanguages.begin(), FLanguages.end(),
                       [&](TvLangFile* language) { return HasEntry(*language, text); });
  }

  // Whether `file` has an entry for the text, under its key or its older one.
  bool HasEntry(TvLangFile& file, const TKeyedText& text) const {
    return file.FindPropIdent(FResult.Window, text.Path) >= 0 ||
           (!text.OldPath.empty() && file.FindPropIdent(FResult.Window, text.OldPath) >= 0);
  }

  QWidget& FWindow;
  std::vector<TKeyedText> FTexts;
  const std::vector<TvLangFile*>& FLanguages;
  std::unordered_map<const QObject*, std::vector<std::size_t>> FByHolder;
  std::vector<QRect> FRects;  // where each keyed text shows, united over its rooms
  TWindowCheck FResult;
};

}  // namespace

std::string_view LayoutProblemKindName(TLayoutProblemKind kind) {
  return kind == TLayoutProblemKind::Clipped ? "clipped" : "leftover";
}

TWindowCheck CheckWindow(QWidget& window, const std::vector<TvLangFile*>& languages) {
  if (auto* formWindow = qobject_cast<TQtFormWindow*>(&window)) {
    if (formWindow->Form() == nullptr) return {};
    auto* backend = dynamic_cast<TQtBackend*>(CurrentBackend());
    return TWindowChecker(window, formWindow->Form()->Name(), FormTexts(*formWindow, backend),
                          languages)
        .Run();
  }
  return TWindowChecker(window, window.objectName().toStdString(), QtWindowTexts(window), languages)
      .Run();
}

std::vector<TLayoutProblem> LayoutProblems(QWidget& window,
                                           const std::vector<TvLangFile*>& languages) {
  return CheckWindow(window, languages).Problems;
}

std::vector<std::unique_ptr<TvLangFile>> LanguageFilesIn(const std::filesystem::path& directory) {
  std::vector<std::filesystem::path> paths;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    if (entry.is_regular_file() && entry.path().filename().string().ends_with(kLangFileEnding)) {
      paths.push_back(entry.path());
    }
  }
  std::sort(paths.begin(), paths.end());
  std::vector<std::unique_ptr<TvLangFile>> files;
  for (const auto& path : paths) files.push_back(std::make_unique<TvLangFile>(path.string()));
  return files;
}

std::vector<TvLangFile*> LanguagePointers(const std::vector<std::unique_ptr<TvLangFile>>& files) {
  std::vector<TvLangFile*> pointers;
  for (const auto& file : files) pointers.push_back(file.get());
  return pointers;
}

}  // namespace vessa
