#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/demo/DemoFixture.h"
#include "vessa/LangState.h"

namespace vessa::demo_test {
namespace {

class AboutBoxTest : public DemoFixture {
 protected:
  // Opens the About box from the Help item; `inside` runs while it is open, then OK closes it.
  void WithAboutBox(const std::function<void()>& inside) {
    Backend.Queue(inside);
    Backend.Queue([this] { Backend.Click(*AboutBox->OKButton); });
    Backend.Click(*Form1->Help1);
  }
  void Pick(const char* language) {
    Backend.Pick(*AboutBox->ComboBox1, AboutBox->ComboBox1->Items()->IndexOf(language));
  }
};

TEST_F(AboutBoxTest, APickedLanguageTranslatesTheMainFormAtOnceAndMovesTheCheckMarks) {
  CopyLanguages();
  StartShown();

  WithAboutBox([this] {
    EXPECT_EQ(Backend.ModalForm(), AboutBox);
    Pick("ukrainian");
    // The pick has translated both forms and moved the check marks while the box is open.
    ExpectFormsShow("ukrainian");
    EXPECT_EQ(CheckMarks(), "- - X");
  });

  EXPECT_EQ(CurLangName, "ukrainian");
  EXPECT_EQ(AboutBox->ComboBox1->Text(), "ukrainian");
  EXPECT_FALSE(AboutBox->Visible());
  EXPECT_EQ(Backend.ModalForm(), nullptr);
}

TEST_F(AboutBoxTest, KeepsItsOwnSelectionWhenTheMainFormChangesTheLanguage) {
  CopyLanguages();
  StartShown();

  Backend.Click(*Form1->miRussian);
  WithAboutBox([] { EXPECT_EQ(AboutBox->ComboBox1->Text(), "english"); });

  WithAboutBox([this] { Pick("ukrainian"); });
  Backend.Click(*Form1->miEnglish);
  // Closed by its close box this time: Help returns the same way.
  Backend.Queue([] { EXPECT_EQ(AboutBox->ComboBox1->Text(), "ukrainian"); });
  Backend.Queue([this] { Backend.CloseBox(*AboutBox); });
  Backend.Click(*Form1->Help1);

  EXPECT_FALSE(AboutBox->Visible());
  EXPECT_EQ(CheckMarks(), "X - -");
  EXPECT_TRUE(Backend.Errors().empty());
}

TEST_F(AboutBoxTest, ALanguageWithoutAMenuItemLeavesNoItemChecked) {
  CopyLanguages();
  std::ofstream("german.lng").close();  // a new, empty language
  Start();
  EXPECT_EQ(AboutBox->ComboBox1->Items()->Text(), "english\r\ngerman\r\nrussian\r\nukrainian\r\n");
  Demo->Run();

  WithAboutBox([this] { Pick("german"); });

  EXPECT_EQ(CurLangName, "german");
  EXPECT_EQ(CheckMarks(), "- - -");
  ExpectFormsShow("english");
}

TEST_F(AboutBoxTest, AFileNamedEnglishLngIsListedAsEnglishAndChecksEnglish) {
  CopyLanguageAs("english", "English.lng");
  CopyLanguages({"russian", "ukrainian"});
  Start();
  // The stored "English" loaded English.lng itself: no empty english.lng joined the list.
  EXPECT_EQ(AboutBox->ComboBox1->Items()->Text(), "English\r\nrussian\r\nukrainian\r\n");
  EXPECT_EQ(AboutBox->ComboBox1->Text(), "English");
  Demo->Run();
  Backend.Click(*Form1->miRussian);

  WithAboutBox([this] { Pick("English"); });

  EXPECT_EQ(CurLangName, "English");
  EXPECT_EQ(CheckMarks(), "X - -");
  ExpectFormsShow("english");
  const auto english = ReadBuiltLangFile("english");
  EXPECT_EQ(GetLangStr(kExitQuestionIdent),
            english->Idents(english->FindIdent(kExitQuestionIdent)).Str);
  EXPECT_FALSE(std::filesystem::exists(WorkDir() / "english.lng"));
}

}  // namespace
}  // namespace vessa::demo_test
