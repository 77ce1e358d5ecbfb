#pragma once

// The demonstration program's life, in the order the framework expects:
//   1. the run time (its formatting settings are read as the process starts) and the
//      framework start, then the localiser module;
//   2. the application object is initialised, Form1 is created (it sets the first language
//      of the process) and then AboutBox;
//   3. the message loop runs until the main form has closed;
//   4. the forms are destroyed, AboutBox before Form1, each localiser leaving the language
//      state as its form goes; then the localiser module finishes, then the framework.
// The framework has no button-glyph module to start: buttons here draw no glyphs.
//
// The program itself is main.cpp with the Qt backend; tests drive the same steps through
// the headless backend.

#include "platform/controls/Application.h"
#include "platform/controls/Backend.h"
#include "vessa/LangState.h"

namespace vessa::demo {

class TDemoApplication {
 public:
  // Starts the framework with `backend` (which must outlive this object), then the
  // localiser module, and registers the form classes TForm1 and TAboutBox with their stored
  // descriptions.
  explicit TDemoApplication(TBackend* backend);
  // Destroys the forms, then finishes the localiser module, then the framework.
  ~TDemoApplication();
  TDemoApplication(const TDemoApplication&) = delete;
  TDemoApplication& operator=(const TDemoApplication&) = delete;

  // Initialises the application object and creates Form1, then AboutBox. An error raised
  // while a form loads travels on; the form is then gone.
  void CreateForms();
  // Shows the main form and runs the message loop until it has closed.
  void Run();

 private:
  // Declared in starting order, so they finish in the reverse order.
  TFrameworkScope FFramework;
  TVessaModuleScope FLocaliser;
};

// The whole program with `backend`. Gives the exit code: 0 when the main form has closed,
// 1 when creating the forms failed, after the error was shown in an error box. `started`,
// when given, runs once the localiser module has started, before the forms are created.
int RunDemo(TBackend& backend, void (*started)() = nullptr);

}  // namespace vessa::demo
