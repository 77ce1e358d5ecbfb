#include "vessa/Vessa.h"

#include "platform/controls/Backend.h"
#include "vessa/LangState.h"

namespace vessa {

namespace {

// LangFileName with its stored test. Reflection hands stored tests a const object, but this
// one captures the form as it answers (IsLangFileNameStored). The form writer only ever asks
// about a live localiser that it holds as a mutable component, so reaching the non-const
// member from here changes no object that was defined const.
TPropInfo LangFileNameProperty() {
  TPropInfo info = Property("LangFileName", &TVessa::LangFileName, &TVessa::SetLangFileName);
  info.IsStored = [](const TObject& object) {
    return const_cast<TVessa&>(static_cast<const TVessa&>(object)).IsLangFileNameStored();
  };
  return info;
}

}  // namespace

// The form storage writes and reads these in this order: LangDir before LangFileName, so the
// first form of a process sets the directory before it sets the language.
// clang-format off
VESSA_PUBLISHED(TVessa,
  Property("LangDir", &Self::LangDir, &Self::SetLangDir),
  LangFileNameProperty(),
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

TStrings* TVessa::PropNames() const { return PropNamesList.get(); }

void TVessa::SetPropNames(TStrings* value) {
  if (value == nullptr || value->Count() <= PropNamesList->Count()) return;
  PropNamesList->Assign(*value);
}

TvLangFile* TVessa::GetLangFile() {
  if (SharedLangFile == nullptr) SharedLangFile = NewLangFile(CurLangName, DesignMode);
  return SharedLangFile.get();
}

void TVessa::Translate() {
  if (FBeforeTrans) FBeforeTrans(CurLangName);
  FPropProc = TPropProc(this, &TVessa::TranslateProp);
  FFont = nullptr;
  FFontIndex = 0;
  FMode = TWalkMode::Translate;
  {
    // The owner's window shows the whole pass at once, when it ends.
    const TUpdateBatch pass(Owner());
    std::string path;
    Walk(Owner(), path);
  }
  FPropProc = {};
  if (FAfterTrans) FAfterTrans(CurLangName);
}

}  // namespace vessa
