#pragma once

// Builds a form from its stored description (the text format is described in
// formstore/Parser.h).
//
// The root, already constructed by the caller, takes the stored name and properties. Every
// nested block creates its component through the class registry (classes/ClassRegistry.h)
// with the root as owner, and SetParentComponent nests it in the component of the enclosing
// block. The root and every created component stay in the loading state from the start of
// the read until their Loaded, which runs once the whole form is read and every reference
// resolved: the root first, then the created components in the order of the description.
//
// Properties are assigned in stored order. Event bindings name published methods of the
// root's class; a created component is bound at once to the root's published field of its
// name; component references (`Menu = MainMenu1`) name the root or a component it owns and
// are resolved after all components exist.
//
// A designer reads forms without the application's code (TFormReadOptions): its root may
// stand in for the application's form class, and a handler that names no published method
// is handed back by name instead of failing the read.
//
// Errors: malformed input raises EFormError with file, line and column. A property setter
// that raises is reported as EReadError "Error reading <component>.<property>: <message>",
// where <property> is the stored property path (Font.Name, Columns.Item0.Caption). On any
// error the components created so far are freed, the root's fields bound to them are
// cleared and the root leaves the loading state; the root itself belongs to the caller.

#include <functional>
#include <string>
#include <string_view>

#include "platform/classes/Component.h"
#include "platform/formstore/Ast.h"
#include "platform/formstore/FormError.h"

namespace vessa {

// What a designer asks of the reader. The defaults read as a running program does.
struct TFormReadOptions {
  // The root stands in for the class that the description names (a designer's plain form for
  // the application's form class): the stored class name is not checked against the root's.
  bool RootStandsIn = false;
  // Receives an event binding that names no published method of the root's class: the
  // component of the block, the stored property path (OnClick, Font.OnChange,
  // Columns.Item0.OnClick) and the handler name. The event stays unassigned. Without it such
  // a binding fails the read.
  std::function<void(TComponent& component, const std::string& path, const std::string& handler)>
      KeepHandler;
};

// Reads the stored description `text` into `root`; `sourceName` names it in error messages.
void ReadForm(TComponent& root, std::string_view text, const std::string& sourceName,
              const TFormReadOptions& options = {});
// The same for a description already parsed (formstore/Parser.h).
void ReadForm(TComponent& root, const TFormObject& form, const std::string& sourceName,
              const TFormReadOptions& options = {});

// Reads the stored description in the file at `path` (UTF-8) into `root`; a file that cannot
// be opened raises EFOpenError ("Cannot open file <path>: <reason>").
void ReadFormFile(TComponent& root, const std::string& path);

}  // namespace vessa
