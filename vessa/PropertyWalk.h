#pragma once

// The property walk: one pass over a form's component tree that meets every enabled text,
// and what the pass does with each (translate it, capture it, or remove it from the language
// file). A TPropertyWalk holds the state of one pass; TVessa (vessa/Vessa.h) starts a pass
// whenever it translates its form, captures it or removes texts from the file.
//
// A text is keyed by the form's Name and its property path, by the key rules of
// vessa/TextKeys.h: owned components add their Name, nested objects the name of the property
// that holds them, collection items "Item" and their index, and the property's own name comes
// last ("Text" for a string list taken as a whole). The name lists are the language state's
// PropNamesList and StrListNames.
//
// The order of a pass: an object's enabled string properties in name order, the objects of
// its class-typed properties (except components) among them in the same order, then its
// owned components, its collection items, or, for a string list, the list itself as one text.
// Localisers are never entered. A font is "the font entered last": each object with a "Font"
// property makes its font the one that later texts are paired with, until the next such
// object; the walk does not give it back when it leaves the object.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "langfile/LangFile.h"
#include "platform/classes/Component.h"
#include "platform/classes/Persistent.h"
#include "platform/classes/Strings.h"
#include "platform/classes/TypInfo.h"
#include "platform/graphics/Font.h"
#include "vessa/Capture.h"
#include "vessa/TextKeys.h"

namespace vessa {

struct TClassWalk;
struct TClassWalkProp;
class TTextSite;

// True when Obj is a string list whose property name, the last segment of Path, is not in
// StrListNames (compared without regard to letter case).
bool SkipStrings(const TPersistent* Obj, std::string_view Path);

// What a pass does with the texts it meets, and whether it follows fonts.
enum class TWalkMode : std::uint8_t {
  Collect = 0,    // gather texts and fonts for capture (designer)
  Translate = 1,  // replace texts and fonts from the language file
  Remove = 2,     // remove texts from the language file (designer); fonts are ignored
};

class TPropertyWalk {
 public:
  // Each pass does nothing when `form` is null.

  // Translates the tree of `form` from the shared language file: every enabled text filed
  // under the form's Name and its path takes the filed string, and the font filed with it
  // goes to the font entered last. The form's window shows the whole pass at once, when it
  // ends. `designing` is the localiser's designing state.
  static void Translate(TComponent* form, bool designing);
  // Every enabled text of `form` as it is now, with the font entered last, in walk order:
  // what capture files (CaptureTexts, vessa/Capture.h).
  static std::vector<TCapturedText> Collect(TComponent* form, bool designing);
  // Removes from the shared language file the entries of the enabled texts of Obj, whose
  // path within `form` is Path, and of everything below it. The file is asked for at each
  // text: a pass that meets no text asks for none; one that does raises "Invalid class
  // typecast" when the file is not the editable kind.
  static void Remove(TComponent* form, TPersistent* Obj, const std::string& Path, bool designing);

 private:
  TPropertyWalk(TWalkMode mode, TComponent& form, bool designing);

  // A string list whose holder the walk did not pass on: the last segment of its path names
  // it.
  static constexpr TNameRules::TSlot kHeldAsLastSegment = UINT32_MAX;

  // Visits Obj, whose own path is Path, and everything below it. Path is the walk's one
  // buffer: the walk below Obj extends it and leaves it as it found it.
  void Walk(TPersistent* Obj, std::string& Path);
  // The same for Obj of the class `Class` describes. HeldAs is the string-list slot of the
  // property that holds Obj, or kHeldAsLastSegment.
  void WalkObject(TPersistent& Obj, const TClassWalk& Class, std::string& Path,
                  TNameRules::TSlot HeldAs);
  // Visits what Obj holds besides its published properties: owned components, collection
  // items, or the string list itself.
  void WalkChildren(TPersistent& Obj, std::string& Path, const TClassWalk& Class,
                    TNameRules::TSlot HeldAs);
  // Walks the object that the class-typed property Prop of Obj holds, unless it is a
  // component; every failure inside is absorbed.
  void WalkNested(TPersistent& Obj, std::string& Path, const TClassWalkProp& Prop);
  // Whether a string list at Path, held under the name of HeldAs, is enabled as a whole: what
  // TTextSite::IsEnabled answers for it.
  bool IsListEnabled(const std::string& Path, TNameRules::TSlot HeldAs);
  // Whether an object of `Class` may hold an enabled text: false only for one whose only
  // texts are its own string properties (a font) when none of them is enabled.
  bool HasEnabledText(const TClassWalk& Class);
  // Makes the font of Obj's "Font" property FontProp, when it has one, the font that later
  // texts are paired with.
  void EnterFont(TPersistent& Obj, const TPropInfo* FontProp);

  // Does with one enabled text what the pass is for.
  void Visit(const TTextSite& Site);
  void TranslateText(const TTextSite& Site);
  void CollectText(const TTextSite& Site);
  void RemoveText(const TTextSite& Site);
  // The form's path list in FFile, found once for all its texts; null when the file has none.
  const TvPropList* FormPaths();

  // The state of one pass.
  TWalkMode FMode;
  TComponent& FForm;           // whose Name keys the texts
  bool FDesigning;             // the localiser's designing state
  TNameRules& FRules;          // the walk's answers about the name lists
  const TStrings& FPropNames;  // PropNamesList
  TFont* FFont = nullptr;      // font of the object with a "Font" property entered last; not owned
  std::string FKey;            // the key of the text being translated; one buffer for every text
  std::shared_ptr<TvLangFile> FFile;  // the language file a translating pass reads
  // The form's path list in FFile, and the file and index generation it was found in.
  const TvPropList* FFormPaths = nullptr;
  const TvLangFile* FFormPathsFile = nullptr;
  std::uint64_t FFormPathsGeneration = 0;
  std::vector<TCapturedText> FCollected;  // the texts a collecting pass met
};

// Appends a segment to a path for as long as it lives, so that the walk builds every path in
// one buffer. The segment is taken away again also when the walk below it raises.
class TPathSegment {
 public:
  TPathSegment(std::string& Path, std::string_view Name) : FPath(Path), FSize(Path.size()) {
    AppendPath(Path, Name);
  }
  ~TPathSegment() { FPath.resize(FSize); }
  TPathSegment(const TPathSegment&) = delete;
  TPathSegment& operator=(const TPathSegment&) = delete;

 private:
  std::string& FPath;
  std::size_t FSize;
};

// One text that the walk meets: a string property of Obj, or, when Obj is a string list, the
// list taken as a whole. Path is Obj's own path; the text's key is Path joined with Name.
// Every mode of the walk sees a text through this one description.
class TTextSite {
 public:
  // The site of the string property PropInfo of Obj; when Obj is a string list, of the list
  // itself (PropInfo is then null or ignored). Path is not copied: the site lives within one
  // visit.
  TTextSite(TPersistent* Obj, const std::string& Path, const TPropInfo* PropInfo);
  // The same, for a walk that knows whether Obj is a string list: `Strings` is Obj as one, or
  // null when it is none.
  TTextSite(TPersistent* Obj, const std::string& Path, const TPropInfo* PropInfo,
            TStrings* Strings);

  // The property name the text is filed under: the property's own, "Text" for a string list.
  std::string_view Name() const { return FName; }
  // True when the text takes part in translation and capture: its Name with a leading "+" is
  // in PropNamesList, and a string list is held under a name in StrListNames (SkipStrings).
  bool IsEnabled() const;
  // The path the text is filed under within its form: Label1.Caption, ListBox1.Items.Text.
  std::string Key() const { return JoinPath(FPath, FName); }
  // Key, written into `Key`, whose buffer a walk reuses from text to text.
  void KeyInto(std::string& Key) const;
  // The text as the object holds it now; a string list gives its lines as one text.
  std::string Value() const;
  // Replaces the text; a string list takes its lines from Value.
  void SetValue(std::string Value) const;

 private:
  TPersistent* FObj;
  const std::string& FPath;
  const TPropInfo* FPropInfo;
  TStrings* FStrings;  // Obj when it is a string list, else null
  std::string_view FName;
};

}  // namespace vessa
