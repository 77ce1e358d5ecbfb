#pragma once

// TLabel: a caption that the user reads but cannot focus.

#include "platform/controls/Control.h"

namespace vessa {

class TLabel : public TControl {
  VESSA_PUBLISHED_CLASS(TLabel, TControl)

 public:
  // Sized to its caption, no word wrap, opaque, in its parent's colour.
  explicit TLabel(TComponent* owner);

  const std::string& Caption() const { return GetText(); }
  void SetCaption(std::string caption) { SetText(std::move(caption)); }
  // Whether the label sizes itself to its caption; a backend measures the text.
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool autoSize);
  // Whether a caption longer than the label's width wraps onto further lines.
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool wordWrap);
  // Whether what lies behind the label shows through instead of its colour.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool transparent);

 private:
  void SetFlag(bool& flag, bool value);

  bool FAutoSize = true;
  bool FWordWrap = false;
  bool FTransparent = false;
};

}  // namespace vessa
