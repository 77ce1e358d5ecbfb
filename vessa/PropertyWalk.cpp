#include "vessa/PropertyWalk.h"

#include <cstdint>
#include <unordered_map>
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
  const TClassWalk& walk = ClassWalkOf(Obj->ClassType());
  if (walk.IsLocaliser) return;
  EnterFont(*Obj, walk.Font);
  // The list is in name order, so a control's Font object is walked between its Caption and
  // its Hint.
  for (const TClassWalk::TProp& prop : walk.Props) {
    if (prop.Info->Kind == TTypeKind::Class) {
      WalkNested(*Obj, Path, *prop.Info);
    } else if (walk.IsStrings ? TTextSite(Obj, Path, prop.Info).IsEnabled()
                              : FRules.IsEnabledName(FPropNames, prop.Name)) {
      // A string list's own properties go through TTextSite, which takes the list as a whole.
      Visit(Obj, Path, prop.Info);
    }
  }
  WalkChildren(Obj, Path, walk);
}

void TPropertyWalk::EnterFont(TPersistent& Obj, const TPropInfo* FontProp) {
  if (FMode == TWalkMode::Remove || FontProp == nullptr) return;
  // The font is not given back when the walk leaves Obj: later texts without a font of their
  // own (a menu item's caption) take the font entered last.
  FFont = As<TFont>(GetObjectProp(Obj, *FontProp));
}

void TPropertyWalk::WalkNested(TPersistent& Obj, std::string& Path, const TPropInfo& Prop) {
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

void TPropertyWalk::WalkChildren(TPersistent* Obj, std::string& Path, const TClassWalk& Class) {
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
    if (FDesigning && collection->Count() == 1) return;
    for (int i = 0, n = collection->Count(); i < n; ++i) {
      const TPathSegment segment(Path, CollectionItemName(i));
      Walk(collection->Items(i), Path);
    }
  } else if (Class.IsStrings) {
    if (TTextSite(Obj, Path, nullptr).IsEnabled()) Visit(Obj, Path, nullptr);
  }
}

void TPropertyWalk::Visit(TPersistent* Obj, const std::string& Path, const TPropInfo* PropInfo) {
  switch (FMode) {
    case TWalkMode::Translate:
      TranslateText(Obj, Path, PropInfo);
      break;
    case TWalkMode::Collect:
      CollectText(Obj, Path, PropInfo);
      break;
    case TWalkMode::Remove:
      RemoveText(Obj, Path, PropInfo);
      break;
  }
}

void TPropertyWalk::TranslateText(TPersistent* Obj, const std::string& Path,
                                  const TPropInfo* PropInfo) {
  const TTextSite site(Obj, Path, PropInfo);
  FKey = Path;
  AppendPath(FKey, site.Name());

  // Asked for each text: a setter may have changed the language, and with it the file.
  if (FFile == nullptr || FFile != SharedLangFile) FFile = HeldSharedFile();
  TvLangFile& file = *FFile;
  const int position = file.FindPropIdent(FForm.Name(), FKey);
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

void TPropertyWalk::CollectText(TPersistent* Obj, const std::string& Path,
                                const TPropInfo* PropInfo) {
  const TTextSite site(Obj, Path, PropInfo);
  TCapturedText& text = FCollected.emplace_back(TCapturedText{site.Key(), site.Value(), {}});
  // A Font property that holds no font gives the texts after it none. The table holds sizes
  // in 16 bits.
  if (FFont != nullptr) {
    text.Font =
        TCapturedFont{FFont->Name(), static_cast<std::uint16_t>(FFont->Size()), FFont->Style()};
  }
}

void TPropertyWalk::RemoveText(TPersistent* Obj, const std::string& Path,
                               const TPropInfo* PropInfo) {
  const TTextSite site(Obj, Path, PropInfo);
  As<TvLangFileEdit>(&SharedFile())->DeletePropStr(FForm.Name(), site.Key());
}

}  // namespace vessa
