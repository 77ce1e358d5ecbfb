#include "vessa/Vessa.h"

#include "vessa/LangState.h"

namespace vessa {

// The form storage writes and reads these in this order: LangDir before LangFileName, so the
// first form of a process sets the directory before it sets the language.
// clang-format off
VESSA_PUBLISHED(TVessa,
  Property("LangDir", &Self::LangDir, &Self::SetLangDir),
  Property("LangFileName", &Self::LangFileName, &Self::SetLangFileName)
      .Stored(&Self::IsLangFileNameStored),
  Property("PropNames", &Self::PropNames, &Self::SetPropNames).NotStored(),
  Property("BeforeTrans", &Self::BeforeTrans, &Self::SetBeforeTrans),
  Property("AfterTrans", &Self::AfterTrans, &Self::SetAfterTrans))
// clang-format on

TVessa::TVessa(TComponent* owner) : TComponent(owner) {
  RegisterInstance(this);
  DesignMode = IsDesigning();
}

TVessa::~TVessa() { UnregisterInstance(this); }

const std::string& TVessa::LangDir() const { return LangDirPath; }

void TVessa::SetLangDir(std::string value) {
  // Forms loaded after the first keep the directory that the first one set.
  if (IsLoading() && LangInitialized) return;
  LangDirPath = std::move(value);
}

const std::string& TVessa::LangFileName() const { return CurLangName; }

void TVessa::SetLangFileName(std::string value) {
  // A form loaded after a language is set follows the current language, whatever it stored.
  if (IsLoading() && LangInitialized) {
    Translate();
  } else {
    SetLanguage(value);
  }
}

bool TVessa::IsLangFileNameStored() const { return true; }

TStrings* TVessa::PropNames() const { return PropNamesList.get(); }

void TVessa::SetPropNames(TStrings* value) {
  if (value == nullptr || value->Count() <= PropNamesList->Count()) return;
  PropNamesList->Assign(*value);
}

TvLangFile* TVessa::GetLangFile() {
  if (SharedLangFile == nullptr) SharedLangFile = NewLangFile();
  return SharedLangFile.get();
}

void TVessa::Translate() {
  if (FBeforeTrans) FBeforeTrans(CurLangName);
  FPropProc = TPropProc(this, &TVessa::TranslateProp);
  FFont = nullptr;
  FFontIndex = 0;
  FMode = TWalkMode::Translate;
  Walk(Owner(), "");
  FPropProc = {};
  if (FAfterTrans) FAfterTrans(CurLangName);
}

}  // namespace vessa
