/*
 * Tests lngtool's capture subcommand by writing form files into the fixture's directory, running
 * the tool on them and reading back the language file it writes. Texts loads those bytes into a
 * TvLangFile and lists every filed text, so a test can compare a file's whole contents in one
 * expectation. The tests cover stored forms and Designer forms sharing one file, a repeated
 * capture, forms that share a name, broken forms and the exit codes they give (0, 1 or 2),
 * language files that cannot be taken, and the rules a --lang value must keep.
 */
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <utility>

#include "langfile/LangFile.h"
#include "platform/runtime/Streams.h"
#include "tests/tools/ToolTestSupport.h"

namespace vessa::lngtool::test {
namespace {

using CaptureCommandTest = TToolTest;

// Forms of classes the tool does not have, with handlers it has no code for.
constexpr const char* kMainForm = R"(object Form1: TForm1
  Caption = "Demo"
  Menu = MainMenu1
  OnCloseQuery = FormCloseQuery
  object Button1: TButton
    Caption = "Set language"
    OnClick = Button1Click
  end
  object MainMenu1: TMainMenu
    object miEnglish: TMenuItem
      Caption = "English"
      OnClick = miEnglishClick
    end
  end
  object Vessa1: TVessa
    LangFileName = "English"
    AfterTrans = Vessa1AfterTrans
  end
end
)";

// It stores LangFileName "Russian", yet the capture writes only the language given by --lang.
// Panel1 has no Caption, so ProductName's caption is its only text, and it is filed as
// ProductName.Caption, under the component's own name rather than its place inside Panel1.
constexpr const char* kAboutBox = R"(object AboutBox: TAboutBox
  Caption = "About"
  object Panel1: TPanel
    object ProductName: TLabel
      Caption = "Vessa"
    end
  end
  object Vessa1: TVessa
    LangFileName = "Russian"
  end
end
)";

// A Qt Designer form, with a text not to be translated.
constexpr const char* kDesignerForm = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>Options</class>
 <widget class="QDialog" name="Options">
  <property name="windowTitle"><string>Options</string></property>
  <layout class="QVBoxLayout" name="layout">
   <item>
    <widget class="QComboBox" name="units">
     <item><property name="text"><string>Metric</string></property></item>
     <item><property name="text"><string>Imperial</string></property></item>
    </widget>
   </item>
   <item>
    <widget class="QLabel" name="hint">
     <property name="text"><string>Pick &amp; go</string></property>
     <property name="accessibleName"><string notr="true">hint</string></property>
     <property name="font"><font><family>DejaVu Serif</family><pointsize>11</pointsize>
      <bold>true</bold></font></property>
    </widget>
   </item>
  </layout>
 </widget>
</ui>
)";

// It is a form with no TVessa component, which capture answers with exit code 1.
constexpr const char* kNoLocaliser = R"(object Plain: TForm
  Caption = "Plain"
end
)";

// Every filed text as "Form|Path=String".
std::vector<std::string> Texts(const TBytes& bytes) {
  TvLangFile file("unused.lng", TvLangFile::NoLoad);
  // The contents come from `bytes`, so the tests can check a file that was read back with Read.
  file.LoadFromBytes(bytes);
  std::vector<std::string> texts;
  const TStringList& comps = file.Props().Comps();
  // Comps and PropList share an index: PropList(c) holds the paths of component c, each with an
  // ident that FindIdent turns into a position for StrAt. For example, component Form1 with path
  // Button1.Caption gives "Form1|Button1.Caption=Set language".
  for (int c = 0; c < comps.Count(); ++c) {
    const TvPropList& paths = file.Props().PropList(c);
    for (int p = 0; p < paths.Count(); ++p) {
      texts.push_back(comps.Strings(c) + "|" + std::string(paths.Strings(p)) + "=" +
                      std::string(file.StrAt(file.FindIdent(paths.Idents(p))).Str()));
    }
  }
  return texts;
}

TEST_F(CaptureCommandTest, TwoFormsGoIntoOneLanguageFileAndStayAsTheyWere) {
  Write("main.vfm", std::string(kMainForm));
  Write("about.vfm", std::string(kAboutBox));

  // File("") is the fixture's directory itself, and the language German is filed there as
  // german.lng.
  const TRun run =
      Run({"capture", "--lang", "German", "--dir", File(""), File("main.vfm"), File("about.vfm")});
  ASSERT_EQ(run.Code, 0) << run.Err;
  EXPECT_NE(run.Out.find("Captured 2 of 2 forms into " + File("german.lng")), std::string::npos)
      << run.Out;
  // Every form follows the language set for the capture, whatever it stored.
  EXPECT_FALSE(Exists("english.lng"));
  EXPECT_FALSE(Exists("russian.lng"));
  // The list follows the order the file keeps, which here puts AboutBox before Form1 and
  // Button1.Caption before Caption. Handlers, Menu and LangFileName are not filed as texts.
  EXPECT_EQ(
      Texts(Read("german.lng")),
      (std::vector<std::string>{"AboutBox|Caption=About", "AboutBox|ProductName.Caption=Vessa",
                                "Form1|Button1.Caption=Set language", "Form1|Caption=Demo",
                                "Form1|miEnglish.Caption=English"}));
  // Capture only reads the forms; both stay byte for byte as they were written.
  EXPECT_EQ(ReadText(File("main.vfm")), kMainForm);
  EXPECT_EQ(ReadText(File("about.vfm")), kAboutBox);
}

// Framework forms and Qt windows side by side in one file, which the other subcommands take
// as any language file.
TEST_F(CaptureCommandTest, DesignerFormsGoIntoTheSameLanguageFileAsStoredForms) {
  Write("main.vfm", std::string(kMainForm));
  Write("options.ui", std::string(kDesignerForm));

  const TRun run =
      Run({"capture", "--lang", "German", "--dir", File(""), File("main.vfm"), File("options.ui")});
  ASSERT_EQ(run.Code, 0) << run.Err;
  EXPECT_NE(run.Out.find("Captured 2 of 2 forms"), std::string::npos) << run.Out;
  // The accessibleName marked notr is left out, the &amp; entity comes through as "&", and the
  // combo box items are keyed by their position as Item0 and Item1.
  EXPECT_EQ(Texts(Read("german.lng")),
            (std::vector<std::string>{
                "Form1|Button1.Caption=Set language", "Form1|Caption=Demo",
                "Form1|miEnglish.Caption=English", "Options|hint.text=Pick & go",
                "Options|units.Item0.text=Metric", "Options|units.Item1.text=Imperial",
                "Options|windowTitle=Options"}));
  EXPECT_EQ(ReadText(File("options.ui")), kDesignerForm);

  // Captured again, the file stays as it was.
  const TBytes first = Read("german.lng");
  // Only options.ui is captured this time, yet the file comes out equal, so Form1's texts from the
  // earlier run are kept.
  ASSERT_EQ(Run({"capture", "--lang", "German", "--dir", File(""), File("options.ui")}).Code, 0);
  EXPECT_EQ(Read("german.lng"), first);

  // The label's font is not a text that Texts lists, but it is stored, as dump shows.
  const TRun dump = Run({"dump", File("german.lng")});
  EXPECT_NE(dump.Out.find("DejaVu Serif"), std::string::npos) << dump.Out;
  ASSERT_EQ(Run({"export-po", File("german.lng"), "-o", File("german.po")}).Code, 0);
  EXPECT_NE(ReadText(File("german.po")).find("msgctxt \"Options|units.Item1.text\""),
            std::string::npos);
  const TRun imported =
      Run({"import-po", File("german.lng"), File("german.po"), "-o", File("copy.lng")});
  // Any exit code but 2 passes here; only a hard failure of import-po fails the test.
  EXPECT_NE(imported.Code, 2) << imported.Err;
  // The copy must still check against the original with no error, and stats must take both files.
  EXPECT_EQ(Run({"check", "--base", File("german.lng"), File("copy.lng")}).Code, 0);
  EXPECT_EQ(Run({"stats", File("german.lng"), File("copy.lng")}).Code, 0);
}

// Designer's notes for translators, which a language file has no room for, reach the
// template from the forms; equal texts told apart by their comments stay two messages.
TEST_F(CaptureCommandTest, DesignersNotesReachTheTemplateFromTheForms) {
  Write("notes.ui", std::string(R"(<ui version="4.0"><widget class="QDialog" name="Notes">
    <widget class="QPushButton" name="verb"><property name="text">
      <string comment="verb">Open</string></property></widget>
    <widget class="QLabel" name="adjective"><property name="text">
      <string comment="adjective" extracomment="Said of a file">Open</string></property></widget>
    </widget></ui>)"));
  ASSERT_EQ(Run({"capture", "--lang", "english", "--dir", File(""), File("notes.ui")}).Code, 0);
  // The template is built from english.lng, and --forms lets it read the comments that the .ui
  // file holds.
  const TRun run = Run({"export-po", "--template", File("english.lng"), "-o", File("english.pot"),
                        "--forms", File("notes.ui")});
  ASSERT_EQ(run.Code, 0) << run.Err;
  const std::string pot = ReadText(File("english.pot"));
  EXPECT_NE(pot.find("#. disambiguation: verb\nmsgctxt \"Notes|verb.text\"\nmsgid \"Open\""),
            std::string::npos)
      << pot;
  EXPECT_NE(pot.find("#. disambiguation: adjective\n#. Said of a file\n"
                     "msgctxt \"Notes|adjective.text\"\nmsgid \"Open\""),
            std::string::npos)
      << pot;
  // msgfmt has to accept the template, so the two messages with the same msgid "Open" are told
  // apart by their msgctxt.
  const TRun check = RunProgram({"msgfmt", "--check", "-o", "/dev/null", File("english.pot")});
  EXPECT_EQ(check.Code, 0) << check.Err;
}

// Two files whose forms have one name would file their texts under the same keys: the second
// is named with the first, and captures nothing; export-po refuses them as notes.
TEST_F(CaptureCommandTest, FormsOfOneNameFromTwoFilesAreNotMixed) {
  Write("options.ui", std::string(kDesignerForm));
  std::string other(kDesignerForm);
  // "Metric" has six characters; "Other" replaces it, so the second form differs from the first in
  // one text.
  other.replace(other.find("Metric"), 6, "Other");
  std::filesystem::create_directory(File("other"));
  Write("other/options.ui", other);

  // options.ui is named twice: the same file given again is not a clash, so 2 of the 3 forms count
  // as captured and only other/options.ui is refused.
  const TRun run = Run({"capture", "--lang", "english", "--dir", File(""), File("options.ui"),
                        File("options.ui"), File("other/options.ui")});
  EXPECT_EQ(run.Code, 1);
  EXPECT_NE(run.Err.find(File("other/options.ui") + ": the form \"Options\" is the form of " +
                         File("options.ui") + " already"),
            std::string::npos)
      << run.Err;
  EXPECT_NE(run.Out.find("Captured 2 of 3 forms"), std::string::npos) << run.Out;
  const std::vector<std::string> texts = Texts(Read("english.lng"));
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Options|units.Item0.text=Metric"), texts.end());
  // There are four texts: windowTitle, hint.text and the two items of the first file. The second
  // file's "Other" is never filed.
  EXPECT_EQ(texts.size(), 4u);

  const TRun exported = Run({"export-po", File("english.lng"), "-o", File("x.po"), "--forms",
                             File("options.ui"), File("other/options.ui")});
  // export-po with both forms ends with code 2 and names the clash.
  EXPECT_EQ(exported.Code, 2);
  EXPECT_NE(exported.Err.find("the form \"Options\" is the form of"), std::string::npos)
      << exported.Err;
}

TEST_F(CaptureCommandTest, ABrokenDesignerFormFailsSayingWhere) {
  // The widget element is never closed, so the error cites a line and a column of broken.ui.
  // notaform.ui is well-formed XML but has the wrong root element.
  Write("broken.ui", std::string("<ui>\n <widget class=\"QDialog\" name=\"D\">\n</ui>\n"));
  Write("notaform.ui", std::string("<form/>"));
  for (const auto& [form, message] : {std::pair{"broken.ui", ":3:3: </widget> is expected"},
                                      std::pair{"notaform.ui", ": the root element is not <ui>"}}) {
    const TRun run = Run({"capture", "--lang", "english", "--dir", File(""), File(form)});
    EXPECT_EQ(run.Code, 2) << run.Err;
    EXPECT_NE(run.Err.find(File(form) + message), std::string::npos) << run.Err;
    // A form that fails leaves no language file behind.
    EXPECT_FALSE(Exists("english.lng"));
  }
}

TEST_F(CaptureCommandTest, FailuresGiveTheirExitCodeAndLeaveNoEmptyLanguageFile) {
  Write("main.vfm", std::string(kMainForm));
  Write("plain.vfm", std::string(kNoLocaliser));
  // "  Caption = " ends at column 12, so the value that is missing is reported at 2:13.
  Write("broken.vfm", std::string("object Form1: TForm1\n  Caption = \n"));
  struct TCase {
    std::vector<std::string> Forms;
    int Code;
    std::string Message;
    bool LangFileLeft;
  };
  // A form that cannot be read or parsed gives 2, and a form without TVessa gives 1. A language
  // file stays only when another form was captured, as main.vfm is after plain.vfm.
  const TCase cases[] = {
      {{"main.vfm", "missing.vfm"}, 2, "Cannot open file " + File("missing.vfm"), false},
      {{"broken.vfm"}, 2, File("broken.vfm") + ":2:13: expected a value", false},
      {{"main.vfm", "broken.vfm"}, 2, File("broken.vfm") + ":2:13: expected a value", false},
      {{"plain.vfm"}, 1, File("plain.vfm") + ": the form carries no TVessa", false},
      {{"plain.vfm", "main.vfm"}, 1, File("plain.vfm") + ": the form carries no TVessa", true},
  };
  for (const TCase& c : cases) {
    std::vector<std::string> args{"capture", "--lang", "english", "--dir", File("")};
    for (const std::string& form : c.Forms) args.push_back(File(form));
    const TRun run = Run(args);
    EXPECT_EQ(run.Code, c.Code) << c.Forms[0] << ": " << run.Err;
    EXPECT_NE(run.Err.find(c.Message), std::string::npos) << run.Err;
    EXPECT_EQ(Exists("english.lng"), c.LangFileLeft) << c.Forms[0];
    // The file is removed after each case, so every case starts with none.
    std::filesystem::remove(File("english.lng"));
  }
  // A language there before stays byte for byte when a later form fails.
  ASSERT_EQ(Run({"capture", "--lang", "english", "--dir", File(""), File("main.vfm")}).Code, 0);
  // The file holds main.vfm's texts. A later run with about.vfm and broken.vfm must fail without
  // touching these bytes, not even adding AboutBox's texts.
  const TBytes before = Read("english.lng");
  Write("about.vfm", std::string(kAboutBox));
  EXPECT_EQ(Run({"capture", "--lang", "english", "--dir", File(""), File("about.vfm"),
                 File("broken.vfm")})
                .Code,
            2);
  EXPECT_EQ(Read("english.lng"), before);
}

// A language file that capture cannot take is named, with the reason, and left as it was.
TEST_F(CaptureCommandTest, ALanguageFileThatCannotBeTakenIsNamedWithTheReason) {
  Write("main.vfm", std::string(kMainForm));
  Write("notlng.lng", std::string("XX and more"));
  // held.lng is a valid language file, written from the sample writer, so its only problem is the
  // open handle below.
  Write("held.lng", WriterBytes(FillSample));
  ASSERT_EQ(::mkfifo(File("fifo.lng").c_str(), 0644), 0);
  std::filesystem::create_directory(File("folder.lng"));
  // The stream keeps held.lng open for reading and writing for the rest of the test, and capture
  // refuses a file held open in this way.
  const TFileStream holder(File("held.lng"), TFileMode::OpenReadWrite);
  const std::pair<const char*, std::string> cases[] = {
      {"notlng", File("notlng.lng") + ": Not a language file or old version (1.1)"},
      {"held", "Cannot create file " + File("held.lng") + ": held open by another program"},
      {"fifo", "Cannot create file " + File("fifo.lng") + ": not a regular file"},
      {"folder", "Cannot create file " + File("folder.lng") + ": Is a directory"},
  };
  for (const auto& [lang, message] : cases) {
    // timeout bounds each run, so a run that blocks, as opening a FIFO can, ends instead of
    // hanging the test.
    const TRun run = RunProgram({"timeout", "20", LNGTOOL_PATH, "capture", "--lang", lang, "--dir",
                                 File(""), File("main.vfm")});
    EXPECT_EQ(run.Code, 2) << lang << ": " << run.Err;
    EXPECT_NE(run.Err.find(message), std::string::npos) << run.Err;
  }
  // Neither file that was refused changed.
  EXPECT_EQ(ReadText(File("notlng.lng")), "XX and more");
  EXPECT_EQ(Read("held.lng"), WriterBytes(FillSample));
}

TEST_F(CaptureCommandTest, ACaptionWithAZeroByteIsRefusedAsBuildRefusesIt) {
  // The C++ source has "\\x00", so the form holds the escape \x00, which capture turns into a zero
  // byte in the caption.
  Write("main.vfm", std::string("object Form1: TForm1\n  Caption = \"Cut\\x00here\"\n"
                                "  object Vessa1: TVessa\n  end\nend\n"));
  const TRun run = Run({"capture", "--lang", "German", "--dir", File(""), File("main.vfm")});
  EXPECT_EQ(run.Code, 2);
  EXPECT_NE(run.Err.find("Form1.Caption holds a zero byte, which ends a string in a language file"),
            std::string::npos)
      << run.Err;
  // The refusal comes before any file is made.
  EXPECT_FALSE(Exists("german.lng"));
}

TEST_F(CaptureCommandTest, LangMustBeALanguageName) {
  Write("main.vfm", std::string(kMainForm));
  std::filesystem::create_directory(File("langs"));
  // Each name is refused with its own reason. "../escaped" and "sub\\dir" both name a directory,
  // and ".lng" loses its ending and so is empty.
  const std::pair<std::string, std::string> cases[] = {
      {"notes.lng.txt", "it holds \".lng\" before its end"},
      {"../escaped", "it names a directory; use --dir"},
      {"sub\\dir", "it names a directory; use --dir"},
      {"", "it is empty"},
      {".lng", "it is empty"},
      {".hidden", "it begins with a dot"},
      {"tab\tname", "it holds a control character"},
  };
  for (const auto& [lang, why] : cases) {
    const TRun run = Run({"capture", "--lang", lang, "--dir", File("langs"), File("main.vfm")});
    EXPECT_EQ(run.Code, 2) << lang;
    EXPECT_NE(run.Err.find("--lang \"" + lang + "\" is not a language name: " + why),
              std::string::npos)
        << run.Err;
  }
  // No refused name created anything in langs.
  EXPECT_TRUE(std::filesystem::is_empty(File("langs")));
  // The "../escaped" name was never written above langs, into the fixture's directory.
  EXPECT_FALSE(Exists("escaped.lng"));
  // A name with its ending is still a name.
  EXPECT_EQ(Run({"capture", "--lang", "German.lng", "--dir", File("langs"), File("main.vfm")}).Code,
            0);
  // "German.lng" keeps one ending and is filed in lower case as german.lng.
  EXPECT_TRUE(Exists("langs/german.lng"));
}

}  // namespace
}  // namespace vessa::lngtool::test
