#pragma once

// TStrings: the abstract list of strings, each with an optional object, and its whole text.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/classes/Persistent.h"

namespace vessa {

class TStrings : public TPersistent {
  VESSA_CLASS(TStrings, TPersistent)

 public:
  virtual int Count() const = 0;
  // The string at `index`; raises EListError ("List index out of bounds") outside the list.
  virtual const std::string& Strings(int index) const = 0;
  virtual void PutString(int index, std::string s) = 0;
  // The object at `index`, not owned unless the list says so (TStringList::OwnsObjects).
  virtual TObject* Objects(int index) const = 0;
  virtual void PutObject(int index, TObject* object) = 0;
  virtual void Insert(int index, std::string s) = 0;
  virtual void Delete(int index) = 0;
  virtual void Clear() = 0;

  // Adds `s` where the list puts new strings (the end, unless the list keeps an order);
  // gives its position.
  virtual int Add(std::string s);
  int AddObject(std::string s, TObject* object);
  // Position of the first string equal to `s` under AnsiCompareText, or -1.
  virtual int IndexOf(std::string_view s) const;

  // Every line followed by CR LF.
  std::string Text() const;
  // Replaces the contents with the lines of `text`, split at CR LF, CR or LF; a final line
  // break adds no empty line.
  void SetText(std::string_view text);

  void Assign(const TPersistent& source) override;

  // Change notification, called after every change of the contents. Controls mirror their
  // item lists through it; it is no published event.
  void SetOnChange(std::function<void()> handler) { FOnChange = std::move(handler); }

  // Names the contents of one list as they are now, for a reader that keeps answers about
  // them: it moves with every change of the list, however the change ends (one that raises
  // half-way too) and whatever OnChange handler is set, and no two lists share one while the
  // process runs. A default TVersion is no list's.
  struct TVersion {
    std::uint64_t List = 0;     // numbers the list among all lists made
    std::uint64_t Changes = 0;  // counts its changes
    friend bool operator==(const TVersion&, const TVersion&) = default;
  };
  TVersion Version() const { return {FSerial, FChanges}; }

 protected:
  TStrings();
  // Moves Version, then calls the OnChange handler. Every change of the contents calls it.
  void Changed() const;
  // Raises EListError unless 0 <= index < limit.
  static void CheckIndex(int index, int limit);

 private:
  class TUpdateScope;
  std::function<void()> FOnChange;
  std::uint64_t FSerial;
  mutable std::uint64_t FChanges = 0;
};

}  // namespace vessa
