#include "tools/lngtool/MessageHeaderCommand.h"

#include <filesystem>
#include <regex>

#include "tools/lngtool/LangJson.h"
#include "tools/lngtool/MessageCatalogue.h"
#include "tools/lngtool/ToolFiles.h"

namespace vessa::lngtool {

namespace {

// A text in a comment, quoted and escaped as JSON: a comment line that ended in a backslash
// would take the next line, the declaration, into the comment.
std::string Quoted(const std::string& text) {
  return TJson(text).dump(-1, ' ', false, TJson::error_handler_t::replace);
}

}  // namespace

std::string MessageHeaderText(const TMessageCatalogue& catalogue, const std::string& source,
                              const std::string& space) {
  std::string text = "// The program's messages, written by lngtool message-header from " + source +
                     ".\n// Edit the catalogue, not this file.\n#pragma once\n\n#include "
                     "\"vessa/MessageId.h\"\n\nnamespace " +
                     space + " {\n";
  for (const TCatalogueMessage& message : catalogue.Messages()) {
    text += "\n// " + Quoted(message.Text) + "\n";
    if (!message.Note.empty()) text += "// Note: " + Quoted(message.Note) + "\n";
    text += "inline constexpr vessa::TvMessage<" + std::to_string(message.Ident) + "> " +
            message.Name + "{};\n";
  }
  text += "\n}  // namespace " + space + "\n";
  return text;
}

void TMessageHeaderCommand::Declare(CLI::App& app) {
  app.add_option("catalogue", FCatalogue, "The message catalogue (JSON)")->required();
  app.add_option("-o,--output", FOutput, "The header to write")->required();
  app.add_option("--namespace", FNamespace,
                 "The namespace of the constants (default: Msg; nested ones as a::b)");
  app.footer(
      "The catalogue is a JSON file: {\"Format\": \"lngtool-messages 1\", \"Messages\": "
      "[{\"Ident\": 21, \"Name\": \"ConfirmExit\", \"Text\": \"Do you really want to exit?\", "
      "\"Note\": \"for translators\"}]}; Ident from 1 to 65535 and Name, a C++ name, unique; "
      "Note may be left out. The header declares, for each message, "
      "'inline constexpr vessa::TvMessage<21> ConfirmExit{};' in the namespace, so code calls "
      "GetLangStr(Msg::ConfirmExit) or FormatLangStr(Msg::ConfirmExit, {...}) and the "
      "compiler refuses a name the catalogue lacks. 'capture --messages', 'build --messages' "
      "and 'export-po --messages' read the same catalogue.");
}

int TMessageHeaderCommand::Run(TToolOutput&) {
  static const std::regex name("[A-Za-z_][A-Za-z0-9_]*(::[A-Za-z_][A-Za-z0-9_]*)*");
  if (!std::regex_match(FNamespace, name)) {
    throw ELngTool("--namespace \"" + FNamespace + "\" is not a C++ namespace name", ExitError);
  }
  const TMessageCatalogue catalogue = TMessageCatalogue::Read(FCatalogue);
  WriteWholeFile(FOutput,
                 MessageHeaderText(catalogue, std::filesystem::path(FCatalogue).filename().string(),
                                   FNamespace));
  return ExitOk;
}

}  // namespace vessa::lngtool
