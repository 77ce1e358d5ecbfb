#pragma once

// The module About: the demonstration's About box. It names the program and lists the
// language files that it found when it was created; picking one sets that language.

#include "platform/controls/Button.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Form.h"
#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/controls/Panel.h"
#include "vessa/Vessa.h"

namespace vessa::demo {

class TAboutBox : public TForm {
  VESSA_PUBLISHED_CLASS(TAboutBox, TForm)

 public:
  using TForm::TForm;
  // Clears the module's reference when it points here.
  ~TAboutBox() override;

  // Bound by form storage to the components of the stored form, in the order it owns them.
  TLabel* Label1 = nullptr;
  TPanel* Panel1 = nullptr;
  TImage* ProgramIcon = nullptr;
  TLabel* ProductName = nullptr;
  TLabel* Version = nullptr;
  TLabel* Comments = nullptr;
  TLabel* Label2 = nullptr;
  TButton* OKButton = nullptr;
  TComboBox* ComboBox1 = nullptr;
  TVessa* Vessa1 = nullptr;

  // Lists the language files found and selects the current language, without running
  // ComboBox1Change.
  void FormCreate(TObject* Sender);
  // Sets the language the user picked.
  void ComboBox1Change(TObject* Sender);
};

// The About box, owned by the application; null while there is none.
extern TAboutBox* AboutBox;

}  // namespace vessa::demo
