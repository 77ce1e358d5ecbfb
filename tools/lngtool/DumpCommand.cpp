// lngtool dump: a readable listing of one language file.

#include <functional>
#include <iomanip>
#include <string>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/FormatDateTime.h"
#include "platform/runtime/FormatNumber.h"
#include "tools/lngtool/Commands.h"
#include "tools/lngtool/DisplayText.h"
#include "tools/lngtool/FontNotation.h"
#include "tools/lngtool/TextCodec.h"
#include "tools/lngtool/ToolFiles.h"

namespace vessa::lngtool {

namespace {

// Field names are padded to 19 columns so that the header values line up. A name of 19 or more
// characters is printed whole, and its value follows with no gap.
constexpr int kFieldWidth = 19;
// Sample inputs for PrintSamples: a fractional number above a million and a negative amount, each
// formatted with the file's own locale block.
constexpr double kSampleNumber = 1234567.891;
constexpr double kSampleAmount = -1234.5;

// Prints the header fields one per line, in file order.
struct THeaderPrinter {
  // VisitHeaderFields calls this printer's members once per header field, in file order. Each
  // member turns the value into text and hands it to Field, which prints one padded line.
  std::ostream& Out;
  const TTextCodec& Codec;

  void Field(std::string_view field, const std::string& value) {
    Out << "  " << std::left << std::setw(kFieldWidth) << field << value << "\n";
  }
  // The unnamed std::size_t argument that the visitor passes is ignored. Only the quoted value is
  // shown.
  void Text(std::string_view field, const std::string& value, std::size_t) {
    Field(field, Quote(value, Codec));
  }
  template <std::size_t N>
  void Texts(std::string_view field, const std::array<std::string, N>& values, std::size_t) {
    std::string line;
    // Values are joined by single spaces. The empty check keeps a space off the front, so
    // {"a","b"} prints as "a" "b", each one quoted.
    for (const auto& value : values) line += (line.empty() ? "" : " ") + Quote(value, Codec);
    Field(field, line);
  }
  // std::to_string prints the byte as a number. Streaming a std::uint8_t directly would print it
  // as a character.
  void Byte(std::string_view field, std::uint8_t value) { Field(field, std::to_string(value)); }
  // A separator byte goes through QuoteChar, so it shows as a quoted character or, when it is
  // none, as its code.
  void Char(std::string_view field, char value) { Field(field, QuoteChar(value, Codec)); }
  void Word(std::string_view field, std::uint16_t value) { Field(field, std::to_string(value)); }
  template <std::size_t N>
  void Int32s(std::string_view field, const std::array<std::int32_t, N>& values) {
    std::string line;
    for (const auto value : values) line += (line.empty() ? "" : " ") + std::to_string(value);
    Field(field, line);
  }
};

void PrintFonts(std::ostream& out, const TvLangFile& file, const TTextCodec& codec) {
  // The section byte is cast to int so that it prints as a number and not as a character.
  out << "\nFonts: " << file.FontCount() << " (section byte "
      << static_cast<int>(file.FontSectionByte()) << ")\n";
  for (int i = 0; i < file.FontCount(); ++i) {
    const TvFontItem& font = file.Fonts(i);
    // Fonts are numbered from 1 in the listing, matching the Font column of the identifier table,
    // where FontNotationOf treats 0 as no font.
    out << "  " << std::right << std::setw(5) << i + 1 << "  " << Quote(font.Name, codec)
        << " size " << font.Size << ", " << FormatFontStyle(font.Style) << "\n";
  }
}

void PrintNames(std::ostream& out, const TvLangFile& file, const TTextCodec& codec) {
  const TStringList& names = file.NameList();
  out << "\nNames: " << names.Count() << "\n";
  for (int i = 0; i < names.Count(); ++i) out << "  " << Quote(names.Strings(i), codec) << "\n";
}

void PrintProps(std::ostream& out, const TvLangFile& file, const TTextCodec& codec) {
  const TStringList& comps = file.Props().Comps();
  int paths = 0;
  // A first pass totals the paths over all components, so that the summary line can come before
  // the listing.
  for (int c = 0; c < comps.Count(); ++c) paths += file.Props().PropList(c).Count();
  out << "\nProperty index: " << comps.Count() << " components, " << paths << " paths\n";
  for (int c = 0; c < comps.Count(); ++c) {
    out << "  " << Quote(comps.Strings(c), codec) << "\n";
    const TvPropList& list = file.Props().PropList(c);
    for (int p = 0; p < list.Count(); ++p) {
      // The quoted path is padded to 40 columns so that the ident numbers line up. A longer path
      // pushes its ident to the right.
      out << "    " << std::left << std::setw(40) << Quote(list.Strings(p), codec) << " ident "
          << list.Idents(p) << "\n";
    }
  }
}

void PrintIdents(std::ostream& out, const TvLangFile& file, const TTextCodec& codec) {
  out << "\nIdentifier table: " << file.IdentCount() << " entries\n";
  out << "  " << std::right << std::setw(5) << "Ident"
      << "  " << std::setw(4) << "Font"
      << "  String\n";
  for (int i = 0; i < file.IdentCount(); ++i) {
    const TvIdentRec& rec = file.Idents(i);
    out << "  " << std::right << std::setw(5) << rec.Ident << "  " << std::setw(4) << rec.Font
        << "  " << Quote(rec.Str, codec) << "\n";
  }
}

// One formatted sample, or why it could not be formatted.
std::string Sample(const std::function<std::string()>& format, const TTextCodec& codec) {
  // Only Exception is caught. A locale block that makes formatting throw shows its message on that
  // sample's line, and the dump goes on. Other exception types propagate out of the command.
  try {
    return Quote(format(), codec);
  } catch (const Exception& e) {
    return "(cannot be formatted: " + e.Message() + ")";
  }
}

void PrintSamples(std::ostream& out, const TvLangFile& file, const TTextCodec& codec) {
  // The samples below are formatted after ApplyLocale, so they reflect this file's locale block
  // and not the tool's own.
  file.ApplyLocale();
  const TDateTime when = EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0);
  out << "\nSamples with this locale block\n";
  const auto line = [&](std::string_view what, const std::function<std::string()>& format) {
    out << "  " << std::left << std::setw(32) << what << Sample(format, codec) << "\n";
  };
  line("2024-03-05 short date", [&] { return FormatDateTime("ddddd", when); });
  line("2024-03-05 long date", [&] { return FormatDateTime("dddddd", when); });
  line("14:07:09 short time", [&] { return FormatDateTime("t", when); });
  line("14:07:09 long time", [&] { return FormatDateTime("tt", when); });
  line("number 1234567.891",
       [] { return FloatToStrF(kSampleNumber, TFloatFormat::Number, 15, 2); });
  line("amount -1234.5", [] { return CurrToStrF(kSampleAmount, TFloatFormat::Currency); });
}

struct TDumpOptions {
  std::string File;
  std::string CodePage;
};

void Declare(CLI::App& app, TDumpOptions& options) {
  app.add_option("file", options.File, "The language file (.lng)")->required();
  AddCodePageOption(app, options.CodePage);
}

int Run(const TDumpOptions& options, TToolOutput& output) {
  const TTextCodec codec(options.CodePage);
  const auto file = LoadLangFile(options.File);
  std::ostream& out = output.Out;
  // A new file has no header or tables to list, so the command stops here with success, before
  // Header() is read.
  if (file->IsNew()) {
    out << options.File << ": empty, a new language without content\n";
    return ExitOk;
  }
  const TvLangHeader& header = file->Header();
  out << options.File << ": version " << Quote(header.Version, codec) << " (" << file->OffsetSize()
      << "-byte string offsets)\n\nHeader\n";
  THeaderPrinter printer{out, codec};
  // The header is listed by VisitHeaderFields driving THeaderPrinter, so new header fields reach
  // the listing through that visitor.
  VisitHeaderFields(header, printer);
  PrintFonts(out, *file, codec);
  PrintNames(out, *file, codec);
  PrintProps(out, *file, codec);
  PrintIdents(out, *file, codec);
  // The samples come last, after every table has been printed from the file as loaded.
  PrintSamples(out, *file, codec);
  return ExitOk;
}

}  // namespace

// MakeCommand ties the option struct to Declare, which fills it from the command line, and Run,
// which receives it.
const TSubcommand kDumpCommand{
    "dump",
    "List a language file: header and locale block, fonts, names, property index, "
    "identifier table, and a date, a number and an amount formatted with its locale block",
    MakeCommand<TDumpOptions, Declare, Run>};

}  // namespace vessa::lngtool
