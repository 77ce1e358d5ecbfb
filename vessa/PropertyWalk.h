#pragma once

// The property walk: which texts of a form the localiser meets, and the site through which
// each is seen. The walk itself and the translating visitor are members of TVessa
// (vessa/Vessa.h) defined in PropertyWalk.cpp: Walk, WalkChildren, WalkNested, EnterFont and
// TranslateProp. The collecting and removing visitors live in Capture.cpp; every visitor
// starts from the TTextSite below.
//
// A text is keyed by the owner form's Name and its property path, by the key rules of
// vessa/TextKeys.h: owned components add their Name, nested objects the name of the property
// that holds them, collection items "Item" and their index, and the property's own name comes
// last ("Text" for a string list taken as a whole). The name lists are the language state's
// PropNamesList and StrListNames.

#include <string>
#include <string_view>

#include "platform/classes/Persistent.h"
#include "platform/classes/Strings.h"
#include "platform/classes/TypInfo.h"
#include "vessa/TextKeys.h"

namespace vessa {

// True when Obj is a string list whose property name, the last segment of Path, is not in
// StrListNames (compared without regard to letter case).
bool SkipStrings(const TPersistent* Obj, std::string_view Path);

// What the walk knows about one class, worked out the first time it meets the class: the
// properties it visits, its "Font" property and which of the kinds it treats apart the class
// is. Defined in PropertyWalk.cpp.
struct TClassWalk;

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

// One text that the walk hands a visitor: a string property of Obj, or, when Obj is a string
// list, the list taken as a whole. Path is Obj's own path; the text's key is Path joined with
// Name. Every visitor (translate, collect, remove) sees a text through this one description.
class TTextSite {
 public:
  // The site of the string property PropInfo of Obj; when Obj is a string list, of the list
  // itself (PropInfo is then null or ignored). Path is not copied: the site lives within one
  // visit.
  TTextSite(TPersistent* Obj, const std::string& Path, const TPropInfo* PropInfo);

  // The property name the text is filed under: the property's own, "Text" for a string list.
  std::string_view Name() const { return FName; }
  // True when the text takes part in translation and capture: its Name with a leading "+" is
  // in PropNamesList, and a string list is held under a name in StrListNames (SkipStrings).
  bool IsEnabled() const;
  // The path the text is filed under within its form: Label1.Caption, ListBox1.Items.Text.
  std::string Key() const { return JoinPath(FPath, FName); }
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
