#pragma once

// Gettext PO files through libgettextpo, which both reads and writes them (escaping, line
// wrapping and comments as the gettext tools have them). One domain, no plural forms: a
// message with msgid_plural is read so that it can be refused.

#include <gettext-po.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "tools/lngtool/PoScan.h"

namespace vessa::lngtool {

// One message as read from a PO file.
struct TPoMessage {
  bool HasContext = false;
  std::string Context;  // msgctxt
  std::string Id;       // msgid
  std::string Str;      // msgstr
  bool Fuzzy = false;
  bool CFormat = false;                 // flagged "c-format": msgfmt checks its printf markers
  bool IcuFormat = false;               // flagged "icu-message-format" (written, never read)
  bool HasPlural = false;               // has a msgid_plural (read, never written)
  std::string ExtractedComments;        // the "#." lines, joined by line breaks
  std::string Comments;                 // the translator's "# " lines, joined by line breaks
  std::vector<std::string> References;  // the "#:" lines' files, without line numbers
                                        // (written, never read)
  std::size_t Line = 0;                 // where the message starts in the file; 0 when not read
  std::size_t StrLine = 0;              // where its msgstr starts; 0 when not read
  std::string ZeroByteIn;               // "msgstr" (or another keyword) when it holds "\000"
};

// The first value of a comment line "name: value" in `comments`, the name in any letter case,
// or nothing.
bool FindCommentField(const std::string& comments, const std::string& name, std::string& value);

class TPoFile {
 public:
  // An empty file with the header `header` (the "Field: value\n" lines of the msgstr), marked
  // fuzzy when `fuzzyHeader` is set, as a template's is.
  explicit TPoFile(const std::string& header, bool fuzzyHeader = false);
  ~TPoFile();
  TPoFile(const TPoFile&) = delete;
  TPoFile& operator=(const TPoFile&) = delete;

  // Reads `path`, which must be UTF-8. Raises ELngTool (exit 2) with every syntax error the
  // reader reports, each as "path:line: message", and for a file that begins with a
  // byte-order mark or is a language file; warnings go to `warnings`.
  static TPoFile Read(const std::string& path, std::vector<std::string>& warnings);
  // The same for the bytes of the file at `path`, read before.
  static TPoFile FromBytes(const std::string& path, std::span<const std::uint8_t> bytes,
                           std::vector<std::string>& warnings);
  TPoFile(TPoFile&& other) noexcept;

  // Whether the file has a header entry (the message with an empty msgid and no msgctxt).
  bool HasHeader() const;
  // The value of a header field, or an empty text when the header lacks it.
  std::string HeaderField(const std::string& field) const;
  // The messages after the header, without obsolete ones, in file order.
  std::vector<TPoMessage> Messages() const;

  // Appends a message with its context, texts, comments and flags.
  void Add(const TPoMessage& message);
  // Writes the file to `path` as WriteWholeFile does; raises ELngTool (exit 2) when the text
  // cannot be made, and the run time's errors when it cannot be saved.
  void Write(const std::string& path) const;

 private:
  explicit TPoFile(po_file_t file);

  po_file_t FFile = nullptr;                  // owned
  po_message_iterator_t FAppender = nullptr;  // owned; stands at the end, where Add inserts
  std::vector<TPoMessageLines> FLines;        // of a file read, in file order
  std::vector<std::string> FIcuContexts;      // of the messages flagged icu-message-format
};

}  // namespace vessa::lngtool
