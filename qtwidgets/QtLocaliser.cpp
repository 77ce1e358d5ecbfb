#include "qtwidgets/QtLocaliser.h"

#include <QAction>
#include <QWidget>

#include "langfile/LangFile.h"
#include "platform/backends/qt/QtFont.h"
#include "platform/backends/qt/QtHandleLoop.h"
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
  TvLangFile& file = SharedFile();
  ApplyLanguageLocale(CurLangName, !file.IsNew(), FWindow);
  // Texts are found through the file's own index, as a framework form's are.
  const std::string key = FWindow.objectName().toStdString();
  std::string path;  // one buffer for every text's path
  WalkQtTexts(FWindow, *FPropNames,
              [&](const std::string& prefix, std::string_view name, const TQtText& text) {
                path = prefix;
                AppendPath(path, name);
                TranslateText(file, file.FindPropIdent(key, path), text);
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
