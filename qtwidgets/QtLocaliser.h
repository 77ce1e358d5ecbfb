#pragma once

// TvQtLocaliser: keeps an ordinary Qt Widgets window translated with the same language
// state, language files and tools as the framework's forms. It registers with the language
// state (vessa/LangState.h) beside every TVessa, so one SetLanguage translates framework
// forms and Qt windows alike, in the order their localisers were made, each once.
//
//   TVessaModuleScope localiser;          // the language state, for the program's lifetime
//   MainWindow window;                    // a uic-compiled form, or a window built in code
//   new TvQtLocaliser(window);            // owned by the window; translates it at once
//   ...
//   SetLanguage("russian");               // every registered window follows
//
// The walk (qtwidgets/QtTextWalk.h) finds the window's texts and the keys of
// qtwidgets/QtTextKeys.h name them; the texts of a .ui file are captured under the same keys
// by `lngtool capture`. No retranslateUi call or changeEvent handler is needed.
//
// Fonts. A text filed with a font number sets the font of the object that holds it: the
// widget or action whose property the text is, or the widget that shows the items, tabs or
// tool box pages. The font item becomes a QFont as the Qt backend maps fonts
// (WithFontParts, platform/backends/qt/QtFont.h), so a face that is not installed takes its
// stand-in. The framework's forms instead take "the font entered last" (a menu item,
// having no font, changes the font of the control walked before it). Qt widgets inherit their
// parent's font and actions have fonts of their own, so every text has an owner whose font
// is the natural one to set, and setting a font on the window reaches every widget in it
// that has no font of its own.
//
// Locale. The language file's locale block goes to FormatSettings as for every localiser;
// Qt's default QLocale follows the language's name (qtwidgets/QtLanguageLocale.h).

#include <QObject>
#include <QString>
#include <memory>
#include <string>

#include "platform/classes/StringList.h"
#include "vessa/Localiser.h"

namespace vessa {

class TvQtLocaliser : public QObject, public TvLocaliser {
  Q_OBJECT

 public:
  // Attaches to `window` as one of its children, so the window owns the localiser and
  // destroying the window unregisters it. Registers with the language state and translates
  // the window into the current language at once; when no language is set yet, this sets
  // the current one (CurLangName), which translates every registered window, as the first
  // form loaded with a TVessa does. Raises when the localiser module is not started, and
  // passes on the errors of loading the language file (the localiser is then not made).
  explicit TvQtLocaliser(QObject& window);
  ~TvQtLocaliser() override;

  // The names of the texts this localiser translates, each with a leading "+" ("+*" for
  // every name); starts as NewQtPropNames() gives them, every name.
  TStringList& PropNames() { return *FPropNames; }
  // The window this localiser translates.
  QObject& Window() const { return FWindow; }

  // Translates the window into the current language, BeforeTrans before and AfterTrans
  // after. An error from a text's setter travels on; AfterTrans is then not emitted.
  void Translate() override;
  // Deletes the localiser, at the localiser module's shut-down.
  void FreeLocaliser() override;

 signals:
  // Emitted with the current language name before and after each translation.
  void BeforeTrans(const QString& NewLang);
  void AfterTrans(const QString& NewLang);

 private:
  QObject& FWindow;
  std::unique_ptr<TStringList> FPropNames;
};

}  // namespace vessa
