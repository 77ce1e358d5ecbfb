/*
 * Formats findings as FILE:LINE: CHECK: KEY: MESSAGE. Add prints at most FShown of them and counts
 * all, so Close can say how many went unprinted.
 */
#include "tools/lngtool/FindingReport.h"

#include "platform/runtime/Concat.h"

namespace vessa::lngtool {

std::string FormatFinding(const TFinding& finding) {
  // A line of 0 drops the number and its colon.
  const std::string line = finding.Line != 0 ? std::to_string(finding.Line) : std::string();
  return Concat({finding.File, line.empty() ? "" : ":", line, ": ", finding.Check, ": ",
                 finding.Key.empty() ? "\"\"" : std::string_view(finding.Key), ": ",
                 finding.Message});
}

void TFindingReport::Add(const TFinding& finding) {
  if (FCount++ < FShown) FOut << FormatFinding(finding) << "\n";
}

void TFindingReport::Close(const std::string& file) {
  if (FCount > FShown) FOut << file << ": " << FCount - FShown << " more not shown\n";
}

}  // namespace vessa::lngtool
