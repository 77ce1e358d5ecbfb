#pragma once

// lngtool capture: collects the texts and fonts of stored forms into a language file, as the
// designer does when it saves a form, and those of Qt Designer forms under the keys their
// uic-compiled windows are translated by: the extraction step of a translation workflow.

#include <string>
#include <vector>

#include "tools/lngtool/Command.h"

namespace vessa::lngtool {

class TCaptureCommand : public TLngCommand {
 public:
  static constexpr const char* Name = "capture";
  static constexpr const char* Description =
      "Collect the texts and fonts of stored forms (.vfm) and Qt Designer forms (.ui) into a "
      "language file, as the designer does when it saves them";

  void Declare(CLI::App& app) override;
  int Run(TToolOutput& output) override;

 private:
  std::string FLang;
  std::string FDir;
  std::string FMessages;
  std::vector<std::string> FForms;
};

}  // namespace vessa::lngtool
