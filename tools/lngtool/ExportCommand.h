#pragma once

// lngtool export: a language file as lossless JSON (the form is described in LangJson.h).

#include <string>

#include "tools/lngtool/Command.h"

namespace vessa::lngtool {

// The description of the JSON form that export and build show in their help.
extern const char* const kJsonFormHelp;

class TExportCommand : public TLngCommand {
 public:
  static constexpr const char* Name = "export";
  static constexpr const char* Description =
      "Write a language file as JSON that keeps every field; 'build' turns it back";

  void Declare(CLI::App& app) override;
  int Run(TToolOutput& output) override;

 private:
  std::string FFile;
  std::string FOutput;
  std::string FCodePage;
};

}  // namespace vessa::lngtool
