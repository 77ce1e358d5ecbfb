#include "platform/classes/TypInfo.h"

#include <gtest/gtest.h>

#include "platform/classes/Persistent.h"

namespace vessa {
namespace {

enum class TColour { Red, Green };

}  // namespace

template <>
struct TEnumTraits<TColour> {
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
  TSample* Inner() const { return nullptr; }
  const TNotifyEvent& OnClick() const { return FOnClick; }
  void SetOnClick(TNotifyEvent event) { FOnClick = std::move(event); }
  void Clicked(TObject*) { ++FClicks; }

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
  const std::string& Cap() const { return FHint; }

private:
  std::string FHint;
};

}  // namespace

VESSA_PUBLISHED(TSample,
  Property("Caption", &Self::Caption, &Self::SetCaption),
  Property("Width", &Self::Width, &Self::SetWidth).DefaultValue(0),
  Property("Colour", &Self::Colour, &Self::SetColour),
  Property("Inner", &Self::Inner),
  Property("OnClick", &Self::OnClick, &Self::SetOnClick),
  Method("Clicked", &Self::Clicked))

VESSA_PUBLISHED(TSampleChild,
  Property("Hint", &Self::Hint, &Self::SetHint),
  Property("Cap", &Self::Cap))

namespace {

TEST(TypInfoTest, ListsInheritedPropertiesByNameWithPrefixFirst) {
  TSampleChild child;
  std::vector<std::string> names;
  for (const TPropInfo* p : GetPropList(child, {TTypeKind::LString, TTypeKind::Class})) {
    names.emplace_back(p->Name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Cap", "Caption", "Hint", "Inner"}));
}

TEST(TypInfoTest, ReadsAndWritesByName) {
  TSampleChild child;
  const TPropInfo* caption = GetPropInfo(child, "CAPTION");
  ASSERT_NE(caption, nullptr);
  SetStrProp(child, *caption, "Hello");
  EXPECT_EQ(child.Caption(), "Hello");
  const TPropInfo* colour = GetPropInfo(child, "colour");
  SetOrdProp(child, *colour, 1);
  EXPECT_EQ(child.Colour(), TColour::Green);
  EXPECT_EQ(OrdinalName(*colour, 1), "clGreen");
  EXPECT_EQ(GetPropInfo(child, "Missing"), nullptr);
  EXPECT_THROW(SetStrProp(child, *GetPropInfo(child, "Cap"), "x"), EPropertyError);
  EXPECT_FALSE(IsStoredProp(child, *GetPropInfo(child, "Width")));
}

TEST(TypInfoTest, BindsPublishedMethodToEvent) {
  TSample sample;
  const TMethodInfo* method = FindMethod(TSampleChild::StaticClass(), "clicked");
  ASSERT_NE(method, nullptr);
  SetMethodProp(sample, *GetPropInfo(sample, "OnClick"), &sample, *method);
  sample.OnClick()(&sample);
  EXPECT_EQ(sample.FClicks, 1);
  EXPECT_EQ(GetMethodProp(sample, *GetPropInfo(sample, "OnClick")).Info, method);
}

}  // namespace
}  // namespace vessa
