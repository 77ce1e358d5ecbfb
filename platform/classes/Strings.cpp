#include "platform/classes/Strings.h"

#include <atomic>

#include "platform/runtime/Text.h"

namespace vessa {

namespace {

// The number of the last list made; lists may be made in any thread.
std::atomic<std::uint64_t> LastListSerial{0};

}  // namespace

// Holds back change notifications while a whole-list change runs; the caller sends one
// after the scope ends. The destructor restores the handler and moves the version, also when
// the change raised half-way, and cannot throw.
class TStrings::TUpdateScope {
 public:
  explicit TUpdateScope(TStrings& list) : FList(list), FHandler(std::move(list.FOnChange)) {
    list.FOnChange = nullptr;
  }
  ~TUpdateScope() {
    FList.FOnChange = std::move(FHandler);
    ++FList.FChanges;
  }

 private:
  TStrings& FList;
  std::function<void()> FHandler;
};

TStrings::TStrings() : FSerial(++LastListSerial) {}

int TStrings::Add(std::string s) {
  const int index = Count();
  Insert(index, std::move(s));
  return index;
}

int TStrings::AddObject(std::string s, TObject* object) {
  const int index = Add(std::move(s));
  PutObject(index, object);
  return index;
}

int TStrings::IndexOf(std::string_view s) const {
  for (int i = 0, n = Count(); i < n; ++i) {
    if (AnsiSameText(Strings(i), s)) return i;
  }
  return -1;
}

std::string TStrings::Text() const {
  std::string text;
  for (int i = 0, n = Count(); i < n; ++i) {
    text += Strings(i);
    text += "\r\n";
  }
  return text;
}

void TStrings::SetText(std::string_view text) {
  {
    TUpdateScope update(*this);
    Clear();
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find_first_of("\r\n", start);
      if (end == std::string_view::npos) end = text.size();
      Add(std::string(text.substr(start, end - start)));
      if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++end;
      start = end + 1;
    }
  }
  Changed();
}

void TStrings::Assign(const TPersistent& source) {
  if (!Is<TStrings>(&source)) TPersistent::Assign(source);
  const auto& strings = static_cast<const TStrings&>(source);
  if (&strings == this) return;
  {
    TUpdateScope update(*this);
    Clear();
    for (int i = 0, n = strings.Count(); i < n; ++i) Add(strings.Strings(i));
  }
  Changed();
}

void TStrings::Changed() const {
  ++FChanges;
  if (FOnChange) FOnChange();
}

void TStrings::CheckIndex(int index, int limit) {
  if (index < 0 || index >= limit) throw EListError();
}

}  // namespace vessa
