#pragma once

// The translatable entries of a language file, each under the key that names it in every
// language: "Form|Path" for an entry that the property index files (the first pair in index
// order when several pairs name its identifier), "#<identifier>" for a message that no index
// entry names. Identifiers differ between the files of two languages, since each file numbers
// the texts it captures itself; the keys do not.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "langfile/LangFile.h"

namespace vessa::lngtool {

class TLangCatalog {
 public:
  struct TEntry {
    std::string Key;
    int Position = 0;  // in the file's identifier table
    std::uint16_t Ident = 0;
    std::vector<std::string> OtherKeys;  // further index pairs that name the same identifier
  };

  explicit TLangCatalog(const TvLangFile& file);

  // In identifier table order.
  const std::vector<TEntry>& Entries() const { return FEntries; }
  // The entry under `key`, or null; form names and paths ignore letter case as in the index.
  const TEntry* Find(std::string_view key) const;
  // The entry that `key` names as one of its further index pairs (OtherKeys), or null.
  const TEntry* FindByOtherKey(std::string_view key) const;
  // Table positions of entries whose key an earlier entry has already (a repeated identifier).
  const std::vector<int>& Repeated() const { return FRepeated; }

 private:
  struct TKeyLess {
    bool operator()(const std::string& a, const std::string& b) const;
  };

  std::vector<TEntry> FEntries;
  std::map<std::string, std::size_t, TKeyLess> FByKey;
  std::map<std::string, std::size_t, TKeyLess> FByOtherKey;
  std::vector<int> FRepeated;
};

// The key of a (form, path) pair.
std::string PropKey(std::string_view form, std::string_view path);

}  // namespace vessa::lngtool
