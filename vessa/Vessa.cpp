#include "vessa/Vessa.h"

#include <algorithm>

#include "langfile/LangFileEdit.h"
#include "vessa/Capture.h"
#include "vessa/LangState.h"
#include "vessa/PropertyWalk.h"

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

TvLangFile* TVessa::GetLangFile() { return &SharedFile(); }

void TVessa::Translate() {
  if (FBeforeTrans) FBeforeTrans(CurLangName);
  TPropertyWalk::Translate(Owner(), IsDesigning());
  if (FAfterTrans) FAfterTrans(CurLangName);
}

void TVessa::FreeLocaliser() {
  try {
    Free();
  } catch (...) {
    // BeforeDestruction failed before the localiser left Instances, so it is still whole.
    if (Instances != nullptr &&
        std::find(Instances->begin(), Instances->end(), this) != Instances->end()) {
      Destroying();
      Free();
    }
    throw;
  }
}

bool TVessa::IsLangFileNameStored() {
  // Only a write of the whole form captures it: writing the localiser alone does not.
  if (!IsDestroying() && Owner() != nullptr && Owner()->IsWriting()) SaveLang(true);
  return true;
}

void TVessa::SaveLang(bool Collect) {
  // A read-only file (the form is written at run time) is refused before anything changes.
  TvLangFileEdit& file = EditableLangFile();
  if (Collect) {
    const std::string form = Owner() != nullptr ? Owner()->Name() : std::string();
    CaptureTexts(file, form, TPropertyWalk::Collect(Owner(), IsDesigning()), TFiledText::Update);
  }
  SaveCaptured(file, IsDesigning());
}

void TVessa::Notification(TComponent* component, TOperation operation) {
  // The removed component is met under the paths the collect pass gave its texts
  // (Button1.Caption). The file on disk keeps them until the form is saved again.
  if (operation == TOperation::Remove && !IsDestroying() && IsDesigning()) {
    TPropertyWalk::Remove(Owner(), component, component->Name(), IsDesigning());
  }
  TComponent::Notification(component, operation);
}

void TVessa::BeforeDestruction() {
  TComponent::BeforeDestruction();
  // Deleted from its form in the designer, not closed with it: the form's texts leave the
  // file. A failure here stops the deletion with the localiser still whole and registered.
  if (IsDesigning() && !IsDestroying()) {
    TPropertyWalk::Remove(Owner(), Owner(), "", IsDesigning());
    SaveLang(false);
  }
  UnregisterInstance(this);
  // The last localiser of a designer gives up the shared file, so the next use reads it from
  // disk again; removals not saved since are lost with it.
  if (IsDesigning() && Instances != nullptr && Instances->empty()) SharedLangFile.reset();
}

TvLangFileEdit& TVessa::EditableLangFile() { return *As<TvLangFileEdit>(GetLangFile()); }

}  // namespace vessa
