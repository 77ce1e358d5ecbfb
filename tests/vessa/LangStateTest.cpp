/*
 * Tests the module state that all localisers share: the current language name, whether a language
 * was set, the language directory, the registry of localisers, the shared language file, and the
 * default property and string-list names. The fixture starts the module; SetUpForm adds a form
 * whose localiser logs each BeforeTrans to EventLog, so a test can see which localisers translated
 * and with which name. The tests drive SetLanguage, GetLangStr, and FinishVessaModule and
 * StartVessaModule, and check what each leaves set when it succeeds, fails or is repeated.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "langfile/LangFileEdit.h"
#include "tests/vessa/LocaliserFixture.h"
#include "vessa/LangState.h"
#include "vessa/Vessa.h"

namespace vessa::vessa_test {
namespace {

class LangStateTest : public LocaliserFixture {
 protected:
  // Form1 with the caption "Form1" and a localiser whose BeforeTrans logs the language.
  void SetUpForm() {
    // The form's caption matches the Form1 Caption entries the tests write, so a translation shows
    // as a changed caption.
    Form = NewForm("Form1");
    Form->SetCaption("Form1");
    Vessa = new TVessa(Form.get());
    Vessa->SetBeforeTrans(
        TTransEvent([](std::string lang) { EventLog().push_back("before " + lang); }));
  }

  TComponentPtr<TTestForm> Form;
  TVessa* Vessa = nullptr;  // owned by Form
};

TEST_F(LangStateTest, StartUpBuildsTheDefaultsAndRefusesASecondStart) {
  EXPECT_EQ(CurLangName, "English");
  EXPECT_FALSE(LangInitialized);
  EXPECT_FALSE(DesignMode);
  EXPECT_TRUE(LangDirPath.empty());
  EXPECT_TRUE(Instances->empty());
  EXPECT_EQ(SharedLangFile, nullptr);
  // The default property names, each stored with a leading "+".
  EXPECT_EQ(PropNamesList->Text(),
            "+Caption\r\n+DisplayLabel\r\n+Hint\r\n+Text\r\n+Header\r\n+ReportTitle\r\n");
  EXPECT_EQ(StrListNames->Text(), "Items\r\nLines\r\nValues\r\nHints\r\nSQL\r\n");
  ExpectRaises<EVessaModuleError>([] { StartVessaModule(); },
                                  "The localiser module is already started");
}

TEST_F(LangStateTest, LocaliserOutsideTheModuleIsRefused) {
  // Stops the module the fixture started, so creating a localiser must raise before the pointer
  // ever holds one.
  FinishVessaModule();
  ExpectRaises<EVessaModuleError>([] { TComponentPtr<TVessa> vessa(new TVessa(nullptr)); },
                                  "The localiser module is not started");
}

TEST_F(LangStateTest, FirstSetLanguageTranslatesEvenTheInitialNameAndARepeatDoesNothing) {
  WriteLangFile("english.lng", {.Texts = {{"Form1", "Caption", "Hello"}}});
  SetUpForm();

  // The first call translates even though "English" is already the current name.
  SetLanguage("English");
  EXPECT_EQ(Form->Caption(), "Hello");
  EXPECT_TRUE(LangInitialized);

  // A repeat with the same name does nothing: the changed caption stays and no event is logged.
  Form->SetCaption("changed");
  SetLanguage("English");
  EXPECT_EQ(Form->Caption(), "changed");

  // The comparison is case-sensitive: "english" reloads the same file and translates again.
  WriteLangFile("english.lng", {.Texts = {{"Form1", "Caption", "Hello again"}}});
  SetLanguage("english");
  EXPECT_EQ(Form->Caption(), "Hello again");
  EXPECT_EQ(CurLangName, "english");
  // Only the two passes that translated logged their BeforeTrans.
  EXPECT_EQ(EventLog(), (std::vector<std::string>{"before English", "before english"}));
}

TEST_F(LangStateTest, OnlyTheLngEndingAsWrittenIsDropped) {
  struct TCase {
    const char* Given;
    const char* Stored;
  };
  // Everything from the first lowercase ".lng" on is cut, wherever it stands: "a.lngb.lng" keeps
  // only "a", and ".LNG" stays as written.
  const TCase cases[] = {
      {"russian.lng", "russian"},
      {"russian.LNG", "russian.LNG"},
      {"ukrainian.lng.old", "ukrainian"},
      {"a.lngb.lng", "a"},
      {"german", "german"},
  };
  for (const TCase& c : cases) {
    SetLanguage(c.Given);
    EXPECT_EQ(CurLangName, c.Stored) << c.Given;
  }
}

TEST_F(LangStateTest, GetLangStrLoadsTheCurrentLanguageOnDemandWithItsLocale) {
  WriteLangFile("english.lng", {.Messages = {{21, "Really quit?"}}, .CurrencyString = "EUR"});

  // Loads english.lng on first use and applies its locale block, so the currency string becomes
  // "EUR".
  EXPECT_EQ(GetLangStr(21), "Really quit?");
  EXPECT_EQ(FormatSettings.CurrencyString, "EUR");
  // An identifier the file lacks, and 0, both give an empty string.
  EXPECT_EQ(GetLangStr(22), "");
  EXPECT_EQ(GetLangStr(0), "");
  // Asking for a message sets no language.
  EXPECT_FALSE(LangInitialized);
  EXPECT_EQ(CurLangName, "English");
}

TEST_F(LangStateTest, LanguageWithoutAFileIsCreatedEmptyAndKeepsTheSettings) {
  WriteLangFile("english.lng", {.Texts = {{"Form1", "Caption", "Hello"}}});
  SetUpForm();
  SetLanguage("English");
  FormatSettings.CurrencyString = "kept";

  // The file is created empty, no locale is applied, and no texts are translated, so the caption
  // keeps "Hello".
  SetLanguage("german");
  EXPECT_TRUE(std::filesystem::exists("german.lng"));
  EXPECT_EQ(std::filesystem::file_size("german.lng"), 0u);
  EXPECT_TRUE(SharedLangFile->IsNew());
  EXPECT_EQ(FormatSettings.CurrencyString, "kept");
  EXPECT_EQ(Form->Caption(), "Hello");
  EXPECT_EQ(GetLangStr(21), "");
  EXPECT_EQ(CurLangName, "german");
}

TEST_F(LangStateTest, FileThatFailsToLoadLeavesTheNameSetAndIsLoadedAgainOnNextUse) {
  WriteLangFile("english.lng", {.Texts = {{"Form1", "Caption", "Hello"}}});
  WriteLangFile("russian.lng", {.Texts = {{"Form1", "Caption", "Privet"}}});
  SetUpForm();
  SetLanguage("English");
  EventLog().clear();
  // Corrupts the file only after its good version was written, so the failure comes from loading
  // it.
  WriteBrokenFile("russian.lng");

  ExpectRaises<Exception>([] { SetLanguage("russian"); },
                          "Not a language file or old version (1.1)");
  // The name is set and the shared file dropped even though the load failed, and no localiser is
  // told of a change.
  EXPECT_EQ(CurLangName, "russian");
  EXPECT_EQ(SharedLangFile, nullptr);
  EXPECT_TRUE(LangInitialized);
  EXPECT_TRUE(EventLog().empty());
  EXPECT_EQ(Form->Caption(), "Hello");

  // The next use tries to load the broken file again, and once the file is good, it loads.
  ExpectRaises<Exception>([] { GetLangStr(21); }, "Not a language file or old version (1.1)");
  WriteLangFile("russian.lng", {.Messages = {{21, "Vyiti?"}}});
  EXPECT_EQ(GetLangStr(21), "Vyiti?");
}

TEST_F(LangStateTest, FirstLanguageThatFailsLeavesNoLanguageSet) {
  WriteBrokenFile("english.lng");
  SetUpForm();

  ExpectRaises<Exception>([] { SetLanguage("English"); },
                          "Not a language file or old version (1.1)");
  // With no language ever set before, a failed first load leaves none set.
  EXPECT_FALSE(LangInitialized);
  EXPECT_TRUE(EventLog().empty());
}

TEST_F(LangStateTest, ErrorWhileOneLocaliserTranslatesStopsThePass) {
  SetUpForm();
  Vessa->SetBeforeTrans(TTransEvent([](std::string) { throw Exception("Handler failed"); }));
  bool afterCalled = false;
  Vessa->SetAfterTrans(TTransEvent([&](std::string) { afterCalled = true; }));
  auto second = NewForm("Form2");
  (new TVessa(second.get()))->SetBeforeTrans(TTransEvent([](std::string lang) {
    EventLog().push_back("second " + lang);
  }));

  // The first handler's exception ends the pass: its AfterTrans is not called, the second
  // localiser is not reached, and no language counts as set.
  ExpectRaises<Exception>([] { SetLanguage("English"); }, "Handler failed");
  EXPECT_FALSE(afterCalled);
  EXPECT_TRUE(EventLog().empty());
  EXPECT_FALSE(LangInitialized);
  EXPECT_EQ(CurLangName, "English");
}

TEST_F(LangStateTest, HandlerThatFreesALaterLocaliserEndsThePassAtTheListsEnd) {
  SetUpForm();
  auto second = NewForm("Form2");
  auto* doomed = new TVessa(second.get());
  doomed->SetBeforeTrans(TTransEvent([](std::string) { EventLog().push_back("doomed"); }));
  // The handler frees the second form's localiser during the pass, which must then end without
  // calling it.
  Vessa->SetBeforeTrans(TTransEvent([&](std::string) { doomed->Free(); }));

  SetLanguage("English");
  EXPECT_TRUE(EventLog().empty());
  EXPECT_EQ(Instances->size(), 1u);
  EXPECT_TRUE(LangInitialized);
}

TEST_F(LangStateTest, DestroyedFormLeavesTheRegistryAndTheSharedFileStays) {
  WriteLangFile("russian.lng", {.Texts = {{"Form1", "Caption", "Privet"}}});
  SetUpForm();
  auto second = NewForm("Form2");
  (new TVessa(second.get()))->SetBeforeTrans(TTransEvent([](std::string lang) {
    EventLog().push_back("second " + lang);
  }));
  SetLanguage("English");
  const TvLangFile* shared = SharedLangFile.get();
  EventLog().clear();

  // Destroying the second form removes its localiser from the registry and leaves the loaded file
  // in place.
  second.reset();
  EXPECT_EQ(*Instances, std::vector<TvLocaliser*>{Vessa});
  EXPECT_EQ(SharedLangFile.get(), shared);

  SetLanguage("russian");
  // Only the remaining localiser translates.
  EXPECT_EQ(EventLog(), std::vector<std::string>{"before russian"});
  EXPECT_EQ(Form->Caption(), "Privet");
}

TEST_F(LangStateTest, ShutDownFreesEveryLocaliserStillRegisteredThenTheListsAndTheFile) {
  auto form = NewForm("Form1");
  // Two localisers owned by the form and one owned by nothing, all three registered.
  new TCountedVessa(form.get());
  new TCountedVessa(form.get());
  new TCountedVessa(nullptr);
  // Counts only what the shutdown destroys.
  TCountedVessa::Destroyed = 0;
  // Loads the shared file, so the shutdown must free it too.
  GetLangStr(1);

  FinishVessaModule();
  EXPECT_EQ(TCountedVessa::Destroyed, 3);
  // The form is left without its localisers.
  EXPECT_EQ(form->ComponentCount(), 0);
  EXPECT_FALSE(VessaModuleStarted());
  EXPECT_EQ(Instances, nullptr);
  EXPECT_EQ(PropNamesList, nullptr);
  EXPECT_EQ(StrListNames, nullptr);
  EXPECT_EQ(SharedLangFile, nullptr);
}

// Localisers on a form in the designer whose shared file is the read-only kind: the removal
// walk of each, when it is freed, raises "Invalid class typecast".
class ShutDownErrorTest : public LangStateTest {
 protected:
  void SetUpFailingLocalisers() {
    // Loads the shared file before the form is put into design mode, so the localisers on it meet
    // that file when they are freed.
    GetLangStr(1);
    Form = NewForm("Form1");
    Form->SetDesigning(true);
    new TCountedVessa(Form.get());
    new TCountedVessa(Form.get());
    new TCountedVessa(nullptr);
    TCountedVessa::Destroyed = 0;
  }
};

TEST_F(ShutDownErrorTest, FreesEverythingThenRaisesTheFirstError) {
  SetUpFailingLocalisers();

  // Every localiser is still freed and the state cleared before the first error is raised.
  ExpectRaises<EInvalidCast>([] { FinishVessaModule(); }, "Invalid class typecast");
  EXPECT_EQ(TCountedVessa::Destroyed, 3);
  EXPECT_EQ(Form->ComponentCount(), 0);
  EXPECT_FALSE(VessaModuleStarted());
  EXPECT_EQ(PropNamesList, nullptr);
  EXPECT_EQ(StrListNames, nullptr);
  EXPECT_EQ(SharedLangFile, nullptr);
}

TEST_F(ShutDownErrorTest, ModuleScopeShowsTheErrorInsteadOfLettingItEscape) {
  // Stops the fixture's module so the scope starts its own.
  FinishVessaModule();
  // Kept in an optional, so reset runs the scope's destructor at a chosen point.
  std::optional<TVessaModuleScope> scope(std::in_place);
  SetUpFailingLocalisers();

  // The error is written to stderr instead of leaving the destructor.
  testing::internal::CaptureStderr();
  scope.reset();
  const std::string shown = testing::internal::GetCapturedStderr();
  EXPECT_NE(shown.find("Invalid class typecast"), std::string::npos) << shown;
  EXPECT_EQ(TCountedVessa::Destroyed, 3);
  EXPECT_FALSE(VessaModuleStarted());
}

TEST_F(LangStateTest, ModuleStartedAgainBeginsLikeANewProcess) {
  SetLanguage("russian");
  LangDirPath = "langs";
  // Changes made before the restart must not carry over: the default list is rebuilt with its six
  // names.
  PropNamesList->Clear();
  FinishVessaModule();

  StartVessaModule();
  EXPECT_EQ(CurLangName, "English");
  EXPECT_FALSE(LangInitialized);
  EXPECT_TRUE(LangDirPath.empty());
  EXPECT_EQ(PropNamesList->Count(), 6);
}

}  // namespace
}  // namespace vessa::vessa_test
