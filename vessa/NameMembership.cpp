#include "vessa/NameMembership.h"

namespace vessa {

namespace {

// Moves with every change of a name list; starts above the 0 of a membership that has
// computed nothing yet.
std::uint64_t Generation = 1;

}  // namespace

void NameListsChanged() { ++Generation; }

std::uint64_t NameListsGeneration() { return Generation; }

bool TNameMembership::Contains(const TStrings& list, std::string_view name) {
  if (FGeneration != Generation || FList != &list) {
    FAnswers.clear();
    FGeneration = Generation;
    FList = &list;
  }
  if (const auto found = FAnswers.find(name); found != FAnswers.end()) return found->second;
  std::string entry = FPrefix;
  entry += name;
  const bool present = list.IndexOf(entry) >= 0;
  FAnswers.emplace(std::string(name), present);
  return present;
}

}  // namespace vessa
