#pragma once

// The stored descriptions of form classes, by class name, so that a form class finds the
// description it is built from.
//
// Registration is explicit: a module registers the descriptions of its form classes in its
// start-up function, before any of those forms is created. Nothing is registered by static
// initialisation, so the order in which translation units start does not matter.

#include <string>
#include <string_view>

namespace vessa {

// One stored description: the form class it belongs to, its text and the name that error
// messages give it (normally the file it was made from, such as "forms/main.vfm").
struct TFormResource {
  std::string ClassName;
  std::string Text;
  std::string SourceName;
};

// Registers the description of `className`; registering a class again replaces its entry.
void RegisterFormResource(std::string className, std::string text, std::string sourceName);

// The description registered for `className` (ASCII case ignored), or null. The entry lives
// until the process ends; a later registration of the same class changes it in place.
const TFormResource* FindFormResource(std::string_view className);

}  // namespace vessa
