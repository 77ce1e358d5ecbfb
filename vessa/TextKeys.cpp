/*
 * Implements the key rules' path helpers, the name test's slots and cached lookups, and capture's
 * two refusal messages. TNameTest gives each name a dense slot once, keeps one answer per slot,
 * and drops all kept answers when the list's version moves.
 */
#include "vessa/TextKeys.h"

#include <algorithm>

#include "langfile/LangFormat.h"

namespace vessa {

namespace {

constexpr std::string_view kCollectionItem = "Item";

}  // namespace

std::string JoinPath(std::string_view Prefix, std::string_view Name) {
  std::string path;
  JoinPathInto(path, Prefix, Name);
  return path;
}

void JoinPathInto(std::string& Out, std::string_view Prefix, std::string_view Name) {
  // One resize and two copies: a walk joins a key for every text.
  const std::size_t dot = Prefix.empty() ? 0 : 1;
  // Sized exactly: Prefix "Label1" and Name "Caption" give 6 + 1 + 7 = 14 characters,
  // "Label1.Caption".
  Out.resize(Prefix.size() + dot + Name.size());
  char* out = std::copy(Prefix.begin(), Prefix.end(), Out.data());
  if (dot != 0) *out++ = '.';
  std::copy(Name.begin(), Name.end(), out);
}

std::string CollectionItemName(int Index) {
  // Index 0 gives "Item0".
  return std::string(kCollectionItem) + std::to_string(Index);
}

std::string_view LastSegment(std::string_view Path) {
  const std::size_t dot = Path.rfind('.');
  // "ListBox1.Items" gives "Items"; a path without a dot is its own last segment.
  return dot == std::string_view::npos ? Path : Path.substr(dot + 1);
}

TNameTest::TSlot TNameTest::Slot(std::string_view name) {
  if (const auto found = FSlots.find(name); found != FSlots.end()) return found->second;
  // Slots index FNames and FAnswers, so all three containers grow together and a new name starts
  // Unknown.
  const auto slot = static_cast<TSlot>(FNames.size());
  FNames.emplace_back(name);
  FAnswers.push_back(TAnswer::Unknown);
  FSlots.emplace(std::string(name), slot);
  return slot;
}

bool TNameTest::LookUp(const TStrings& list, TSlot slot) {
  const TStrings::TVersion version = list.Version();
  // A changed version clears every slot's answer, not only this one's.
  if (version != FVersion) {
    std::fill(FAnswers.begin(), FAnswers.end(), TAnswer::Unknown);
    FVersion = version;
  }
  std::string entry = FPrefix;
  entry += FNames[slot];
  const bool present = list.IndexOf(entry) >= 0;
  FAnswers[slot] = present ? TAnswer::Present : TAnswer::Absent;
  return present;
}

ENoFreeIdent::ENoFreeIdent(std::string_view text)
    : Exception("No free identifier for " + std::string(text) +
                ": the language file holds identifier " + std::to_string(LangFormat::LastIdent)) {}

EZeroByteText::EZeroByteText(std::string_view text)
    : Exception(std::string(text) + " holds a zero byte, which ends a string in a language file") {}

}  // namespace vessa
