/*
 * Lists the concrete control and menu classes for the class registry, so that stored forms can
 * create each of them by its class name.
 */
#include "platform/controls/ControlClasses.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/controls/Button.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Form.h"
#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/MainMenu.h"
#include "platform/controls/MenuItem.h"
#include "platform/controls/Panel.h"

namespace vessa {

void RegisterControlClasses() {
  RegisterComponentClasses<TForm, TLabel, TButton, TListBox, TComboBox, TPanel, TImage, TMainMenu,
                           TMenuItem>();
}

}  // namespace vessa
