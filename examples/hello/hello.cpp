// hello: a form with a label, a list and a button, translated at run time by its TVessa.
// The button switches between English and German. The language files english.lng and
// german.lng are looked up in the working directory; the build puts them beside the program.
//
//   hello          opens the form in a window
//   hello --test   shows it off the screen, switches the language twice and prints the texts
//                  that the Qt widgets show after each switch

#include <QListWidget>
#include <iostream>
#include <string>
#include <string_view>

#include "HelloForm.h"
#include "platform/backends/qt/QtBackend.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/controls/Application.h"
#include "platform/controls/Button.h"
#include "platform/controls/Label.h"
#include "platform/controls/ListBox.h"
#include "platform/formstore/FormResources.h"
#include "platform/runtime/Text.h"
#include "vessa/LangState.h"
#include "vessa/Vessa.h"

using namespace vessa;

class THelloForm : public TForm {
  VESSA_PUBLISHED_CLASS(THelloForm, TForm)

 public:
  using TForm::TForm;

  // Bound by form storage to the components of hello.vfm.
  TLabel* Greeting = nullptr;
  TListBox* Fruits = nullptr;
  TButton* SwitchButton = nullptr;
  TVessa* Vessa1 = nullptr;

  // Sets the other language for the whole program; every form's TVessa translates its form.
  void SwitchButtonClick(TObject*) {
    Vessa1->SetLangFileName(SameText(CurLangName, "german") ? "english" : "german");
  }
};

VESSA_PUBLISHED(THelloForm, Field("Greeting", &Self::Greeting), Field("Fruits", &Self::Fruits),
                Field("SwitchButton", &Self::SwitchButton), Field("Vessa1", &Self::Vessa1),
                Method("SwitchButtonClick", &Self::SwitchButtonClick))

THelloForm* HelloForm = nullptr;

// The text that a control's Qt widget shows.
std::string Shown(const TQtBackend& backend, const TControl& control) {
  return backend.WidgetOf(control)->property("text").toString().toStdString();
}

// What the window shows, read back from its Qt widgets.
void PrintTexts(const TQtBackend& backend) {
  std::cout << CurLangName << ": " << backend.WidgetOf(*HelloForm)->windowTitle().toStdString()
            << " | " << Shown(backend, *HelloForm->Greeting) << " | "
            << Shown(backend, *HelloForm->SwitchButton);
  const auto* list = qobject_cast<QListWidget*>(backend.WidgetOf(*HelloForm->Fruits));
  for (int row = 0; row < list->count(); ++row) {
    std::cout << " | " << list->item(row)->text().toStdString();
  }
  std::cout << '\n';
}

int main(int argc, char** argv) {
  const bool test = argc == 2 && std::string_view(argv[1]) == "--test";
  // Start-up order: Qt, the framework (with its backend), the localiser module, the forms.
  TQtBackend backend = test ? TQtBackend(TQtDisplay::Offscreen) : TQtBackend(argc, argv);
  TFrameworkScope framework(&backend);
  TVessaModuleScope localiser;
  RegisterComponentClasses<THelloForm>();
  RegisterFormResource("THelloForm", kHelloForm, "hello.vfm");

  Application().Initialize();
  Application().CreateForm(HelloForm);
  if (test) {
    HelloForm->Show();
    for (int step = 0; step < 3; ++step) {
      PrintTexts(backend);
      HelloForm->SwitchButton->Click();
    }
  } else {
    Application().Run();
  }
  // Shut-down order: the forms (and their localisers), then the modules, in reverse.
  DoneApplication();
  return 0;
}
