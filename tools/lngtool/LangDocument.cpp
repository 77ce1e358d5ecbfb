#include "tools/lngtool/LangDocument.h"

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
  if (position < 0 || position >= IdentCount()) throw EListError();
  TvIdentRec& rec = FIdents.Records()[static_cast<std::size_t>(position)];
  rec.Str = std::move(str);
  rec.Font = font;
}

}  // namespace vessa::lngtool
