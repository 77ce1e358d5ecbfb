#include "tools/lngtool/BuildCommand.h"

#include <optional>

#include "langfile/LangFileErrors.h"
#include "tools/lngtool/ExportCommand.h"
#include "tools/lngtool/LangJson.h"
#include "tools/lngtool/MessageCatalogue.h"
#include "tools/lngtool/ToolFiles.h"

namespace vessa::lngtool {

namespace {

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
  if (!option.empty()) return option;
  const auto recorded = json.is_object() ? json.find("Codepage") : json.end();
  if (json.is_object() && recorded != json.end() && recorded->is_string()) {
    return recorded->get<std::string>();
  }
  return "";
}

}  // namespace

void TBuildCommand::Declare(CLI::App& app) {
  app.add_option("file", FFile, "The JSON file")->required();
  app.add_option("-o,--output", FOutput, "The language file to write")->required();
  app.add_option("--codepage", FCodePage,
                 "Code page to convert the texts into (for example windows-1251). Default: the "
                 "\"Codepage\" that export recorded, else UTF-8");
  app.add_option("--messages", FMessages,
                 "The program's message catalogue: its messages are filed under their "
                 "identifiers with the catalogue's texts, as 'capture --messages' files them");
  app.footer(std::string(kJsonFormHelp) +
             "\nA value that does not fit the format is refused (exit 1) with its JSON path, "
             "for example $.Idents[3].Font.");
}

int TBuildCommand::Run(TToolOutput&) {
  const TJson json = ParseJson(FFile);
  const TTextCodec codec(ChooseCodePage(FCodePage, json));
  TLangDocument file(FOutput);
  const auto catalogue =
      FMessages.empty() ? std::nullopt : std::optional(TMessageCatalogue::Read(FMessages));
  try {
    LangFileFromJson(json, file, codec);
    if (catalogue) MergeMessages(*catalogue, file, codec);
    file.Save();
  } catch (const ELngTool& e) {
    throw ELngTool(FFile + ": " + e.Message(), e.Code());
  } catch (const ELangFileLimit& e) {
    throw ELngTool(e.Message(), ExitProblems);
  }
  return ExitOk;
}

}  // namespace vessa::lngtool
