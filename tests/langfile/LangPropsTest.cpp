/*
 * Tests a two-level table that maps a component key and a property path to a 16-bit identifier.
 * Keys and paths are matched without regard to case and kept sorted the same way, and each key
 * keeps the spelling it was first added with. Find, Add and Delete share a remembered place
 * (CompIndex and PropIndex). Ident reads at that place, and Delete acts on it.
 */
#include <gtest/gtest.h>

#include "langfile/LangProps.h"
#include "platform/runtime/Concat.h"

namespace vessa {
namespace {

class LangPropsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Form1 is added before AboutBox, but AboutBox still sorts first, so Form1 ends up at
    // component index 1.
    FProps.Add("Form1", "Caption", 1);
    FProps.Add("Form1", "Button1.Caption", 2);
    FProps.Add("AboutBox", "Caption", 3);
  }
  TvLangProps FProps;
};

TEST_F(LangPropsTest, KeepsBothLevelsInOrder) {
  ASSERT_EQ(FProps.Comps().Count(), 2);
  EXPECT_EQ(FProps.Comps().Strings(0), "AboutBox");
  EXPECT_EQ(FProps.Comps().Strings(1), "Form1");
  EXPECT_EQ(FProps.PropList(1).Strings(0), "Button1.Caption");
  EXPECT_EQ(FProps.PropList(1).Strings(1), "Caption");
  EXPECT_THROW(FProps.PropList(2), EListError);
}

TEST_F(LangPropsTest, FindIgnoresCase) {
  struct Case {
    std::string Key;
    std::string Path;
    bool Found;
    int CompIndex;
    int PropIndex;
  };
  // A miss on the path still leaves CompIndex at the component that was found, with PropIndex at
  // -1. A miss on the key leaves both at -1.
  const Case cases[] = {
      {"Form1", "Button1.Caption", true, 1, 0},
      {"form1", "BUTTON1.CAPTION", true, 1, 0},
      {"FORM1", "caption", true, 1, 1},
      {"aboutbox", "Caption", true, 0, 0},
      {"Form1", "Missing", false, 1, -1},
      {"Form9", "Caption", false, -1, -1},
      {"", "", false, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Key + " " + c.Path);
    EXPECT_EQ(FProps.Find(c.Key, c.Path), c.Found);
    EXPECT_EQ(FProps.CompIndex(), c.CompIndex);
    EXPECT_EQ(FProps.PropIndex(), c.PropIndex);
  }
  ASSERT_TRUE(FProps.Find("form1", "caption"));
  EXPECT_EQ(FProps.Ident(), 1);
}

TEST_F(LangPropsTest, AddOfPresentPairReplacesIdentifierAndKeepsText) {
  // Add also moves the remembered place to the pair, so Ident reads 9 here without a Find.
  FProps.Add("FORM1", "CAPTION", 9);
  EXPECT_EQ(FProps.Comps().Count(), 2);
  EXPECT_EQ(FProps.Comps().Strings(1), "Form1");
  EXPECT_EQ(FProps.PropList(1).Count(), 2);
  EXPECT_EQ(FProps.PropList(1).Strings(1), "Caption");
  EXPECT_EQ(FProps.Ident(), 9);
}

TEST_F(LangPropsTest, IdentWithoutAPlaceRaises) {
  TvLangProps fresh;
  EXPECT_THROW(fresh.Ident(), Exception);
  // A missing key and a missing path give the same message.
  for (const auto& [key, path] : {std::pair{"Form9", "Caption"}, std::pair{"Form1", "Missing"}}) {
    FProps.Find(key, path);
    try {
      FProps.Ident();
      ADD_FAILURE() << key << " " << path;
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), "No such property");
    }
  }
}

TEST_F(LangPropsTest, DeleteActsOnTheRememberedPlace) {
  TvLangProps fresh;
  // With no remembered place, Delete does nothing. After a failed Find it also changes nothing.
  fresh.Delete();  // no place: nothing happens
  FProps.Find("Form9", "Caption");
  FProps.Delete();
  EXPECT_EQ(FProps.PropList(1).Count(), 2);

  ASSERT_TRUE(FProps.Find("AboutBox", "Caption"));
  // Deleting a component's last path keeps the component with an empty list. That is why the count
  // stays 2 and the failed Find still sets CompIndex to 0.
  FProps.Delete();
  ASSERT_EQ(FProps.Comps().Count(), 2);
  EXPECT_EQ(FProps.PropList(0).Count(), 0);
  EXPECT_FALSE(FProps.Find("AboutBox", "Caption"));
  EXPECT_EQ(FProps.CompIndex(), 0);
}

TEST_F(LangPropsTest, ClearThenWorksAsNew) {
  FProps.Clear();
  EXPECT_EQ(FProps.Comps().Count(), 0);
  EXPECT_EQ(FProps.CompIndex(), -1);
  EXPECT_EQ(FProps.PropIndex(), -1);
  EXPECT_FALSE(FProps.Find("Form1", "Caption"));
  FProps.Add("Form1", "Caption", 4);
  ASSERT_TRUE(FProps.Find("form1", "caption"));
  EXPECT_EQ(FProps.Ident(), 4);
}

TEST(LangPropsOrderTest, KeysAndPathsArrivingInAnyOrderAreSorted) {
  TvLangProps props;
  const char* keys[] = {"Zeta", "alpha", "Мир", "Beta", "ALPHA", "мир"};
  // Each key i gets path P(5-i) and identifier i. So "ALPHA" (i=4) joins "alpha" as P1 beside P4,
  // and "мир" (i=5) adds P0 with identifier 5 under "Мир". The Cyrillic key is matched without
  // case too, and sorts after the Latin keys.
  for (int i = 0; i < 6; ++i) {
    props.Add(keys[i], Concat({"P", std::to_string(5 - i)}), static_cast<std::uint16_t>(i));
  }
  ASSERT_EQ(props.Comps().Count(), 4);
  EXPECT_EQ(props.Comps().Strings(0), "alpha");
  EXPECT_EQ(props.Comps().Strings(1), "Beta");
  EXPECT_EQ(props.Comps().Strings(2), "Zeta");
  EXPECT_EQ(props.Comps().Strings(3), "Мир");
  EXPECT_EQ(props.PropList(0).Strings(0), "P1");
  EXPECT_EQ(props.PropList(0).Strings(1), "P4");
  EXPECT_EQ(props.PropList(3).Count(), 2);
  ASSERT_TRUE(props.Find("МИР", "p0"));
  EXPECT_EQ(props.Ident(), 5);
}

}  // namespace
}  // namespace vessa
