// lngtool check: every problem of a language file with where it lies, and, against a base
// language, missing and extra entries and the checks translators expect.

#include <filesystem>
#include <string>
#include <vector>

#include "langfile/LangFileErrors.h"
#include "tools/lngtool/Commands.h"
#include "tools/lngtool/FindingReport.h"
#include "tools/lngtool/LangCatalog.h"
#include "tools/lngtool/MessagePatterns.h"
#include "tools/lngtool/PoText.h"
#include "tools/lngtool/TextCodec.h"
#include "tools/lngtool/ToolFiles.h"
#include "tools/lngtool/TranslationChecks.h"
#include "vessa/LanguageLocale.h"

namespace vessa::lngtool {

namespace {

// Reads the file as the reader does, recording every problem; gives whether it was read to
// the end. The reader's bounds checks stop a damaged file at its first missing byte.
bool Diagnose(const std::string& path, TLangDocument& file, TLangFileProblems& problems) {
  const std::vector<std::uint8_t> bytes = ReadWholeFile(path);
  if (LooksLikePoFile(
          std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
    throw ELngTool(path + ": a PO file, where a language file was expected", ExitError);
  }
  try {
    file.LoadFromBytes(bytes, &problems);
    return true;
  } catch (const Exception&) {
    return false;  // the refusal is the last problem recorded
  }
}

void PrintProblem(std::ostream& out, const std::string& path, const TLangFileProblem& problem) {
  out << path << ":" << problem.Offset << ": " << problem.Section << ": " << problem.Message;
  if (problem.Fatal) out << " (the file is refused here)";
  out << "\n";
}

// The two files of a comparison, their texts read through one code page.
struct TCompared {
  const std::string& Path;
  const TLangDocument& File;
  const std::string& BasePath;
  const TLangDocument& Base;
  const TTextCodec& Codec;
  // The locale whose plural rules the translation follows: the one the file's name names.
  const std::string Language =
      LanguageLocaleId(std::filesystem::path(Path).stem().string()).value_or("");
};

// Reports what the checks find in the translation at `position` of the base entry `entry`.
void CheckEntry(const TCompared& files, const TLangCatalog::TEntry& entry, int position,
                const TCheckSelection& selection, TFindingReport& report) {
  const std::size_t offset = files.File.TextOffset(position);
  const auto base = files.Codec.ToUtf8(files.Base.Idents(entry.Position).Str);
  const auto translation = files.Codec.ToUtf8(files.File.Idents(position).Str);
  if (!base || !translation) {
    report.Add({files.Path, offset, "encoding", entry.Key,
                std::string(!base ? "the base text" : "the translation") + " has " +
                    NotConvertedReason(files.Codec)});
    return;
  }
  for (TCheckFinding& finding : CheckTranslation(*base, *translation, selection)) {
    if (IsPatternSyntaxFinding(entry.Key, *base, finding.Check)) continue;
    report.Add({files.Path, offset, finding.Check, entry.Key, std::move(finding.Message)});
  }
  for (std::string& problem :
       CompareMessagePatterns(entry.Key, *base, *translation, files.Language)) {
    report.Add({files.Path, offset, "message-pattern", entry.Key, std::move(problem)});
  }
}

// Compares the entries of the file with those of the base by key.
void CompareWithBase(const TCompared& files, const TCheckSelection& selection,
                     TFindingReport& report) {
  const TLangCatalog baseCatalog(files.Base);
  const TLangCatalog catalog(files.File);
  for (const TLangCatalog::TEntry& entry : baseCatalog.Entries()) {
    const TLangCatalog::TEntry* other = catalog.Find(entry.Key);
    if (other == nullptr) {
      report.Add({files.BasePath, files.Base.TextOffset(entry.Position), "missing", entry.Key,
                  "not in " + files.Path});
    } else {
      CheckEntry(files, entry, other->Position, selection, report);
    }
  }
  for (const TLangCatalog::TEntry& entry : catalog.Entries()) {
    if (baseCatalog.Find(entry.Key) == nullptr) {
      report.Add({files.Path, files.File.TextOffset(entry.Position), "extra", entry.Key,
                  "not in " + files.BasePath});
    }
  }
}

struct TCheckOptions {
  std::string File;
  std::string Base;
  std::string CodePage;
  std::vector<std::string> Ignored;
};

void Declare(CLI::App& app, TCheckOptions& options) {
  app.add_option("file", options.File, "The language file to validate")->required();
  app.add_option("--base", options.Base,
                 "The base language file: reports entries missing from FILE or extra in it, "
                 "and runs the translation checks (see --ignore) on every text");
  AddIgnoreOption(app, options.Ignored);
  AddCodePageOption(app, options.CodePage);
  app.footer(
      "Each problem of the file itself is printed as FILE:BYTE: SECTION: MESSAGE (byte offset "
      "in the file); each finding of the comparison with the base as FILE:BYTE: CHECK: KEY: "
      "MESSAGE, BYTE being where the entry's text stands in the file, CHECK the name of "
      "the check (or missing, extra), KEY \"Form|Property.Path\" or \"#<identifier>\". After " +
      std::to_string(TFindingReport::DefaultShown) +
      " findings the rest are counted, not printed. An empty translation is one left empty on "
      "purpose and is not checked. Exit 1 when there are problems.");
}

int Run(const TCheckOptions& options, TToolOutput& output) {
  const TCheckSelection selection(options.Ignored);
  const TTextCodec codec(options.CodePage);
  std::unique_ptr<TLangDocument> base = options.Base.empty() ? nullptr : LoadLangFile(options.Base);
  TLangDocument file(options.File);
  TLangFileProblems problems;
  const bool complete = Diagnose(options.File, file, problems);
  const std::size_t shown = std::min(problems.size(), TFindingReport::DefaultShown);
  for (std::size_t i = 0; i < shown; ++i) PrintProblem(output.Out, options.File, problems[i]);
  if (problems.size() > shown) {
    output.Out << options.File << ": " << problems.size() - shown << " more not shown\n";
  }
  TFindingReport report(output.Out);
  if (base && complete) {
    CompareWithBase({options.File, file, options.Base, *base, codec}, selection, report);
    report.Close(options.File);
  } else if (base) {
    output.Out << options.File << ": not compared with " << options.Base << ", being refused\n";
  }
  const std::size_t count = problems.size() + report.Count();
  if (count == 0) {
    output.Out << options.File << ": no problems\n";
    return ExitOk;
  }
  output.Out << options.File << ": " << count << (count == 1 ? " problem" : " problems") << "\n";
  return ExitProblems;
}

}  // namespace

const TSubcommand kCheckCommand{
    "check", "Validate a language file, and its translations against a base language file",
    MakeCommand<TCheckOptions, Declare, Run>};

}  // namespace vessa::lngtool
