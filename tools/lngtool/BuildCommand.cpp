// lngtool build: a language file from the JSON form that export writes.

#include <optional>
#include <string>

#include "langfile/LangFileErrors.h"
#include "tools/lngtool/Commands.h"
#include "tools/lngtool/FormHelp.h"
#include "tools/lngtool/LangJson.h"
#include "tools/lngtool/MessageCatalogue.h"
#include "tools/lngtool/ToolFiles.h"

namespace vessa::lngtool {

namespace {

// Reads the whole file as bytes. Only the JSON parser's exceptions are rewrapped here, as ELngTool
// naming the path with ExitError.
TJson ParseJson(const std::string& path) {
  const std::vector<std::uint8_t> bytes = ReadWholeFile(path);
  try {
    return TJson::parse(bytes.begin(), bytes.end());
  } catch (const TJson::exception& e) {  // a syntax error, or a number no value holds
    throw ELngTool(path + ": not JSON: " + e.what(), ExitError);
  }
}

// The code page named on the command line, else the one the export recorded.
std::string ChooseCodePage(const std::string& option, const TJson& json) {
  // An option given on the command line wins even when the JSON records a code page.
  if (!option.empty()) return option;
  // find is used only on an object; any other JSON value takes end(), which counts as not
  // recorded.
  const auto recorded = json.is_object() ? json.find("Codepage") : json.end();
  // A "Codepage" that is not a string is ignored, as though it were absent.
  if (json.is_object() && recorded != json.end() && recorded->is_string()) {
    return recorded->get<std::string>();
  }
  // The empty name goes to TTextCodec unchanged.
  return "";
}

struct TBuildOptions {
  std::string File;
  std::string Output;
  std::string CodePage;
  std::string Messages;
};

void Declare(CLI::App& app, TBuildOptions& options) {
  app.add_option("file", options.File, "The JSON file")->required();
  app.add_option("-o,--output", options.Output, "The language file to write")->required();
  app.add_option("--codepage", options.CodePage,
                 "Code page to convert the texts into (for example windows-1251). Default: the "
                 "\"Codepage\" that export recorded, else UTF-8");
  app.add_option("--messages", options.Messages,
                 "The program's message catalogue: its messages are filed under their "
                 "identifiers with the catalogue's texts, as 'capture --messages' files them");
  app.footer(std::string(kJsonFormHelp) +
             "\nA value that does not fit the format is refused (exit 1) with its JSON path, "
             "for example $.Idents[3].Font.");
}

// The JSON and the catalogue are read before the try block, so their errors do not get the file
// prefix added there. Errors from the conversion get options.File in front and keep their code. A
// language-file limit becomes ExitProblems. Save comes last, after the JSON and the messages are
// both filed.
int Run(const TBuildOptions& options, TToolOutput&) {
  const TJson json = ParseJson(options.File);
  const TTextCodec codec(ChooseCodePage(options.CodePage, json));
  TLangDocument file(options.Output);
  // The catalogue is read only when --messages was given.
  const auto catalogue = options.Messages.empty()
                             ? std::nullopt
                             : std::optional(TMessageCatalogue::Read(options.Messages));
  try {
    LangFileFromJson(json, file, codec);
    if (catalogue) MergeMessages(*catalogue, file, codec);
    file.Save();
  } catch (const ELngTool& e) {
    throw ELngTool(options.File + ": " + e.Message(), e.Code());
  } catch (const ELangFileLimit& e) {
    throw ELngTool(e.Message(), ExitProblems);
  }
  return ExitOk;
}

}  // namespace

// MakeCommand pairs the options struct with Declare, which binds the options, and Run, which uses
// them.
const TSubcommand kBuildCommand{
    "build", "Build a language file (version 2.00) from the JSON form that 'export' writes",
    MakeCommand<TBuildOptions, Declare, Run>};

}  // namespace vessa::lngtool
