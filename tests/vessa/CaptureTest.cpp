/*
 * Tests how saving a form in the designer captures its localisable texts into the language file
 * english.lng that the fixture provides. Each test opens forms with Design, saves them with Save,
 * and then reads the file back from disk with OnDisk or FiledOnDisk, so the checks see the saved
 * bytes rather than the copy in memory. Filed turns a language file into TFiled rows so that a
 * whole file can be compared as one vector. The last tests cover captures refused for lack of a
 * free identifier, which must leave both the file and memory as they were.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>

#include "langfile/LangFileEdit.h"
#include "platform/controls/Button.h"
#include "platform/designer/FormDesigner.h"
#include "platform/formstore/FormWriter.h"
#include "tests/vessa/LocaliserFixture.h"
#include "vessa/Capture.h"
#include "vessa/LangState.h"
#include "vessa/Vessa.h"

namespace vessa::vessa_test {
namespace {

// A new form as a designer makes it: its caption and a button that uses the form's font.
constexpr std::string_view kForm1 = R"(object Form1: TTestForm
  Caption = "Form1"
  object Button1: TButton
    Caption = "Button1"
  end
  object Vessa1: TVessa
    LangFileName = "English"
  end
end
)";

// A second form with its own localiser naming the same language, so both forms file into one file,
// each under its own form name.
constexpr std::string_view kForm2 = R"(object Form2: TTestForm
  Caption = "Second"
  object Label1: TLabel
    Caption = "Label"
  end
  object Vessa1: TVessa
    LangFileName = "English"
  end
end
)";

// One filed text of a language file.
struct TFiled {
  // The form name, which is the first level of the index that Filed walks.
  std::string Comp;
  // The property path below the form, such as "Button1.Caption" or "Caption" for the form's own
  // property.
  std::string Path;
  // The identifier that links the index entry to its string record.
  std::uint16_t Ident = 0;
  std::string Str;
  // The font number filed with the text: 1 in the expectations for texts captured with the form's
  // font, 0 for texts written with font 0.
  std::uint16_t Font = 0;

  // Memberwise equality lets EXPECT_EQ compare whole vectors of rows.
  friend bool operator==(const TFiled&, const TFiled&) = default;
  // gtest prints mismatching rows through this, one row per line of the failure message.
  friend std::ostream& operator<<(std::ostream& out, const TFiled& f) {
    return out << f.Comp << "|" << f.Path << " #" << f.Ident << " \"" << f.Str << "\" font "
               << f.Font;
  }
};

// Every filed text, in the index's order (forms, then paths, case ignored).
std::vector<TFiled> Filed(TvLangFile& file) {
  std::vector<TFiled> filed;
  const TStringList& comps = file.Props().Comps();
  for (int c = 0; c < comps.Count(); ++c) {
    const TvPropList& paths = file.Props().PropList(c);
    for (int p = 0; p < paths.Count(); ++p) {
      const std::uint16_t ident = paths.Idents(p);
      // FindIdent gives a negative position when no string record carries the identifier.
      const int position = file.FindIdent(ident);
      // An index entry without a string record shows as "<missing>" with font 0, so a dangling
      // entry fails the comparison instead of stopping the walk.
      const std::optional<TvIdentRec> rec =
          position >= 0 ? std::optional(file.Idents(position)) : std::nullopt;
      filed.push_back({comps.Strings(c), std::string(paths.Strings(p)), ident,
                       rec ? std::string(rec->Str) : "<missing>",
                       rec ? rec->Font : std::uint16_t{0}});
    }
  }
  return filed;
}

// Reads the whole file in binary, so line ends are compared byte for byte; a file that cannot be
// opened reads as an empty string.
std::string FileBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class CaptureTest : public LocaliserFixture {
 protected:
  ~CaptureTest() override {
    // The forms go before the framework and the localiser module finish.
    Designers.clear();
  }

  // Opens `text` in the designer; the fixture keeps it open.
  TFormDesigner& Design(std::string_view text) {
    // The designers live on the heap, so the returned reference stays valid when Designers grows.
    return *Designers.emplace_back(std::make_unique<TFormDesigner>(text, "form.vfm"));
  }
  // Writes the form as the designer saves it; only the capture is wanted here.
  static void Save(TFormDesigner& designer) { designer.Write(); }
  // The result of FindComponent is dereferenced unchecked, so the named component must exist on
  // the form.
  static TComponent& Find(TFormDesigner& designer, std::string_view name) {
    return *designer.Form().FindComponent(name);
  }

  // english.lng as it is on disk now.
  static std::unique_ptr<TvLangFile> OnDisk() { return std::make_unique<TvLangFile>("English"); }
  // Loads a fresh file on each call, so it shows only what a save has written.
  static std::vector<TFiled> FiledOnDisk() { return Filed(*OnDisk()); }

  // Keeps every opened designer alive until the test ends or clears it.
  std::vector<std::unique_ptr<TFormDesigner>> Designers;
};

TEST_F(CaptureTest, NewFormSavedOnceFilesItsTextsWithTheFormFontAndTheSystemFormats) {
  // Settings that differ from the system's: the number formats are reloaded, the month and
  // day names are taken as they are.
  FormatSettings.CurrencyString = "XX";
  // The currency string differs from the system's but is left out of expected, so after
  // ApplyLocale it must read the system's value again, while "Sichen" is copied into expected and
  // must survive.
  FormatSettings.LongMonthNames[0] = "Sichen";
  // The system's settings with the four name arrays taken from the current settings, as the file's
  // locale block is expected to hold them.
  TFormatSettings expected = SystemFormatSettings();
  expected.ShortMonthNames = FormatSettings.ShortMonthNames;
  expected.LongMonthNames = FormatSettings.LongMonthNames;
  expected.ShortDayNames = FormatSettings.ShortDayNames;
  expected.LongDayNames = FormatSettings.LongDayNames;
  TFormDesigner& form = Design(kForm1);

  Save(form);
  std::unique_ptr<TvLangFile> file = OnDisk();
  // The form's own properties come before its components.
  EXPECT_EQ(Filed(*file), (std::vector<TFiled>{{"Form1", "Button1.Caption", 2, "Button1", 1},
                                               {"Form1", "Caption", 1, "Form1", 1}}));
  // A single font is filed: the form's font, which both texts refer to as font 1.
  ASSERT_EQ(file->FontCount(), 1);
  const TFont& font = *form.Form().Font();
  EXPECT_EQ(file->Fonts(0).Name, font.Name());
  EXPECT_EQ(file->Fonts(0).Size, font.Size());
  EXPECT_EQ(file->Fonts(0).FontStyle(), font.Style());
  // Loads the locale block that the first save wrote into FormatSettings.
  file->ApplyLocale();
  EXPECT_EQ(FormatSettings, expected);
}

TEST_F(CaptureTest, SavingAgainWithoutChangesWritesTheSameBytes) {
  TFormDesigner& form = Design(kForm1);
  Save(form);
  // The first save creates the file; the second must write it byte for byte the same.
  const std::string first = FileBytes("english.lng");

  Save(form);
  EXPECT_EQ(FileBytes("english.lng"), first);
}

TEST_F(CaptureTest, ChangedTextKeepsItsIdentifierAndAnEmptiedOneLosesItsEntry) {
  TFormDesigner& form = Design(kForm1);
  TComponent& button = Find(form, "Button1");
  Save(form);

  // The button's text changes but keeps identifier 2, which it got on the first save.
  form.SetProperty(button, "Caption", "Go");
  Save(form);
  EXPECT_EQ(FiledOnDisk(), (std::vector<TFiled>{{"Form1", "Button1.Caption", 2, "Go", 1},
                                                {"Form1", "Caption", 1, "Form1", 1}}));

  // An emptied caption removes both its index entry and its string, leaving one identifier.
  form.SetProperty(button, "Caption", "");
  Save(form);
  EXPECT_EQ(FiledOnDisk(), (std::vector<TFiled>{{"Form1", "Caption", 1, "Form1", 1}}));
  EXPECT_EQ(OnDisk()->IdentCount(), 1);

  // The largest identifier went with it, so the next new text takes it again.
  form.SetProperty(button, "Caption", "Back");
  Save(form);
  EXPECT_EQ(FiledOnDisk(), (std::vector<TFiled>{{"Form1", "Button1.Caption", 2, "Back", 1},
                                                {"Form1", "Caption", 1, "Form1", 1}}));
}

// Identifiers follow the walk over the form (the form's caption 1, Memo1 2, Grid2 3 and 4), while
// the rows come in path order; the list's lines are joined with CRLF and filed as one text.
TEST_F(CaptureTest, OnlyEnabledTextsWithAValueAreFiledAndStringListsWhole) {
  // An empty caption, a Name (not enabled), a string list under a name that StrListNames
  // lacks, and a collection with a single item (left out in the designer) file nothing.
  TFormDesigner& form = Design(R"(object Form1: TTestForm
  Caption = "Form1"
  object Label1: TLabel
  end
  object Memo1: TTestGrid
    Columns = <
      item
        Caption = "single"
      end
    >
    Lines = (
      "first line"
      "second line"
    )
    Names = (
      "name"
    )
  end
  object Grid2: TTestGrid
    Columns = <
      item
        Caption = "one"
      end
      item
        Caption = "two"
      end
    >
  end
  object Vessa1: TVessa
    LangFileName = "English"
  end
end
)");
  Save(form);
  EXPECT_EQ(
      FiledOnDisk(),
      (std::vector<TFiled>{{"Form1", "Caption", 1, "Form1", 1},
                           {"Form1", "Grid2.Columns.Item0.Caption", 3, "one", 1},
                           {"Form1", "Grid2.Columns.Item1.Caption", 4, "two", 1},
                           {"Form1", "Memo1.Lines.Text", 2, "first line\r\nsecond line\r\n", 1}}));
}

TEST_F(CaptureTest, DeletedComponentIsRemovedInMemoryUntilTheNextSave) {
  TFormDesigner& form = Design(kForm1);
  Save(form);

  // The deletion takes the entry out of the shared file in memory at once, but the file on disk
  // keeps both rows until the next save.
  form.DeleteComponent(Find(form, "Button1"));
  EXPECT_LT(SharedLangFile->FindPropIdent("Form1", "Button1.Caption"), 0);
  EXPECT_EQ(FiledOnDisk().size(), 2u);

  Save(form);
  EXPECT_EQ(FiledOnDisk(), (std::vector<TFiled>{{"Form1", "Caption", 1, "Form1", 1}}));
}

TEST_F(CaptureTest, DeletedLocaliserRemovesItsFormsTextsAndSavesAtOnce) {
  // The file starts with another form's caption and message 21, which Form1's texts must not
  // disturb.
  WriteLangFile("english.lng",
                {.Texts = {{"Form2", "Caption", "Other form"}}, .Messages = {{21, "Quit?"}}});
  TFormDesigner& form = Design(kForm1);
  Save(form);
  ASSERT_EQ(FiledOnDisk().size(), 3u);

  // Deleting the localiser saves at once without another Save: only Form1's rows go, and the other
  // form's row and message 21 stay.
  form.DeleteComponent(Find(form, "Vessa1"));
  std::unique_ptr<TvLangFile> file = OnDisk();
  EXPECT_EQ(Filed(*file), (std::vector<TFiled>{{"Form2", "Caption", 22, "Other form", 0}}));
  ASSERT_GE(file->FindIdent(21), 0);
  EXPECT_EQ(file->StrAt(file->FindIdent(21)).Str(), "Quit?");
  // The last localiser of the designer gave up the shared file.
  EXPECT_EQ(SharedLangFile, nullptr);
}

// Each form's texts take identifiers in the order the forms are saved: Form1 gets 1 and 2, Form2
// gets 3 and 4.
TEST_F(CaptureTest, TwoFormsShareOneFileEachUnderItsName) {
  TFormDesigner& form1 = Design(kForm1);
  TFormDesigner& form2 = Design(kForm2);
  Save(form1);
  Save(form2);
  EXPECT_EQ(FiledOnDisk(), (std::vector<TFiled>{{"Form1", "Button1.Caption", 2, "Button1", 1},
                                                {"Form1", "Caption", 1, "Form1", 1},
                                                {"Form2", "Caption", 3, "Second", 1},
                                                {"Form2", "Label1.Caption", 4, "Label", 1}}));
}

TEST_F(CaptureTest, SecondSaveOfAnExistingFileKeepsItsLocaleBlock) {
  // The file's locale block holds "Cur"; the later change to FormatSettings must not reach the
  // file on save.
  WriteLangFile("english.lng", {.CurrencyString = "Cur"});
  TFormDesigner& form = Design(kForm1);
  FormatSettings.CurrencyString = "Changed";

  Save(form);
  EXPECT_EQ(OnDisk()->Header().CurrencyString, "Cur");
}

TEST_F(CaptureTest, FormWrittenAtRunTimeFailsWithInvalidCastAndWritesNothing) {
  WriteLangFile("english.lng", {.Texts = {{"Form1", "Caption", "Main"}}});
  const std::string before = FileBytes("english.lng");
  // A form loaded at run time rather than in the designer; the caption shows it was translated
  // from the file when it was loaded.
  auto form = LoadForm(kForm1);

  ExpectRaises<EInvalidCast>([&] { WriteForm(*form); }, "Invalid class typecast");
  EXPECT_EQ(FileBytes("english.lng"), before);
  EXPECT_EQ(form->Caption(), "Main");
}

TEST_F(CaptureTest, LocaliserWrittenWithoutItsFormSavesNothingAndIsStored) {
  TFormDesigner& form = Design(kForm1);

  const std::string written = WriteForm(Find(form, "Vessa1"));
  EXPECT_NE(written.find("LangFileName = \"English\""), std::string::npos);
  // The file exists but stays empty, since writing the localiser alone files no texts.
  EXPECT_EQ(std::filesystem::file_size("english.lng"), 0u);
}

TEST_F(CaptureTest, ARefusedPassChangesNothingInMemorySoAnotherFormsSaveWritesNoneOfIt) {
  {
    // NoLoad starts from an empty file, so the saved file holds exactly the two records added
    // here.
    TvLangFileEdit file(std::filesystem::absolute("english.lng").string(), TvLangFile::NoLoad);
    file.AddPropStr(1, "Form1", "Caption", "Old caption", 0);
    // Message 65535 takes the top identifier, so any text that needs a new identifier is refused.
    file.InsertIdent(65535, "Last message", 0);
    file.Save();
  }
  // Form1's caption changed (filed, so it keeps identifier 1) and Button1 is new (refused).
  TFormDesigner& form1 = Design(R"(object Form1: TTestForm
  Caption = "New caption"
  object Button1: TButton
    Caption = "Button1"
  end
  object Vessa1: TVessa
    LangFileName = "English"
  end
end
)");
  TFormDesigner& form2 = Design(R"(object Form2: TTestForm
  object Vessa1: TVessa
    LangFileName = "English"
  end
end
)");

  ExpectRaises<ENoFreeIdent>(
      [&] { Save(form1); },
      "No free identifier for Form1.Button1.Caption: the language file holds identifier 65535");
  // Form2 has no texts, but its save writes the shared file; the rows below show that the refused
  // pass left Form1's changed caption out of memory too.
  Save(form2);

  const std::unique_ptr<TvLangFile> file = OnDisk();
  EXPECT_EQ(Filed(*file), (std::vector<TFiled>{{"Form1", "Caption", 1, "Old caption", 0}}));
  // Identifiers 1 and 65535 only: nothing from the refused pass.
  EXPECT_EQ(file->IdentCount(), 2);
}

// A capture that keeps filed texts and is refused takes back the texts and fonts it added,
// leaving the file as it was, byte for byte.
TEST(CaptureTextsTest, ARefusedCaptureThatKeepsFiledTextsTakesBackWhatItAdded) {
  struct TCase {
    std::uint16_t LastMessage;
    std::string Last;  // the last text's value
  };
  // With last message 65534, only identifier 65535 is free, so "first" can take it but "second"
  // cannot. The second case has identifiers to spare and differs only in a zero byte in the last
  // value, so it is refused at the last text, after three have been added.
  const TCase cases[] = {{65534, "third"}, {100, std::string("zero\0byte", 10)}};
  for (const TCase& c : cases) {
    TvLangFileEdit file("unused.lng", TvLangFile::NoLoad);
    file.AddFont("Filed", 9, {});
    file.AddPropStr(1, "Form1", "Caption", "Filed caption", 1);
    file.InsertIdent(c.LastMessage, "A message", 0);
    const std::vector<std::uint8_t> before = file.SaveToBytes();
    // A font the file lacks, so the capture adds one that a refusal must take back.
    const TCapturedFont font{"New face", 11, {TFontStyle::fsBold}};
    const TCapturedText texts[] = {{"Label1.Caption", "first", font},
                                   {"Caption", "Changed caption", std::nullopt},
                                   {"Label2.Caption", "second", std::nullopt},
                                   {"Label3.Caption", c.Last, std::nullopt}};
    // Keep mode keeps the filed caption's identifier 1 while changing its value.
    EXPECT_ANY_THROW(CaptureTexts(file, "Form1", texts, TFiledText::Keep)) << c.LastMessage;
    EXPECT_EQ(file.SaveToBytes(), before) << c.LastMessage;
    // The font added for "first" is gone again.
    EXPECT_EQ(file.FontCount(), 1) << c.LastMessage;
  }
}

TEST_F(CaptureTest, NoFreeIdentifierRefusesTheSaveAndLeavesTheFile) {
  // A new text on the form itself, and one inside a string list, which the walk reaches as a
  // nested object that absorbs failures.
  struct TCase {
    std::vector<TTextEntry> Filed;
    std::string_view Form;
    std::string Refused;
  };
  // The first case refuses the form's own caption in an empty file; the second files the caption
  // first, so the only new text is the list inside Memo1.
  const TCase cases[] = {
      {{}, kForm1, "Form1.Caption"},
      {{{"Form1", "Caption", "Form1"}},
       R"(object Form1: TTestForm
  Caption = "Form1"
  object Memo1: TTestGrid
    Lines = (
      "new"
    )
  end
  object Vessa1: TVessa
    LangFileName = "English"
  end
end
)",
       "Form1.Memo1.Lines.Text"},
  };
  for (const TCase& c : cases) {
    {
      TvLangFileEdit file(std::filesystem::absolute("english.lng").string(), TvLangFile::NoLoad);
      for (const TTextEntry& text : c.Filed) {
        // Each seeded text takes the identifier after the largest one so far.
        file.AddPropStr(file.LastIdent() + 1, text.Comp, text.Path, text.Str, 0);
      }
      file.InsertIdent(65535, "Last message", 0);
      file.Save();
    }
    const std::string before = FileBytes("english.lng");
    TFormDesigner& form = Design(c.Form);

    ExpectRaises<ENoFreeIdent>(
        [&] { Save(form); },
        "No free identifier for " + c.Refused + ": the language file holds identifier 65535");
    EXPECT_EQ(FileBytes("english.lng"), before) << c.Refused;
    // Closes the designer before the next case rewrites the file.
    Designers.clear();
  }
}

}  // namespace
}  // namespace vessa::vessa_test
