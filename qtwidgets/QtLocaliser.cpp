#include "qtwidgets/QtLocaliser.h"

#include <QAction>
#include <QFont>
#include <QWidget>
#include <algorithm>
#include <unordered_map>

#include "langfile/LangFile.h"
#include "qtwidgets/QtLanguageLocale.h"
#include "qtwidgets/QtTextKeys.h"
#include "qtwidgets/QtTextWalk.h"
#include "vessa/LangState.h"
#include "vessa/TextKeys.h"

namespace vessa {

namespace {

// `font` with what the font item sets: an empty face name and the size 0 leave those as
// they are; the four style bits are always set.
QFont WithFontItem(QFont font, const TvFontItem& item) {
  if (!item.Name.empty()) font.setFamily(QString::fromStdString(item.Name));
  if (item.Size > 0) font.setPointSize(item.Size);
  const TFontStyles style = item.FontStyle();
  font.setBold(style.Contains(TFontStyle::fsBold));
  font.setItalic(style.Contains(TFontStyle::fsItalic));
  font.setUnderline(style.Contains(TFontStyle::fsUnderline));
  font.setStrikeOut(style.Contains(TFontStyle::fsStrikeOut));
  return font;
}

void ApplyFont(QObject& holder, const TvFontItem& item) {
  if (auto* widget = qobject_cast<QWidget*>(&holder)) {
    widget->setFont(WithFontItem(widget->font(), item));
  } else if (auto* action = qobject_cast<QAction*>(&holder)) {
    action->setFont(WithFontItem(action->font(), item));
  }
}

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char AsciiLowerChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = AsciiLowerChar(c);
  return lower;
}

bool SameAsciiText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return AsciiLowerChar(x) == AsciiLowerChar(y);
         });
}

// The texts one window has in the language file, for one pass, by the object that holds
// them. A window has a few texts but many more enabled names are looked up, most of them on
// objects that have no text at all; so the window's entries are hashed once by their
// prefix, and a look-up is one hash probe per object and a short scan per name, instead of
// two binary searches under Unicode case folding per name. Paths match as the file's index
// matches them, letter case ignored: for ASCII paths that is ASCII case, and when a filed
// path is not ASCII every look-up goes to the index.
class TWindowTexts {
 public:
  TWindowTexts(TvLangFile& file, const std::string& key) : FFile(file), FKey(key) {
    const int comp = file.Props().Comps().IndexOf(key);
    if (comp < 0) return;
    const TvPropList& paths = file.Props().PropList(comp);
    for (int p = 0; p < paths.Count(); ++p) {
      const std::string path(paths.Strings(p));
      if (!IsAscii(path)) {
        FIndexOnly = true;
        return;
      }
      const std::size_t dot = path.rfind('.');
      const std::string prefix = dot == std::string::npos ? "" : path.substr(0, dot);
      const std::string name = dot == std::string::npos ? path : path.substr(dot + 1);
      FObjects[AsciiLower(prefix)].push_back({name, paths.Idents(p)});
    }
  }

  // The position in the file's identifier table of the text filed under JoinPath(prefix,
  // name), or -1.
  int Find(const std::string& prefix, std::string_view name) {
    if (FIndexOnly || !IsAscii(prefix) || !IsAscii(name)) {
      return FFile.FindPropIdent(FKey, JoinPath(prefix, name));
    }
    // The walk hands over the texts of one object in a row.
    if (!FHaveLast || prefix != FLastPrefix) {
      const auto found = FObjects.find(AsciiLower(prefix));
      FLast = found == FObjects.end() ? nullptr : &found->second;
      FLastPrefix = prefix;
      FHaveLast = true;
    }
    if (FLast == nullptr) return -1;
    for (const TNamed& text : *FLast) {
      if (SameAsciiText(text.Name, name)) return FFile.FindIdent(text.Ident);
    }
    return -1;
  }

 private:
  struct TNamed {
    std::string Name;
    std::uint16_t Ident;
  };

  TvLangFile& FFile;
  const std::string& FKey;
  std::unordered_map<std::string, std::vector<TNamed>> FObjects;
  bool FIndexOnly = false;
  bool FHaveLast = false;
  std::string FLastPrefix;
  const std::vector<TNamed>* FLast = nullptr;
};

}  // namespace

TvQtLocaliser::TvQtLocaliser(QObject& window)
    : QObject(&window), FWindow(window), FPropNames(NewQtPropNames()) {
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
  TvLangFile& file = SharedFile();
  ApplyLanguageLocale(CurLangName, !file.IsNew(), FWindow);
  const std::string key = FWindow.objectName().toStdString();
  TWindowTexts texts(file, key);
  WalkQtTexts(FWindow, *FPropNames,
              [&](const std::string& prefix, std::string_view name, const TQtText& text) {
                TranslateText(file, texts.Find(prefix, name), text);
              });
  emit AfterTrans(language);
}

void TvQtLocaliser::TranslateText(TvLangFile& file, int position, const TQtText& text) {
  if (position < 0) return;
  // Both are taken before the text is written: a setter may move the file's one cursor.
  const TvLangStr& entry = file.StrAt(position);
  const QString value = QString::fromStdString(entry.Str());
  const std::uint16_t fontNumber = entry.FontIndex();
  text.SetValue(value);
  // Font numbers count from 1; 0 and numbers past the table mean no font.
  if (fontNumber == 0 || fontNumber > file.FontCount()) return;
  ApplyFont(*text.FontHolder(), file.Fonts(fontNumber - 1));
}

}  // namespace vessa
