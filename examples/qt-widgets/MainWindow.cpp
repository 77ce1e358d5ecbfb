/*
 * Sets up the uic form and puts the three language actions in one QActionGroup, each setting the
 * program's language. Dialogs and quitting are wired to the menu and the buttons. The
 * TvQtLocaliser's AfterTrans re-runs CheckCurrentLanguage, which rechecks the menu and rewrites
 * the status bar count in the new language.
 */
#include "MainWindow.h"

#include <QActionGroup>
#include <QStatusBar>
#include <QTreeWidgetItemIterator>

#include "AboutDialog.h"
#include "platform/runtime/Text.h"
#include "qtwidgets/QtLocaliser.h"
#include "vessa/LangState.h"
#include "vessa/MessageFormat.h"

namespace vessa::qtdemo {

TMainWindow::TMainWindow(QWidget* parent) : QMainWindow(parent) {
  Form.setupUi(this);
  auto* languages = new QActionGroup(this);
  // Must list the actions in kLanguages' order: index i pairs each action with its language.
  QAction* actions[] = {Form.actionEnglish, Form.actionRussian, Form.actionUkrainian};
  for (std::size_t i = 0; i < std::size(kLanguages); ++i) {
    languages->addAction(actions[i]);
    // Copied into a std::string so the lambda captures its own value.
    const std::string language = kLanguages[i];
    connect(actions[i], &QAction::triggered, this, [language] { SetLanguage(language); });
  }
  connect(Form.actionAbout, &QAction::triggered, this, &TMainWindow::ShowAbout);
  connect(Form.aboutButton, &QPushButton::clicked, this, &TMainWindow::ShowAbout);
  connect(Form.actionQuit, &QAction::triggered, this, &QWidget::close);
  connect(Form.quitButton, &QPushButton::clicked, this, &QWidget::close);

  Localiser = new TvQtLocaliser(*this);
  CheckCurrentLanguage();
  connect(Localiser, &TvQtLocaliser::AfterTrans, this, &TMainWindow::CheckCurrentLanguage);
}

void TMainWindow::CheckCurrentLanguage() {
  QAction* actions[] = {Form.actionEnglish, Form.actionRussian, Form.actionUkrainian};
  for (std::size_t i = 0; i < std::size(kLanguages); ++i) {
    // Only the entry matching CurLangName is checked; if none matches, none is.
    actions[i]->setChecked(AnsiSameText(kLanguages[i], CurLangName));
  }
  ShowFileCount();
}

void TMainWindow::ShowFileCount() {
  int rows = 0;
  for (QTreeWidgetItemIterator it(Form.fileTree); *it != nullptr; ++it) ++rows;
  statusBar()->showMessage(
      QString::fromStdString(FormatLangStr(Msg::FilesListed, {{"count", rows}})));
}

void TMainWindow::ShowAbout() {
  auto* about = new TAboutDialog(this);
  // Each opened box frees itself on close; open() shows it window-modally without blocking.
  about->setAttribute(Qt::WA_DeleteOnClose);
  about->open();
}

}  // namespace vessa::qtdemo
