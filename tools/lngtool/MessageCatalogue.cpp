/*
 * Reads a JSON message catalogue strictly and merges its messages into a language file. Any value
 * that does not fit is refused with an error naming its path, as in "cat.json:
 * $.Messages[3].Ident: missing", and only the first such value is reported. Read parses the whole
 * file, checks Format and the top-level members, and passes each element of Messages to
 * ReadMessage; it also refuses an identifier or a name that an earlier message already used.
 * MergeMessages works in two passes: it gathers every problem and every converted text before it
 * edits anything, and only then writes the texts into the file.
 */
#include "tools/lngtool/MessageCatalogue.h"

#include <algorithm>
#include <set>

#include "tools/lngtool/Command.h"
#include "tools/lngtool/LangCatalog.h"
#include "tools/lngtool/LangJson.h"
#include "tools/lngtool/ToolFiles.h"

namespace vessa::lngtool {

namespace {

// Every refusal of a catalogue value ends here with ExitProblems, while a file that is not JSON is
// raised in Read with ExitError instead.
[[noreturn]] void Refuse(const std::string& where, const std::string& what) {
  throw ELngTool(where + ": " + what, ExitProblems);
}

// A name becomes a C++ name in the generated header, so it must be one.
bool IsCppName(const std::string& name) {
  const auto isStart = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
  };
  const auto isPart = [&](char c) { return isStart(c) || (c >= '0' && c <= '9'); };
  // The first character is checked apart because isPart also admits digits: "9abc" passes all_of
  // but fails isStart; the empty check comes first so that front() is never read on an empty name.
  return !name.empty() && isStart(name.front()) && std::all_of(name.begin(), name.end(), isPart);
}

// An absent optional member comes back as an empty text, so callers cannot tell a missing Note
// from an empty one.
std::string TextMember(const TJson& message, const char* member, const std::string& where,
                       bool required) {
  const auto found = message.find(member);
  if (found == message.end()) {
    if (required) Refuse(where + "." + member, "missing");
    return "";
  }
  if (!found->is_string()) Refuse(where + "." + member, "not a text");
  std::string text = found->get<std::string>();
  // A language file's string pool ends each string at a zero byte.
  if (text.find('\0') != std::string::npos) Refuse(where + "." + member, "holds a zero character");
  return text;
}

TCatalogueMessage ReadMessage(const TJson& json, const std::string& where) {
  if (!json.is_object()) Refuse(where, "not an object");
  // Unknown keys are refused before any member is read, so a misspelt "Txt" is reported as an
  // unknown member and not as a missing Text.
  for (const auto& item : json.items()) {
    const std::string& key = item.key();
    if (key != "Ident" && key != "Name" && key != "Text" && key != "Note") {
      Refuse(where + "." + key, "unknown member");
    }
  }
  TCatalogueMessage message;
  const auto ident = json.find("Ident");
  if (ident == json.end()) Refuse(where + ".Ident", "missing");
  // The range is checked on the JSON value before the cast to uint16_t, so 65536 is refused rather
  // than wrapped to 0; 21.0 parses as a float and fails is_number_integer.
  if (!ident->is_number_integer() || *ident < 1 || *ident > 65535) {
    Refuse(where + ".Ident", ident->dump() + " is not an identifier from 1 to 65535");
  }
  message.Ident = ident->get<std::uint16_t>();
  message.Name = TextMember(json, "Name", where, true);
  if (!IsCppName(message.Name)) {
    Refuse(where + ".Name", "\"" + message.Name +
                                "\" is not a C++ name (a letter or '_', then letters, digits "
                                "and '_')");
  }
  message.Text = TextMember(json, "Text", where, true);
  message.Note = TextMember(json, "Note", where, false);
  return message;
}

}  // namespace

TMessageCatalogue TMessageCatalogue::Read(const std::string& path) {
  const std::vector<std::uint8_t> bytes = ReadWholeFile(path);
  TJson json;
  try {
    json = TJson::parse(bytes.begin(), bytes.end());
  } catch (const TJson::exception& e) {
    throw ELngTool(path + ": not JSON: " + e.what(), ExitError);
  }
  const std::string where = path + ": $";
  if (!json.is_object()) Refuse(where, "not an object");
  const auto format = json.find("Format");
  // Format is checked before the other top-level keys, so a file in another format is reported as
  // such rather than for its unknown members.
  if (format == json.end() || *format != kMessageCatalogueFormat) {
    Refuse(where + ".Format", std::string("not \"") + kMessageCatalogueFormat + "\"");
  }
  for (const auto& item : json.items()) {
    if (item.key() != "Format" && item.key() != "Messages") {
      Refuse(where + "." + item.key(), "unknown member");
    }
  }
  const auto messages = json.find("Messages");
  if (messages == json.end() || !messages->is_array()) Refuse(where + ".Messages", "not an array");

  TMessageCatalogue catalogue;
  // These sets hold what earlier messages used; insert's second is false on a repeat, so of two
  // duplicates the later one is reported.
  std::set<std::uint16_t> idents;
  std::set<std::string> names;
  for (std::size_t i = 0; i < messages->size(); ++i) {
    const std::string at = where + ".Messages[" + std::to_string(i) + "]";
    TCatalogueMessage message = ReadMessage((*messages)[i], at);
    if (!idents.insert(message.Ident).second) {
      Refuse(at + ".Ident", std::to_string(message.Ident) + " is given to an earlier message");
    }
    if (!names.insert(message.Name).second) {
      Refuse(at + ".Name", "\"" + message.Name + "\" is given to an earlier message");
    }
    catalogue.FMessages.push_back(std::move(message));
  }
  return catalogue;
}

// A linear search in file order; Read keeps identifiers unique, so at most one message matches.
// The pointer points into FMessages.
const TCatalogueMessage* TMessageCatalogue::FindIdent(std::uint16_t ident) const {
  const auto found = std::find_if(FMessages.begin(), FMessages.end(),
                                  [&](const TCatalogueMessage& m) { return m.Ident == ident; });
  return found == FMessages.end() ? nullptr : &*found;
}

void MergeMessages(const TMessageCatalogue& catalogue, TvLangFileEdit& file,
                   const TTextCodec& codec) {
  const TLangCatalog keys(file);
  std::vector<std::string> problems;
  std::vector<std::string> texts;
  for (const TCatalogueMessage& message : catalogue.Messages()) {
    const std::string name =
        "message " + message.Name + " (identifier " + std::to_string(message.Ident) + ")";
    // An identifier the file already holds is accepted when the catalog lists it under the message
    // key "#<ident>"; if only another entry carries that Ident, a form text owns it and the merge
    // is refused.
    const int position = file.FindIdent(message.Ident);
    if (position >= 0) {
      const TLangCatalog::TEntry* entry = keys.Find("#" + std::to_string(message.Ident));
      if (entry == nullptr) {
        // The identifier is filed in the property index: a form text holds it.
        for (const TLangCatalog::TEntry& held : keys.Entries()) {
          if (held.Ident == message.Ident) {
            problems.push_back(name + ": the form text " + held.Key +
                               " holds the identifier; give the message a free one");
            break;
          }
        }
      }
    }
    // When the code page cannot hold the text, refused names what it lacks; the empty placeholder
    // keeps texts aligned index for index with Messages().
    std::string refused;
    const auto text = codec.FromUtf8(message.Text, refused);
    if (!text) {
      problems.push_back(name + ": the text holds " + refused + ", which " + codec.CodePage() +
                         " cannot hold");
    }
    texts.push_back(text.value_or(""));
  }
  // All problems are reported together, and the throw comes before the writing loop, so a refused
  // merge leaves the file as it was.
  if (!problems.empty()) {
    std::string text = "the message catalogue does not fit the language file:";
    for (const std::string& problem : problems) text += "\n  " + problem;
    throw ELngTool(text, ExitProblems);
  }
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const TCatalogueMessage& message = catalogue.Messages()[i];
    // The position is looked up again for each message, after the edits made for the messages
    // before it.
    const int position = file.FindIdent(message.Ident);
    if (position >= 0) {
      // An existing entry keeps its font; a message the file lacks is inserted with font 0.
      file.SetIdentStr(message.Ident, std::move(texts[i]), file.Idents(position).Font);
    } else {
      file.InsertIdent(message.Ident, std::move(texts[i]), 0);
    }
  }
}

}  // namespace vessa::lngtool
