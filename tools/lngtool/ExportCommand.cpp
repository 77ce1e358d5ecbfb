// lngtool export: a language file as lossless JSON (the form is described in LangJson.h).

#include <string>

#include "tools/lngtool/Commands.h"
#include "tools/lngtool/FormHelp.h"
#include "tools/lngtool/LangJson.h"
#include "tools/lngtool/ToolFiles.h"

namespace vessa::lngtool {

namespace {

struct TExportOptions {
  std::string File;
  std::string Output;
  std::string CodePage;
};

void Declare(CLI::App& app, TExportOptions& options) {
  app.add_option("file", options.File, "The language file (.lng)")->required();
  app.add_option("-o,--output", options.Output, "The JSON file to write")->required();
  AddCodePageOption(app, options.CodePage);
  // export's --help ends with the description of the JSON form it writes.
  app.footer(kJsonFormHelp);
}

// The output streams go unused: on success nothing is printed, and a load or write failure
// propagates from the callees.
int Run(const TExportOptions& options, TToolOutput&) {
  const TTextCodec codec(options.CodePage);
  const auto file = LoadLangFile(options.File);
  // The codec converts texts to UTF-8. A text that does not convert becomes a {"hex": ...} object,
  // as the form help describes.
  const TJson json = LangFileToJson(*file, codec);
  // The JSON is indented by two spaces and ends with a line break. It is written only after the
  // whole conversion has succeeded.
  WriteWholeFile(options.Output, json.dump(2) + "\n");
  return ExitOk;
}

}  // namespace

const TSubcommand kExportCommand{
    "export", "Write a language file as JSON that keeps every field; 'build' turns it back",
    MakeCommand<TExportOptions, Declare, Run>};

}  // namespace vessa::lngtool
