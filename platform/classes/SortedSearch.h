#pragma once

// The one search of every sorted string list: ascending order under AnsiCompareText, found by
// binary search with the same comparison.

#include <string_view>

#include "platform/runtime/Text.h"

namespace vessa {

// Searches the `count` strings given by `at(i)`, which must be in ascending order. Gives true
// with `index` at the match, or false with `index` at the place where `s` would be inserted.
template <class StringAt>
bool FindSorted(int count, StringAt&& at, std::string_view s, int& index) {
  int low = 0;
  int high = count - 1;
  while (low <= high) {
    const int middle = low + (high - low) / 2;
    const int order = AnsiCompareText(at(middle), s);
    if (order < 0) {
      low = middle + 1;
    } else if (order > 0) {
      high = middle - 1;
    } else {
      index = middle;
      return true;
    }
  }
  index = low;
  return false;
}

}  // namespace vessa
