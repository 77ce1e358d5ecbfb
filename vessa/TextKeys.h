#pragma once

// The key rules that every localiser shares: how a text is keyed in a language file, which
// texts are enabled by the name lists, and which texts capture refuses. The framework's walk
// (vessa/PropertyWalk.h), the Qt walk (qtwidgets/QtTextWalk.h), capture (vessa/Capture.h)
// and the .ui reader (qtwidgets/UiTexts.h) all keep to them; the name lists are passed in,
// so nothing here needs TVessa or a started localiser module.
//
// A text is keyed by its form's (or window's) name and its path within it: the segments
// joined by ".", the property's own name last ("Text" for a string list taken as a whole):
// Caption, Label1.Caption, ListBox1.Items.Text, Columns.Item0.Caption.
//
// A text is enabled when "+" and the name it is filed under (the last segment of its path)
// are in the list of enabled names (PropNames), and a string list taken as a whole when, in
// addition, the name it is held under is in the list of string-list names (StrListNames).
// Both lists are searched without regard to letter case, and every answer is the list's as
// it is at the moment of the question (TNameRules).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/classes/Strings.h"
#include "platform/runtime/Exceptions.h"

namespace vessa {

// The property name under which a string list is filed as a whole.
inline constexpr std::string_view kStringListText = "Text";
// What an enabled name carries before it in the list of enabled names: "+Caption".
inline constexpr std::string_view kEnabledPrefix = "+";

// Prefix and Name joined by "."; Name alone when Prefix is empty.
std::string JoinPath(std::string_view Prefix, std::string_view Name);
// JoinPath written into Out, whose buffer a caller reuses from key to key; Prefix and Name
// must not view Out.
void JoinPathInto(std::string& Out, std::string_view Prefix, std::string_view Name);
// Appends Name to Path as JoinPath joins them.
inline void AppendPath(std::string& Path, std::string_view Name) {
  if (!Path.empty()) Path += '.';
  Path += Name;
}
// The path segment of collection item `Index`: "Item0", "Item1", ...
std::string CollectionItemName(int Index);
// The last segment of Path: the name under which the object at Path is held.
std::string_view LastSegment(std::string_view Path);

// Whether names are in one name list, each answer the list's as it is when asked. Answers
// are kept per name while the list's Version() stays the same, which every change of the
// list moves however the change ends, and are worked out again after any change; a handler
// that a program sets on the list plays no part. Names are asked about by their slot, a
// number the test gives each name once, so that a walk can ask about a property without
// hashing its name. One thread uses an object at a time.
class TNameTest {
 public:
  using TSlot = std::uint32_t;

  // Looks up `prefix` followed by each name: kEnabledPrefix for the enabled names.
  explicit TNameTest(std::string_view prefix = {}) : FPrefix(prefix) {}

  // The slot of `name`, the same for every call with the same name.
  TSlot Slot(std::string_view name);
  // True when `list` holds the prefix followed by the name of `slot` (letter case ignored).
  bool Contains(const TStrings& list, TSlot slot) {
    // The answer kept, while the list is as it was when it was worked out.
    if (list.Version() == FVersion && FAnswers[slot] != TAnswer::Unknown) {
      return FAnswers[slot] == TAnswer::Present;
    }
    return LookUp(list, slot);
  }
  bool Contains(const TStrings& list, std::string_view name) { return Contains(list, Slot(name)); }

 private:
  struct THash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  enum class TAnswer : std::uint8_t { Unknown, Absent, Present };

  // Works the answer out from the list, first dropping every answer kept about the list as
  // it was before.
  bool LookUp(const TStrings& list, TSlot slot);

  std::string FPrefix;
  std::unordered_map<std::string, TSlot, THash, std::equal_to<>> FSlots;
  std::vector<std::string> FNames;  // by slot
  std::vector<TAnswer> FAnswers;    // by slot, about the list as it was at FVersion
  TStrings::TVersion FVersion;      // of the list the answers are about; none at first
};

// The two tests of the key rules over the name lists passed in: whether a name is enabled,
// and whether a string list is held under a string-list name.
class TNameRules {
 public:
  using TSlot = TNameTest::TSlot;

  // The slot of a name for IsEnabledName.
  TSlot EnabledSlot(std::string_view Name) { return FEnabled.Slot(Name); }
  // True when "+" followed by Name is in Names (compared without regard to letter case).
  bool IsEnabledName(const TStrings& Names, TSlot Name) { return FEnabled.Contains(Names, Name); }
  bool IsEnabledName(const TStrings& Names, std::string_view Name) {
    return FEnabled.Contains(Names, Name);
  }
  // The slot of the name a string list is filed under as a whole, kStringListText.
  TSlot StringListTextSlot() const { return FStringListText; }
  // True when the last segment of Path, the name under which a string list is held, is in
  // StrListNames (compared without regard to letter case).
  bool IsStringListName(const TStrings& StrListNames, std::string_view Path) {
    return FStringLists.Contains(StrListNames, LastSegment(Path));
  }
  // The slot of a name for the string-list test below.
  TSlot StringListSlot(std::string_view Name) { return FStringLists.Slot(Name); }
  // True when the name of `Name`, under which a string list is held, is in StrListNames.
  bool IsStringListName(const TStrings& StrListNames, TSlot Name) {
    return FStringLists.Contains(StrListNames, Name);
  }

 private:
  TNameTest FEnabled{kEnabledPrefix};
  TNameTest FStringLists;
  TSlot FStringListText = FEnabled.Slot(kStringListText);
};

// Capture's refusals. Identifiers are 16-bit and a new text takes the largest present
// identifier plus one, so a file that holds identifier 65535 has none left for a new text:
// capture then refuses rather than wrap to 0, which would clash with existing messages. A
// text holding a zero byte would end at it in the file, so it is refused too.

// A new text that finds identifier 65535 taken: "No free identifier for <form>.<path>: the
// language file holds identifier 65535".
class ENoFreeIdent : public Exception {
 public:
  // `text` names the refused text as "<form>.<path>".
  explicit ENoFreeIdent(std::string_view text);
};

// A text holding a zero byte: "<form>.<path> holds a zero byte, which ends a string in a
// language file".
class EZeroByteText : public Exception {
 public:
  explicit EZeroByteText(std::string_view text);
};

}  // namespace vessa
