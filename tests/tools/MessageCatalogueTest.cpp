/*
 * Tests lngtool's message catalogue, a JSON file tagged "lngtool-messages 1" that lists messages
 * by identifier, name, text and optional note. capture merges a catalogue with the texts of a form
 * file into a language file, and build merges one into a file built from JSON. export-po passes
 * names and notes on to translators, and message-header writes a C++ header with one constant per
 * message. Filed reads a written language file back into its entries and its form-text
 * identifiers, so each test can compare whole tables.
 */
#include "langfile/LangFile.h"
#include "tests/tools/ToolTestSupport.h"
#include "tools/lngtool/MessageCatalogue.h"

namespace vessa::lngtool::test {
namespace {

// Two Caption texts, Form1's and Button1's, are what capture takes from this form.
constexpr const char* kForm = R"(object Form1: TForm1
  Caption = "Demo"
  object Button1: TButton
    Caption = "Close"
  end
  object Vessa1: TVessa
    LangFileName = "English"
  end
end
)";

// Wraps comma-joined message objects in a catalogue; an empty argument gives an empty Messages
// array.
std::string Catalogue(const std::string& messages) {
  return R"({"Format": "lngtool-messages 1", "Messages": [)" + messages + "]}";
}

// Its Note reaches the PO template as a translator comment and the header as a Note line.
constexpr const char* kConfirmExit =
    R"({"Ident": 21, "Name": "ConfirmExit", "Text": "Really exit?", "Note": "Yes and No"})";
// An ICU plural with identifier 3, below ConfirmExit's 21, so the tables show messages in
// identifier order rather than catalogue order.
constexpr const char* kFilesCopied =
    R"({"Ident": 3, "Name": "FilesCopied", "Text": "{count, plural, one {# file} other {# files}}"})";

// Every entry as "ident=string", in table order, and the identifiers the index names.
struct TFiled {
  std::vector<std::string> Entries;
  std::vector<int> FormIdents;
};

// The name given to the file is not used to load it; the content comes only from the bytes.
TFiled Filed(const TBytes& bytes) {
  TvLangFile file("unused.lng", TvLangFile::NoLoad);
  file.LoadFromBytes(bytes);
  TFiled filed;
  for (int i = 0; i < file.IdentCount(); ++i) {
    filed.Entries.push_back(std::to_string(file.Idents(i).Ident) + "=" +
                            std::string(file.StrAt(i).Str()));
  }
  // Collects every path's identifier, component by component, in the order the index keeps them.
  for (int c = 0; c < file.Props().Comps().Count(); ++c) {
    const TvPropList& paths = file.Props().PropList(c);
    for (int p = 0; p < paths.Count(); ++p) filed.FormIdents.push_back(paths.Idents(p));
  }
  return filed;
}

class MessageCatalogueTest : public TToolTest {
 protected:
  // File("") is the test's directory, so capture writes english.lng there; each call overwrites
  // messages.json first.
  TRun Capture(const std::string& catalogue) const {
    Write("messages.json", catalogue);
    return Run({"capture", "--lang", "english", "--dir", File(""), "--messages",
                File("messages.json"), File("main.vfm")});
  }
};

TEST_F(MessageCatalogueTest, CaptureFilesMessagesFirstAndKeepsThemThroughEveryCapture) {
  Write("main.vfm", std::string(kForm));
  // The catalogue lists 21 before 3, yet the table starts at 3; the form texts then take 22 and
  // 23, the next numbers above the highest message.
  TRun run = Capture(Catalogue(std::string(kConfirmExit) + "," + kFilesCopied));
  ASSERT_EQ(run.Code, 0) << run.Err;
  TFiled filed = Filed(Read("english.lng"));
  EXPECT_EQ(filed.Entries,
            (std::vector<std::string>{"3={count, plural, one {# file} other {# files}}",
                                      "21=Really exit?", "22=Demo", "23=Close"}));
  // Form texts take identifiers above every message.
  EXPECT_EQ(filed.FormIdents, (std::vector<int>{23, 22}));

  // Captured again into the same file: a reworded message takes its new text, a message
  // taken out of the catalogue stays as a text taken out of a form does, and the forms'
  // texts keep their identifiers.
  run = Capture(Catalogue(R"({"Ident": 21, "Name": "ConfirmExit", "Text": "Quit now?"})"));
  ASSERT_EQ(run.Code, 0) << run.Err;
  filed = Filed(Read("english.lng"));
  // Entry 1 is still identifier 21, and four entries remain, so message 3 and both form texts
  // survive the catalogue dropping message 3.
  EXPECT_EQ(filed.Entries[1], "21=Quit now?");
  EXPECT_EQ(filed.Entries.size(), 4u);

  // Captured anew, as a build does after removing the old file: the messages come back.
  std::filesystem::remove(File("english.lng"));
  // Starting from no file, only message 21 exists, and the form texts again take 22 and 23.
  ASSERT_EQ(Capture(Catalogue(kConfirmExit)).Code, 0);
  EXPECT_EQ(Filed(Read("english.lng")).Entries,
            (std::vector<std::string>{"21=Really exit?", "22=Demo", "23=Close"}));
}

TEST_F(MessageCatalogueTest, AMessageNeverTakesAFormTextsIdentifier) {
  Write("main.vfm", std::string(kForm));
  ASSERT_EQ(Capture(Catalogue("")).Code, 0);  // the forms' texts take 1 and 2
  const TBytes before = Read("english.lng");

  // Button1's caption took identifier 2 in the capture above, so the message clashes and capture
  // exits 1.
  const TRun run = Capture(Catalogue(R"({"Ident": 2, "Name": "Clash", "Text": "Mine"})"));
  EXPECT_EQ(run.Code, 1);
  EXPECT_NE(
      run.Err.find("message Clash (identifier 2): the form text Form1|Button1.Caption holds the "
                   "identifier"),
      std::string::npos)
      << run.Err;
  EXPECT_EQ(Read("english.lng"), before);
}

TEST_F(MessageCatalogueTest, ACatalogueThatDoesNotFitIsRefusedSayingWhere) {
  Write("main.vfm", std::string(kForm));
  struct TCase {
    std::string Text;
    int Code;
    const char* Says;
  };
  // Code 2 is for a file that is not JSON; code 1 is for JSON that breaks a catalogue rule,
  // reported with a JSON path such as $.Messages[1].Ident.
  const TCase cases[] = {
      {"{", 2, "messages.json: not JSON"},
      {R"({"Format": "lngtool-json 1", "Messages": []})", 1,
       "$.Format: not \"lngtool-messages 1\""},
      {Catalogue(R"({"Ident": 0, "Name": "A", "Text": "a"})"), 1,
       "$.Messages[0].Ident: 0 is not an identifier from 1 to 65535"},
      {Catalogue(R"({"Ident": 70000, "Name": "A", "Text": "a"})"), 1,
       "$.Messages[0].Ident: 70000 is not an identifier"},
      {Catalogue(R"({"Ident": 1, "Name": "9Lives", "Text": "a"})"), 1,
       "$.Messages[0].Name: \"9Lives\" is not a C++ name"},
      {Catalogue(R"({"Ident": 1, "Name": "A"})"), 1, "$.Messages[0].Text: missing"},
      {Catalogue(R"({"Ident": 1, "Name": "A", "Text": "a", "Hint": "b"})"), 1,
       "$.Messages[0].Hint: unknown member"},
      {Catalogue(
           R"({"Ident": 1, "Name": "A", "Text": "a"}, {"Ident": 1, "Name": "B", "Text": "b"})"),
       1, "$.Messages[1].Ident: 1 is given to an earlier message"},
      {Catalogue(
           R"({"Ident": 1, "Name": "A", "Text": "a"}, {"Ident": 2, "Name": "A", "Text": "b"})"),
       1, "$.Messages[1].Name: \"A\" is given to an earlier message"},
  };
  for (const TCase& c : cases) {
    const TRun run = Capture(c.Text);
    EXPECT_EQ(run.Code, c.Code) << c.Text;
    EXPECT_NE(run.Err.find(c.Says), std::string::npos) << c.Text << "\n" << run.Err;
    // Every refusal happens before anything is written, so no language file is left behind.
    EXPECT_FALSE(Exists("english.lng")) << c.Text;
  }
}

TEST_F(MessageCatalogueTest, BuildMergesTheCatalogueAndExportPoGivesTranslatorsNamesAndNotes) {
  WriteLang("base.lng", [](TLangDocument& f) {
    f.Props().Add("Form1", "Caption", 1);
    f.AppendIdent(1, "Main window", 0);
  });
  Write("messages.json", Catalogue(std::string(kFilesCopied) + "," + kConfirmExit));
  // The base goes through JSON so that build, not capture, does the merge; form text 1 and
  // messages 3 and 21 end up in identifier order.
  ASSERT_EQ(Run({"export", File("base.lng"), "-o", File("base.json")}).Code, 0);
  const TRun build = Run(
      {"build", File("base.json"), "--messages", File("messages.json"), "-o", File("english.lng")});
  ASSERT_EQ(build.Code, 0) << build.Err;
  EXPECT_EQ(
      Filed(Read("english.lng")).Entries,
      (std::vector<std::string>{"1=Main window", "3={count, plural, one {# file} other {# files}}",
                                "21=Really exit?"}));

  // Each message's entry gets "#. ident" and "#. name" comments, its note, and a msgctxt of "#"
  // plus the identifier.
  const TRun pot = Run({"export-po", "--template", File("english.lng"), "--messages",
                        File("messages.json"), "-o", File("english.pot")});
  ASSERT_EQ(pot.Code, 0) << pot.Err;
  const std::string text = ReadText(File("english.pot"));
  EXPECT_NE(text.find("#. ident: 21\n#. name: ConfirmExit\n#. Yes and No\nmsgctxt \"#21\""),
            std::string::npos)
      << text;
  // The pattern is marked for translators' tools; gettext's own check lets the mark pass.
  EXPECT_NE(text.find("#. name: FilesCopied\n#, icu-message-format\nmsgctxt \"#3\""),
            std::string::npos)
      << text;
  // Runs gettext's own msgfmt on the template, so the check needs that program at hand.
  const TRun msgfmt = RunProgram({"msgfmt", "--check", "-o", "/dev/null", File("english.pot")});
  EXPECT_EQ(msgfmt.Code, 0) << msgfmt.Err;
  EXPECT_EQ(msgfmt.Err.find("icu"), std::string::npos) << msgfmt.Err;
}

TEST_F(MessageCatalogueTest, TheHeaderNamesEachMessageWithATypeOfItsOwn) {
  Write("messages.json",
        Catalogue(std::string(kConfirmExit) +
                  R"(, {"Ident": 4, "Name": "Path", "Text": "C:\\", "Note": "ends in \\"})"));
  // Each message becomes an inline constexpr vessa::TvMessage constant with its identifier as
  // template argument and its catalogue name.
  ASSERT_EQ(Run({"message-header", File("messages.json"), "-o", File("Messages.h"), "--namespace",
                 "app::msg"})
                .Code,
            0);
  const std::string header = ReadText(File("Messages.h"));
  EXPECT_NE(header.find("namespace app::msg {\n"), std::string::npos) << header;
  EXPECT_NE(header.find("// \"Really exit?\"\n// Note: \"Yes and No\"\n"
                        "inline constexpr vessa::TvMessage<21> ConfirmExit{};\n"),
            std::string::npos)
      << header;
  // A text ending in a backslash cannot join the declaration to its comment.
  EXPECT_NE(header.find("// \"C:\\\\\"\n// Note: \"ends in \\\\\"\ninline constexpr"),
            std::string::npos)
      << header;
  // "a;b" is not a namespace name, so message-header exits 2.
  EXPECT_EQ(
      Run({"message-header", File("messages.json"), "-o", File("M.h"), "--namespace", "a;b"}).Code,
      2);
}

}  // namespace
}  // namespace vessa::lngtool::test
