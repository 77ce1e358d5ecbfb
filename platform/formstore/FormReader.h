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
// Errors: malformed input raises EFormError with file, line and column. A property setter
// that raises is reported as EReadError "Error reading <component>.<property>: <message>",
// where <property> is the stored property path (Font.Name, Columns.Item0.Caption). On any
// error the components created so far are freed, the root's fields bound to them are
// cleared and the root leaves the loading state; the root itself belongs to the caller.

#include <string>
#include <string_view>

#include "platform/classes/Component.h"
#include "platform/formstore/FormError.h"

namespace vessa {

// Reads the stored description `text` into `root`; `sourceName` names it in error messages.
void ReadForm(TComponent& root, std::string_view text, const std::string& sourceName);

// Reads the stored description in the file at `path` (UTF-8) into `root`; a file that cannot
// be opened raises EFOpenError ("Cannot open file <path>").
void ReadFormFile(TComponent& root, const std::string& path);

}  // namespace vessa
