#pragma once

// lngtool import-po: a translated language file from a base language file and a PO file.

#include <string>
#include <vector>

#include "tools/lngtool/Command.h"
#include "tools/lngtool/PoFile.h"

namespace vessa::lngtool {

class TImportPoCommand : public TLngCommand {
 public:
  static constexpr const char* Name = "import-po";
  static constexpr const char* Description =
      "Write a translated language file from BASE.lng and the translations of a PO file";

  void Declare(CLI::App& app) override;
  int Run(TToolOutput& output) override;

 private:
  // Refuses a PO file without a header entry unless an option says whose locale block to
  // take, and says whose it takes.
  void RefuseOrExplainMissingHeader(const TPoFile& po, TToolOutput& output) const;

  std::string FBase;
  std::string FPo;
  std::string FOutput;
  std::string FTranslated;
  std::string FCodePage;
  std::string FLocale;
  bool FStrict = false;
  bool FBaseLocale = false;
  std::vector<std::string> FIgnored;
};

}  // namespace vessa::lngtool
