#pragma once

// The report of what `check --base` and `import-po` find, one line a finding, in a form a
// translation platform's log reader parses:
//
//     FILE:LINE: CHECK: KEY: MESSAGE
//
// LINE is a line of a PO file, or the byte offset of an entry in a language file; CHECK the
// name of the check or of what else was found ("match", "fuzzy", ...); KEY the entry's key
// ("Form|Property.Path", "#<identifier>"; "" when a message has an empty msgctxt). A long
// report stops after the first findings and says how many more there were.

#include <cstddef>
#include <ostream>
#include <string>

namespace vessa::lngtool {

struct TFinding {
  std::string File;
  std::size_t Line = 0;
  std::string Check;
  std::string Key;
  std::string Message;
};

class TFindingReport {
 public:
  static constexpr std::size_t DefaultShown = 100;

  explicit TFindingReport(std::ostream& out, std::size_t shown = DefaultShown)
      : FOut(out), FShown(shown) {}

  // Prints `finding`, unless as many as the report shows were printed already.
  void Add(const TFinding& finding);
  // Every finding, printed or not.
  std::size_t Count() const { return FCount; }
  // Prints, when some findings went unprinted, how many: "FILE: 939900 more not shown".
  void Close(const std::string& file);

 private:
  std::ostream& FOut;
  std::size_t FShown;
  std::size_t FCount = 0;
};

// `finding` as one line of the report, without the line break.
std::string FormatFinding(const TFinding& finding);

}  // namespace vessa::lngtool
