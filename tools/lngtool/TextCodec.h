#pragma once

// How lngtool turns the 8-bit texts of a language file into UTF-8 and back. Without a code
// page the texts are taken as UTF-8, the system code page; with one (for example
// windows-1251, any name ICU knows) they are converted with ICU.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct UConverter;

namespace vessa::lngtool {

class TTextCodec {
 public:
  // Texts are UTF-8 already.
  TTextCodec();
  // Texts are in `codePage`; an empty name means UTF-8. Raises ELngTool (exit 2) for a code
  // page that ICU does not know.
  explicit TTextCodec(const std::string& codePage);
  ~TTextCodec();
  TTextCodec(const TTextCodec&) = delete;
  TTextCodec& operator=(const TTextCodec&) = delete;

  // The code page's name, empty for UTF-8.
  const std::string& CodePage() const { return FCodePage; }

  // The text as UTF-8, or nothing when its bytes are not valid in the code page (or not
  // valid UTF-8 without one).
  std::optional<std::string> ToUtf8(std::string_view bytes) const;
  // The UTF-8 text in the code page, or nothing when the text is not valid UTF-8 or holds a
  // character the code page cannot; `refused` then names that character ("U+0100 'Ā'").
  std::optional<std::string> FromUtf8(std::string_view text, std::string& refused) const;

 private:
  struct TCloser {
    void operator()(UConverter* converter) const;
  };

  std::string FCodePage;
  std::unique_ptr<UConverter, TCloser> FConverter;  // null for UTF-8
};

}  // namespace vessa::lngtool
