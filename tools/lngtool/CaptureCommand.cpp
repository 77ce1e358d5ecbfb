#include "tools/lngtool/CaptureCommand.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "langfile/LangFileEdit.h"
#include "langfile/LangFileNameToPath.h"
#include "platform/controls/Application.h"
#include "platform/designer/FormDesigner.h"
#include "platform/formstore/FormError.h"
#include "platform/runtime/FormatSettings.h"
#include "qtwidgets/QtTextKeys.h"
#include "qtwidgets/UiTexts.h"
#include "tools/lngtool/ToolFiles.h"
#include "vessa/Capture.h"
#include "vessa/LangState.h"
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

// Loads the form in the designing state and writes it. Each localiser on it captures the
// form into the language file and saves the file as the writer asks whether to store its
// LangFileName; the written text itself is not wanted, so the form's file stays as it is.
// Gives false for a form without a localiser, which captures nothing.
bool CaptureForm(const TFormSource& source) {
  try {
    TFormDesigner designer(source.Text, source.Path);
    if (!HasLocaliser(designer.Form())) return false;
    designer.Write();
    return true;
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
// translated by, and saves the file, as a localiser does for a stored form.
void CaptureDesignerForm(const TFormSource& source) {
  const std::unique_ptr<TStringList> names = NewQtPropNames();
  const TUiForm form = ReadUiForm(source.Text, source.Path, *names);
  // The last localiser of a stored form captured before took the shared file with it; the
  // tool designs, so the file made anew is the editable kind.
  TvLangFileEdit& file = *As<TvLangFileEdit>(&SharedFile());
  try {
    CaptureUiForm(file, form);
  } catch (const Exception& e) {
    throw ELngTool(source.Path + ": " + e.Message(), ExitError);
  }
  SaveCaptured(file, true);
}

// A language file that the failed capture created empty is not left behind.
void RemoveIfEmpty(const std::string& path) {
  std::error_code ignored;
  if (std::filesystem::file_size(path, ignored) == 0) std::filesystem::remove(path, ignored);
}

}  // namespace

void TCaptureCommand::Declare(CLI::App& app) {
  app.add_option("--lang", FLang,
                 "The language to capture into: NAME.lng (the name in lower case), created when "
                 "there is none; a plain name, without a directory")
      ->required();
  app.add_option("--dir", FDir,
                 "The directory of the language file (default: the current directory)");
  app.add_option("forms", FForms,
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
      "the font of the widget that holds it; texts already filed keep their strings.");
}

int TCaptureCommand::Run(TToolOutput& output) {
  CheckLanguageName(FLang);
  const std::vector<TFormSource> forms = ReadForms(FForms);
  TDirectoryScope directory(FDir);
  // The run time's start-up step: month and day names come from here into a new file.
  GetFormatSettings();
  TFrameworkScope framework;
  TVessaModuleScope localiser;

  const std::string langPath = LangFileNameToPath(FLang);
  const bool existed = std::filesystem::exists(langPath);
  std::size_t captured = 0;
  try {
    // The tool designs forms, so the language file it opens is the editable kind. With the
    // language set first, every form follows it, whatever language it stored.
    DesignMode = true;
    SetLanguage(FLang);
    for (const TFormSource& form : forms) {
      if (IsDesignerForm(form.Path)) {
        CaptureDesignerForm(form);
        ++captured;
      } else if (CaptureForm(form)) {
        ++captured;
      } else {
        output.Err << "lngtool capture: " << form.Path
                   << ": the form carries no TVessa; its texts are not captured\n";
      }
    }
  } catch (...) {
    if (!existed) RemoveIfEmpty(langPath);
    throw;
  }
  if (!existed) RemoveIfEmpty(langPath);
  output.Out << "Captured " << captured << " of " << forms.size() << " forms into " << langPath
             << "\n";
  return captured == forms.size() ? ExitOk : ExitProblems;
}

}  // namespace vessa::lngtool
