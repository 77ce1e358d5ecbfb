#pragma once

// TFont: the face name, size, style and colour of a text, as controls show it and form
// storage keeps it.

#include <cstddef>
#include <functional>
#include <string>

#include "platform/classes/Persistent.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/FontStyle.h"

namespace vessa {

class TFont : public TPersistent {
  VESSA_PUBLISHED_CLASS(TFont, TPersistent)

 public:
  // The longest face name in bytes; a longer name is cut to it, never inside a character.
  static constexpr std::size_t kNameCapacity = 31;

  // "MS Sans Serif", 8 points, no style, clWindowText.
  TFont();

  const std::string& Name() const { return FName; }
  // Cuts a name longer than kNameCapacity bytes; an empty name changes nothing.
  void SetName(std::string name);
  // The size in points.
  int Size() const { return FSize; }
  void SetSize(int size);
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles style);
  TColor Color() const { return FColor; }
  void SetColor(TColor color);

  // Takes name, size, style and colour of another font.
  void Assign(const TPersistent& source) override;

  // Runs `change`, which may set any of the font's properties, and notifies once afterwards
  // when anything changed, so that a font taking a new face, size and style at once is
  // shown once. Updates nest: only the outermost one notifies.
  void Update(const std::function<void(TFont&)>& change);

  // Change notification, called once after every change that alters the font. Controls
  // repaint through it; it is no published event.
  void SetOnChange(std::function<void()> handler) { FOnChange = std::move(handler); }

 private:
  void Changed();

  std::string FName;
  int FSize;
  TFontStyles FStyle;
  TColor FColor;
  std::function<void()> FOnChange;
  int FUpdateDepth = 0;           // Update calls running
  bool FChangedInUpdate = false;  // a change whose notice waits for the outermost Update
};

}  // namespace vessa
