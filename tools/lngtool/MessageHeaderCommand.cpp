// lngtool message-header: the C++ header that names a program's messages, written from its
// message catalogue (see MessageCatalogue.h), one constant of its own type per message, so
// that the compiler refuses a misspelt name.

#include <filesystem>
#include <regex>
#include <string>

#include "tools/lngtool/Commands.h"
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

// The header's text for `catalogue`, read from the file named `source`, with the constants in
// the namespace `space`.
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

struct TMessageHeaderOptions {
  std::string Catalogue;
  std::string Output;
  std::string Namespace = "Msg";
};

void Declare(CLI::App& app, TMessageHeaderOptions& options) {
  app.add_option("catalogue", options.Catalogue, "The message catalogue (JSON)")->required();
  app.add_option("-o,--output", options.Output, "The header to write")->required();
  app.add_option("--namespace", options.Namespace,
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

int Run(const TMessageHeaderOptions& options, TToolOutput&) {
  static const std::regex name("[A-Za-z_][A-Za-z0-9_]*(::[A-Za-z_][A-Za-z0-9_]*)*");
  if (!std::regex_match(options.Namespace, name)) {
    throw ELngTool("--namespace \"" + options.Namespace + "\" is not a C++ namespace name",
                   ExitError);
  }
  const TMessageCatalogue catalogue = TMessageCatalogue::Read(options.Catalogue);
  const std::string source = std::filesystem::path(options.Catalogue).filename().string();
  WriteWholeFile(options.Output, MessageHeaderText(catalogue, source, options.Namespace));
  return ExitOk;
}

}  // namespace

const TSubcommand kMessageHeaderCommand{
    "message-header", "Write the C++ header that names the messages of a message catalogue",
    MakeCommand<TMessageHeaderOptions, Declare, Run>};

}  // namespace vessa::lngtool
