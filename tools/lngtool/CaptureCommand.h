#pragma once

// lngtool capture: collects the texts and fonts of stored forms into a language file, as the
// designer does when it saves a form: the extraction step of a translation workflow.

#include <string>
#include <vector>

#include "tools/lngtool/Command.h"

namespace vessa::lngtool {

class TCaptureCommand : public TLngCommand {
 public:
  static constexpr const char* Name = "capture";
  static constexpr const char* Description =
      "Collect the texts and fonts of stored forms (.vfm) into a language file, as the "
      "designer does when it saves them";

  void Declare(CLI::App& app) override;
  int Run(TToolOutput& output) override;

 private:
  std::string FLang;
  std::string FDir;
  std::vector<std::string> FForms;
};

}  // namespace vessa::lngtool
