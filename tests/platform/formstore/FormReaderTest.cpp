/*
 * Tests reading stored form text into a TFsForm: the tree of owned and parented components, field
 * and property binding, insertion notices, the loading state and errors. Every error message
 * starts with the file name given to ReadForm, then the line and column of the fault. A failed
 * read leaves the form with no components, no bound fields, no menu, and not loading. ReadFormFile
 * reads the same text from a file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/formstore/FormReader.h"
#include "tests/platform/formstore/TestComponents.h"
#include "tests/support/TemporaryDirectory.h"

namespace vessa::formstore_test {
namespace {

class FormReaderTest : public ::testing::Test {
 protected:
  // Tests name the test classes in their text, so the classes are registered before every test.
  void SetUp() override { RegisterTestComponents(); }
};

TEST_F(FormReaderTest, BuildsTheTreeBindsFieldsAndNests) {
  TFsForm form;
  ReadForm(form,
           "object Form1: TFsForm\n"
           "  object Panel1: TFsPanel\n"
           "    object Label1: TFsLabel\n"
           "      Caption = \"Hello\"\n"
           "      Items = (\"a\" \"b\"\n"
           "        \"c\")\n"
           "    end\n"
           "  end\n"
           "  object Menu1: TFsMenu\n"
           "  end\n"
           "end\n",
           "form.vfm");
  EXPECT_EQ(form.Name(), "Form1");
  // ASSERT stops the test here, so the indexed lookups below never run past the end.
  ASSERT_EQ(form.ComponentCount(), 3);
  // The form owns every component; the blocks decide the parents.
  EXPECT_EQ(form.Components(0), form.Panel1);
  EXPECT_EQ(form.Components(1), form.Label1);
  EXPECT_EQ(form.Label1->Owner(), &form);
  EXPECT_EQ(form.Label1->GetParentComponent(), form.Panel1);
  EXPECT_EQ(form.Panel1->GetParentComponent(), &form);
  EXPECT_EQ(form.Label1->Caption(), "Hello");
  // A string list may run on across lines, and Text ends each line, the last one too, with \r\n.
  EXPECT_EQ(form.Label1->Items()->Text(), "a\r\nb\r\nc\r\n");
}

TEST_F(FormReaderTest, EveryComponentIsToldOfEachInsertionAfterItsOwn) {
  TFsForm form;
  ReadForm(form,
           "object Form1: TFsForm\n"
           "  object Panel1: TFsPanel\n"
           "    object Label1: TFsLabel\n"
           "    end\n"
           "  end\n"
           "  object Menu1: TFsMenu\n"
           "  end\n"
           "end\n",
           "form.vfm");
  auto* menu = As<TFsMenu>(form.FindComponent("Menu1"));
  using TSeen = std::vector<const TComponent*>;
  // The form hears all three insertions in creation order.
  EXPECT_EQ(form.InsertsHeard, (TSeen{form.Panel1, form.Label1, menu}));
  // A component is inserted while it is being constructed, before its own class can listen.
  EXPECT_EQ(form.Panel1->InsertsHeard, (TSeen{form.Label1, menu}));
  EXPECT_EQ(form.Label1->InsertsHeard, (TSeen{menu}));
  EXPECT_TRUE(menu->InsertsHeard.empty());
}

TEST_F(FormReaderTest, LoadingStateIsSeenBySettersAndEndsWithLoaded) {
  TFsForm form;
  ReadForm(form,
           "object Form1: TFsForm\n"
           "  object Probe1: TFsProbe\n"
           "    Value = \"x\"\n"
           "  end\n"
           "end\n",
           "form.vfm");
  auto* probe = As<TFsProbe>(form.FindComponent("Probe1"));
  // Setters run with both the component and its root in the loading state; Loaded is then called
  // once, and both flags are cleared.
  EXPECT_TRUE(probe->SetterSawLoading);
  EXPECT_TRUE(probe->SetterSawRootLoading);
  EXPECT_EQ(probe->LoadedCalls, 1);
  EXPECT_FALSE(probe->IsLoading());
  EXPECT_FALSE(form.IsLoading());
}

TEST_F(FormReaderTest, SetterErrorsAreReportedAsErrorReading) {
  struct TCase {
    const char* Property;
    const char* Message;
  };
  const TCase cases[] = {
      {"Value = \"bad\"", "Error reading Probe1.Value: Bad value"},
      {"Inner.Value = \"bad\"", "Error reading Probe1.Inner.Value: Bad value"},
  };
  for (const TCase& c : cases) {
    TFsForm form;
    const std::string text = "object Form1: TFsForm\n  object Probe1: TFsProbe\n    " +
                             std::string(c.Property) + "\n  end\nend\n";
    try {
      ReadForm(form, text, "form.vfm");
      ADD_FAILURE() << c.Property << " should fail";
    } catch (const EReadError& e) {
      // The message names the component and the full property path, Inner.Value included, ahead of
      // the setter's own text.
      EXPECT_EQ(e.Message(), c.Message);
    }
    // A failing setter leaves no components behind.
    EXPECT_EQ(form.ComponentCount(), 0);
  }
}

// A form that reads cleanly; each case below breaks one line of it.
constexpr std::string_view kValid =
    "object Form1: TFsForm\n"
    "  Tag = 1\n"
    "  Menu = Menu1\n"
    "  object Label1: TFsLabel\n"
    "    Caption = \"Label\"\n"
    "  end\n"
    "  object Menu1: TFsMenu\n"
    "  end\n"
    "end\n";

// Replaces the first match only. When From is missing from kValid, the check fails and the text
// comes back unchanged, so the read succeeds and the case also reports no error.
std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
  std::string result(text);
  const std::size_t at = result.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) result.replace(at, from.size(), to);
  return result;
}

struct TMalformed {
  std::string_view From;
  std::string_view To;
  std::string_view Message;
};

const TMalformed kMalformed[] = {
    // Syntax
    {"object Form1", "objekt Form1", "1:1: expected 'object', found 'objekt'"},
    {"Tag = 1", "Tag 1", "2:7: expected '=', found a number"},
    {"Tag = 1", "Tag =", "2:8: expected a value, found end of line"},
    {"Tag = 1", "Tag = 1 Caption = \"x\"", "2:11: expected end of line, found 'Caption'"},
    {"Tag = 1", "Tag = @", "2:9: unexpected character '@'"},
    {"Tag = 1", "Tag = 12x", "2:11: unexpected character 'x'"},
    {"Tag = 1", "Tag = 99999999999999999999", "2:9: number out of range"},
    {"\"Label\"", "\"Label", "5:15: unterminated string"},
    {"\"Label\"", "\"La\\qbel\"", "5:18: unknown escape \\'q'"},
    {"\"Label\"", "\"La\\x4\"", "5:18: \\x needs two hexadecimal digits"},
    {"\"Label\"", "\"La\xC3\"", "5:15: invalid UTF-8 in string"},
    {"Tag = 1", "Tag = {0A1}", "2:9: odd number of hexadecimal digits in binary data"},
    {"Tag = 1", "Tag = [a b]", "2:12: expected ',' or ']', found 'b'"},
    {"Tag = 1", "Tag = (\"a\" 1)", "2:14: expected a string or ')', found a number"},
    {"Tag = 1", "Tag = < x >", "2:11: expected 'item' or '>', found 'x'"},
    {"TFsMenu\n  end\n", "TFsMenu\n  end\n  Tag = 2\n",
     "9:3: properties must come before nested objects"},
    {"  end\nend\n", "  end\n", "9:1: expected a property, 'object' or 'end', found end of file"},
    {"  end\nend\n", "  end\nend\nend\n", "10:1: expected end of file, found 'end'"},
    // Classes, names and properties
    {"Form1: TFsForm", "Form1: TFsLabel", "1:15: stored class TFsLabel does not match TFsForm"},
    {"Label1: TFsLabel", "Label1: TNoSuchLabel", "4:18: unknown class TNoSuchLabel"},
    {"Menu1: TFsMenu", "Label1: TFsMenu", "7:10: duplicate component name Label1"},
    {"Menu1: TFsMenu", "LABEL1: TFsMenu", "7:10: duplicate component name LABEL1"},
    {"Label1: TFsLabel", "Label1: TFsPanel",
     "4:10: component Label1 is a TFsPanel; field Label1 of TFsForm needs a TFsLabel"},
    {"Caption = \"Label\"", "Captoin = \"Label\"", "5:5: unknown property Captoin of TFsLabel"},
    {"Caption = \"Label\"", "Font.Nmae = \"Arial\"", "5:10: unknown property Nmae of TFont"},
    {"Caption = \"Label\"", "Caption.Size = 1",
     "5:5: property Caption of TFsLabel holds no nested properties"},
    {"Tag = 1", "Version = \"2\"", "2:13: property Version of TFsForm is read-only"},
    // Values of the wrong kind or unknown
    {"Caption = \"Label\"", "Caption = 5", "5:15: property Caption of TFsLabel expects a string"},
    {"Tag = 1", "Tag = \"1\"", "2:9: property Tag of TFsForm expects a number"},
    {"Tag = 1", "Tag = 4294967296",
     "2:9: value 4294967296 out of range for property Tag of TFsForm"},
    {"Tag = 1", "Color = clNone2", "2:11: unknown value clNone2 for property Color of TFsForm"},
    {"Caption = \"Label\"", "Visible = Yes",
     "5:15: unknown value Yes for property Visible of TFsLabel"},
    {"Caption = \"Label\"", "Font.Style = [fsBold, fsBoldd]",
     "5:27: unknown value fsBoldd for property Style of TFont"},
    {"Caption = \"Label\"", "Items = \"a\"",
     "5:13: property Items of TFsLabel expects a string list such as (\"a\" \"b\")"},
    {"Caption = \"Label\"", "Data = \"a\"", "5:12: property Data of TFsLabel expects binary data"},
    {"Caption = \"Label\"", "Font = 5",
     "5:12: property Font of TFsLabel takes no value; give its properties as Font.Name = ..."},
    {"Tag = 1", "OnClose = FormOpen", "2:13: unknown method FormOpen of TFsForm"},
    {"Tag = 1", "OnClose = Unfitting",
     "2:13: method Unfitting does not fit property OnClose of TFsForm"},
    {"Menu = Menu1", "Menu = Menu2", "3:10: unknown component Menu2"},
    {"Menu = Menu1", "Menu = Label1",
     "3:10: component Label1 is a TFsLabel; property Menu needs a TFsMenu"},
};

TEST_F(FormReaderTest, MalformedInputIsReportedWithItsPlaceAndLeavesNothingBehind) {
  for (const TMalformed& c : kMalformed) {
    SCOPED_TRACE(c.To);
    TFsForm form;
    try {
      ReadForm(form, Replace(kValid, c.From, c.To), "forms/test.vfm");
      ADD_FAILURE() << "no error";
    } catch (const EFormError& e) {
      // The message is prefixed with the path exactly as passed in.
      EXPECT_EQ(e.Message(), "forms/test.vfm:" + std::string(c.Message));
    }
    EXPECT_EQ(form.ComponentCount(), 0);
    EXPECT_EQ(form.Label1, nullptr);
    EXPECT_EQ(form.Menu(), nullptr);
    EXPECT_FALSE(form.IsLoading());
  }
  TFsForm form;
  // The unedited text reads cleanly, so each failure above comes from its own edit.
  EXPECT_NO_THROW(ReadForm(form, kValid, "forms/test.vfm"));
}

TEST_F(FormReaderTest, DeepNestingIsRefusedBeforeAnythingIsBuilt) {
  std::string text = "object Form1: TFsForm\n";
  // Two hundred nested object lines, none closed; the test checks only that some EFormError is
  // raised and that nothing was built.
  for (int i = 0; i < 200; ++i) text += "object TFsPanel\n";
  TFsForm form;
  EXPECT_THROW(ReadForm(form, text, "deep.vfm"), EFormError);
  EXPECT_EQ(form.ComponentCount(), 0);
}

TEST_F(FormReaderTest, ReadsAFileAndNamesAMissingOne) {
  const test::TTemporaryDirectory temporary("formreader");
  const std::filesystem::path& dir = temporary.Path();
  const std::string path = (dir / "main.vfm").string();
  // The file begins with a UTF-8 byte order mark, uses \r\n line ends and has no final newline,
  // and it still reads.
  std::ofstream(path) << "\xEF\xBB\xBFobject Form1: TFsForm\r\n  Tag = 3\r\nend";
  TFsForm form;
  ReadFormFile(form, path);
  EXPECT_EQ(form.Tag(), 3);
  try {
    ReadFormFile(form, (dir / "missing.vfm").string());
    ADD_FAILURE() << "no error";
  } catch (const EFOpenError& e) {
    // The open error names the path and appends the system's reason.
    EXPECT_EQ(e.Message(),
              "Cannot open file " + (dir / "missing.vfm").string() + ": No such file or directory");
  }
}

}  // namespace
}  // namespace vessa::formstore_test
