#pragma once

// TFormDesigner: the designer of one stored form, the least that edits a form the way a
// visual designer does. It loads the stored description with the form and every component
// in the designing state, changes properties through reflection, deletes components, writes
// the form back to its file and closes it.
//
// A designer has the stored forms but not the application's code. A root whose class is not
// registered as a form (`object Form1: TForm1` in a tool) is built as a plain TForm standing
// in for it, and the form is written back under the stored class name. Event bindings to
// handlers that the root's class does not publish (`OnClick = miEnglishClick`) are kept by
// name and written back unchanged; the events themselves stay empty, as there is no code to
// run.
//
// Components see the designer only through their state: designing from their construction,
// writing while the form is written, destroying when the form is closed.

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/classes/Component.h"
#include "platform/controls/Form.h"

namespace vessa {

class TFormDesigner {
 public:
  // Loads the stored description in the file at `fileName` (UTF-8); Save writes it back
  // there. Raises what reading raises ("Cannot open file <path>: <reason>", EFormError,
  // EReadError), leaving nothing behind.
  explicit TFormDesigner(const std::string& fileName);
  // Loads `text` as the description of the file `fileName`, which is not read.
  TFormDesigner(std::string_view text, std::string fileName);
  // Closes the form when it is still open.
  ~TFormDesigner();
  TFormDesigner(const TFormDesigner&) = delete;
  TFormDesigner& operator=(const TFormDesigner&) = delete;

  // The form being designed; EInvalidOperation once it is closed.
  TForm& Form() const;
  const std::string& FileName() const { return FFileName; }
  // The root class that the description names; the form's own class unless it stands in.
  const std::string& StoredClassName() const { return FStoredClassName; }
  bool IsOpen() const { return FForm != nullptr; }

  // Sets the property `name` of `component` from text, through reflection: a string
  // property, a string list (its whole text, lines split at line breaks), or an integer,
  // boolean or enumeration value given by name or number. `name` may lead through nested
  // objects (Font.Name). An unknown property or a value it cannot take raises
  // EPropertyError; what the setter raises travels on.
  void SetProperty(TComponent& component, std::string_view name, std::string_view value);
  // Deletes `component`, which the form owns, as a designer does: Free, so every component
  // of the form is told of the removal while the removed one is whole. When freeing fails
  // the component stays on the form.
  void DeleteComponent(TComponent& component);

  // The stored description of the form, written with the form in the writing state, so
  // that every stored test is asked. What a stored test raises travels on.
  std::string Write();
  // Writes the stored description to FileName. The text is written beside the file and put
  // in its place in one step, so a failed write leaves the file as it was.
  void Save();
  // Destroys the form with its components, all marked destroying first. Nothing once the
  // form is closed.
  void Close();

 private:
  void Load(std::string_view text);
  // Handler names without code, by component and stored property path.
  using TKeptHandlers = std::map<std::pair<const TComponent*, std::string>, std::string>;

  void KeepHandler(const TComponent& component, const std::string& path, std::string handler);
  std::string KeptHandler(const TComponent& component, const std::string& path) const;
  // Takes the handlers kept for `components` out of FKeptHandlers.
  TKeptHandlers TakeHandlers(const std::vector<const TComponent*>& components);

  std::string FFileName;
  std::string FStoredClassName;
  bool FStandsIn = false;  // the form is a plain TForm standing in for FStoredClassName
  TComponentPtr<TForm> FForm;
  TKeptHandlers FKeptHandlers;
};

}  // namespace vessa
