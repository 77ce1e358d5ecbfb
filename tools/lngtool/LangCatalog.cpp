/*
 * Groups every property index pair under the identifier it names, then walks the identifier table
 * so that each entry takes its first pair as its key and the rest as further keys, or
 * "#<identifier>" when no pair names it. Both lookup maps compare keys without regard to letter
 * case and hold positions into FEntries, which is why each map entry is made with FEntries.size()
 * just before the push.
 */
#include "tools/lngtool/LangCatalog.h"

#include "platform/runtime/Concat.h"
#include "platform/runtime/Text.h"

namespace vessa::lngtool {

namespace {

// Every index pair under the identifier it names, in index order.
std::map<std::uint16_t, std::vector<std::string>> IndexKeys(const TvLangProps& props) {
  std::map<std::uint16_t, std::vector<std::string>> keys;
  const TStringList& comps = props.Comps();
  for (int c = 0; c < comps.Count(); ++c) {
    const TvPropList& paths = props.PropList(c);
    for (int p = 0; p < paths.Count(); ++p) {
      // Components are walked in list order and paths within each, so the front of each vector is
      // the first pair in index order.
      keys[paths.Idents(p)].push_back(PropKey(comps.Strings(c), paths.Strings(p)));
    }
  }
  return keys;
}

}  // namespace

std::string PropKey(std::string_view form, std::string_view path) {
  return std::string(form) + "|" + std::string(path);
}

bool TLangCatalog::TKeyLess::operator()(const std::string& a, const std::string& b) const {
  return AnsiCompareText(a, b) < 0;
}

TLangCatalog::TLangCatalog(const TvLangFile& file) {
  const auto keys = IndexKeys(file.Props());
  for (int i = 0; i < file.IdentCount(); ++i) {
    TEntry entry;
    entry.Position = i;
    entry.Ident = file.Idents(i).Ident;
    const auto named = keys.find(entry.Ident);
    if (named == keys.end()) {
      // For an identifier 12 that no index pair names, the key is "#12".
      entry.Key = Concat({"#", std::to_string(entry.Ident)});
    } else {
      entry.Key = named->second.front();
      entry.OtherKeys.assign(named->second.begin() + 1, named->second.end());
    }
    // A key already taken leaves the later entry out of FEntries and records its table position in
    // Repeated; because keys ignore case, "form1|x" collides with "Form1|X".
    if (!FByKey.emplace(entry.Key, FEntries.size()).second) {
      FRepeated.push_back(i);
      continue;
    }
    // emplace keeps the first entry when two entries share a further key, so FindByOtherKey gives
    // the earlier one.
    for (const std::string& other : entry.OtherKeys) FByOtherKey.emplace(other, FEntries.size());
    FEntries.push_back(std::move(entry));
  }
}

const TLangCatalog::TEntry* TLangCatalog::FindByOtherKey(std::string_view key) const {
  const auto found = FByOtherKey.find(std::string(key));
  return found == FByOtherKey.end() ? nullptr : &FEntries[found->second];
}

const TLangCatalog::TEntry* TLangCatalog::Find(std::string_view key) const {
  const auto found = FByKey.find(std::string(key));
  return found == FByKey.end() ? nullptr : &FEntries[found->second];
}

}  // namespace vessa::lngtool
