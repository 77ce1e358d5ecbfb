#include "tools/lngtool/LngTool.h"

#include <exception>

namespace vessa::lngtool {

namespace {

constexpr const char* kFooter =
    "Exit codes: 0 fine; 1 problems found in the input; 2 usage or input/output error.\n"
    "Run 'lngtool SUBCOMMAND --help' for the options of one subcommand.";

}  // namespace

TLngTool::TLngTool()
    : FApp("Inspects, converts, validates and translates language files.", "lngtool") {
  // The parse itself does not demand a subcommand, so that a misspelt one is named as an
  // unexpected argument rather than reported as missing.
  FApp.require_subcommand(0, 1);
  FApp.footer(kFooter);
}

void TLngTool::Add(const TSubcommand& subcommand) {
  std::unique_ptr<TLngCommand> command = subcommand.Make();
  CLI::App* app = FApp.add_subcommand(subcommand.Name, subcommand.Description);
  command->Declare(*app);
  FCommands.push_back({app, std::move(command)});
}

int TLngTool::Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  try {
    FApp.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and version requests end the parse too; they are no error.
    const int code = FApp.exit(e, out, err);
    return code == 0 ? ExitOk : ExitError;
  }
  return RunParsed(out, err);
}

int TLngTool::RunParsed(std::ostream& out, std::ostream& err) {
  TToolOutput output{out, err};
  for (TEntry& entry : FCommands) {
    if (!entry.App->parsed()) continue;
    try {
      return entry.Command->Run(output);
    } catch (const ELngTool& e) {
      err << "lngtool " << entry.App->get_name() << ": " << e.Message() << "\n";
      return e.Code();
    } catch (const std::exception& e) {
      // The run time's errors name the file and what went wrong with it.
      err << "lngtool " << entry.App->get_name() << ": " << e.what() << "\n";
      return ExitError;
    }
  }
  err << "A subcommand is required\nRun with --help for more information.\n";
  return ExitError;
}

}  // namespace vessa::lngtool
