#include "qtwidgets/QtLocaliser.h"

#include <QAction>
#include <QWidget>
#include <bitset>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "langfile/LangFile.h"
#include "platform/backends/qt/QtFont.h"
#include "platform/backends/qt/QtHandleLoop.h"
#include "platform/classes/StringList.h"
#include "platform/runtime/Text.h"
#include "qtwidgets/QtLanguageLocale.h"
#include "qtwidgets/QtTextKeys.h"
#include "qtwidgets/QtTextWalk.h"
#include "vessa/LangState.h"
#include "vessa/TextKeys.h"

namespace vessa {

namespace {

// Sets the font of the object that holds a text from the font item filed with it, by the
// backend's mapping, face stand-ins and all.
void ApplyFont(QObject& holder, const TvFontItem& item) {
  if (auto* widget = qobject_cast<QWidget*>(&holder)) {
    widget->setFont(WithFontParts(widget->font(), item.Name, item.Size, item.FontStyle()));
  } else if (auto* action = qobject_cast<QAction*>(&holder)) {
    action->setFont(WithFontParts(action->font(), item.Name, item.Size, item.FontStyle()));
  }
}

// Sets the font of the text's holder from font number `fontNumber` (from 1) of the file; 0
// and numbers past the table change nothing.
void ApplyFontNumber(TvLangFile& file, std::uint16_t fontNumber, const TQtText& text) {
  if (fontNumber == 0 || fontNumber > file.FontCount()) return;
  ApplyFont(*text.FontHolder(), file.Fonts(fontNumber - 1));
}

// The item texts that a language file written before items were keyed one by one holds as
// one text per widget (comboBox.Items.Text), split into lines once per translation.
class TOldItemLines {
 public:
  struct TLines {
    TStringList Lines;
    std::uint16_t FontNumber = 0;
  };

  TOldItemLines(TvLangFile& file, std::string key) : FFile(file), FKey(std::move(key)) {}

  // The lines filed under `path` of the window, or none when the file has no such text.
  const TLines* Find(const std::string& path) {
    auto found = FLines.find(path);
    if (found == FLines.end()) {
      std::unique_ptr<TLines> lines;
      const int position = FFile.FindPropIdent(FKey, path);
      if (position >= 0) {
        const TvLangStr& entry = FFile.StrAt(position);
        lines = std::make_unique<TLines>();
        lines->Lines.SetText(entry.Str());
        lines->FontNumber = entry.FontIndex();
      }
      found = FLines.emplace(path, std::move(lines)).first;
    }
    return found->second.get();
  }

 private:
  TvLangFile& FFile;
  std::string FKey;
  std::map<std::string, std::unique_ptr<TLines>> FLines;  // none: no such text
};

// The names the texts of a window's path list are filed under, their paths' last segments, as
// bits of a hash of the name in lower case: a text whose name's bit is clear has no entry, so
// it is not looked up. Most of a window's text properties (what's-this texts, accessible
// names, style sheets) hold no text of the file. A name or segment that is not all ASCII may
// fold to another under the file's comparison, so with one the answer is always yes.
class TFiledNames {
 public:
  explicit TFiledNames(const TvPropList* paths) {
    if (paths == nullptr) return;
    paths->ForEachPath([this](std::string_view path) {
      if (const std::optional<std::size_t> bit = Bit(LastSegment(path))) {
        FBits.set(*bit);
      } else {
        FEvery = true;
      }
    });
  }

  bool MayHold(std::string_view name) const {
    if (FEvery) return true;
    const std::optional<std::size_t> bit = Bit(name);
    return !bit || FBits.test(*bit);
  }

 private:
  static constexpr std::size_t kBits = 1024;

  // FNV-1a of the name in lower case; none for a name that is not all ASCII.
  static std::optional<std::size_t> Bit(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
      if (static_cast<unsigned char>(c) >= 0x80) return std::nullopt;
      hash = (hash ^ static_cast<unsigned char>(AsciiLower(c))) * 16777619u;
    }
    return hash % kBits;
  }

  std::bitset<kBits> FBits;
  bool FEvery = false;
};

// The window's texts in the file: its path list is found once for a pass, and again only when
// the file's component index changes meanwhile (a handler a setter calls may file a form).
class TWindowTexts {
 public:
  TWindowTexts(TvLangFile& file, std::string key) : FFile(file), FKey(std::move(key)) {}

  // Whether a text named `name` may have an entry: false only when none of the window's
  // paths ends in that name. The walk asks once a name for a pass, so a name the file comes
  // to hold for the window in the middle of a pass is taken up at the next.
  bool MayHold(std::string_view name) { return Current().Names.MayHold(name); }
  // The position in the identifier table of the text at `path`, or -1.
  int Find(std::string_view path) {
    const TvPropList* paths = Current().Paths;
    return paths == nullptr ? -1 : FFile.FindPropIdent(*paths, path);
  }

 private:
  struct TPaths {
    const TvPropList* Paths;  // none when the file has no texts of the window
    TFiledNames Names;
  };

  const TPaths& Current() {
    const TvLangProps& props = FFile.Props();
    if (!FPaths || FGeneration != props.Generation()) {
      const TvPropList* paths = FFile.Props().FindComp(FKey);
      FPaths.emplace(TPaths{paths, TFiledNames(paths)});
      FGeneration = props.Generation();
    }
    return *FPaths;
  }

  TvLangFile& FFile;
  std::string FKey;
  std::optional<TPaths> FPaths;
  std::uint64_t FGeneration = 0;
};

// Replaces a text with the entry at `position` of the file's identifier table and applies
// its font.
void TranslateText(TvLangFile& file, int position, const TQtText& text) {
  // Both are taken before the text is written: a setter may move the file's one cursor.
  const TvIdentRec entry = file.StrAt(position).Item();
  const std::string_view bytes = entry.Str.Bytes();
  const QString value = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
  const std::uint16_t fontNumber = entry.Font;
  text.SetValue(value);
  ApplyFontNumber(file, fontNumber, text);
}

// Replaces an item's text with its line of its widget's one item text in a file written
// before items were keyed one by one; an empty line, or none, leaves the item alone.
void TranslateOldItem(TvLangFile& file, TOldItemLines& oldItems, const TItemLine& line,
                      const TQtText& text) {
  const TOldItemLines::TLines* lines = oldItems.Find(line.Path);
  if (lines == nullptr || line.Line >= lines->Lines.Count()) return;
  const std::string& value = lines->Lines.Strings(line.Line);
  if (value.empty()) return;
  text.SetValue(QString::fromStdString(value));
  ApplyFontNumber(file, lines->FontNumber, text);
}

}  // namespace

TvQtLocaliser::TvQtLocaliser(QObject& window)
    : QObject(&window), FWindow(window), FPropNames(NewQtPropNames()) {
  // A file watch of live reload (vessa/LiveReload.h) waits on a handle that Qt's loop serves.
  ServeWatchedHandlesInQt();
  RegisterInstance(this);
  // A Qt window is never being designed: the language file this localiser asks for on
  // demand is the read-only kind.
  DesignMode = false;
  try {
    if (LangInitialized) {
      Translate();
    } else {
      SetLanguage(CurLangName);
    }
  } catch (...) {
    UnregisterInstance(this);
    throw;
  }
}

TvQtLocaliser::~TvQtLocaliser() { UnregisterInstance(this); }

void TvQtLocaliser::FreeLocaliser() { delete this; }

void TvQtLocaliser::Translate() {
  const QString language = QString::fromStdString(CurLangName);
  emit BeforeTrans(language);
  // Held for the pass: a handler a setter calls may set another language, whose own pass
  // then translates the window; this one stops there.
  const std::shared_ptr<TvLangFile> held = HeldSharedFile();
  TvLangFile& file = *held;
  ApplyLanguageLocale(CurLangName, !file.IsNew(), FWindow);
  // Texts are found through the file's own index, as a framework form's are.
  const std::string key = FWindow.objectName().toStdString();
  std::string path;  // one buffer for every text's path
  TOldItemLines oldItems(file, key);
  TWindowTexts texts(file, key);
  WalkQtTexts(
      FWindow, *FPropNames,
      [&](const std::string& prefix, std::string_view name, const TQtText& text) {
        if (held != SharedLangFile) return;
        JoinPathInto(path, prefix, name);
        const int position = texts.Find(path);
        if (position >= 0) {
          TranslateText(file, position, text);
        } else if (const std::optional<TItemLine> old = OldItemLine(prefix, name)) {
          TranslateOldItem(file, oldItems, *old, text);
        }
      },
      [&texts](std::string_view name) { return texts.MayHold(name); });
  emit AfterTrans(language);
}

}  // namespace vessa
