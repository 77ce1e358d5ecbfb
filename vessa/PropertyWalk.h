#pragma once

// The parts of the property walk that need no localiser (the walk itself is TVessa::Walk).
//
// A text is keyed by the owner form's Name and its property path: owned components add their
// Name, nested objects the name of the property that holds them, collection items "Item" and
// their index, and the property's own name comes last ("Text" for a string list taken as a
// whole): Caption, Label1.Caption, ListBox1.Items.Text, Columns.Item0.Caption.

#include <string>
#include <string_view>

#include "platform/classes/Persistent.h"

namespace vessa {

// Prefix and Name joined by "."; Name alone when Prefix is empty.
std::string JoinPath(std::string_view Prefix, std::string_view Name);

// True when Obj is a string list whose property name, the last segment of Path, is not in
// StrListNames (compared without regard to letter case).
bool SkipStrings(const TPersistent* Obj, std::string_view Path);

}  // namespace vessa
