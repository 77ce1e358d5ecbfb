/*
 * Drives the demo's main form through the headless backend as a user would: language switches from
 * the menu and from the list box with Button1, the exit confirmation, and how dates, numbers and
 * amounts print per language. Each test copies built language files into the fixture's working
 * directory, starts the program shown, acts by Backend clicks, selections and queued dialog
 * answers, then checks CurLangName, the forms' texts through ExpectFormsShow, the menu check marks
 * and the backend's record of changes, dialogs and error boxes. Two parameterised suites cover
 * list-box lines against the files present and every pairing of close method and dialog answer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/FormatDateTime.h"
#include "platform/runtime/FormatNumber.h"
#include "tests/demo/DemoFixture.h"
#include "vessa/LangState.h"

namespace vessa::demo_test {
namespace {

namespace fs = std::filesystem;

class Form1Test : public DemoFixture {
 protected:
  // The form that `component` belongs to: the form itself or its owner.
  static const TComponent* FormOf(const TComponent* component) {
    // Only components owned directly by a form map to it; a component owned deeper maps to its own
    // owner, which matches neither form.
    return component == Form1 || component == AboutBox ? component : component->Owner();
  }
};

TEST_F(Form1Test, RussianFromTheMenuTranslatesBothFormsMainFormFirstAndMovesTheCheckMark) {
  CopyLanguages();
  StartShown();
  // Drops the changes recorded during start-up, so the order check below sees only the language
  // switch.
  Backend.ClearChanges();

  Backend.Click(*Form1->miRussian);

  EXPECT_EQ(CurLangName, "russian");
  ExpectFormsShow("russian");
  EXPECT_EQ(CheckMarks(), "- X -");
  const TFont& font = *Form1->Label1->Font();
  EXPECT_EQ(font.Name(), "DejaVu Serif");
  EXPECT_EQ(font.Size(), 12);
  EXPECT_EQ(font.Style(), TFontStyles{TFontStyle::fsItalic});
  EXPECT_EQ(font.Color(), clNavy);  // a language file carries no colour

  // Every change the main form saw, its check marks included, comes before the About box's.
  int lastOfForm1 = -1;
  // Both indices start at -1, meaning "not seen"; the ASSERT_GEs below require each form to have
  // at least one change.
  int firstOfAboutBox = -1;
  const auto& changes = Backend.Changes();
  for (int i = 0; i < static_cast<int>(changes.size()); ++i) {
    const TComponent* form = FormOf(changes[i].Component);
    if (form == Form1) lastOfForm1 = i;
    if (form == AboutBox && firstOfAboutBox < 0) firstOfAboutBox = i;
  }
  ASSERT_GE(lastOfForm1, 0);
  ASSERT_GE(firstOfAboutBox, 0);
  // For example, Form1 changes at 0 to 7 and AboutBox changes from 8 give 7 < 8; any main-form
  // change after the first About box change fails.
  EXPECT_LT(lastOfForm1, firstOfAboutBox);
}

TEST_F(Form1Test, EnglishAfterStartUpTranslatesAgainOnceThenDoesNothing) {
  CopyLanguages();
  StartShown();
  // The caption English gave at start-up, used as the expected value once the file is loaded
  // again.
  const std::string caption = Form1->Label1->Caption();

  // The menu's "english" differs from the stored "English", so the file is loaded again.
  Form1->Label1->SetCaption("changed");
  Backend.Click(*Form1->miEnglish);
  EXPECT_EQ(Form1->Label1->Caption(), caption);
  EXPECT_EQ(CurLangName, "english");

  Form1->Label1->SetCaption("changed");
  // Same name as the stored one now, so nothing is reloaded and the manual caption stays.
  Backend.Click(*Form1->miEnglish);
  EXPECT_EQ(Form1->Label1->Caption(), "changed");
  EXPECT_EQ(CheckMarks(), "X - -");
}

TEST_F(Form1Test, AMissingLanguageFileIsLeftEmptyChangesNoTextAndEmptiesTheQuestion) {
  CopyLanguages({"english", "ukrainian"});
  StartShown();

  Backend.Click(*Form1->miRussian);

  // The click leaves an empty russian.lng behind in the working directory.
  ASSERT_TRUE(fs::exists("russian.lng"));
  EXPECT_EQ(fs::file_size("russian.lng"), 0u);
  // The empty file offers no texts, so the forms keep the English ones while the check mark still
  // moves.
  ExpectFormsShow("english");
  EXPECT_EQ(CheckMarks(), "- X -");

  // No identifier 21: the question is empty and the buttons work as ever.
  Backend.Answer(TMsgDlgBtn::mbNo);
  // Each answer is queued before its click, so the question it opens takes it: first No, then Yes.
  Backend.Click(*Form1->Exit1);
  Backend.Answer(TMsgDlgBtn::mbYes);
  Backend.Click(*Form1->Exit1);
  ASSERT_EQ(Backend.Dialogs().size(), 2u);
  EXPECT_EQ(Backend.Dialogs()[0].Dialog.Text, "");
  EXPECT_EQ(Backend.Dialogs()[0].Result, TModalResult::mrNo);
  EXPECT_EQ(Backend.Dialogs()[1].Result, TModalResult::mrYes);
  // Only the second answer, Yes, ends the application.
  EXPECT_TRUE(Application().Terminated());
}

TEST_F(Form1Test, SwitchingLanguageChangesHowDatesNumbersAndAmountsPrint) {
  CopyLanguages();
  StartShown();
  // 3 March 2024 was a Sunday, so the long date brings the day name into the Russian and Ukrainian
  // results.
  const TDateTime sunday = EncodeDate(2024, 3, 3) + EncodeTime(14, 7, 0, 0);
  const auto printed = [&] {
    return FormatDateTime("dddddd | ddddd t", sunday) + " | " +
           FormatFloat("#,##0.00", 1234567.891) + " | " + FormatCurr("#,##0.00", -1234.5) + " | " +
           CurrToStrF(1234.5, TFloatFormat::Currency);
  };
  const std::string english = printed();
  Backend.Click(*Form1->miRussian);
  const std::string russian = printed();
  Backend.Click(*Form1->miUkrainian);
  const std::string ukrainian = printed();
  // Back to English; the final comparison shows English restores its own settings rather than
  // keeping the Ukrainian ones.
  Backend.Click(*Form1->miEnglish);

  // english.lng holds the framework's defaults; the others the locales ru_RU and uk_UA.
  EXPECT_EQ(english, "March 3, 2024 | 3/3/24 2:07 pm | 1,234,567.89 | -1,234.50 | 1,235");
  EXPECT_EQ(russian,
            "Воскресенье, 3 Март 2024 | 03.03.2024 14:07 | 1 234 567,89 | -1 234,50 | "
            "1 234,50 ₽");
  EXPECT_EQ(ukrainian,
            "неділя, 3 березень 2024 | 03.03.24 14:07 | 1 234 567,89 | -1 234,50 | "
            "1 234,50 грн.");
  EXPECT_EQ(printed(), english);
}

// ---- Set language ---------------------------------------------------------------------

struct TSetLanguageCase {
  // Test name, also shown by PrintTo.
  const char* Name;
  std::vector<const char*> Files;
  int Line;              // selected in the list box; -1 for none
  const char* Language;  // the language afterwards
  const char* Shown;     // the file whose texts the forms show
  const char* Marks;     // as CheckMarks gives them
  const char* Error;     // the error box, or null
};

// Lets gtest print a case by its name rather than as raw bytes.
void PrintTo(const TSetLanguageCase& c, std::ostream* out) { *out << c.Name; }

class SetLanguageTest : public DemoFixture,
                        public ::testing::WithParamInterface<TSetLanguageCase> {};

TEST_P(SetLanguageTest, TheSelectedLinePicksTheLanguageFileListedAtThatPlace) {
  const TSetLanguageCase& c = GetParam();
  // One CopyLanguages call per file, in the case's order.
  for (const char* file : c.Files) CopyLanguages({file});
  StartShown();

  Backend.Select(*Form1->ListBox1, c.Line);
  Backend.Click(*Form1->Button1);

  EXPECT_EQ(CurLangName, c.Language);
  ExpectFormsShow(c.Shown);
  EXPECT_EQ(CheckMarks(), c.Marks);
  std::vector<std::string> errors;
  for (const auto& box : Backend.Errors()) errors.push_back(box.Message);
  // No error expected unless the case names one; then exactly that one message.
  EXPECT_EQ(errors, c.Error ? std::vector<std::string>{c.Error} : std::vector<std::string>{});
  // The program goes on after an error: the user can still change the language.
  Backend.Click(*Form1->miRussian);
  // Whatever the outcome above, the menu can still switch to Russian.
  EXPECT_EQ(CheckMarks(), "- X -");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetLanguageTest,
    ::testing::Values(TSetLanguageCase{"EnglishLine",
                                       {"english", "russian", "ukrainian"},
                                       0,
                                       "english",
                                       "english",
                                       "X - -",
                                       nullptr},
                      TSetLanguageCase{"RussianLine",
                                       {"ukrainian", "russian", "english"},
                                       1,
                                       "russian",
                                       "russian",
                                       "- X -",
                                       nullptr},
                      TSetLanguageCase{"UkrainianLine",
                                       {"english", "russian", "ukrainian"},
                                       2,
                                       "ukrainian",
                                       "ukrainian",
                                       "- - X",
                                       nullptr},
                      // Without russian.lng the second file listed is ukrainian.lng.
                      TSetLanguageCase{"RussianLineWithoutRussianFile",
                                       {"english", "ukrainian"},
                                       1,
                                       "ukrainian",
                                       "ukrainian",
                                       "- - X",
                                       nullptr},
                      TSetLanguageCase{"UkrainianLineWithoutRussianFile",
                                       {"english", "ukrainian"},
                                       2,
                                       "English",
                                       "english",
                                       "X - -",
                                       "List index out of bounds"},
                      TSetLanguageCase{"NothingSelected",
                                       {"english", "russian", "ukrainian"},
                                       -1,
                                       "English",
                                       "english",
                                       "X - -",
                                       nullptr}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- The exit question ----------------------------------------------------------------

struct TExitCase {
  const char* Name;
  // Queues the user's reply to the dialog before the close is asked for.
  std::function<void(THeadlessBackend&)> Answer;
  // The modal result the backend records: Escape counts as No, the dialog's close box as Cancel.
  TModalResult Result;
  // Whether the application terminates and the main form hides.
  bool Closes;
};

void PrintTo(const TExitCase& c, std::ostream* out) { *out << c.Name; }

// Only Yes closes; No, Escape and the dialog's close box all keep the program running.
const TExitCase kExitCases[] = {
    {"Yes", [](THeadlessBackend& b) { b.Answer(TMsgDlgBtn::mbYes); }, TModalResult::mrYes, true},
    {"No", [](THeadlessBackend& b) { b.Answer(TMsgDlgBtn::mbNo); }, TModalResult::mrNo, false},
    {"Esc", [](THeadlessBackend& b) { b.Answer(TDialogKey::Escape); }, TModalResult::mrNo, false},
    {"CloseBox", [](THeadlessBackend& b) { b.Answer(TDialogKey::CloseBox); },
     TModalResult::mrCancel, false},
};

// How the user asks to close the main form.
struct TCloseWay {
  const char* Name;
  std::function<void(THeadlessBackend&)> Close;
};

void PrintTo(const TCloseWay& way, std::ostream* out) { *out << way.Name; }

// The Exit menu item and the window's own close box must both lead to the same question.
const TCloseWay kCloseWays[] = {
    {"Exit", [](THeadlessBackend& b) { b.Click(*Form1->Exit1); }},
    {"WindowCloseBox", [](THeadlessBackend& b) { b.CloseBox(*Form1); }},
};

class ExitQuestionTest : public DemoFixture,
                         public ::testing::WithParamInterface<std::tuple<TCloseWay, TExitCase>> {};

TEST_P(ExitQuestionTest, AsksTheQuestionOfIdentifier21AndClosesOnlyOnYes) {
  const auto& [way, answer] = GetParam();
  CopyLanguages();
  StartShown();
  // Switched to Ukrainian, so the question text must come from ukrainian.lng.
  Backend.Click(*Form1->miUkrainian);
  const auto ukrainian = ReadBuiltLangFile("ukrainian");

  // The answer is queued first because closing opens the modal question at once.
  answer.Answer(Backend);
  way.Close(Backend);

  ASSERT_EQ(Backend.Dialogs().size(), 1u);
  const TMessageDialog& dialog = Backend.Dialogs()[0].Dialog;
  // The text is the string kExitQuestionIdent has in ukrainian.lng.
  EXPECT_EQ(dialog.Text, ukrainian->Idents(ukrainian->FindIdent(kExitQuestionIdent)).Str);
  EXPECT_EQ(dialog.Type, TMsgDlgType::mtConfirmation);
  EXPECT_EQ(dialog.Caption, "Confirm");
  ASSERT_EQ(dialog.Buttons.size(), 2u);
  EXPECT_EQ(dialog.Buttons[0].Caption, "&Yes");
  EXPECT_EQ(dialog.Buttons[1].Caption, "&No");
  EXPECT_EQ(Backend.Dialogs()[0].Result, answer.Result);
  EXPECT_EQ(Application().Terminated(), answer.Closes);
  // The form is still visible after every answer except Yes.
  EXPECT_EQ(Form1->Visible(), !answer.Closes);
}

// Combine gives 2 ways by 4 answers, 8 cases, named like "Exit_Yes" and "WindowCloseBox_CloseBox".
INSTANTIATE_TEST_SUITE_P(Cases, ExitQuestionTest,
                         ::testing::Combine(::testing::ValuesIn(kCloseWays),
                                            ::testing::ValuesIn(kExitCases)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).Name) + "_" +
                                  std::get<1>(info.param).Name;
                         });

}  // namespace
}  // namespace vessa::demo_test
