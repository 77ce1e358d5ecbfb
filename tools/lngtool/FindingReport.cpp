#include "tools/lngtool/FindingReport.h"

namespace vessa::lngtool {

std::string FormatFinding(const TFinding& finding) {
  std::string line = finding.File;
  if (finding.Line != 0) line += ":" + std::to_string(finding.Line);
  const std::string key = finding.Key.empty() ? "\"\"" : finding.Key;
  return line + ": " + finding.Check + ": " + key + ": " + finding.Message;
}

void TFindingReport::Add(const TFinding& finding) {
  if (FCount++ < FShown) FOut << FormatFinding(finding) << "\n";
}

void TFindingReport::Close(const std::string& file) {
  if (FCount > FShown) FOut << file << ": " << FCount - FShown << " more not shown\n";
}

}  // namespace vessa::lngtool
