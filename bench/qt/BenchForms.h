#pragma once

// The uic-compiled forms of the Qt Widgets benchmark. Each form's generated code is compiled
// in a unit of its own (BenchForm.cpp.in), which makes it through a factory listed here.

#include <QWidget>
#include <memory>
#include <vector>

namespace vessa {

// One window of a form, set up by uic's setupUi.
class TBenchForm {
 public:
  virtual ~TBenchForm() = default;
  virtual QWidget& Window() = 0;
  // uic's retranslateUi of the window.
  virtual void Retranslate() = 0;
};

struct TBenchFormKind {
  const char* Name;  // the form's class: Widgets1000, MainWindow
  const char* Ui;    // its .ui file
  const char* Qm;    // its Russian translation, made by lrelease
  std::unique_ptr<TBenchForm> (*Make)();
};

// Every form the benchmark build made, smallest first.
const std::vector<TBenchFormKind>& BenchForms();

}  // namespace vessa
