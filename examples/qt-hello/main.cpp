// A Qt Widgets window that Vessa translates while it runs. `qt-hello --capture` files the
// window's texts in english.lng; german.lng is made from it with lngtool (see CMakeLists.txt).
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "langfile/LangFileEdit.h"
#include "qtwidgets/QtCapture.h"
#include "qtwidgets/QtLocaliser.h"
#include "qtwidgets/QtTextKeys.h"
#include "vessa/LangState.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  vessa::TVessaModuleScope localiser;  // the language state, while the program runs
  QWidget window;
  window.setObjectName("HelloWindow");  // object names key the texts in language files
  window.setWindowTitle("Hello");
  auto* greeting = new QLabel("Welcome to Vessa");
  greeting->setObjectName("greeting");
  auto* button = new QPushButton("Deutsch");
  button->setObjectName("switchButton");
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(greeting);
  layout->addWidget(button);
  if (app.arguments().contains("--capture")) {
    vessa::TvLangFileEdit file("english");
    vessa::CaptureQtWindow(window, *vessa::NewQtPropNames(), file);
    file.Save();
    return 0;
  }
  new vessa::TvQtLocaliser(window);  // owned by the window; translates it into English now
  QObject::connect(button, &QPushButton::clicked, [] {
    vessa::SetLanguage(vessa::CurLangName == "german" ? "english" : "german");
  });
  window.show();
  return app.exec();
}
