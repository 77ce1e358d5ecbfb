#pragma once

// TPanel: a container with a bevelled edge and an optional caption.

#include "platform/controls/ControlTypes.h"
#include "platform/controls/WinControl.h"

namespace vessa {

class TPanel : public TWinControl {
  VESSA_PUBLISHED_CLASS(TPanel, TWinControl)

 public:
  // Raised outer bevel, no inner bevel.
  explicit TPanel(TComponent* owner);

  const std::string& Caption() const { return GetText(); }
  void SetCaption(std::string caption) { SetText(std::move(caption)); }
  TBevelCut BevelInner() const { return FBevelInner; }
  void SetBevelInner(TBevelCut bevel);
  TBevelCut BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut bevel);

 private:
  void SetBevel(TBevelCut& bevel, TBevelCut value);

  TBevelCut FBevelInner = TBevelCut::bvNone;
  TBevelCut FBevelOuter = TBevelCut::bvRaised;
};

}  // namespace vessa
