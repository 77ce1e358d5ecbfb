/*
 * Adds raw editing to the editable language file: fonts and identifier records go straight onto
 * the ends of their lists with no sorting or merging, SetEntry overwrites one record in place, and
 * TextOffset maps an entry's text back to its place in the bytes last loaded.
 */
#include "tools/lngtool/LangDocument.h"

#include <cstdint>
#include <memory>

namespace vessa::lngtool {

TLangDocument::TLangDocument(std::string path) : TvLangFileEdit(std::move(path), NoLoad) {}

int TLangDocument::AppendFont(std::string name, std::uint16_t size, std::uint8_t style) {
  FFonts.push_back(std::make_unique<TvFontItem>(std::move(name), size, style));
  return FontCount() - 1;
}

void TLangDocument::AppendIdent(std::uint16_t ident, std::string str, std::uint16_t font) {
  FIdents.Records().push_back(TvIdentRec{.Ident = ident, .Font = font, .Str = std::move(str)});
}

void TLangDocument::SetEntry(int position, std::string str, std::uint16_t font) {
  // Checked before indexing, since the record vector is indexed without bounds checks.
  if (position < 0 || position >= IdentCount()) throw EListError();
  TvIdentRec& rec = FIdents.Records()[static_cast<std::size_t>(position)];
  rec.Str = std::move(str);
  rec.Font = font;
}

std::size_t TLangDocument::TextOffset(int position) const {
  // 0 serves as "not found" whenever nothing was loaded or the position is outside the table.
  if (position < 0 || position >= IdentCount() || FBytes.Data == nullptr) return 0;
  const std::string_view text = IdentTable().At(position).Str.Bytes();
  const auto start = reinterpret_cast<std::uintptr_t>(FBytes.Data.get());
  const auto at = reinterpret_cast<std::uintptr_t>(text.data());
  // Only a text whose address lies inside the loaded buffer gets an offset; a text held anywhere
  // else gives 0.
  return at >= start && at < start + FBytes.Size ? at - start : 0;
}

}  // namespace vessa::lngtool
