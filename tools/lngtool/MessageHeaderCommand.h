#pragma once

// lngtool message-header: the C++ header that names a program's messages, written from its
// message catalogue (see MessageCatalogue.h), one constant of its own type per message, so
// that the compiler refuses a misspelt name.

#include <string>

#include "tools/lngtool/Command.h"

namespace vessa::lngtool {

class TMessageHeaderCommand : public TLngCommand {
 public:
  static constexpr const char* Name = "message-header";
  static constexpr const char* Description =
      "Write the C++ header that names the messages of a message catalogue";

  void Declare(CLI::App& app) override;
  int Run(TToolOutput& output) override;

 private:
  std::string FCatalogue;
  std::string FOutput;
  std::string FNamespace = "Msg";
};

class TMessageCatalogue;

// The header's text for `catalogue`, read from the file named `source`, with the constants in
// the namespace `space`.
std::string MessageHeaderText(const TMessageCatalogue& catalogue, const std::string& source,
                              const std::string& space);

}  // namespace vessa::lngtool
