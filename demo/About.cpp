#include "demo/About.h"

#include "vessa/GetLanguages.h"

namespace vessa::demo {

// clang-format off
VESSA_PUBLISHED(TAboutBox,
  Field("Label1", &Self::Label1),
  Field("Panel1", &Self::Panel1),
  Field("ProgramIcon", &Self::ProgramIcon),
  Field("ProductName", &Self::ProductName),
  Field("Version", &Self::Version),
  Field("Comments", &Self::Comments),
  Field("Label2", &Self::Label2),
  Field("OKButton", &Self::OKButton),
  Field("ComboBox1", &Self::ComboBox1),
  Field("Vessa1", &Self::Vessa1),
  Method("FormCreate", &Self::FormCreate),
  Method("ComboBox1Change", &Self::ComboBox1Change))
// clang-format on

TAboutBox* AboutBox = nullptr;

TAboutBox::~TAboutBox() {
  if (AboutBox == this) AboutBox = nullptr;
}

void TAboutBox::FormCreate(TObject*) {
  GetLanguages(*ComboBox1->Items());
  // The first name equal to the current language in any letter case; none when absent.
  // Selecting by code runs no change handler, so creating the box changes no language.
  ComboBox1->SetItemIndex(ComboBox1->Items()->IndexOf(Vessa1->LangFileName()));
}

void TAboutBox::ComboBox1Change(TObject*) {
  Vessa1->SetLangFileName(ComboBox1->Items()->Strings(ComboBox1->ItemIndex()));
}

}  // namespace vessa::demo
