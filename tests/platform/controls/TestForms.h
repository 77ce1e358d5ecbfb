#pragma once

// Two forms like the demonstration's, built from stored descriptions: a main form with a
// language menu and a close question, and an About box with a panel, a picture and a combo
// box, shown modally from the main form's Help item.

#include <string>
#include <vector>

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

class TCtlAboutBox : public TForm {
  VESSA_PUBLISHED_CLASS(TCtlAboutBox, TForm)

 public:
  using TForm::TForm;
  ~TCtlAboutBox() override;

  TLabel* Label1 = nullptr;
  TPanel* Panel1 = nullptr;
  TImage* ProgramIcon = nullptr;
  TLabel* ProductName = nullptr;
  TButton* OKButton = nullptr;
  TComboBox* ComboBox1 = nullptr;

  void FormCreate(TObject* Sender);
  void ComboBox1Change(TObject* Sender);

  std::vector<std::string> Picked;  // what ComboBox1Change saw
};

class TCtlMainForm : public TForm {
  VESSA_PUBLISHED_CLASS(TCtlMainForm, TForm)

 public:
  using TForm::TForm;
  ~TCtlMainForm() override;

  TButton* Button1 = nullptr;
  TListBox* ListBox1 = nullptr;
  TMainMenu* MainMenu1 = nullptr;
  TMenuItem* File1 = nullptr;
  TMenuItem* miEnglish = nullptr;
  TMenuItem* miRussian = nullptr;
  TMenuItem* Exit1 = nullptr;
  TMenuItem* Help1 = nullptr;

  void Button1Click(TObject* Sender);
  void Exit1Click(TObject* Sender);
  void Help1Click(TObject* Sender);
  void FormCloseQuery(TObject* Sender, bool& CanClose);

  TCtlAboutBox* AboutBox = nullptr;  // set by the test
  std::string CloseQuestion = "Exit?";
};

// The names of the test forms in the order they were destroyed.
std::vector<std::string>& DestroyedForms();

// Registers both classes and their stored descriptions; harmless to call again.
void RegisterTestForms();

extern const char* const kAboutBoxText;
extern const char* const kMainFormText;

}  // namespace vessa
