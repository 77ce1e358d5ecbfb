#include "vessa/PropertyWalk.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "langfile/LangFileEdit.h"
#include "platform/classes/Collection.h"
#include "platform/classes/Strings.h"
#include "platform/classes/TypInfo.h"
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

struct TClassWalk {
  // A property the walk visits, with its name's slot in the enabled-name test.
  struct TProp {
    explicit TProp(const TPropInfo& info) : Info(&info), Name(NameRules().EnabledSlot(info.Name)) {}

    const TPropInfo* Info;
    TNameRules::TSlot Name;
  };

  explicit TClassWalk(const TClass& cls)
      : Font(GetPropInfo(cls, kFontProperty)),
        IsLocaliser(cls.InheritsFrom(TVessa::StaticClass())),
        IsComponent(cls.InheritsFrom(TComponent::StaticClass())),
        IsCollection(cls.InheritsFrom(TCollection::StaticClass())),
        IsStrings(cls.InheritsFrom(TStrings::StaticClass())) {
    for (const TPropInfo* prop : GetPropList(cls, kWalkedKinds)) Props.emplace_back(*prop);
  }

  std::vector<TProp> Props;  // the string and class-typed properties, in name order
  const TPropInfo* Font;     // the property named "Font", or null
  bool IsLocaliser;
  bool IsComponent;
  bool IsCollection;
  bool IsStrings;
};

namespace {

// The walk of each class met so far. Classes live for the whole process, and the walk runs in
// one thread, so the table needs no lock and its entries never go stale.
const TClassWalk& ClassWalkOf(const TClass& cls) {
  static std::unordered_map<const TClass*, TClassWalk> walks;
  auto it = walks.find(&cls);
  if (it == walks.end()) it = walks.emplace(&cls, TClassWalk(cls)).first;
  return it->second;
}

}  // namespace

bool SkipStrings(const TPersistent* Obj, std::string_view Path) {
  return Is<TStrings>(Obj) && !NameRules().IsStringListName(*StrListNames, Path);
}

TTextSite::TTextSite(TPersistent* Obj, const std::string& Path, const TPropInfo* PropInfo)
    : FObj(Obj),
      FPath(Path),
      FPropInfo(PropInfo),
      FStrings(Is<TStrings>(Obj) ? static_cast<TStrings*>(Obj) : nullptr),
      FName(FStrings != nullptr ? kStringListText : std::string_view(PropInfo->Name)) {}

bool TTextSite::IsEnabled() const {
  return !SkipStrings(FObj, FPath) && NameRules().IsEnabledName(*PropNamesList, FName);
}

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

void TVessa::Walk(TPersistent* Obj, std::string& Path) {
  if (Obj == nullptr) return;
  const TClassWalk& walk = ClassWalkOf(Obj->ClassType());
  if (walk.IsLocaliser) return;
  EnterFont(*Obj, walk.Font);
  TNameRules& rules = NameRules();
  const TStrings& names = *PropNamesList;
  // The list is in name order, so a control's Font object is walked between its Caption and
  // its Hint.
  for (const TClassWalk::TProp& prop : walk.Props) {
    if (prop.Info->Kind == TTypeKind::Class) {
      WalkNested(*Obj, Path, *prop.Info);
    } else if (FPropProc && (walk.IsStrings ? TTextSite(Obj, Path, prop.Info).IsEnabled()
                                            : rules.IsEnabledName(names, prop.Name))) {
      // A string list's own properties go through TTextSite, which takes the list as a whole.
      FPropProc(Obj, Path, prop.Info);
    }
  }
  WalkChildren(Obj, Path, walk);
}

void TVessa::EnterFont(TPersistent& Obj, const TPropInfo* FontProp) {
  if (FMode == TWalkMode::Remove || FontProp == nullptr) return;
  // The font is not given back when the walk leaves Obj: later texts without a font of their
  // own (a menu item's caption) take the font entered last.
  FFont = As<TFont>(GetObjectProp(Obj, *FontProp));
  if (FMode != TWalkMode::Collect) return;
  // Collecting files the font in the font table; its number (from 1) goes with the texts
  // met from here on. A Font property that holds no font gives them none.
  FFontIndex = 0;
  if (FFont != nullptr) {
    // The table holds sizes in 16 bits.
    const auto size = static_cast<std::uint16_t>(FFont->Size());
    FFontIndex = EditableLangFile().AddFont(FFont->Name(), size, FFont->Style()) + 1;
  }
}

void TVessa::WalkNested(TPersistent& Obj, std::string& Path, const TPropInfo& Prop) {
  // One broken nested object (a getter, a setter or a damaged entry that raises) must not stop
  // the translation of the rest of the form, so whatever fails in here is dropped; what was
  // done before the failure stays done. Components are reached only as owned components, never
  // through a reference such as a form's Menu.
  try {
    TObject* nested = GetObjectProp(Obj, Prop);
    if (nested == nullptr || Is<TComponent>(nested)) return;
    const TPathSegment segment(Path, Prop.Name);
    Walk(As<TPersistent>(nested), Path);
  } catch (...) {
  }
}

void TVessa::WalkChildren(TPersistent* Obj, std::string& Path, const TClassWalk& Class) {
  if (Class.IsComponent) {
    auto* component = static_cast<TComponent*>(Obj);
    for (int i = 0; i < component->ComponentCount(); ++i) {
      TComponent* child = component->Components(i);
      const TPathSegment segment(Path, child->Name());
      Walk(child, Path);
    }
  } else if (Class.IsCollection) {
    auto* collection = static_cast<TCollection*>(Obj);
    // In the designer a collection with a single item is left out.
    if (IsDesigning() && collection->Count() == 1) return;
    for (int i = 0, n = collection->Count(); i < n; ++i) {
      const TPathSegment segment(Path, CollectionItemName(i));
      Walk(collection->Items(i), Path);
    }
  } else if (Class.IsStrings) {
    if (FPropProc && TTextSite(Obj, Path, nullptr).IsEnabled()) FPropProc(Obj, Path, nullptr);
  }
}

void TVessa::TranslateProp(TPersistent* Obj, const std::string& Path, const TPropInfo* PropInfo) {
  const TTextSite site(Obj, Path, PropInfo);
  FKey = Path;
  AppendPath(FKey, site.Name());

  TvLangFile& file = *GetLangFile();
  const int position = file.FindPropIdent(Owner()->Name(), FKey);
  if (position < 0) return;
  // Both are taken before the text is written: a setter may move the file's one cursor.
  const TvIdentRec entry = file.StrAt(position).Item();
  std::string text = entry.Str;
  const std::uint16_t fontNumber = entry.Font;
  // An empty string is a translation too: the text becomes empty.
  site.SetValue(std::move(text));

  // Font numbers count from 1; 0 and numbers past the table mean no font.
  if (fontNumber == 0 || fontNumber > file.FontCount() || FFont == nullptr) return;
  const TvFontItem& font = file.Fonts(fontNumber - 1);
  FFont->Update([&font](TFont& shown) {
    shown.SetName(font.Name);
    shown.SetSize(font.Size);
    shown.SetStyle(font.FontStyle());
  });
}

}  // namespace vessa
