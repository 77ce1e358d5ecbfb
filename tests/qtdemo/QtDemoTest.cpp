// The Qt demonstration in offscreen windows, with the language files its build made: the
// Language menu switches English, Russian, Ukrainian and back to English, and every text,
// item, tab and action of both windows reads back in the language chosen.

#include <QDate>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <filesystem>
#include <map>

#include "AboutDialog.h"
#include "MainWindow.h"
#include "langfile/LangFile.h"
#include "qtwidgets/QtTextKeys.h"
#include "qtwidgets/QtTextWalk.h"
#include "tests/qtwidgets/QtTestSupport.h"
#include "vessa/TextKeys.h"

namespace vessa::qt_test {
namespace {

using qtdemo::TAboutDialog;
using qtdemo::TMainWindow;

// What the windows show in one language.
struct TLanguageView {
  // The name that CurLangName must report after the switch. It also names the step's screenshots.
  const char* Language;
  std::vector<const char*> Main;   // the main window's texts, in the order Texts reads them
  std::vector<const char*> About;  // the About box's: title, product, description, button
  const char* FontFamily;          // of the greeting label
  // The greeting label's point size.
  int FontSize;
  bool Italic;
  bool Bold;
  // The default QLocale language expected after the switch, which the About box's date also
  // follows.
  QLocale::Language Locale;
};

// English is checked both first and last, so switching back must bring back exactly the first
// texts.
const TLanguageView kEnglish{
    "english",
    {"Vessa for Qt Widgets",
     "This label changes its font with the language",
     "Choices",
     "Pick a fruit and a colour",
     "Files",
     "Fruit:",
     "Your favourite fruit",
     "Apple",
     "Pear",
     "Plum",
     "Colour:",
     "Red",
     "Green",
     "Blue",
     "Name",
     "Kind",
     "Documents",
     "Folder",
     "Letter",
     "Text",
     "About…",
     "Quit",
     "&File",
     "&Language",
     "&About…",
     "Who made this program",
     "&Quit"},
    {"About", "Vessa for Qt Widgets",
     "Every window follows the language chosen in the Language menu.", "Close"},
    "DejaVu Sans",
    14,
    false,
    false,
    QLocale::English};
// In Russian the greeting shows in an italic serif face at 14 points.
const TLanguageView kRussian{"russian",
                             {"Vessa для Qt Widgets",
                              "Шрифт этой надписи меняется вместе с языком",
                              "Выбор",
                              "Выберите фрукт и цвет",
                              "Файлы",
                              "Фрукт:",
                              "Ваш любимый фрукт",
                              "Яблоко",
                              "Груша",
                              "Слива",
                              "Цвет:",
                              "Красный",
                              "Зелёный",
                              "Синий",
                              "Имя",
                              "Тип",
                              "Документы",
                              "Папка",
                              "Письмо",
                              "Текст",
                              "О программе…",
                              "Выход",
                              "&Файл",
                              "&Язык",
                              "&О программе…",
                              "Кто сделал эту программу",
                              "&Выход"},
                             {"О программе", "Vessa для Qt Widgets",
                              "Каждое окно следует языку, выбранному в меню «Язык».", "Закрыть"},
                             "DejaVu Serif",
                             14,
                             true,
                             false,
                             QLocale::Russian};
// In Ukrainian the greeting uses a bold monospace face at 13 points. Each of the three languages
// has its own family, and its own size or style.
const TLanguageView kUkrainian{"ukrainian",
                               {"Vessa для Qt Widgets",
                                "Шрифт цього напису змінюється разом із мовою",
                                "Вибір",
                                "Оберіть фрукт і колір",
                                "Файли",
                                "Фрукт:",
                                "Ваш улюблений фрукт",
                                "Яблуко",
                                "Груша",
                                "Слива",
                                "Колір:",
                                "Червоний",
                                "Зелений",
                                "Синій",
                                "Ім'я",
                                "Тип",
                                "Документи",
                                "Тека",
                                "Лист",
                                "Текст",
                                "Про програму…",
                                "Вихід",
                                "&Файл",
                                "&Мова",
                                "&Про програму…",
                                "Хто зробив цю програму",
                                "&Вихід"},
                               {"Про програму", "Vessa для Qt Widgets",
                                "Кожне вікно дотримується мови, обраної в меню «Мова».", "Закрити"},
                               "DejaVu Sans Mono",
                               13,
                               false,
                               true,
                               QLocale::Ukrainian};

// Every text of the main window, read from the widgets themselves.
std::vector<std::string> Texts(TMainWindow& window) {
  // Texts are read in a fixed order: the title, the greeting, both tabs, the fruit label, tooltip
  // and items, the colour label and items, the tree's header and first folder with its first
  // child, both buttons, both menus and the two actions. With three fruits and three colours that
  // makes 27 entries.
  const Ui::MainWindow& ui = window.Form;
  std::vector<QString> texts{window.windowTitle(),     ui.greetingLabel->text(),
                             ui.tabWidget->tabText(0), ui.tabWidget->tabToolTip(0),
                             ui.tabWidget->tabText(1), ui.fruitLabel->text(),
                             ui.fruitCombo->toolTip()};
  // Every combo item is read, so a changed item count changes the vector's length and fails the
  // comparison.
  for (int i = 0; i < ui.fruitCombo->count(); ++i) texts.push_back(ui.fruitCombo->itemText(i));
  texts.push_back(ui.colourLabel->text());
  for (int i = 0; i < ui.colourList->count(); ++i) texts.push_back(ui.colourList->item(i)->text());
  const QTreeWidgetItem* folder = ui.fileTree->topLevelItem(0);
  for (const QString& text :
       {ui.fileTree->headerItem()->text(0), ui.fileTree->headerItem()->text(1), folder->text(0),
        folder->text(1), folder->child(0)->text(0), folder->child(0)->text(1),
        ui.aboutButton->text(), ui.quitButton->text(), ui.menuFile->title(),
        ui.menuLanguage->title(), ui.actionAbout->text(), ui.actionAbout->statusTip(),
        ui.actionQuit->text()}) {
    texts.push_back(text);
  }
  std::vector<std::string> result;
  // Each text is converted to a UTF-8 std::string, to compare with the views' literals.
  for (const QString& text : texts) result.push_back(text.toStdString());
  return result;
}

// The order matches TLanguageView::About: title, product, description, button.
std::vector<std::string> Texts(TAboutDialog& about) {
  return {about.windowTitle().toStdString(), about.ProductLabel->text().toStdString(),
          about.DescriptionLabel->text().toStdString(), about.CloseButton->text().toStdString()};
}

class QtDemoTest : public QtLocaliserFixture {
 protected:
  QtDemoTest() {
    // Each language file named in kLanguages is copied from the build's language directory into
    // the working directory, under the name language.lng.
    for (const char* language : qtdemo::kLanguages) {
      const std::string name = std::string(language) + ".lng";
      std::filesystem::copy_file(std::filesystem::path(VESSA_QT_DEMO_LANGUAGE_DIR) / name, name);
    }
  }
};

TEST_F(QtDemoTest, TheLanguageMenuSwitchesEveryTextOfBothWindowsAndBack) {
  TMainWindow main;
  main.show();
  // The About box is parented to main, so Qt deletes it along with main. It is never shown in this
  // test, yet its texts must follow the language.
  auto* about = new TAboutDialog(&main);
  // Screenshots of every step are saved under the artifacts directory in qt-demo, which mkpath
  // creates if it is missing.
  const QDir artifacts(QString(VESSA_ARTIFACTS_DIR) + "/qt-demo");
  ASSERT_TRUE(artifacts.mkpath("."));

  const std::pair<QAction*, const TLanguageView*> steps[] = {
      {main.Form.actionEnglish, &kEnglish},
      {main.Form.actionRussian, &kRussian},
      {main.Form.actionUkrainian, &kUkrainian},
      {main.Form.actionEnglish, &kEnglish}};
  int step = 0;
  for (const auto& [action, view] : steps) {
    SCOPED_TRACE(view->Language);
    // Triggering the menu action switches the language, and every check below reads the windows
    // straight after it.
    action->trigger();
    EXPECT_EQ(CurLangName, view->Language);
    EXPECT_TRUE(action->isChecked());

    const std::vector<std::string> expected(view->Main.begin(), view->Main.end());
    EXPECT_EQ(Texts(main), expected);
    EXPECT_EQ(Texts(*about), std::vector<std::string>(view->About.begin(), view->About.end()));
    // The language names stay in their own languages.
    EXPECT_EQ(main.Form.actionRussian->text(), "Русский");

    const QFont font = main.Form.greetingLabel->font();
    EXPECT_EQ(font.family(), view->FontFamily);
    EXPECT_EQ(font.pointSize(), view->FontSize);
    EXPECT_EQ(font.italic(), view->Italic);
    EXPECT_EQ(font.bold(), view->Bold);
    // Only the label's font changes with the language.
    EXPECT_FALSE(main.Form.fruitLabel->font().italic());

    // The default locale follows the language, and the About box's date must read as that locale's
    // long format of today.
    EXPECT_EQ(QLocale().language(), view->Locale);
    EXPECT_EQ(about->DateLabel->text(),
              QLocale(view->Locale).toString(QDate::currentDate(), QLocale::LongFormat));

    // step++ numbers the files 0 to 3, for example main-1-russian.png, so the two English steps do
    // not overwrite each other.
    const QString suffix = QString("%1-%2.png").arg(step++).arg(view->Language);
    EXPECT_TRUE(main.grab().save(artifacts.filePath("main-" + suffix)));
    // adjustSize gives the unshown box a size fitted to its current texts before it is grabbed.
    about->adjustSize();
    EXPECT_TRUE(about->grab().save(artifacts.filePath("about-" + suffix)));
  }
}

// The status bar's count of files comes from the catalogue's plural message, in each language.
TEST_F(QtDemoTest, TheStatusBarCountsTheFilesInTheLanguagesPlural) {
  TMainWindow main;
  // Every step counts two entries, so Russian and Ukrainian use their plural form for two to four,
  // строки and рядки, and English uses its plural.
  const std::pair<QAction*, const char*> steps[] = {
      {main.Form.actionRussian, "2 строки в списке файлов"},
      {main.Form.actionUkrainian, "2 рядки у списку файлів"},
      {main.Form.actionEnglish, "2 entries in the list of files"}};
  for (const auto& [action, shown] : steps) {
    action->trigger();
    EXPECT_EQ(main.statusBar()->currentMessage().toStdString(), shown);
  }
}

// Every text the language files hold is met in the windows, under its key.
TEST_F(QtDemoTest, EveryFiledTextReachesTheWindows) {
  TMainWindow main;
  TAboutDialog about;
  // One set of names, passed to WalkQtTexts for both windows in every language.
  const std::unique_ptr<TStringList> names = NewQtPropNames();
  for (const char* language : qtdemo::kLanguages) {
    // The language is switched before the windows are walked, so the walked values are those shown
    // in this language.
    SetLanguage(language);
    TvLangFile file(language);
    std::map<std::string, std::string> live;
    for (QObject* window : {static_cast<QObject*>(&main), static_cast<QObject*>(&about)}) {
      WalkQtTexts(*window, *names,
                  [&](const std::string& prefix, std::string_view name, const TQtText& text) {
                    // The live key is the window's object name, a bar and the joined path, the
                    // same form as the file's keys built below from its window and property path.
                    live[window->objectName().toStdString() + "|" + JoinPath(prefix, name)] =
                        text.Value().toStdString();
                  });
    }
    // Comps lists the windows that the file holds texts for, and PropList(w) lists the keyed paths
    // of window w, each with an ident that leads to its text.
    const TStringList& windows = file.Props().Comps();
    int filed = 0;
    for (int w = 0; w < windows.Count(); ++w) {
      const TvPropList& paths = file.Props().PropList(w);
      for (int p = 0; p < paths.Count(); ++p, ++filed) {
        const std::string key = windows.Strings(w) + "|" + std::string(paths.Strings(p));
        const std::string str = file.StrAt(file.FindIdent(paths.Idents(p))).Str();
        // An ASSERT, so a key missing from the windows stops the test before live.at would throw.
        ASSERT_EQ(live.count(key), 1u) << language << ": " << key;
        EXPECT_EQ(live.at(key), str) << language << ": " << key;
      }
    }
    // filed counts every path across all windows. 31 is the same number as the 27 main-window and
    // 4 About texts in each view above.
    EXPECT_EQ(filed, 31) << language;
  }
}

}  // namespace
}  // namespace vessa::qt_test
