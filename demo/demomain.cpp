#include "demo/demomain.h"

#include "demo/About.h"
#include "platform/classes/StringList.h"
#include "platform/controls/MessageDialog.h"
#include "platform/runtime/Text.h"
#include "vessa/GetLanguages.h"
#include "vessa/LangState.h"

namespace vessa::demo {

// clang-format off
VESSA_PUBLISHED(TForm1,
  Field("Label1", &Self::Label1),
  Field("Button1", &Self::Button1),
  Field("ListBox1", &Self::ListBox1),
  Field("MainMenu1", &Self::MainMenu1),
  Field("File1", &Self::File1),
  Field("miEnglish", &Self::miEnglish),
  Field("miRussian", &Self::miRussian),
  Field("miUkrainian", &Self::miUkrainian),
  Field("N1", &Self::N1),
  Field("Exit1", &Self::Exit1),
  Field("Help1", &Self::Help1),
  Field("Vessa1", &Self::Vessa1),
  Method("miEnglishClick", &Self::miEnglishClick),
  Method("miRussianClick", &Self::miRussianClick),
  Method("miUkrainianClick", &Self::miUkrainianClick),
  Method("Exit1Click", &Self::Exit1Click),
  Method("Help1Click", &Self::Help1Click),
  Method("Button1Click", &Self::Button1Click),
  Method("FormCloseQuery", &Self::FormCloseQuery),
  Method("Vessa1AfterTrans", &Self::Vessa1AfterTrans))
// clang-format on

TForm1* Form1 = nullptr;

TForm1::~TForm1() {
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::miEnglishClick(TObject*) { Vessa1->SetLangFileName("english"); }

void TForm1::miRussianClick(TObject*) { Vessa1->SetLangFileName("russian"); }

void TForm1::miUkrainianClick(TObject*) { Vessa1->SetLangFileName("ukrainian"); }

void TForm1::Exit1Click(TObject*) { Close(); }

void TForm1::Help1Click(TObject*) { AboutBox->ShowModal(); }

void TForm1::Button1Click(TObject*) {
  const int selected = ListBox1->ItemIndex();
  if (selected < 0) return;
  // The line decides, not its text: the i-th line picks the i-th language file listed. The
  // list goes with the scope, also when the line has no file or the language change fails.
  TStringList languages;
  GetLanguages(languages);
  Vessa1->SetLangFileName(languages.Strings(selected));
}

void TForm1::FormCloseQuery(TObject*, bool& CanClose) {
  const std::string question = GetLangStr(Msg::ConfirmExit);
  CanClose = MessageDlg(question, TMsgDlgType::mtConfirmation,
                        {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, 0) == TModalResult::mrYes;
}

void TForm1::Vessa1AfterTrans(std::string NewLang) {
  // Each item follows its own comparison, so a language without an item leaves none checked.
  miEnglish->SetChecked(SameText(NewLang, "english"));
  miRussian->SetChecked(SameText(NewLang, "russian"));
  miUkrainian->SetChecked(SameText(NewLang, "ukrainian"));
}

}  // namespace vessa::demo
