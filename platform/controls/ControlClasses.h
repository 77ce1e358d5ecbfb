#pragma once

// The control classes in the class registry, so that stored forms can name them.

namespace vessa {

// Registers TForm, TLabel, TButton, TListBox, TComboBox, TPanel, TImage, TMainMenu and
// TMenuItem. StartFramework calls it; calling it again changes nothing.
void RegisterControlClasses();

}  // namespace vessa
