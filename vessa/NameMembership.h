#pragma once

// Whether a name is in one of the module's name lists (the enabled property names, the
// string-list names), answered once per name while the lists stay as they are. The walk asks
// about the same few property names for every control of every form, and the lists rarely
// change.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/classes/Strings.h"

namespace vessa {

// Drops every answer kept about the name lists. The module's lists call it from their change
// notice, and start-up calls it for the new lists it makes.
void NameListsChanged();
// Moves with every NameListsChanged: an answer kept elsewhere holds while it stays the same.
std::uint64_t NameListsGeneration();

class TNameMembership {
 public:
  // Answers for names looked up with `prefix` before them: "+" for the enabled names.
  explicit TNameMembership(std::string prefix = {}) : FPrefix(std::move(prefix)) {}

  // True when list.IndexOf(prefix + name) finds an entry (letter case ignored). The answer
  // is kept until NameListsChanged, or until another list is asked.
  bool Contains(const TStrings& list, std::string_view name);

 private:
  struct THash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  std::string FPrefix;
  const TStrings* FList = nullptr;  // the list the answers are about
  std::uint64_t FGeneration = 0;    // the lists' generation when they were computed
  std::unordered_map<std::string, bool, THash, std::equal_to<>> FAnswers;
};

}  // namespace vessa
