#pragma once

// lngtool build: a language file from the JSON form that export writes.

#include <string>

#include "tools/lngtool/Command.h"

namespace vessa::lngtool {

class TBuildCommand : public TLngCommand {
 public:
  static constexpr const char* Name = "build";
  static constexpr const char* Description =
      "Build a language file (version 2.00) from the JSON form that 'export' writes";

  void Declare(CLI::App& app) override;
  int Run(TToolOutput& output) override;

 private:
  std::string FFile;
  std::string FOutput;
  std::string FCodePage;
  std::string FMessages;
};

}  // namespace vessa::lngtool
