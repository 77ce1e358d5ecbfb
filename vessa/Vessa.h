#pragma once

// TVessa: the non-visual component that a form carries to be translated. It registers itself
// with the language state (vessa/LangState.h), exposes the shared language settings as
// published properties, and translates its owner form whenever the language changes,
// announcing each translation through BeforeTrans and AfterTrans. Every localiser sees the
// same language, language file, property-name list and language directory: its properties
// are windows onto that shared state, not settings of its own.
//
// In a designer the same component works the other way: each time the form is written it
// collects the form's texts and fonts into the language file and saves the file; deleting a
// component removes its texts in memory, deleting the localiser removes the form's texts and
// saves at once.
//
// The whole class is declared here and defined in Vessa.cpp. Its passes over the form
// (translate, capture, remove) are those of the property walk, vessa/PropertyWalk.h; what
// capture does besides the walk (saving the file) is vessa/Capture.h.

#include <string>

#include "langfile/LangFile.h"
#include "platform/classes/Component.h"
#include "platform/classes/Event.h"
#include "platform/classes/Strings.h"
#include "platform/graphics/Font.h"
#include "vessa/Localiser.h"

namespace vessa {

class TvLangFileEdit;

// The type of BeforeTrans and AfterTrans: receives the current language name.
using TTransEvent = TEvent<void(std::string NewLang)>;

class TVessa : public TComponent, public TvLocaliser {
  VESSA_PUBLISHED_CLASS(TVessa, TComponent)

 public:
  // Registers the localiser in Instances and makes its designing state the language state's
  // DesignMode. Raises when the localiser module is not started.
  explicit TVessa(TComponent* owner);
  // Takes the localiser out of Instances (BeforeDestruction already did when it was freed).
  ~TVessa() override;

  // LangDirPath. Writing it while the localiser is loading and a language is set is ignored,
  // so only the first form loaded in a process sets the directory.
  const std::string& LangDir() const;
  void SetLangDir(std::string value);
  // CurLangName. Writing it while the localiser is loading and a language is set translates
  // this localiser's form into the current language and ignores the value; otherwise it
  // sets the language of the whole process (SetLanguage).
  const std::string& LangFileName() const;
  void SetLangFileName(std::string value);
  // PropNamesList itself, so that changes to it act on every localiser. Writing a list with
  // more entries than PropNamesList replaces its contents with a copy; any other is ignored.
  TStrings* PropNames() const;
  void SetPropNames(TStrings* value);

  const TTransEvent& BeforeTrans() const { return FBeforeTrans; }
  void SetBeforeTrans(TTransEvent event) { FBeforeTrans = std::move(event); }
  const TTransEvent& AfterTrans() const { return FAfterTrans; }
  void SetAfterTrans(TTransEvent event) { FAfterTrans = std::move(event); }

  // The shared language file (SharedFile, vessa/LangState.h), created from CurLangName when
  // there is none (the editable kind when DesignMode is set). Unlike CreateLangFile it
  // leaves FormatSettings alone.
  TvLangFile* GetLangFile();
  // Translates the owner's component tree into the current language, with BeforeTrans before
  // and AfterTrans after it. Without an owner only the events fire. An error from a handler
  // or the walk travels on; AfterTrans is then not called.
  void Translate() override;
  // Frees the localiser through TComponent::Free, at the module's shut-down. When its
  // design-time removal and save fail, it is freed all the same, as a localiser destroyed
  // together with its form is (saving nothing), and the error travels on.
  void FreeLocaliser() override;

  // Design-time capture and removal.

  // The stored test of LangFileName: always stored. Asked while the owner form is being
  // written and the localiser is not being destroyed, it first captures the form into the
  // language file and saves it (SaveLang(true)), so a failed capture fails the write. Not
  // const for that reason; the form writer reaches it through the published table.
  bool IsLangFileNameStored();
  // Writes the language file in the designer. With `Collect`, first captures every enabled
  // text of the owner form, with its font, into the shared file (CaptureTexts with
  // TFiledText::Update, vessa/Capture.h): a new text takes LastIdent + 1, a changed one keeps
  // its identifier, an emptied one loses its entry. A file never saved before takes the
  // system's regional formats into its locale block. Raises "Invalid class typecast" before
  // anything changes when the shared file is not the editable kind (a form written at run
  // time), and capture's refusals (a new text when identifier 65535 is taken, a text holding
  // a zero byte); in every case nothing is saved, and a refused or failed capture takes back
  // what it changed in memory.
  void SaveLang(bool Collect);

  // In the designer, a component removed from the owner form takes its texts out of the
  // language file in memory; the next save writes the change.
  void Notification(TComponent* component, TOperation operation) override;
  // In the designer, a localiser deleted from its form (not destroyed with it) removes the
  // form's texts and saves the file at once. Then it leaves Instances, and the last one to go
  // in the designer frees the shared file, so the next use reads it from disk again.
  void BeforeDestruction() override;

 private:
  // The shared language file as the editable kind; "Invalid class typecast" otherwise.
  TvLangFileEdit& EditableLangFile();

  TTransEvent FBeforeTrans;
  TTransEvent FAfterTrans;
};

}  // namespace vessa
