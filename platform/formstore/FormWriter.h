#pragma once

// Writes a form as a stored description that FormReader reads back.
//
// The root's block holds its stored properties and then, nested, the blocks of the children
// that its GetChildren lists, each with its own children. A component's properties are
// written in declaration order, the ancestors' first, each only when IsStoredProp says so
// (asked for every property); Name is carried by the block's header. Besides the stored
// test, empty strings, empty string lists, empty collections, empty binary data, absent
// objects, events without a handler named by a published method of the root and references
// to components that the reader could not find (neither the root nor owned by it) are left
// out, since reading gives the same without them.
//
// Values: strings quoted with escapes, integers (or a named value such as clNavy), booleans
// and enumerations by name, sets as [a, b], string lists as ( "a" "b" ), collections as
// < item ... end >, binary data as { hex }, component references and event handlers by name,
// nested objects (a TFont) flattened to Font.Name = ... lines.
//
// The root and everything it owns are in the writing state for the whole write, and leave
// it afterwards, also when the write fails.
//
// A designer writes forms without the application's code (TFormWriteOptions): the root may
// stand in for the application's form class, whose name the header then gives, and handlers
// whose code the designer lacks are written by the names it kept.

#include <functional>
#include <string>

#include "platform/classes/Component.h"

namespace vessa {

// What a designer asks of the writer. The defaults write as a running program does.
struct TFormWriteOptions {
  // The class name that the root's header gives, when not empty, in place of the root's own.
  std::string RootClassName;
  // The handler name of an event that holds no handler the writer can name itself, or "" for
  // none: given the component of the block and the property path as the reader reports it
  // (TFormReadOptions::KeepHandler).
  std::function<std::string(const TComponent& component, const std::string& path)> KeptHandler;
};

// The stored description of `root` and its children, UTF-8, lines ending in LF.
std::string WriteForm(TComponent& root, const TFormWriteOptions& options = {});

}  // namespace vessa
