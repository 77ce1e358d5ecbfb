#include "tools/lngtool/PoText.h"

namespace vessa::lngtool {

bool HasOnlyCrLfBreaks(std::string_view text) {
  bool any = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      if (i + 1 >= text.size() || text[i + 1] != '\n') return false;
      any = true;
      ++i;
    } else if (text[i] == '\n') {
      return false;
    }
  }
  return any;
}

std::string ToPoText(std::string_view text) {
  if (!HasOnlyCrLfBreaks(text)) return std::string(text);
  std::string out;
  for (const char c : text) {
    if (c != '\r') out += c;
  }
  return out;
}

std::string FromPoText(std::string_view translation, std::string_view base) {
  if (!HasOnlyCrLfBreaks(base)) return std::string(translation);
  std::string out;
  for (std::size_t i = 0; i < translation.size(); ++i) {
    if (translation[i] == '\n' && (i == 0 || translation[i - 1] != '\r')) out += '\r';
    out += translation[i];
  }
  return out;
}

}  // namespace vessa::lngtool
