#pragma once

// TComboBox: an edit box with a drop-down list. OnChange runs for the user's picks and
// edits only; code that sets ItemIndex or Text runs no handler.

#include <memory>

#include "platform/classes/Event.h"
#include "platform/classes/StringList.h"
#include "platform/controls/ControlTypes.h"
#include "platform/controls/WinControl.h"

namespace vessa {

class TComboBox : public TWinControl {
  VESSA_PUBLISHED_CLASS(TComboBox, TWinControl)

 public:
  // Editable (csDropDown), empty, nothing selected, in the window colour.
  explicit TComboBox(TComponent* owner);

  TComboBoxStyle Style() const { return FStyle; }
  void SetStyle(TComboBoxStyle style);
  // The list's strings, owned by the combo box; every change shows at once.
  TStrings* Items() const { return FItems.get(); }
  void SetItems(const TStrings& items) { FItems->Assign(items); }
  // The selected item, -1 for none; setting it outside -1 to Count-1 raises EListError.
  // Selecting an item sets Text to it; selecting none empties Text.
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int index);
  // The text in the edit box. In a csDropDownList box it is always the selected item's
  // text: setting it selects the first item equal to it, letter case ignored, or none. In a
  // csDropDown box any text is kept, and the first equal item, if any, is selected.
  const std::string& Text() const { return GetText(); }
  void SetText(std::string text);

  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent event) { FOnChange = std::move(event); }
  // Runs OnChange, as a user's pick or edit does.
  void Change();

 private:
  // Selects item `index` (-1 none) and shows its text.
  void Select(int index);
  // Selects item `index` and leaves the text alone.
  void SetSelection(int index);
  void ItemsChanged();
  bool IsTextStored() const { return FStyle == TComboBoxStyle::csDropDown; }

  TComboBoxStyle FStyle = TComboBoxStyle::csDropDown;
  std::unique_ptr<TStringList> FItems;
  int FItemIndex = -1;
  TNotifyEvent FOnChange;
};

}  // namespace vessa
