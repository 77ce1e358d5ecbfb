#pragma once

// TControl: a component that a user sees. It sits in a parent container (a form or a
// panel), has bounds, a hint, a font and a colour, and tells the attached backend of every
// change it makes. Controls are owned by their form; the parent only holds them.

#include <memory>
#include <string>

#include "platform/classes/Component.h"
#include "platform/controls/Backend.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"

namespace vessa {

class TForm;
class TWinControl;

class TControl : public TComponent {
  VESSA_PUBLISHED_CLASS(TControl, TComponent)

 public:
  explicit TControl(TComponent* owner);
  // Leaves the parent and tells the backend that the control is gone.
  ~TControl() override;

  TWinControl* Parent() const { return FParent; }
  // Puts the control last among `parent`'s children; null takes it out. A parent that is
  // the control itself or lies inside it raises EInvalidOperation.
  void SetParent(TWinControl* parent);
  // The form that holds the control through its parents (itself for a form), or null.
  TForm* ParentForm() const;

  int Left() const { return FLeft; }
  void SetLeft(int value) { SetBounds(value, FTop, FWidth, FHeight); }
  int Top() const { return FTop; }
  void SetTop(int value) { SetBounds(FLeft, value, FWidth, FHeight); }
  int Width() const { return FWidth; }
  void SetWidth(int value) { SetBounds(FLeft, FTop, value, FHeight); }
  int Height() const { return FHeight; }
  void SetHeight(int value) { SetBounds(FLeft, FTop, FWidth, value); }
  // Position within the parent's client area, and size; a form's bounds are on the screen
  // and include its frame.
  void SetBounds(int left, int top, int width, int height);

  bool Visible() const { return FVisible; }
  void SetVisible(bool visible);
  const std::string& Hint() const { return FHint; }
  void SetHint(std::string hint);

  // The control's font, owned by the control. While ParentFont is set it is a copy of the
  // parent's font that follows every change of it; changing the font makes it the
  // control's own (ParentFont false).
  TFont* Font() const { return FFont.get(); }
  bool ParentFont() const { return FParentFont; }
  // Setting it takes the parent's font at once.
  void SetParentFont(bool parentFont);
  // The same for the colour: while ParentColor is set, Color follows the parent's.
  TColor Color() const { return FColor; }
  void SetColor(TColor color);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool parentColor);

  // Form storage nests a control inside its parent; a parent that cannot hold controls
  // raises EInvalidOperation.
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* parent) override;

 protected:
  // The control's text, published as Caption or Text by the classes that show one.
  const std::string& GetText() const { return FText; }
  void SetText(std::string text);
  // Tells the backend that this control changed.
  void Changed(TChange change) { NotifyChanged(*this, change); }

  // The font or colour of this control changed; a container passes it on to the children
  // that follow it.
  virtual void FontChanged();
  virtual void ColorChanged();
  // For the stored tests: a font or colour taken from the parent is not stored.
  bool IsFontStored() const { return !FParentFont; }
  bool IsColorStored() const { return !FParentColor; }

 private:
  friend class TWinControl;

  // Takes the parent's font or colour when the control follows it.
  void FollowParentFont();
  void FollowParentColor();

  TWinControl* FParent = nullptr;
  int FLeft = 0;
  int FTop = 0;
  int FWidth = 0;
  int FHeight = 0;
  bool FVisible = true;
  std::string FText;
  std::string FHint;
  std::unique_ptr<TFont> FFont;
  bool FParentFont = true;
  bool FFollowingParent = false;  // a copy from the parent is under way
  TColor FColor = clBtnFace;
  bool FParentColor = false;
};

// A request that the control's state does not allow: a parent cycle, a visible form made
// modal, the framework used before it is started.
class EInvalidOperation : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace vessa
