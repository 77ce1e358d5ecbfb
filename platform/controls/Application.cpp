/*
 * Implements the one application object and the framework module's lifetime around it.
 * StartFramework registers the control classes, attaches the backend and creates the object.
 * CreateForm then fills it with forms built from their stored descriptions, and Run shows the main
 * form and hands control to the backend's message loop until Terminate. Errors from handlers go
 * through RunHandler to ShowException, except backend failures. FinishFramework destroys the forms
 * first, clears the module pointer, frees the object and detaches the backend last.
 */
#include "platform/controls/Application.h"

#include <iostream>

#include "platform/classes/ClassRegistry.h"
#include "platform/controls/ControlClasses.h"
#include "platform/formstore/FormReader.h"
#include "platform/formstore/FormResources.h"

namespace vessa {

namespace {

// The application object while the framework module runs; owned by the module.
TApplication* TheApplication = nullptr;

// Builds `form` from the description registered for its class.
void ReadStoredForm(TForm& form) {
  const std::string className = form.ClassName();
  const TFormResource* resource = FindFormResource(className);
  if (resource == nullptr) {
    // A plain TForm without a stored description starts empty; any derived form class without one
    // is an error.
    if (&form.ClassType() == &TForm::StaticClass()) return;
    throw EResNotFound("Resource " + className + " not found");
  }
  ReadForm(form, resource->Text, resource->SourceName);
}

}  // namespace

TApplication::TApplication() : TComponent(nullptr) {}

// The forms go while the application is whole.
TApplication::~TApplication() { DestroyForms(); }

void TApplication::DestroyForms() {
  // MainForm is cleared before destruction starts, so it never points at a form that is being
  // destroyed.
  FMainForm = nullptr;
  DestroyComponents();
}

TForm* TApplication::CreateForm(const TClass& formClass) { return CreateForm(formClass, {}); }

TForm* TApplication::CreateForm(const TClass& formClass, const std::function<void(TForm*)>& bind) {
  // The pointer frees the new component if the class check or the read throws; it lets go only
  // once building has succeeded.
  TComponentPtr<TComponent> created(CreateComponent(formClass.ClassName(), this));
  // CreateComponent goes by class name, so a different class registered under that name, or a
  // component that is not a form, raises EInvalidCast.
  if (&created->ClassType() != &formClass || !Is<TForm>(created.get())) throw EInvalidCast();
  auto* form = static_cast<TForm*>(created.get());
  // The reference is bound before the read, so handlers that fire while the stored form is read
  // can reach the form.
  if (bind) bind(form);
  try {
    ReadStoredForm(*form);
  } catch (...) {
    // The caller's reference is cleared before the pointer frees the form, so it does not dangle.
    if (bind) bind(nullptr);
    throw;
  }
  created.release();
  // An error in OnCreate is shown and not passed on; the form stays created.
  RunHandler([form] { form->DoCreate(); });
  if (FMainForm == nullptr) FMainForm = form;
  return form;
}

void TApplication::Run() {
  if (FMainForm == nullptr) return;
  FMainForm->Show();
  // Terminate may already have been called while the form was being shown; then no loop is
  // entered.
  if (FTerminated) return;
  if (TBackend* backend = CurrentBackend()) backend->RunMessageLoop(*this);
}

void TApplication::Terminate() {
  FTerminated = true;
  if (TBackend* backend = CurrentBackend()) backend->EndMessageLoop();
}

void TApplication::ShowException(const std::exception& error) {
  const std::string caption = FTitle.empty() ? std::string("Error") : FTitle;
  if (TBackend* backend = CurrentBackend()) {
    backend->ShowErrorBox(caption, error.what());
  } else {
    std::cerr << caption << ": " << error.what() << '\n';
  }
}

void TApplication::RunHandler(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const EBackendError&) {
    throw;
  } catch (const std::exception& error) {
    ShowException(error);
  }
}

void TApplication::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation == TOperation::Remove && component == FMainForm) FMainForm = nullptr;
}

void StartFramework(TBackend* backend) {
  if (TheApplication != nullptr) throw EInvalidOperation("The framework is already started");
  RegisterControlClasses();
  AttachBackend(backend);
  TheApplication = new TApplication();
}

void DoneApplication() {
  if (TheApplication == nullptr) return;
  TheApplication->DestroyForms();
}

void FinishFramework() {
  if (TheApplication == nullptr) return;
  DoneApplication();
  TApplication* application = TheApplication;
  // The pointer is cleared before Free, so while the object is freed FrameworkStarted is false and
  // user actions run their handlers without the default handler.
  TheApplication = nullptr;
  application->Free();
  AttachBackend(nullptr);
}

bool FrameworkStarted() { return TheApplication != nullptr; }

TApplication& Application() {
  if (TheApplication == nullptr) throw EInvalidOperation("The framework is not started");
  return *TheApplication;
}

}  // namespace vessa
