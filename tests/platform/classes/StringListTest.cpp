/*
 * Tests TStringList through its public calls: sorted insertion and lookup that ignore case for
 * both ASCII and Cyrillic, duplicate handling, object ownership, CRLF text round trips, range
 * checks on positions, and the version value that moves with each change. Each test builds its own
 * list. Contents takes a snapshot of the strings by index, so a whole list can be compared in one
 * EXPECT_EQ. TTracked adds one to a caller's counter in its destructor, which lets the ownership
 * tests see exactly when the list frees an object.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/classes/StringList.h"

namespace vessa {
namespace {

// Reads through Count and Strings in index order, so the comparison also checks the order the list
// keeps, not just its members.
std::vector<std::string> Contents(const TStrings& list) {
  std::vector<std::string> strings;
  for (int i = 0; i < list.Count(); ++i) strings.push_back(list.Strings(i));
  return strings;
}

// An object that counts its own destruction.
class TTracked : public TObject {
 public:
  // Keeps a reference to the caller's counter, so the counter must outlive every TTracked that
  // points to it.
  explicit TTracked(int& freed) : FFreed(freed) {}
  ~TTracked() override { ++FFreed; }

 private:
  int& FFreed;
};

TEST(StringListTest, SortedListKeepsOrderAndFindsByHalves) {
  TStringList list;
  list.SetSorted(true);
  // The strings go in out of order, so each Add has to place its string at its sorted position
  // rather than at the end.
  for (const char* s : {"Label1", "button1", "Яблоко", "Form1", "apple", "ёж"}) list.Add(s);
  // Case folded, then in code point order: я (U+044F) comes before ё (U+0451).
  EXPECT_EQ(Contents(list),
            (std::vector<std::string>{"apple", "button1", "Form1", "Label1", "Яблоко", "ёж"}));

  // When a search fails, Index is the position where the string would be inserted. For example,
  // "c" comes after "button1" and lands at 2. "zz" lands at 4, because Latin letters come before
  // Cyrillic. "ЯЯ" folds to яя, which sorts after яблоко but before ёж, so it lands at 5. "ёё"
  // sorts after every entry and lands at 6, which equals Count.
  const struct {
    const char* Search;
    bool Found;
    int Index;
  } cases[] = {{"APPLE", true, 0}, {"label1", true, 3}, {"яблоко", true, 4},
               {"ЁЖ", true, 5},    {"0", false, 0},     {"c", false, 2},
               {"zz", false, 4},   {"ЯЯ", false, 5},    {"ёё", false, 6}};
  for (const auto& c : cases) {
    // Starting at -1 means a Find that never writes the index fails the check, even for the
    // expected index 0.
    int index = -1;
    EXPECT_EQ(list.Find(c.Search, index), c.Found) << c.Search;
    EXPECT_EQ(index, c.Index) << c.Search;
    // IndexOf reports an absent string as -1, never as the insert position that Find returns.
    EXPECT_EQ(list.IndexOf(c.Search), c.Found ? c.Index : -1) << c.Search;
  }
}

TEST(StringListTest, AddingAPresentStringInsertsNothing) {
  TStringList list;
  list.SetSorted(true);
  list.Add("Caption");
  list.Add("Hint");
  // A case-only variant finds the present entry, so Add returns that entry's index 0 and keeps the
  // stored spelling "Caption".
  EXPECT_EQ(list.Add("CAPTION"), 0);
  EXPECT_EQ(Contents(list), (std::vector<std::string>{"Caption", "Hint"}));
}

TEST(StringListTest, AddObjectOnAPresentStringReplacesTheObject) {
  int freed = 0;
  TStringList list;
  list.SetSorted(true);
  // Ownership makes the list free an object when its entry is replaced or deleted, and TTracked
  // makes each free visible through freed.
  list.SetOwnsObjects(true);
  auto* first = new TTracked(freed);
  auto* second = new TTracked(freed);
  EXPECT_EQ(list.AddObject("Form1", first), 0);
  EXPECT_EQ(list.AddObject("FORM1", second), 0);
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Objects(0), second);
  EXPECT_EQ(freed, 1);  // the replaced object
  // Re-adding the pointer the entry already holds frees nothing; if it did, the Delete below would
  // free that object a second time.
  EXPECT_EQ(list.AddObject("form1", second), 0);
  EXPECT_EQ(freed, 1);  // the same object again stays
  list.Delete(0);
  EXPECT_EQ(freed, 2);
}

// The objects live on the stack, so the list must never delete them: freed stays 0 through
// PutObject, Clear and the list's own destruction at the closing brace.
TEST(StringListTest, ObjectsOfAListThatDoesNotOwnThemStay) {
  int freed = 0;
  TTracked first(freed);
  TTracked second(freed);
  {
    TStringList list;
    list.AddObject("a", &first);
    list.PutObject(0, &second);
    list.Clear();
    list.AddObject("b", &first);
  }
  EXPECT_EQ(freed, 0);
}

TEST(StringListTest, DuplicatesFollowTheSetting) {
  TStringList list;
  list.SetSorted(true);
  list.Add("Text");
  // The setting changes after "Text" is already stored; the present entry stays and only later
  // adds are checked against it.
  list.SetDuplicates(TDuplicates::Error);
  try {
    list.Add("TEXT");
    ADD_FAILURE() << "a duplicate was added";
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message(), "String list does not allow duplicates");
  }
  // With Accept, the lowercase variant is stored next to the existing one, giving two entries that
  // differ only in case.
  list.SetDuplicates(TDuplicates::Accept);
  list.Add("text");
  EXPECT_EQ(list.Count(), 2);
}

// Unsorted lookup scans from the start, so "Items" matches "ITEMS" at 1 before "items" at 2, and
// Cyrillic Ё folds to ё as well.
TEST(StringListTest, UnsortedIndexOfFindsTheFirstMatchIgnoringCase) {
  TStringList list;
  for (const char* s : {"Lines", "ITEMS", "items", "Ёлка"}) list.Add(s);
  EXPECT_EQ(list.IndexOf("Items"), 1);
  EXPECT_EQ(list.IndexOf("ёЛКА"), 3);
  EXPECT_EQ(list.IndexOf("SQL"), -1);
  // Unsorted Add appends and returns the index of the new string, which equals the Count before
  // the call.
  EXPECT_EQ(list.Add("aaa"), 4);  // unsorted: appended
}

// Each line, including an empty one and the last, is followed by CRLF; an empty list gives empty
// text.
TEST(StringListTest, TextEndsEveryLineWithCrLf) {
  TStringList list;
  EXPECT_EQ(list.Text(), "");
  for (const char* s : {"one", "", "three"}) list.Add(s);
  EXPECT_EQ(list.Text(), "one\r\n\r\nthree\r\n");
}

// A break ends the line before it, and a final break adds no empty line. So "a\n\r" gives "a" from
// \n and then an empty line from \r, and a lone "\r\n" gives one empty line.
TEST(StringListTest, SetTextSplitsAtEveryKindOfLineBreak) {
  const struct {
    const char* Text;
    std::vector<std::string> Lines;
  } cases[] = {
      {"a\r\nb", {"a", "b"}},
      {"a\rb\nc", {"a", "b", "c"}},
      {"a\n", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r", {"a"}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\n\r", {"a", ""}},
      {"\r\n", {""}},
      {"", {}},
      {"no break", {"no break"}},
  };
  for (const auto& c : cases) {
    TStringList list;
    // The stale "old" entry proves that SetText replaces the contents instead of appending to
    // them.
    list.Add("old");
    list.SetText(c.Text);
    EXPECT_EQ(Contents(list), c.Lines) << c.Text;
    // Writing the lines out with Text and reading them back must give the same lines. This works
    // because Text ends every line with CRLF and a final break adds no line.
    TStringList copy;
    copy.SetText(list.Text());
    EXPECT_EQ(Contents(copy), c.Lines) << "again " << c.Text;
  }
}

TEST(StringListTest, OutOfRangePositionsRaise) {
  TStringList list;
  list.Add("only");
  // Each position is outside what the call accepts for a one-entry list. Insert(1) would append,
  // so 2 is the first position Insert rejects.
  const std::function<void()> actions[] = {
      [&] { list.Strings(-1); },
      [&] { list.Strings(1); },
      [&] { list.Objects(1); },
      [&] { list.PutString(1, "x"); },
      [&] { list.PutObject(-1, nullptr); },
      [&] { list.Delete(1); },
      [&] { list.Insert(2, "x"); },
  };
  for (const auto& action : actions) {
    try {
      action();
      ADD_FAILURE() << "an out-of-range position was accepted";
    } catch (const EListError& e) {
      EXPECT_EQ(e.Message(), "List index out of bounds");
    }
  }
  // The rejected calls leave the list exactly as it was.
  EXPECT_EQ(Contents(list), std::vector<std::string>{"only"});
}

// Every change moves the version, whatever handler is set and however the change ends; what
// changes nothing leaves it, and two lists never share one.
TEST(StringListTest, VersionMovesWithEveryChangeWhateverHandlerIsSet) {
  TStringList list;
  TStringList other;
  EXPECT_NE(list.Version(), other.Version());
  // A new list's version also differs from a default-constructed TVersion.
  EXPECT_NE(list.Version(), TStrings::TVersion{});
  // A null handler shows that the version moves on its own and does not depend on a change
  // notification.
  list.SetOnChange(nullptr);

  const std::pair<const char*, std::function<void()>> changes[] = {
      {"Add", [&] { list.Add("b"); }},
      {"Insert", [&] { list.Insert(0, "a"); }},
      {"PutString", [&] { list.PutString(1, "c"); }},
      {"Delete", [&] { list.Delete(0); }},
      {"SetText", [&] { list.SetText("x\r\ny\r\n"); }},
      {"Assign", [&] { list.Assign(other); }},
      {"Clear", [&] { list.Clear(); }},
      {"SetSorted", [&] { list.SetSorted(true); }},
  };
  // Some changes move the version even when the contents stay the same. Assign copies the empty
  // `other` into a one-line list, and SetSorted runs on a list that Clear has just emptied.
  for (const auto& [name, change] : changes) {
    const TStrings::TVersion before = list.Version();
    change();
    EXPECT_NE(list.Version(), before) << name;
  }
  // Reads and a failed Delete on the now-empty list are not changes, so the version must not move.
  const TStrings::TVersion before = list.Version();
  EXPECT_EQ(list.IndexOf("x"), -1);
  EXPECT_EQ(list.Text(), "");
  EXPECT_THROW(list.Delete(0), EListError);
  EXPECT_EQ(list.Version(), before);

  // A handler that raises after the change, and a change that raises half-way.
  list.SetOnChange([] { throw Exception("refused"); });
  // The handler raises after the Add has happened, and the version must still show that change.
  EXPECT_THROW(list.Add("a"), Exception);
  EXPECT_NE(list.Version(), before);
  list.SetOnChange(nullptr);
  list.SetDuplicates(TDuplicates::Error);
  const TStrings::TVersion beforeHalfWay = list.Version();
  // With Error set, SetText stores the first "b" and then raises on the second. The list keeps the
  // partial result, so the version has to move.
  EXPECT_THROW(list.SetText("b\r\nb\r\n"), EListError);
  EXPECT_EQ(Contents(list), std::vector<std::string>{"b"});
  EXPECT_NE(list.Version(), beforeHalfWay);
}

}  // namespace
}  // namespace vessa
