#include "demo/DemoApplication.h"

#include <string>

#include "demo/About.h"
#include "demo/StoredForms.h"
#include "demo/demomain.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/formstore/FormResources.h"

namespace vessa::demo {

namespace {

void RegisterStoredForm(const std::string& className, const std::string& fileName) {
  RegisterFormResource(className, std::string(StoredFormText(fileName)), "forms/" + fileName);
}

// The application's form classes and their descriptions, registered once the framework and
// the localiser module, whose classes the descriptions name, have started.
void RegisterDemoForms() {
  RegisterComponentClasses<TForm1, TAboutBox>();
  RegisterStoredForm("TForm1", "demomain.vfm");
  RegisterStoredForm("TAboutBox", "About.vfm");
}

}  // namespace

TDemoApplication::TDemoApplication(TBackend* backend) : FFramework(backend) { RegisterDemoForms(); }

// The forms go before the localiser module finishes, so that their localisers leave the
// language state themselves.
TDemoApplication::~TDemoApplication() { DoneApplication(); }

void TDemoApplication::CreateForms() {
  Application().Initialize();
  Application().CreateForm(Form1);
  Application().CreateForm(AboutBox);
}

void TDemoApplication::Run() { Application().Run(); }

int RunDemo(TBackend& backend, void (*started)()) {
  TDemoApplication demo(&backend);
  try {
    if (started != nullptr) started();
    demo.CreateForms();
  } catch (const EBackendError&) {
    throw;
  } catch (const std::exception& error) {
    Application().ShowException(error);
    return 1;
  }
  demo.Run();
  return 0;
}

}  // namespace vessa::demo
