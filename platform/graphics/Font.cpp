#include "platform/graphics/Font.h"

#include "platform/runtime/Text.h"

namespace vessa {

// No defaults: a font that follows its parent's starts with the parent's values, not the
// constructor's, so every property is written for the reader to restore.
// clang-format off
VESSA_PUBLISHED(TFont,
  Property("Name", &Self::Name, &Self::SetName),
  Property("Size", &Self::Size, &Self::SetSize),
  Property("Style", &Self::Style, &Self::SetStyle),
  Property("Color", &Self::Color, &Self::SetColor))
// clang-format on

TFont::TFont() : FName("MS Sans Serif"), FSize(8), FColor(clWindowText) {}

void TFont::SetName(std::string name) {
  if (name.empty()) return;
  name.resize(CutToCapacity(name, kNameCapacity).size());
  if (name == FName) return;
  FName = std::move(name);
  Changed();
}

void TFont::SetSize(int size) {
  if (size == FSize) return;
  FSize = size;
  Changed();
}

void TFont::SetStyle(TFontStyles style) {
  if (style == FStyle) return;
  FStyle = style;
  Changed();
}

void TFont::SetColor(TColor color) {
  if (color == FColor) return;
  FColor = color;
  Changed();
}

void TFont::Assign(const TPersistent& source) {
  if (!Is<TFont>(&source)) AssignError(source);
  const auto& font = static_cast<const TFont&>(source);
  if (FName == font.FName && FSize == font.FSize && FStyle == font.FStyle &&
      FColor == font.FColor) {
    return;
  }
  FName = font.FName;
  FSize = font.FSize;
  FStyle = font.FStyle;
  FColor = font.FColor;
  Changed();
}

void TFont::Update(const std::function<void(TFont&)>& change) {
  ++FUpdateDepth;
  // What changed before a failure is shown all the same.
  const auto end = [this] {
    if (--FUpdateDepth == 0 && FChangedInUpdate) Changed();
  };
  try {
    change(*this);
  } catch (...) {
    end();
    throw;
  }
  end();
}

void TFont::Changed() {
  if (FUpdateDepth > 0) {
    FChangedInUpdate = true;
    return;
  }
  FChangedInUpdate = false;
  if (FOnChange) FOnChange();
}

}  // namespace vessa
