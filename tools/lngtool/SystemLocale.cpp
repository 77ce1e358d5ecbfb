/*
 * Fills a language document's locale block from format settings taken from the system or from
 * ICU's CLDR data. FillLocale first runs TConvertTexts over the text fields of the settings,
 * converting each one to the code page in place, and it raises only after every failing field has
 * been collected. It then lets the document capture the settings and runs TCutReport over the
 * header and the converted settings to report every text stored shorter. Both visitors ignore Byte
 * and Char fields.
 */
#include "tools/lngtool/SystemLocale.h"

#include <array>
#include <optional>
#include <utility>

#include "langfile/LangHeader.h"
#include "platform/runtime/FormatSettings.h"
#include "tools/lngtool/CldrLocale.h"
#include "tools/lngtool/Command.h"
#include "tools/lngtool/DisplayText.h"

namespace vessa::lngtool {

namespace {

// Converts the texts of the locale block to a code page, naming each that does not fit.
struct TConvertTexts {
  const TTextCodec& Codec;
  std::string Problems;

  // On failure the text stays UTF-8 and one line is added, so a single error names every field
  // that does not fit. The capacity is not used here.
  void Text(std::string_view field, std::string& text, std::size_t) {
    std::string refused;
    if (const auto converted = Codec.FromUtf8(text, refused)) {
      text = *converted;
    } else {
      Problems += "\n  " + std::string(field) + ": " + Quote(text, TTextCodec()) + " holds " +
                  refused + ", which " + Codec.CodePage() + " cannot hold";
    }
  }
  // Each element of an array field is named with its index, so element 2 of field "X" is reported
  // as "X[2]".
  template <std::size_t N>
  void Texts(std::string_view field, std::array<std::string, N>& texts, std::size_t capacity) {
    for (std::size_t i = 0; i < N; ++i) {
      Text(std::string(field) + "[" + std::to_string(i) + "]", texts[i], capacity);
    }
  }
  void Byte(std::string_view, std::uint8_t) {}
  void Char(std::string_view, char) {}
};

// A sentence for each text of the locale block that the header holds shorter than wanted.
struct TCutReport {
  const TTextCodec& Codec;
  std::vector<std::string> Cuts;

  void Text(std::string_view field, const std::string& kept, const std::string& wanted,
            std::size_t) {
    // Only texts that capture changed give a sentence, so a list of cuts can be empty.
    if (kept == wanted) return;
    Cuts.push_back(std::string(field) + ": " + Quote(wanted, Codec) + " cut to " +
                   Quote(kept, Codec));
  }
  template <std::size_t N>
  void Texts(std::string_view field, const std::array<std::string, N>& kept,
             const std::array<std::string, N>& wanted, std::size_t capacity) {
    for (std::size_t i = 0; i < N; ++i) {
      Text(std::string(field) + "[" + std::to_string(i) + "]", kept[i], wanted[i], capacity);
    }
  }
  void Byte(std::string_view, std::uint8_t, std::uint8_t) {}
  void Char(std::string_view, char, char) {}
};

std::vector<std::string> FillLocale(const std::string& name, TFormatSettings settings,
                                    TLangDocument& file, const TTextCodec& codec) {
  // An empty code page means the UTF-8 codec, whose texts need no conversion.
  if (!codec.CodePage().empty()) {
    TConvertTexts convert{codec, {}};
    VisitLocaleFields(convert, settings);
    if (!convert.Problems.empty()) {
      throw ELngTool("the locale " + name + " does not fit:" + convert.Problems, ExitProblems);
    }
  }
  // `settings` is a copy already converted to the code page, so the header receives code-page
  // bytes and the cut report compares like with like.
  file.CaptureLocale(settings);
  TCutReport report{codec, {}};
  // Both are passed as const, so the visitor receives each field's kept and wanted value side by
  // side.
  VisitLocaleFields(report, std::as_const(file.Header()), std::as_const(settings));
  return report.Cuts;
}

}  // namespace

std::vector<std::string> FillLocaleFromSystem(const std::string& name, TLangDocument& file,
                                              const TTextCodec& codec) {
  if (std::optional<TFormatSettings> settings = LocaleFormatSettings(name)) {
    return FillLocale(name, *settings, file, codec);
  }
  // The CLDR notice goes in front, so it comes before any sentence about cuts.
  std::vector<std::string> notices = FillLocaleFromCldr(name, file, codec);
  notices.insert(notices.begin(), "the system has no locale " + name +
                                      "; the locale block comes from ICU's CLDR data");
  return notices;
}

std::vector<std::string> FillLocaleFromCldr(const std::string& name, TLangDocument& file,
                                            const TTextCodec& codec) {
  std::optional<TFormatSettings> settings = CldrFormatSettings(name);
  if (!settings) {
    throw ELngTool("the system has no locale " + name +
                       " (see 'locale -a'), and ICU's CLDR data has none either",
                   ExitError);
  }
  return FillLocale(name, *settings, file, codec);
}

}  // namespace vessa::lngtool
