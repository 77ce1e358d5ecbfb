/*
 * Keeps a control's parent link, bounds, visibility, hint, text, font and colour, and reports each
 * real change to the backend through Changed. Setters that receive the value already held return
 * early and report nothing. SetParent links the control into its new parent's child list, then
 * makes it take the parent's font and colour when it follows them. The font's change handler and
 * FollowParentFont share the FFollowingParent flag, so a copy from the parent keeps ParentFont set
 * while any other font change clears it.
 */
#include "platform/controls/Control.h"

#include "platform/controls/Form.h"
#include "platform/controls/WinControl.h"

namespace vessa {

// clang-format off
VESSA_PUBLISHED(TControl,
  Property("Left", &Self::Left, &Self::SetLeft),
  Property("Top", &Self::Top, &Self::SetTop),
  Property("Width", &Self::Width, &Self::SetWidth),
  Property("Height", &Self::Height, &Self::SetHeight),
  Property("Hint", &Self::Hint, &Self::SetHint),
  Property("Visible", &Self::Visible, &Self::SetVisible).DefaultValue(true))
// clang-format on

TControl::TControl(TComponent* owner) : TComponent(owner), FFont(std::make_unique<TFont>()) {
  // Runs for every font change, including the copy that FollowParentFont makes; the flag tells the
  // two apart before FontChanged reports the change.
  FFont->SetOnChange([this] {
    if (!FFollowingParent) FParentFont = false;
    FontChanged();
  });
}

TControl::~TControl() {
  if (FParent != nullptr) FParent->RemoveControl(*this);
  FParent = nullptr;
  if (TBackend* backend = CurrentBackend()) backend->Destroyed(*this);
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == FParent) return;
  // Walks up from the new parent. Meeting this control means the parent is the control or lies
  // inside it, which would make a cycle. A null parent skips the loop.
  for (const TControl* inside = parent; inside != nullptr; inside = inside->FParent) {
    if (inside == this) throw EInvalidOperation("A control cannot have itself as its parent");
  }
  if (FParent != nullptr) FParent->RemoveControl(*this);
  FParent = parent;
  if (parent != nullptr) parent->InsertControl(*this);
  Changed(TChange::Parent);
  FollowParentFont();
  FollowParentColor();
}

TForm* TControl::ParentForm() const {
  for (const TControl* control = this; control != nullptr; control = control->FParent) {
    if (Is<TForm>(control)) return const_cast<TForm*>(static_cast<const TForm*>(control));
  }
  return nullptr;
}

void TControl::SetBounds(int left, int top, int width, int height) {
  if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
  FLeft = left;
  FTop = top;
  FWidth = width;
  FHeight = height;
  Changed(TChange::Bounds);
}

void TControl::SetVisible(bool visible) {
  if (visible == FVisible) return;
  FVisible = visible;
  Changed(TChange::Visible);
}

void TControl::SetHint(std::string hint) {
  if (hint == FHint) return;
  FHint = std::move(hint);
  Changed(TChange::Hint);
}

void TControl::SetParentFont(bool parentFont) {
  FParentFont = parentFont;
  FollowParentFont();
}

void TControl::SetColor(TColor color) {
  // Setting a colour makes it the control's own even when it equals the current one, so
  // ParentColor is cleared before the early return.
  FParentColor = false;
  if (color == FColor) return;
  FColor = color;
  ColorChanged();
}

void TControl::SetParentColor(bool parentColor) {
  FParentColor = parentColor;
  FollowParentColor();
}

TComponent* TControl::GetParentComponent() const { return FParent; }

void TControl::SetParentComponent(TComponent* parent) {
  // Null passes this check and takes the control out of its parent.
  if (parent != nullptr && !Is<TWinControl>(parent)) {
    throw EInvalidOperation(parent->ClassName() + " cannot hold controls");
  }
  SetParent(static_cast<TWinControl*>(parent));
}

void TControl::SetText(std::string text) {
  if (text == FText) return;
  FText = std::move(text);
  Changed(TChange::Caption);
}

void TControl::FontChanged() { Changed(TChange::Font); }

void TControl::ColorChanged() { Changed(TChange::Color); }

void TControl::FollowParentFont() {
  if (!FParentFont || FParent == nullptr) return;
  // The copy is no change of the control's own: it keeps following the parent.
  struct TFollowScope {
    bool& Flag;
    explicit TFollowScope(bool& flag) : Flag(flag) { Flag = true; }
    ~TFollowScope() { Flag = false; }
  } scope(FFollowingParent);
  FFont->Assign(*FParent->Font());
}

void TControl::FollowParentColor() {
  // A change is reported only when the colour actually differs from the parent's.
  if (!FParentColor || FParent == nullptr || FColor == FParent->Color()) return;
  FColor = FParent->Color();
  ColorChanged();
}

}  // namespace vessa
