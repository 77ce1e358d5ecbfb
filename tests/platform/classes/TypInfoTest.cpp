/*
 * Tests the runtime type information layer. Classes publish properties, fields and methods with
 * VESSA_PUBLISHED_CLASS inside the class body and VESSA_PUBLISHED after it. The tests then look
 * these up by name ignoring case, list them, and read or write through the registered getter and
 * setter pointers. The sample classes cover string, integer, enum, class, event, reference, binary
 * and 16-bit integer properties, read-only properties, and a descendant that reuses an ancestor's
 * property name. The tests check list order and hiding, type checks when fields and references are
 * assigned, named ordinal values, default-value storage, and binding a published method to an
 * event.
 */
#include <gtest/gtest.h>

#include "platform/classes/Component.h"
#include "platform/classes/Persistent.h"
#include "platform/classes/TypInfo.h"
#include "platform/graphics/Color.h"

namespace vessa {
namespace {

enum class TColour { Red, Green };

}  // namespace

// The specialisation sits in vessa itself, outside the anonymous namespace, because an explicit
// specialisation must be declared in a namespace that encloses the template.
template <>
struct TEnumTraits<TColour> {
  // Names are indexed by ordinal: Red, ordinal 0, is "clRed", and Green, ordinal 1, is "clGreen",
  // which OrdinalName returns in ReadsAndWritesByName.
  static constexpr std::array<std::string_view, 2> Names{"clRed", "clGreen"};
};

namespace {

class TSample : public TPersistent {
  VESSA_PUBLISHED_CLASS(TSample, TPersistent)

 public:
  const std::string& Caption() const { return FCaption; }
  void SetCaption(std::string value) { FCaption = std::move(value); }
  int Width() const { return FWidth; }
  void SetWidth(int value) { FWidth = value; }
  TColour Colour() const { return FColour; }
  void SetColour(TColour value) { FColour = value; }
  // Always null and published with no setter, this gives the Class-kind filter in the first test a
  // read-only entry to find.
  TSample* Inner() const { return nullptr; }
  const TNotifyEvent& OnClick() const { return FOnClick; }
  void SetOnClick(TNotifyEvent event) { FOnClick = std::move(event); }
  void Clicked(TObject*) { ++FClicks; }

  // Public so the event test can read how many times Clicked ran after the binding.
  int FClicks = 0;

 private:
  std::string FCaption;
  int FWidth = 0;
  TColour FColour = TColour::Red;
  TNotifyEvent FOnClick;
};

class TSampleChild : public TSample {
  VESSA_PUBLISHED_CLASS(TSampleChild, TSample)

 public:
  const std::string& Hint() const { return FHint; }
  void SetHint(std::string value) { FHint = std::move(value); }
  // Published with only a getter, so writing it raises EPropertyError. Its name is also a prefix
  // of "Caption", which exercises the prefix-first ordering.
  const std::string& Cap() const { return FHint; }

 private:
  std::string FHint;
};

}  // namespace

// clang-format off
VESSA_PUBLISHED(TSample,
  Property("Caption", &Self::Caption, &Self::SetCaption),
  Property("Width", &Self::Width, &Self::SetWidth).DefaultValue(0),
  Property("Colour", &Self::Colour, &Self::SetColour),
  Property("Inner", &Self::Inner),
  Property("OnClick", &Self::OnClick, &Self::SetOnClick),
  Method("Clicked", &Self::Clicked))
// clang-format on

// clang-format off
VESSA_PUBLISHED(TSampleChild,
  Property("Hint", &Self::Hint, &Self::SetHint),
  Property("Cap", &Self::Cap))
// clang-format on

namespace {

// Names chosen for the order rule: case differs, and names begin one another.
class TOrderBase : public TPersistent {
  VESSA_PUBLISHED_CLASS(TOrderBase, TPersistent)

 public:
  // One getter serves several published names, so only the names differ between those entries.
  int Value() const { return 0; }
  std::string Text() const { return "base"; }
};

class TOrderChild : public TOrderBase {
  VESSA_PUBLISHED_CLASS(TOrderChild, TOrderBase)

 public:
  // Redeclares Text and is published as "TEXT". Reading through the child's entry must therefore
  // return "child", not "base".
  std::string Text() const { return "child"; }
};

// A form class with a component field, a reference, binary data and a named integer.
class TFieldForm : public TComponent {
  VESSA_PUBLISHED_CLASS(TFieldForm, TComponent)

 public:
  using TComponent::TComponent;
  TFieldForm* Link() const { return FLink; }
  void SetLink(TFieldForm* link) { FLink = link; }
  const TBytes& Data() const { return FData; }
  void SetData(TBytes data) { FData = std::move(data); }
  TColor Color() const { return FColor; }
  void SetColor(TColor color) { FColor = color; }
  // The 16-bit return type gives this property a MaxValue of INT16_MAX, and it has no named
  // values.
  std::int16_t Small() const { return 0; }

  // Public and published as a Field rather than a Property, so FindField's Set writes the member
  // directly.
  TFieldForm* Other = nullptr;

 private:
  TFieldForm* FLink = nullptr;
  TBytes FData;
  TColor FColor = clBlack;
};

}  // namespace

// clang-format off
VESSA_PUBLISHED(TOrderBase,
  Property("Zeta", &Self::Value),
  Property("alpha", &Self::Value),
  Property("Text", &Self::Text),
  Property("ALPHABET", &Self::Value),
  Property("Alp", &Self::Value))
// clang-format on

// clang-format off
VESSA_PUBLISHED(TOrderChild,
  Property("beta", &Self::Value),
  Property("TEXT", &Self::Text))
// clang-format on

// clang-format off
VESSA_PUBLISHED(TFieldForm,
  Property("Link", &Self::Link, &Self::SetLink),
  Property("Data", &Self::Data, &Self::SetData),
  Property("Color", &Self::Color, &Self::SetColor),
  Property("Small", &Self::Small),
  Field("Other", &Self::Other))
// clang-format on

namespace {

// Filtering on LString and Class drops Width, Colour and OnClick. The rest are sorted with a
// prefix first, so "Cap" comes before "Caption".
TEST(TypInfoTest, ListsInheritedPropertiesByNameWithPrefixFirst) {
  TSampleChild child;
  std::vector<std::string> names;
  for (const TPropInfo* p : GetPropList(child, {TTypeKind::LString, TTypeKind::Class})) {
    names.emplace_back(p->Name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Cap", "Caption", "Hint", "Inner"}));
}

std::vector<std::string> Names(const std::vector<const TPropInfo*>& list) {
  std::vector<std::string> names;
  for (const TPropInfo* p : list) names.emplace_back(p->Name);
  return names;
}

TEST(TypInfoTest, PropertyListIsSortedIgnoringAsciiCaseWithDescendantsHidingAncestors) {
  // Only ASCII case is ignored, so the prefixes order "Alp" < "alpha" < "ALPHABET". The child's
  // "TEXT" replaces the base's "Text", so that name appears once.
  const auto& sorted = GetPropList(TOrderChild::StaticClass());
  EXPECT_EQ(Names(sorted),
            (std::vector<std::string>{"Alp", "alpha", "ALPHABET", "beta", "TEXT", "Zeta"}));
  TOrderChild child;
  // Entry 4 is the child's TEXT, so the read goes through TOrderChild::Text.
  EXPECT_EQ(GetStrProp(child, *sorted[4]), "child");
  EXPECT_EQ(GetStrProp(child, *GetPropInfo(child, "text")), "child");

  // Declaration order, ancestors first; the descendant's Text takes the ancestor's place.
  const auto& declared = GetDeclaredPropList(TOrderChild::StaticClass());
  EXPECT_EQ(Names(declared),
            (std::vector<std::string>{"Zeta", "alpha", "TEXT", "ALPHABET", "Alp", "beta"}));
}

TEST(TypInfoTest, FieldsReferencesBinaryAndNamedIntegers) {
  TFieldForm form(nullptr);
  TFieldForm other(nullptr);
  TComponent plain(nullptr);
  // Field lookup ignores case, as property lookup does.
  const TFieldInfo* field = FindField(TFieldForm::StaticClass(), "OTHER");
  ASSERT_NE(field, nullptr);
  // FieldClass records the class of the declared field type, and Set checks each assigned object
  // against it.
  EXPECT_EQ(field->FieldClass, &TFieldForm::StaticClass());
  field->Set(form, &other);
  EXPECT_EQ(form.Other, &other);
  // A plain TComponent is not a TFieldForm, so the assignment raises EInvalidCast and Other keeps
  // &other.
  EXPECT_THROW(field->Set(form, &plain), EInvalidCast);
  EXPECT_EQ(FindField(TFieldForm::StaticClass(), "Missing"), nullptr);

  const TPropInfo& link = *GetPropInfo(form, "Link");
  SetObjectProp(form, link, &other);
  EXPECT_EQ(form.Link(), &other);
  EXPECT_THROW(SetObjectProp(form, link, &plain), EInvalidCast);
  // Data is a Binary property, not a class one, so assigning an object to it raises EPropertyError
  // instead of a cast error.
  EXPECT_THROW(SetObjectProp(form, *GetPropInfo(form, "Data"), &other), EPropertyError);

  const TPropInfo& data = *GetPropInfo(form, "Data");
  EXPECT_EQ(data.Kind, TTypeKind::Binary);
  SetBytesProp(form, data, TBytes{1, 2, 3});
  EXPECT_EQ(GetBytesProp(form, data), (TBytes{1, 2, 3}));

  const TPropInfo& color = *GetPropInfo(form, "Color");
  // TColor is reported as Integer. Known values map to names, unnamed ones such as 0x123456 give
  // an empty name, and name lookup ignores case.
  EXPECT_EQ(color.Kind, TTypeKind::Integer);
  EXPECT_EQ(OrdinalName(color, static_cast<std::int32_t>(clAppWorkSpace)), "clAppWorkSpace");
  EXPECT_EQ(OrdinalName(color, 0x123456), "");
  EXPECT_EQ(OrdinalFromName(color, "CLNAVY"), static_cast<std::int32_t>(clNavy));
  EXPECT_EQ(color.MinValue, INT32_MIN);
  const TPropInfo& small = *GetPropInfo(form, "Small");
  EXPECT_EQ(small.MaxValue, INT16_MAX);
  // Small has no value names, so even a valid colour name gives nullopt.
  EXPECT_EQ(OrdinalFromName(small, "clNavy"), std::nullopt);
}

TEST(TypInfoTest, ReadsAndWritesByName) {
  TSampleChild child;
  const TPropInfo* caption = GetPropInfo(child, "CAPTION");
  ASSERT_NE(caption, nullptr);
  SetStrProp(child, *caption, "Hello");
  EXPECT_EQ(child.Caption(), "Hello");
  const TPropInfo* colour = GetPropInfo(child, "colour");
  // The ordinal 1 goes through SetColour as TColour::Green.
  SetOrdProp(child, *colour, 1);
  EXPECT_EQ(child.Colour(), TColour::Green);
  EXPECT_EQ(OrdinalName(*colour, 1), "clGreen");
  EXPECT_EQ(GetPropInfo(child, "Missing"), nullptr);
  EXPECT_THROW(SetStrProp(child, *GetPropInfo(child, "Cap"), "x"), EPropertyError);
  // Width holds 0, which equals its DefaultValue(0), so it is reported as not stored.
  EXPECT_FALSE(IsStoredProp(child, *GetPropInfo(child, "Width")));
}

TEST(TypInfoTest, BindsPublishedMethodToEvent) {
  TSample sample;
  // The lookup on TSampleChild's class, with a lowercase name, still finds Clicked, which TSample
  // declares.
  const TMethodInfo* method = FindMethod(TSampleChild::StaticClass(), "clicked");
  ASSERT_NE(method, nullptr);
  // Binding sets OnClick to call Clicked on &sample, and GetMethodProp then reports the same
  // TMethodInfo back.
  SetMethodProp(sample, *GetPropInfo(sample, "OnClick"), &sample, *method);
  sample.OnClick()(&sample);
  EXPECT_EQ(sample.FClicks, 1);
  EXPECT_EQ(GetMethodProp(sample, *GetPropInfo(sample, "OnClick")).Info, method);
}

}  // namespace
}  // namespace vessa
