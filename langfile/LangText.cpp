/*
 * Builds owned copies and measured views of language-file texts, refusing any text too long for
 * the 32-bit size field.
 */
#include "langfile/LangText.h"

#include <cstring>
#include <limits>
#include <stdexcept>

namespace vessa {

namespace {

std::uint32_t CheckedSize(std::string_view text) {
  if (text.size() > std::numeric_limits<std::uint32_t>::max()) {
    throw std::length_error("a text of a language file is limited to 4 GiB");
  }
  return static_cast<std::uint32_t>(text.size());
}

}  // namespace

TvLangText::TvLangText(std::string_view text) : FSize(CheckedSize(text)) {
  FKind = TKind::Owned;
  // An empty text keeps the default empty literal and allocates nothing, which is why Release
  // frees only an owned text of nonzero size.
  if (text.empty()) return;
  char* copy = new char[text.size()];
  std::memcpy(copy, text.data(), text.size());
  FData = copy;
}

TvLangText TvLangText::View() const {
  const std::string_view bytes = Bytes();
  TvLangText view;
  view.FData = bytes.data();
  view.FSize = CheckedSize(bytes);
  view.FKind = TKind::Sized;
  return view;
}

TvLangText& TvLangText::operator=(const TvLangText& other) {
  // Copying goes through the copy constructor and then a move, so even a copy of a view ends up
  // owning its bytes.
  if (this != &other) *this = TvLangText(other);
  return *this;
}

}  // namespace vessa
