/*
 * Keeps the combo box's ItemIndex and its shown Text consistent with Items. Select sets both the
 * index and the text from an item, while SetSelection changes only the index and reports
 * ItemIndex. SetText matches the text against Items; in csDropDownList style a text that matches
 * nothing selects nothing and clears the text. Every change to Items re-checks the selection.
 */
#include "platform/controls/ComboBox.h"

namespace vessa {

// clang-format off
VESSA_PUBLISHED(TComboBox,
  Property("Style", &Self::Style, &Self::SetStyle).DefaultValue(TComboBoxStyle::csDropDown),
  Property("Items", &Self::Items),
  Property("ItemIndex", &Self::ItemIndex, &Self::SetItemIndex).DefaultValue(-1),
  Property("Text", &Self::Text, &Self::SetText).Stored(&Self::IsTextStored),
  Property("OnChange", &Self::OnChange, &Self::SetOnChange))
// clang-format on

TComboBox::TComboBox(TComponent* owner)
    : TWinControl(owner), FItems(std::make_unique<TStringList>()) {
  SetColor(clWindow);
  // The list reports each change, so the selection can be checked against the new items.
  FItems->SetOnChange([this] { ItemsChanged(); });
}

void TComboBox::SetStyle(TComboBoxStyle style) {
  if (style == FStyle) return;
  FStyle = style;
  Changed(TChange::Style);
  // A list box shows nothing but its items: a typed text without an item goes.
  if (FStyle == TComboBoxStyle::csDropDownList && FItemIndex < 0) TControl::SetText("");
}

void TComboBox::SetItemIndex(int index) {
  // -1 means no selection; with 3 items, for example, indexes -1 to 2 are accepted and 3 raises
  // EListError.
  if (index < -1 || index >= FItems->Count()) throw EListError();
  Select(index);
}

void TComboBox::SetText(std::string text) {
  const int index = FItems->IndexOf(text);
  if (FStyle == TComboBoxStyle::csDropDownList) {
    Select(index);
    return;
  }
  // In the editable styles the typed text is kept even when it matches no item; only the index
  // follows the match.
  SetSelection(index);
  TControl::SetText(std::move(text));
}

void TComboBox::Change() { FOnChange(this); }

void TComboBox::Select(int index) {
  SetSelection(index);
  TControl::SetText(index >= 0 ? FItems->Strings(index) : std::string());
}

void TComboBox::SetSelection(int index) {
  if (index == FItemIndex) return;
  FItemIndex = index;
  Changed(TChange::ItemIndex);
}

void TComboBox::ItemsChanged() {
  Changed(TChange::Items);
  // When the selected index is now past the end, the selection and the text are cleared; otherwise
  // the text is reread from the item at the same index, which may now be a different string.
  if (FItemIndex >= FItems->Count()) {
    Select(-1);
  } else if (FItemIndex >= 0) {
    TControl::SetText(FItems->Strings(FItemIndex));
  }
}

}  // namespace vessa
