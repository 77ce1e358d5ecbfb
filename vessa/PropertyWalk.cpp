#include "vessa/PropertyWalk.h"

#include "langfile/LangFileEdit.h"
#include "platform/classes/Collection.h"
#include "platform/classes/Strings.h"
#include "platform/classes/TypInfo.h"
#include "vessa/LangState.h"
#include "vessa/NameMembership.h"
#include "vessa/Vessa.h"

namespace vessa {

namespace {

// The kinds of property that can hold a text or lead to one.
constexpr TTypeKinds kWalkedKinds{TTypeKind::ShortString, TTypeKind::LString, TTypeKind::Class};

constexpr std::string_view kFontProperty = "Font";
constexpr std::string_view kCollectionItem = "Item";

// The answers of StrListNames and PropNamesList, kept per name until the list changes.
TNameMembership& StringListNames() {
  static TNameMembership names;
  return names;
}

TNameMembership& EnabledNames() {
  static TNameMembership names("+");
  return names;
}

}  // namespace

std::string JoinPath(std::string_view Prefix, std::string_view Name) {
  if (Prefix.empty()) return std::string(Name);
  std::string path(Prefix);
  path += '.';
  path += Name;
  return path;
}

std::string CollectionItemName(int Index) {
  return std::string(kCollectionItem) + std::to_string(Index);
}

bool IsEnabledName(const TStrings& Names, std::string_view Name) {
  std::string entry = "+";
  entry += Name;
  return Names.IndexOf(entry) >= 0;
}

bool IsStringListName(std::string_view Path) {
  const std::size_t dot = Path.rfind('.');
  const std::string_view owningProperty =
      dot == std::string_view::npos ? Path : Path.substr(dot + 1);
  return StringListNames().Contains(*StrListNames, owningProperty);
}

bool SkipStrings(const TPersistent* Obj, std::string_view Path) {
  return Is<TStrings>(Obj) && !IsStringListName(Path);
}

TTextSite::TTextSite(TPersistent* Obj, const std::string& Path, const TPropInfo* PropInfo)
    : FObj(Obj),
      FPath(Path),
      FPropInfo(PropInfo),
      FStrings(Is<TStrings>(Obj) ? static_cast<TStrings*>(Obj) : nullptr),
      FName(FStrings != nullptr ? kStringListText : std::string_view(PropInfo->Name)) {}

bool TTextSite::IsEnabled() const {
  return !SkipStrings(FObj, FPath) && EnabledNames().Contains(*PropNamesList, FName);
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

void TVessa::Walk(TPersistent* Obj, const std::string& Path) {
  if (Obj == nullptr || Is<TVessa>(Obj)) return;
  EnterFont(*Obj);
  // The list is in name order, so a control's Font object is walked between its Caption and
  // its Hint.
  for (const TPropInfo* prop : GetPropList(*Obj, kWalkedKinds)) {
    if (prop->Kind == TTypeKind::Class) {
      WalkNested(*Obj, Path, *prop);
    } else if (FPropProc) {
      FPropProc(Obj, Path, prop);
    }
  }
  WalkChildren(Obj, Path);
}

void TVessa::EnterFont(TPersistent& Obj) {
  if (FMode == TWalkMode::Remove) return;
  const TPropInfo* fontProp = GetPropInfo(Obj, kFontProperty);
  if (fontProp == nullptr) return;
  // The font is not given back when the walk leaves Obj: later texts without a font of their
  // own (a menu item's caption) take the font entered last.
  FFont = As<TFont>(GetObjectProp(Obj, *fontProp));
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

void TVessa::WalkNested(TPersistent& Obj, const std::string& Path, const TPropInfo& Prop) {
  // One broken nested object (a getter, a setter or a damaged entry that raises) must not stop
  // the translation of the rest of the form, so whatever fails in here is dropped; what was
  // done before the failure stays done. Components are reached only as owned components, never
  // through a reference such as a form's Menu.
  try {
    TObject* nested = GetObjectProp(Obj, Prop);
    if (nested == nullptr || Is<TComponent>(nested)) return;
    Walk(As<TPersistent>(nested), JoinPath(Path, Prop.Name));
  } catch (...) {
  }
}

void TVessa::WalkChildren(TPersistent* Obj, const std::string& Path) {
  if (auto* component = Is<TComponent>(Obj) ? static_cast<TComponent*>(Obj) : nullptr) {
    for (int i = 0; i < component->ComponentCount(); ++i) {
      TComponent* child = component->Components(i);
      Walk(child, JoinPath(Path, child->Name()));
    }
  } else if (auto* collection = Is<TCollection>(Obj) ? static_cast<TCollection*>(Obj) : nullptr) {
    // In the designer a collection with a single item is left out.
    if (IsDesigning() && collection->Count() == 1) return;
    for (int i = 0, n = collection->Count(); i < n; ++i) {
      Walk(collection->Items(i), JoinPath(Path, CollectionItemName(i)));
    }
  } else if (Is<TStrings>(Obj)) {
    if (FPropProc) FPropProc(Obj, Path, nullptr);
  }
}

void TVessa::TranslateProp(TPersistent* Obj, const std::string& Path, const TPropInfo* PropInfo) {
  const TTextSite site(Obj, Path, PropInfo);
  if (!site.IsEnabled()) return;

  TvLangFile& file = *GetLangFile();
  const int position = file.FindPropIdent(Owner()->Name(), site.Key());
  if (position < 0) return;
  // Both are taken before the text is written: a setter may move the file's one cursor.
  const TvLangStr& entry = file.StrAt(position);
  std::string text = entry.Str();
  const std::uint16_t fontNumber = entry.FontIndex();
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
