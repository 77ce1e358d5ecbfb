/*
 * Converts text between UTF-8 and one code page through UTF-16, using an ICU converter that the
 * codec owns. With no code page there is no converter, and both directions only check that the
 * text is valid UTF-8. The converter stops at any unmappable byte or character, so a conversion
 * either succeeds whole or gives nullopt. FromUtf8 then converts again one character at a time to
 * name the first character that fails. Every conversion resets the converter first, because it
 * keeps state between calls.
 */
#include "tools/lngtool/TextCodec.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <cstdio>
#include <vector>

#include "platform/runtime/Text.h"
#include "tools/lngtool/Command.h"

namespace vessa::lngtool {

namespace {

// For example, U+00E9 gives "U+00E9 'é'". The code has at least four hex digits and more for
// characters beyond U+FFFF.
std::string DescribeChar(UChar32 c) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
  char text[U8_MAX_LENGTH];
  int32_t length = 0;
  U8_APPEND_UNSAFE(text, length, c);
  return std::string(code) + " '" + std::string(text, static_cast<std::size_t>(length)) + "'";
}

// The first character of `text` (UTF-16) that `converter` cannot hold, found one at a time.
std::string FirstUnmappable(UConverter* converter, const std::u16string& text) {
  for (std::size_t i = 0; i < text.size();) {
    UChar32 c;
    U16_NEXT(text.data(), i, text.size(), c);
    UChar units[2];
    int32_t length = 0;
    U16_APPEND_UNSAFE(units, length, c);
    char out[8];
    UErrorCode status = U_ZERO_ERROR;
    // The reset clears the error state left by the previous character, so only the current
    // character can fail.
    ucnv_reset(converter);
    ucnv_fromUChars(converter, out, sizeof out, units, length, &status);
    if (U_FAILURE(status)) return DescribeChar(c);
  }
  // This is the fallback when each character converts alone but the whole text did not.
  return "a character";
}

}  // namespace

void TTextCodec::TCloser::operator()(UConverter* converter) const { ucnv_close(converter); }

TTextCodec::TTextCodec() = default;

TTextCodec::TTextCodec(const std::string& codePage) : FCodePage(codePage) {
  if (codePage.empty()) return;
  UErrorCode status = U_ZERO_ERROR;
  FConverter.reset(ucnv_open(codePage.c_str(), &status));
  if (U_FAILURE(status) || !FConverter) {
    // ICU may return a converter together with a failure status, so the converter is released
    // before raising.
    FConverter.reset();
    throw ELngTool("unknown code page \"" + codePage + "\"", ExitError);
  }
  // A byte or character without a mapping is an error, never a substitute.
  status = U_ZERO_ERROR;
  ucnv_setToUCallBack(FConverter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                      &status);
  ucnv_setFromUCallBack(FConverter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                        &status);
}

TTextCodec::~TTextCodec() = default;

std::optional<std::string> TTextCodec::ToUtf8(std::string_view bytes) const {
  if (!FConverter) {
    if (!IsValidUtf8(bytes)) return std::nullopt;
    return std::string(bytes);
  }
  // A single-byte code page gives at most two UTF-16 units per byte.
  std::u16string wide(bytes.size() * 2 + 1, u'\0');
  UErrorCode status = U_ZERO_ERROR;
  ucnv_reset(FConverter.get());
  const int32_t length =
      ucnv_toUChars(FConverter.get(), wide.data(), static_cast<int32_t>(wide.size()), bytes.data(),
                    static_cast<int32_t>(bytes.size()), &status);
  if (U_FAILURE(status)) return std::nullopt;
  // One UTF-16 unit needs at most three UTF-8 bytes, and a surrogate pair needs four bytes for two
  // units, so three bytes per unit is enough.
  std::string text(static_cast<std::size_t>(length) * 3, '\0');
  int32_t written = 0;
  status = U_ZERO_ERROR;
  u_strToUTF8(text.data(), static_cast<int32_t>(text.size()), &written, wide.data(), length,
              &status);
  if (U_FAILURE(status)) return std::nullopt;
  text.resize(static_cast<std::size_t>(written));
  return text;
}

std::optional<std::string> TTextCodec::FromUtf8(std::string_view text, std::string& refused) const {
  // The text is checked before the converter is looked at, so invalid input gives the same refusal
  // with or without a code page.
  if (!IsValidUtf8(text)) {
    refused = "bytes that are not valid UTF-8";
    return std::nullopt;
  }
  if (!FConverter) return std::string(text);
  // UTF-8 never has fewer bytes than UTF-16 units, so the size of the text is enough, with one
  // unit spare for a terminator.
  std::u16string wide(text.size() + 1, u'\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8(wide.data(), static_cast<int32_t>(wide.size()), &length, text.data(),
                static_cast<int32_t>(text.size()), &status);
  if (U_FAILURE(status)) {
    refused = "bytes that are not valid UTF-8";
    return std::nullopt;
  }
  wide.resize(static_cast<std::size_t>(length));
  // There is room for up to four bytes per UTF-16 unit, for code pages that write one character
  // with several bytes.
  std::string bytes(static_cast<std::size_t>(length) * 4 + 1, '\0');
  status = U_ZERO_ERROR;
  ucnv_reset(FConverter.get());
  const int32_t written =
      ucnv_fromUChars(FConverter.get(), bytes.data(), static_cast<int32_t>(bytes.size()),
                      wide.data(), length, &status);
  if (U_FAILURE(status)) {
    // A failed bulk conversion does not say where it failed, so the text is converted again to
    // find the first character that fails.
    refused = FirstUnmappable(FConverter.get(), wide);
    return std::nullopt;
  }
  bytes.resize(static_cast<std::size_t>(written));
  return bytes;
}

}  // namespace vessa::lngtool
