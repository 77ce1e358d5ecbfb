// lngtool capture: collects the texts and fonts of stored forms into a language file, as the
// designer does when it saves a form, and those of Qt Designer forms under the keys their
// uic-compiled windows are translated by: the extraction step of a translation workflow.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "langfile/LangFileEdit.h"
#include "langfile/LangFileErrors.h"
#include "langfile/LangFileNameToPath.h"
#include "platform/controls/Application.h"
#include "platform/designer/FormDesigner.h"
#include "platform/formstore/FormError.h"
#include "platform/runtime/FormatSettings.h"
#include "qtwidgets/QtTextKeys.h"
#include "qtwidgets/UiTexts.h"
#include "tools/lngtool/Commands.h"
#include "tools/lngtool/FormOrigins.h"
#include "tools/lngtool/MessageCatalogue.h"
#include "tools/lngtool/ToolFiles.h"
#include "vessa/Capture.h"
#include "vessa/LangState.h"
#include "vessa/PropertyWalk.h"
#include "vessa/Vessa.h"

namespace vessa::lngtool {

namespace {

// One stored form, read before anything else happens, so that a missing form changes
// nothing.
struct TFormSource {
  std::string Path;
  std::string Text;
};

std::vector<TFormSource> ReadForms(const std::vector<std::string>& paths) {
  std::vector<TFormSource> forms;
  for (const std::string& path : paths) {
    const std::vector<std::uint8_t> bytes = ReadWholeFile(path);
    forms.push_back({path, std::string(bytes.begin(), bytes.end())});
  }
  return forms;
}

// Makes `directory` the working directory, where the language file is resolved, for the
// scope's lifetime; nothing when it is empty.
class TDirectoryScope {
 public:
  explicit TDirectoryScope(const std::string& directory) {
    if (directory.empty()) return;
    std::error_code error;
    FPrevious = std::filesystem::current_path(error);
    if (!error) std::filesystem::current_path(directory, error);
    if (error) {
      throw ELngTool("Cannot change to directory " + directory + ": " + error.message(), ExitError);
    }
  }
  ~TDirectoryScope() {
    std::error_code ignored;
    if (FPrevious) std::filesystem::current_path(*FPrevious, ignored);
  }
  TDirectoryScope(const TDirectoryScope&) = delete;
  TDirectoryScope& operator=(const TDirectoryScope&) = delete;

 private:
  std::optional<std::filesystem::path> FPrevious;
};

bool HasLocaliser(const TComponent& form) {
  for (int i = 0; i < form.ComponentCount(); ++i) {
    if (Is<TVessa>(form.Components(i))) return true;
  }
  return false;
}

// Loads the form in the designing state, where its localiser translates it into the
// language, and files its texts as the designer does when it writes the form. Gives the
// loaded form, which the caller keeps until the file is saved: the last localiser of a
// designer gives up the shared file, and with it what was captured. Gives null for a form
// without a localiser, which captures nothing.
std::unique_ptr<TFormDesigner> CaptureForm(const TFormSource& source) {
  try {
    auto designer = std::make_unique<TFormDesigner>(source.Text, source.Path);
    TComponent& form = designer->Form();
    if (!HasLocaliser(form)) return nullptr;
    CaptureTexts(*As<TvLangFileEdit>(&SharedFile()), form.Name(),
                 TPropertyWalk::Collect(&form, true), TFiledText::Update);
    return designer;
  } catch (const EFormError&) {
    throw;  // its message names the file and the place
  } catch (const Exception& e) {
    throw ELngTool(source.Path + ": " + e.Message(), ExitError);
  }
}

// Refuses a --lang that is not a language name. The name becomes NAME.lng beside the
// others, so it names no directory, is no hidden file, and holds the ending (in any letter
// case) only as its end, since the run time cuts a name at its first ".lng".
void CheckLanguageName(const std::string& lang) {
  const std::size_t ending = LangFileEndingAt(lang, TEndingCase::Ignored);
  const std::string_view name = std::string_view(lang).substr(0, ending);
  const char* why = nullptr;
  if (ending != std::string::npos && ending + kLangFileEnding.size() != lang.size()) {
    why = "it holds \".lng\" before its end";
  } else if (name.empty()) {
    why = "it is empty";
  } else if (name.find_first_of("/\\") != std::string::npos) {
    why = "it names a directory; use --dir";
  } else if (name.front() == '.') {
    why = "it begins with a dot";
  } else if (std::any_of(name.begin(), name.end(),
                         [](unsigned char c) { return c < 0x20 || c == 0x7F; })) {
    why = "it holds a control character";
  }
  if (why != nullptr) {
    throw ELngTool("--lang \"" + lang + "\" is not a language name: " + why, ExitError);
  }
}

bool IsDesignerForm(const std::string& path) {
  return std::filesystem::path(path).extension() == ".ui";
}

// Files the texts of a Qt Designer form under the keys its uic-compiled window is
// translated by. Gives false, capturing nothing, for a form whose name a form of another
// file took in this run.
bool CaptureDesignerForm(const TFormSource& source, TFormOrigins& origins, TToolOutput& output) {
  const std::unique_ptr<TStringList> names = NewQtPropNames();
  const TUiForm form = ReadUiForm(source.Text, source.Path, *names);
  if (const std::optional<std::string> first = origins.Claim(form.Name, source.Path)) {
    output.Err << "lngtool capture: "
               << TFormOrigins::CollisionMessage(form.Name, source.Path, *first)
               << "; its texts are not captured\n";
    return false;
  }
  TvLangFileEdit& file = *As<TvLangFileEdit>(&SharedFile());
  try {
    CaptureUiForm(file, form);
  } catch (const Exception& e) {
    throw ELngTool(source.Path + ": " + e.Message(), ExitError);
  }
  return true;
}

// Files the catalogue's messages before any form is captured, so that a new form text takes
// an identifier above theirs.
void MergeCatalogue(const TMessageCatalogue& catalogue) {
  MergeMessages(catalogue, *As<TvLangFileEdit>(&SharedFile()), TTextCodec());
}

// Makes `lang`, whose file is `path`, the language captured into. A language without a file
// gets a new, empty object and no file yet: the file appears whole when the first form is
// saved into it, so a capture that fails or is stopped before leaves no empty file behind.
void SetCaptureLanguage(const std::string& lang, const std::string& path) {
  if (!std::filesystem::exists(path)) {
    CurLangName = LanguageOfName(lang);
    SharedLangFile = std::make_unique<TvLangFileEdit>(path, TvLangFile::NoLoad);
    LangInitialized = true;
    return;
  }
  try {
    SetLanguage(lang);
  } catch (const EStreamError&) {
    throw;  // its message names the file
  } catch (const ELangFileDamaged&) {
    throw;  // its message names the file, the section and the offset
  } catch (const Exception& e) {
    throw ELngTool(path + ": " + e.Message(), ExitError);
  }
}

struct TCaptureOptions {
  std::string Lang;
  std::string Dir;
  std::string Messages;
  std::vector<std::string> Forms;
};

void Declare(CLI::App& app, TCaptureOptions& options) {
  app.add_option("--lang", options.Lang,
                 "The language to capture into: NAME.lng (the name in lower case), created when "
                 "there is none; a plain name, without a directory")
      ->required();
  app.add_option("--messages", options.Messages,
                 "The program's message catalogue (JSON, see 'lngtool message-header --help'): "
                 "its messages are filed under their identifiers before the forms are captured");
  app.add_option("--dir", options.Dir,
                 "The directory of the language file (default: the current directory)");
  app.add_option("forms", options.Forms,
                 "The stored forms (.vfm) and Qt Designer forms (.ui) to capture; they are not "
                 "changed")
      ->required();
  app.footer(
      "Each form is loaded as in the designer and written: every enabled text of a form that "
      "carries a TVessa is filed under the form's name and its property path, with the font "
      "that goes with it. As in the designer, a form is first translated into the language "
      "when it loads, so texts already in the file keep their strings and only new texts are "
      "added, with new identifiers. A new file takes the system's regional settings as its "
      "locale block. A form without a TVessa is reported and captures nothing (exit code 1). "
      "A Qt Designer form is read as XML: every translatable text (not marked notr) is filed "
      "under the form's objectName and the path its uic-compiled window is translated by, with "
      "the font of the widget that holds it; texts already filed keep their strings. Designer "
      "forms are keyed by their top widget's objectName: a form whose name a form of another "
      "file has taken in the same run is reported and captures nothing (exit code 1). With "
      "--messages, each message of the catalogue is filed under its identifier with the "
      "catalogue's text before any form, so new form texts take identifiers above them; a "
      "message whose identifier a form text holds is refused (exit 1). A message taken out of "
      "the catalogue stays in the file, as a text taken out of a form does, until the file is "
      "captured anew.");
}

int Run(const TCaptureOptions& options, TToolOutput& output) {
  CheckLanguageName(options.Lang);
  const std::vector<TFormSource> forms = ReadForms(options.Forms);
  std::optional<TMessageCatalogue> catalogue;
  if (!options.Messages.empty()) catalogue = TMessageCatalogue::Read(options.Messages);
  TDirectoryScope directory(options.Dir);
  // The run time's start-up step: month and day names come from here into a new file.
  GetFormatSettings();
  TFrameworkScope framework;
  TVessaModuleScope localiser;

  const std::string langPath = LangFileNameToPath(options.Lang);
  std::size_t captured = 0;
  // The tool designs forms, so the language file it opens is the editable kind. With the
  // language set first, every form follows it, whatever language it stored.
  DesignMode = true;
  SetCaptureLanguage(options.Lang, langPath);
  if (catalogue) MergeCatalogue(*catalogue);
  // The file is saved once, after every form: a capture that fails or is stopped on the way
  // leaves the language as it was.
  TFormOrigins origins;
  std::vector<std::unique_ptr<TFormDesigner>> designers;
  for (const TFormSource& form : forms) {
    if (IsDesignerForm(form.Path)) {
      if (CaptureDesignerForm(form, origins, output)) ++captured;
    } else if (auto designer = CaptureForm(form)) {
      designers.push_back(std::move(designer));
      ++captured;
    } else {
      output.Err << "lngtool capture: " << form.Path
                 << ": the form carries no TVessa; its texts are not captured\n";
    }
  }
  if (captured > 0 || catalogue) SaveCaptured(*As<TvLangFileEdit>(&SharedFile()), true);
  output.Out << "Captured " << captured << " of " << forms.size() << " forms into " << langPath
             << "\n";
  return captured == forms.size() ? ExitOk : ExitProblems;
}

}  // namespace

const TSubcommand kCaptureCommand{
    "capture",
    "Collect the texts and fonts of stored forms (.vfm) and Qt Designer forms (.ui) into a "
    "language file, as the designer does when it saves them",
    MakeCommand<TCaptureOptions, Declare, Run>};

}  // namespace vessa::lngtool
