#pragma once

// TVessa: the non-visual component that a form carries to be translated. It registers itself
// with the language state (vessa/LangState.h), exposes the shared language settings as
// published properties, and translates its owner form whenever the language changes,
// announcing each translation through BeforeTrans and AfterTrans. Every localiser sees the
// same language, language file, property-name list and language directory: its properties
// are windows onto that shared state, not settings of its own.

#include <cstdint>
#include <string>

#include "langfile/LangFile.h"
#include "platform/classes/Component.h"
#include "platform/classes/Event.h"
#include "platform/classes/Strings.h"
#include "platform/graphics/Font.h"

namespace vessa {

// The type of BeforeTrans and AfterTrans: receives the current language name.
using TTransEvent = TEvent<void(std::string NewLang)>;

// The visitor of the property walk: called for every string property and every string list
// that the walk meets, with the object that holds the text, the path of that object, and the
// string property's information (null for a string list visited as a whole).
using TPropProc =
    TEvent<void(TPersistent* Obj, const std::string& Path, const TPropInfo* PropInfo)>;

// What a walk does with the texts it meets, and whether it follows fonts.
enum class TWalkMode : std::uint8_t {
  Collect = 0,    // capture texts and fonts into the language file (designer)
  Translate = 1,  // replace texts and fonts from the language file
  Remove = 2,     // remove texts from the language file (designer); fonts are ignored
};

class TVessa : public TComponent {
  VESSA_PUBLISHED_CLASS(TVessa, TComponent)

 public:
  // Registers the localiser in Instances and makes its designing state the language state's
  // DesignMode. Raises when the localiser module is not started.
  explicit TVessa(TComponent* owner);
  // Takes the localiser out of Instances.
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
  // The stored test of LangFileName: always stored.
  bool IsLangFileNameStored() const;
  // PropNamesList itself, so that changes to it act on every localiser. Writing a list with
  // more entries than PropNamesList replaces its contents with a copy; any other is ignored.
  TStrings* PropNames() const;
  void SetPropNames(TStrings* value);

  const TTransEvent& BeforeTrans() const { return FBeforeTrans; }
  void SetBeforeTrans(TTransEvent event) { FBeforeTrans = std::move(event); }
  const TTransEvent& AfterTrans() const { return FAfterTrans; }
  void SetAfterTrans(TTransEvent event) { FAfterTrans = std::move(event); }

  // The shared language file, created from CurLangName when there is none (the editable
  // kind when DesignMode is set). Unlike CreateLangFile it leaves FormatSettings alone.
  TvLangFile* GetLangFile();
  // Translates the owner's component tree into the current language, with BeforeTrans before
  // and AfterTrans after it. Without an owner only the events fire. An error from a handler
  // or the walk travels on; AfterTrans is then not called.
  void Translate();

 protected:
  // Visits Obj, whose own path is Path, and everything below it: its string properties in
  // name order, the objects of its class-typed properties (except components), then
  // WalkChildren. Localisers are never entered.
  void Walk(TPersistent* Obj, const std::string& Path);
  // Visits what Obj holds besides its published properties: owned components, collection
  // items, or the string list itself.
  void WalkChildren(TPersistent* Obj, const std::string& Path);
  // The translating visitor: replaces an enabled text from the language file and applies
  // the font filed with it.
  void TranslateProp(TPersistent* Obj, const std::string& Path, const TPropInfo* PropInfo);

 private:
  // Makes the font of Obj's "Font" property, when it has one, the font that later texts are
  // paired with.
  void EnterFont(TPersistent& Obj);
  // Walks the object that the class-typed property Prop of Obj holds, unless it is a
  // component; every failure inside is absorbed.
  void WalkNested(TPersistent& Obj, const std::string& Path, const TPropInfo& Prop);

  TPropProc FPropProc;  // the visitor; empty outside a walk
  TWalkMode FMode = TWalkMode::Collect;
  TFont* FFont = nullptr;  // font of the object with a "Font" property entered last; not owned
  int FFontIndex = 0;      // font number of FFont while collecting
  TTransEvent FBeforeTrans;
  TTransEvent FAfterTrans;
};

}  // namespace vessa
