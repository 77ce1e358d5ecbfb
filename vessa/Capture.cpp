#include "vessa/Capture.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "langfile/LangFileEdit.h"
#include "langfile/LangFormat.h"
#include "platform/runtime/FormatSettings.h"
#include "vessa/LangState.h"
#include "vessa/PropertyWalk.h"
#include "vessa/Vessa.h"

namespace vessa {

bool TVessa::IsLangFileNameStored() {
  // Only a write of the whole form captures it: writing the localiser alone does not.
  if (!IsDestroying() && Owner() != nullptr && Owner()->IsWriting()) SaveLang(true);
  return true;
}

void TVessa::SaveLang(bool Collect) {
  // A read-only file (the form is written at run time) is refused before anything changes.
  EditableLangFile();
  if (Collect) {
    // A refused pass changes nothing in memory: what it filed before the refusal is taken
    // back, so that the next save of another form cannot write half of this form's capture.
    TvLangFileEdit& file = EditableLangFile();
    TvLangFileEdit::TTextsCheckpoint checkpoint = file.CheckpointTexts();
    FRefusedText.clear();
    FZeroByteText.clear();
    FPropProc = TPropProc(this, &TVessa::CollectProp);
    FMode = TWalkMode::Collect;
    try {
      std::string path;
      Walk(Owner(), path);
    } catch (...) {
      FPropProc = {};
      file.RestoreTexts(std::move(checkpoint));
      throw;
    }
    FPropProc = {};
    if (!FRefusedText.empty() || !FZeroByteText.empty()) {
      file.RestoreTexts(std::move(checkpoint));
      if (!FRefusedText.empty()) throw ENoFreeIdent(FRefusedText);
      throw EZeroByteText(FZeroByteText);
    }
  }
  SaveCaptured(EditableLangFile(), IsDesigning());
}

void SaveCaptured(TvLangFileEdit& file, bool designing) {
  if (file.IsNew()) {
    // A new file takes the system's number, currency, date and time formats. The month and
    // day names are those FormatSettings holds, which a language applied since start-up may
    // have set.
    if (designing) GetRegionalFormats();
    file.CaptureLocale();
  }
  file.Save();
}

void TVessa::CollectProp(TPersistent* Obj, const std::string& Path, const TPropInfo* PropInfo) {
  const TTextSite site(Obj, Path, PropInfo);
  std::string value = site.Value();
  const std::string path = site.Key();
  const std::string& form = Owner()->Name();
  const auto font = static_cast<std::uint16_t>(FFontIndex);
  if (value.find('\0') != std::string::npos) {
    if (FZeroByteText.empty()) FZeroByteText = form + "." + path;
    return;
  }

  TvLangFileEdit& file = EditableLangFile();
  if (file.Props().Find(form, path)) {
    // A filed text keeps its identifier while it has a value; an emptied one loses its entry.
    if (value.empty()) {
      file.DeletePropStr(form, path);
    } else {
      file.SetIdentStr(file.Props().Ident(), std::move(value), font);
    }
  } else if (!value.empty()) {
    if (file.LastIdent() == LangFormat::LastIdent) {
      if (FRefusedText.empty()) FRefusedText = form + "." + path;
      return;
    }
    file.AddPropStr(file.LastIdent() + 1, form, path, std::move(value), font);
  }
}

void TVessa::RemoveProp(TPersistent* Obj, const std::string& Path, const TPropInfo* PropInfo) {
  const TTextSite site(Obj, Path, PropInfo);
  EditableLangFile().DeletePropStr(Owner()->Name(), site.Key());
}

void TVessa::Notification(TComponent* component, TOperation operation) {
  // The removed component is met under the paths the collect pass gave its texts
  // (Button1.Caption). The file on disk keeps them until the form is saved again.
  if (operation == TOperation::Remove && !IsDestroying() && IsDesigning()) {
    RemoveTexts(component, component->Name());
  }
  TComponent::Notification(component, operation);
}

void TVessa::BeforeDestruction() {
  TComponent::BeforeDestruction();
  // Deleted from its form in the designer, not closed with it: the form's texts leave the
  // file. A failure here stops the deletion with the localiser still whole and registered.
  if (IsDesigning() && !IsDestroying()) {
    RemoveTexts(Owner(), "");
    SaveLang(false);
  }
  UnregisterInstance(this);
  // The last localiser of a designer gives up the shared file, so the next use reads it from
  // disk again; removals not saved since are lost with it.
  if (IsDesigning() && Instances != nullptr && Instances->empty()) SharedLangFile.reset();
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

TvLangFileEdit& TVessa::EditableLangFile() { return *As<TvLangFileEdit>(GetLangFile()); }

void TVessa::RemoveTexts(TPersistent* Obj, const std::string& Path) {
  FPropProc = TPropProc(this, &TVessa::RemoveProp);
  FMode = TWalkMode::Remove;
  std::string path = Path;
  Walk(Obj, path);
  FPropProc = {};
}

}  // namespace vessa
