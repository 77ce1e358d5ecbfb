#include "DemoModes.h"

#include <QDir>

#include "AboutDialog.h"
#include "MainWindow.h"
#include "langfile/LangFileEdit.h"
#include "qtreview/ReviewCommand.h"
#include "qtwidgets/QtCapture.h"
#include "qtwidgets/QtTextKeys.h"
#include "vessa/Capture.h"
#include "vessa/LangState.h"

namespace vessa::qtdemo {

namespace {

void Save(QWidget& window, const QDir& directory, const QString& name) {
  window.adjustSize();
  const QString path = directory.filePath(name);
  if (!window.grab().save(path)) throw Exception("Cannot write " + path.toStdString());
}

}  // namespace

void SaveScreenshots(const QString& directory) {
  const QDir target(directory);
  if (!target.mkpath(".")) throw Exception("Cannot create " + directory.toStdString());
  TMainWindow main;
  auto* about = new TAboutDialog(&main);
  for (const char* language : kLanguages) {
    SetLanguage(language);
    Save(main, target, QString("qt-main-%1.png").arg(language));
    Save(*about, target, QString("qt-about-%1.png").arg(language));
  }
}

int Review(const QString& directory) {
  // The windows take their first language from the review's directory, so that no empty
  // language file is left behind where the program was started.
  if (!QDir::setCurrent(directory)) throw Exception("Cannot change to " + directory.toStdString());
  TMainWindow main;
  auto* about = new TAboutDialog(&main);
  return RunReviewCommand(directory.toStdString(), {&main, about});
}

void CaptureAboutBox(const QString& directory) {
  // The box is translated into English as it is made, from the file being captured into.
  if (!QDir::setCurrent(directory)) throw Exception("Cannot change to " + directory.toStdString());
  TAboutDialog about;
  TvLangFileEdit file("english");
  const std::unique_ptr<TStringList> names = NewQtPropNames();
  CaptureQtWindow(about, *names, file);
  SaveCaptured(file, false);
}

}  // namespace vessa::qtdemo
