#include "tools/lngtool/ExportCommand.h"

#include "tools/lngtool/LangJson.h"
#include "tools/lngtool/ToolFiles.h"

namespace vessa::lngtool {

const char* const kJsonFormHelp =
    "JSON form: {\"Format\": \"lngtool-json 1\", \"Codepage\" (only with --codepage), "
    "\"Header\" (Magic, Version, the locale block, ExtraNames, ExtraValues, ExtraWord, "
    "ExtraByte, HeaderEndByte), \"FontSectionByte\", \"Fonts\" [{Name, Size, Style}], "
    "\"NameList\", \"Props\" [{Component, Paths [{Path, Ident}]}], \"Idents\" [{Ident, Font, "
    "Str}] in file order}.\n"
    "Texts are UTF-8 strings. A text whose bytes are not valid UTF-8 (or, with --codepage, "
    "do not convert) is {\"hex\": \"C0FF\"}: its bytes in hexadecimal, kept as they are. "
    "String offsets are not kept; the writer lays the string pool out anew.";

void TExportCommand::Declare(CLI::App& app) {
  app.add_option("file", FFile, "The language file (.lng)")->required();
  app.add_option("-o,--output", FOutput, "The JSON file to write")->required();
  AddCodePageOption(app, FCodePage);
  app.footer(kJsonFormHelp);
}

int TExportCommand::Run(TToolOutput&) {
  const TTextCodec codec(FCodePage);
  const auto file = LoadLangFile(FFile);
  const TJson json = LangFileToJson(*file, codec);
  WriteWholeFile(FOutput, json.dump(2) + "\n");
  return ExitOk;
}

}  // namespace vessa::lngtool
