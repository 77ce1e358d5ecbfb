/*
 * Checks how the localiser translates forms loaded from text, through the shared state
 * LangInitialized, CurLangName and LangDirPath. The fixture writes english.lng and russian.lng
 * before each test, and a test may overwrite either. A test loads forms built from one template,
 * or builds them in code, then changes or sets the language. It then checks captions, the event
 * log and the shared settings. Other tests cover a damaged file, two localisers on one form, the
 * shared PropNames list, stored property order and design mode.
 */
#include <gtest/gtest.h>

#include "langfile/LangFileEdit.h"
#include "platform/controls/Label.h"
#include "platform/designer/FormDesigner.h"
#include "platform/formstore/FormReader.h"
#include "tests/vessa/LocaliserFixture.h"
#include "vessa/LangState.h"
#include "vessa/Vessa.h"

namespace vessa::vessa_test {
namespace {

// A form whose localiser stands between two labels: what is read before the localiser's
// LangFileName is there to be translated when the language is set, what follows is not.
constexpr std::string_view kFormTemplate = R"(object FORM: TTestForm
  Caption = "FORM"
  object Label1: TLabel
    Caption = "Label1"
  end
  object Vessa1: TVessa
    LangDir = "DIR"
    LangFileName = "English"
    BeforeTrans = VessaBeforeTrans
    AfterTrans = VessaAfterTrans
  end
  object Label2: TLabel
    Caption = "Label2"
  end
end
)";

// Fills the template's placeholders: "FORM" first, then "DIR". Each search resumes after the
// inserted value, so a value that holds its own placeholder is not replaced again.
// FormText("Form1", "langs") turns both "FORM" occurrences into "Form1" and the one "DIR" into
// "langs"; the case-sensitive search leaves "TTestForm" alone.
std::string FormText(const std::string& name, const std::string& langDir) {
  std::string text(kFormTemplate);
  for (const auto& [placeholder, value] : {std::pair{"FORM", name}, std::pair{"DIR", langDir}}) {
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size())) {
      text.replace(at, std::string_view(placeholder).size(), value);
    }
  }
  return text;
}

// Six texts, three for each of Form1 and Form2. Texts("Russian") gives Form2 the Caption "Russian
// Form2", and its labels "Russian first" and "Russian second".
TLangContent Texts(const std::string& prefix) {
  TLangContent content;
  for (const char* form : {"Form1", "Form2"}) {
    content.Texts.push_back({form, "Caption", prefix + " " + form});
    content.Texts.push_back({form, "Label1.Caption", prefix + " first"});
    content.Texts.push_back({form, "Label2.Caption", prefix + " second"});
  }
  return content;
}

class VessaTest : public LocaliserFixture {
 protected:
  VessaTest() {
    WriteLangFile("english.lng", Texts("English"));
    WriteLangFile("russian.lng", Texts("Russian"));
  }

  static TVessa* LocaliserOf(TComponent& form) { return As<TVessa>(form.FindComponent("Vessa1")); }
  static std::string CaptionOf(TComponent& form, std::string_view label) {
    return As<TLabel>(form.FindComponent(label))->Caption();
  }
};

TEST_F(VessaTest, FirstFormLoadedSetsTheLanguageAndTranslatesWhatWasReadBeforeIt) {
  auto form = LoadForm(FormText("Form1", "langs"));

  EXPECT_TRUE(LangInitialized);
  EXPECT_EQ(CurLangName, "English");
  EXPECT_EQ(LangDirPath, "langs");
  EXPECT_EQ(form->Caption(), "English Form1");
  EXPECT_EQ(CaptionOf(*form, "Label1"), "English first");
  // Label2 is read after Vessa1's LangFileName, so it keeps its stored caption.
  EXPECT_EQ(CaptionOf(*form, "Label2"), "Label2");
  // The handlers are read after LangFileName, so they were not bound yet.
  EXPECT_TRUE(EventLog().empty());
}

TEST_F(VessaTest, FormLoadedLaterTranslatesOnlyItselfIntoTheCurrentLanguage) {
  auto form1 = LoadForm(FormText("Form1", "langs"));
  SetLanguage("russian");
  form1->SetCaption("untouched");
  EventLog().clear();

  // This form stores the directory "other" and the language "English", yet the checks below show
  // it follows the current language, and LangDirPath keeps the first form's "langs".
  auto form2 = LoadForm(FormText("Form2", "other"));
  EXPECT_EQ(form2->Caption(), "Russian Form2");
  EXPECT_EQ(CaptionOf(*form2, "Label1"), "Russian first");
  // The caption set by hand survives, so loading Form2 translated Form2 alone.
  EXPECT_EQ(form1->Caption(), "untouched");
  // No handler fired while Form2 loaded, since its handlers are read after LangFileName.
  EXPECT_TRUE(EventLog().empty());
  EXPECT_EQ(CurLangName, "russian");
  EXPECT_EQ(LangDirPath, "langs");
  EXPECT_EQ(LocaliserOf(*form2)->LangFileName(), "russian");
}

TEST_F(VessaTest, LanguageChangeTranslatesEveryFormInCreationOrderWithEachEventOnce) {
  auto form1 = LoadForm(FormText("Form1", ""));
  auto form2 = LoadForm(FormText("Form2", ""));
  EventLog().clear();

  // Set through Form2's localiser, but Form1 is still translated first, in creation order.
  LocaliserOf(*form2)->SetLangFileName("russian");
  EXPECT_EQ(EventLog(), (std::vector<std::string>{"Form1 before russian", "Form1 after russian",
                                                  "Form2 before russian", "Form2 after russian"}));
  EXPECT_EQ(form1->Caption(), "Russian Form1");
  EXPECT_EQ(form2->Caption(), "Russian Form2");
  EXPECT_EQ(CaptionOf(*form1, "Label2"), "Russian second");
  EXPECT_EQ(LocaliserOf(*form1)->LangFileName(), "russian");
}

TEST_F(VessaTest, FirstFormWithAFileThatIsNoLanguageFileFailsToLoad) {
  WriteBrokenFile("english.lng");
  ExpectRaises<EReadError>(
      [&] { LoadForm(FormText("Form1", "")); },
      "Error reading Vessa1.LangFileName: Not a language file or old version (1.1)");
  EXPECT_FALSE(LangInitialized);
  // The failed load leaves no localiser instance behind.
  EXPECT_TRUE(Instances->empty());
}

TEST_F(VessaTest, FormWithTwoLocalisersIsTranslatedByEachAndNeitherWalksTheOther) {
  TLangContent russian = Texts("Russian");
  russian.Texts.push_back({"Form1", "Vessa2.LangFileName", "german"});
  WriteLangFile("russian.lng", russian);
  // Makes LangFileName a translated property, so that russian.lng's "german" entry for Vessa2 is
  // offered during the walk.
  PropNamesList->Add("+LangFileName");
  auto form = NewForm("Form1");
  for (const char* name : {"Vessa1", "Vessa2"}) {
    auto* vessa = new TVessa(form.get());
    vessa->SetName(name);
    vessa->SetBeforeTrans(TTransEvent(
        [name](std::string lang) { EventLog().push_back(std::string(name) + " " + lang); }));
  }

  SetLanguage("russian");
  EXPECT_EQ(EventLog(), (std::vector<std::string>{"Vessa1 russian", "Vessa2 russian"}));
  EXPECT_EQ(form->Caption(), "Russian Form1");
  // The "german" entry did not start a second language change.
  EXPECT_EQ(CurLangName, "russian");
}

TEST_F(VessaTest, LocaliserWithoutOwnerOnlyFiresItsEvents) {
  TComponentPtr<TVessa> vessa(new TVessa(nullptr));
  vessa->SetBeforeTrans(
      TTransEvent([](std::string lang) { EventLog().push_back("before " + lang); }));
  vessa->SetAfterTrans(
      TTransEvent([](std::string lang) { EventLog().push_back("after " + lang); }));

  vessa->Translate();
  // With no owner there is no form to translate; the events still get "English", though this test
  // loaded no file.
  EXPECT_EQ(EventLog(), (std::vector<std::string>{"before English", "after English"}));
}

TEST_F(VessaTest, PropNamesIsTheSharedListAndOnlyALongerListReplacesIt) {
  auto form = NewForm("Form1");
  auto* vessa1 = new TVessa(form.get());
  auto* vessa2 = new TVessa(form.get());
  EXPECT_EQ(vessa1->PropNames(), PropNamesList.get());

  const std::string defaults = PropNamesList->Text();
  struct TCase {
    int Count;
    bool Replaces;
  };
  // Seen through vessa2: lists of 5 and 6 names leave the shared list as it was, and a list of 7
  // replaces it.
  for (const TCase c : {TCase{5, false}, TCase{6, false}, TCase{7, true}}) {
    TStringList names;
    // Adds the names in descending order, "+Name5" down to "+Name1" for a count of 5.
    for (int i = c.Count; i > 0; --i) names.Add("+Name" + std::to_string(i));
    vessa1->SetPropNames(&names);
    // Streaming the count names the failing case.
    EXPECT_EQ(vessa2->PropNames()->Text(), c.Replaces ? names.Text() : defaults) << c.Count;
  }
}

TEST_F(VessaTest, PublishedPropertiesAreStoredInOrderWithoutPropNames) {
  // A form that carries a localiser is written in the designer: at run time the localiser's
  // stored test refuses, having no editable language file to capture into.
  TFormDesigner designer(FormText("Form1", "langs"), "form1.vfm");
  const std::string stored = designer.Write();
  const std::size_t langDir = stored.find("LangDir = \"langs\"");
  const std::size_t langFileName = stored.find("LangFileName = \"English\"");
  const std::size_t before = stored.find("BeforeTrans = VessaBeforeTrans");
  const std::size_t after = stored.find("AfterTrans = VessaAfterTrans");
  // Only the last position needs the assert: npos is the largest size_t, so a missing earlier key
  // fails the EXPECT_LT that follows it.
  ASSERT_NE(after, std::string::npos) << stored;
  EXPECT_LT(langDir, langFileName);
  EXPECT_LT(langFileName, before);
  EXPECT_LT(before, after);
  EXPECT_EQ(stored.find("PropNames"), std::string::npos);
}

TEST_F(VessaTest, LangDirOutsideLoadingSetsTheSharedDirectory) {
  auto form = LoadForm(FormText("Form1", "langs"));
  LocaliserOf(*form)->SetLangDir("other");
  EXPECT_EQ(LangDirPath, "other");
}

TEST_F(VessaTest, DesignModeFollowsTheLatestLocaliserAndGetLangFileLeavesTheSettings) {
  WriteLangFile("english.lng", {.CurrencyString = "EUR"});
  FormatSettings.CurrencyString = "USD";
  auto runtimeForm = NewForm("Form1");
  auto* runtime = new TVessa(runtimeForm.get());
  EXPECT_FALSE(DesignMode);
  // A run-time localiser's file is not the editable kind.
  EXPECT_FALSE(Is<TvLangFileEdit>(runtime->GetLangFile()));
  // Getting the file left the currency at "USD", though english.lng holds "EUR".
  EXPECT_EQ(FormatSettings.CurrencyString, "USD");

  auto designedForm = NewForm("Form2");
  designedForm->SetDesigning(true);
  new TVessa(designedForm.get());
  // The latest localiser, on a designing form, switches the whole process into design mode.
  EXPECT_TRUE(DesignMode);
  EXPECT_FALSE(Is<TvLangFileEdit>(runtime->GetLangFile()));  // an existing file stays
  SharedLangFile.reset();
  // Only once the shared file is dropped does the next GetLangFile build the editable kind.
  EXPECT_TRUE(Is<TvLangFileEdit>(runtime->GetLangFile()));
}

}  // namespace
}  // namespace vessa::vessa_test
