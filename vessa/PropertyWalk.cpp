#include "vessa/PropertyWalk.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "langfile/LangFileEdit.h"
#include "platform/classes/Collection.h"
#include "platform/classes/Strings.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Backend.h"
#include "vessa/LangState.h"
#include "vessa/Vessa.h"

namespace vessa {

namespace {

// The kinds of property that can hold a text or lead to one.
constexpr TTypeKinds kWalkedKinds{TTypeKind::ShortString, TTypeKind::LString, TTypeKind::Class};

constexpr std::string_view kFontProperty = "Font";

// The walk's answers about the language state's name lists. The walk runs in one thread.
TNameRules& NameRules() {
  static TNameRules rules;
  return rules;
}

}  // namespace

// A property the walk visits, with its name's slots in the enabled-name test and, for an
// object it holds, in the string-list test.
struct TClassWalkProp {
  explicit TClassWalkProp(const TPropInfo& info)
      : Info(&info),
        Name(NameRules().EnabledSlot(info.Name)),
        ListName(NameRules().StringListSlot(info.Name)) {}

  const TPropInfo* Info;
  TNameRules::TSlot Name;
  TNameRules::TSlot ListName;
};

struct TClassWalk {
  explicit TClassWalk(const TClass& cls)
      : Font(GetPropInfo(cls, kFontProperty)),
        IsLocaliser(cls.InheritsFrom(TVessa::StaticClass())),
        IsPersistent(cls.InheritsFrom(TPersistent::StaticClass())),
        IsComponent(cls.InheritsFrom(TComponent::StaticClass())),
        IsCollection(cls.InheritsFrom(TCollection::StaticClass())),
        IsStrings(cls.InheritsFrom(TStrings::StaticClass())) {
    bool nested = false;
    for (const TPropInfo* prop : GetPropList(cls, kWalkedKinds)) {
      Props.emplace_back(*prop);
      nested = nested || prop->Kind == TTypeKind::Class;
    }
    HoldsOnlyItsStrings = !nested && !IsComponent && !IsCollection && !IsStrings;
  }

  std::vector<TClassWalkProp> Props;  // the string and class-typed properties, in name order
  const TPropInfo* Font;              // the property named "Font", or null
  bool IsLocaliser;
  bool IsPersistent;
  bool IsComponent;
  bool IsCollection;
  bool IsStrings;
  // The only texts below an object of the class are its own string properties (a font's).
  bool HoldsOnlyItsStrings;
};

namespace {

// The walk of each class met so far. Classes live for the whole process, and the walk runs in
// one thread, so the table needs no lock and its entries never go stale.
const TClassWalk& ClassWalkOf(const TClass& cls) {
  static std::unordered_map<const TClass*, TClassWalk> walks;
  // The walks asked for last, by a hash of the class's address: a form's walk meets a
  // handful of classes again and again. The map's entries never move.
  constexpr int kRecentBits = 5;
  static std::array<std::pair<const TClass*, const TClassWalk*>, 1 << kRecentBits> recent{};
  const std::uint64_t hash = reinterpret_cast<std::uintptr_t>(&cls) * 0x9E3779B97F4A7C15;
  auto& [known, walk] = recent[hash >> (64 - kRecentBits)];
  if (known == &cls) return *walk;
  auto it = walks.find(&cls);
  if (it == walks.end()) it = walks.emplace(&cls, TClassWalk(cls)).first;
  known = &cls;
  walk = &it->second;
  return *walk;
}

}  // namespace

bool SkipStrings(const TPersistent* Obj, std::string_view Path) {
  return Is<TStrings>(Obj) && !NameRules().IsStringListName(*StrListNames, Path);
}

TTextSite::TTextSite(TPersistent* Obj, const std::string& Path, const TPropInfo* PropInfo)
    : TTextSite(Obj, Path, PropInfo, Is<TStrings>(Obj) ? static_cast<TStrings*>(Obj) : nullptr) {}

TTextSite::TTextSite(TPersistent* Obj, const std::string& Path, const TPropInfo* PropInfo,
                     TStrings* Strings)
    : FObj(Obj),
      FPath(Path),
      FPropInfo(PropInfo),
      FStrings(Strings),
      FName(FStrings != nullptr ? kStringListText : std::string_view(PropInfo->Name)) {}

bool TTextSite::IsEnabled() const {
  return !SkipStrings(FObj, FPath) && NameRules().IsEnabledName(*PropNamesList, FName);
}

void TTextSite::KeyInto(std::string& Key) const { JoinPathInto(Key, FPath, FName); }

std::string TTextSite::Value() const {
  return FStrings != nullptr ? FStrings->Text() : GetStrProp(*FObj, *FPropInfo);
}

void TTextSite::SetValue(std::string Value) const {
  if (FStrings != nullptr) {
    FStrings->SetText(Value);
  } else {
    SetStrProp(*FObj, *FPropInfo, std::move(Value));
  }
}

TPropertyWalk::TPropertyWalk(TWalkMode mode, TComponent& form, bool designing)
    : FMode(mode),
      FForm(form),
      FDesigning(designing),
      FRules(NameRules()),
      FPropNames(*PropNamesList) {}

void TPropertyWalk::Translate(TComponent* form, bool designing) {
  if (form == nullptr) return;
  TPropertyWalk walk(TWalkMode::Translate, *form, designing);
  // The form's window shows the whole pass at once, when it ends.
  const TUpdateBatch pass(form);
  std::string path;
  walk.Walk(form, path);
}

std::vector<TCapturedText> TPropertyWalk::Collect(TComponent* form, bool designing) {
  if (form == nullptr) return {};
  TPropertyWalk walk(TWalkMode::Collect, *form, designing);
  std::string path;
  walk.Walk(form, path);
  return std::move(walk.FCollected);
}

void TPropertyWalk::Remove(TComponent* form, TPersistent* Obj, const std::string& Path,
                           bool designing) {
  if (form == nullptr) return;
  TPropertyWalk walk(TWalkMode::Remove, *form, designing);
  std::string path = Path;
  walk.Walk(Obj, path);
}

void TPropertyWalk::Walk(TPersistent* Obj, std::string& Path) {
  if (Obj == nullptr) return;
  WalkObject(*Obj, ClassWalkOf(Obj->ClassType()), Path, kHeldAsLastSegment);
}

void TPropertyWalk::WalkObject(TPersistent& Obj, const TClassWalk& Class, std::string& Path,
                               TNameRules::TSlot HeldAs) {
  if (Class.IsLocaliser) return;
  EnterFont(Obj, Class.Font);
  TStrings* strings = Class.IsStrings ? static_cast<TStrings*>(&Obj) : nullptr;
  // The list is in name order, so a control's Font object is walked between its Caption and
  // its Hint.
  for (const TClassWalkProp& prop : Class.Props) {
    if (prop.Info->Kind == TTypeKind::Class) {
      WalkNested(Obj, Path, prop);
    } else if (strings != nullptr ? IsListEnabled(Path, HeldAs)
                                  : FRules.IsEnabledName(FPropNames, prop.Name)) {
      // A string list's own properties stand for the list as a whole.
      Visit(TTextSite(&Obj, Path, prop.Info, strings));
    }
  }
  WalkChildren(Obj, Path, Class, HeldAs);
}

bool TPropertyWalk::IsListEnabled(const std::string& Path, TNameRules::TSlot HeldAs) {
  // What TTextSite::IsEnabled answers for a string list held under the name of HeldAs.
  if (HeldAs == kHeldAsLastSegment) HeldAs = FRules.StringListSlot(LastSegment(Path));
  return FRules.IsStringListName(*StrListNames, HeldAs) &&
         FRules.IsEnabledName(*PropNamesList, FRules.StringListTextSlot());
}

bool TPropertyWalk::HasEnabledText(const TClassWalk& Class) {
  if (!Class.HoldsOnlyItsStrings) return true;
  for (const TClassWalkProp& prop : Class.Props) {
    if (FRules.IsEnabledName(FPropNames, prop.Name)) return true;
  }
  return false;
}

void TPropertyWalk::EnterFont(TPersistent& Obj, const TPropInfo* FontProp) {
  if (FMode == TWalkMode::Remove || FontProp == nullptr) return;
  // The font is not given back when the walk leaves Obj: later texts without a font of their
  // own (a menu item's caption) take the font entered last.
  FFont = As<TFont>(GetObjectProp(Obj, *FontProp));
}

void TPropertyWalk::WalkNested(TPersistent& Obj, std::string& Path, const TClassWalkProp& Prop) {
  // One broken nested object (a getter, a setter or a damaged entry that raises) must not stop
  // the translation of the rest of the form, so whatever fails in here is dropped; what was
  // done before the failure stays done. Components are reached only as owned components, never
  // through a reference such as a form's Menu.
  try {
    TObject* nested = GetObjectProp(Obj, *Prop.Info);
    if (nested == nullptr) return;
    const TClassWalk& walk = ClassWalkOf(nested->ClassType());
    if (walk.IsComponent) return;
    if (!walk.IsPersistent) throw EInvalidCast();
    // An object whose texts are all disabled (a font's Name) has nothing to visit.
    if (!HasEnabledText(walk)) return;
    const TPathSegment segment(Path, Prop.Info->Name);
    WalkObject(*static_cast<TPersistent*>(nested), walk, Path, Prop.ListName);
  } catch (...) {
  }
}

void TPropertyWalk::WalkChildren(TPersistent& Obj, std::string& Path, const TClassWalk& Class,
                                 TNameRules::TSlot HeldAs) {
  if (Class.IsComponent) {
    auto& component = static_cast<TComponent&>(Obj);
    for (int i = 0; i < component.ComponentCount(); ++i) {
      TComponent* child = component.Components(i);
      const TPathSegment segment(Path, child->Name());
      Walk(child, Path);
    }
  } else if (Class.IsCollection) {
    auto& collection = static_cast<TCollection&>(Obj);
    // In the designer a collection with a single item is left out.
    if (FDesigning && collection.Count() == 1) return;
    for (int i = 0, n = collection.Count(); i < n; ++i) {
      const TPathSegment segment(Path, CollectionItemName(i));
      Walk(collection.Items(i), Path);
    }
  } else if (Class.IsStrings) {
    auto& strings = static_cast<TStrings&>(Obj);
    if (IsListEnabled(Path, HeldAs)) Visit(TTextSite(&Obj, Path, nullptr, &strings));
  }
}

void TPropertyWalk::Visit(const TTextSite& Site) {
  switch (FMode) {
    case TWalkMode::Translate:
      TranslateText(Site);
      break;
    case TWalkMode::Collect:
      CollectText(Site);
      break;
    case TWalkMode::Remove:
      RemoveText(Site);
      break;
  }
}

void TPropertyWalk::TranslateText(const TTextSite& site) {
  site.KeyInto(FKey);

  // Asked for each text: a setter may have changed the language, and with it the file.
  if (FFile == nullptr || FFile != SharedLangFile) {
    FFile = HeldSharedFile();
    FFormPathsFile = nullptr;
  }
  TvLangFile& file = *FFile;
  const TvPropList* paths = FormPaths();
  if (paths == nullptr) return;
  const int position = file.FindPropIdent(*paths, FKey);
  if (position < 0) return;
  // Both are taken before the text is written: a setter may move the file's one cursor.
  const TvIdentRec entry = file.StrAt(position).Item();
  std::string text = entry.Str;
  const std::uint16_t fontNumber = entry.Font;
  // An empty string is a translation too: the text becomes empty.
  site.SetValue(std::move(text));
  // A setter that set another language had the new language's pass set the font.
  if (FFile != SharedLangFile) return;

  // Font numbers count from 1; 0 and numbers past the table mean no font.
  if (fontNumber == 0 || fontNumber > file.FontCount() || FFont == nullptr) return;
  const TvFontItem& font = file.Fonts(fontNumber - 1);
  FFont->Update([&font](TFont& shown) {
    shown.SetName(font.Name);
    shown.SetSize(font.Size);
    shown.SetStyle(font.FontStyle());
  });
}

const TvPropList* TPropertyWalk::FormPaths() {
  const TvLangProps& props = FFile->Props();
  if (FFormPathsFile != FFile.get() || FFormPathsGeneration != props.Generation()) {
    FFormPaths = FFile->Props().FindComp(FForm.Name());
    FFormPathsFile = FFile.get();
    FFormPathsGeneration = props.Generation();
  }
  return FFormPaths;
}

void TPropertyWalk::CollectText(const TTextSite& site) {
  TCapturedText& text = FCollected.emplace_back(TCapturedText{site.Key(), site.Value(), {}});
  // A Font property that holds no font gives the texts after it none. The table holds sizes
  // in 16 bits.
  if (FFont != nullptr) {
    text.Font =
        TCapturedFont{FFont->Name(), static_cast<std::uint16_t>(FFont->Size()), FFont->Style()};
  }
}

void TPropertyWalk::RemoveText(const TTextSite& site) {
  As<TvLangFileEdit>(&SharedFile())->DeletePropStr(FForm.Name(), site.Key());
}

}  // namespace vessa
