/*
 * Defines the two test form classes whose stored descriptions are read into real forms. The
 * published lists tie each name used in the text to a field or handler, and the handlers record
 * what they saw. RegisterTestForms registers the classes and their descriptions under their class
 * names. Each destructor appends the form's name to one shared list. The main form's Help item
 * opens the About box modally, and its close query asks through MessageDlg.
 */
#include "tests/platform/controls/TestForms.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/controls/MessageDialog.h"
#include "platform/formstore/FormResources.h"

namespace vessa {

// clang-format off
VESSA_PUBLISHED(TCtlAboutBox,
  Field("Label1", &Self::Label1),
  Field("Panel1", &Self::Panel1),
  Field("ProgramIcon", &Self::ProgramIcon),
  Field("ProductName", &Self::ProductName),
  Field("OKButton", &Self::OKButton),
  Field("ComboBox1", &Self::ComboBox1),
  Method("FormCreate", &Self::FormCreate),
  Method("ComboBox1Change", &Self::ComboBox1Change))

VESSA_PUBLISHED(TCtlMainForm,
  Field("Button1", &Self::Button1),
  Field("ListBox1", &Self::ListBox1),
  Field("MainMenu1", &Self::MainMenu1),
  Field("File1", &Self::File1),
  Field("miEnglish", &Self::miEnglish),
  Field("miRussian", &Self::miRussian),
  Field("Exit1", &Self::Exit1),
  Field("Help1", &Self::Help1),
  Method("Button1Click", &Self::Button1Click),
  Method("Exit1Click", &Self::Exit1Click),
  Method("Help1Click", &Self::Help1Click),
  Method("FormCloseQuery", &Self::FormCloseQuery))
// clang-format on

const char* const kAboutBoxText = R"(object AboutBox: TCtlAboutBox
  Caption = "About"
  BorderIcons = [biSystemMenu]
  BorderStyle = bsDialog
  ClientWidth = 298
  ClientHeight = 213
  Position = poScreenCenter
  OnCreate = FormCreate
  object Label1: TLabel
    Left = 8
    Top = 180
    Caption = "Language"
  end
  object Panel1: TPanel
    Left = 8
    Top = 8
    Width = 281
    Height = 161
    BevelInner = bvRaised
    BevelOuter = bvLowered
    ParentColor = True
    object ProgramIcon: TImage
      Width = 32
      Height = 32
      Picture.Data = {0200000001000000FF0000FF00FF00FF}
      Stretch = True
    end
    object ProductName: TLabel
      Caption = "Vessa - Demo"
      Font.Size = 14
      Font.Style = [fsBold]
      Font.Color = clBlack
    end
  end
  object OKButton: TButton
    Caption = "OK"
    Default = True
    ModalResult = mrOk
  end
  object ComboBox1: TComboBox
    Style = csDropDownList
    OnChange = ComboBox1Change
  end
end
)";

// miEnglish starts checked and shares radio group 1 with miRussian, while Exit1 is in group 2,
// apart from the language pair.
const char* const kMainFormText = R"(object Form1: TCtlMainForm
  Caption = "Vessaglot Demo"
  Width = 447
  Height = 234
  Menu = MainMenu1
  OnCloseQuery = FormCloseQuery
  object Button1: TButton
    Caption = "Set language"
    OnClick = Button1Click
  end
  object ListBox1: TListBox
    Items = ("English" "Russian" "Ukrainian")
  end
  object MainMenu1: TMainMenu
    object File1: TMenuItem
      Caption = "File"
      object miEnglish: TMenuItem
        Caption = "English"
        Checked = True
        GroupIndex = 1
        RadioItem = True
      end
      object miRussian: TMenuItem
        Caption = "Russian"
        GroupIndex = 1
        RadioItem = True
      end
      object Exit1: TMenuItem
        Caption = "Exit"
        GroupIndex = 2
        OnClick = Exit1Click
      end
    end
    object Help1: TMenuItem
      Caption = "Help"
      OnClick = Help1Click
    end
  end
end
)";

TCtlAboutBox::~TCtlAboutBox() { DestroyedForms().push_back(Name()); }

void TCtlAboutBox::FormCreate(TObject*) {
  // The list is filled on creation, so the items exist before the selection is taken from
  // IndexOf's result.
  ComboBox1->Items()->SetText("english\nrussian\nukrainian");
  ComboBox1->SetItemIndex(ComboBox1->Items()->IndexOf("English"));
}

void TCtlAboutBox::ComboBox1Change(TObject*) {
  // Appends the line at the current ItemIndex, so each change event leaves one entry in Picked.
  Picked.push_back(ComboBox1->Items()->Strings(ComboBox1->ItemIndex()));
}

TCtlMainForm::~TCtlMainForm() { DestroyedForms().push_back(Name()); }

void TCtlMainForm::Button1Click(TObject*) {
  // Like the demonstration: the selected line picks an entry of another list.
  TStringList languages;
  languages.SetText("english\nukrainian");
  miRussian->SetCaption(languages.Strings(ListBox1->ItemIndex()));
}

void TCtlMainForm::Exit1Click(TObject*) { Close(); }

// AboutBox must be assigned before Help is clicked, since it is used without a check.
void TCtlMainForm::Help1Click(TObject*) { AboutBox->ShowModal(); }

void TCtlMainForm::FormCloseQuery(TObject*, bool& CanClose) {
  // The form may close only on mrYes; any other result of the question, such as No or a closed
  // dialog, keeps it open.
  CanClose = MessageDlg(CloseQuestion, TMsgDlgType::mtConfirmation,
                        {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, 0) == TModalResult::mrYes;
}

std::vector<std::string>& DestroyedForms() {
  // A function-local static, so the list lives across tests and outlives every form that writes to
  // it.
  static std::vector<std::string> names;
  return names;
}

void RegisterTestForms() {
  // Each description is stored under its class name, with a file name of its own.
  RegisterComponentClasses<TCtlAboutBox, TCtlMainForm>();
  RegisterFormResource("TCtlAboutBox", kAboutBoxText, "about.vfm");
  RegisterFormResource("TCtlMainForm", kMainFormText, "main.vfm");
}

}  // namespace vessa
