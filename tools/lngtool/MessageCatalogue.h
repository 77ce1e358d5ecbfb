#pragma once

// The program's own messages, the texts its code asks for by identifier, kept with its
// sources in a small JSON file that code review reads line by line:
//
//   {"Format": "lngtool-messages 1",
//    "Messages": [
//      {"Ident": 21, "Name": "ConfirmExit", "Text": "Do you really want to exit?",
//       "Note": "Asked before the main window closes; the buttons are Yes and No."}]}
//
// Ident is the identifier under which the base language file holds the text (1 to 65535),
// Name the C++ name code uses for it (see MessageHeaderCommand.cpp), Text the base text in UTF-8
// and Note, which may be left out, what translators should know. Identifiers and names are each
// unique.

#include <cstdint>
#include <string>
#include <vector>

#include "langfile/LangFileEdit.h"
#include "tools/lngtool/TextCodec.h"

namespace vessa::lngtool {

// The value of "Format" that marks a catalogue.
inline constexpr const char* kMessageCatalogueFormat = "lngtool-messages 1";

struct TCatalogueMessage {
  std::uint16_t Ident = 0;
  std::string Name;
  std::string Text;
  std::string Note;
};

class TMessageCatalogue {
 public:
  // Reads the catalogue at `path`. Raises ELngTool: exit 2 when it is not JSON, exit 1
  // naming the path and member of the first value that does not fit.
  static TMessageCatalogue Read(const std::string& path);

  // In file order.
  const std::vector<TCatalogueMessage>& Messages() const { return FMessages; }
  // The message with `ident`, or null.
  const TCatalogueMessage* FindIdent(std::uint16_t ident) const;

 private:
  std::vector<TCatalogueMessage> FMessages;
};

// Files every message of `catalogue` in `file` under its identifier, its text converted with
// `codec`: a message the file lacks is added, one it holds takes the catalogue's text and
// keeps its font. Raises ELngTool (exit 1) naming each message whose identifier a form text
// holds, or whose text the code page cannot hold; the file is then unchanged.
void MergeMessages(const TMessageCatalogue& catalogue, TvLangFileEdit& file,
                   const TTextCodec& codec);

}  // namespace vessa::lngtool
