/*
 * Checks TvQtLocaliser, which registers in Instances when attached to a Qt window and translates
 * the texts found by walking the window's objects. Each text is keyed by the window's object name
 * and a dotted path of object names and property. Texts are translated into the current language,
 * at once and on each SetLanguage. The tests cover registration order next to a TVessa form,
 * case-insensitive paths, fonts from the file's font table, locale choice by language name, and
 * handlers that change the language or the objects in the middle of a pass. TCodeWindow builds a
 * main window in code, and TextsOf collects what the walk meets.
 */
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>
#include <QVBoxLayout>
#include <map>
#include <memory>

#include "platform/classes/Component.h"
#include "qtwidgets/QtLanguageLocale.h"
#include "qtwidgets/QtLocaliser.h"
#include "qtwidgets/QtTextKeys.h"
#include "qtwidgets/QtTextWalk.h"
#include "tests/qtwidgets/QtTestSupport.h"
#include "vessa/TextKeys.h"
#include "vessa/Vessa.h"

namespace vessa::qt_test {
namespace {

// A window built in code: a label, a combo box and a menu whose action is owned by the
// window.
struct TCodeWindow {
  // The central widget has no object name, yet the label's path is "label.text". Its text path
  // carries no central-widget segment, so objects without a name add nothing to the path. The file
  // keys "menuFile.title" and "actionQuit.text" reach the menu and the action by their own names.
  explicit TCodeWindow(const char* name) {
    Window->setObjectName(name);
    Window->setWindowTitle("Window");
    auto* central = new QWidget(Window.get());
    auto* layout = new QVBoxLayout(central);
    Label = new QLabel("Label", central);
    Label->setObjectName("label");
    layout->addWidget(Label);
    Combo = new QComboBox(central);
    Combo->setObjectName("combo");
    Combo->addItem("One", 1);
    Combo->addItem("Two", 2);
    Combo->addItem("Three", 3);
    layout->addWidget(Combo);
    Window->setCentralWidget(central);
    Menu = Window->menuBar()->addMenu("File");
    Menu->setObjectName("menuFile");
    Action = new QAction("Quit", Window.get());
    Action->setObjectName("actionQuit");
    Menu->addAction(Action);
  }

  // Held by unique_ptr so a test can destroy the window and its children with reset(), which also
  // removes its localiser.
  std::unique_ptr<QMainWindow> Window = std::make_unique<QMainWindow>();
  QLabel* Label;
  QComboBox* Combo;
  QMenu* Menu;
  QAction* Action;
};

// Every text the walk meets, by path.
std::map<std::string, QString> TextsOf(QObject& window) {
  std::map<std::string, QString> texts;
  const std::unique_ptr<TStringList> names = NewQtPropNames();
  WalkQtTexts(window, *names,
              [&](const std::string& prefix, std::string_view name, const TQtText& text) {
                const std::string path = JoinPath(prefix, name);
                EXPECT_TRUE(texts.emplace(path, text.Value()).second) << path << " met twice";
              });
  return texts;
}

using QtLocaliserTest = QtLocaliserFixture;

// Each SetLanguage runs every registered instance's before and after events in turn, Qt localisers
// and TVessa forms alike.
TEST_F(QtLocaliserTest, OneLanguageChangeTranslatesFormsAndQtWindowsInRegistrationOrder) {
  WriteLang("russian", {{"First", "windowTitle", "Первое"},
                        {"Second", "label.text", "Надпись"},
                        {"Second", "combo.Items.Text", "Один\r\nДва\r\nТри\r\n"},
                        {"Second", "menuFile.title", "Файл"},
                        {"Second", "actionQuit.text", "Выход"}});
  SetLanguage("English");
  std::vector<std::string> log;
  // Connects the localiser's BeforeTrans and AfterTrans signals so they log the instance name and
  // language.
  auto logged = [&log](TvQtLocaliser& localiser, const char* name) {
    QObject::connect(&localiser, &TvQtLocaliser::BeforeTrans, [&log, name](const QString& lang) {
      log.push_back(name + (" before " + lang.toStdString()));
    });
    QObject::connect(&localiser, &TvQtLocaliser::AfterTrans, [&log, name](const QString& lang) {
      log.push_back(name + (" after " + lang.toStdString()));
    });
  };

  TCodeWindow first("First");
  logged(*new TvQtLocaliser(*first.Window), "first");
  // The TVessa form is registered between the two Qt windows, so it must run second.
  TComponent form(nullptr);
  form.SetName("Form1");
  auto* vessa = new TVessa(&form);
  vessa->SetBeforeTrans(
      TTransEvent([&log](std::string lang) { log.push_back("form before " + lang); }));
  vessa->SetAfterTrans(
      TTransEvent([&log](std::string lang) { log.push_back("form after " + lang); }));
  TCodeWindow second("Second");
  logged(*new TvQtLocaliser(*second.Window), "second");
  // Two Qt localisers and the TVessa.
  ASSERT_EQ(Instances->size(), 3u);

  SetLanguage("russian");
  // Each instance finishes its after event before the next instance's before event starts.
  EXPECT_EQ(log, (std::vector<std::string>{"first before russian", "first after russian",
                                           "form before russian", "form after russian",
                                           "second before russian", "second after russian"}));
  EXPECT_EQ(first.Window->windowTitle(), "Первое");
  // The file holds no "First" label text, so that label keeps its own.
  EXPECT_EQ(first.Label->text(), "Label");
  EXPECT_EQ(second.Label->text(), "Надпись");
  // The combo text splits on "\r\n" into item texts by position, while item data stays as it was.
  EXPECT_EQ(second.Combo->itemText(2), "Три");
  EXPECT_EQ(second.Combo->itemData(2), 3);
  EXPECT_EQ(second.Menu->title(), "Файл");
  EXPECT_EQ(second.Action->text(), "Выход");

  // Destroying a window unregisters its localiser; the others go on.
  second.Window.reset();
  EXPECT_EQ(Instances->size(), 2u);
  log.clear();
  SetLanguage("english");
  // Two instances remain, with a before and an after each.
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(QtLocaliserTest, AttachingTranslatesTheWindowIntoTheCurrentLanguageAtOnce) {
  WriteLang("english", {{"Main", "label.text", "English label"}});
  WriteLang("russian", {{"Main", "label.text", "Русская надпись"}});

  // No language set yet: attaching sets the current one, as the first loaded form does.
  TCodeWindow main("Main");
  // No language was set beforehand, so attaching sets "English" as current and translates from
  // english.lng.
  new TvQtLocaliser(*main.Window);
  EXPECT_TRUE(LangInitialized);
  EXPECT_EQ(CurLangName, "English");
  EXPECT_EQ(main.Label->text(), "English label");

  SetLanguage("russian");
  TCodeWindow later("Main");
  // QPointer turns null when the localiser is deleted with its window.
  QPointer<TvQtLocaliser> localiser = new TvQtLocaliser(*later.Window);
  EXPECT_EQ(later.Label->text(), "Русская надпись");
  EXPECT_EQ(CurLangName, "russian");
  later.Window.reset();
  EXPECT_TRUE(localiser.isNull());
  // Only the first window's localiser remains.
  EXPECT_EQ(Instances->size(), 1u);
}

// Paths are compared without regard to letter case, last segment included: a window whose
// file holds its texts under names in other letter cases, or only a combo box's old one item
// text, is translated all the same.
TEST_F(QtLocaliserTest, TextsFiledUnderNamesInAnotherLetterCaseAreTranslated) {
  WriteLang("russian", {{"Main", "LABEL.TEXT", "Надпись"},
                        {"Main", "WindowTitle", "Окно"},
                        {"Main", "combo.Items.Text", "Один\r\nДва"}});
  SetLanguage("russian");
  TCodeWindow main("Main");
  new TvQtLocaliser(*main.Window);
  EXPECT_EQ(main.Label->text(), "Надпись");
  EXPECT_EQ(main.Window->windowTitle(), "Окно");
  EXPECT_EQ(main.Combo->itemText(1), "Два");
  // The file holds no action text, so the action keeps "Quit".
  EXPECT_EQ(main.Action->text(), "Quit");
}

// Font numbers count from 1 into the file's font table. 0 means no font, and 9 lies past this
// two-entry table.
TEST_F(QtLocaliserTest, AFontSetsTheFontOfTheObjectThatHoldsTheText) {
  WriteLang("russian",
            {{"Main", "label.text", "Надпись", 1},
             {"Main", "combo.Items.Text", "Один\r\n", 2},
             {"Main", "actionQuit.text", "Выход", 2},
             {"Main", "windowTitle", "Окно", 0},
             {"Main", "menuFile.title", "Файл", 9}},
            {{"DejaVu Serif", 14, {TFontStyle::fsItalic}},
             {"", 0, {TFontStyle::fsBold, TFontStyle::fsUnderline}}});
  TCodeWindow main("Main");
  const QFont windowFont = main.Window->font();
  const QFont menuFont = main.Menu->font();
  // Saved before translation to show that font 2 leaves the size alone.
  const int comboSize = main.Combo->font().pointSize();
  SetLanguage("russian");
  new TvQtLocaliser(*main.Window);

  EXPECT_EQ(main.Label->font().family(), "DejaVu Serif");
  EXPECT_EQ(main.Label->font().pointSize(), 14);
  EXPECT_TRUE(main.Label->font().italic());
  EXPECT_FALSE(main.Label->font().bold());
  // No face name and no size: those stay as they were.
  EXPECT_TRUE(main.Combo->font().bold());
  EXPECT_TRUE(main.Combo->font().underline());
  EXPECT_EQ(main.Combo->font().pointSize(), comboSize);
  EXPECT_EQ(main.Combo->itemText(0), "Один");
  // The combo text has one line, so only item 0 changes.
  EXPECT_EQ(main.Combo->itemText(1), "Two");
  EXPECT_TRUE(main.Action->font().bold());
  // Font number 0 and a number past the table change no font.
  EXPECT_EQ(main.Window->windowTitle(), "Окно");
  EXPECT_EQ(main.Window->font(), windowFont);
  EXPECT_EQ(main.Menu->title(), "Файл");
  EXPECT_EQ(main.Menu->font(), menuFont);
}

// A handler that a text's change calls sets another language: that language's pass translates
// the window, and the pass it interrupted stops, reading no freed file.
TEST_F(QtLocaliserTest, AHandlerThatSetsAnotherLanguageMidPassLeavesTheNewLanguage) {
  WriteLang("german", {{"Main", "windowTitle", "Fenster"},
                       {"Main", "label.text", "Etikett"},
                       {"Main", "menuFile.title", "Datei"},
                       {"Main", "actionQuit.text", "Beenden"}});
  WriteLang("russian", {{"Main", "windowTitle", "Окно"},
                        {"Main", "label.text", "Надпись"},
                        {"Main", "menuFile.title", "Файл"},
                        {"Main", "actionQuit.text", "Выход"}});
  TCodeWindow main("Main");
  // Fires when the German title is set. It then asks for Russian only while German is current, so
  // the Russian pass cannot start it again.
  QObject::connect(main.Window.get(), &QWidget::windowTitleChanged, [] {
    if (CurLangName == "german") SetLanguage("russian");
  });
  SetLanguage("german");
  new TvQtLocaliser(*main.Window);

  // The German pass stops once Russian is set, so every text shows Russian, including those the
  // German pass had not yet reached.
  EXPECT_EQ(CurLangName, "russian");
  EXPECT_EQ(main.Window->windowTitle(), "Окно");
  EXPECT_EQ(main.Label->text(), "Надпись");
  EXPECT_EQ(main.Menu->title(), "Файл");
  EXPECT_EQ(main.Action->text(), "Выход");
}

// A text's change may drop or add objects of the window (here a handler does both): the pass
// goes on over the objects as they were when it met them, less the dropped ones.
TEST_F(QtLocaliserTest, ObjectsAHandlerDropsOrAddsMidPassAreLeftSafely) {
  WriteLang("russian", {{"Main", "edit.text", "Правка"},
                        {"Main", "victim.text", "Жертва"},
                        {"Main", "newcomer.text", "Новичок"}});
  QWidget window;
  window.setObjectName("Main");
  auto* edit = new QLineEdit("Edit", &window);
  edit->setObjectName("edit");
  QPointer<QLabel> victim = new QLabel("Victim", &window);
  victim->setObjectName("victim");
  QLabel* newcomer = nullptr;
  // The edit's translation deletes the victim before the pass reaches it and adds a label the pass
  // has not met.
  QObject::connect(edit, &QLineEdit::textChanged, [&] {
    delete victim;
    newcomer = new QLabel("Newcomer", &window);
    newcomer->setObjectName("newcomer");
  });
  SetLanguage("russian");
  new TvQtLocaliser(window);

  EXPECT_EQ(edit->text(), "Правка");
  // The deleted victim is skipped rather than touched.
  EXPECT_TRUE(victim.isNull());
  // Made after the pass met the window's children: the next pass translates it.
  ASSERT_NE(newcomer, nullptr);
  // The file has a newcomer text, but the pass had already gathered the children, so this label
  // keeps its own text.
  EXPECT_EQ(newcomer->text(), "Newcomer");
}

TEST_F(QtLocaliserTest, NamelessObjectsAreNotKeyedAndSharedActionsAreMetOnce) {
  QMainWindow window;
  window.setObjectName("Main");
  // The group box has no object name, so its "title" is not keyed. The label inside is still
  // reached and keyed by its own name alone.
  auto* group = new QGroupBox("Group", &window);
  auto* label = new QLabel("Inside", group);
  label->setObjectName("inside");
  QObject elsewhere;
  // Owned outside the window but added to both the menu and the toolbar. TextsOf fails if it is
  // met twice.
  auto* shared = new QAction("Shared", &elsewhere);
  shared->setObjectName("shared");
  window.menuBar()->addMenu("Menu")->addAction(shared);
  window.addToolBar("Tools")->addAction(shared);

  const std::map<std::string, QString> texts = TextsOf(window);
  EXPECT_EQ(texts.count("title"), 0u);
  EXPECT_EQ(texts.at("inside.text"), "Inside");
  EXPECT_EQ(texts.at("shared.text"), "Shared");
  // Objects whose paths start with "qt_" must not show up in the walk.
  for (const auto& [path, text] : texts) EXPECT_FALSE(path.starts_with("qt_")) << path;

  // A dialog below the window is a window of its own.
  auto* dialog = new QDialog(&window);
  dialog->setObjectName("dialog");
  (new QLabel("In the dialog", dialog))->setObjectName("dialogLabel");
  EXPECT_EQ(TextsOf(window).count("dialogLabel.text"), 0u);

  // A window without an object name yields no texts at all.
  QWidget nameless;
  new QLabel("Lost", &nameless);
  EXPECT_TRUE(TextsOf(nameless).empty());
}

TEST_F(QtLocaliserTest, QtsLocaleFollowsTheLanguageName) {
  struct TCase {
    const char* Name;
    QLocale::Language Language;
  };
  // Names resolve by language word or by code, with or without region, directory, path or
  // extension, in any letter case. A trailing slash, an unknown word, one letter or an empty name
  // give no locale.
  const TCase cases[] = {{"Russian", QLocale::Russian},
                         {"ukrainian", QLocale::Ukrainian},
                         {"english", QLocale::English},
                         {"de_CH", QLocale::German},
                         {"pt-BR", QLocale::Portuguese},
                         {"fr", QLocale::French},
                         {"lang/German", QLocale::German},
                         {"lang\\ru_RU", QLocale::Russian},
                         {"/opt/app/lang/ukrainian.lng", QLocale::Ukrainian},
                         {"french.LNG", QLocale::French},
                         {"russian/", QLocale::C},
                         {"Vessaglot", QLocale::C},
                         {"x", QLocale::C},
                         {"", QLocale::C}};
  for (const TCase& c : cases) {
    const std::optional<QLocale> locale = LocaleForLanguage(c.Name);
    // No locale is mapped to QLocale::C so that one table can hold both outcomes.
    EXPECT_EQ(locale ? locale->language() : QLocale::C, c.Language) << c.Name;
  }

  WriteLang("ukrainian", {});
  TCodeWindow main("Main");
  SetLanguage("ukrainian");
  new TvQtLocaliser(*main.Window);
  // Both the default locale and the window's widgets follow the language.
  EXPECT_EQ(QLocale().language(), QLocale::Ukrainian);
  EXPECT_EQ(main.Label->locale().language(), QLocale::Ukrainian);
  // A language without a file applies no locale.
  SetLanguage("russian");
  EXPECT_EQ(QLocale().language(), QLocale::Ukrainian);
  // A language named with its directory, as programs that keep their files apart name it.
  std::filesystem::create_directory("lang");
  // Written into lang/ and named by that relative path, the same way SetLanguage receives it next.
  WriteLang("lang/german", {});
  SetLanguage("lang/german");
  EXPECT_EQ(QLocale().language(), QLocale::German);
  EXPECT_EQ(main.Label->locale().language(), QLocale::German);
}

}  // namespace
}  // namespace vessa::qt_test
