#pragma once

// The module demomain: the demonstration's main form. A language menu, a list box with a
// "Set language" button and a label whose font follows the language; before the window
// closes it asks the question that the current language file holds under identifier 21.

#include <cstdint>
#include <string>

#include "platform/controls/Button.h"
#include "platform/controls/Form.h"
#include "platform/controls/Label.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/MainMenu.h"
#include "platform/controls/MenuItem.h"
#include "vessa/Vessa.h"

// The messages of translations/messages.json, named by the build (Msg::ConfirmExit).
#include "Messages.h"

namespace vessa::demo {

// The identifier of the question asked before the main form closes.
inline constexpr std::uint16_t kExitQuestionIdent = Msg::ConfirmExit.Ident();

class TForm1 : public TForm {
  VESSA_PUBLISHED_CLASS(TForm1, TForm)

 public:
  using TForm::TForm;
  // Clears the module's reference when it points here.
  ~TForm1() override;

  // Bound by form storage to the components of the stored form, in the order it owns them.
  TLabel* Label1 = nullptr;
  TButton* Button1 = nullptr;
  TListBox* ListBox1 = nullptr;
  TMainMenu* MainMenu1 = nullptr;
  TMenuItem* File1 = nullptr;
  TMenuItem* miEnglish = nullptr;
  TMenuItem* miRussian = nullptr;
  TMenuItem* miUkrainian = nullptr;
  TMenuItem* N1 = nullptr;
  TMenuItem* Exit1 = nullptr;
  TMenuItem* Help1 = nullptr;
  TVessa* Vessa1 = nullptr;

  // The language items: each sets the language of the process by its lower-case name.
  void miEnglishClick(TObject* Sender);
  void miRussianClick(TObject* Sender);
  void miUkrainianClick(TObject* Sender);
  // Closes the main form, asking first, as the window's close box does.
  void Exit1Click(TObject* Sender);
  // Shows the About box modally.
  void Help1Click(TObject* Sender);
  // Sets the language of the file that the directory lists at the list box's selected line.
  void Button1Click(TObject* Sender);
  // Lets the form close only when the user answers the exit question with Yes.
  void FormCloseQuery(TObject* Sender, bool& CanClose);
  // Puts the check mark on the menu item of the language just applied, if it has one.
  void Vessa1AfterTrans(std::string NewLang);
};

// The main form, owned by the application; null while there is none.
extern TForm1* Form1;

}  // namespace vessa::demo
