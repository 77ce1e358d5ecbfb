#pragma once

// TApplication: the one application object. It owns the forms that it creates, knows the
// main form (the first one created), runs the message loop until the main form closes, and
// is the default handler of errors raised in event handlers: it shows them in an error box
// and the program goes on.
//
// The object belongs to the framework module: StartFramework creates it, FinishFramework
// frees it; in between Application() reaches it. A program runs:
//
//   TFrameworkScope framework(&backend);
//   Application().Initialize();
//   Application().CreateForm(Form1);
//   Application().Run();
//   DoneApplication();  // the forms go before the modules they use finish

#include <exception>
#include <functional>
#include <string>
#include <type_traits>

#include "platform/classes/Component.h"
#include "platform/controls/Backend.h"
#include "platform/controls/Form.h"

namespace vessa {

class TApplication : public TComponent {
  VESSA_CLASS(TApplication, TComponent)

 public:
  TApplication();
  ~TApplication() override;

  // Prepares the application to create forms; nothing is left to prepare once the
  // framework has started, so it only marks the program's first step.
  void Initialize() {}

  // Creates a form of the registered class `formClass`, owned by the application, builds
  // it from the stored description registered for its class name (a class without one
  // raises EResNotFound, except TForm itself, which starts empty), then runs its OnCreate,
  // whose errors go to ShowException. The first form created becomes the main form. When
  // building fails the form is freed and the error travels on.
  TForm* CreateForm(const TClass& formClass);
  // The same for the form class T; `reference` points to the form from the moment it is
  // constructed, so that handlers that run while it is built can reach it, and is cleared
  // again when building fails.
  template <class T>
  void CreateForm(T*& reference) {
    static_assert(std::is_base_of_v<TForm, T>, "CreateForm creates forms");
    CreateForm(T::StaticClass(), [&reference](TForm* form) { reference = static_cast<T*>(form); });
  }

  TForm* MainForm() const { return FMainForm; }
  // Shows the main form and runs the message loop through the backend until Terminate; does
  // nothing without a main form.
  void Run();
  // Ends the message loop; closing the main form calls it.
  void Terminate();
  bool Terminated() const { return FTerminated; }

  // The caption of the error boxes; "Error" while empty.
  const std::string& Title() const { return FTitle; }
  void SetTitle(std::string title) { FTitle = std::move(title); }

  // The default error handler: shows the error's message in an error box through the
  // backend (on the standard error stream when none is attached).
  void ShowException(const std::exception& error);
  // Runs `handler`; an error it raises goes to ShowException. A backend's own failure
  // (EBackendError) travels on to whoever drives the backend.
  void RunHandler(const std::function<void()>& handler);

  // Destroys the forms that the application owns, the last created first (DoneApplication).
  void DestroyForms();

  // Forgets the main form when it is removed.
  void Notification(TComponent* component, TOperation operation) override;

 private:
  TForm* CreateForm(const TClass& formClass, const std::function<void(TForm*)>& bind);

  TForm* FMainForm = nullptr;
  bool FTerminated = false;
  std::string FTitle;
};

// Starts the framework module: registers the control classes (RegisterControlClasses),
// attaches `backend` (none when null) and creates the application object. Starting it
// again before FinishFramework raises EInvalidOperation.
void StartFramework(TBackend* backend = nullptr);
// Destroys the forms that the application owns, the last created first. The program calls
// it once the message loop has ended, before it finishes the modules that its forms use.
void DoneApplication();
// Finishes the framework module: destroys any forms left, frees the application object and
// detaches the backend. Does nothing when the framework is not started.
void FinishFramework();
bool FrameworkStarted();
// The application object; EInvalidOperation when the framework is not started.
TApplication& Application();

// Starts the framework for the scope's lifetime.
class TFrameworkScope {
 public:
  explicit TFrameworkScope(TBackend* backend = nullptr) { StartFramework(backend); }
  ~TFrameworkScope() { FinishFramework(); }
  TFrameworkScope(const TFrameworkScope&) = delete;
  TFrameworkScope& operator=(const TFrameworkScope&) = delete;
};

// A form class without a stored description: "Resource <class name> not found".
class EResNotFound : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace vessa
