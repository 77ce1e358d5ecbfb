// lngtool check: every problem of a language file with where it lies, and, against a base
// language, missing and extra entries and the checks translators expect.

#include <string>

#include "langfile/LangFileErrors.h"
#include "tools/lngtool/Commands.h"
#include "tools/lngtool/LangCatalog.h"
#include "tools/lngtool/ToolFiles.h"
#include "tools/lngtool/TranslationChecks.h"

namespace vessa::lngtool {

namespace {

// Reads the file as the reader does, recording every problem; gives whether it was read to
// the end. The reader's bounds checks stop a damaged file at its first missing byte.
bool Diagnose(const std::string& path, TLangDocument& file, TLangFileProblems& problems) {
  const std::vector<std::uint8_t> bytes = ReadWholeFile(path);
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

// Compares the entries of `file` with those of `base` by key; gives the number of problems.
int CompareWithBase(std::ostream& out, const std::string& path, const TvLangFile& file,
                    const std::string& basePath, const TvLangFile& base) {
  const TLangCatalog baseCatalog(base);
  const TLangCatalog catalog(file);
  int count = 0;
  const auto report = [&](const std::string& key, const std::string& what) {
    out << path << ": " << key << ": " << what << "\n";
    ++count;
  };
  for (const TLangCatalog::TEntry& entry : baseCatalog.Entries()) {
    const TLangCatalog::TEntry* other = catalog.Find(entry.Key);
    if (other == nullptr) {
      report(entry.Key, "missing (" + basePath + " has it)");
      continue;
    }
    const auto differences =
        CompareTranslation(base.Idents(entry.Position).Str, file.Idents(other->Position).Str);
    for (const std::string& difference : differences) report(entry.Key, difference);
  }
  for (const TLangCatalog::TEntry& entry : catalog.Entries()) {
    if (baseCatalog.Find(entry.Key) == nullptr)
      report(entry.Key, "extra (" + basePath + " lacks it)");
  }
  return count;
}

struct TCheckOptions {
  std::string File;
  std::string Base;
};

void Declare(CLI::App& app, TCheckOptions& options) {
  app.add_option("file", options.File, "The language file to validate")->required();
  app.add_option("--base", options.Base,
                 "The base language file: reports entries missing from FILE or extra in it, "
                 "and translations whose accelerators (&), format markers (printf markers "
                 "such as %s in order, numbered markers such as %1 in any order), line breaks "
                 "or leading and trailing spaces differ from the base text");
  app.footer(
      "Each problem is printed as FILE:BYTE: SECTION: MESSAGE (byte offset in the file), or "
      "FILE: KEY: MESSAGE for a comparison with the base, KEY being \"Form|Property.Path\" or "
      "\"#<identifier>\". Exit 1 when there are problems.");
}

int Run(const TCheckOptions& options, TToolOutput& output) {
  std::unique_ptr<TLangDocument> base = options.Base.empty() ? nullptr : LoadLangFile(options.Base);
  TLangDocument file(options.File);
  TLangFileProblems problems;
  const bool complete = Diagnose(options.File, file, problems);
  for (const TLangFileProblem& problem : problems) PrintProblem(output.Out, options.File, problem);
  auto count = static_cast<int>(problems.size());
  if (base && complete) {
    count += CompareWithBase(output.Out, options.File, file, options.Base, *base);
  } else if (base) {
    output.Out << options.File << ": not compared with " << options.Base << ", being refused\n";
  }
  if (count == 0) {
    output.Out << options.File << ": no problems\n";
    return ExitOk;
  }
  output.Out << options.File << ": " << count << (count == 1 ? " problem" : " problems") << "\n";
  return ExitProblems;
}

}  // namespace

const TCommandSpec kCheckCommand{
    "check", "Validate a language file, and its translations against a base language file",
    MakeCommand<TCheckOptions, Declare, Run>};

}  // namespace vessa::lngtool
